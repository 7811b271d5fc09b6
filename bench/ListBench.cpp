// The main window over a folder of files, in-process, driven as a user drives it.
//   bench_list FOLDER
// Drops every file of the folder as a file manager does (drag-enter, a move, the drop, with the
// addresses as text/uri-list), selects the first row, and prints "drop_ms" and "rss_kb", the
// memory the process grew by for the listed rows, read as a user reads it (nothing given back to
// the system first). Then answers each command read from standard input, one a line, with one
// line, so that a caller can run other programs between the steps:
//   drop   the rows removed, the files dropped again: "drop_ms N"
//   ext    the extension "Tous" action, ".text" and ".txt" in turns: "ext_ms N"
//   modif  the modification-date "Tous" action, another date each time: "modif_ms N"
//   perms  the permissions "Tous" action, another mode each time: "perms_ms N"
// Each step is checked: every file listed, the title set, the action's report a success, the last
// file holding the change. A step's time runs until the window has settled (rows laid out and
// painted). Just outside each timed step the driver asks for the files "/brenvaltique-bench/begin
// STEP" and ".../end STEP", which do not exist: a system-call trace finds the step between them.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QStandardPaths>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "framework/Application.h"
#include "framework/MessageDialog.h"
#include "framework/Runtime.h"
#include "framework/Text.h"
#include "mainwindow/MainWindow.h"
#include "startup/Startup.h"

namespace {

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "bench_list: %s\n", why.c_str());
  std::exit(1);
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// One system call that names the step, for a trace to find.
void Mark(const char* edge, const std::string& step) {
  const std::string path = std::string("/brenvaltique-bench/") + edge + ' ' + step;
  (void)::access(path.c_str(), F_OK);
}

// Lets the window finish what the last step queued (layout, painting).
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

