#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "framework/Text.h"
#include "framework/TextField.h"
#include "framework/Window.h"
#include "support/Support.h"

using namespace fw;

namespace {

class ThreeFields : public Window {
 public:
  void CreateControls() override {
    int top = 10;
    for (const char* name : {"A", "B", "C"}) {
      ApplyDesign(New<TextField>(name), {{"Left", 10}, {"Top", top}, {"Width", 100}, {"Height", 24}});
      top += 30;
    }
  }
  TextField& A() { return Find<TextField>("A"); }
  TextField& B() { return Find<TextField>("B"); }
  TextField& C() { return Find<TextField>("C"); }
};

class KeyEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Constructor();
    ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
  }
  // The platform's own path: the key goes to the window and from there to the focus.
  QWindow* Win() { return w.NativeWindow()->windowHandle(); }
  ThreeFields w;
};

TEST_F(KeyEvents, EveryKeyReachesKeyDownAsItsCharacterAndTrueStopsAllOfItsHandling) {
  const struct {
    int qtKey;
    Qt::KeyboardModifiers mods;
    QString text;
    int code;
  } cases[] = {
      {Qt::Key_Tab, {}, "\t", 9},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", 9},
      {Qt::Key_Return, {}, "\r", 13},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", 3},
      {Qt::Key_Backspace, {}, "\b", 8},
      {Qt::Key_Delete, {}, "\x7f", 127},
      {Qt::Key_Escape, {}, "\x1b", 27},
      {Qt::Key_Left, {}, "", 28},
      {Qt::Key_Right, {}, "", 29},
      {Qt::Key_Up, {}, "", 30},
      {Qt::Key_Down, {}, "", 31},
      {Qt::Key_Home, {}, "", 1},
      {Qt::Key_End, {}, "", 4},
      {Qt::Key_X, {}, "x", 'x'},
      {Qt::Key_5, Qt::KeypadModifier, "5", '5'},
      {Qt::Key_Eacute, {}, "é", 0xE9},
  };
  QStringList downs, ups;
  w.A().KeyDown.Bind([&](Object&, const String& k) { return downs << k, true; });
  w.A().KeyUp.Bind([&](Object&, const String& k) { ups << k; });
  w.A().SetText("abc");
  w.A().SetFocus();
  w.A().SetSelStart(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    downs.clear(), ups.clear();
    QTest::sendKeyEvent(QTest::Click, Win(), Qt::Key(c.qtKey), c.text, c.mods);
    EXPECT_EQ(downs, QStringList({Chr(c.code)}));
    EXPECT_EQ(ups, QStringList({Chr(c.code)}));
    EXPECT_TRUE(w.A().Widget()->hasFocus());
    EXPECT_EQ(w.A().Text(), "abc");
    EXPECT_EQ(w.A().SelStart(), 1);
  }
}

