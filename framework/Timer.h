// A timer: runs its Action on the event loop, once or repeatedly, Period milliseconds apart.
#pragma once

#include <memory>

#include "framework/Control.h"

class QTimer;

namespace fw {

class Timer;

// Where timers count their time. The default is Qt's precise timers on the event loop; a clock put
// in its place (a test's, which moves only when told) hears when each timer starts or stops
// counting, and calls Timer::Elapse when one comes due.
class TimerClock {
 public:
  virtual ~TimerClock() = default;
  // Counts ms for the timer from now, in place of what it counted before.
  virtual void Start(Timer& timer, int ms) = 0;
  virtual void Stop(Timer& timer) = 0;
  virtual bool Counting(const Timer& timer) const = 0;
};
// nullptr: Qt's. Set it while no timer counts: a count already started stays on its clock's books.
void SetTimerClock(TimerClock* clock);

class Timer : public Control {
 public:
  static constexpr int ModeOff = 0, ModeSingle = 1, ModeMultiple = 2;

  explicit Timer(ControlHost& host);
  ~Timer() override;

  int Mode() const { return mode_; }
  // Single or multiple starts the count anew from now, also while it runs; off stops it.
  void SetMode(int mode);
  int Period() const { return period_; }
  // A running timer starts its count anew with the new period.
  void SetPeriod(int ms);

  Event<void()> Action;
  virtual void Event_Action() { Action.Raise(*this); }

  // The clock's call when the count comes due: a multiple timer counts its next period, a single
  // shot is over, and then Action runs.
  void Elapse();

  bool ApplyProperty(std::string_view name, const Value& v) override;

 private:
  void Start(int ms);
  void Stop();
  bool Running() const;
  std::unique_ptr<QTimer> timer_;
  int mode_ = ModeOff;
  int period_ = 1000;
  // The clock this timer's count is on; nullptr: Qt's.
  TimerClock* clock_ = nullptr;
};

}  // namespace fw
