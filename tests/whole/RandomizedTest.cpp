// The whole program under random user actions, over a folder of awkward files, while another
// program swaps listed files for links, recreates them under the inode they had, renames, removes
// and re-dates them, and the file system now and then fails a call. After every action: no file's
// bytes changed, no file went missing but those the test removed itself, nothing outside the folder
// moved, files never listed kept every bit of their metadata, nothing another program did was undone
// or followed, the fields show what the dropped file holds (or nothing once it is gone), and every
// report says what the files now hold: its counts, the names it gives, what it says was made or
// not. Dates, names and creator codes are worked out here with the test's own calendar and texts,
// never with the program's.
//
// Each run plays its own seed and prints it. To replay a run:
//   BRENVALTIQUE_SEED=<seed> tests_whole
// BRENVALTIQUE_ACTIONS=<n> changes the number of actions; BRENVALTIQUE_RANDOM_LOG=1 prints each
// action as it is played (a failure or a crash prints them all anyway).
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "mainwindow/MainWindow.h"
#include "support/AppFixture.h"
#include "support/FileCallHooks.h"
#include "support/ReadOnlyFolder.h"
#include "support/Support.h"
#include "whole/RandomOracle.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using Bytes = QByteArray;
using fw::String;
using oracle::Civil;
using testsupport::Call;

// ---------------------------------------------------------------- the action log, also on a crash

std::string crashLog;
// Made immutable for the run; a crash gives them back their flags, or nobody could remove them.
std::vector<QByteArray> lockedPaths;

void ClearImmutableFlags() {
  for (const QByteArray& p : lockedPaths) {
    int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
}

void DumpLog(const char* head) {
  (void)!::write(2, head, strlen(head));
  (void)!::write(2, crashLog.data(), crashLog.size());
  ClearImmutableFlags();
}

#if !defined(__SANITIZE_ADDRESS__)
void DumpLogAndDie(int sig) {
  DumpLog("\n=== randomized run: actions before the crash ===\n");
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}
#else
void DumpLogOnSanitizerDeath() { DumpLog("\n=== randomized run: actions before the sanitizer report ===\n"); }
#endif

void WatchForCrashes() {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer owns the fatal signals; it calls this before it ends the process.
  __sanitizer_set_death_callback(DumpLogOnSanitizerDeath);
#else
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, DumpLogAndDie);
#endif
}

void StopWatchingForCrashes() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(nullptr);
#else
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, SIG_DFL);
#endif
}

// ---------------------------------------------------------------- what the disk holds

// A file whose owner cannot read it (the program or another one took the permission away) is read
// all the same: its owner gets the permission back for the moment of the read. Root needs nothing.
class ReadAccess {
 public:
  explicit ReadAccess(const Bytes& path) : path_(path) {
    struct stat st {};
    if (::geteuid() == 0 || ::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if ((st.st_mode & S_IRUSR) || st.st_uid != ::geteuid()) return;
    mode_ = st.st_mode & 07777;
    if (::chmod(path.constData(), mode_ | S_IRUSR) != 0) mode_ = -1;
  }
  ~ReadAccess() {
    if (mode_ >= 0) ::chmod(path_.constData(), mode_t(mode_));
  }
  // The permission had to be given back: the file's change time moved.
  bool Granted() const { return mode_ >= 0; }
  ReadAccess(const ReadAccess&) = delete;
  ReadAccess& operator=(const ReadAccess&) = delete;

 private:
  Bytes path_;
  int mode_ = -1;
};

struct Entry {
  // "f:" and the content's hash for a file, "l:" and the target for a link, "d:" and the inode for a folder.
  Bytes identity;
  mode_t mode = 0;
  ino_t inode = 0;
  timespec mtime{}, ctime{};
  std::map<Bytes, Bytes> xattrs;
  // Read only by giving its owner the read permission for a moment, which moved its change time.
  bool granted = false;
};
using Tree = std::map<Bytes, Entry>;  // by path

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

Bytes ReadBytes(const Bytes& path, bool& granted) {
  ReadAccess access(path);
  granted = granted || access.Granted();
  Bytes out;
  int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return "(unreadable)";
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, qsizetype(n));
  ::close(fd);
  return out;
}

std::map<Bytes, Bytes> Xattrs(const Bytes& path, bool& granted) {
  ReadAccess access(path);
  granted = granted || access.Granted();
  std::map<Bytes, Bytes> out;
  char names[4096];
  ssize_t n = ::llistxattr(path.constData(), names, sizeof names);
  for (ssize_t i = 0; i < n;) {
    Bytes name(names + i);
    i += name.size() + 1;
    char value[1024];
    ssize_t v = ::lgetxattr(path.constData(), name.constData(), value, sizeof value);
    out[name] = v < 0 ? Bytes("?") : Bytes(value, qsizetype(v));
  }
  return out;
}

// The entry at a path, not followed when it is a link; nothing when there is none.
std::optional<Entry> Examine(const Bytes& p) {
  struct stat st;
  if (::lstat(p.constData(), &st) != 0) return std::nullopt;
  Entry e;
  e.mode = st.st_mode;
  e.inode = st.st_ino;
  e.xattrs = Xattrs(p, e.granted);
  if (S_ISDIR(st.st_mode)) {
    e.identity = "d:" + Bytes::number(qulonglong(st.st_ino));
  } else if (S_ISLNK(st.st_mode)) {
    char target[4096];
    ssize_t len = ::readlink(p.constData(), target, sizeof target);
    e.identity = "l:" + Bytes(target, qsizetype(len < 0 ? 0 : len));
  } else if (S_ISREG(st.st_mode)) {
    e.identity = "f:" + QCryptographicHash::hash(ReadBytes(p, e.granted), QCryptographicHash::Sha1).toHex();
  } else {
    e.identity = "o:" + Bytes::number(qulonglong(st.st_ino));
  }
  // Read after the content: a read that needed the permission back moved the change time.
  ::lstat(p.constData(), &st);
  e.mtime = st.st_mtim;
  e.ctime = st.st_ctim;
  return e;
}

void ScanInto(const Bytes& dir, Tree& tree) {
  DIR* d = ::opendir(dir.constData());
  if (!d) return;
  std::vector<Bytes> names;
  while (dirent* e = ::readdir(d)) {
    Bytes n(e->d_name);
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  for (const Bytes& n : names) {
    Bytes p = dir + '/' + n;
    std::optional<Entry> e = Examine(p);
    if (!e) continue;
    tree[p] = *e;
    if (S_ISDIR(e->mode)) ScanInto(p, tree);
  }
}

Tree Scan(const Bytes& dir) {
  Tree t;
  ScanInto(dir, t);
  return t;
}

Bytes IdentityAt(const Bytes& path) {
  std::optional<Entry> e = Examine(path);
  return e ? e->identity : Bytes();
}

// Through a link, to the file it names.
std::optional<timespec> ModTime(const Bytes& path) {
  struct stat st;
  if (::stat(path.constData(), &st) != 0) return std::nullopt;
  return st.st_mtim;
}

std::optional<Civil> ModDate(const Bytes& path) {
  std::optional<timespec> t = ModTime(path);
  if (!t) return std::nullopt;
  return oracle::FromEpoch(t->tv_sec);
}

std::optional<Civil> BirthDate(const Bytes& path) {
  struct statx sx;
  if (::statx(AT_FDCWD, path.constData(), 0, STATX_BTIME, &sx) != 0 || !(sx.stx_mask & STATX_BTIME))
    return std::nullopt;
  return oracle::FromEpoch(sx.stx_btime.tv_sec);
}

std::optional<int> Mode(const Bytes& path) {
  struct stat st;
  if (::stat(path.constData(), &st) != 0) return std::nullopt;
  return int(st.st_mode & 0777);
}

bool Exists(const Bytes& path) {
  struct stat st;
  return ::lstat(path.constData(), &st) == 0;
}

// The Finder info of the file a path names, through a link.
std::optional<Bytes> FinderInfo(const Bytes& path) {
  char* real = ::realpath(path.constData(), nullptr);
  const Bytes target = real ? Bytes(real) : path;
  std::free(real);
  ReadAccess access(target);
  unsigned char info[64];
  ssize_t n = ::getxattr(path.constData(), "user.com.apple.FinderInfo", info, sizeof info);
  if (n < 0) return std::nullopt;
  return Bytes(reinterpret_cast<const char*>(info), qsizetype(n));
}

// The hidden-extension flag of the Finder info; a file without one shows its extension.
bool ExtensionShown(const Bytes& path) {
  std::optional<Bytes> info = FinderInfo(path);
  if (!info || info->size() < 10) return true;
  return ((uchar(info->at(8)) << 8 | uchar(info->at(9))) & 0x0010) == 0;
}

// Whether this user can read the file a path names: Finder info is read only then, and a file
// whose Finder info cannot be read shows its extension and no creator.
bool Readable(const Bytes& path) { return ::faccessat(AT_FDCWD, path.constData(), R_OK, AT_EACCESS) == 0; }

// The flag as the program can see it.
bool ExtensionSeen(const Bytes& path) { return !Readable(path) || ExtensionShown(path); }

// The creator code shown for a file: four bytes of its Finder info, none when all are zero.
String Creator(const Bytes& path) {
  if (!Readable(path)) return String();
  std::optional<Bytes> info = FinderInfo(path);
  if (!info || info->size() < 8) return String();
  const Bytes code = info->mid(4, 4);
  if (code.count('\0') == 4) return String();
  return oracle::MacRoman(code);
}

// Remembers what it locks, so that a crash can give the flags back.
bool SetImmutable(const Bytes& path, bool on) {
  if (on) lockedPaths.push_back(path);
  return testsupport::SetImmutable(path, on);
}

std::string Quote(const Bytes& b) {
  std::string s;
  for (char c : b) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32) s += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0').toStdString();
    else s += c;
  }
  return s;
}
std::string Quote(const String& s) { return Quote(s.toUtf8()); }

// ---------------------------------------------------------------- the folder of awkward files

struct Seed {
  const char* name;
  int mode;
  // 1: the folder that refuses renames; 2: made immutable; 3: a link to the next file.
  int special;
  // Finder info to start with: creator code, and whether the extension is hidden.
  const char* creator;
  bool hidden;
};

