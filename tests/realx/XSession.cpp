/*
 * Runs the real-X tier's session: a private Xvfb server whose display number comes back through
 * its -displayfd pipe, an openbox window manager, and helper programs run as children. StartServer
 * must run before the Qt application exists, and StartWindowManager after it, since the latter
 * needs Qt's xcb connection to make a hidden window and install the native event filter that Sync
 * and DndPositionsSeen read. Sync changes a property on that window and waits for the change to
 * come back, which proves every earlier event has arrived; Exec and Child::WaitForEnd call it once
 * their program ends. serverPid, managerPid and privateDir are shared by these functions, and
 * StopServer ends both processes and removes the folder.
 */
#include "realx/XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace realx {

namespace {

// 0 means no process; Stop sets it back to 0 once the process is reaped.
pid_t serverPid = 0;
pid_t managerPid = 0;
// Empty until StartServer succeeds in making the folder; StopServer deletes the folder but leaves
// this text.
std::string privateDir;

// Starts a program in a child that dies with this process, whatever ends it (by deathSignal, for
// a child that has children of its own to end). The child keeps the descriptors that are not
// close-on-exec (Xvfb's -displayfd pipe).
pid_t Spawn(const std::vector<std::string>& argv, const std::string& logFile, int deathSignal = SIGKILL) {
  // Taken before fork, so the child can tell whether its parent died before the death signal was
  // armed.
  pid_t parent = getpid();
  pid_t pid = fork();
  // The parent gets the child's pid here, or -1 when fork fails.
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, deathSignal);
  // If the parent ended between fork and prctl, the death signal will never come, so the child
  // quits instead of living on unowned.
  if (getppid() != parent) _exit(127);
  if (!logFile.empty()) {
    int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Both stdout and stderr go to the log, appended to; if open fails, the child keeps the
    // parent's streams.
    if (log >= 0) dup2(log, 1), dup2(log, 2);
  }
  // Stdin reads /dev/null, so the child never waits on the test's terminal.
  int devnull = open("/dev/null", O_RDONLY);
  if (devnull >= 0) dup2(devnull, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // execvp searches PATH; if it returns, the child leaves with 127 through _exit, running none of
  // the parent's exit handlers.
  execvp(args[0], args.data());
  _exit(127);
}

// Asks with SIGTERM, polls up to 200 times at 10 ms (2 s in all), then sends SIGKILL and reaps;
// pid ends at 0 either way, so a second call returns at once.
void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = 0;
      return;
    }
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = 0;
}

// The four 0700 subfolders become the XDG folders, so Qt and openbox started later keep their
// settings and runtime files there. Returns empty when mkdtemp fails.
std::string MakePrivateDirs() {
  std::string base = QDir::tempPath().toStdString() + "/brenvaltique-realx-XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy.
  std::vector<char> tmpl(base.begin(), base.end());
  tmpl.push_back('\0');
  if (!mkdtemp(tmpl.data())) return std::string();
  std::string dir = tmpl.data();
  for (const char* sub : {"config", "cache", "data", "runtime"}) {
    std::string p = dir + "/" + sub;
    mkdir(p.c_str(), 0700);
  }
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (dir + "/runtime").c_str(), 1);
  return dir;
}

// ---- Sync: a property of a window of our own, changed by us, comes back as an event.

struct Hooks : QAbstractNativeEventFilter {
  xcb_connection_t* conn = nullptr;
  xcb_window_t window = 0;
  xcb_atom_t barrier = 0, dndPosition = 0;
  // sent counts the barrier values Sync has written, and seen counts the matching PropertyNotify
  // events that came back; Sync waits for seen to catch up.
  quint32 sent = 0, seen = 0;
  // XdndPosition client messages seen, read by DndPositionsSeen.
  int positions = 0;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    // The high bit of response_type marks events sent with SendEvent; masking it lets client
    // messages sent that way be counted too.
    switch (ev->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY: {
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(ev);
        if (p->window == window && p->atom == barrier) ++seen;
        break;
      }
      case XCB_CLIENT_MESSAGE: {
        auto* c = reinterpret_cast<xcb_client_message_event_t*>(ev);
        if (c->type == dndPosition) ++positions;
        break;
      }
      default: break;
    }
    // Always false, so Qt goes on handling every event itself.
    return false;
  }
};
Hooks* hooks = nullptr;

