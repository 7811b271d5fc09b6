// The wait cursor while the program works through many files on its one thread: the window does
// not answer meanwhile, and the pointer says why.
#pragma once

namespace fw {

class WaitCursor {
 public:
  // Work over this many items or more shows it; less is over before anyone could see it.
  static constexpr int kManyItems = 300;

  // Shows the wait cursor, before the work, when items is kManyItems or more. It goes when the
  // last such guard goes, whatever ended the work (an exception too), or when a dialog opens.
  explicit WaitCursor(int items);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool counted_;
};

// Takes the wait cursor down, if one is up, until its guards are gone: a dialog that opens waits
// for the user, who must see the usual pointer to answer it. Dialogs call this before they show.
void EndWaitCursor();

// How the wait cursor is put up and taken down; the application's override cursor by default. A
// test may give functions of its own, which may call the default ones.
struct WaitCursorCalls {
  void (*Show)();
  void (*Restore)();
};
WaitCursorCalls DefaultWaitCursorCalls();
void SetWaitCursorCalls(const WaitCursorCalls& calls);

}  // namespace fw
