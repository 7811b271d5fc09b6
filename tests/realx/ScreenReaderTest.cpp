// What a screen reader reads of the window and hears of its changes, through AT-SPI: the
// permission menus' chosen rows, the creator field, the names.
#include <sys/xattr.h>

#include <QAbstractItemView>
#include <QComboBox>

#include "realx/AtSpi.h"

namespace realx {
namespace {

// The rights each digit gives, in the menus' words, written out here rather than asked of them.
const char* const kRows[8] = {
    "Accès interdit", "Exécution seule",      "Ecriture seule",      "Ecriture et Exécution",
    "Lecture seule",  "Lecture et Exécution", "Lecture et Ecriture", "Lecture, Ecriture, Exécution"};
const char* const kMenus[3] = {"Utilisateur", "Groupe", "Autres"};

QString Row(int digit) { return QString::fromUtf8(kRows[digit]); }

// A menu as a screen reader reads it: the text it shows and the children it marks selected.
struct MenuRead {
  QString value = "<no menu>";
  QStringList selected;
};

MenuRead ReadMenu(const AxNode& tree, const QString& name) {
  MenuRead r;
  const AxNode* menu = tree.Find(name, "combo box");
  if (!menu) return r;
  r.value = menu->text.value_or("<no text>");
  for (const AxNode* n : menu->SelectedDescendants()) r.selected << n->name;
  return r;
}

class ScreenReaderTest : public AtSpiTest {
 protected:
  // Each menu's value and selected child are the rows of the mode's three digits.
  void ExpectMenusShow(int mode) {
    auto tree = ax->Tree();
    ASSERT_TRUE(tree) << ax->Error().toStdString();
    for (int i = 0; i < 3; ++i) {
      const int digit = (mode >> (6 - 3 * i)) & 7;
      MenuRead r = ReadMenu(*tree, kMenus[i]);
      EXPECT_EQ(r.value, Row(digit)) << kMenus[i];
      EXPECT_EQ(r.selected, QStringList{Row(digit)}) << kMenus[i];
    }
  }

  // Waits until events heard since the last call include one that matches; keeps what it heard.
  bool Hear(const std::function<bool(const AxEvent&)>& match) {
    return WaitUntil(
        [&] {
          for (const AxEvent& e : ax->TakeEvents()) heard.push_back(e);
          for (const AxEvent& e : heard)
            if (match(e)) return true;
          return false;
        },
        5000);
  }
  // A menu's change as a screen reader hears it: the menu says its selection changed, its text
  // now is the new row, and that row became selected.
  void ExpectAnnounced(const QString& menu, int digit) {
    EXPECT_TRUE(Hear([&](const AxEvent& e) { return e.type == "object:selection-changed" && e.sourceName == menu; }))
        << menu.toStdString() << ": no selection change";
    EXPECT_TRUE(Hear([&](const AxEvent& e) {
      return e.type == "object:text-changed:insert" && e.sourceName == menu && e.data == Row(digit);
    })) << menu.toStdString()
        << ": its text did not become " << kRows[digit];
    EXPECT_TRUE(Hear([&](const AxEvent& e) {
      return e.type == "object:state-changed:selected" && e.detail1 == 1 && e.sourceName == Row(digit);
    })) << menu.toStdString()
        << ": " << kRows[digit] << " was not selected";
  }
  void Listen() {
    // What a screen reader follows: Qt tells of a menu's change only to a listener of values.
    ASSERT_TRUE(ax->Listen({"object:selection-changed", "object:property-change:accessible-value",
                            "object:text-changed", "object:state-changed:selected"}))
        << ax->Error().toStdString();
    ax->TakeEvents();
    heard.clear();
  }