void Wait(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The step and the settling of the window after it, between the step's marks.
template <class F>
double Timed(const std::string& name, F&& step) {
  Mark("begin", name);
  QElapsedTimer t;
  t.start();
  step();
  Settle();
  const double ms = double(t.nsecsElapsed()) / 1e6;
  Mark("end", name);
  return ms;
}

bool Exists(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0;
}

// The program's dialogs are answered at once with their default button; the driver looks at the
// last one shown since it last looked, then forgets them.
struct Dialog {
  fw::String Title, Message;
};
std::optional<Dialog> TakeLastDialog() {
  const auto& shown = fw::seams::ShownDialogs();
  std::optional<Dialog> last;
  if (!shown.empty()) last = Dialog{shown.back().Title, shown.back().Message};
  fw::seams::ResetDialogs();
  return last;
}

// The action reported success for every file, not the partial form.
void ExpectReport(const char* title, const char* messageStart) {
  const std::optional<Dialog> last = TakeLastDialog();
  if (!last) Fail(std::string("no report after ") + title);
  if (last->Title != fw::String::fromUtf8(title) || !last->Message.startsWith(fw::String::fromUtf8(messageStart)))
    Fail(std::string("unexpected report: ") + last->Title.toStdString() + " / " + last->Message.toStdString());
}

// The addresses as a file manager offers them: one file:// address a line, the path's bytes
// percent-encoded, lines ended by CR LF. The program gets them as a window system's drop hands
// them over: as bytes, which Qt turns into addresses each time the program asks for them (a
// QMimeData given the bytes by setData would parse them at once, before the clock starts).
class DropData : public QMimeData {
 public:
  explicit DropData(const std::vector<QByteArray>& paths) {
    for (const QByteArray& p : paths) list_ += "file://" + p.toPercentEncoding("/") + "\r\n";
  }
  QStringList formats() const override { return {UriList()}; }
  bool hasFormat(const QString& type) const override { return type == UriList(); }

 protected:
  QVariant retrieveData(const QString& type, QMetaType) const override {
    return type == UriList() ? QVariant(list_) : QVariant();
  }

 private:
  static QString UriList() { return QStringLiteral("text/uri-list"); }
  QByteArray list_;
};

// Drag-enter, one move and the drop on the list's viewport, as the window system delivers them.
bool Drop(QWidget* viewport, const QMimeData* data) {
  const QPoint at = viewport->rect().center();
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  if (!move.isAccepted()) return false;
  QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  return drop.isAccepted();
}

// The path with its last name's extension replaced (".txt" by ".text" and back).
QByteArray WithExtension(const QByteArray& path, const QByteArray& ext) {
  int dot = int(path.lastIndexOf('.'));
  int slash = int(path.lastIndexOf('/'));
  return (dot > slash ? path.left(dot) : path) + ext;
}

// The folder's files, sorted by name. Read with the system's calls, so that the driver leaves no
// freed memory behind for the rows to reuse, which would hide their cost.
std::vector<QByteArray> FolderFiles(const QString& folder) {
  const QByteArray base = QFile::encodeName(QDir(folder).absolutePath()) + '/';
  std::vector<QByteArray> paths;
  DIR* dir = ::opendir(base.constData());
  if (!dir) Fail("cannot read the folder");
  while (const dirent* e = ::readdir(dir))
    if (e->d_type == DT_REG) paths.push_back(base + e->d_name);
  ::closedir(dir);
  std::sort(paths.begin(), paths.end());
  return paths;
}

void Answer(const char* name, double value) {
  std::printf("%s %.3f\n", name, value);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: bench_list FOLDER");
  const QString folder = QString::fromLocal8Bit(argv[1]);

  fw::RuntimeInit(argc, argv);
  if (!std::getenv("XDG_CONFIG_HOME")) QStandardPaths::setTestModeEnabled(true);
  if (const char* bundle = std::getenv("BRENVALTIQUE_BUNDLE"))
    fw::seams::SetExecutableFile(QByteArray(bundle) + "/MacOS/brenvaltique");
  fw::seams::SetDefaultDialogAnswer(fw::String());
  startup::EarlyStartup();
  fw::RunFrameworkInitialization(&startup::LateStartup);
  MainWindow& w = MainWindow::Instance();
  fw::Listbox& list = w.FileLstBx();
  QWidget* viewport = list.Tree()->viewport();
  Wait(100);

  // The files' paths as they are now; the extension action changes them.
  std::vector<QByteArray> paths = FolderFiles(folder);
  if (paths.empty()) Fail("no files in the folder");
  const fw::String title = fw::String::fromUtf8("Modification des propriétés des fichiers - ") +
                           fw::Str(int(paths.size())) + QStringLiteral(" fichier(s)");

  // One drop of the files as they are named now, ending with the first row selected. The
  // addresses are the file manager's work, made before the clock starts; the program receives
  // them and lets them go when the drop is over, as it does with the window system's copy.
  auto timedDrop = [&] {
    w.SetTitle(fw::String());
    auto data = std::make_unique<DropData>(paths);
    double ms = Timed("drop", [&] {
      if (!Drop(viewport, data.get())) Fail("the list did not take the drop");
    });
    data.reset();
    if (list.ListCount() != int(paths.size())) Fail("the drop did not list every file");
    if (w.Title() != title) Fail("the drop did not set the title: " + w.Title().toStdString());
    list.SetListIndex(0);
    Settle();
    return ms;
  };

  // Memory: what the process grew by, with the rows listed, one selected and the list painted;
  // whatever the drop freed and the allocator kept counts, as it does for a user.
  const long before = ResidentKilobytes();
  Answer("drop_ms", timedDrop());
  std::printf("rss_kb %ld\n", ResidentKilobytes() - before);
  std::fflush(stdout);

  int extTurn = 0, modifTurn = 0, permsTurn = 0;
  TakeLastDialog();
  for (std::string command; std::getline(std::cin, command);) {
    if (command == "drop") {
      list.DeleteAllRows();
      Settle();
      Answer("drop_ms", timedDrop());
    } else if (command == "ext") {
      // No report on success: a dialog here means a file failed.
      const QByteArray ext = extTurn++ % 2 ? ".txt" : ".text";
      w.FilExtTxtFld().SetText(QString::fromLatin1(ext));
      const double ms = Timed("ext", [&] { w.AllExtBvlBtn().Push(); });
      if (const std::optional<Dialog> d = TakeLastDialog())
        Fail("the extension action reported: " + d->Message.toStdString());
      const QByteArray old = paths.back();
      for (QByteArray& p : paths) p = WithExtension(p, ext);
      if (!Exists(paths.back()) || (paths.back() != old && Exists(old)))
        Fail("the last file did not get the extension");
      Answer("ext_ms", ms);
    } else if (command == "modif") {
      const fw::Date d = fw::Date::FromFields(2011, 5, 1 + modifTurn++ % 28, 10, 20, 30);
      w.ModifDateTxtFld().SetText(d.ShortDate());
      w.ModifTimeTxtFld().SetText(d.LongTime());
      const double ms = Timed("modif", [&] { w.AllModifDateBvlBtn().Push(); });
      ExpectReport("Changement de la date de modification", "Changement de la date de modification réalisées sur");
      int64_t want = 0;
      d.ToEpoch(want);
      struct stat st {};
      if (::stat(paths.back().constData(), &st) != 0 || int64_t(st.st_mtime) != want)
        Fail("the last file did not get the date");
      Answer("modif_ms", ms);
    } else if (command == "perms") {
      // Each turn changes every file's mode: owner 6, then group and others take turns.
      const int group = permsTurn % 2 ? 0 : 4, others = permsTurn % 2 ? 4 : 0;
      ++permsTurn;
      PermissionsCtrCtl& panel = w.PermissionsCtrCtl1();
      panel.UserPermPupMnu().SetListIndex(6);
      panel.GroupPermPupMnu().SetListIndex(group);
      panel.OthersPermPupMnu().SetListIndex(others);
      // The menus' own write to the selected file comes first, as it would for a user.
      Wait(250);
      const double ms = Timed("perms", [&] { w.AllPermissionsBvlBtn().Push(); });
      ExpectReport("Modification des permissions de fichiers", "Modification des permissions de ");
      struct stat st {};
      if (::stat(paths.back().constData(), &st) != 0 || int(st.st_mode & 0777) != (0600 | group << 3 | others))
        Fail("the last file did not get the mode");
      Answer("perms_ms", ms);
    } else if (!command.empty()) {
      Fail("unknown command: " + command);
    }
  }

  w.Close();
  fw::DestroyClosedWindows();
  startup::StaticFinalization();
  return fw::RuntimeExit();
}
