#include "framework/KeyRouter.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>

#include "framework/QtBridge.h"

namespace fw {

namespace detail {

RectControl* ControlOf(const QObject* widget) {
  auto* b = dynamic_cast<const BridgeBase*>(widget);
  return b ? b->ctl : nullptr;
}

namespace {

// The X server sends a held key's repeats as a release and a press each, which tells them from a
// genuine release and a new press by their time stamps only. With XKB's detectable auto-repeat it
// sends the repeated presses alone, and a release only when the key comes up. The request is made
// by hand: the client flag is the whole of what is needed of XKB.
void AskForPhysicalReleases() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  static const char kName[] = "XKEYBOARD";
  xcb_query_extension_reply_t* ext =
      xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kName - 1, kName), nullptr);
  const bool present = ext && ext->present;
  const uint8_t major = ext ? ext->major_opcode : 0;
  std::free(ext);
  if (!present) return;
  // XkbPerClientFlags (minor 21) for the core keyboard (0x100): DetectableAutoRepeat (1) set.
  struct {
    uint8_t major, minor;
    uint16_t length, device, pad;
    uint32_t change, value, controls, autoControls, autoValues;
  } request{major, 21, 7, 0x100, 0, 1, 1, 0, 0, 0};
  // xcb writes its own header in the two parts before the request.
  iovec parts[3] = {{}, {}, {&request, sizeof request}};
  xcb_protocol_request_t protocol{1, nullptr, major, 0};
  unsigned sequence = xcb_send_request(c, 0, parts + 2, &protocol);
  xcb_generic_error_t* error = nullptr;
  std::free(xcb_wait_for_reply(c, sequence, &error));
  std::free(error);
}

// Ctrl+Tab or Ctrl+Shift+Tab: a step through the window's order.
bool IsCommandStep(const QKeyEvent* e) {
  return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
         !(e->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

bool Consume(QEvent* e, bool consumed) {
  if (consumed) e->accept();
  return consumed;
}

}  // namespace

KeyRouter& KeyRouter::Instance() {
  static QPointer<KeyRouter> router;
  if (!router) {
    router = new KeyRouter;
    if (auto* app = QCoreApplication::instance()) {
      router->setParent(app);
      app->installEventFilter(router);
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) AskForPhysicalReleases();
    router->SetPlatformMakesRepeats(platform.startsWith(QLatin1String("wayland")));
  }
  return *router;
}

KeyRouter::KeyRouter()
    : focus_({[this](QObject* o) {
                if (RectControl* c = ControlOf(o)) {
                  // A key of the control still down comes in before the control is left.
                  TakeIn(*c, true);
                  c->Event_LostFocus();
                }
              },
              [](QObject* o) {
                if (RectControl* c = ControlOf(o)) c->Event_GotFocus();
              }}) {}

bool KeyRouter::eventFilter(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: break;
    case QEvent::ApplicationStateChange:
      // The keyboard goes to another program: the keys down come up there.
      if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
        Deliver(model_.Forget());
      return false;
    default: return false;
  }
  // A window hands the event to its focus widget next.
  if (!receiver->isWidgetType()) {
    lastEvent_ = nullptr;
    return false;
  }
  auto* w = static_cast<QWidget*>(receiver);
  if (event == lastEvent_ && lastReceiver_ && w != lastReceiver_ && w->isAncestorOf(lastReceiver_)) return false;
  lastEvent_ = event;
  lastReceiver_ = w;
  return Key(w, static_cast<QKeyEvent*>(event));
}

bool KeyRouter::Key(QWidget* w, QKeyEvent* e) {
  RectControl* c = ControlOf(w);
  modifiers_ = e->modifiers();
  const bool command = IsCommandKey(e->modifiers());
  const String key = command ? String() : KeyStringFor(e->key(), e->text());
  const KeyboardModel::KeyId id = KeyboardModel::IdOf(e->nativeScanCode(), e->key());
  if (e->type() == QEvent::ShortcutOverride) {
    // A held key that went down elsewhere: no shortcut takes its repeat here either (see below).
    if (const KeyboardModel::Stroke* s = model_.Down(id); s && s->Where != w) return Consume(e, true);
    // Qt asks first whether a shortcut takes the key: the controls take their own keys before any
    // shortcut. The keystroke itself begins with its KeyPress, which comes next, in the order the
    // keys went down however late an accessibility bridge or an input method posts it again.
    if (!c) return false;
    if (command) return IsCommandStep(e) ? Consume(e, true) : c->CommandKeyOverride(e);
    return Consume(e, !key.isEmpty());
  }
  if (e->type() == QEvent::KeyRelease) {
    if (!(platformRepeats_ && e->isAutoRepeat())) Deliver(model_.Release(id));
    return false;
  }

  auto [stroke, isNew] = model_.Press(id, key, c && !key.isEmpty() ? w : nullptr, w);
  // The same keystroke again, a repeat while the key is held or a copy of its press posted again,
  // acts only where the key went down. Held into a dialog that opened meanwhile, or into the control
  // that its own press moved the focus to, it does nothing there: no button is pressed, no text typed.
  if (!isNew && stroke->Where != w) return Consume(e, true);
  if (!c) return false;
  if (command) return CommandKey(*c, e, isNew);
  if (key.isEmpty()) return false;

  if (isNew) {
    const quint64 order = stroke->Order;
    current_ = id;
    const bool consumed = c->Event_KeyDown(key);
    current_ = 0;
    // The handler may have run a dialog, during which the key came up.
    if (KeyboardModel::Stroke* s = model_.Down(id); s && s->Order == order) s->Consumed = consumed;
    // Let through, the widget types it, within the field's limit.
    return Consume(e, consumed || !c->AcceptsTypedKey(key));
  }
  // The same keystroke again, where it went down: as its KeyDown decided there.
  return Consume(e, stroke->Consumed || !c->AcceptsTypedKey(key));
}

bool KeyRouter::CommandKey(RectControl& c, QKeyEvent* e, bool first) {
  // Ctrl+Tab and Ctrl+Shift+Tab step through the window's order, also out of fields that take Tab.
  if (IsCommandStep(e)) {
    if (first) c.StepFocus(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
    return Consume(e, true);
  }
  // A command acts once per keystroke; its repeats and copies do nothing more.
  if (!first) return Consume(e, true);
  return c.CommandKeyPress(e);
}

void KeyRouter::TakeIn(RectControl& control, bool all) { Deliver(model_.TakeIn(control.Widget(), all ? 0 : current_)); }

void KeyRouter::Deliver(const std::vector<KeyboardModel::Delivery>& due) {
  for (const auto& d : due)
    if (RectControl* c = d.Owner ? ControlOf(d.Owner) : nullptr) c->Event_KeyUp(d.Key);
}

}  // namespace detail

namespace Keyboard {
bool ShiftKey() { return detail::KeyRouter::Instance().Modifiers() & Qt::ShiftModifier; }
}  // namespace Keyboard

}  // namespace fw
