// The window's messages about writes, worded here and shown by the window: a write that did not
// reach its file, and what a "Tous" did.
#pragma once

#include <vector>

#include "framework/FolderItem.h"

namespace editing {

struct Report {
  fw::String Title, Message, Explanation;
  // A failure carries the warning icon; a report of what went well, the note.
  bool Failure = false;
};

// One write that did not reach its file: which file, what property, and why.
Report FailureReport(const fw::String& what, const fw::String& fileName, const fw::Outcome& outcome);

// What a "Tous" did to the listed files.
struct Tally {
  struct Line {
    fw::String Name, Reason;
  };
  // Files that took the change.
  int Changed = 0;
  // Files that did not, with why.
  std::vector<Line> Failed;
  // Files renamed whose extension visibility could not be set after.
  std::vector<Line> Afterwards;

  bool Complete() const { return Failed.empty() && Afterwards.empty(); }
};

// The report of an action some of whose writes failed: "2 fichiers sur 3 modifiés ; 1 n'a pas pu
// l'être.", then firstLine (what the changed files now hold), then each file and why.
Report PartialReport(const fw::String& title, const char* verb, const Tally& tally, int rows,
                     const fw::String& firstLine = {});

}  // namespace editing
