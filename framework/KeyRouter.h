// Private to the layer: the one keyboard model of the program, installed once as the application's
// event filter, with the focus tracker beside it. Every key event passes it before any widget sees
// it; it keeps its own record of the keys down (KeyboardModel), raises KeyDown once per keystroke
// in the control where the key went down, and hands each KeyUp to that control in the order the
// keys went down.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "framework/FocusTracker.h"
#include "framework/KeyboardModel.h"

class QKeyEvent;
class QWidget;

namespace fw {

class RectControl;

namespace detail {

class KeyRouter : public QObject {
 public:
  // The router, installed on the Qt application the first time it is asked for.
  static KeyRouter& Instance();

  bool eventFilter(QObject* receiver, QEvent* event) override;

  // The control's keys still waiting for their KeyUp are taken in now, in the order they went
  // down; the key whose KeyDown is being handled waits for its own release unless all is True.
  void TakeIn(RectControl& control, bool all);
  FocusTracker& Focus() { return focus_; }
  // The modifiers held with the key being handled.
  Qt::KeyboardModifiers Modifiers() const { return modifiers_; }
  // Where the platform makes a held key's repeats itself (Wayland), it marks the releases it makes
  // up; elsewhere every release is a key coming up.
  void SetPlatformMakesRepeats(bool on) { platformRepeats_ = on; }

 private:
  KeyRouter();
  bool Key(QWidget* receiver, QKeyEvent* e);
  bool CommandKey(RectControl& control, QKeyEvent* e, bool first);
  void Deliver(const std::vector<KeyboardModel::Delivery>& due);

  KeyboardModel model_;
  FocusTracker focus_;
  // The last key event seen and the widget it was seen at: Qt hands an event nobody accepted on to
  // the parents of that widget, where it is the same keystroke.
  const QEvent* lastEvent_ = nullptr;
  QPointer<QWidget> lastReceiver_;
  KeyboardModel::KeyId current_ = 0;
  Qt::KeyboardModifiers modifiers_;
  bool platformRepeats_ = false;
};

// The framework control behind a widget, if any.
RectControl* ControlOf(const QObject* widget);

}  // namespace detail
}  // namespace fw