const Seed kSeeds[] = {
    {"rapport annuel.pdf", 0644, 0, nullptr, false},
    {"  deux  blancs  .txt", 0644, 0, nullptr, false},
    {"été à Noël.txt", 0640, 0, "\x8e\x8f\xa5\xdb", false},
    {"Ça coûte.jpg", 0644, 0, "prvw", false},
    {"rapport.final.v2.pdf", 0600, 0, nullptr, false},
    {"rapport.txt", 0644, 0, nullptr, true},
    {".cache.txt", 0644, 0, nullptr, false},
    {".png", 0644, 0, nullptr, false},
    {"photo.jpg", 0644, 0, "ogle", false},
    {"photo.png", 0755, 0, nullptr, true},
    {"photo.jpeg.txt", 0644, 0, nullptr, false},
    {"caf\xe9.txt", 0644, 0, "\xa9\xbd\xd7\xde", false},
    {"\xff\xfe bizarre.pdf", 0644, 0, nullptr, false},
    {"lecture seule.txt", 0444, 0, nullptr, false},
    {"verrouillé.gif", 0644, 2, "prvw", true},
    {"lien.txt", 0777, 3, nullptr, false},
    {"cible.txt", 0644, 0, "8BIM", false},
    {"MAJUSCULES.PDF", 0644, 0, nullptr, false},
    {"x.JPG", 0644, 0, nullptr, false},
    {"a.txt", 0644, 0, nullptr, false},
    {"b.png", 0664, 0, nullptr, false},
    {"c.gif", 0644, 0, nullptr, false},
    {"d.jpeg", 0644, 0, nullptr, false},
    {"e.jfif", 0644, 0, nullptr, false},
    {"source.cpp", 0644, 0, nullptr, false},
    {"cent%25 dièse#1 question?.txt", 0644, 0, nullptr, false},
    {"guillemets \"double\" 'simple'.txt", 0644, 0, nullptr, false},
    {"tab\there.txt", 0644, 0, nullptr, false},
    {"tiret -rf.png", 0644, 0, nullptr, false},
    {"émoji 🙂.png", 0644, 0, nullptr, false},
    {"名前.txt", 0644, 0, nullptr, false},
    {"archive.tar.gz", 0644, 0, nullptr, false},
    {"sans extension", 0644, 0, nullptr, false},
    {"notes.txt.bak", 0644, 0, nullptr, false},
    {"script.sh", 0755, 0, nullptr, false},
    {"setuid.txt", 04755, 0, nullptr, false},
    {"dossier protégé/dedans.txt", 0644, 1, nullptr, false},
    {"dossier protégé/image.png", 0644, 1, "ogle", false},
    {"dossier.txt/pas un fichier.txt", 0644, 0, nullptr, false},
    {"nom tres long aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaa.txt",
     0644, 0, nullptr, false},
};

// Names typed in the name field and the extension field.
const char* const kNames[] = {
    "nouveau", "Nouveau nom",     "été",   "a/b",        "/",  "",       ".",       "..", " ",    "rapport",
    "photo",   "cible",           "lien",  "caf",        "zz", ".cache", "un.deux", "Ça", "名前", "-rf",
    "a",       "dossier protégé", "x.y.z", "émoji 🙂"};
const char* const kExtensions[] = {".txt",    ".pdf", ".png", ".jpg", ".JPG",  "",     ".",  "txt",
                                   ".tar.gz", ".a/b", "/",    ".é",   " .txt", ".gif", "..", ".jpeg"};
const char* const kTimes[] = {"02:30:00", "02:30:00", "23:59:59", "00:00:00", "24:00:00", "12:60:00", "9:5:30",
                              "10:30",    "::",       "",         "1:2:3:4",  "abc",      "12:00:00", "03:15:07"};

// ---------------------------------------------------------------- the run

enum Field { kName, kExt, kCDate, kCTime, kMDate, kMTime, kFieldCount };
enum Tous { kTousExtension, kTousCreation, kTousModification, kTousPermissions };

using ReportKind = oracle::WriteReport::Kind;

// What a row's file was when it was dropped: the entry its path named, and for a link the file it
// named then. Reads show it, and writes reach it, while its path still holds it.
struct Dropped {
  Bytes name;
  // For a link, the file it named then; none when it named nothing.
  bool link = false;
  Bytes target;
};

// What the program must do when a field loses the focus, known before the action.
struct FocusLoss {
  int field = -1;
  int sel = -1;
  fw::FolderItemPtr file;
  Bytes path, identity;
  String name;
  String texts[kFieldCount];
  String put[kFieldCount];
  bool present = false;
  std::optional<timespec> mtime;
  std::optional<Civil> birth;
  bool box = true;  // the "Extension visible" box as the field was left (a drop may show another file)
};

// What an apply-to-all button must do, read when its click comes.
struct TousClick {
  int which = -1;
  int sel = -1;
  String ext, dateText, timeText, digits[3];
  bool box = true;
  struct Row {
    fw::FolderItemPtr file;
    String name;
    Bytes path, identity;
    bool link = false, present = false;
    // The file whose dates and mode the row's item reaches (through a link): "device:inode".
    Bytes object;
    // What the file held before the click.
    std::optional<Civil> mtime, birth;
    std::optional<int> mode;
    bool shown = true;
  };
  std::vector<Row> rows;
};

// A report of one write the run expects: required, or only allowed.
struct Expected {
  String what, name;
  std::set<ReportKind> kinds;
  bool required;
};

class RandomRun : public QObject {
 public:
  RandomRun(MainWindow& w, uint64_t seed, const Bytes& root) : w_(w), rng_(seed), seed_(seed), root_(root) {}

  void Setup() {
    folder_ = root_ + "/travail";
    outside_ = root_ + "/dehors";
    ::mkdir(folder_.constData(), 0755);
    ::mkdir(outside_.constData(), 0755);
    ::mkdir((folder_ + "/dossier protégé").constData(), 0755);
    ::mkdir((folder_ + "/dossier.txt").constData(), 0755);
    for (const Seed& s : kSeeds) {
      Bytes path = folder_ + '/' + s.name;
      if (s.special == 3) {
        ::symlink("cible.txt", path.constData());
        continue;
      }
      WriteFile(path, NewContent(s.name), s.mode);
      if (s.creator || s.hidden) {
        unsigned char info[32] = {};
        if (s.creator) memcpy(info + 4, s.creator, 4);
        if (s.hidden) info[9] = 0x10;
        ::setxattr(path.constData(), "user.com.apple.FinderInfo", info, sizeof info, 0);
      }
      if (s.special == 2) immutable_.push_back(path);
    }
    for (const char* n : {"voisin.txt", "voisin.pdf", "photo.jpg"})
      WriteFile(outside_ + '/' + n, Bytes("dehors : ") + n + "\n", 0644);
    // The folder whose entries cannot be renamed, even by root: immutable.
    ::chmod((folder_ + "/dossier protégé").constData(), 0555);
    immutable_.push_back(folder_ + "/dossier protégé");
    for (const Bytes& p : immutable_)
      if (!SetImmutable(p, true)) immutableRefused_ = true;
    if (immutableRefused_)
      std::printf(
          "randomized: the file system or the process refuses the immutable flag; "
          "only the folder's own permissions refuse renames there\n");

    Tree t = Scan(folder_);
    for (const auto& [p, e] : t) {
      if (!S_ISDIR(e.mode)) expected_[e.identity]++;
      frozen_[e.identity] = {p, e};
    }
    outsideBefore_ = Scan(outside_);
    struct stat st;
    ::lstat(root_.constData(), &st);
    rootMtime_ = st.st_mtim;
  }

  void Teardown() {
    testsupport::ResetFileCallHooks();
    for (const Bytes& p : immutable_) SetImmutable(p, false);
    // By bytes: the temporary folder's own cleanup goes by text and misses names that are not UTF-8.
    RemoveInside(root_);
  }

  static void RemoveInside(const Bytes& dir) {
    Tree t = Scan(dir);
    // A folder closed to its owner is opened again first, so that what it holds can go.
    for (const auto& [p, e] : t)
      if (S_ISDIR(e.mode)) ::chmod(p.constData(), 0755);
    for (auto it = t.rbegin(); it != t.rend(); ++it) {
      if (S_ISDIR(it->second.mode)) ::rmdir(it->first.constData());
      else ::unlink(it->first.constData());
    }
  }

  void Play(int count) {
    qApp->installEventFilter(this);
    for (int i = 1; i <= count && !failed_; ++i) {
      number_ = i;
      Step();
    }
    qApp->removeEventFilter(this);
  }

  // What the run went through, for a person reading its output.
  std::string Summary() const {
    std::string out;
    for (const auto& [what, n] : stats_) out += (out.empty() ? "" : ", ") + what + " " + std::to_string(n);
    return out;
  }

 protected:
  // A field's LostFocus handler has run by the time the next widget gets the focus: its writes are
  // checked there, before the click or key that moved the focus does anything else.
  bool eventFilter(QObject* o, QEvent* e) override {
    // A click on "Tous" leaves the focus in the field and writes its edit first, as leaving it
    // would; the button is disabled once that is done, before the action writes anything.
    const bool tousStarts =
        e->type() == QEvent::EnabledChange && tous_ && o == clickedTous_ && !static_cast<QWidget*>(o)->isEnabled();
    if (loss_ && ((e->type() == QEvent::FocusIn && !FieldControl(loss_->field).HasFocus()) || tousStarts)) {
      FocusLoss l = *loss_;
      loss_.reset();
      CheckFocusLoss(l);
      // "Tous" applies what the fields held when the click came; its rows are as the focus loss left them.
      if (tous_) ReadTousRows();
    }
    return false;
  }

 private:
  MainWindow& w_;
  std::mt19937_64 rng_;
  uint64_t seed_;
  Bytes root_, folder_, outside_;
  std::vector<Bytes> immutable_;
  bool immutableRefused_ = false;
  bool failed_ = false;
  int number_ = 0;
  int contents_ = 0;

  // Identity → how many entries of the folder hold it; the test's own removals take entries away.
  std::map<Bytes, int> expected_;
  // Files never listed, with their path and metadata as the test last left them.
  std::map<Bytes, std::pair<Bytes, Entry>> frozen_;
  Tree outsideBefore_;
  timespec rootMtime_{};
  bool refuseNoReplace_ = false;
  std::map<std::string, int> stats_;
  void Count(const std::string& what) { stats_[what]++; }
  // What each listed file was when dropped.
  std::map<const fw::FolderItem*, Dropped> dropped_;

  // Per action.
  std::optional<FocusLoss> loss_;
  std::optional<TousClick> tous_;
  QWidget* clickedTous_ = nullptr;
  std::vector<Expected> expected;
  bool mayWrite_ = false;
  // A call of the file system was made to fail during this action.
  bool fault_ = false;
  // The field the user typed in (or whose text the field's own check rewrote) during this action.
  int userEdited_ = -1;
  // A write of a focus loss that the file refused: the fields show again what the file holds once
  // the action is over, unless a "Tous" of the same kind in that click reports it.
  struct Refusal {
    int kind;  // the "Tous" that reports it
    int sel;
    fw::FolderItemPtr file;
  };
  std::optional<Refusal> refusal_;

  // What the program last put in each field, from the file or written to it: a focus loss writes
  // only a text that differs.
  String put_[kFieldCount];
  // The permission choices waiting for the timer, each for the file it was made for.
  struct Choice {
    fw::FolderItemPtr file;
    int columns = 0;  // 4 owner, 2 group, 1 others
    int digits[3] = {};
  };
  std::vector<Choice> choices_;
  // Paths whose file was swapped for a link or recreated: no write may reach what is there now.
  std::set<Bytes> replaced_;

  // -------------------------------------------------------------- helpers

