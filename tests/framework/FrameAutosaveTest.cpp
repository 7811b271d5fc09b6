/*
 * Tests that SetFrameAutosaveName keeps a window's position under a name, in a "Frames/<name>"
 * entry of frames.ini in the app config location, next to a "FrameSizes/<name>" entry. A later
 * window given the same name is moved there at once. A kept place that would put any part of the
 * frame, title bar included, outside the primary screen's available area is brought back inside,
 * moving only as far as needed. When the replaceable PlatformReportsWindowPlaces hook returns
 * false, closing a window leaves both entries as they were.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

#include "framework/Window.h"

using namespace fw;

namespace {

class Plain : public Window {
 public:
  // A fixed, non-resizable size, so the position is the only thing that varies between windows.
  void Layout() override { ApplyDesign(*this, {{"Width", 200}, {"Height", 100}, {"Resizeable", false}}); }
};

// Takes its kept place while it is built, before it is shown, as the main window does.
class PlacedWhenOpened : public Plain {
 public:
  explicit PlacedWhenOpened(const String& name) : name_(name) {}
  void Event_Open() override { SetFrameAutosaveName(name_); }

 private:
  String name_;
};

// A name of its own, so parallel test programs never share a kept frame.
String FreshName() { return QStringLiteral("Test-") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The first window has nothing kept, so naming it does not move it. The qWait lets the move take
// effect before Close stores the position.
TEST(FrameAutosave, ASecondWindowUnderTheSameNameComesBackWhereTheFirstWas) {
  const String name = FreshName();
  Plain first;
  first.Constructor();
  first.SetFrameAutosaveName(name);  // nothing kept yet: it stays where it is
  QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  QPoint where = avail.topLeft() + QPoint(41, 27);
  first.NativeWindow()->move(where);
  QTest::qWait(20);
  first.Close();

  Plain second;
  second.Constructor();
  // Before it is named, the second window must sit elsewhere, so the match below can only come
  // from the kept place.
  EXPECT_NE(second.NativeWindow()->pos(), where);
  second.SetFrameAutosaveName(name);
  EXPECT_EQ(second.NativeWindow()->pos(), where) << "given back at once";

  Plain other;
  other.Constructor();
  other.SetFrameAutosaveName(FreshName());
  EXPECT_NE(other.NativeWindow()->pos(), where) << "another name keeps another frame";
}

TEST(FrameAutosave, AKeptPlaceOffTheScreenIsBroughtBackOnIt) {
  const String name = FreshName();
  QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  // One kept place lies far past the bottom-right corner and one far into negative coordinates.
  // Both must come back with the whole frame inside the available area.
  for (QPoint far : {QPoint(avail.right() + 3000, avail.bottom() + 2000), QPoint(-5000, -4000)}) {
    Plain first;
    first.Constructor();
    first.SetFrameAutosaveName(name);
    first.NativeWindow()->move(far);
    first.Close();

    Plain second;
    second.Constructor();
    second.SetFrameAutosaveName(name);
    QRect frame = second.NativeWindow()->frameGeometry();
    EXPECT_TRUE(avail.contains(frame)) << frame.x() << "," << frame.y();
  }
}

// The window is kept 40 pixels above the bottom edge, so its 100-pixel height runs past the bottom
// and it must move up. Its x, 30 pixels inside the left edge, already fits and must stay as it is.
// Removing the FrameSizes entry checks the same result when no decoration size is known yet.
TEST(FrameAutosave, AWindowKeptNearTheBottomComesBackWholeFrameAndTitleBarIncluded) {
  QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  for (bool frameSizeKept : {true, false}) {
    SCOPED_TRACE(frameSizeKept ? "the last run's frame known" : "first run under this window manager");
    const String name = FreshName();
    {
      Plain first;
      first.Constructor();
      first.SetFrameAutosaveName(name);
      first.NativeWindow()->move(avail.left() + 30, avail.bottom() - 40);
      QTest::qWait(20);
      first.Close();
    }
    if (!frameSizeKept) {
      QSettings kept(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/frames.ini",
                     QSettings::IniFormat);
      kept.remove("FrameSizes/" + name);
    }
    PlacedWhenOpened second(name);
    second.Constructor();
    QTest::qWait(20);
    QRect frame = second.NativeWindow()->frameGeometry();
    // The frame must be taller than the client area, or the test could not show that the title bar
    // was counted.
    ASSERT_GT(frame.height(), second.NativeWindow()->height()) << "the platform draws a frame";
    EXPECT_TRUE(avail.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                       << frame.height();
    EXPECT_EQ(frame.x(), avail.left() + 30) << "only moved as far as needed";
  }
}

TEST(FrameAutosave, APlatformThatCannotTellWhereAWindowIsLeavesTheKeptPlaceAsItWas) {
  const String name = FreshName();
  QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  QPoint kept = avail.topLeft() + QPoint(61, 43);
  {
    Plain first;
    first.Constructor();
    first.SetFrameAutosaveName(name);
    first.NativeWindow()->move(kept);
    QTest::qWait(20);
    first.Close();
  }
  QSettings settings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/frames.ini",
                     QSettings::IniFormat);
  // Saved so the checks below can show that closing the second windows does not touch the size
  // entry.
  const QVariant keptSize = settings.value("FrameSizes/" + name);
  ASSERT_EQ(settings.value("Frames/" + name).toPoint(), kept);

  // As under Wayland: the window opens wherever the compositor likes and reports (0,0), or the
  // negative corner of its own decorations, whatever happens to it.
  auto* real = PlatformReportsWindowPlaces;
  // The Restore object below puts the real hook back when the test leaves, even through a failed
  // ASSERT.
  PlatformReportsWindowPlaces = [] { return false; };
  struct Restore {
    bool (*fn)();
    ~Restore() { PlatformReportsWindowPlaces = fn; }
  } restore{real};
  for (QPoint reported : {QPoint(0, 0), QPoint(-26, -23)}) {
    PlacedWhenOpened second(name);
    second.Constructor();
    second.NativeWindow()->move(reported);
    QTest::qWait(20);
    second.Close();
    // Re-reads the file, which the closing window wrote through its own QSettings.
    settings.sync();
    EXPECT_EQ(settings.value("Frames/" + name).toPoint(), kept) << reported.x() << "," << reported.y();
    EXPECT_EQ(settings.value("FrameSizes/" + name), keptSize);
  }
}

}  // namespace