// Interns the atom, creating it when absent (only_if_exists is 0); 0 when no reply comes.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
  xcb_atom_t a = r ? r->atom : 0;
  free(r);
  return a;
}

// False off the xcb platform. The 1×1 input-only window at -10,-10 is never mapped; it only
// carries the barrier property, with PropertyChange events selected on it.
bool InstallHooks() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return false;
  hooks = new Hooks;
  hooks->conn = x11->connection();
  hooks->barrier = Atom(hooks->conn, "_BRENVALTIQUE_TEST_BARRIER");
  hooks->dndPosition = Atom(hooks->conn, "XdndPosition");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(hooks->conn)).data;
  hooks->window = xcb_generate_id(hooks->conn);
  uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(hooks->conn, XCB_COPY_FROM_PARENT, hooks->window, screen->root, -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  // Flushed so the window exists on the server before the first Sync changes its property.
  xcb_flush(hooks->conn);
  qApp->installNativeEventFilter(hooks);
  return true;
}

}  // namespace

namespace {
bool serverRepeats = false;
}  // namespace

bool ServerRepeatsKeys() { return serverRepeats; }

std::string StartServer(bool keyRepeat) {
  serverRepeats = keyRepeat;
  privateDir = MakePrivateDirs();
  if (privateDir.empty()) return "cannot make a private folder";
  // Xvfb writes its display number and a newline to the write end; the read end is polled below.
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  // Above the standard descriptors, which the child points elsewhere (CI may run with some closed).
  for (int& fd : fds) {
    // A pipe end on 0, 1 or 2 would be overwritten in the child when Spawn redirects the standard
    // descriptors, so it is moved to 3 or above.
    if (fd < 3) {
      int high = fcntl(fd, F_DUPFD, 3);
      close(fd);
      fd = high;
    }
  }
  std::string fd = std::to_string(fds[1]);
  std::vector<std::string> server = {"Xvfb",         "-displayfd", fd,    "-screen", "0",
                                     "1600x1200x24", "-nolisten",  "tcp", "-noreset"};
  // A 30 s auto-repeat delay and interval, so a key held during a test does not repeat.
  if (!keyRepeat) server.insert(server.end(), {"-ardelay", "30000", "-arinterval", "30000"});
  serverPid = Spawn(server, privateDir + "/xvfb.log");
  // The parent drops its copy of the write end, so a Xvfb that dies yields EOF on the read end.
  close(fds[1]);
  std::string number;
  QElapsedTimer t;
  t.start();
  // Reads one byte at a time up to the newline, for at most 30 s. Polling in 200 ms slices lets
  // the loop notice Xvfb exiting, reap it and zero serverPid. If Xvfb writes "1\n", number is "1"
  // and DISPLAY becomes ":1".
  while (t.elapsed() < 30000) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) > 0) {
      char c;
      ssize_t n = read(fds[0], &c, 1);
      if (n <= 0 || c == '\n') break;
      number += c;
    } else if (waitpid(serverPid, nullptr, WNOHANG) == serverPid) {
      serverPid = 0;
      break;
    }
  }
  close(fds[0]);
  // No number means timeout, EOF or exit; Stop kills a server that is still running and does
  // nothing for one already reaped.
  if (number.empty()) {
    Stop(serverPid);
    return "Xvfb did not start (is the xvfb package installed?); its log: " + privateDir + "/xvfb.log";
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  // This tier drives the real X platform, whatever the rest of the suite uses.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return std::string();
}

// Needs the Qt application's xcb connection, so it must follow StartServer and the creation of the
// application.
std::string StartWindowManager() {
  if (!InstallHooks()) return "the Qt application is not on the xcb platform";
  managerPid = Spawn({"openbox", "--sm-disable"}, privateDir + "/openbox.log");
  // The window manager is up when it names itself on the root window.
  if (!WaitUntil([] { return Exec("wmctrl", {"-m"}, QByteArray(), 5000).Ok(); }, 20000))
    return "openbox did not start (are the openbox and wmctrl packages installed?)";
  return std::string();
}

