// Keys held down on a server that repeats them, as every desktop's does: a held key acts once, when
// it comes up, however many repeats the server sent meanwhile. These run on a server of their own
// (see tests/CMakeLists.txt); the rest of the tier has the server's repeat off.
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "realx/RealXFixture.h"
#include "support/FileCallHooks.h"

namespace realx {
namespace {

// Counts the presses of one X keycode that reach the program's windows, repeats included.
class PressCounter : public QObject {
 public:
  explicit PressCounter(quint32 keycode) : keycode_(keycode) { qApp->installEventFilter(this); }
  ~PressCounter() override { qApp->removeEventFilter(this); }
  int Presses() const { return presses_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && o->isWindowType() && static_cast<QKeyEvent*>(e)->nativeScanCode() == keycode_)
      ++presses_;
    return false;
  }

 private:
  quint32 keycode_;
  int presses_ = 0;
};

class HeldKeyTest : public RealXTest {
 protected:
  void SetUp() override {
    RealXTest::SetUp();
    ASSERT_TRUE(ServerRepeatsKeys()) << "this server does not repeat held keys";
  }
  // Holds the key down long enough for the server to repeat it several times; returns the number of
  // presses the program received.
  int Hold(const QString& keycode) {
    PressCounter counter(keycode.toUInt());
    Xdo({"keydown", keycode, "sleep", "1.2", "keyup", keycode});
    return counter.Presses();
  }
};

TEST_F(HeldKeyTest, AHeldKeyActsOnceWhenItComesUp) {
  QByteArray path = ListFile("notes.txt");
  TabedDateField& date = w->ModifDateTxtFld();
  ClickEnd(date);
  Erase(10);
  Type("15/08/202");
  const struct {
    const char* what;
    const char* keycode;  // Xvfb's evdev keycodes
    const char* text;
    int beeps;
  } cases[] = {
      {"a digit is typed once", "13", "15/08/2024", 0},
      {"a letter beeps once", "38", "15/08/2024", 1},
      {"Backspace erases one character", "22", "15/08/202", 0},
      {"a digit again", "13", "15/08/2024", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fw::seams::ResetBeeps();
    EXPECT_GT(Hold(c.keycode), 3) << "the server did not repeat the key";
    EXPECT_EQ(date.Text(), c.text);
    EXPECT_EQ(fw::seams::BeepCount(), c.beeps);
  }
  Keys({"Tab"});
  EXPECT_EQ(Focused(), w->ModifTimeTxtFld().LineEdit());
  EXPECT_EQ(MTime(path), LocalEpoch(2024, 8, 15, 8, 0, 0));
}

// Return held in a date field validates it, and the field's write fails: its report opens while
// the key is still down. The server's repeats of Return are not the user's answer to it: the report
// stays until the user answers it.
TEST_F(HeldKeyTest, AKeyHeldWhenAReportOpensIsNoAnswerToIt) {
  testsupport::InstallFileCallHooks();
  testsupport::FileCallHooksScope hooks;
  ListFile("notes.txt");
  TabedDateField& date = w->ModifDateTxtFld();
  ClickEnd(date);
  Erase(10);
  Type("15/08/2024");
  testsupport::FailCall(testsupport::Call::UtimensAt, 1, EIO);
  fw::seams::SetDefaultDialogAnswer(std::nullopt);
  struct Answering {
    ~Answering() { fw::seams::SetDefaultDialogAnswer(QString()); }
  } answering;

  // The report runs a loop of its own: what the user does while it is open is done from there,
  // once the server has repeated the key into it a few times.
  const QString kReturn = QStringLiteral("36");
  PressCounter presses(kReturn.toUInt());
  int atOpen = -1;
  bool answered = false, stayedOpen = false;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    QMessageBox* box = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(t); b && b->isVisible()) box = b;
    if (box && atOpen < 0) atOpen = presses.Presses();
    if (box && presses.Presses() - atOpen < 4) return;
    user.stop();
    Xdo({"keyup", kReturn});
    stayedOpen = box && box->isVisible();
    if (stayedOpen) box->done(0);
    answered = true;
  });
  user.start(20);
  Xdo({"keydown", kReturn});
  ASSERT_TRUE(WaitUntil([&] { return answered; }, 20000)) << "no report opened";
  EXPECT_GE(atOpen, 0) << "no report opened";
  EXPECT_TRUE(stayedOpen) << "the held key answered the report";
  ASSERT_EQ(fw::seams::ShownDialogs().size(), 1u);
  EXPECT_EQ(fw::seams::ShownDialogs()[0].Pressed, "") << "the held key pressed a button of the report";
}

}  // namespace
}  // namespace realx
