#include "framework/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace fw {

namespace {

void ShowOverride() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
void RestoreOverride() { QGuiApplication::restoreOverrideCursor(); }

WaitCursorCalls calls = DefaultWaitCursorCalls();
// Guards alive that asked for the cursor, and whether it is up now (a dialog may have taken it
// down while they live).
int waiting = 0;
bool shown = false;

}  // namespace

WaitCursorCalls DefaultWaitCursorCalls() { return {&ShowOverride, &RestoreOverride}; }
void SetWaitCursorCalls(const WaitCursorCalls& c) { calls = c; }

WaitCursor::WaitCursor(int items) : counted_(items >= kManyItems) {
  if (!counted_) return;
  // The outermost guard shows it. Inner ones add nothing, nor bring it back after a dialog.
  if (waiting++ == 0) {
    calls.Show();
    shown = true;
  }
}

WaitCursor::~WaitCursor() {
  if (!counted_ || --waiting > 0) return;
  EndWaitCursor();
}

void EndWaitCursor() {
  if (!shown) return;
  shown = false;
  calls.Restore();
}

}  // namespace fw
