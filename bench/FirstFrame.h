// Notes when a program's main window has its first frame painted and handed to the window system,
// prints the time since the process was started, and closes that window so the program ends as a
// user's close would end it.
#pragma once

#include <unistd.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace bench {

// Milliseconds since the process was started. The caller passes the moment it started the
// process (BENCH_T0, seconds of CLOCK_MONOTONIC, as bench_exec --t0 gives it); without it, the
// kernel's record of the start serves, at its coarse tick.
inline double MillisecondsSinceStart() {
  if (const char* t0 = std::getenv("BENCH_T0")) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - std::strtod(t0, nullptr)) * 1000.0;
  }
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the command's closing parenthesis; the start time is field 22.
  size_t p = line.rfind(')');
  std::string rest = p == std::string::npos ? std::string() : line.substr(p + 2);
  unsigned long long ticks = 0;
  int field = 3;
  for (size_t i = 0, start = 0; i <= rest.size(); ++i) {
    if (i < rest.size() && rest[i] != ' ') continue;
    if (field == 22) ticks = std::strtoull(rest.substr(start, i - start).c_str(), nullptr, 10);
    ++field;
    start = i + 1;
  }
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double started = double(ticks) / double(sysconf(_SC_CLK_TCK));
  return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - started) * 1000.0;
}

// Under X, waits until the server has handled every request sent so far: the frame's pixels are
// then in the window, not only on their way.
inline void ServerHasFrame() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// An application-wide filter. Qt paints a window's widgets and hands the frame to the window
// system while it handles the window's expose or update request; the filter handles those events
// itself for the main window, so that it can note the time once that is done. The first one that
// painted the main window gives "painted_ms N"; the window is then closed.
class FirstFrame : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (done_) return false;
    if (handling_) {
      if (event->type() == QEvent::Paint && watched->isWidgetType() &&
          static_cast<QWidget*>(watched)->window() == handling_)
        painted_ = true;
      return false;
    }
    if ((event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest) || !watched->isWindowType())
      return false;
    QMainWindow* main = MainWindowOf(static_cast<QWindow*>(watched));
    if (!main) return false;
    handling_ = main;
    painted_ = false;
    watched->event(event);
    handling_ = nullptr;
    if (!painted_) return true;
    ServerHasFrame();
    done_ = true;
    const double painted = MillisecondsSinceStart();
    QTimer::singleShot(0, main, [main, painted] {
      std::printf("painted_ms %.3f\n", painted);
      std::fflush(stdout);
      main->close();
    });
    return true;
  }

 private:
  static QMainWindow* MainWindowOf(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* main = qobject_cast<QMainWindow*>(w);
      if (main && main->windowHandle() == window) return main;
    }
    return nullptr;
  }
  bool done_ = false;
  bool painted_ = false;
  QWidget* handling_ = nullptr;
};

}  // namespace bench
