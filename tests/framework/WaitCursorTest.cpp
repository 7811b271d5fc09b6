/*
 * Checks the scoped wait cursor. A WaitCursor shows the wait cursor only for work of at least
 * kManyItems items. Nested ones share the outer one's cursor, and the outermost puts it back when
 * it ends, also when an exception unwinds it. WaitCursorRecorder logs each show, restore and
 * dialog opening, so the tests can check that each happens once. The wait cursor leaves a cursor
 * the application set elsewhere in place, and a dialog opened during the work ends the wait for
 * the rest of that work.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <stdexcept>

#include "framework/MessageDialog.h"
#include "framework/WaitCursor.h"
#include "support/WaitCursorRecorder.h"

using namespace fw;
using testsupport::WaitCursorRecorder;
using testsupport::WaitCursorUp;

namespace {

TEST(WaitCursor, ShownForManyItemsOnceAndPutBackWhateverEndsTheWork) {
  WaitCursorRecorder rec;
  {
    // One item below the threshold.
    WaitCursor few(WaitCursor::kManyItems - 1);
    EXPECT_FALSE(WaitCursorUp()) << "a short piece of work shows nothing";
  }
  {
    WaitCursor many(WaitCursor::kManyItems);
    EXPECT_TRUE(WaitCursorUp());
    {
      // The inner wait neither shows the cursor again nor restores it when it ends.
      WaitCursor inner(5000);
      EXPECT_TRUE(WaitCursorUp());
    }
    EXPECT_TRUE(WaitCursorUp()) << "the inner work's end is not the end of the outer";
  }
  EXPECT_FALSE(WaitCursorUp());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // Exactly one show and one restore for the whole nest.
  EXPECT_EQ(rec.Kinds(), (std::vector{WaitCursorRecorder::Shown, WaitCursorRecorder::Restored}));

  rec.events.clear();
  EXPECT_THROW(
      {
        WaitCursor many(1000);
        throw std::runtime_error("the work failed");
      },
      std::runtime_error);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(rec.Kinds(), (std::vector{WaitCursorRecorder::Shown, WaitCursorRecorder::Restored}));
}

TEST(WaitCursor, LeavesAnotherCursorOfTheApplicationWhereItWas) {
  // A drag in progress shows its own cursor; the work done on its drop must not take it away.
  QGuiApplication::setOverrideCursor(QCursor(Qt::ClosedHandCursor));
  {
    WaitCursor many(1000);
    EXPECT_TRUE(WaitCursorUp());
    // EndWaitCursor removes only the wait cursor it pushed, leaving the drag's cursor under it.
    EndWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
  }
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
  // The test set this cursor, so the test takes it back itself.
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, ADialogOpensWithTheUsualPointerAndTheWaitDoesNotComeBack) {
  WaitCursorRecorder rec;
  {
    WaitCursor many(1000);
    // MsgBox restores the cursor before the dialog opens.
    MsgBox("Terminé");
    EXPECT_FALSE(WaitCursorUp()) << "the work's last step after its report";
    // Once a dialog has ended the wait, a new WaitCursor inside the same work stays hidden.
    WaitCursor inner(1000);
    EXPECT_FALSE(WaitCursorUp());
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  ASSERT_EQ(rec.Kinds(),
            (std::vector{WaitCursorRecorder::Shown, WaitCursorRecorder::Restored, WaitCursorRecorder::DialogOpened}));
  // The dialog opened with the wait cursor already down.
  EXPECT_FALSE(rec.events.back().waitCursorUp);
}

}  // namespace
