/*
 * Builds one Seams object on the first call to any function here; its constructor hands each test
 * double to the framework's setter, and the free functions only read or change the fields those
 * doubles consult. Dialog answers come from a queue, then a fallback, and each dialog is recorded
 * with the button later pressed. The manual clock keeps each started timer's due time and runs the
 * timers in order as a test advances it.
 */
#include "support/FrameworkSeams.h"

#include <cstdint>
#include <deque>
#include <map>
#include <utility>

#include "framework/Application.h"
#include "framework/Listbox.h"
#include "framework/Localization.h"
#include "framework/Menu.h"
#include "framework/MessageDialog.h"
#include "framework/Picture.h"
#include "framework/System.h"
#include "framework/Timer.h"
#include "framework/Trace.h"

namespace fw::seams {

namespace {

class Responder : public DialogResponder {
 public:
  std::deque<String> queued;
  std::optional<String> fallback;
  std::vector<ShownDialog> shown;

  // The dialog's index goes on the open stack before it is answered, so Answered can later fill in
  // its Pressed; with the queue empty the fallback is returned, which may be nullopt.
  std::optional<String> Answer(const DialogView& v) override {
    open_.push_back(shown.size());
    shown.push_back({v.Title, v.Message, v.Explanation, v.Icon, v.Buttons, v.WindowModal, {}});
    if (queued.empty()) return fallback;
    String a = queued.front();
    queued.pop_front();
    return a;
  }
  // A dialog shown while another waits ends first.
  void Answered(const String& pressed) override {
    if (open_.empty()) return;
    const size_t index = open_.back();
    open_.pop_back();
    if (index < shown.size()) shown[index].Pressed = pressed;
  }
  void Reset() {
    queued.clear();
    shown.clear();
    open_.clear();
  }

 private:
  std::vector<size_t> open_;
};

class Services : public SystemServices {
 public:
  int beeps = 0;
  bool capturing = false;
  QStringList urls;
  void Beep() override {
    ++beeps;
    SystemServices::Beep();
  }
  void OpenURL(const String& url) override {
    if (!capturing) return SystemServices::OpenURL(url);
    urls << url;
  }
};

class ManualClock : public TimerClock {
 public:
  // Each start records due time now_ + ms and a sequence number; starting a timer that already
  // counts replaces its entry.
  void Start(Timer& t, int ms) override { due_[&t] = {now_ + ms, next_++}; }
  void Stop(Timer& t) override { due_.erase(&t); }
  // const_cast only forms the map's key type for the lookup.
  bool Counting(const Timer& t) const override { return due_.count(const_cast<Timer*>(&t)) > 0; }

  // Fires due timers one at a time, setting now_ to each one's due time and erasing it before
  // Elapse, so the action sees it stopped and may start it again from that time. The scan repeats
  // after each firing: a timer started at 0 for 100 that restarts itself in Elapse fires at 100
  // and 200 under Advance(250), and now_ ends at 250. A negative ms counts as 0.
  void Advance(int ms) {
    const std::int64_t until = now_ + std::max(0, ms);
    for (;;) {
      // The earliest due; of two due at once, the one that started counting first.
      auto next = due_.end();
      for (auto it = due_.begin(); it != due_.end(); ++it)
        if (it->second.first <= until && (next == due_.end() || it->second < next->second)) next = it;
      if (next == due_.end()) break;
      Timer* t = next->first;
      now_ = next->second.first;
      due_.erase(next);
      t->Elapse();
    }
    now_ = until;
  }

 private:
  std::int64_t now_ = 0;
  std::uint64_t next_ = 0;
  std::map<Timer*, std::pair<std::int64_t, std::uint64_t>> due_;
};

class Strings : public LocalizedStrings {
 public:
  std::map<std::pair<String, String>, String> table;
  std::optional<String> Lookup(const String& key, const String& language) const override {
    // Only the exact key and language pair is found; no other language is tried.
    auto it = table.find({key, language});
    if (it == table.end()) return std::nullopt;
    return it->second;
  }
};

class Menus : public ContextualMenuPresenter {
 public:
  std::optional<String> answer;
  std::optional<QStringList> last;
  MenuItemPtr Choose(Listbox& list, const MenuItem& base, int x, int y) override {
    QStringList texts;
    // The texts of every item, separators included, are recorded before the answer is used.
    for (int i = 0; i < base.Count(); ++i) texts << base.Item(i)->Text;
    last = texts;
    if (!answer) return ContextualMenuPresenter::Choose(list, base, x, y);
    // The answer is consumed, so it serves one menu only; it picks the first non-separator item
    // with that text, else nullptr.
    const String a = *std::exchange(answer, std::nullopt);
    for (int i = 0; i < base.Count(); ++i)
      if (!base.Item(i)->IsSeparator() && base.Item(i)->Text == a) return base.Item(i);
    return nullptr;
  }
};

struct Seams {
  Responder dialogs;
  Services services;
  ManualClock clock;
  int pictureFailures = 0;
  Strings strings;
  bool tracing = false;
  QStringList trace;
  Menus menus;

  Seams() {
    SetDialogResponder(&dialogs);
    SetSystemServices(&services);
    SetPictureAllocationGate([this] {
      // Each refusal uses up one requested failure; at zero, allocations go ahead.
      if (pictureFailures <= 0) return true;
      --pictureFailures;
      return false;
    });
    SetLocalizedStrings(&strings);
    SetTraceListener([this](const String& step) {
      if (tracing) trace << step;
    });
    SetContextualMenuPresenter(&menus);
  }
};

// Made on first use and never destroyed: the framework may still call in during static destruction.
Seams& S() {
  static Seams& s = *new Seams;
  return s;
}

}  // namespace

void AnswerNextDialog(const String& caption) { S().dialogs.queued.push_back(caption); }
void SetDefaultDialogAnswer(std::optional<String> caption) { S().dialogs.fallback = std::move(caption); }
void ResetDialogs() { S().dialogs.Reset(); }
const std::vector<ShownDialog>& ShownDialogs() { return S().dialogs.shown; }

int BeepCount() { return S().services.beeps; }
void ResetBeeps() { S().services.beeps = 0; }
void CaptureUrls(bool on) { S().services.capturing = on; }
QStringList CapturedUrls() { return S().services.urls; }
void ClearCapturedUrls() { S().services.urls.clear(); }

void UseManualClock(bool on) { SetTimerClock(on ? &S().clock : nullptr); }
void AdvanceClock(int ms) { S().clock.Advance(ms); }

// Replaces, and does not add to, any failures still pending.
void FailNextPictureAllocations(int count) { S().pictureFailures = count; }
int PendingPictureFailures() { return S().pictureFailures; }

void SetLocalizedString(const String& key, const String& language, const String& text) {
  S().strings.table[{key, language}] = text;
}
void ClearLocalizedStrings() { S().strings.table.clear(); }

void StartTrace() {
  // Cleared before tracing resumes, so the log holds only steps from this start.
  S().trace.clear();
  S().tracing = true;
}
void StopTrace() { S().tracing = false; }
QStringList TraceLog() { return S().trace; }

void SetExecutableFile(const QByteArray& path) { SetExecutableFilePath(path); }

void AnswerNextContextualMenu(const String& text) { S().menus.answer = text; }
std::optional<QStringList> LastContextualMenu() { return S().menus.last; }
void ResetContextualMenu() {
  S().menus.answer.reset();
  S().menus.last.reset();
}

}  // namespace fw::seams
