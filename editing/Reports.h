// The window's messages about writes, worded here and shown by the window: a write that did not
// do what was asked, and what a "Tous" did. A write made but not read back is said as made.
#pragma once

#include <vector>

#include "framework/FolderItem.h"

namespace editing {

struct Report {
  fw::String Title, Message, Explanation;
  // A failure carries the warning icon; a report of what went well, the note.
  bool Failure = false;
};

// One write that is not a verified success: the file, the property (what) and the outcome, which
// says whether the file is as it was, changed but not read back, or changed otherwise.
Report WriteReport(const fw::String& what, const fw::String& fileName, const fw::Outcome& outcome);

// What a "Tous" did to the listed files.
struct Tally {
  struct Line {
    fw::String Name, Reason;
  };
  // Files that took the change, read back or not.
  int Changed = 0;
  // Files as they were, with why.
  std::vector<Line> Failed;
  // Files that took the change but could not be read back.
  std::vector<Line> Unverified;
  // Files changed, but not as asked: the reason says what they hold now.
  std::vector<Line> Otherwise;
  // Files renamed whose extension visibility could not be set after.
  std::vector<Line> Afterwards;

  // Counts one file's outcome.
  void Add(const fw::String& name, const fw::Outcome& outcome);
  bool Complete() const { return Failed.empty() && Unverified.empty() && Otherwise.empty() && Afterwards.empty(); }
};

// The report of an action not all of whose writes are verified successes: "2 fichiers sur 3
// modifiés ; 1 n'a pas pu l'être.", then firstLine (what the changed files now hold), then each
// file and what became of it.
Report PartialReport(const fw::String& title, const char* verb, const Tally& tally, int rows,
                     const fw::String& firstLine = {});

}  // namespace editing