TEST_F(KeyEvents, MenuShortcutsComeBeforeTheField) {
  int triggered = 0;
  auto* action = new QAction(w.NativeWindow());
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
  w.NativeWindow()->addAction(action);
  QStringList downs;
  w.A().KeyDown.Bind([&](Object&, const String& k) { return downs << k, true; });
  w.A().SetText("abc");
  w.A().SetFocus();
  QTest::keyClick(Win(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(triggered, 1);
  EXPECT_TRUE(downs.isEmpty());
}

// Keys pressed with Ctrl, Alt or Meta are commands: no KeyDown or KeyUp ever sees them, their
// text (Ctrl+C is character 3, keypad Enter's code) makes no key, and of those no menu took only
// the standard edit commands act in a field.
TEST_F(KeyEvents, CommandKeysAreNeverCharactersAndOnlyTheStandardEditCommandsAct) {
  QStringList keys;
  for (TextField* f : {&w.A(), &w.B()}) {
    f->KeyDown.Bind([&keys](Object&, const String& k) { return keys << "down " + Str(KeyCode(k)), false; });
    f->KeyUp.Bind([&keys](Object&, const String& k) { keys << "up " + Str(KeyCode(k)); });
  }
  w.A().SetText("abc");
  w.A().SetFocus();
  w.A().SetSelStart(1);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;
  } nothing[] = {
      {Qt::Key_C, Qt::AltModifier, "c"},
      {Qt::Key_I, Qt::ControlModifier, "\t"},
      {Qt::Key_M, Qt::ControlModifier, "\r"},
      {Qt::Key_J, Qt::ControlModifier, "\n"},
      {Qt::Key_H, Qt::ControlModifier, "\b"},
      {Qt::Key_Left, Qt::ControlModifier, ""},
      {Qt::Key_Backspace, Qt::ControlModifier, ""},
      {Qt::Key_K, Qt::ControlModifier, "\x0b"},
      {Qt::Key_E, Qt::MetaModifier, "e"},
      {Qt::Key_Y, Qt::ControlModifier, "\x19"},
  };
  for (const auto& c : nothing) {
    SCOPED_TRACE(c.key);
    QTest::sendKeyEvent(QTest::Click, Win(), c.key, QString::fromLatin1(c.text), c.mods);
    EXPECT_TRUE(w.A().Widget()->hasFocus());
    EXPECT_EQ(w.A().Text(), "abc");
    EXPECT_EQ(w.A().SelStart(), 1);
    EXPECT_EQ(w.A().SelLength(), 0);
  }
  EXPECT_TRUE(keys.isEmpty()) << keys.join(", ").toStdString();

  QApplication::clipboard()->clear();
  QTest::sendKeyEvent(QTest::Click, Win(), Qt::Key_A, "\x01", Qt::ControlModifier);
  EXPECT_EQ(w.A().SelLength(), 3);
  QTest::sendKeyEvent(QTest::Click, Win(), Qt::Key_C, "\x03", Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "abc");
  EXPECT_TRUE(w.A().Widget()->hasFocus());
  QTest::sendKeyEvent(QTest::Click, Win(), Qt::Key_X, "\x18", Qt::ControlModifier);
  EXPECT_EQ(w.A().Text(), "");
  QTest::sendKeyEvent(QTest::Click, Win(), Qt::Key_V, "\x16", Qt::ControlModifier);
  QTest::sendKeyEvent(QTest::Click, Win(), Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(w.A().Text(), "abcabc");
  QTest::sendKeyEvent(QTest::Click, Win(), Qt::Key_Z, "\x1a", Qt::ControlModifier);
  EXPECT_EQ(w.A().Text(), "abc");
  EXPECT_TRUE(keys.isEmpty()) << keys.join(", ").toStdString();
}

using testsupport::SendX;
using testsupport::XKey;

const quint32 kShift = 50, kKey1 = 10, kSemicolon = 47;

TEST_F(KeyEvents, AReleaseCarriesTheKeyOfItsPressWhateverTheModifiersDidMeanwhile) {
  using T = QEvent;
  const XKey shiftDown{T::KeyPress, Qt::Key_Shift, Qt::NoModifier, "", kShift};
  const XKey shiftUp{T::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, "", kShift};
  const struct {
    const char* what;
    std::vector<XKey> events;
    const char* key;  // the one key both KeyDown and KeyUp see
  } cases[] = {
      {"US, Shift released first",
       {shiftDown,
        {T::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!", kKey1},
        shiftUp,
        {T::KeyRelease, Qt::Key_1, Qt::NoModifier, "1", kKey1}},
       "!"},
      {"US, Shift released last",
       {shiftDown,
        {T::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!", kKey1},
        {T::KeyRelease, Qt::Key_Exclam, Qt::ShiftModifier, "!", kKey1},
        shiftUp},
       "!"},
      {"US, Shift pressed while the key is held",
       {{T::KeyPress, Qt::Key_Semicolon, Qt::NoModifier, ";", kSemicolon},
        shiftDown,
        {T::KeyRelease, Qt::Key_Colon, Qt::ShiftModifier, ":", kSemicolon},
        shiftUp},
       ";"},
      {"French, Shift released first",
       {shiftDown,
        {T::KeyPress, Qt::Key_1, Qt::ShiftModifier, "1", kKey1},
        shiftUp,
        {T::KeyRelease, Qt::Key_Ampersand, Qt::NoModifier, "&", kKey1}},
       "1"},
      {"French, held down with Shift released on the way",
       {shiftDown,
        {T::KeyPress, Qt::Key_1, Qt::ShiftModifier, "1", kKey1},
        {T::KeyPress, Qt::Key_1, Qt::ShiftModifier, "1", kKey1, true},
        shiftUp,
        {T::KeyPress, Qt::Key_Ampersand, Qt::NoModifier, "&", kKey1, true},
        {T::KeyRelease, Qt::Key_Ampersand, Qt::NoModifier, "&", kKey1}},
       "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList downs, ups;
    w.A().KeyDown.Bind([&](Object&, const String& k) { return downs << k, true; });
    w.A().KeyUp.Bind([&](Object&, const String& k) { ups << k; });
    w.A().SetFocus();
    for (const XKey& k : c.events) SendX(w.A().Widget(), k);
    EXPECT_EQ(ups, QStringList({c.key}));
    EXPECT_EQ(downs, QStringList({c.key}));
  }
}

// A dead key makes no character of its own; the next key does.
TEST_F(KeyEvents, DeadKeysMakeNoKey) {
  QStringList ups;
  w.A().KeyDown.Bind([&](Object&, const String&) { return true; });
  w.A().KeyUp.Bind([&](Object&, const String& k) { ups << k; });
  w.A().SetFocus();
  for (int dead : {int(Qt::Key_Dead_Circumflex), int(Qt::Key_Dead_Diaeresis), int(Qt::Key_Dead_Grave)}) {
    SendX(w.A().Widget(), {QEvent::KeyPress, dead, Qt::NoModifier, "^", 34});
    SendX(w.A().Widget(), {QEvent::KeyRelease, dead, Qt::NoModifier, "^", 34});
  }
  SendX(w.A().Widget(), {QEvent::KeyPress, Qt::Key_1, Qt::ShiftModifier, "1", kKey1});
  SendX(w.A().Widget(), {QEvent::KeyRelease, Qt::Key_1, Qt::ShiftModifier, "1", kKey1});
  EXPECT_EQ(ups, QStringList({"1"}));
}

// Qt hands the press and the release to whatever has the focus by then.
TEST_F(KeyEvents, PressThatMovesTheFocusIsRaisedOnceAndItsReleaseGoesBackToWhereItBegan) {
  QStringList log;
  for (TextField* f : {&w.A(), &w.B(), &w.C()}) {
    f->KeyDown.Bind([&log, f, this](Object&, const String& k) {
      log << f->Name + " down " + Str(KeyCode(k));
      if (f == &w.A()) w.C().SetFocus();
      return f == &w.A();
    });
    f->KeyUp.Bind([&log, f](Object&, const String& k) { log << f->Name + " up " + Str(KeyCode(k)); });
  }
  w.A().SetFocus();
  QTest::keyClick(Win(), Qt::Key_Tab);
  EXPECT_TRUE(w.C().Widget()->hasFocus());
  EXPECT_EQ(log, QStringList({"A down 9", "A up 9"}));

  // Let through, Tab moves one step in the window's tab order, wrapping to A.
  log.clear();
  QTest::keyClick(Win(), Qt::Key_Tab);
  EXPECT_TRUE(w.A().Widget()->hasFocus());
  EXPECT_EQ(log, QStringList({"C down 9", "C up 9"}));
}

// Qt's auto-repeat flag is a guess on X: a release and a press that follow each other closely come
// flagged as a repeat, keys sent at machine speed included. Only the layer's record of the keys
// down counts: a press of a key that is up is a keystroke, and a held key is one.
TEST_F(KeyEvents, APressOfAKeyThatIsUpIsAKeystrokeAndAHeldKeyIsOne) {
  QStringList log;
  w.A().KeyDown.Bind([&](Object&, const String& k) { return log << "down " + k, true; });
  w.A().KeyUp.Bind([&](Object&, const String& k) { log << "up " + k; });
  w.A().SetFocus();
  using T = QEvent;
  const quint32 kKey2 = 11, kKey7 = 16;
  for (bool flagged : {false, true}) {
    SendX(w.A().Widget(), {T::KeyPress, Qt::Key_2, Qt::NoModifier, "2", kKey2});
    SendX(w.A().Widget(), {T::KeyRelease, Qt::Key_2, Qt::NoModifier, "2", kKey2, flagged});
    SendX(w.A().Widget(), {T::KeyPress, Qt::Key_2, Qt::NoModifier, "2", kKey2, flagged});
    SendX(w.A().Widget(), {T::KeyRelease, Qt::Key_2, Qt::NoModifier, "2", kKey2});
  }
  EXPECT_EQ(log, QStringList({"down 2", "up 2", "down 2", "up 2", "down 2", "up 2", "down 2", "up 2"}));

  // Held: the server repeats the press alone, flagged or not.
  log.clear();
  SendX(w.A().Widget(), {T::KeyPress, Qt::Key_7, Qt::NoModifier, "7", kKey7});
  for (int i = 0; i < 4; ++i) SendX(w.A().Widget(), {T::KeyPress, Qt::Key_7, Qt::NoModifier, "7", kKey7, i % 2 == 0});
  SendX(w.A().Widget(), {T::KeyRelease, Qt::Key_7, Qt::NoModifier, "7", kKey7});
  EXPECT_EQ(log, QStringList({"down 7", "up 7"}));
}

// An accessibility bridge (or an input method) holds each key event and posts a copy of it to the
// window later, with no time stamp. Meanwhile the platform's ShortcutOverride of each press has come
// and the next keys may have gone down and up: the copies are the keystrokes, in their order.
TEST_F(KeyEvents, CopiesOfKeyEventsPostedLaterAreTheKeystrokesInTheirOrder) {
  QStringList log;
  for (TextField* f : {&w.A(), &w.C()}) {
    f->KeyDown.Bind([&log, f, this](Object&, const String& k) {
      log << f->Name + " down " + Str(KeyCode(k));
      if (f == &w.A() && k == Chr(9)) w.C().SetFocus();
      return true;
    });
    f->KeyUp.Bind([&log, f](Object&, const String& k) { log << f->Name + " up " + Str(KeyCode(k)); });
  }
  w.A().SetFocus();
  const struct {
    int key;
    const char* text;
    quint32 scan;
  } keys[] = {
      {Qt::Key_2, "2", 11}, {Qt::Key_2, "2", 11}, {Qt::Key_0, "0", 19}, {Qt::Key_Tab, "\t", 23}, {Qt::Key_5, "5", 14}};
  for (const auto& k : keys) {
    QKeyEvent so(QEvent::ShortcutOverride, k.key, Qt::NoModifier, k.scan, 0, 0, k.text);
    QApplication::sendEvent(QApplication::focusWidget(), &so);
    EXPECT_TRUE(so.isAccepted()) << "a shortcut could take a key the field takes";
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(Win(), new QKeyEvent(t, k.key, Qt::NoModifier, k.scan, 0, 0, k.text));
  }
  EXPECT_TRUE(log.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(log, QStringList({"A down 50", "A up 50", "A down 50", "A up 50", "A down 48", "A up 48", "A down 9",
                              "A up 9", "C down 53", "C up 53"}));
  EXPECT_TRUE(w.C().Widget()->hasFocus());
}

// A key belongs to the control where it went down: when that control is left before the key
// comes up, the key comes up there first, before its LostFocus, and nowhere else.
TEST_F(KeyEvents, AKeyStillDownWhenItsControlIsLeftComesUpThereBeforeItsLostFocus) {
  QStringList log;
  for (TextField* f : {&w.A(), &w.B()}) {
    f->KeyDown.Bind([&log, f](Object&, const String& k) { return log << f->Name + " down " + k, true; });
    f->KeyUp.Bind([&log, f](Object&, const String& k) { log << f->Name + " up " + k; });
    f->LostFocus.Bind([&log, f](Object&) { log << f->Name + " lost"; });
  }
  w.A().SetFocus();
  const quint32 kKey4 = 13;
  SendX(w.A().Widget(), {QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4", kKey4});
  w.B().SetFocus();  // a click elsewhere
  SendX(w.B().Widget(), {QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4", kKey4, true});
  SendX(w.B().Widget(), {QEvent::KeyRelease, Qt::Key_4, Qt::NoModifier, "4", kKey4});
  EXPECT_EQ(log, QStringList({"A down 4", "A up 4", "A lost"}));
  EXPECT_EQ(w.B().Text(), "") << "the held key typed into the field it did not go down in";
}

// A dialog that opens while a key of a field is held down (a report after a write) gets the
// server's repeats of that key: they are not keys pressed in it, and neither answer it, type in it
// nor trigger its shortcuts. A key pressed in the dialog itself still repeats there.
TEST_F(KeyEvents, AKeyHeldIntoADialogThatOpenedMeanwhileDoesNothingThere) {
  QStringList log;
  w.A().KeyDown.Bind([&](Object&, const String& k) { return log << "down " + Str(KeyCode(k)), true; });
  w.A().KeyUp.Bind([&](Object&, const String& k) { log << "up " + Str(KeyCode(k)); });
  QDialog dialog(w.NativeWindow());
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  auto* edit = new QLineEdit(&dialog);
  int shortcuts = 0;
  auto* action = new QAction(&dialog);
  action->setShortcut(QKeySequence(Qt::Key_9));
  QObject::connect(action, &QAction::triggered, [&] { ++shortcuts; });
  dialog.addAction(action);
  // Through the windows, as the platform sends them, shortcuts first.
  auto send = [](QWindow* to, QTest::KeyAction a, Qt::Key key, const QString& text) {
    QTest::sendKeyEvent(a, to, key, text, Qt::NoModifier);
  };
  const struct {
    Qt::Key key;
    const char* text;
    int code;
    QWidget* focus;
  } cases[] = {{Qt::Key_Return, "\r", 13, ok}, {Qt::Key_9, "9", '9', ok}, {Qt::Key_7, "7", '7', edit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
    w.A().SetFocus();
    log.clear();
    send(Win(), QTest::Press, c.key, c.text);
    ASSERT_TRUE(testsupport::ShowAndActivate(&dialog));
    c.focus->setFocus();
    for (int i = 0; i < 3; ++i) send(dialog.windowHandle(), QTest::Press, c.key, c.text);
    EXPECT_TRUE(dialog.isVisible()) << "the held key answered the dialog";
    send(dialog.windowHandle(), QTest::Release, c.key, c.text);
    dialog.hide();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(shortcuts, 0) << "the held key triggered the dialog's shortcut";
    EXPECT_EQ(edit->text(), "") << "the held key typed into the dialog";
    EXPECT_EQ(log, QStringList({"down " + Str(c.code), "up " + Str(c.code)}));
  }

  ASSERT_TRUE(testsupport::ShowAndActivate(&dialog));
  edit->setFocus();
  for (int i = 0; i < 2; ++i) send(dialog.windowHandle(), QTest::Press, Qt::Key_8, "8");
  send(dialog.windowHandle(), QTest::Release, Qt::Key_8, "8");
  EXPECT_EQ(edit->text(), "88");
}

TEST_F(KeyEvents, RolledOverKeysComeUpInTheOrderTheyWentDown) {
  QStringList ups;
  w.A().KeyDown.Bind([](Object&, const String&) { return true; });
  w.A().KeyUp.Bind([&](Object&, const String& k) { ups << k; });
  w.A().SetFocus();
  using T = QEvent;
  SendX(w.A().Widget(), {T::KeyPress, Qt::Key_1, Qt::NoModifier, "1", kKey1});
  SendX(w.A().Widget(), {T::KeyPress, Qt::Key_2, Qt::NoModifier, "2", kKey1 + 1});
  SendX(w.A().Widget(), {T::KeyRelease, Qt::Key_2, Qt::NoModifier, "2", kKey1 + 1});
  EXPECT_TRUE(ups.isEmpty()) << "2 came up before 1, which went down first";
  SendX(w.A().Widget(), {T::KeyRelease, Qt::Key_1, Qt::NoModifier, "1", kKey1});
  EXPECT_EQ(ups, QStringList({"1", "2"}));
}

// Fields that take Tab themselves still let the keyboard out: Ctrl+Tab and Ctrl+Shift+Tab step
// through the window's tab order.
TEST_F(KeyEvents, CtrlTabStepsThroughTheWindowsOrderFromFieldsThatTakeTab) {
  QStringList keys;
  for (TextField* f : {&w.A(), &w.B(), &w.C()})
    f->KeyDown.Bind([&keys](Object&, const String& k) { return keys << k, true; });
  w.A().SetFocus();
  QTest::keyClick(Win(), Qt::Key_Tab);
  EXPECT_TRUE(w.A().Widget()->hasFocus()) << "the field's KeyDown took Tab";
  QTest::keyClick(Win(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_TRUE(w.B().Widget()->hasFocus());
  QTest::keyClick(Win(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(w.A().Widget()->hasFocus());
  QTest::keyClick(Win(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(w.C().Widget()->hasFocus()) << "the order goes round";
  EXPECT_EQ(keys, QStringList({Chr(9)}));
}

}  // namespace