pid_t SpawnChild(const std::vector<std::string>& argv, const std::string& logFile, int deathSignal) {
  return Spawn(argv, logFile, deathSignal);
}

void StopChild(pid_t& pid) { Stop(pid); }

const std::string& PrivateFolder() { return privateDir; }

// Window manager first, then server; the private folder, logs included, is removed last.
void StopServer() {
  Stop(managerPid);
  Stop(serverPid);
  if (!privateDir.empty()) QDir(QString::fromStdString(privateDir)).removeRecursively();
}

Ran Exec(const QString& program, const QStringList& args, const QByteArray& input, int timeoutMs) {
  Ran r;
  QProcess p;
  p.start(program, args);
  // A program that fails to start gives finished false and exitCode -1, with err naming it.
  if (!p.waitForStarted(10000)) {
    r.err = "could not start " + program.toUtf8();
    return r;
  }
  // Nothing is written for a null input; stdin is closed in every case, so the program reads EOF.
  if (!input.isNull()) p.write(input);
  p.closeWriteChannel();
  // A local event loop waits instead of a blocking wait, so this process can answer X requests the
  // program makes meanwhile; it quits on finished or on the timer.
  if (p.state() != QProcess::NotRunning) {
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // Checked again because the program may end before the connections exist, and then finished
    // would never fire.
    if (p.state() != QProcess::NotRunning) loop.exec();
  }
  // Still running when the timer fired: killed, and finished stays false.
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(5000);
  } else {
    r.finished = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
  }
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  // Events the program caused are handled before the caller looks at the result.
  Sync();
  return r;
}

Ran Xdo(const QStringList& args) { return Exec(QStringLiteral("xdotool"), args); }

void Sync() {
  if (!hooks) return;
  // Each call writes a new value, so seen >= want tells this call's event from earlier ones: the
  // third call writes 3 and waits for seen to reach 3.
  quint32 want = ++hooks->sent;
  xcb_change_property(hooks->conn, XCB_PROP_MODE_REPLACE, hooks->window, hooks->barrier, XCB_ATOM_CARDINAL, 32, 1,
                      &want);
  xcb_flush(hooks->conn);
  // After 10 s it gives up without telling the caller.
  WaitUntil([want] { return hooks->seen >= want; }, 10000);
  // Events taken from the connection along with the barrier are delivered by one more turn.
  QCoreApplication::processEvents();
}

namespace {
// Five pixels in from the bottom-right corner of the 1600 by 1200 screen that StartServer asks
// for.
constexpr int kParkX = 1595, kParkY = 1195;  // the screen is 1600 by 1200
}  // namespace

QStringList ParkPointer() { return {"mousemove", QString::number(kParkX), QString::number(kParkY)}; }

// Polls the pointer's root position until it equals the parked spot, for WaitUntil's default 10 s;
// false also before StartWindowManager.
bool WaitPointerParked() {
  if (!hooks) return false;
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(hooks->conn)).data->root;
  return WaitUntil([root] {
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(hooks->conn, xcb_query_pointer(hooks->conn, root), nullptr);
    bool there = r && r->root_x == kParkX && r->root_y == kParkY;
    free(r);
    return there;
  });
}

// The condition is tested before the clock, so one that already holds returns without turning the
// loop; qWait(5) handles events between tests.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    if (condition()) return true;
    if (t.elapsed() > timeoutMs) return false;
    QTest::qWait(5);
  }
}

// 0 before StartWindowManager installs the filter.
int DndPositionsSeen() { return hooks ? hooks->positions : 0; }

// ---- Child

Child::Child(const QString& program, const QStringList& args, const QByteArray& input, const QProcessEnvironment& env)
    : p_(std::make_unique<QProcess>()) {
  p_->setProcessEnvironment(env);
  p_->start(program, args);
  // When start fails, started_ stays false and no input is written.
  started_ = p_->waitForStarted(10000);
  if (!started_) return;
  if (!input.isNull()) p_->write(input);
  p_->closeWriteChannel();
}

