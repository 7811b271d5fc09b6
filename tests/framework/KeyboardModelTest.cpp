// The keyboard model and the focus tracker on their own, fed sequences of events directly: which
// presses are keystrokes, where and in what order their KeyUps go, and which focus changes are
// leaving a control.
#include <gtest/gtest.h>

#include <QObject>
#include <map>
#include <memory>
#include <sstream>

#include "framework/FocusTracker.h"
#include "framework/KeyboardModel.h"

using fw::FocusTracker;
using fw::KeyboardModel;

namespace {

// A script of steps, each "<op><key>" with the owner as a capital letter where one is needed:
//   dA1  key 1 goes down in control A        d-1  key 1 goes down outside any control
//   dA_  a key that is none of the framework's keys (a modifier) goes down in A
//   r1   a repeat or copy of key 1's press   u1   key 1 comes up
//   tA   control A takes in its keys         tA9  the same, but key 9 (the one being handled) waits
//   x    the application loses the keyboard  ~A   control A goes away
// The result lists every KeyUp delivered, as owner and key, and each new keystroke as "+key".
std::string Play(const std::string& script) {
  KeyboardModel model;
  std::map<char, std::unique_ptr<QObject>> owners;
  auto owner = [&](char c) -> QObject* {
    if (c == '-') return nullptr;
    auto& o = owners[c];
    if (!o) o = std::make_unique<QObject>(), o->setObjectName(QString(QChar(c)));
    return o.get();
  };
  std::ostringstream out;
  auto deliver = [&](const std::vector<KeyboardModel::Delivery>& due) {
    for (const auto& d : due)
      out << (d.Owner ? d.Owner->objectName().toStdString() : "?") << d.Key.toStdString() << ' ';
  };
  std::istringstream steps(script);
  for (std::string s; steps >> s;) {
    const KeyboardModel::KeyId id = s.size() > 1 ? KeyboardModel::IdOf(quint32(s.back()), 0) : 0;
    switch (s[0]) {
      case 'd': {
        const QString key = s.back() == '_' ? QString() : QString(QChar(s.back()));
        auto [stroke, isNew] = model.Press(id, key, owner(s[1]));
        if (isNew) out << '+' << s.back() << ' ';
        break;
      }
      case 'r':
        if (model.Press(id, QString(QChar(s.back())), nullptr).second) out << "NEW" << s.back() << ' ';
        break;
      case 'u': deliver(model.Release(id)); break;
      case 't': deliver(model.TakeIn(owner(s[1]), s.size() > 2 ? id : 0)); break;
      case 'x': deliver(model.Forget()); break;
      case '~': owners.erase(s[1]); break;
      default: ADD_FAILURE() << "no step " << s;
    }
  }
  std::string r = out.str();
  if (!r.empty()) r.pop_back();
  return r;
}

TEST(KeyboardModel, KeystrokesAndTheirKeyUps) {
  const struct {
    const char* what;
    const char* script;
    const char* expected;
  } cases[] = {
      {"a press and its release", "dA1 uA1", "+1 A1"},
      {"held: the server repeats the press alone", "dA1 r1 r1 r1 u1", "+1 A1"},
      {"a copy posted again before the release", "dA1 r1 u1 u1", "+1 A1"},
      {"a genuine second press a moment after, whatever Qt guessed", "dA1 u1 dA1 u1", "+1 A1 +1 A1"},
      {"rollover: released in the other order, typed in the order pressed", "dA1 dA2 u2 u1", "+1 +2 A1 A2"},
      {"a held key holds back the keys pressed after it in its control", "dA1 dA2 u2 dA3 u3 u1", "+1 +2 +3 A1 A2 A3"},
      {"but not those of another control", "dA1 dB2 u2 u1", "+1 +2 B2 A1"},
      {"a key with no character of the framework holds back nothing", "dA_ dA1 u1 u_", "+_ +1 A1"},
      {"a key that went down outside the controls has no KeyUp", "d-1 u1", "+1"},
      {"a validate key takes in the keys still down before it", "dA1 dA2 dA9 tA9 u1 u2 u9", "+1 +2 +9 A1 A2 A9"},
      {"leaving the control takes in every key, the one handled too", "dA1 dA9 tA u9 u1", "+1 +9 A1 A9"},
      {"taking in leaves other controls' keys alone", "dA1 dB2 tA u2 u1", "+1 +2 A1 B2"},
      {"the keyboard lost: keys still down are dropped, released ones go in", "dA1 dA2 u2 x u1", "+1 +2 A2"},
      {"a control gone holds nothing back", "dA1 dB2 dB3 ~A u3 u1 u2", "+1 +2 +3 B2 B3"},
  };
  for (const auto& c : cases) EXPECT_EQ(Play(c.script), c.expected) << c.what << ": " << c.script;
}

TEST(KeyboardModel, APhysicalKeyIsItsScanCodeOrElseItsQtKey) {
  EXPECT_EQ(KeyboardModel::IdOf(10, Qt::Key_1), KeyboardModel::IdOf(10, Qt::Key_Exclam));
  EXPECT_EQ(KeyboardModel::IdOf(0, Qt::Key_1), KeyboardModel::IdOf(0, Qt::Key_1));
  // A scan code never stands for the Qt key of the same number.
  EXPECT_NE(KeyboardModel::IdOf(0x31, Qt::Key_5), KeyboardModel::IdOf(0, 0x31));
}

// -------------------------------------------------------------- focus tracker

class Focus : public ::testing::Test {
 protected:
  QObject a, b, c;
  std::vector<std::string> log;
  std::function<void(QObject*)> onLost;
  FocusTracker tracker{{[this](QObject* o) {
                          log.push_back("lost " + Name(o));
                          if (onLost) onLost(o);
                        },
                        [this](QObject* o) { log.push_back("got " + Name(o)); }}};
  std::string Name(const QObject* o) const { return o == &a ? "A" : o == &b ? "B" : o == &c ? "C" : "?"; }
};

TEST_F(Focus, MovingLosesTheOldControlThenGainsTheNew) {
  tracker.In(&a);
  tracker.In(&b);
  EXPECT_EQ(log, (std::vector<std::string>{"got A", "lost A", "got B"}));
  EXPECT_TRUE(tracker.Holds(&b));
  log.clear();
  tracker.Out(&b, Qt::TabFocusReason);
  EXPECT_EQ(log, (std::vector<std::string>{"lost B"}));
  EXPECT_EQ(tracker.Holder(), nullptr);
}

TEST_F(Focus, ADialogAMenuOrTheMenuBarIsNotLeavingTheControl) {
  tracker.In(&a);
  for (Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
    tracker.Out(&a, r);
    tracker.In(&a);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"got A"}));
  // The next control to take the focus is what makes the first lose it.
  tracker.Out(&a, Qt::PopupFocusReason);
  tracker.In(&b);
  EXPECT_EQ(log, (std::vector<std::string>{"got A", "lost A", "got B"}));
}

