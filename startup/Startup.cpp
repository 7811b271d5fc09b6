/*
 * RunProgram drives the whole run in order: runtime set-up, Main, static finalization, then the
 * status from RuntimeExit. Main installs the exception helper and runs early start-up: file types,
 * then the App object with its menu bar. It then gives LateStartup to the framework, which opens
 * the main window, and runs the event loop. Finalization releases the menu bar before withdrawing
 * the file types.
 */
#include "startup/Startup.h"

#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MainMenuBar.h"
#include "framework/Runtime.h"
#include "framework/Trace.h"
#include "mainwindow/MainWindow.h"

using fw::Trace;

int RunProgram(int& argc, char** argv) {
  fw::RuntimeInit(argc, argv);
  startup::Main();
  // Main catches everything, so finalization runs even after an exception in the loop.
  startup::StaticFinalization();
  return fw::RuntimeExit();
}

namespace startup {

void Main() {
  Trace(QStringLiteral("Main"));
  try {
    fw::RuntimeSetExceptionHelper(&CallFunctionWithExceptionHandling);
    EarlyStartup();
    fw::RunFrameworkInitialization(&LateStartup);
    fw::RuntimeRun();
  } catch (...) {
    // Also what is not a RuntimeException: it ends the run as cleanly as the rest.
    fw::UnhandledException(std::current_exception());
  }
}

void EarlyStartup() {
  Trace(QStringLiteral("EarlyStartup"));
  fw::RuntimeInitExternalClasses();
  InitPluginEntrypoints();
  InitFileTypes();
  NewAppInstance();
  ApplicationAddMenuHandlers();
}

// The bevel button and the separator are classes of the framework itself: nothing to bind.
void InitPluginEntrypoints() { Trace(QStringLiteral("InitPluginEntrypoints")); }

void InitFileTypes() {
  Trace(QStringLiteral("InitFileTypes"));
  FileTypes1::Initialize();
}

void NewAppInstance() {
  Trace(QStringLiteral("NewAppInstance"));
  auto app = std::make_shared<App>();
  // The menu bar is attached before the app is registered with the runtime.
  app->SetMenuBar(MainMenuBar::Instance());
  fw::RuntimeRegisterAppObject(app);
}

// The program installs no menu handler.
void ApplicationAddMenuHandlers() { Trace(QStringLiteral("ApplicationAddMenuHandlers")); }

int LateStartup() {
  Trace(QStringLiteral("LateStartup"));
  MakeDefaultView();
  return 0;
}

void MakeDefaultView() {
  Trace(QStringLiteral("MakeDefaultView"));
  // The instance call opens the window; its result is not kept.
  MainWindow::Instance();
}

void StaticFinalization() {
  Trace(QStringLiteral("StaticFinalization"));
  MainMenuBar::ReleaseInstance();
  Trace(QStringLiteral("MainMenuBar released"));
  FileTypes1::Finalize();
}

// Only RuntimeException is caught and returned as an exception_ptr; a null result means the
// routine returned normally. Any other exception passes to the caller.
std::exception_ptr CallFunctionWithExceptionHandling(void (*routine)(void*), void* arg) {
  try {
    routine(arg);
  } catch (const fw::RuntimeException&) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace startup