// A program still running is killed and waited for up to 5 s.
Child::~Child() {
  if (p_->state() != QProcess::NotRunning) {
    p_->kill();
    p_->waitForFinished(5000);
  }
}

bool Child::Running() const { return p_->state() != QProcess::NotRunning; }

// Appends what arrived since the last call and returns everything gathered so far.
QByteArray Child::Output() {
  out_ += p_->readAllStandardOutput();
  return out_;
}

QByteArray Child::Errors() {
  err_ += p_->readAllStandardError();
  return err_;
}

// Output and errors are gathered even when the wait timed out.
bool Child::WaitForEnd(int timeoutMs) {
  bool ended = WaitUntil([this] { return !Running(); }, timeoutMs);
  Output();
  Errors();
  Sync();
  return ended;
}

// -1 when the program crashed or was killed, so a crash never reads as an exit code.
int Child::ExitCode() const { return p_->exitStatus() == QProcess::NormalExit ? p_->exitCode() : -1; }

qint64 Child::Pid() const { return p_->processId(); }

// ---- Selections

namespace {
const char* Name(Selection which) { return which == Selection::Primary ? "primary" : "clipboard"; }
}  // namespace

// nullptr when xclip does not start or the selection does not read back within 10 s; the Child is
// then destroyed, killing xclip.
std::unique_ptr<Child> OfferSelection(Selection which, const QByteArray& text) {
  // -quiet keeps xclip in the foreground, serving the selection until it is killed or loses it.
  auto owner =
      std::make_unique<Child>(QStringLiteral("xclip"), QStringList{"-quiet", "-selection", Name(which), "-i"}, text);
  if (!owner->Started()) return nullptr;
  if (!WaitUntil([&] { return ReadSelection(which) == text; }, 10000)) return nullptr;
  return owner;
}

QByteArray ReadSelection(Selection which) {
  Ran r = Exec(QStringLiteral("xclip"), {"-selection", Name(which), "-o"}, QByteArray(), 10000);
  // A failed read returns the marker text rather than whatever output came.
  return r.Ok() ? r.out : QByteArray("<no selection>");
}

// ---- Keyboard

bool SetLayout(Layout layout) { return Exec(QStringLiteral("setxkbmap"), {layout == Layout::Us ? "us" : "fr"}).Ok(); }

QStringList TypingCommands(const QString& text, Layout layout, ShiftOrder order) {
  // Keycodes of the evdev rules Xvfb uses: 10 to 19 are the row of digits 1 2 ... 9 0.
  struct Key {
    int code;
    bool shift;
  };
  const bool fr = layout == Layout::Fr;
  std::map<QChar, Key> keys;
  // d from 1 to 9 gives keycodes 10 to 18 and d = 0 gives 19; on fr every digit is typed with
  // Shift.
  for (int d = 0; d <= 9; ++d) keys[QChar(u'0' + d)] = {d == 0 ? 19 : 9 + d, fr};
  // On fr, "/" and ":" share keycode 60, with and without Shift.
  keys[u'/'] = fr ? Key{60, true} : Key{61, false};
  keys[u':'] = fr ? Key{60, false} : Key{47, true};
  QStringList c;
  for (QChar ch : text) {
    auto it = keys.find(ch);
    // One character outside the table empties the whole result rather than cutting it short.
    if (it == keys.end()) return {};
    QString code = QString::number(it->second.code);
    if (!it->second.shift) {
      c << "keydown" << code << "keyup" << code;
    } else if (order == ShiftOrder::ReleasedFirst) {
      c << "keydown"
        << "Shift_L"
        << "keydown" << code << "keyup"
        << "Shift_L"
        << "keyup" << code;
    } else {
      c << "keydown"
        << "Shift_L"
        << "keydown" << code << "keyup" << code << "keyup"
        << "Shift_L";
    }
  }
  return c;
}

}  // namespace realx
