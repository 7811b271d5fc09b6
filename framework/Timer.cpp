#include "framework/Timer.h"

#include <QTimer>
#include <algorithm>

namespace fw {

namespace {
TimerClock* clock = nullptr;
}  // namespace

void SetTimerClock(TimerClock* c) { clock = c; }

Timer::Timer(ControlHost& host) : Control(host), timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
    // Qt counts a multiple timer's next period itself.
    if (mode_ == ModeSingle) mode_ = ModeOff;
    Event_Action();
  });
}

Timer::~Timer() { Stop(); }

void Timer::Start(int ms) {
  ms = std::max(0, ms);
  Stop();
  clock_ = clock;
  if (clock_) return clock_->Start(*this, ms);
  timer_->setSingleShot(mode_ == ModeSingle);
  timer_->start(ms);
}

void Timer::Stop() {
  if (clock_) clock_->Stop(*this);
  clock_ = nullptr;
  timer_->stop();
}

bool Timer::Running() const { return clock_ ? clock_->Counting(*this) : timer_->isActive(); }

void Timer::SetMode(int mode) {
  mode_ = mode;
  if (mode == ModeOff) {
    Stop();
    return;
  }
  Start(period_);
}

void Timer::SetPeriod(int ms) {
  period_ = ms;
  if (Running()) Start(period_);
}

void Timer::Elapse() {
  // A multiple timer counts its next period before its action, which may stop it; a single shot
  // is over before its action runs, so the action may arm it again.
  if (mode_ == ModeMultiple) Start(std::max(1, period_));
  else if (mode_ == ModeSingle) mode_ = ModeOff;
  Event_Action();
}

bool Timer::ApplyProperty(std::string_view name, const Value& v) {
  if (name == "Mode") return SetMode(AsInt(v, name)), true;
  if (name == "Period") return SetPeriod(AsInt(v, name)), true;
  return Control::ApplyProperty(name, v);
}

}  // namespace fw
