// Watches the wait cursor come and go, and dialogs open, in the order they happen. The cursor is
// still really set: the recorder puts itself around the framework's own calls.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace testsupport {

class WaitCursorRecorder : public QObject {
 public:
  enum Kind { Shown, Restored, DialogOpened };
  struct Event {
    Kind kind;
    // Whether the application showed the wait cursor just after it (for a dialog: as it opened).
    bool waitCursorUp;
    // What the probe read at that moment (0 without a probe).
    int probe;
  };

  // Records until it goes; the probe is read at each event.
  explicit WaitCursorRecorder(std::function<int()> probe = {});
  ~WaitCursorRecorder() override;
  WaitCursorRecorder(const WaitCursorRecorder&) = delete;
  WaitCursorRecorder& operator=(const WaitCursorRecorder&) = delete;

  std::vector<Event> events;
  std::vector<Kind> Kinds() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Note(Kind kind);
  std::function<int()> probe_;
};

// Whether the pointer is the wait cursor now.
bool WaitCursorUp();

}  // namespace testsupport
