/*
 * Holds the application object's version text, its executable file and its quit sequence. It also
 * holds process-wide settings for the window icon, the desktop entry id and an executable path
 * override. ExecutableFile uses the path set by SetExecutableFilePath when there is one, and the
 * running program's path otherwise.
 */
#include "framework/Application.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "framework/Menu.h"
#include "framework/Picture.h"
#include "framework/Runtime.h"
#include "framework/Trace.h"
#include "framework/Window.h"

#ifndef BRENVALTIQUE_VERSION
// Used when the build defines no version, which gives "Version 0.0.0".
#define BRENVALTIQUE_VERSION "0.0.0"
#endif

namespace fw {

namespace {
QByteArray executableOverride;
}

Application::Application() = default;
Application::~Application() = default;

String Application::LongVersion() const { return QStringLiteral("Version " BRENVALTIQUE_VERSION); }

FolderItemPtr Application::ExecutableFile() const { return fw::ExecutableFile(); }

void Application::Quit() {
  // Set before any window closes, so a call made while they close returns at once.
  if (quitting_) return;
  quitting_ = true;
  Trace(QStringLiteral("Application.Quit"));
  // Newest first; each close takes the window off the list.
  for (int guard = WindowCount(); guard > 0 && WindowCount() > 0; --guard) WindowAt(WindowCount() - 1)->Close();
  // The loop before runs at most as many times as windows were open at its start, so a window that
  // stays on the list cannot hold it forever.
  Event_Close();
  detail::EndEventLoop(0);
}

void SetApplicationIcon(const std::shared_ptr<Picture>& icon) {
  // Nothing is set without a picture, or when the running application object is not a
  // QGuiApplication.
  if (!icon || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon->Image())));
}

void SetDesktopFileName(const String& id) { QGuiApplication::setDesktopFileName(id); }

FolderItemPtr ExecutableFile() {
  if (!executableOverride.isEmpty()) return FolderItem::FromNativePath(executableOverride);
  return FolderItem::FromNativePath(QFile::encodeName(QCoreApplication::applicationFilePath()));
}

void SetExecutableFilePath(const QByteArray& path) { executableOverride = path; }

}  // namespace fw
