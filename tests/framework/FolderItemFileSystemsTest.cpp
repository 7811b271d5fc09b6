// What file systems do to a FolderItem's writes: an inode number given again to a new file, a write
// the file cannot be read back after, names that differ only in letter case, a modification time that
// is not taken alone.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>

#include "framework/FolderItem.h"
#include "support/FatFolder.h"
#include "support/FileCallHooks.h"
#include "support/Support.h"

using namespace fw;
using testsupport::Call;

namespace {

const char kFinderInfo[] = "user.com.apple.FinderInfo";
const QString kReplaced = QStringLiteral("Le fichier a été remplacé depuis son ajout à la liste");
constexpr time_t kOldTime = 946728000;

struct OnDisk {
  ino_t ino = 0;
  mode_t mode = 0;
  time_t mtime = 0;
  long mtimeNanos = 0;
  std::string info;
  bool operator==(const OnDisk&) const = default;
};

OnDisk Look(const QByteArray& path) {
  OnDisk d;
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return d;
  d = {st.st_ino, st.st_mode & 07777, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, {}};
  char buf[64];
  ssize_t n = ::getxattr(path.constData(), kFinderInfo, buf, sizeof buf);
  if (n > 0) d.info.assign(buf, size_t(n));
  return d;
}

void Age(const QByteArray& path) {
  struct timespec t[2] = {{kOldTime, 0}, {kOldTime, 0}};
  ::utimensat(AT_FDCWD, path.constData(), t, 0);
}

std::set<std::string> Names(const QByteArray& folder) {
  std::set<std::string> names;
  DIR* d = ::opendir(folder.constData());
  while (dirent* e = d ? ::readdir(d) : nullptr)
    if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
  if (d) ::closedir(d);
  return names;
}

// The local time of the fields as seconds since the epoch, by the C library, not by Date.
time_t Epoch(int y, int mo, int d, int h, int mi, int s) {
  struct tm t {};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return ::mktime(&t);
}

class FolderItemFileSystems : public ::testing::Test {
 protected:
  testsupport::TempFolder tmp;
  testsupport::FileCallHooksScope hooks;
};

// On ext4 a file deleted and made again under its name usually gets the same inode number at once.
TEST_F(FolderItemFileSystems, ANewFileUnderAReusedInodeNumberIsNeitherWrittenNorRead) {
  struct statfs fs {};
  ASSERT_EQ(::statfs(tmp.Path().constData(), &fs), 0);
  if (fs.f_type != 0xEF53) GTEST_SKIP() << "the temporary folder is not on ext4, where inode numbers come back";
  const QByteArray path = tmp.MakeFile("photo.png", "dropped\n");
  FolderItemPtr item = FolderItem::FromNativePath(path);
  const ino_t dropped = Look(path).ino;
  bool reused = false;
  for (int i = 0; i < 50 && !reused; ++i) {
    ::unlink(path.constData());
    tmp.MakeFile("photo.png", "made later\n");
    reused = Look(path).ino == dropped;
  }
  if (!reused) GTEST_SKIP() << "the file system gave the new file another inode number";
  Age(path);
  const OnDisk before = Look(path);

  const std::pair<const char*, std::function<Outcome()>> writes[] = {
      {"permissions", [&] { return item->SetPermissions(0600); }},
      {"modification date", [&] { return item->SetModificationDate(Date::FromFields(2011, 5, 12, 10, 15, 30)); }},
      {"hidden extension", [&] { return item->SetExtensionVisible(false); }},
      {"name", [&] { return item->SetName("renamed.png"); }},
      {"name and extension", [&] { return item->SetNameBytesAndExtensionVisible("renamed.png", false).Name; }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    Outcome o = write();
    EXPECT_FALSE(o);
    EXPECT_EQ(o.What, Outcome::Effect::None);
    EXPECT_EQ(o.Reason, kReplaced);
  }
  EXPECT_EQ(Look(path), before);
  EXPECT_EQ(Names(tmp.Path()), std::set<std::string>{"photo.png"});
  // What the new file holds is not the file added's: nothing is shown.
  EXPECT_FALSE(item->Exists());
  EXPECT_FALSE(item->ModificationDate());
  EXPECT_FALSE(item->CreationDate());
  EXPECT_FALSE(item->Permissions());
  EXPECT_TRUE(item->MacCreator().isEmpty());
}

// The call succeeds, then the read that checks it fails: the file holds the change, and the outcome
// says so, naming the file.
TEST_F(FolderItemFileSystems, AWriteThatCannotBeReadBackIsMadeButUnverified) {
  struct Case {
    const char* what;
    Call write, readBack;
    std::function<Outcome(FolderItem&)> call;
    std::function<bool(const OnDisk&)> holdsIt;
  };
  const time_t when = Epoch(2011, 5, 12, 10, 15, 30);
  const Case cases[] = {
      {"modification date", Call::UtimensAt, Call::Statx,
       [](FolderItem& f) { return f.SetModificationDate(Date::FromFields(2011, 5, 12, 10, 15, 30)); },
       [when](const OnDisk& d) { return d.mtime == when; }},
      {"permissions", Call::FchmodAt2, Call::Statx, [](FolderItem& f) { return f.SetPermissions(0600); },
       [](const OnDisk& d) { return d.mode == 0600; }},
      {"hidden extension", Call::SetXattr, Call::GetXattr, [](FolderItem& f) { return f.SetExtensionVisible(false); },
       [](const OnDisk& d) { return d.info.size() == 32 && d.info[9] == 0x10; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray path = tmp.MakeFile(QByteArray("été ") + c.what + ".png");
    FolderItemPtr item = FolderItem::FromNativePath(path);
    const Call readBack = c.readBack;
    testsupport::AfterCall(c.write, 1, [readBack] { testsupport::FailCall(readBack, 1, EIO); });
    Outcome o = c.call(*item);
    testsupport::ResetFileCallHooks();
    if (!o && o.Errno == ENOTSUP && std::string(c.what) == "hidden extension") continue;  // no xattrs here
    EXPECT_FALSE(o);
    EXPECT_EQ(o.What, Outcome::Effect::Unverified);
    EXPECT_TRUE(o.Made());
    EXPECT_EQ(o.Errno, EIO);
    EXPECT_TRUE(o.Reason.contains(QStringLiteral("« été %1.png »").arg(QString::fromUtf8(c.what))))
        << o.Reason.toStdString();
    EXPECT_TRUE(c.holdsIt(Look(path)));
  }
}

// Where the kernel answers success and keeps the old time, the reason says so, not a date out of range.
TEST_F(FolderItemFileSystems, AModificationTimeTheFileSystemIgnoresIsSaidAsSuch) {
  const QString ignored = QStringLiteral(
      "Le système de fichiers a ignoré la nouvelle date de modification : il ne la change pas sans "
      "la date d'accès");
  auto check = [&](const QByteArray& path) {
    Age(path);
    const OnDisk before = Look(path);
    Outcome o = FolderItem::FromNativePath(path)->SetModificationDate(Date::FromFields(2011, 5, 12, 10, 15, 30));
    EXPECT_FALSE(o);
    EXPECT_EQ(o.What, Outcome::Effect::None);
    EXPECT_EQ(o.Reason, ignored);
    EXPECT_EQ(Look(path), before);
  };
  {
    SCOPED_TRACE("as injected");
    testsupport::IgnoreModificationOnlyTimes(true);
    check(tmp.MakeFile("a.txt"));
    testsupport::IgnoreModificationOnlyTimes(false);
  }
  testsupport::FatFolder fat;
  if (!fat.Mounted()) GTEST_SKIP() << "no FAT file system through FUSE: " << fat.WhyNot();
  SCOPED_TRACE("on FAT");
  const QByteArray path = fat.Path() + "/b.txt";
  ::close(::open(path.constData(), O_WRONLY | O_CREAT, 0644));
  check(path);
}

// photo.JPG to photo.jpg, as every camera card needs: where letter cases are one name, the file goes
// through a free name; where they are two, a file under the new name is never replaced.
TEST_F(FolderItemFileSystems, AChangeOfLetterCaseRenamesTheFileAndReplacesNoOther) {
  auto run = [](const QByteArray& folder, bool caseBlind) {
    const QByteArray photo = folder + "/photo.JPG";
    int fd = ::open(photo.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "picture\n", 8), 8);
    ::close(fd);
    FolderItemPtr item = FolderItem::FromNativePath(photo);
    Outcome o = item->SetName("photo.jpg");
    ASSERT_TRUE(o) << o.Reason.toStdString();
    EXPECT_EQ(item->NativePath(), folder + "/photo.jpg");
    EXPECT_EQ(Names(folder), std::set<std::string>{"photo.jpg"});
    EXPECT_TRUE(item->Exists());

    // Another file under a name the new one matches: refused, both as they were.
    fd = ::open((folder + "/other.jpg").constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const QByteArray taken = caseBlind ? "OTHER.jpg" : "other.jpg";
    o = item->SetName(QString::fromUtf8(taken));
    EXPECT_FALSE(o);
    EXPECT_EQ(o.Errno, EEXIST);
    EXPECT_EQ(o.What, Outcome::Effect::None);
    EXPECT_EQ(item->NativePath(), folder + "/photo.jpg");
    EXPECT_EQ(Names(folder), (std::set<std::string>{"other.jpg", "photo.jpg"}));
    struct stat st {};
    ASSERT_EQ(::stat((folder + "/photo.jpg").constData(), &st), 0);
    EXPECT_EQ(st.st_size, 8);
  };
  {
    SCOPED_TRACE("letter cases are two names");
    run(tmp.Path(), false);
  }
  testsupport::FatFolder fat;
  if (!fat.Mounted()) GTEST_SKIP() << "no FAT file system through FUSE: " << fat.WhyNot();
  SCOPED_TRACE("on FAT, where they are one");
  run(fat.Path(), true);
}

}  // namespace
