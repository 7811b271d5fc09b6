// Which control holds the framework's focus. It differs from Qt's focus widget while a menu, the
// menu bar, a dialog or another window has the keyboard, and while the control that holds it is
// disabled (a "Tous" during its action): none of these is leaving the control, so none raises
// LostFocus, and the focus comes back to it afterwards.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

namespace fw {

class FocusTracker {
 public:
  struct Hooks {
    // The control is left: its keys still down are taken in, then LostFocus is raised.
    std::function<void(QObject*)> Lost;
    std::function<void(QObject*)> Got;
  };
  explicit FocusTracker(Hooks hooks) : hooks_(std::move(hooks)) {}

  QObject* Holder() const { return gained_ ? holder_.data() : nullptr; }
  bool Holds(const QObject* o) const { return o && gained_ && holder_ == o; }

  // Qt gave the keyboard to o: the control that held the focus loses it, then o gains it, unless
  // the former's LostFocus moved the focus on.
  void In(QObject* o);
  // Qt took the keyboard from o, for this reason.
  void Out(QObject* o, Qt::FocusReason reason);
  // o is about to be disabled; if it holds the focus it keeps it while disabled.
  void Disabling(QObject* o);
  // o is enabled again: true when it held the focus all along and should take the keyboard back.
  bool Enabled(QObject* o);

 private:
  Hooks hooks_;
  QPointer<QObject> holder_;
  // Whether the holder has had its GotFocus: a control whose gaining was cut short by the LostFocus
  // before it (which moved the focus on) has nothing to lose.
  bool gained_ = false;
  QPointer<QObject> disabledHolder_;
};

}  // namespace fw
