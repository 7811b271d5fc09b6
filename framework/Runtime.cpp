/*
 * Starts, runs and ends the Qt application, and keeps the process-wide state: the application
 * object, the exception helper and the exit status. RuntimeInit creates the application once.
 * RuntimeRun runs its event loop unless EndEventLoop has already been called. RuntimeExit destroys
 * the windows and the application object and resets the state for another run. Each event passes
 * through notify, which, when a helper is set, delivers the event through the helper and reports
 * any exception the helper returns or throws.
 */
#include "framework/Runtime.h"

#include <QApplication>
#include <cstdio>

#include "framework/Application.h"
#include "framework/DesktopStyle.h"
#include "framework/Trace.h"
#include "framework/Window.h"

namespace fw {

namespace {

ExceptionHelper exceptionHelper = nullptr;
std::shared_ptr<Application> appObject;
int exitStatus = 0;
// Set by EndEventLoop so that an end requested before RuntimeRun skips exec entirely; RuntimeExit
// clears it.
bool loopEnded = false;
bool loopRunning = false;

class FrameworkApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    // Without a helper, events go straight to Qt. With one, the helper calls Deliver with d and
    // hands back any exception it caught; d.result stays false unless Deliver ran.
    if (!exceptionHelper) return QApplication::notify(receiver, event);
    Delivery d{this, receiver, event, false};
    std::exception_ptr raised;
    try {
      raised = exceptionHelper(&Deliver, &d);
    } catch (...) {
      raised = std::current_exception();
    }
    if (raised) UnhandledException(raised);
    return d.result;
  }

 private:
  struct Delivery {
    FrameworkApplication* app;
    QObject* receiver;
    QEvent* event;
    bool result;
  };
  static void Deliver(void* p) {
    auto* d = static_cast<Delivery*>(p);
    d->result = d->app->QApplication::notify(d->receiver, d->event);
  }
};

}  // namespace

void RuntimeInit(int& argc, char** argv) {
  seams::Trace(QStringLiteral("RuntimeInit"));
  if (QApplication::instance()) return;
  // Qt keeps a reference to the count for the application's whole life.
  static int keptArgc = argc;
  new FrameworkApplication(keptArgc, argv);
  detail::UseDesktopStyle();
  // Quitting is the application object's rule (AutoQuit), not Qt's.
  QApplication::setQuitOnLastWindowClosed(false);
}

bool RuntimeInitialized() { return QApplication::instance() != nullptr; }

void RuntimeSetExceptionHelper(ExceptionHelper helper) {
  seams::Trace(QStringLiteral("RuntimeSetExceptionHelper"));
  exceptionHelper = helper;
}

void RuntimeInitExternalClasses() { seams::Trace(QStringLiteral("RuntimeInitExternalClasses")); }

void RuntimeRegisterAppObject(std::shared_ptr<Application> app) {
  seams::Trace(QStringLiteral("RuntimeRegisterAppObject"));
  appObject = std::move(app);
}

std::shared_ptr<Application> GetAppObject() { return appObject; }

void RunFrameworkInitialization(int (*lateStartup)()) {
  seams::Trace(QStringLiteral("RunFrameworkInitialization"));
  if (auto app = appObject) {
    seams::Trace(QStringLiteral("Application.Open"));
    app->Event_Open();
  }
  if (lateStartup) lateStartup();
}

void RuntimeRun() {
  seams::Trace(QStringLiteral("RuntimeRun"));
  if (!loopEnded) {
    loopRunning = true;
    QApplication::exec();
    loopRunning = false;
  }
  // Windows closed during the loop are destroyed once it returns, whether or not the loop ran.
  DestroyClosedWindows();
  seams::Trace(QStringLiteral("RuntimeRun ended"));
}

void UnhandledException(const std::exception_ptr& exception) {
  String className, message;
  // Rethrowing recovers the type: a RuntimeException gives its class name and Message, a
  // std::exception gives its what(), and anything else gives an empty message.
  try {
    std::rethrow_exception(exception);
  } catch (const RuntimeException& e) {
    className = e.ClassName();
    message = e.Message;
  } catch (const std::exception& e) {
    className = QStringLiteral("std::exception");
    message = QString::fromLocal8Bit(e.what());
  } catch (...) {
    className = QStringLiteral("unknown exception");
  }
  std::fprintf(stderr, "Unhandled %s: %s\n", className.toLocal8Bit().constData(), message.toLocal8Bit().constData());
  std::fflush(stderr);
  seams::Trace(QStringLiteral("UnhandledException ") + className);
  // An unhandled exception ends the loop with status 1.
  detail::EndEventLoop(1);
}

int RuntimeExit() {
  seams::Trace(QStringLiteral("RuntimeExit"));
  DestroyAllAdoptedWindows();
  appObject.reset();
  exceptionHelper = nullptr;
  // Returns the recorded status and resets it to 0 for a later run.
  int status = exitStatus;
  exitStatus = 0;
  loopEnded = false;
  return status;
}

namespace detail {
void EndEventLoop(int status) {
  // A zero status never overwrites one already set: after UnhandledException records 1, a later
  // EndEventLoop(0) still exits with 1.
  if (status != 0) exitStatus = status;
  loopEnded = true;
  // Outside the loop Qt would keep the request and end the next local loop (a dialog's) at once.
  if (loopRunning) QCoreApplication::exit(exitStatus);
}
}  // namespace detail

}  // namespace fw