  template <class T>
  T Pick(const std::vector<T>& v) {
    return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng_)];
  }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  // Every file has content of its own, so its content tells it apart.
  Bytes NewContent(const Bytes& label) {
    Bytes content = "fichier " + Bytes::number(++contents_) + " : " + label + "\n";
    for (int i = 0; i < 48; ++i) content += char(Int(0, 255));
    return content;
  }

  static void WriteFile(const Bytes& path, const Bytes& content, int mode) {
    int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      (void)!::write(fd, content.constData(), size_t(content.size()));
      ::close(fd);
    }
    ::chmod(path.constData(), mode_t(mode));
  }

  void Say(const std::string& line) {
    std::string l = "#" + std::to_string(number_) + " " + line + "\n";
    crashLog += l;
    if (qEnvironmentVariableIsSet("BRENVALTIQUE_RANDOM_LOG")) std::fputs(l.c_str(), stdout), std::fflush(stdout);
  }

  void Fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    ADD_FAILURE() << "after action #" << number_ << ": " << what << "\n\nseed " << seed_
                  << " (replay with BRENVALTIQUE_SEED=" << seed_ << ")\nactions:\n"
                  << crashLog;
  }

  fw::Listbox& List() const { return w_.FileLstBx(); }
  QTreeView* Tree_() const { return List().Tree(); }
  fw::TextField& FieldControl(int f) const {
    switch (f) {
      case kName: return w_.FileNameTxtFld();
      case kExt: return w_.FilExtTxtFld();
      case kCDate: return w_.CreationDateTxtFld();
      case kCTime: return w_.CreationTimeTxtFld();
      case kMDate: return w_.ModifDateTxtFld();
      default: return w_.ModifTimeTxtFld();
    }
  }
  static const char* FieldName(int f) {
    static const char* names[] = {"name",          "extension",         "creation date",
                                  "creation time", "modification date", "modification time"};
    return names[f];
  }
  int FocusedField() const {
    for (int f = 0; f < kFieldCount; ++f)
      if (FieldControl(f).HasFocus()) return f;
    return -1;
  }
  fw::FolderItemPtr RowFile(int r) const {
    std::any tag = List().RowTag(r);
    if (auto* f = std::any_cast<fw::FolderItemPtr>(&tag)) return *f;
    return nullptr;
  }
  PermissionsCtrCtl& Panel() const { return w_.PermissionsCtrCtl1(); }
  void Digits(String out[3]) const {
    out[0] = Panel().UserPermTxtFld().Text();
    out[1] = Panel().GroupPermTxtFld().Text();
    out[2] = Panel().OthersPermTxtFld().Text();
  }
  static std::optional<int> ModeOf(const String d[3]) {
    int m = 0;
    for (int i = 0; i < 3; ++i) {
      if (d[i].size() != 1 || d[i][0] < u'0' || d[i][0] > u'7') return std::nullopt;
      m = m * 8 + (d[i][0].unicode() - u'0');
    }
    return m;
  }
  static String NameOf(const Bytes& path) { return String::fromUtf8(path.mid(path.lastIndexOf('/') + 1)); }

  // Whether the row's path still holds the entry dropped there: the file, or the link itself.
  bool NamePresent(const fw::FolderItemPtr& f) const {
    auto it = dropped_.find(f.get());
    return it != dropped_.end() && IdentityAt(f->NativePath()) == it->second.name;
  }
  // Whether the row's path still holds the file dropped there (for a link, the file it named too).
  bool Present(const fw::FolderItemPtr& f) const {
    if (!NamePresent(f)) return false;
    auto it = dropped_.find(f.get());
    const Bytes path = f->NativePath();
    if (!it->second.link) return true;
    // A link that named nothing when it was dropped stands for no file.
    if (it->second.target.isEmpty()) return false;
    char* real = ::realpath(path.constData(), nullptr);
    const Bytes target = real ? Bytes(real) : Bytes();
    std::free(real);
    return !target.isEmpty() && IdentityAt(target) == it->second.target;
  }

  void Settle() {
    // Reports wait for the event that caused them; they come now.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  }

  void Expect(const String& what, const String& name, std::set<ReportKind> kinds, bool required) {
    expected.push_back({what, name, std::move(kinds), required});
  }
  // What a write that took its change may still say: that it could not read the file back, when
  // the file system was made to fail a call.
  void TookIt(const String& what, const String& name) {
    if (fault_) Expect(what, name, {ReportKind::kUnverified}, false);
  }

  // -------------------------------------------------------------- one action

  void Step() {
    fw::seams::ResetDialogs();
    fw::seams::ResetContextualMenu();
    loss_.reset();
    tous_.reset();
    expected.clear();
    mayWrite_ = false;
    fault_ = false;
    userEdited_ = -1;
    refusal_.reset();
    String textsBefore[kFieldCount];
    for (int f = 0; f < kFieldCount; ++f) textsBefore[f] = FieldControl(f).Text();

    // The focus loss this action may cause, with what the fields hold now.
    const int focused = FocusedField();
    const int sel = List().ListIndex();
    if (focused >= 0) {
      FocusLoss l;
      l.field = focused;
      l.sel = sel;
      l.file = sel >= 0 ? RowFile(sel) : nullptr;
      for (int f = 0; f < kFieldCount; ++f) l.texts[f] = FieldControl(f).Text(), l.put[f] = put_[f];
      l.box = w_.VisibleChkBx().Value();
      if (l.file) {
        l.path = l.file->NativePath();
        l.name = l.file->Name();
        l.identity = IdentityAt(l.path);
        l.present = Present(l.file);
        l.mtime = ModTime(l.path);
        l.birth = BirthDate(l.path);
      }
      loss_ = l;
      mayWrite_ = sel >= 0;
    }
    // Modes as they are before the timer may write the choices waiting for it.
    std::vector<std::optional<int>> modesBefore;
    for (const Choice& c : choices_) modesBefore.push_back(Mode(c.file->NativePath()));
    const bool armed = Panel().SetPermissionsTimer().Mode() != fw::Timer::ModeOff;
    if (armed) mayWrite_ = true;
    const int writesBefore = testsupport::FileWriteCalls();
    if (Chance(0.1)) ArmFault();

    Act();
    if (failed_) return;
    if (loss_ && !FieldControl(loss_->field).HasFocus()) {
      FocusLoss l = *loss_;
      loss_.reset();
      CheckFocusLoss(l);
    }
    Settle();
    if (failed_) return;

    // The choices of the files a permissions "Tous" wrote were part of it; the others went out when
    // the timer ran.
    if (tous_ && tous_->which == kTousPermissions && tous_->sel >= 0 && ModeOf(tous_->digits)) {
      for (size_t i = choices_.size(); i-- > 0;) {
        const auto& rows = tous_->rows;
        if (std::any_of(rows.begin(), rows.end(),
                        [&](const TousClick::Row& r) { return r.file == choices_[i].file; })) {
          choices_.erase(choices_.begin() + long(i));
          modesBefore.erase(modesBefore.begin() + long(i));
        }
      }
    }
    if (armed && Panel().SetPermissionsTimer().Mode() == fw::Timer::ModeOff) CheckPermissionWrites(modesBefore);
    if (refusal_) CheckRefusal(*refusal_);
    if (tous_) CheckTous(*tous_);
    CheckDialogs();
    if (!mayWrite_ && testsupport::FileWriteCalls() != writesBefore)
      Fail("an action that writes nothing wrote to a file (" +
           std::to_string(testsupport::FileWriteCalls() - writesBefore) + " writing calls)");
    if (List().ListIndex() != sel && !fault_) {
      Count("selections checked");
      CheckFieldsShowSelection();
    }
    CheckWindow();
    CheckDisk();
    // A text the program put in a field, from the file or by a refusal shown, is the one a focus
    // loss compares with; the user's own typing is not.
    // A new selection shows its file in every field, even where the text stays the same.
    const bool shown = List().ListIndex() != sel;
    for (int f = 0; f < kFieldCount; ++f)
      if (shown || (f != userEdited_ && FieldControl(f).Text() != textsBefore[f])) put_[f] = FieldControl(f).Text();
    // A fault armed and not met does not wait for a later action.
    testsupport::ResetFileCallHooks();
    testsupport::RefuseNoReplace(refuseNoReplace_);
    KeepWindowActive();
  }

  void Act() {
    const int rows = List().ListCount();
    // A user who went into a field mostly types there.
    if (FocusedField() >= 0 && Chance(0.4)) return TypeInField();
    // Drops come often while the list is short.
    int r = Int(0, 99);
    if (rows < 6 && r < 30) return DropApi();
    if (r < 7) return DropApi();
    if (r < 9) return DropReal();
    if (r < 20) return ClickRow();
    if (r < 22) return ClickBelowRows();
    if (r < 31) return FocusField();
    if (r < 45) return TypeInField();
    if (r < 52) return ValidateKey();
    if (r < 55) return ClickElsewhere();
    if (r < 59) return ClickCheckBox();
    if (r < 64) return ChoosePermission();
    if (r < 67) return WaitForTimer();
    if (r < 77) return ClickTous(Int(0, 3));
    if (r < 81) return ContextualMenu();
    if (r < 82) return ListKey();
    // Another program, as often as each of the user's own actions.
    if (r < 86) return SwapForLinkBehindTheBack();
    if (r < 90) return RecreateBehindTheBack();
    if (r < 91) return RemoveBehindTheBack();
    if (r < 92) return MoveBehindTheBack();
    if (r < 96) return ChangeDateBehindTheBack();
    if (r < 99) return ChangeModeBehindTheBack();
    return ToggleNoReplace();
  }

  // Some file systems refuse the flag that makes a rename never replace a file; the program then
  // takes another way, which must be as safe.
  void ToggleNoReplace() {
    refuseNoReplace_ = !refuseNoReplace_;
    Say(std::string("(the file system) ") + (refuseNoReplace_ ? "refuses" : "accepts") + " no-replace renames");
    testsupport::RefuseNoReplace(refuseNoReplace_);
  }

  // The file system fails one call during the next action: a write, the read of a file after a
  // write, or the opening of a file.
  void ArmFault() {
    static const std::pair<Call, const char*> writes[] = {
        {Call::UtimensAt, "utimensat"}, {Call::FchmodAt2, "fchmodat2"},     {Call::Chmod, "chmod"},
        {Call::SetXattr, "setxattr"},   {Call::RemoveXattr, "removexattr"}, {Call::RenameAt2, "renameat2"}};
    static const int errs[] = {EIO, EPERM, ENOSPC, EROFS};
    const auto [call, name] = writes[Int(0, int(std::size(writes)) - 1)];
    const int nth = Int(1, 3);
    fault_ = true;
    switch (Int(0, 2)) {
      case 0: {
        const int err = errs[Int(0, 3)];
        testsupport::FailCall(call, nth, err);
        Say(std::string("(the file system) fails ") + name + " #" + std::to_string(nth) + " with " + strerror(err));
        break;
      }
      case 1:
        testsupport::AfterCall(call, nth, [] {
          testsupport::FailCall(Call::Statx, 1, EIO);
          testsupport::FailCall(Call::GetXattr, 1, EIO);
        });
        Say(std::string("(the file system) cannot read the file back after ") + name + " #" + std::to_string(nth));
        break;
      default:
        testsupport::FailCall(Call::OpenAt, nth, EACCES);
        Say("(the file system) refuses to open a name, #" + std::to_string(nth));
        break;
    }
    Count("faults armed");
  }

  // -------------------------------------------------------------- the actions

  std::vector<Bytes> FolderFiles(bool acceptedOnly) const {
    std::vector<Bytes> out;
    for (const auto& [p, e] : Scan(folder_)) {
      if (S_ISDIR(e.mode)) continue;
      if (acceptedOnly && !List().Accepts(*fw::FolderItem::FromNativePath(p))) continue;
      out.push_back(p);
    }
    return out;
  }

  // A file's identity is taken when it is dropped; the run does not fail the calls that take it.
  void Disarm() {
    if (!fault_) return;
    testsupport::ResetFileCallHooks();
    testsupport::RefuseNoReplace(refuseNoReplace_);
    fault_ = false;
    Say("  (no call fails during a drop)");
  }

  void AfterDrop(int rowsBefore, const std::vector<Bytes>& offered) {
    for (int r = rowsBefore; r < List().ListCount(); ++r) {
      fw::FolderItemPtr f = RowFile(r);
      if (!f) return Fail("a dropped row has no file");
      const Bytes p = f->NativePath();
      if (std::find(offered.begin(), offered.end(), p) == offered.end())
        return Fail("a row stands for a file that was not dropped: " + Quote(p));
      // Files that became rows may be changed from now on; a link's writes reach the file it names.
      Dropped d{IdentityAt(p), false, {}};
      frozen_.erase(d.name);
      struct stat st;
      if (::lstat(p.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        d.link = true;
        char* real = ::realpath(p.constData(), nullptr);
        if (real) d.target = IdentityAt(Bytes(real));
        std::free(real);
        frozen_.erase(d.target);
      }
      dropped_[f.get()] = d;
    }
  }

  void DropApi() {
    Disarm();
    std::vector<Bytes> files = FolderFiles(true);
    if (files.empty()) return ClickRow();
    std::vector<Bytes> chosen;
    int n = Int(1, 4);
    for (int i = 0; i < n; ++i) chosen.push_back(Pick(files));
    std::string line = "drop (API):";
    std::vector<fw::FolderItemPtr> items;
    for (const Bytes& p : chosen) {
      line += " «" + Quote(p.mid(folder_.size() + 1)) + "»";
      items.push_back(fw::FolderItem::FromNativePath(p));
    }
    Say(line);
    int before = List().ListCount();
    AnswerDialogs();
    List().DropFiles(items);
    EditInHandWritten();
    AfterDrop(before, chosen);
  }

  // A drop takes no focus, but writes the edit in hand as leaving its field would.
  void EditInHandWritten() {
    if (!loss_) return;
    FocusLoss l = *loss_;
    loss_.reset();
    CheckFocusLoss(l);
  }

  void DropReal() {
    Disarm();
    std::vector<Bytes> all;
    // Anything of the folder, its sub-folders and the files the filter refuses included.
    for (const auto& [p, e] : Scan(folder_)) all.push_back(p);
    std::vector<Bytes> chosen;
    int n = Int(1, 3);
    for (int i = 0; i < n; ++i) chosen.push_back(Pick(all));
    std::string line = "drop (event):";
    // As a file manager sends them: addresses with the path's bytes percent-encoded, UTF-8 or not.
    Bytes list;
    for (const Bytes& p : chosen) {
      line += " «" + Quote(p.mid(root_.size() + 1)) + "»";
      list += "file://" + p.toPercentEncoding("/") + "\r\n";
    }
    Say(line);
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"), list);
    QWidget* vp = Tree_()->viewport();
    QPoint pos = vp->rect().center();
    int before = List().ListCount();
    AnswerDialogs();
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &enter);
    if (!enter.isAccepted()) return;
    QDragMoveEvent move(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    if (!move.isAccepted()) return;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &drop);
    if (drop.isAccepted()) EditInHandWritten();
    AfterDrop(before, chosen);
  }

  void ClickRow() {
    int rows = List().ListCount();
    if (rows == 0) return DropApi();
    int r = Int(0, rows - 1);
    Tree_()->scrollTo(Tree_()->model()->index(r, 0));
    QRect rect = List().RowRect(r);
    Say("click row " + std::to_string(r) + " «" + Quote(List().List(r)) + "»");
    QTest::mouseClick(Tree_()->viewport(), Qt::LeftButton, {}, rect.center());
  }

  void ClickBelowRows() {
    int rows = List().ListCount();
    QWidget* vp = Tree_()->viewport();
    int bottom = rows == 0 ? 0 : List().RowRect(rows - 1).bottom();
    if (rows > 0 && bottom + 12 >= vp->height()) {
      Tree_()->scrollToBottom();
      bottom = List().RowRect(rows - 1).bottom();
    }
    if (bottom + 12 >= vp->height()) return ClickRow();
    Say("click the list below its rows");
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(30, bottom + 8));
  }

  void FocusField() {
    int f = Int(0, kFieldCount - 1);
    Say(std::string("click in the ") + FieldName(f) + " field");
    QWidget* wdg = FieldControl(f).Widget();
    QTest::mouseClick(wdg, Qt::LeftButton, {}, QPoint(Int(2, wdg->width() - 2), wdg->height() / 2));
  }

  String TextFor(int f) {
    switch (f) {
      case kName: {
        if (Chance(0.25)) {
          // Another file's base name, to make names meet.
          std::vector<Bytes> files = FolderFiles(false);
          if (!files.empty()) return oracle::BaseName(NameOf(Pick(files)));
        }
        if (Chance(0.05)) return String(260, QLatin1Char('n'));
        return String::fromUtf8(Pick(std::vector<const char*>(std::begin(kNames), std::end(kNames))));
      }
      case kExt:
        if (Chance(0.05)) return QLatin1Char('.') + String(255, QLatin1Char('e'));
        return String::fromUtf8(Pick(std::vector<const char*>(std::begin(kExtensions), std::end(kExtensions))));
      case kCDate:
      case kMDate: {
        int r = Int(0, 17);
        // Days when the clocks go forward: 02:30 does not exist on them.
        if (r < 2) return String::fromUtf8(Pick(std::vector<const char*>{"28/03/2021", "26/03/2023", "31/03/2024"}));
        if (r < 10) {
          // One draw after another, so that a seed plays the same whatever the compiler's order.
          const int form = Int(0, 2);
          int year = form == 0 ? Int(1995, 2040) : form == 1 ? Int(0, 99) : Int(1902, 1999);
          int month = Int(1, 12), day = Int(1, 28);
          // A year of one or two digits, and a year before 2000 written in full, as a user types them.
          if (form == 1) return QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year);
          return String::asprintf("%02d/%02d/%04d", day, month, year);
        }
        static const char* odd[] = {"28/03/2021", "31/10/2021", "26/03/2023", "29/02/2021", "29/02/2024",
                                    "1/1/1",      "12/12/1999", "01/01/2500", "1/1/100",    "00/01/2020",
                                    "32/01/2020", "ab/cd",      "/",          "1//2",       "01/13/2020",
                                    "5/5/0",      "31/12/2446", "1/1/2447",   "é/1/2020",   "1.1.2020"};
        return String::fromUtf8(Pick(std::vector<const char*>(std::begin(odd), std::end(odd))));
      }
      default: {
        if (Chance(0.3))
          return QStringLiteral("%1:%2:%3")
              .arg(Int(0, 23))
              .arg(Int(0, 59), 2, 10, QLatin1Char('0'))
              .arg(Int(0, 59), 2, 10, QLatin1Char('0'));
        return String::fromUtf8(Pick(std::vector<const char*>(std::begin(kTimes), std::end(kTimes))));
      }
    }
  }

  void TypeKey(QWidget* target, QChar c) {
    if (c.unicode() < 128 && c.unicode() >= 32) QTest::keyClick(target, char(c.unicode()));
    else testsupport::PressKey(target, c.toUpper().unicode(), String(c));
  }

  void TypeInField() {
    int f = FocusedField();
    if (f < 0) return FocusField();
    QWidget* target = FieldControl(f).Widget();
    bool clear = Chance(0.7);
    String text = TextFor(f);
    // A tab typed is the key that leaves the field; a name that holds one cannot be typed whole.
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
    Say(std::string("type in the ") + FieldName(f) + " field" + (clear ? " (after clearing it)" : "") + ": «" +
        Quote(text) + "»");
    userEdited_ = f;
    if (clear) {
      int len = int(FieldControl(f).Text().size());
      QTest::keyClick(target, f <= kExt ? Qt::Key_End : Qt::Key_Down);
      for (int i = 0; i <= len; ++i) QTest::keyClick(target, Qt::Key_Backspace);
    }
    for (int i = 0; i < text.size(); ++i) {
      if (text[i].isHighSurrogate() && i + 1 < text.size()) {
        testsupport::PressKey(target, int(QChar::surrogateToUcs4(text[i], text[i + 1])), text.mid(i, 2));
        ++i;
        continue;
      }
      TypeKey(target, text[i]);
    }
    if (Chance(0.15)) {
      int back = Int(1, 3);
      Say("  then " + std::to_string(back) + " backspace(s)");
      for (int i = 0; i < back; ++i) QTest::keyClick(target, Qt::Key_Backspace);
    }
    Say("  the field reads «" + Quote(FieldControl(f).Text()) + "»");
  }

  void ValidateKey() {
    QWidget* target = QApplication::focusWidget();
    if (!target) return FocusField();
    static const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Tab, "Tab"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}};
    auto [key, name] = keys[Int(0, 3)];
    int f = FocusedField();
    Say(std::string("press ") + name + (f >= 0 ? std::string(" in the ") + FieldName(f) + " field" : ""));
    // A date field rewrites its text in the short form when it passes its check, before the focus moves.
    if (loss_ && (f == kCDate || f == kMDate)) {
      if (std::optional<String> v = oracle::Validated(loss_->texts[f])) loss_->texts[f] = *v;
      userEdited_ = f;
    }
    QTest::keyClick(target, key);
  }

  void ClickElsewhere() {
    int r = Int(0, 2);
    if (r == 0) {
      Say("click in the creator field");
      QWidget* wdg = w_.MacCreatorTxtFld().Widget();
      QTest::mouseClick(wdg, Qt::LeftButton, {}, QPoint(5, wdg->height() / 2));
    } else if (r == 1) {
      Say("click on the window's background");
      QTest::mouseClick(w_.ContentWidget(), Qt::LeftButton, {}, QPoint(590, 300));
    } else {
      Say("click on the name label");
      QWidget* wdg = w_.NameLbl().Widget();
      QTest::mouseClick(wdg, Qt::LeftButton, {}, QPoint(3, wdg->height() / 2));
    }
  }

  void ClickCheckBox() {
    QCheckBox* box = w_.VisibleChkBx().QtCheckBox();
    const int sel = List().ListIndex();
    const fw::FolderItemPtr f = sel >= 0 ? RowFile(sel) : nullptr;
    const bool wasTicked = box->isChecked();
    Say(std::string("click the check box (") + (wasTicked ? "ticked" : "unticked") + ")");
    // A focus loss that the click causes first may rename the file.
    std::optional<bool> shownBefore;
    if (f) {
      mayWrite_ = true;
      shownBefore = ExtensionShown(f->NativePath());
    }
    AnswerDialogs();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
    if (!f) return;
    const bool now = box->isChecked();
    const bool clicked = !wasTicked;
    const Bytes path = f->NativePath();
    const String what = QStringLiteral("extension visible");
    const bool shownNow = ExtensionShown(path);
    if (!Present(f)) {
      Count("check box clicks on a file gone");
      Expect(what, f->Name(), {ReportKind::kImpossible}, true);
    } else if (shownNow == clicked && shownBefore != clicked) {
      Count("check box clicks");
      if (now != clicked) Fail("the file took the check box's click, but the box went back");
      TookIt(what, f->Name());
    } else if (shownNow == clicked) {
      // Nothing to change, but a file that cannot be read, or swapped since its drop, refuses even that.
      Expect(what, f->Name(), {ReportKind::kImpossible}, false);
      if (now != clicked && now != ExtensionSeen(path))
        Fail("the check box went back to another state than the file's");
    } else if (shownNow == *shownBefore) {
      Count("check box clicks refused");
      Expect(what, f->Name(), {ReportKind::kImpossible}, true);
      if (now != ExtensionSeen(path) && !fault_) Fail("the check box went back to another state than the file's");
    } else {
      return Fail(std::string("the check box reads ") + (now ? "ticked" : "unticked") +
                  " while the file's extension is " + (shownNow ? "shown" : "hidden"));
    }
    if (List().List(sel) != (now ? f->Name() : oracle::BaseName(f->Name())))
      Fail("after the check box the row reads «" + Quote(List().List(sel)) + "»");
  }

  void ChoosePermission() {
    int which = Int(0, 2);
    int digit = Int(0, 7);
    PermissionsPupMnu* menus[] = {&Panel().UserPermPupMnu(), &Panel().GroupPermPupMnu(), &Panel().OthersPermPupMnu()};
    String shown[3];
    Digits(shown);
    // Choosing the row already shown changes nothing; a panel that shows no whole mode, or stands
    // for no file, takes no choice.
    const fw::FolderItemPtr file = Panel().FolderItemCopy;
    const std::optional<int> mode = ModeOf(shown);
    const bool chose = menus[which]->ListIndex() != digit && mode && file;
    static const char* names[] = {"owner", "group", "others"};
    Say(std::string("choose ") + std::to_string(digit) + " in the " + names[which] + " permission menu");
    menus[which]->SetListIndex(digit);
    if (!chose) return;
    auto it = std::find_if(choices_.begin(), choices_.end(), [&](const Choice& c) { return c.file == file; });
    if (it == choices_.end()) it = choices_.insert(choices_.end(), Choice{file});
    for (int i = 0; i < 3; ++i) it->digits[i] = *mode >> (6 - 3 * i) & 7;
    it->digits[which] = digit;
    it->columns |= 4 >> which;
  }

  void WaitForTimer() {
    fw::Timer& t = Panel().SetPermissionsTimer();
    if (t.Mode() == fw::Timer::ModeOff) return ChoosePermission();
    Say("wait for the permission timer");
    AnswerDialogs();
    for (int i = 0; i < 15 && t.Mode() != fw::Timer::ModeOff; ++i) fw::seams::AdvanceClock(t.Period());
    if (t.Mode() != fw::Timer::ModeOff) Fail("the permission timer never ran");
  }

  void ReadTous() {
    TousClick& t = *tous_;
    t.sel = List().ListIndex();
    t.ext = w_.FilExtTxtFld().Text();
    t.box = w_.VisibleChkBx().Value();
    bool creation = t.which == kTousCreation;
    t.dateText = (creation ? w_.CreationDateTxtFld() : static_cast<fw::TextField&>(w_.ModifDateTxtFld())).Text();
    t.timeText = (creation ? w_.CreationTimeTxtFld() : static_cast<fw::TextField&>(w_.ModifTimeTxtFld())).Text();
    Digits(t.digits);
    ReadTousRows();
  }

  void ReadTousRows() {
    TousClick& t = *tous_;
    t.rows.clear();
    for (int r = 0; r < List().ListCount(); ++r) {
      TousClick::Row row;
      row.file = RowFile(r);
      if (row.file) {
        row.name = row.file->Name();
        row.path = row.file->NativePath();
        std::optional<Entry> e = Examine(row.path);
        row.identity = e ? e->identity : Bytes();
        row.link = e && S_ISLNK(e->mode);
        // A rename reaches the name dropped, a link itself; the other writes the file it named.
        row.present = t.which == kTousExtension ? NamePresent(row.file) : Present(row.file);
        row.mtime = ModDate(row.path);
        row.birth = BirthDate(row.path);
        row.mode = Mode(row.path);
        row.shown = ExtensionShown(row.path);
        struct stat st {};
        if (::stat(row.path.constData(), &st) == 0)
          row.object = Bytes::number(qulonglong(st.st_dev)) + ':' + Bytes::number(qulonglong(st.st_ino));
      }
      t.rows.push_back(row);
    }
  }

  void ClickTous(int which) {
    static const char* names[] = {"extension", "creation date", "modification date", "permissions"};
    fw::BevelButton* buttons[] = {&w_.AllExtBvlBtn(), &w_.AllCreationDateBvlBtn(), &w_.AllModifDateBvlBtn(),
                                  &w_.AllPermissionsBvlBtn()};
    tous_ = TousClick{};
    tous_->which = which;
    ReadTous();
    Say(std::string("click «Tous» for the ") + names[which]);
    if (tous_->sel >= 0) mayWrite_ = true;
    AnswerDialogs();
    QToolButton* b = buttons[which]->QtButton();
    clickedTous_ = b;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    clickedTous_ = nullptr;
  }

  void ContextualMenu() {
    static const char* items[] = {"Supprimer sélection", "Supprimer sélection", "Supprimer tout", "", "Autre chose"};
    String item = String::fromUtf8(items[Int(0, 4)]);
    bool real = Chance(0.5);
    String answer = Chance(0.5) ? QStringLiteral("Supprimer") : QStringLiteral("Annuler");
    Say("contextual menu (" + std::string(real ? "right click" : "opened") + "): «" + Quote(item) + "»" +
        (item == QLatin1String("Supprimer tout") ? " answered «" + Quote(answer) + "»" : std::string()));
    const int rows = List().ListCount(), sel = List().ListIndex();
    fw::seams::AnswerNextDialog(answer);
    fw::seams::AnswerNextContextualMenu(item);
    QPoint at(40, 10);
    if (real) {
      QContextMenuEvent e(QContextMenuEvent::Mouse, at, Tree_()->viewport()->mapToGlobal(at));
      QApplication::sendEvent(Tree_()->viewport(), &e);
    } else {
      List().OpenContextualMenu(at.x(), at.y());
    }
    Settle();
    const auto& shown = fw::seams::ShownDialogs();
    bool confirmed = !shown.empty() && shown[0].Title == QLatin1String("Suppression de tous les fichiers") &&
                     shown[0].Pressed == QLatin1String("Supprimer");
    int expectedRows = rows;
    if (rows > 0 && item == String::fromUtf8("Supprimer sélection") && sel >= 0) expectedRows = rows - 1;
    if (rows > 0 && item == QLatin1String("Supprimer tout") && confirmed) expectedRows = 0;
    if (List().ListCount() != expectedRows)
      Fail("the list holds " + std::to_string(List().ListCount()) + " rows, " + std::to_string(expectedRows) +
           " expected");
  }

  void ListKey() {
    if (List().ListCount() == 0) return DropApi();
    bool down = Chance(0.5);
    Say(std::string("press ") + (down ? "Down" : "Up") + " in the list");
    if (!List().HasFocus() && QApplication::focusWidget() != Tree_()) Tree_()->setFocus(Qt::OtherFocusReason);
    // Giving the list the focus from code is a focus move too; its writes are checked as any other.
    if (loss_ && !FieldControl(loss_->field).HasFocus()) {
      FocusLoss l = *loss_;
      loss_.reset();
      CheckFocusLoss(l);
    }
    QTest::keyClick(Tree_(), down ? Qt::Key_Down : Qt::Key_Up);
  }

  std::vector<Bytes> Movable() const {
    std::vector<Bytes> out;
    for (const auto& [p, e] : Scan(folder_)) {
      if (S_ISDIR(e.mode) || p.mid(folder_.size() + 1).contains('/')) continue;
      if (std::find(immutable_.begin(), immutable_.end(), p) != immutable_.end()) continue;
      out.push_back(p);
    }
    return out;
  }

  void RemoveBehindTheBack() {
    std::vector<Bytes> files = Movable();
    if (files.size() < 10) return ClickRow();
    Bytes p = Pick(files);
    Bytes id = IdentityAt(p);
    Say("(behind the program's back) remove «" + Quote(p.mid(folder_.size() + 1)) + "»");
    ::unlink(p.constData());
    if (--expected_[id] == 0) expected_.erase(id);
    frozen_.erase(id);
  }

  void MoveBehindTheBack() {
    std::vector<Bytes> files = Movable();
    if (files.empty()) return ClickRow();
    Bytes p = Pick(files);
    Bytes name = p.mid(p.lastIndexOf('/') + 1);
    int dot = int(name.lastIndexOf('.'));
    Bytes to = folder_ + "/zz-déplacé-" + Bytes::number(++contents_) + (dot > 0 ? name.mid(dot) : Bytes(".txt"));
    Say("(behind the program's back) rename «" + Quote(name) + "» to «" + Quote(to.mid(folder_.size() + 1)) + "»");
    Bytes id = IdentityAt(p);
    ::rename(p.constData(), to.constData());
    auto it = frozen_.find(id);
    if (it != frozen_.end()) it->second = {to, *Examine(to)};
  }

  // A listed file that its row's path still names, neither locked nor in a sub-folder; often the
  // selected one, whose fields show it.
  std::optional<Bytes> ListedFile() {
    std::vector<Bytes> out;
    Bytes selected;
    for (int r = 0; r < List().ListCount(); ++r) {
      fw::FolderItemPtr f = RowFile(r);
      if (!f || !Present(f)) continue;
      Bytes p = f->NativePath();
      struct stat st;
      if (::lstat(p.constData(), &st) != 0 || !S_ISREG(st.st_mode) || p.mid(folder_.size() + 1).contains('/')) continue;
      if (std::find(immutable_.begin(), immutable_.end(), p) != immutable_.end()) continue;
      out.push_back(p);
      if (r == List().ListIndex()) selected = p;
    }
    if (out.empty()) return std::nullopt;
    if (!selected.isEmpty() && Chance(0.7)) return selected;
    return Pick(out);
  }

  // Another program sets a listed file's date: no pass through a field may undo it.
  void ChangeDateBehindTheBack() {
    std::optional<Bytes> p = ListedFile();
    if (!p) return ClickRow();
    Civil c{Int(2010, 2030), Int(1, 12), Int(1, 28), Int(0, 23), Int(0, 59), Int(0, 59)};
    std::vector<int64_t> when = oracle::Instants(c);
    if (when.empty()) return ClickRow();
    Say("(behind the program's back) «" + Quote(p->mid(folder_.size() + 1)) + "» gets the modification time " +
        Quote(oracle::Show(c)));
    struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(when[0]), 0}};
    ::utimensat(AT_FDCWD, p->constData(), times, AT_SYMLINK_NOFOLLOW);
    Count("dates changed behind the back");
  }

  // Another program changes a listed file's mode, its owner's read permission too: no display may
  // write it back.
  void ChangeModeBehindTheBack() {
    std::optional<Bytes> p = ListedFile();
    if (!p) return ClickRow();
    struct stat st;
    ::lstat(p->constData(), &st);
    const mode_t mode = (st.st_mode & 07000) | mode_t(Int(0, 0777));
    Say("(behind the program's back) «" + Quote(p->mid(folder_.size() + 1)) + "» gets the mode " +
        QByteArray::number(int(mode), 8).toStdString());
    ::chmod(p->constData(), mode);
    Count("modes changed behind the back");
  }

  // A new file of the same name, which the program has never been given, in place of the one it
  // knows.
  void TakeTheName(const Bytes& path, const Bytes& newId) {
    replaced_.insert(path);
    expected_[newId]++;
    frozen_[newId] = {path, *Examine(path)};
  }

  // A listed file is moved aside and a link to another file takes its name: no write may follow the
  // link, nor reach the file moved aside.
  void SwapForLinkBehindTheBack() {
    std::optional<Bytes> p = ListedFile();
    if (!p || contents_ > 400) return ClickRow();
    const Bytes n = Bytes::number(++contents_);
    const Bytes target = folder_ + "/zz-cible-" + n + ".txt", aside = folder_ + "/zz-remplacé-" + n + ".txt";
    WriteFile(target, NewContent("cible"), 0644);
    Say("(behind the program's back) «" + Quote(p->mid(folder_.size() + 1)) + "» is moved to «" +
        Quote(aside.mid(folder_.size() + 1)) + "» and a link to «" + Quote(target.mid(folder_.size() + 1)) +
        "» takes its name");
    const Bytes movedId = IdentityAt(*p);
    if (::rename(p->constData(), aside.constData()) != 0) return;
    ::symlink(target.constData(), p->constData());
    Count("files swapped for a link");
    // Neither is the program's to write until it is dropped itself.
    expected_[IdentityAt(target)]++;
    frozen_[IdentityAt(target)] = {target, *Examine(target)};
    frozen_[movedId] = {aside, *Examine(aside)};
    TakeTheName(*p, IdentityAt(*p));
  }

  // A listed file is removed and a new one made under its name, most often under its very inode
  // number: no write may reach the new one.
  void RecreateBehindTheBack() {
    std::optional<Bytes> p = ListedFile();
    if (!p) return ClickRow();
    struct stat before {};
    ::lstat(p->constData(), &before);
    const Bytes oldId = IdentityAt(*p);
    ::unlink(p->constData());
    if (--expected_[oldId] == 0) expected_.erase(oldId);
    WriteFile(*p, NewContent("recréé"), int(before.st_mode & 0777));
    struct stat after {};
    ::lstat(p->constData(), &after);
    const bool sameInode = after.st_ino == before.st_ino;
    Say("(behind the program's back) «" + Quote(p->mid(folder_.size() + 1)) + "» is removed and made anew" +
        (sameInode ? " under the same inode" : ""));
    Count(sameInode ? "files recreated under their inode" : "files recreated");
    TakeTheName(*p, IdentityAt(*p));
  }

  void AnswerDialogs() {
    static const char* answers[] = {"Continuer", "Continuer", "", "Annuler", "Supprimer"};
    for (int i = 0; i < 3; ++i) fw::seams::AnswerNextDialog(String::fromLatin1(answers[Int(0, 4)]));
  }

  // -------------------------------------------------------------- the checks

  void CheckFocusLoss(const FocusLoss& l) {
    if (l.sel < 0 || !l.file) return;
    const fw::FolderItemPtr& f = l.file;
    if (l.field == kName || l.field == kExt) return CheckRename(l);
    const bool creation = l.field == kCDate || l.field == kCTime;
    const String what = creation ? String::fromUtf8("date de création") : QStringLiteral("date de modification");
    const int df = creation ? kCDate : kMDate, tf = creation ? kCTime : kMTime;
    std::optional<timespec> mtimeNow = ModTime(f->NativePath());
    const bool mtimeKept = (!l.mtime && !mtimeNow) || (l.mtime && mtimeNow && SameTime(*l.mtime, *mtimeNow));
    // A text left as the program put it asks for nothing, whatever the file holds now: a date set
    // by another program since the display stands.
    if (l.texts[l.field] == l.put[l.field]) {
      if (!mtimeKept)
        Fail("passing through the " + std::string(FieldName(l.field)) + " field changed the modification date");
      return Count("fields passed through");
    }
    std::optional<Civil> d = oracle::Intended(l.texts[df], l.texts[tf]);
    if (!d) {
      if (!mtimeKept) Fail("leaving the " + std::string(FieldName(l.field)) + " field with no date wrote one");
      return;
    }
    // The file's own date, written otherwise: no call, and the fields now stand for it. Only the
    // file dropped counts: what took its name is no reason to write nothing.
    std::optional<Civil> before =
        !l.present ? std::nullopt
        : creation ? l.birth
                   : (l.mtime ? std::optional<Civil>(oracle::FromEpoch(l.mtime->tv_sec)) : std::nullopt);
    if (before && *d == *before) {
      if (!mtimeKept) Fail("leaving the " + std::string(FieldName(l.field)) + " field rewrote the file's own date");
      put_[df] = l.texts[df];
      put_[tf] = l.texts[tf];
      return;
    }
    Say("  leaving the " + std::string(FieldName(l.field)) + " field asks for " + Quote(oracle::Show(d)));
    if (!creation && l.present && Present(f) && ModDate(f->NativePath()) == d) {
      put_[df] = l.texts[df];
      put_[tf] = l.texts[tf];
      TookIt(what, f->Name());
      return Count("dates written");
    }
    if (!creation && mtimeKept && MustTake(l, *d) && !fault_)
      return Fail("leaving the " + std::string(FieldName(l.field)) + " field: " + Quote(oracle::Show(d)) +
                  " was refused by a file that can take it");
    if (creation || mtimeKept) {
      Count("dates refused");
      Refused(creation ? kTousCreation : kTousModification, l, what);
      return;
    }
    if (fault_) return Expect(what, f->Name(), {ReportKind::kOtherwise}, true);
    Fail("leaving the " + std::string(FieldName(l.field)) + " field with «" + Quote(l.texts[df]) + " " +
         Quote(l.texts[tf]) + "»: the file shows " + Quote(oracle::Show(ModDate(f->NativePath()))) + ", " +
         Quote(oracle::Show(d)) + " expected");
  }

  void CheckRename(const FocusLoss& l) {
    const fw::FolderItemPtr& f = l.file;
    const String wanted = l.texts[kName] + l.texts[kExt];
    auto named = [&] { return f->Name() == wanted || f->NameBytes() == wanted.toUtf8(); };
    // Fields left as the program put them ask for nothing.
    if (l.texts[kName] == l.put[kName] && l.texts[kExt] == l.put[kExt]) {
      if (f->NativePath() != l.path) Fail("leaving the name fields as they were renamed the file");
      return Count("names left as they were");
    }
    if (Exists(f->NativePath()) && named() && IdentityAt(f->NativePath()) == l.identity) {
      if (f->NativePath() != l.path && IdentityAt(l.path) == l.identity) {
        // Moved where the old name could not go after it: the file has both names, and says so.
        if (!fault_) return Fail("a rename left the file under both names");
        Expect(QStringLiteral("nom"), l.name, {ReportKind::kOtherwise}, true);
        expected_[l.identity]++;
        return Count("renames that kept the old name too");
      }
      Count(f->NativePath() == l.path ? "names written as the file had them" : "renames");
      const String row = l.box ? wanted : l.texts[kName];
      if (List().List(l.sel) != row)
        Fail("after the rename to «" + Quote(wanted) + "» the row reads «" + Quote(List().List(l.sel)) + "»");
      put_[kName] = l.texts[kName];
      put_[kExt] = l.texts[kExt];
      TookIt(QStringLiteral("nom"), l.name);
      return;
    }
    if (f->NativePath() == l.path) {
      Count("renames refused");
      Refused(kTousExtension, l, QStringLiteral("nom"));
      return;
    }
    Fail("leaving the " + std::string(FieldName(l.field)) + " field: the file is «" + Quote(f->NativePath()) +
         "», neither renamed to «" + Quote(wanted) + "» nor where it was");
  }

  // A refused write of a focus loss: said by its own report once the action is over, or by the
  // "Tous" of its kind that the same click pressed.
  void Refused(int kind, const FocusLoss& l, const String& what) {
    const bool byTous = tous_ && tous_->sel >= 0 && tous_->which == kind;
    Expect(what, kind == kTousExtension ? l.name : l.file->Name(), {ReportKind::kImpossible}, !byTous);
    if (byTous) return Count("refusals reported by «Tous»");
    refusal_ = Refusal{kind, l.sel, l.file};
  }

  // A modification date that nothing stops: the file is the one listed, at its path, not locked,
  // and the date is one ext4 holds at a local time that exists.
  bool MustTake(const FocusLoss& l, const Civil& d) const {
    const Bytes p = l.file->NativePath();
    std::optional<Entry> e = Examine(p);
    if (!e || p != l.path || e->identity != l.identity || !S_ISREG(e->mode) || !l.present) return false;
    if (std::find(immutable_.begin(), immutable_.end(), p) != immutable_.end()) return false;
    if (d.year < 1902 || d.year > 2445) return false;
    return !oracle::Instants(d).empty();
  }

  // Once the action is over, the fields of a refused write show what the file holds.
  void CheckRefusal(const Refusal& r) {
    if (fault_ || List().ListIndex() != r.sel || RowFile(r.sel) != r.file) return;
    const Bytes p = r.file->NativePath();
    const bool present = Present(r.file);
    std::string wrong;
    if (r.kind == kTousExtension) {
      const String name = r.file->Name();
      if (w_.FileNameTxtFld().Text() != oracle::BaseName(name) ||
          w_.FilExtTxtFld().Text() != oracle::ExtensionPart(name))
        wrong = Quote(w_.FileNameTxtFld().Text() + w_.FilExtTxtFld().Text()) + " for " + Quote(name);
    } else {
      std::optional<Civil> kept;
      if (present) kept = r.kind == kTousCreation ? BirthDate(p) : ModDate(p);
      const int df = r.kind == kTousCreation ? kCDate : kMDate, tf = r.kind == kTousCreation ? kCTime : kMTime;
      const String want =
          kept ? oracle::DayText(*kept) + QLatin1Char(' ') + oracle::TimeText(*kept) : QStringLiteral(" ");
      const String have = FieldControl(df).Text() + QLatin1Char(' ') + FieldControl(tf).Text();
      if (have != want) wrong = Quote(have) + " for " + Quote(want);
    }
    if (!wrong.empty()) Fail("after a refused write the fields read " + wrong);
  }

  // The choices waiting for the timer are written, each to its file: its digits over the others as
  // the file had them just before. Two items of one file (dropped twice, or a link and its file)
  // write it one after the other.
  void CheckPermissionWrites(const std::vector<std::optional<int>>& before) {
    const String what = QStringLiteral("permissions");
    std::map<Bytes, int> after;  // by file: what the writes so far leave it
    std::vector<Bytes> key(choices_.size());
    std::vector<int> wanted(choices_.size());
    for (size_t i = 0; i < choices_.size(); ++i) {
      const Choice& c = choices_[i];
      struct stat st {};
      if (Present(c.file) && ::stat(c.file->NativePath().constData(), &st) == 0)
        key[i] = Bytes::number(qulonglong(st.st_dev)) + ':' + Bytes::number(qulonglong(st.st_ino));
      auto it = key[i].isEmpty() ? after.end() : after.find(key[i]);
      const std::optional<int> from = it != after.end() ? std::optional<int>(it->second) : before[i];
      wanted[i] = 0;
      for (int k = 0; k < 3; ++k) {
        const int shift = 6 - 3 * k;
        wanted[i] |= ((c.columns & (4 >> k)) || !from ? c.digits[k] : (*from >> shift) & 7) << shift;
      }
      if (!key[i].isEmpty()) after[key[i]] = wanted[i];
    }
    for (size_t i = 0; i < choices_.size(); ++i) {
      const Choice& c = choices_[i];
      const std::optional<int> now = Mode(c.file->NativePath());
      const bool present = !key[i].isEmpty();
      const int last = present ? after[key[i]] : wanted[i];
      Say("  the choice for «" + Quote(c.file->Name()) + "» asks for " +
          QByteArray::number(wanted[i], 8).toStdString() + "; the file holds " +
          QByteArray::number(now.value_or(-1), 8).toStdString() + (present ? "" : ", and is not the file dropped"));
      if (present && now && *now == last) {
        Count("permission writes");
        // A choice that changes nothing may still be refused by a file swapped since its drop.
        if (before[i] == wanted[i]) Expect(what, c.file->Name(), {ReportKind::kImpossible}, false);
        TookIt(what, c.file->Name());
        continue;
      }
      if (present && now != before[i])
        return Fail("a permission choice wrote " + QByteArray::number(now.value_or(-1), 8).toStdString() + " over " +
                    QByteArray::number(before[i].value_or(-1), 8).toStdString() + ", " +
                    QByteArray::number(last, 8).toStdString() + " expected");
      // A file that took the name of the one chosen for is not written: the disk's check holds it
      // when it was never listed, and another row may have written it when it was.
      Count("permission writes refused");
      // A choice that did not reach its file would otherwise pass for done.
      Expect(what, c.file->Name(), {ReportKind::kImpossible}, true);
    }
    choices_.clear();
  }

  static const String& TousTitle(int which) {
    static const String titles[] = {QStringLiteral("Modification de l'extension"),
                                    String::fromUtf8("Modification de la date de création"),
                                    QStringLiteral("Changement de la date de modification"),
                                    QStringLiteral("Modification des permissions de fichiers")};
    return titles[which];
  }

  // What a row's file holds now for the action, and whether that is what was asked.
  struct RowNow {
    bool took = false, asItWas = false;
  };
  RowNow RowState(const TousClick& t, const TousClick::Row& row) const {
    const Bytes p = row.file->NativePath();
    RowNow n;
    switch (t.which) {
      case kTousExtension: {
        const String base = oracle::BaseName(row.name);
        const bool named = row.file->Name() == base + t.ext || row.file->NameBytes() == (base + t.ext).toUtf8();
        n.took = row.present && named && Exists(p) && IdentityAt(p) == row.identity;
        n.asItWas = p == row.path && (!row.present || IdentityAt(p) == row.identity);
        break;
      }
      case kTousCreation: {
        const std::optional<Civil> d = oracle::Intended(t.dateText, t.timeText);
        n.took = d && row.present && Present(row.file) && BirthDate(p) == d;
        n.asItWas = BirthDate(p) == row.birth;
        break;
      }
      case kTousModification: {
        const std::optional<Civil> d = oracle::Intended(t.dateText, t.timeText);
        n.took = d && row.present && Present(row.file) && ModDate(p) == d;
        n.asItWas = ModDate(p) == row.mtime;
        break;
      }
      default: {
        String digits[3] = {t.digits[0], t.digits[1], t.digits[2]};
        n.took = ModeOf(digits) && row.present && Present(row.file) && Mode(p) == ModeOf(digits);
        n.asItWas = Mode(p) == row.mode;
        break;
      }
    }
    return n;
  }

  // Every report of a "Tous" is held against the disk: its counts, each file it names and what it
  // says of it, each file it does not name, and the date it quotes.
  void CheckTous(const TousClick& t) {
    std::vector<fw::seams::ShownDialog> mine;
    for (const auto& d : fw::seams::ShownDialogs())
      if (d.Title == TousTitle(t.which)) mine.push_back(d);
    if (t.sel < 0) {
      if (!mine.empty()) Fail("«Tous» spoke with no row selected");
      return;
    }
    if (mine.size() > 1) return Fail("«Tous» showed " + std::to_string(mine.size()) + " reports");
    if (mine.empty() && t.which != kTousExtension) return Fail("«Tous» said nothing");
    const String message = mine.empty() ? String() : mine[0].Message;
    const String explanation = mine.empty() ? String() : mine[0].Explanation;
    if (!mine.empty()) Say("  «Tous» says «" + Quote(message) + "» «" + Quote(explanation) + "»");
    const std::optional<oracle::Counts> parsed =
        mine.empty() ? std::nullopt : oracle::ParseCounts(message, t.which == kTousExtension);
    const bool partial = parsed.has_value();
    const oracle::Counts counts = parsed.value_or(oracle::Counts{});
    Count(std::string(partial ? "partial" : "complete") + " «Tous»");
    if (!mine.empty() && mine[0].Icon != (partial ? 1 : 0))
      return Fail("«Tous» reported «" + Quote(message) + "» with icon " + std::to_string(mine[0].Icon));
    oracle::Lines lines = partial ? oracle::ParseLines(explanation) : oracle::Lines{};

    // What each row's file holds now. A file that two rows reach (two items dropped for one name,
    // or a file and a link to it) takes what either row writes.
    auto reach = [&](const TousClick::Row& row) { return t.which == kTousExtension ? row.path : row.object; };
    std::map<Bytes, int> reached;
    for (const TousClick::Row& row : t.rows)
      if (row.file && !reach(row).isEmpty()) reached[reach(row)]++;
    std::vector<RowNow> state(t.rows.size());
    int files = 0;
    for (size_t r = 0; r < t.rows.size(); ++r) {
      if (!t.rows[r].file) continue;
      ++files;
      state[r] = RowState(t, t.rows[r]);
      if (reached[reach(t.rows[r])] > 1) state[r].asItWas = true;
    }
    // Whether a line can be about a row: its name, and what it says against what the file holds.
    auto fits = [&](const oracle::Line& line, size_t r) {
      const TousClick::Row& row = t.rows[r];
      const RowNow& n = state[r];
      switch (line.kind) {
        case oracle::Line::kFailed: return line.name == row.name && n.asItWas;
        case oracle::Line::kUnverified: return n.took && (line.name == row.name || line.name == row.file->Name());
        case oracle::Line::kOtherwise:
          // Renamed, the old name still there: the file has both names.
          if (t.which == kTousExtension && n.took && row.file->NativePath() != row.path &&
              IdentityAt(row.path) == row.identity)
            return line.name == row.name;
          return line.name == row.name && !n.took && !n.asItWas;
        case oracle::Line::kFlagFailed:
          return n.took && line.name == row.file->Name() &&
                 (row.link || row.shown == t.box || ExtensionShown(row.file->NativePath()) != t.box);
      }
      return false;
    };
    // Each line goes to one row it can be about: two listed files may bear one name, in two folders.
    std::string wrong;
    // A row takes at most one line of each kind.
    std::vector<std::set<oracle::Line::Kind>> lineKinds(t.rows.size());
    for (const oracle::Line& line : lines.named) {
      // A row whose file did not take the change needs a line most.
      size_t found = t.rows.size();
      for (int pass = 0; pass < 2; ++pass)
        for (size_t r = 0; r < t.rows.size() && found == t.rows.size(); ++r)
          if (t.rows[r].file && !lineKinds[r].count(line.kind) && fits(line, r) && (pass == 1 || !state[r].took))
            found = r;
      if (found == t.rows.size()) {
        wrong += " «" + Quote(line.name) + "» is said " +
                 (line.kind == oracle::Line::kFailed       ? "not changed"
                  : line.kind == oracle::Line::kUnverified ? "changed and not read back"
                  : line.kind == oracle::Line::kOtherwise  ? "changed otherwise"
                                                           : "renamed without its extension visibility") +
                 ", which is not what any listed file holds;";
        continue;
      }
      lineKinds[found].insert(line.kind);
    }
    std::optional<Civil> changedHolds;
    for (size_t r = 0; r < t.rows.size(); ++r) {
      const TousClick::Row& row = t.rows[r];
      if (!row.file) continue;
      const RowNow& n = state[r];
      const std::string who = "«" + Quote(row.name) + "»";
      // Renamed, the old name still there: the file has both names, which only a report that
      // lists it can say.
      if (t.which == kTousExtension && n.took && row.file->NativePath() != row.path &&
          IdentityAt(row.path) == row.identity) {
        expected_[row.identity]++;
        if (!lines.truncated && !lineKinds[r].count(oracle::Line::kOtherwise))
          wrong += " " + who + " bears its old name and its new one, and nothing says so;";
      }
      if (lineKinds[r].empty() && !lines.truncated) {
        // Not named: it took the change, all of it.
        if (!n.took) wrong += " " + who + " is said changed but is not (now «" + Quote(row.file->NativePath()) + "»);";
        if (n.took && t.which == kTousExtension && !row.link && ExtensionShown(row.file->NativePath()) != t.box)
          wrong += " " + who + " was renamed but its extension visibility not set, and nothing says so;";
      }
      if (n.took && t.which == kTousModification) changedHolds = ModDate(row.file->NativePath());
      // The row shows the old base name, with the typed extension when the box is ticked.
      const String base = oracle::BaseName(row.name);
      if (t.which == kTousExtension && !row.link && n.took && List().List(int(r)) != (t.box ? base + t.ext : base))
        wrong += " the row of " + who + " reads «" + Quote(List().List(int(r))) + "»;";
    }
    if (!wrong.empty()) return Fail("«Tous» reported «" + Quote(message) + "»:" + wrong + "\n" + Quote(explanation));
    if (partial) {
      const int notChanged = counts.failed + counts.otherwise;
      if (counts.rows != int(t.rows.size()) || counts.changed + notChanged != files)
        return Fail("«Tous» reported «" + Quote(message) + "» for " + std::to_string(files) + " files in " +
                    std::to_string(t.rows.size()) + " rows");
      const int listed = int(lines.named.size());
      const int sum = counts.failed + counts.otherwise + counts.unverified + counts.flagFailed;
      if (!lines.truncated && listed != sum)
        return Fail("«Tous» counts " + std::to_string(sum) + " files and names " + std::to_string(listed));
    } else if (!mine.empty()) {
      const String now = t.which == kTousPermissions
                             ? QStringLiteral("Modification des permissions de %1 fichiers avec succès")
                         : t.which == kTousCreation
                             ? String::fromUtf8("La date de création des %1 fichiers a été modifiée avec succès")
                             : String::fromUtf8(
                                   "Changement de la date de modification réalisées sur %1 fichiers "
                                   "avec succès");
      if (message != now.arg(t.rows.size())) return Fail("«Tous» reported «" + Quote(message) + "»");
    }
    // A date report quotes the date the changed files now hold.
    if (t.which == kTousModification && changedHolds) {
      const String quoted = String::fromUtf8("Date : ") + oracle::DayText(*changedHolds) +
                            QStringLiteral(" - Heure : ") + oracle::TimeText(*changedHolds);
      if (!explanation.section(QLatin1Char('\n'), 0, 0).endsWith(quoted))
        return Fail("«Tous» set " + Quote(oracle::Show(changedHolds)) + " and says «" + Quote(explanation) + "»");
    }
    // The fields the action showed again stand for the selected file now.
    if (t.which == kTousExtension) put_[kName] = FieldControl(kName).Text(), put_[kExt] = FieldControl(kExt).Text();
    if ((t.which == kTousCreation || t.which == kTousModification) && oracle::Intended(t.dateText, t.timeText)) {
      const int df = t.which == kTousCreation ? kCDate : kMDate, tf = t.which == kTousCreation ? kCTime : kMTime;
      put_[df] = FieldControl(df).Text();
      put_[tf] = FieldControl(tf).Text();
    }
    if (List().ListIndex() != t.sel) Fail("«Tous» changed the selection");
    if (Panel().FolderItemCopy != w_.EditedFolderItem) Fail("after «Tous» the panel shows another file");
  }

  // Every report of one write matches a write the run expects to be said, and every write the run
  // expects to be said is.
  void CheckDialogs() {
    std::vector<Expected> open = expected;
    for (const auto& d : fw::seams::ShownDialogs()) {
      std::optional<oracle::WriteReport> r = oracle::ParseWriteReport(d.Title, d.Message);
      if (r) {
        if (d.Explanation.isEmpty()) return Fail("a report gives no reason: «" + Quote(d.Message) + "»");
        if (d.Icon != 1) return Fail("a report of a write without the warning icon: «" + Quote(d.Message) + "»");
        auto it = std::find_if(open.begin(), open.end(), [&](const Expected& e) {
          return e.what == r->what && e.name == r->name && e.kinds.count(r->kind);
        });
        if (it == open.end())
          return Fail("a report says «" + Quote(d.Title) + "» «" + Quote(d.Message) + "» («" + Quote(d.Explanation) +
                      "»), which is not what the file holds");
        open.erase(it);
        continue;
      }
      bool known = d.Title == QLatin1String("Suppression de tous les fichiers");
      for (int i = 0; i < 4; ++i) known = known || (tous_ && d.Title == TousTitle(i) && tous_->which == i);
      if (!known) return Fail("an unexpected dialog: «" + Quote(d.Title) + "» «" + Quote(d.Message) + "»");
    }
    for (const Expected& e : open) {
      if (!e.required) continue;
      std::string shown;
      for (const auto& d : fw::seams::ShownDialogs()) shown += " «" + Quote(d.Title) + ": " + Quote(d.Message) + "»";
      return Fail("a write of the " + Quote(e.what) + " of «" + Quote(e.name) + "» failed and nothing said so" +
                  (shown.empty() ? std::string() : "; the reports:" + shown));
    }
  }

  // A new selection shows what its dropped file holds now, and nothing of a file that took its
  // name since; no selection shows nothing.
  void CheckFieldsShowSelection() {
    const int sel = List().ListIndex();
    String digits[3];
    Digits(digits);
    const fw::TextField* texts[] = {&w_.FileNameTxtFld(),     &w_.FilExtTxtFld(),    &w_.CreationDateTxtFld(),
                                    &w_.CreationTimeTxtFld(), &w_.ModifDateTxtFld(), &w_.ModifTimeTxtFld(),
                                    &w_.MacCreatorTxtFld()};
    String want[7], wantDigits[3];
    // The box of a file gone is not looked at.
    bool wantBox = false, checkBox = true;
    if (sel >= 0) {
      fw::FolderItemPtr f = RowFile(sel);
      const Bytes p = f->NativePath();
      const String name = f->Name();
      want[0] = oracle::BaseName(name);
      want[1] = oracle::ExtensionPart(name);
      checkBox = false;
      if (Present(f)) {
        std::optional<Civil> born = BirthDate(p), modified = ModDate(p);
        if (born) want[2] = oracle::DayText(*born), want[3] = oracle::TimeText(*born);
        if (modified) want[4] = oracle::DayText(*modified), want[5] = oracle::TimeText(*modified);
        want[6] = Creator(p);
        wantBox = ExtensionSeen(p);
        checkBox = true;
        if (std::optional<int> m = Mode(p)) {
          int shown[3] = {*m >> 6 & 7, *m >> 3 & 7, *m & 7};
          // A choice still waiting for the timer stays on show.
          for (const Choice& c : choices_)
            if (c.file == f)
              for (int i = 0; i < 3; ++i)
                if (c.columns & (4 >> i)) shown[i] = c.digits[i];
          for (int i = 0; i < 3; ++i) wantDigits[i] = String::number(shown[i]);
        }
      }
    }
    std::string diff;
    for (int i = 0; i < 7; ++i)
      if (texts[i]->Text() != want[i]) diff += " «" + Quote(texts[i]->Text()) + "» for «" + Quote(want[i]) + "»";
    for (int i = 0; i < 3; ++i)
      if (digits[i] != wantDigits[i]) diff += " digit «" + Quote(digits[i]) + "» for «" + Quote(wantDigits[i]) + "»";
    if (checkBox && w_.VisibleChkBx().Value() != wantBox) diff += " the check box";
    if (!diff.empty())
      Fail((sel >= 0 ? "the fields of the selected row, «" + Quote(List().List(sel)) + "», do not show its file:"
                     : std::string("with no selection, fields show:")) +
           diff);
  }

  void CheckWindow() {
    int n = List().ListCount();
    String title = String::fromUtf8("Modification des propriétés des fichiers");
    if (n > 0) title += QStringLiteral(" - %1 fichier(s)").arg(n);
    if (w_.Title() != title) Fail("the title reads «" + Quote(w_.Title()) + "»");
    // With no row selected the panel stands for no file, so that a choice then goes nowhere.
    if (Panel().FolderItemCopy != (List().ListIndex() >= 0 ? w_.EditedFolderItem : nullptr))
      Fail("the panel and the fields show different files");
    for (int r = 0; r < n; ++r) {
      fw::FolderItemPtr f = RowFile(r);
      if (!f) return Fail("row " + std::to_string(r) + " has no file");
      if (!f->NativePath().startsWith(folder_ + '/'))
        return Fail("row " + std::to_string(r) + " stands for «" + Quote(f->NativePath()) + "», outside the folder");
    }
  }

  void CheckDisk() {
    Tree now = Scan(folder_);
    std::map<Bytes, int> have;
    std::map<Bytes, Bytes> pathOf;
    for (const auto& [p, e] : now) {
      if (S_ISDIR(e.mode)) continue;
      have[e.identity]++;
      pathOf[e.identity] = p;
    }
    if (have != expected_) {
      std::string diff;
      for (const auto& [id, n] : expected_)
        if (have[id] < n) diff += " missing " + Quote(id);
      for (const auto& [id, n] : have)
        if (n > expected_[id]) diff += " unknown " + Quote(id) + " at «" + Quote(pathOf[id]) + "»";
      return Fail("the folder's files changed:" + diff);
    }
    for (const auto& [id, was] : frozen_) {
      if (id.startsWith("d:")) continue;
      auto at = pathOf.find(id);
      if (at == pathOf.end()) return Fail("a file never listed is gone: «" + Quote(was.first) + "»");
      // A file left under two names by a rename is found under the one the test knows.
      if (auto known = now.find(was.first); known != now.end() && known->second.identity == id) at->second = was.first;
      const Entry& e = now[at->second];
      // The test's own reads of a file closed to its owner move its change time.
      const bool ctimeKept = e.granted || was.second.granted || SameTime(e.ctime, was.second.ctime);
      if (at->second != was.first || e.mode != was.second.mode || !SameTime(e.mtime, was.second.mtime) || !ctimeKept ||
          e.xattrs != was.second.xattrs)
        return Fail("a file never listed was touched: «" + Quote(was.first) + "» is now «" + Quote(at->second) + "»");
    }
    Tree outside = Scan(outside_);
    bool same = outside.size() == outsideBefore_.size();
    for (auto a = outside.begin(), b = outsideBefore_.begin(); same && a != outside.end(); ++a, ++b)
      same = a->first == b->first && a->second.identity == b->second.identity && a->second.mode == b->second.mode &&
             SameTime(a->second.mtime, b->second.mtime) && SameTime(a->second.ctime, b->second.ctime) &&
             a->second.xattrs == b->second.xattrs;
    if (!same) return Fail("something outside the folder changed");
    struct stat st;
    ::lstat(root_.constData(), &st);
    if (!SameTime(st.st_mtim, rootMtime_)) Fail("the folder above the work folder changed");
  }

  void KeepWindowActive() {
    QWidget* win = w_.NativeWindow();
    if (QApplication::activeWindow() == win) return;
    win->activateWindow();
    if (!QTest::qWaitForWindowActive(win, 500)) Say("  (the window could not be made active again)");
  }
};