  std::vector<AxEvent> heard;
};

TEST_F(ScreenReaderTest, EachPermissionMenuReadsItsRowAsItsValueAndItsSelectedChild) {
  ListFile("notes.txt", 0640);
  ExpectMenusShow(0640);
  // A file whose digits are all different, including the set-user-ID bit the menus never show.
  ListFile("script.sh", 04751);
  ExpectMenusShow(0751);
}

struct ChangeCase {
  const char* name;
  enum { Down, Up, Mouse, OtherFile } how;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class MenuChangeTest : public ScreenReaderTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(MenuChangeTest, IsAnnouncedAndReadAsTheNewRow) {
  QByteArray path = ListFile("notes.txt", 0640);
  PermissionsCtrCtl& panel = w->PermissionsCtrCtl1();
  PermissionsPupMnu& group = panel.GroupPermPupMnu();
  Listen();
  int want = 0;
  switch (GetParam().how) {
    case ChangeCase::Down:
    case ChangeCase::Up:
      // How the keyboard reaches the menu is no matter here.
      group.SetFocus();
      ASSERT_TRUE(WaitUntil([&] { return Focused() == group.ComboBox(); }));
      Keys({GetParam().how == ChangeCase::Down ? "Down" : "Up"});
      want = GetParam().how == ChangeCase::Down ? 0650 : 0630;
      break;
    case ChangeCase::Mouse: {
      QComboBox* box = group.ComboBox();
      Click(box, box->rect().center());
      ASSERT_TRUE(WaitUntil([&] { return box->view()->isVisible(); })) << "the menu did not open";
      QAbstractItemView* view = box->view();
      Click(view->viewport(), view->visualRect(view->model()->index(7, 0)).center());
      want = 0670;
      break;
    }
    case ChangeCase::OtherFile: ListFile("script.sh", 0751); break;
  }
  if (GetParam().how == ChangeCase::OtherFile) {
    for (int i = 0; i < 3; ++i) ExpectAnnounced(kMenus[i], (0751 >> (6 - 3 * i)) & 7);
    ExpectMenusShow(0751);
    EXPECT_EQ(Mode(path), 0640);
    return;
  }
  // With a listener registered, Qt's bridge holds each key until the registry has answered.
  const int digit = (want >> 3) & 7;
  EXPECT_TRUE(WaitUntil([&] { return group.ListIndex() == digit; }, 5000)) << group.ListIndex();
  ExpectAnnounced("Groupe", digit);
  ExpectMenusShow(want);
  EXPECT_TRUE(WaitUntil([&] { return Mode(path) == want; }, 5000)) << std::oct << Mode(path);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuChangeTest,
                         ::testing::Values(ChangeCase{"Down", ChangeCase::Down}, ChangeCase{"Up", ChangeCase::Up},
                                           ChangeCase{"Mouse", ChangeCase::Mouse},
                                           ChangeCase{"OtherFile", ChangeCase::OtherFile}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenReaderTest, TheCreatorFieldIsReadOnlyAndEnabledAndTakesNothing) {
  QByteArray path = ListFile("notes.txt");
  auto tree = ax->Tree();
  ASSERT_TRUE(tree) << ax->Error().toStdString();
  const AxNode* creator = tree->Find("Code créateur", "text");
  ASSERT_NE(creator, nullptr);
  EXPECT_TRUE(creator->Has("read-only"));
  EXPECT_FALSE(creator->Has("editable"));
  EXPECT_TRUE(creator->Has("enabled"));
  EXPECT_TRUE(creator->Has("sensitive"));

  // Neither the keyboard nor an assistive tool brings anything into it.
  fw::TextField& field = w->MacCreatorTxtFld();
  QLineEdit* e = field.LineEdit();
  Click(e, QPoint(e->width() / 2, e->height() / 2));
  Keys({"A", "B", "C", "D"});
  EXPECT_EQ(field.Text(), "");
  auto clipboard = OfferSelection(Selection::Clipboard, "ABCD");
  ASSERT_NE(clipboard, nullptr);
  Chord("Control_L", "v");
  EXPECT_EQ(field.Text(), "");
  EXPECT_EQ(ax->SetText("Code créateur", "text", "ABCD"), std::nullopt) << "it offers editing";
  EXPECT_EQ(field.Text(), "");
  // Leaving it writes nothing either: the file has no Finder information and its date stands.
  Click(w->FileNameTxtFld().LineEdit(), QPoint(4, 4));
  EXPECT_LT(::getxattr(path.constData(), "user.com.apple.FinderInfo", nullptr, 0), 0);
  EXPECT_EQ(MTime(path), kOld);
}

TEST_F(ScreenReaderTest, NoNameCarriesPaddingBlanks) {
  ListFile("notes.txt");
  auto tree = ax->Tree();
  ASSERT_TRUE(tree) << ax->Error().toStdString();
  for (const AxNode* n : tree->All()) EXPECT_EQ(n->name, n->name.simplified()) << n->role.toStdString();
  // The list's heading stands centred by its blanks; a screen reader reads only its words.
  EXPECT_NE(tree->Find("Noms des fichiers", "table column header"), nullptr);
  EXPECT_NE(tree->Find("Nom Fichier :", "label"), nullptr);
}

}  // namespace
}  // namespace realx
