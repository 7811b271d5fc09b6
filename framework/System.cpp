/*
 * Routes Beep and ShowURL through one replaceable SystemServices object, the desktop's by default,
 * and queues deferred calls on the application's event loop.
 */
#include "framework/System.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

namespace fw {

namespace {
SystemServices desktop;
SystemServices* services = &desktop;
}  // namespace

void SystemServices::Beep() { QApplication::beep(); }
void SystemServices::OpenURL(const String& url) { QDesktopServices::openUrl(QUrl(url)); }

// A null pointer puts the desktop's services back, so services never holds null and Beep and
// ShowURL need no check.
void SetSystemServices(SystemServices* s) { services = s ? s : &desktop; }

void Beep() { services->Beep(); }

void ShowURL(const String& url) { services->OpenURL(url); }

void CallLater(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }

}  // namespace fw
