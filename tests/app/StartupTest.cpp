/*
 * The whole program is run in-process while a timer waits for its main window to open. The tests
 * check the traced order of start-up and shutdown and what the App holds once the window is up.
 * They check that painting loads no other image plugin and starts no thread pool, that a failed
 * icon allocation shows exactly one dialog, and that an exception in the loop still finalises with
 * status 1. A last test starts the built executable offscreen and checks it keeps running until
 * killed. The fixture resets the dialog, trace and picture-failure seams around each test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/App.h"
#include "app/FileTypes1.h"
#include "framework/FileType.h"
#include "framework/MessageDialog.h"
#include "framework/Picture.h"
#include "framework/Runtime.h"
#include "framework/Trace.h"
#include "mainwindow/MainWindow.h"
#include "startup/Startup.h"

namespace {

// What a run looked like from inside its event loop.
struct Seen {
  // These fields are filled only from the poll callback, so they keep their defaults if the window
  // never opened.
  bool windowOpen = false;
  fw::String appName, copyright;
  bool iconMade = false;
  bool typesRegistered = false;
};

// Runs the whole program; once its window is open, notes what is in place, runs atOpen and closes
// the window. (A dialog during start-up runs a loop of its own before the window exists.)
int RunAndCloseTheWindow(Seen& seen, const std::function<void()>& atOpen = {}) {
  // The timer is started before RunProgram, so it first fires from inside the program's own event
  // loop.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Until the window exists the timer keeps firing every 5 ms.
    if (!fw::GetImplicitWindow("MainWindow.MainWindow")) return;
    poll.stop();
    seen.windowOpen = true;
    seen.appName = App::Instance().msAppName;
    seen.copyright = App::Instance().msAppCopyright;
    seen.iconMade = App::Instance().pIcon != nullptr;
    // The five registered types together must give exactly 24 extensions.
    seen.typesRegistered = fw::FileTypeRegistry::ExtensionsFor(FileTypes1::All()).size() == 24;
    if (atOpen) atOpen();
    // Closing the window is what ends the run, so RunProgram returns after this.
    MainWindow::Instance().Close();
  });
  poll.start(5);
  int argc = 1;
  // Kept in a writable array because argv elements are non-const char pointers.
  char name[] = "brenvaltique";
  char* argv[] = {name, nullptr};
  return RunProgram(argc, argv);
}

// The image format plugins mapped into this process.
QStringList ImagePluginsLoaded() {
  // This reads the Linux per-process map of loaded files, so the check depends on that platform.
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(maps unreadable)")};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains("/imageformats/")) found << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
  found.removeDuplicates();
  return found;
}

// The threads of Qt's pool in this process, by the name Qt gives them.
int PoolThreads() {
  int n = 0;
  for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Thread (pooled)") ++n;
  }
  return n;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::seams::ResetDialogs(); }
  void TearDown() override {
    fw::seams::StopTrace();
    // A count of 0 turns allocation failures off again.
    fw::seams::FailNextPictureAllocations(0);
    fw::seams::ResetDialogs();
  }
};

TEST_F(StartupTest, StepsRunInOrderAndClosingTheWindowEndsTheProgram) {
  fw::seams::StartTrace();
  Seen seen;
  // The status comes from RuntimeExit after a normal close.
  EXPECT_EQ(RunAndCloseTheWindow(seen), 0);
  const QStringList expected = {
      "RuntimeInit",
      "Main",
      "RuntimeSetExceptionHelper",
      "EarlyStartup",
      "RuntimeInitExternalClasses",
      "InitPluginEntrypoints",
      "InitFileTypes",
      "FileType registered text/plain",
      "FileType registered image/x-png",
      "FileType registered image/gif",
      "FileType registered image/jpeg",
      "FileType registered application/pdf",
      "NewAppInstance",
      "RuntimeRegisterAppObject",
      "ApplicationAddMenuHandlers",
      "RunFrameworkInitialization",
      "Application.Open",
      "LateStartup",
      "MakeDefaultView",
      "Window.Open MainWindow.MainWindow",
      "RuntimeRun",
      "Window closed MainWindow.MainWindow",
      "Application.Quit",
      "RuntimeRun ended",
      "StaticFinalization",
      "MainMenuBar released",
      "FileType withdrawn text/plain",
      "FileType withdrawn image/x-png",
      "FileType withdrawn image/gif",
      "FileType withdrawn image/jpeg",
      "FileType withdrawn application/pdf",
      "RuntimeExit",
  };
  EXPECT_EQ(fw::seams::TraceLog(), expected) << fw::seams::TraceLog().join("\n").toStdString();
  EXPECT_TRUE(seen.windowOpen);
  EXPECT_EQ(seen.appName, "Brenvaltique");
  EXPECT_TRUE(seen.iconMade);
  EXPECT_TRUE(seen.typesRegistered);
  EXPECT_TRUE(fw::seams::ShownDialogs().empty());
  // The app object was registered at start-up and must be gone after the run.
  EXPECT_EQ(fw::GetAppObject(), nullptr) << "released at exit";
  // FileTypes1::Finalize leaves its text type pointer null.
  EXPECT_EQ(FileTypes1::pText, nullptr);
}

// Start-up reads its two PNG pictures as PNG and paints its window on its one thread: up to the
// window painted, no plugin of another image format is loaded and no pool of threads is started.
TEST_F(StartupTest, LoadsNoOtherImageFormatAndStartsNoThreadPoolUpToThePaintedWindow) {
  const QStringList pluginsBefore = ImagePluginsLoaded();
  const int poolBefore = PoolThreads();
  QStringList pluginsAfter;
  int poolAfter = -1;
  Seen seen;
  EXPECT_EQ(RunAndCloseTheWindow(seen,
                                 [&] {
                                   // Pending events are handled first so the window is laid out
                                   // and painted before the grab.
                                   QCoreApplication::processEvents();
                                   EXPECT_FALSE(MainWindow::Instance().NativeWindow()->grab().isNull());
                                   pluginsAfter = ImagePluginsLoaded();
                                   poolAfter = PoolThreads();
                                 }),
            0);
  EXPECT_TRUE(seen.iconMade) << "the pictures were read";
  EXPECT_EQ(pluginsAfter.join(' ').toStdString(), pluginsBefore.join(' ').toStdString());
  EXPECT_EQ(poolAfter, poolBefore);
}

TEST_F(StartupTest, WithoutMemoryForTheIconTheMessageComesOnceAndTheProgramStillRunsAndEnds) {
  // Only the next picture allocation fails, which the message below ties to the App icon.
  fw::seams::FailNextPictureAllocations(1);
  Seen seen;
  EXPECT_EQ(RunAndCloseTheWindow(seen), 0);
  ASSERT_EQ(fw::seams::ShownDialogs().size(), 1u);
  EXPECT_EQ(fw::seams::ShownDialogs()[0].Message, "Memory is too low to create the App icon");
  EXPECT_TRUE(seen.windowOpen);
  EXPECT_FALSE(seen.iconMade);
  EXPECT_EQ(seen.appName, "Brenvaltique");
  EXPECT_FALSE(seen.copyright.isEmpty());
}

TEST_F(StartupTest, AnExceptionInTheLoopIsReportedAndTheRunStillFinalisesWithStatusOne) {
  fw::seams::StartTrace();
  // The zero-delay shot is queued before the run and fires once the program's loop starts.
  QTimer::singleShot(0, [] { throw fw::RuntimeException("lost"); });
  int argc = 1;
  char name[] = "brenvaltique";
  char* argv[] = {name, nullptr};
  ::testing::internal::CaptureStderr();
  int status = RunProgram(argc, argv);
  std::string err = ::testing::internal::GetCapturedStderr();
  // An unhandled exception makes RuntimeExit return 1 instead of 0.
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("Unhandled RuntimeException: lost"), std::string::npos) << err;
  QStringList log = fw::seams::TraceLog();
  EXPECT_TRUE(log.contains("StaticFinalization") && log.contains("FileType withdrawn application/pdf"));
  EXPECT_EQ(log.last(), "RuntimeExit");
  // The run must not leave its window behind for the following tests.
  EXPECT_EQ(fw::GetImplicitWindow("MainWindow.MainWindow"), nullptr) << "the window went with the run";
}

TEST(Executable, TheRealProgramStaysUpUntilItIsStopped) {
  QTemporaryDir config;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CONFIG_HOME", config.path());  // its kept frame goes here, not to the user's
  p.setProcessEnvironment(env);
  // The executable path comes from the environment, relative to the bundle directory.
  p.start(qEnvironmentVariable("BRENVALTIQUE_BUNDLE") + "/MacOS/brenvaltique", {});
  ASSERT_TRUE(p.waitForStarted(10000));
  // waitForFinished returning false after 1.5 s means the process was still running.
  EXPECT_FALSE(p.waitForFinished(1500)) << "it ended by itself: " << p.readAllStandardError().toStdString();
  EXPECT_EQ(p.state(), QProcess::Running);
  p.kill();
  EXPECT_TRUE(p.waitForFinished(10000));
  // A kill ends the process with CrashExit, which shows it had not exited on its own.
  EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << "it ended only when killed";
}

}  // namespace
