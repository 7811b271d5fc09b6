#include "realx/AtSpi.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <memory>

#include "realx/XSession.h"

namespace realx {

namespace {

pid_t sessionBusPid = 0, launcherPid = 0, registryPid = 0;
std::unique_ptr<QProcess> client;
QByteArray clientOut;
AtSpiClient* started = nullptr;

// The first line a child writes on a pipe (a bus's address), or empty when none came in time.
std::string ReadLine(int fd, int timeoutMs) {
  std::string line;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    if (read(fd, &c, 1) <= 0 || c == '\n') break;
    line += c;
  }
  return line;
}

// Runs a program to its end without turning the event loop, so that Qt sees nothing of the
// accessibility bus until its registry is there; its standard output, or empty when it failed.
QByteArray RunQuietly(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    p.kill();
    p.waitForFinished(1000);
    return QByteArray();
  }
  return p.readAllStandardOutput().trimmed();
}

// Repeats a query until it gives an answer, for at most 20 s.
QByteArray Poll(const QString& program, const QStringList& args, const QByteArray& wanted = QByteArray()) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 20000) {
    QByteArray out = RunQuietly(program, args);
    if (!out.isEmpty() && (wanted.isEmpty() || out.contains(wanted))) return out;
    usleep(20000);
  }
  return QByteArray();
}

AxNode NodeFrom(const QJsonObject& o) {
  AxNode n;
  n.name = o.value("name").toString();
  n.role = o.value("role").toString();
  n.description = o.value("description").toString();
  for (const auto& s : o.value("states").toArray()) n.states << s.toString();
  if (o.contains("text")) n.text = o.value("text").toString();
  if (o.contains("value")) n.value = o.value("value").toDouble();
  for (const auto& c : o.value("children").toArray()) n.children.push_back(NodeFrom(c.toObject()));
  return n;
}

void CollectAll(const AxNode& n, std::vector<const AxNode*>& out) {
  out.push_back(&n);
  for (const auto& c : n.children) CollectAll(c, out);
}

}  // namespace