TEST_F(Focus, ALostFocusThatMovesTheFocusOnCutsTheMoveShort) {
  tracker.In(&a);
  onLost = [this](QObject* o) {
    if (o == &a) tracker.In(&c);
  };
  tracker.In(&b);
  // B never had the focus: it neither gains nor loses it.
  EXPECT_EQ(log, (std::vector<std::string>{"got A", "lost A", "got C"}));
  EXPECT_TRUE(tracker.Holds(&c));
}

TEST_F(Focus, ADisabledControlKeepsTheFocusUnlessAnotherTakesIt) {
  tracker.In(&a);
  tracker.Disabling(&a);
  tracker.Out(&a, Qt::OtherFocusReason);
  EXPECT_TRUE(tracker.Holds(&a));
  EXPECT_TRUE(tracker.Enabled(&a)) << "A should take the keyboard back";
  EXPECT_EQ(log, (std::vector<std::string>{"got A"}));

  tracker.Disabling(&a);
  tracker.Out(&a, Qt::OtherFocusReason);
  tracker.In(&b);
  EXPECT_FALSE(tracker.Enabled(&a));
  EXPECT_EQ(log, (std::vector<std::string>{"got A", "lost A", "got B"}));
  // A control that did not hold the focus keeps nothing when disabled.
  tracker.Disabling(&c);
  EXPECT_FALSE(tracker.Enabled(&c));
}

}  // namespace