uint64_t SeedForThisRun() {
  if (const char* s = std::getenv("BRENVALTIQUE_SEED")) return std::strtoull(s, nullptr, 10);
  std::random_device rd;
  return (uint64_t(rd()) << 32 | rd()) ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

int ActionsForThisRun() {
  if (const char* s = std::getenv("BRENVALTIQUE_ACTIONS")) return std::max(1, std::atoi(s));
  return 3000;
}

TEST(WholeProgram, RandomUserActionsLoseNothingAndReportTheTruth) {
  testsupport::EnsureApplication();
  const uint64_t seed = SeedForThisRun();
  const int actions = ActionsForThisRun();
  std::printf("randomized: seed %llu, %d actions (replay with BRENVALTIQUE_SEED=%llu)\n",
              static_cast<unsigned long long>(seed), actions, static_cast<unsigned long long>(seed));
  std::fflush(stdout);

  testsupport::TempFolder dir;
  MainWindow& w = MainWindow::Instance();
  ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
  fw::seams::SetDefaultDialogAnswer(QString());

  crashLog.clear();
  WatchForCrashes();
  RandomRun run(w, seed, dir.Path());
  run.Setup();
  run.Play(actions);
  run.Teardown();
  std::printf("randomized: %s\n", run.Summary().c_str());
  StopWatchingForCrashes();

  fw::seams::ResetDialogs();
  fw::seams::ResetContextualMenu();
  w.Close();
  fw::DestroyClosedWindows();
}

}  // namespace