std::string StartSessionBus() {
  const std::string dir = PrivateFolder() + "/bus";
  if (PrivateFolder().empty() || mkdir(dir.c_str(), 0700) != 0) return "cannot make the session bus's folder";
  // Anyone of this user may own any name and send anything, as on a desktop's session bus; no
  // service is started on demand, so nothing runs that the tests did not start.
  const std::string config = dir + "/session.conf";
  QFile f(QString::fromStdString(config));
  if (!f.open(QIODevice::WriteOnly)) return "cannot write the session bus's configuration";
  f.write(
      "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
      "<busconfig>\n  <type>session</type>\n  <listen>unix:dir=" +
      QByteArray::fromStdString(dir) +
      "</listen>\n  <auth>EXTERNAL</auth>\n"
      "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
      "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n");
  f.close();
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  sessionBusPid =
      SpawnChild({"dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=" + std::to_string(fds[1])},
                 dir + "/session.log", SIGKILL);
  close(fds[1]);
  std::string address = ReadLine(fds[0], 20000);
  close(fds[0]);
  if (address.empty()) {
    StopChild(sessionBusPid);
    return "the session bus did not start (is the dbus-daemon package installed?); its log: " + dir + "/session.log";
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  unsetenv("AT_SPI_BUS_ADDRESS");
  // Qt's bridge serves an accessibility bus once one comes up, whatever the desktop's settings say.
  setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
  // The bus launcher reads GNOME's settings: from memory, never from the user's.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  return std::string();
}

AtSpiClient* Accessibility(std::string* why) {
  if (started) return started;
  auto fail = [why](const std::string& reason) -> AtSpiClient* {
    if (why) *why = reason;
    return nullptr;
  };
  if (!sessionBusPid) return fail("no session bus (StartSessionBus)");
  const std::string logs = PrivateFolder() + "/bus";
  // The launcher runs the accessibility bus (its socket under our XDG_RUNTIME_DIR) and names it on
  // the session bus; SIGTERM lets it end that bus with itself.
  launcherPid =
      SpawnChild({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, logs + "/launcher.log", SIGTERM);
  QByteArray address = Poll("dbus-send", {"--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                          "org.a11y.Bus.GetAddress"});
  if (address.isEmpty())
    return fail("the accessibility bus did not come up (is at-spi2-core installed?); logs in " + logs);
  registryPid = SpawnChild({"/usr/libexec/at-spi2-registryd"}, logs + "/registry.log", SIGKILL);
  if (Poll("dbus-send",
           {"--bus=" + QString::fromUtf8(address), "--print-reply=literal", "--dest=org.freedesktop.DBus",
            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.atspi.Registry"},
           "true")
          .isEmpty())
    return fail("the accessibility registry did not start; logs in " + logs);

  // Only now does the event loop turn again: Qt finds the bus with its registry and registers the
  // program there, and the client waits for that.
  client = std::make_unique<QProcess>();
  client->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  client->setProcessChannelMode(QProcess::SeparateChannels);
  client->setStandardErrorFile(QString::fromStdString(logs + "/client.log"));
  client->start("/usr/bin/python3",
                {QStringLiteral(REALX_ATSPI_CLIENT), QString::number(QCoreApplication::applicationPid())});
  if (!client->waitForStarted(10000)) return fail("/usr/bin/python3 did not start");
  auto* c = new AtSpiClient;
  QByteArray ready = c->Ask(QByteArray());
  if (ready.isNull() || !QJsonDocument::fromJson(ready).object().value("ready").toBool()) {
    std::string reason = "the client did not find the program: " + c->Error().toStdString() + " " +
                         ready.toStdString() + " (is python3-pyatspi installed?); logs in " + logs;
    delete c;
    return fail(reason);
  }
  started = c;
  return started;
}

void StopAccessibility() {
  if (client) {
    client->kill();
    client->waitForFinished(5000);
    client.reset();
  }
  delete started;
  started = nullptr;
  StopChild(registryPid);
  StopChild(launcherPid);
  StopChild(sessionBusPid);
}

QByteArray AtSpiClient::Ask(const QByteArray& request) {
  error_.clear();
  if (!client || client->state() != QProcess::Running) {
    error_ = "the client is not running";
    return QByteArray();
  }
  if (!request.isEmpty()) {
    client->write(request + '\n');
    client->waitForBytesWritten(5000);
  }
  // The program answers the client's calls only while its event loop turns: it turns without a
  // pause until the answer's line is complete.
  auto lineEnd = [] {
    clientOut += client->readAllStandardOutput();
    return clientOut.indexOf('\n');
  };
  if (lineEnd() < 0 && client->state() == QProcess::Running) {
    QEventLoop loop;
    auto check = [&] {
      if (lineEnd() >= 0 || client->state() != QProcess::Running) loop.quit();
    };
    QObject::connect(client.get(), &QProcess::readyReadStandardOutput, &loop, check);
    QObject::connect(client.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
  }
  const qsizetype end = lineEnd();
  if (end < 0) {
    error_ = client->state() == QProcess::Running ? "no answer from the client" : "the client ended";
    return QByteArray();
  }
  QByteArray line = clientOut.left(end);
  clientOut.remove(0, end + 1);
  QJsonObject o = QJsonDocument::fromJson(line).object();
  if (o.contains("error")) {
    error_ = o.value("error").toString();
    return QByteArray();
  }
  return line;
}

bool AtSpiClient::Listen(const QStringList& events) {
  QJsonObject r{{"op", "listen"}, {"events", QJsonArray::fromStringList(events)}};
  return !Ask(QJsonDocument(r).toJson(QJsonDocument::Compact)).isNull();
}

bool AtSpiClient::ListenToKeys() { return !Ask(R"({"op": "keys"})").isNull(); }

std::optional<bool> AtSpiClient::SetText(const QString& name, const QString& role, const QString& text) {
  QJsonObject r{{"op", "set_text"}, {"name", name}, {"role", role}, {"text", text}};
  QJsonObject a = QJsonDocument::fromJson(Ask(QJsonDocument(r).toJson(QJsonDocument::Compact))).object();
  if (!a.value("editable").toBool()) return std::nullopt;
  return a.value("taken").toBool();
}

std::optional<AxNode> AtSpiClient::Tree() {
  QByteArray a = Ask(R"({"op": "tree"})");
  if (a.isNull()) return std::nullopt;
  return NodeFrom(QJsonDocument::fromJson(a).object().value("tree").toObject());
}

std::vector<AxEvent> AtSpiClient::TakeEvents() {
  std::vector<AxEvent> out;
  QByteArray a = Ask(R"({"op": "events"})");
  for (const auto& v : QJsonDocument::fromJson(a).object().value("events").toArray()) {
    QJsonObject o = v.toObject();
    AxEvent e;
    e.type = o.value("type").toString();
    e.detail1 = o.value("detail1").toInt();
    e.detail2 = o.value("detail2").toInt();
    e.data = o.value("data").isString() ? o.value("data").toString() : QString();
    QJsonObject s = o.value("source").toObject();
    e.sourceName = s.value("name").toString();
    e.sourceRole = s.value("role").toString();
    out.push_back(e);
  }
  return out;
}

void AtSpiTest::SetUp() {
  RealXTest::SetUp();
  if (HasFatalFailure()) return;
  std::string why;
  ax = Accessibility(&why);
  ASSERT_NE(ax, nullptr) << why;
}

const AxNode* AxNode::Find(const QString& n, const QString& r) const {
  for (const AxNode* x : All())
    if (x->name == n && (r.isEmpty() || x->role == r)) return x;
  return nullptr;
}

std::vector<const AxNode*> AxNode::All() const {
  std::vector<const AxNode*> out;
  CollectAll(*this, out);
  return out;
}

std::vector<const AxNode*> AxNode::SelectedDescendants() const {
  std::vector<const AxNode*> out;
  for (const AxNode* x : All())
    if (x != this && x->Has("selected")) out.push_back(x);
  return out;
}

}  // namespace realx
