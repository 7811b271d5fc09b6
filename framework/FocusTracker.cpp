#include "framework/FocusTracker.h"

namespace fw {

void FocusTracker::In(QObject* o) {
  if (!o || holder_ == o) return;
  QPointer<QObject> previous = holder_;
  const bool previousGained = gained_;
  holder_ = o;
  gained_ = false;
  if (previous && previousGained) {
    hooks_.Lost(previous);
    // Its handler may have moved the focus on.
    if (holder_ != o) return;
  }
  gained_ = true;
  hooks_.Got(o);
}

void FocusTracker::Out(QObject* o, Qt::FocusReason reason) {
  // Leaving the window (a dialog, a menu, the menu bar) is not leaving the control.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
    return;
  if (!o || holder_ != o || disabledHolder_ == o) return;
  holder_ = nullptr;
  const bool gained = gained_;
  gained_ = false;
  if (gained) hooks_.Lost(o);
}

void FocusTracker::Disabling(QObject* o) {
  if (Holds(o)) disabledHolder_ = o;
}

bool FocusTracker::Enabled(QObject* o) {
  if (!o || disabledHolder_ != o) return false;
  disabledHolder_ = nullptr;
  return Holds(o);
}

}  // namespace fw
