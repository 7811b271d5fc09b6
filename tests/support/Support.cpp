#include "support/Support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace testsupport {

void SendX(QWidget* to, const XKey& k) {
  QKeyEvent e(k.type, k.qtKey, k.mods, k.scan, 0, 0, k.text, k.repeat);
  QApplication::sendEvent(to, &e);
}

bool ShowAndActivate(QWidget* window) {
  window->show();
  window->activateWindow();
  window->raise();
  return QTest::qWaitForWindowActive(window);
}

namespace {
// QTest's helpers refuse non-ASCII text; a key event built by hand goes through the same path.
void Send(QWidget* w, QEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers mods) {
  QWidget* target = w->focusWidget() ? w->focusWidget() : w;
  if (type == QEvent::KeyPress) {
    QKeyEvent so(QEvent::ShortcutOverride, key, mods, text);
    QApplication::sendEvent(target, &so);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
  } else {
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
  }
}
}  // namespace

void KeyDownOnly(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods) {
  Send(w, QEvent::KeyPress, key, text, mods);
}
void KeyUpOnly(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods) {
  Send(w, QEvent::KeyRelease, key, text, mods);
}
void PressKey(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods) {
  KeyDownOnly(w, key, text, mods);
  KeyUpOnly(w, key, text, mods);
}

}  // namespace testsupport
