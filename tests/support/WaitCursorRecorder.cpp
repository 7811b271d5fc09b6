/*
 * Wraps the framework's wait-cursor show and restore calls with ones that call the defaults first
 * and then note the event, and filters application events to note each QMessageBox being shown.
 * Each note stores the kind, whether the override cursor is now the wait cursor, and the probe's
 * reading. Only the most recently built recorder receives notes, through current; destroying one
 * puts back the default calls and clears current.
 */
#include "support/WaitCursorRecorder.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMessageBox>

#include "framework/WaitCursor.h"

namespace testsupport {

namespace {
WaitCursorRecorder* current = nullptr;
}  // namespace

bool WaitCursorUp() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

WaitCursorRecorder::WaitCursorRecorder(std::function<int()> probe) : probe_(std::move(probe)) {
  current = this;
  fw::SetWaitCursorCalls({[] {
                            fw::DefaultWaitCursorCalls().Show();
                            if (current) current->Note(Shown);
                          },
                          [] {
                            fw::DefaultWaitCursorCalls().Restore();
                            if (current) current->Note(Restored);
                          }});
  qApp->installEventFilter(this);
}

WaitCursorRecorder::~WaitCursorRecorder() {
  qApp->removeEventFilter(this);
  fw::SetWaitCursorCalls(fw::DefaultWaitCursorCalls());
  current = nullptr;
}

std::vector<WaitCursorRecorder::Kind> WaitCursorRecorder::Kinds() const {
  std::vector<Kind> kinds;
  for (const Event& e : events) kinds.push_back(e.kind);
  return kinds;
}

bool WaitCursorRecorder::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) Note(DialogOpened);
  return false;
}

void WaitCursorRecorder::Note(Kind kind) { events.push_back({kind, WaitCursorUp(), probe_ ? probe_() : 0}); }

}  // namespace testsupport
