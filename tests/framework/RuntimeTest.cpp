/*
 * Checks the runtime's window and application lifecycle. Open windows are counted and filed under
 * their class name. Closing the last one quits only if the application object asks for auto quit.
 * An adopted window is destroyed later from the event loop. An unhandled exception in a handler
 * sets the exit status, and Open is raised before late startup. The fixture's TearDown calls
 * RuntimeExit, which returns the last run's status and resets it, so each test starts from the
 * same state.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "framework/Application.h"
#include "framework/Runtime.h"
#include "framework/Trace.h"
#include "framework/Window.h"
#include "startup/Startup.h"
#include "support/FrameworkSeams.h"

using namespace fw;

namespace {

class Plain : public Window {
 public:
  // destroyed points to a flag the destructor sets, so a test can see when the runtime deletes an
  // adopted window; null means no one watches.
  explicit Plain(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  ~Plain() override {
    if (destroyed_) *destroyed_ = true;
  }
  // GetImplicitWindow files the open window under this name.
  String FullClassName() const override { return QStringLiteral("Test.Plain"); }
  void Layout() override { ApplyDesign(*this, {{"Width", 200}, {"Height", 100}, {"Resizeable", false}}); }

 private:
  bool* destroyed_;
};

// Every test leaves the runtime as it found it.
class RuntimeTest : public ::testing::Test {
 protected:
  void TearDown() override { RuntimeExit(); }
};

TEST_F(RuntimeTest, ClosingTheLastOpenWindowQuitsOnlyWithAutoQuit) {
  for (bool autoQuit : {false, true}) {
    auto app = std::make_shared<Application>();
    app->SetAutoQuit(autoQuit);
    RuntimeRegisterAppObject(app);
    Plain a, b;
    a.Constructor();
    b.Constructor();
    EXPECT_EQ(WindowCount(), 2);
    a.Close();
    // One window is still open, so there is no quit even with auto quit.
    EXPECT_FALSE(app->Quitting());
    b.Close();
    EXPECT_EQ(app->Quitting(), autoQuit) << "AutoQuit " << autoQuit;
    EXPECT_EQ(WindowCount(), 0);
    // Run only when already quitting, since with auto quit off the loop would not end here.
    if (autoQuit) RuntimeRun();  // already quit: returns at once
    EXPECT_EQ(RuntimeExit(), 0);
  }
  // Quitting outside the loop leaves local loops (a dialog's) to run as usual.
  QEventLoop local;
  bool ran = false;
  // If the earlier quit ended every loop, exec would return at once and ran would stay false.
  QTimer::singleShot(10, &local, [&] {
    ran = true;
    local.quit();
  });
  local.exec();
  EXPECT_TRUE(ran);
}

TEST_F(RuntimeTest, AdoptedWindowIsFiledWhileOpenAndDestroyedAfterItCloses) {
  bool destroyed = false;
  auto owned = std::make_unique<Plain>(&destroyed);
  Plain& w = *owned;
  AdoptWindow(std::move(owned));
  // Adopting alone does not file the window; Constructor opens it and files it.
  EXPECT_EQ(GetImplicitWindow("Test.Plain"), nullptr);
  w.Constructor();
  EXPECT_EQ(GetImplicitWindow("Test.Plain"), &w);
  // It is filed under its own class name only, not under its base's.
  EXPECT_EQ(GetImplicitWindow("Window"), nullptr);
  w.Close();
  EXPECT_EQ(GetImplicitWindow("Test.Plain"), nullptr);
  // Deletion waits for the event loop, so the window is not destroyed while its own Close is still
  // running on it.
  EXPECT_FALSE(destroyed) << "not while its own close is running";
  QCoreApplication::processEvents();
  EXPECT_TRUE(destroyed);
}

TEST_F(RuntimeTest, ExceptionInAnEventHandlerEndsTheLoopWithStatusOne) {
  RuntimeRegisterAppObject(std::make_shared<Application>());
  // With this helper an exception escaping a handler is printed to stderr and ends RuntimeRun with
  // status 1 instead of leaving through Qt.
  RuntimeSetExceptionHelper(&startup::CallFunctionWithExceptionHandling);
  QTimer::singleShot(0, [] { throw NilObjectException(QStringLiteral("nothing there")); });
  ::testing::internal::CaptureStderr();
  RuntimeRun();  // returns: the exception ended the loop
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Unhandled NilObjectException: nothing there"), std::string::npos) << err;
  EXPECT_EQ(RuntimeExit(), 1);
  EXPECT_EQ(RuntimeExit(), 0) << "the status belongs to one run";
}

TEST_F(RuntimeTest, OpenIsRaisedBeforeLateStartup) {
  class Probe : public Application {
   public:
    void Event_Open() override { Trace("probe open"); }
  };
  RuntimeRegisterAppObject(std::make_shared<Probe>());
  seams::StartTrace();
  // The lambda runs as late startup; the probe's Event_Open must log before it does.
  RunFrameworkInitialization([] {
    Trace("late");
    return 0;
  });
  seams::StopTrace();
  QStringList log = seams::TraceLog();
  ASSERT_TRUE(log.contains("probe open") && log.contains("late")) << log.join(", ").toStdString();
  EXPECT_LT(log.indexOf("probe open"), log.indexOf("late"));
}

}  // namespace
