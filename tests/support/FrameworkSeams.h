// The tests' side of the framework's injection points: a dialog responder that answers and
// records, a beep counter and an address capture, a manual clock for timers, picture allocations
// that fail on request, a table of localised texts, a record of start-up steps, and an answer for
// the list's contextual menu. All of it lives here, none in the program. Each is put in place the
// first time any of these functions is called (the tests' main calls one at once).
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

#include "framework/Core.h"

namespace fw::seams {

// What one dialog showed, and how it was answered.
struct ShownDialog {
  String Title, Message, Explanation;
  int Icon = 0;
  // Captions of the buttons shown, action button first.
  QStringList Buttons;
  bool WindowModal = false;
  // The caption of the button pressed; empty when none was.
  String Pressed;
};

// The next dialog is answered by pressing the button with this caption (no such button: the
// dialog ends without a button). Answers queue up, one per dialog.
void AnswerNextDialog(const String& caption);
// Dialogs with no queued answer are answered with this caption; an empty caption presses the
// default button. nullopt: they wait for the user.
void SetDefaultDialogAnswer(std::optional<String> caption);
// Empties the queued answers and the record (the default answer stays).
void ResetDialogs();
// Every dialog shown since the last reset, oldest first.
const std::vector<ShownDialog>& ShownDialogs();

int BeepCount();
void ResetBeeps();
// While capturing, ShowURL records the address and opens nothing.
void CaptureUrls(bool on);
QStringList CapturedUrls();
void ClearCapturedUrls();

// While the manual clock is on, timers count only the time that AdvanceClock gives them, so tests
// need not sleep. Switch only while no timer counts.
void UseManualClock(bool on);
// Moves the manual clock on by ms, running every Action that comes due meanwhile in order of due
// time (a multiple timer once for each period that fits).
void AdvanceClock(int ms);

// The next count picture allocations (new pictures, scaled drawing) raise OutOfMemoryException.
void FailNextPictureAllocations(int count = 1);
int PendingPictureFailures();

void SetLocalizedString(const String& key, const String& language, const String& text);
void ClearLocalizedStrings();

// Starts a fresh record of the start-up and shut-down steps; steps before it are not kept.
void StartTrace();
void StopTrace();
QStringList TraceLog();

// Makes ExecutableFile report this path (a stand-in for the bundle); empty: the real one.
void SetExecutableFile(const QByteArray& path);

// The next contextual menu is answered by choosing the item with this text (no such item, or an
// empty text: the menu is dismissed) instead of being shown.
void AnswerNextContextualMenu(const String& text);
// The texts of the last contextual menu offered; none when no menu was offered since the reset.
std::optional<QStringList> LastContextualMenu();
void ResetContextualMenu();

}  // namespace fw::seams
