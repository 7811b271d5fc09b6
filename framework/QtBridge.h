// Private to the layer: the Qt widget classes behind controls hand their events to the control.
#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

#include "framework/Control.h"

namespace fw::detail {

// The widget of the control that holds the framework's focus, which a menu, the menu bar or
// another window may hold the keyboard away from for a while; null when none does.
QWidget* LogicalFocusWidget();

struct BridgeBase {
  virtual ~BridgeBase() = default;
  RectControl* ctl = nullptr;
  // The next (or previous) widget of the window's tab order takes the focus.
  virtual void StepFocus(bool next) = 0;
};

template <class Base>
class Bridged : public Base, public BridgeBase {
 public:
  using Base::Base;
  void StepFocus(bool next) override { Base::focusNextPrevChild(next); }

 protected:
  bool event(QEvent* e) override {
    if (ctl && ctl->BridgeEvent(e)) return true;
    return Base::event(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    Base::focusInEvent(e);
    if (ctl) ctl->BridgeFocusIn(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    Base::focusOutEvent(e);
    if (ctl) ctl->BridgeFocusOut(e);
  }
};

}  // namespace fw::detail
