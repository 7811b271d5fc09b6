// Keys as people and tools really send them: at machine speed, rolled over, released after the
// focus moved, and the keyboard's way around the window. Each case is checked on the field and on
// the file.
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <set>

#include "realx/RealXFixture.h"

namespace realx {
namespace {

// Xvfb's evdev keycodes.
const QString kTab = QStringLiteral("23"), kDigit1 = QStringLiteral("10"), kDigit2 = QStringLiteral("11"),
              kDigit4 = QStringLiteral("13");

// The same commands with no delay between the key events, as auto-type tools send them.
QStringList WithoutDelay(const QStringList& commands) {
  QStringList out;
  for (const QString& c : commands) {
    out << c;
    if (c == QLatin1String("keydown") || c == QLatin1String("keyup"))
      out << "--delay"
          << "0";
  }
  return out;
}

class KeyboardTest : public RealXTest {
 protected:
  // The modification date field, emptied, with the caret at its end.
  TabedDateField& EmptyDate() {
    TabedDateField& date = w->ModifDateTxtFld();
    ClickEnd(date);
    Erase(10);
    EXPECT_EQ(date.Text(), "");
    return date;
  }
};

TEST_F(KeyboardTest, KeysSentWithNoDelayEachActOnceInOrder) {
  QByteArray path = ListFile("notes.txt");
  const struct {
    bool byType;
    const char* typed;
    int day, month;
  } cases[] = {{true, "22/11/2000", 22, 11}, {false, "11/12/2000", 11, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byType ? "xdotool type --delay 0" : "keydown and keyup with no delay");
    TabedDateField& date = EmptyDate();
    if (c.byType) Xdo({"type", "--delay", "0", c.typed});
    else Xdo(WithoutDelay(TypingCommands(c.typed, Layout::Us, ShiftOrder::ReleasedFirst)));
    EXPECT_EQ(date.Text(), c.typed);
    Keys({"Tab"});
    EXPECT_EQ(Focused(), w->ModifTimeTxtFld().LineEdit());
    EXPECT_EQ(MTime(path), LocalEpoch(2000, c.month, c.day, 8, 0, 0));
  }
}

// Rollover: the next key goes down before the last one comes up.
TEST_F(KeyboardTest, RolledOverKeysEnterInTheOrderTheyWentDown) {
  QByteArray path = ListFile("notes.txt");

  // Tab pressed while the year's last digit is still down validates the whole year.
  TabedDateField& date = EmptyDate();
  Type("15/08/202");
  Xdo({"keydown", kDigit4, "keydown", kTab, "keyup", kDigit4, "keyup", kTab});
  EXPECT_EQ(date.Text(), "15/08/2024");
  EXPECT_EQ(Focused(), w->ModifTimeTxtFld().LineEdit());
  EXPECT_EQ(MTime(path), LocalEpoch(2024, 8, 15, 8, 0, 0));

  // Two digits released in the other order than pressed.
  EmptyDate();
  Type("15/08/20");
  Xdo({"keydown", kDigit1, "keydown", kDigit2, "keyup", kDigit2, "keyup", kDigit1});
  EXPECT_EQ(date.Text(), "15/08/2012");
  Keys({"Tab"});
  EXPECT_EQ(MTime(path), LocalEpoch(2012, 8, 15, 8, 0, 0));
  EXPECT_TRUE(fw::seams::ShownDialogs().empty());
}

// The key went down in the date field; the click that moves the focus comes before its release.
TEST_F(KeyboardTest, AKeyReleasedAfterAClickElsewhereBelongsToTheFieldItWentDownIn) {
  QByteArray path = ListFile("notes.txt");
  TabedDateField& date = EmptyDate();
  Type("15/08/202");
  Xdo({"keydown", kDigit4});
  ClickEnd(w->FileNameTxtFld());
  Xdo({"keyup", kDigit4});
  EXPECT_EQ(Focused(), w->FileNameTxtFld().LineEdit());
  EXPECT_EQ(date.Text(), "15/08/2024");
  EXPECT_EQ(MTime(path), LocalEpoch(2024, 8, 15, 8, 0, 0)) << "the field and the file disagree";
  EXPECT_EQ(w->FileNameTxtFld().Text(), "notes") << "the digit went into the field that has the focus now";
}

TEST_F(KeyboardTest, ATousReachedByTheKeyboardKeepsTheFocusAndSpaceActsOnItAgain) {
  QByteArray a = ListFile("a.txt", 0644);
  QByteArray b = ListFile("b.txt", 0755);
  ASSERT_EQ(Focused(), w->FileLstBx().Widget()) << "the click on the row did not focus the list";
  QToolButton* modif = w->AllModifDateBvlBtn().QtButton();
  // Backwards from the list: the permissions' "Tous", then the modification date's.
  Keys({"shift+Tab", "shift+Tab"});
  ASSERT_EQ(Focused(), modif);
  w->ModifDateTxtFld().SetText("24/12/2015");
  Keys({"space"});
  ASSERT_TRUE(WaitUntil([] { return fw::seams::ShownDialogs().size() == 1; }, 5000)) << "no report";
  EXPECT_EQ(MTime(a), LocalEpoch(2015, 12, 24, 8, 0, 0));
  EXPECT_TRUE(WaitUntil([&] { return Focused() == modif; }, 5000)) << "the focus did not come back to the button";
  Keys({"space"});
  EXPECT_TRUE(WaitUntil([] { return fw::seams::ShownDialogs().size() == 2; }, 5000));
  EXPECT_EQ(fw::seams::ShownDialogs().back().Title, "Changement de la date de modification");
  EXPECT_EQ(Mode(a), 0644);
  EXPECT_EQ(Mode(b), 0755) << "Space applied another action";
}

// A click on a "Tous" acts, and the keyboard stays where it was; what the field held is written.
TEST_F(KeyboardTest, AClickOnATousLeavesTheFocusWhereItWas) {
  QByteArray a = ListFile("a.txt");
  QByteArray b = ListFile("b.txt");
  TabedDateField& date = EmptyDate();
  Type("24/12/2015");
  QToolButton* modif = w->AllModifDateBvlBtn().QtButton();
  Click(modif, modif->rect().center());
  ASSERT_TRUE(WaitUntil([] { return fw::seams::ShownDialogs().size() == 1; }, 5000)) << "no report";
  EXPECT_EQ(MTime(a), LocalEpoch(2015, 12, 24, 8, 0, 0));
  EXPECT_EQ(MTime(b), LocalEpoch(2015, 12, 24, 8, 0, 0));
  EXPECT_TRUE(WaitUntil([&] { return Focused() == date.LineEdit(); }, 5000)) << "the focus left the field";
  Erase(1);
  Type("6");
  EXPECT_EQ(date.Text(), "24/12/2016") << "typing did not go on in the field";
}

// A click on a "Tous" while the field's last key is still down: as leaving the field would, the
// field takes the key in before its edit is written and the action applies it.
TEST_F(KeyboardTest, AKeyStillDownWhenATousIsClickedComesInBeforeTheAction) {
  QByteArray a = ListFile("a.txt");
  QByteArray b = ListFile("b.txt");
  TabedDateField& date = EmptyDate();
  Type("15/08/202");
  Xdo({"keydown", kDigit4});
  QToolButton* modif = w->AllModifDateBvlBtn().QtButton();
  Click(modif, modif->rect().center());
  Xdo({"keyup", kDigit4});
  ASSERT_TRUE(WaitUntil([] { return fw::seams::ShownDialogs().size() == 1; }, 5000)) << "no report";
  EXPECT_EQ(date.Text(), "15/08/2024");
  EXPECT_EQ(MTime(a), LocalEpoch(2024, 8, 15, 8, 0, 0));
  EXPECT_EQ(MTime(b), LocalEpoch(2024, 8, 15, 8, 0, 0));
  EXPECT_EQ(fw::seams::ShownDialogs()[0].Title, "Changement de la date de modification");
}

// No trap: Shift+Tab goes back round the ring, Ctrl+Tab and Ctrl+Shift+Tab leave it.
TEST_F(KeyboardTest, ShiftTabGoesBackRoundTheRingAndCtrlTabLeavesIt) {
  QByteArray path = ListFile("notes.txt");
  TabedTimeField& time = w->ModifTimeTxtFld();
  ClickEnd(time);
  Erase(8);
  Type("10:20:30");
  Keys({"shift+Tab"});
  EXPECT_EQ(Focused(), w->ModifDateTxtFld().LineEdit());
  EXPECT_EQ(MTime(path), LocalEpoch(2001, 1, 1, 10, 20, 30));

  // Forward out of the ring from its last field: the next control of the window's order.
  ClickEnd(time);
  Erase(2);
  Type("45");
  Keys({"ctrl+Tab"});
  QWidget* creator = w->MacCreatorTxtFld().Widget();
  QWidget* next = creator->isEnabled() ? creator : w->PermissionsCtrCtl1().UserPermPupMnu().ComboBox();
  EXPECT_EQ(Focused(), next);
  EXPECT_EQ(MTime(path), LocalEpoch(2001, 1, 1, 10, 20, 45));

  // Backward out of the ring from its first field: the list.
  ClickEnd(w->FileNameTxtFld());
  Keys({"ctrl+shift+Tab"});
  EXPECT_EQ(Focused(), w->FileLstBx().Widget());
  EXPECT_TRUE(Exists(path));
  EXPECT_TRUE(fw::seams::ShownDialogs().empty());
}

// Every control can be reached from the keyboard: Ctrl+Tab goes round the window's whole order.
TEST_F(KeyboardTest, CtrlTabReachesEveryControlOfTheWindow) {
  ListFile("notes.txt");
  PermissionsCtrCtl& panel = w->PermissionsCtrCtl1();
  const std::vector<fw::RectControl*> controls = {&w->FileLstBx(),
                                                  &w->FileNameTxtFld(),
                                                  &w->FilExtTxtFld(),
                                                  &w->VisibleChkBx(),
                                                  &w->CreationDateTxtFld(),
                                                  &w->CreationTimeTxtFld(),
                                                  &w->ModifDateTxtFld(),
                                                  &w->ModifTimeTxtFld(),
                                                  &panel.UserPermPupMnu(),
                                                  &panel.GroupPermPupMnu(),
                                                  &panel.OthersPermPupMnu(),
                                                  &w->AllExtBvlBtn(),
                                                  &w->AllCreationDateBvlBtn(),
                                                  &w->AllModifDateBvlBtn(),
                                                  &w->AllPermissionsBvlBtn(),
                                                  &w->BottomMainWin1().linkAppUrl(),
                                                  &w->BottomMainWin1().linkGrelmot()};
  ASSERT_EQ(Focused(), w->FileLstBx().Widget());
  std::set<QWidget*> reached;
  for (int i = 0; i < 30 && (i == 0 || Focused() != w->FileLstBx().Widget()); ++i) {
    reached.insert(Focused());
    Keys({"ctrl+Tab"});
  }
  EXPECT_EQ(Focused(), w->FileLstBx().Widget()) << "Ctrl+Tab did not come round to the list";
  for (fw::RectControl* c : controls) EXPECT_TRUE(reached.count(c->Widget())) << c->Name.toStdString();

  // A footer link reached so opens its address with Return.
  LinkingStaticText& link = w->BottomMainWin1().linkAppUrl();
  fw::seams::ClearCapturedUrls();
  for (int i = 0; i < 30 && Focused() != link.Widget(); ++i) Keys({"ctrl+Tab"});
  ASSERT_EQ(Focused(), link.Widget());
  Keys({"Return"});
  EXPECT_EQ(fw::seams::CapturedUrls(), QStringList{link.Text()});
  fw::seams::ClearCapturedUrls();
}

// Undo takes back the date field's own typing, by the key and by the menu, as in the name field.
TEST_F(KeyboardTest, CtrlZAndEditUndoTakeBackTypingInADateField) {
  QByteArray path = ListFile("notes.txt");
  TabedDateField& date = w->ModifDateTxtFld();
  ClickEnd(date);
  Erase(4);
  Type("2015");
  ASSERT_EQ(date.Text(), "01/01/2015");
  Chord("Control_L", "z");
  EXPECT_EQ(date.Text(), "01/01/");
  Click(w->NativeMenuBar(), MenuTitle("Edit"));
  ASSERT_TRUE(WaitUntil([] { return OpenMenu() != nullptr; }, 5000)) << "the Edit menu did not open";
  auto* menu = qobject_cast<QMenu*>(OpenMenu());
  ASSERT_NE(menu, nullptr);
  QAction* undo = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().remove(QLatin1Char('&')) == QLatin1String("Undo")) undo = a;
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(undo->isEnabled()) << "Edit > Undo has nothing to undo";
  Click(menu, menu->actionGeometry(undo).center());
  EXPECT_EQ(date.Text(), "01/01/2001");
  EXPECT_EQ(Focused(), date.LineEdit());
  Keys({"Tab"});
  EXPECT_EQ(MTime(path), kOld) << "the date undone back to the file's own was written";
}

}  // namespace
}  // namespace realx
