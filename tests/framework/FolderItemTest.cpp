/*
 * Exercises FolderItem against real files in a temporary folder: renaming, reading and writing
 * dates, and the Finder info attribute that holds the hidden-extension flag and the creator code.
 * Each result is checked through direct POSIX calls (lstat, stat, getxattr) that do not go through
 * the class. The support hooks count file writes, so a test can show that a refused request made
 * no call. They can also make the no-replace rename flag fail, which forces the fallback path. The
 * fixture resets the count before each test and turns the refusal off after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/Errors.h"
#include "framework/FolderItem.h"
#include "support/FileCallHooks.h"
#include "support/ReadOnlyFolder.h"
#include "support/Support.h"

using namespace fw;

namespace {

// Extended attribute name shared by the helpers and by the setxattr calls that plant handmade
// Finder info.
const char kFinderInfo[] = "user.com.apple.FinderInfo";
// The explicit size keeps the bytes after the leading zero byte, which a plain C-string
// constructor would drop. The non-text bytes show that reads and renames leave the content byte
// for byte as written.
const QByteArray kContent("\x00\x01binary\xff\xfe content\n", 19);

// Reads the whole file in binary mode. A missing or unreadable file gives an empty array, because
// the stream simply yields nothing.
QByteArray ReadAll(const QByteArray& path) {
  std::ifstream in(path.constData(), std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return QByteArray::fromStdString(s);
}

// Uses lstat so that a symbolic link counts as present even when its target does not exist.
bool PathExists(const QByteArray& path) {
  struct stat st;
  return ::lstat(path.constData(), &st) == 0;
}

// stat follows links, so for a link this is the target's time. The zeroed struct makes a failed
// stat return zero seconds and zero nanoseconds.
struct timespec MTime(const QByteArray& path) {
  struct stat st {};
  ::stat(path.constData(), &st);
  return st.st_mtim;
}

struct timespec ATime(const QByteArray& path) {
  struct stat st {};
  ::stat(path.constData(), &st);
  return st.st_atim;
}

// The file's Finder info; empty, with present false, when it has none.
QByteArray FinderInfo(const QByteArray& path, bool* present = nullptr) {
  // An attribute larger than this buffer makes getxattr fail, and it then reads as absent.
  char buf[256];
  ssize_t n = ::getxattr(path.constData(), kFinderInfo, buf, sizeof buf);
  if (present) *present = n >= 0;
  return n < 0 ? QByteArray() : QByteArray(buf, int(n));
}

// Builds the 32-byte block that the class reads. The type goes in bytes 0–3 and the creator in
// bytes 4–7, each padded with zeros or cut to four bytes. The flags are stored high byte first in
// bytes 8–9. For example, 0x0410 gives byte 8 = 0x04 and byte 9 = 0x10.
QByteArray MakeFinderInfo(const QByteArray& type, const QByteArray& creator, int flags) {
  QByteArray info(32, '\0');
  info.replace(0, 4, type.leftJustified(4, '\0', true));
  info.replace(4, 4, creator.leftJustified(4, '\0', true));
  info[8] = char(flags >> 8);
  info[9] = char(flags & 0xFF);
  return info;
}

class FolderItemTest : public ::testing::Test {
 protected:
  // Counts from fixture construction or earlier tests would otherwise show up in FileWriteCalls.
  void SetUp() override { testsupport::ResetCallCounts(); }
  // The refusal hook is global. Turning it off here still runs when a test stops early on an
  // ASSERT, so a forced fallback never reaches the next test.
  void TearDown() override { testsupport::RefuseNoReplace(false); }

  // Skips the test where the file system refuses user extended attributes.
  bool XattrsRefused() {
    QByteArray probe = tmp.MakeFile(".probe");
    int rc = ::setxattr(probe.constData(), "user.probe", "x", 1, 0);
    ::unlink(probe.constData());
    // Any nonzero return, whatever the errno, is treated as refusal, and the callers skip.
    return rc != 0;
  }

  testsupport::TempFolder tmp;
};

// Both pointers share one object, so the new path and name seen through the second one prove that
// SetName updates the object in place rather than making a new one.
TEST_F(FolderItemTest, RenameMovesTheFileAndEveryHolderSeesIt) {
  QByteArray old = tmp.MakeFile("photo.png", kContent);
  FolderItemPtr item = FolderItem::FromNativePath(old);
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a second holder is the point
  FolderItemPtr row = item;  // a list row and the edited file hold the same object

  Outcome out = item->SetName(QStringLiteral("été.jpg"));
  ASSERT_TRUE(out) << out.Reason.toStdString();
  QByteArray now = tmp.Path() + "/" + QStringLiteral("été.jpg").toUtf8();
  EXPECT_EQ(row->NativePath(), now);
  EXPECT_EQ(row->Name(), QStringLiteral("été.jpg"));
  EXPECT_FALSE(PathExists(old));
  EXPECT_EQ(ReadAll(now), kContent);
}

// Each way a rename can go: the no-replace flag, or the fallback of a file system that refuses it.
struct RenameKind {
  const char* what;
  bool refuseFlag;
  // MakeKind and the checks below branch on this number.
  int kind;  // 0 regular file, 1 folder, 2 symbolic link
};
// Each of the three kinds runs once through the no-replace flag and once through the fallback.
const RenameKind kRenameKinds[] = {
    {"file", false, 0},          {"folder", false, 1},          {"link", false, 2},
    {"file, fallback", true, 0}, {"folder, fallback", true, 1}, {"link, fallback", true, 2},
};

// Only a regular file gets content. The link points at a name that never exists, so it dangles,
// and PathExists still sees it through lstat.
QByteArray MakeKind(const testsupport::TempFolder& tmp, const QByteArray& name, int kind) {
  QByteArray path = tmp.Path() + "/" + name;
  if (kind == 0) return tmp.MakeFile(name, kContent);
  if (kind == 1) ::mkdir(path.constData(), 0755);
  if (kind == 2) (void)::symlink("elsewhere", path.constData());
  return path;
}

TEST_F(FolderItemTest, RenameNeverReplacesAnotherFile) {
  for (const auto& c : kRenameKinds) {
    SCOPED_TRACE(c.what);
    // A fresh folder per case means the previous case's "free" and "taken.txt" cannot collide.
    testsupport::TempFolder folder;
    testsupport::RefuseNoReplace(c.refuseFlag);
    QByteArray mine = MakeKind(folder, "mine", c.kind);
    QByteArray other = folder.MakeFile("taken.txt", "other file\n");
    FolderItemPtr item = FolderItem::FromNativePath(mine);

    Outcome out = item->SetName("taken.txt");
    EXPECT_FALSE(out);
    // Both paths must report the clash the same way, with EEXIST and a reason, and must leave the
    // path held by the item unchanged.
    EXPECT_EQ(out.Errno, EEXIST);
    EXPECT_FALSE(out.Reason.isEmpty());
    EXPECT_EQ(ReadAll(other), "other file\n");
    EXPECT_TRUE(PathExists(mine));
    EXPECT_EQ(item->NativePath(), mine);
    if (c.kind == 1) {
      // A plain rename would replace an empty folder.
      ASSERT_EQ(::mkdir((folder.Path() + "/empty").constData(), 0755), 0);
      EXPECT_EQ(item->SetName("empty").Errno, EEXIST);
      EXPECT_TRUE(PathExists(mine));
    }

    // A free name still works the same way.
    Outcome free = item->SetName("free");
    // The same item, after the refusals, must still rename normally, which shows a refusal leaves
    // it usable.
    EXPECT_TRUE(free) << free.Reason.toStdString();
    EXPECT_FALSE(PathExists(mine));
    EXPECT_TRUE(PathExists(folder.Path() + "/free"));
    EXPECT_EQ(item->Name(), "free");
    if (c.kind == 0) {
      EXPECT_EQ(ReadAll(folder.Path() + "/free"), kContent);
    }
    if (c.kind == 2) {
      struct stat st;
      ASSERT_EQ(::lstat((folder.Path() + "/free").constData(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself is renamed";
    }
  }
}

// Every name here must be rejected with EINVAL before any file call. The cases are null, a path
// with a separator, a lone separator, an embedded zero character, and the two dot entries.
// FileWriteCalls staying at zero proves nothing was attempted. The absent "sub/a.txt" shows that
// no move into the subfolder happened.
TEST_F(FolderItemTest, UnsafeNamesAreRefusedBeforeAnyCall) {
  QByteArray path = tmp.MakeFile("a.txt", kContent);
  ::mkdir((tmp.Path() + "/sub").constData(), 0755);
  const String names[] = {
      QString(),           QStringLiteral("sub/a.txt"),
      QStringLiteral("/"), QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
      QStringLiteral("."), QStringLiteral(".."),
  };
  FolderItemPtr item = FolderItem::FromNativePath(path);
  for (const String& name : names) {
    SCOPED_TRACE(name.toStdString());
    Outcome out = item->SetName(name);
    EXPECT_FALSE(out);
    EXPECT_EQ(out.Errno, EINVAL);
    EXPECT_FALSE(out.Reason.isEmpty());
    EXPECT_EQ(item->NativePath(), path);
  }
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  EXPECT_EQ(ReadAll(path), kContent);
  EXPECT_FALSE(PathExists(tmp.Path() + "/sub/a.txt"));

  // A name longer than the file system allows is refused by the system, and nothing moves.
  Outcome out = item->SetName(QString(300, QLatin1Char('x')));
  // Unlike the names above, this one passes the class's own checks, so its error comes back from
  // the system call.
  EXPECT_EQ(out.Errno, ENAMETOOLONG);
  EXPECT_EQ(ReadAll(path), kContent);
}

TEST_F(FolderItemTest, SameNameCallsNothingAndKeepsBytesThatAreNotUtf8) {
  // The second name contains bytes that are not valid UTF-8. Name() must convert back to exactly
  // these bytes for SetName to see the same name and skip the call.
  const QByteArray names[] = {"plain.txt", "caf\xe9 \xff.txt"};
  for (const QByteArray& name : names) {
    SCOPED_TRACE(name.toStdString());
    QByteArray path = tmp.MakeFile(name, kContent);
    FolderItemPtr item = FolderItem::FromNativePath(path);
    // Reset after MakeFile, so only SetName's own calls are counted.
    testsupport::ResetCallCounts();
    Outcome out = item->SetName(item->Name());
    EXPECT_TRUE(out) << out.Reason.toStdString();
    EXPECT_EQ(testsupport::FileWriteCalls(), 0);
    EXPECT_EQ(item->NameBytes(), name);
    EXPECT_EQ(ReadAll(path), kContent);
    // The temporary folder's clean-up cannot remove names that are not UTF-8.
    ::unlink(path.constData());
  }
}

TEST_F(FolderItemTest, FileGoneSinceChosenReadsEmptyAndEveryWriteFails) {
  QByteArray path = tmp.MakeFile("gone.txt");
  FolderItemPtr item = FolderItem::FromNativePath(path);
  ::unlink(path.constData());

  // A vanished file reads as "no value" for the dates and permissions, and as the defaults for the
  // Finder info fields: extension shown and empty creator.
  EXPECT_FALSE(item->Exists());
  EXPECT_FALSE(item->CreationDate().has_value());
  EXPECT_FALSE(item->ModificationDate().has_value());
  EXPECT_FALSE(item->Permissions().has_value());
  EXPECT_TRUE(item->ExtensionVisible());
  EXPECT_TRUE(item->MacCreator().isEmpty());

  const Date d = Date::FromFields(2011, 5, 12, 10, 15, 30);
  // Even renaming to the current name, which otherwise calls nothing, must report the missing
  // file.
  const std::pair<const char*, Outcome> writes[] = {
      {"name", item->SetName("new.txt")},
      {"same name", item->SetName("gone.txt")},
      {"modification date", item->SetModificationDate(d)},
      {"creation date", item->SetCreationDate(d)},
      {"hide extension", item->SetExtensionVisible(false)},
      {"show extension", item->SetExtensionVisible(true)},
  };
  for (const auto& [what, out] : writes) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(out);
    EXPECT_EQ(out.Errno, ENOENT);
    EXPECT_EQ(out.Reason, QStringLiteral("Fichier introuvable"));
  }
  EXPECT_FALSE(PathExists(tmp.Path() + "/new.txt"));
}

TEST_F(FolderItemTest, RenameInReadOnlyFolderFails) {
  QByteArray path = tmp.MakeFile("a.txt", kContent);
  Outcome out;
  {
    // The lock lasts only for this block, so the folder is writable again before the checks and
    // before the temporary folder's clean-up.
    testsupport::ReadOnlyFolder locked(tmp.Path());
    if (!locked.Holds()) GTEST_SKIP() << testsupport::ReadOnlyFolder::WhyNot().toStdString();
    out = FolderItem::FromNativePath(path)->SetName("b.txt");
  }
  EXPECT_FALSE(out);
  // Write permission refused to a user; the immutable flag refuses root.
  EXPECT_TRUE(out.Errno == EACCES || out.Errno == EPERM) << out.Errno;
  // The reason must be the text that FrenchReason gives for whichever errno came back.
  EXPECT_EQ(out.Reason, FrenchReason(out.Errno));
  EXPECT_EQ(ReadAll(path), kContent);
  EXPECT_FALSE(PathExists(tmp.Path() + "/b.txt"));
}

TEST_F(FolderItemTest, ModificationDateIsWrittenReadBackOrLeftAsItWas) {
  struct statfs fs {};
  ::statfs(tmp.Path().constData(), &fs);
  const bool ext4 = fs.f_type == 0xEF53;  // holds dates from 1901 to 2446
  struct Case {
    const char* what;
    Date date;
    bool fitsEverywhere;
  };
  const Case cases[] = {
      {"summer", Date::FromFields(2011, 5, 12, 10, 15, 30), true},
      {"winter", Date::FromFields(2020, 12, 31, 23, 59, 59), true},
      {"before the epoch in UTC", Date::FromFields(1970, 1, 1, 0, 30, 0), true},
      {"year 100", Date::FromFields(100, 3, 1, 12, 0, 0), !ext4},
      {"year 9999", Date::FromFields(9999, 12, 31, 12, 0, 0), !ext4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray path = tmp.MakeFile("dated.txt", kContent);
    FolderItemPtr item = FolderItem::FromNativePath(path);
    timespec atime = ATime(path);
    timespec mtime = MTime(path);
    std::optional<Date> before = item->ModificationDate();
    ASSERT_TRUE(before);

    Outcome out = item->SetModificationDate(c.date);
    std::optional<Date> after = item->ModificationDate();
    ASSERT_TRUE(after);
    if (out) {
      // Compared through the short date and long time, so parts below a second do not count.
      EXPECT_EQ(after->ShortDate() + " " + after->LongTime(), c.date.ShortDate() + " " + c.date.LongTime());
    } else {
      // Put back to the nanosecond: the failure means the file is as it was.
      EXPECT_EQ(out.Reason, QStringLiteral("Date non prise en charge par le système de fichiers"));
      EXPECT_EQ(MTime(path).tv_sec, mtime.tv_sec);
      EXPECT_EQ(MTime(path).tv_nsec, mtime.tv_nsec);
      // A failed write must also read back as the same Date as before.
      EXPECT_TRUE(*after == *before);
    }
    if (c.fitsEverywhere || ext4) {
      EXPECT_EQ(bool(out), c.fitsEverywhere);
    }
    EXPECT_EQ(ATime(path).tv_sec, atime.tv_sec);
    EXPECT_EQ(ATime(path).tv_nsec, atime.tv_nsec);
    EXPECT_EQ(ReadAll(path), kContent);
  }
}

// Paris time, pinned by the test set-up: 02:30 does not exist on 28 March 2021 and comes twice on 31 October.
TEST_F(FolderItemTest, ALocalTimeTheClocksSkipIsRefusedWithoutAWrite) {
  QByteArray path = tmp.MakeFile("heure.txt", kContent);
  FolderItemPtr item = FolderItem::FromNativePath(path);
  timespec before = MTime(path);
  testsupport::ResetCallCounts();
  // A time the clocks skip must be rejected while the local date is converted, before any file
  // call, which the zero write count shows.
  Outcome out = item->SetModificationDate(Date::FromFields(2021, 3, 28, 2, 30, 0));
  EXPECT_FALSE(out);
  EXPECT_EQ(out.Reason, QStringLiteral("Cette heure n'existe pas ce jour-là (changement d'heure)"));
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  EXPECT_EQ(MTime(path).tv_sec, before.tv_sec);
  EXPECT_EQ(MTime(path).tv_nsec, before.tv_nsec);

  // Both times must be accepted and read back with the same clock time. The first is the hour
  // right after the skip; the second is a time that occurs twice.
  for (const Date& d : {Date::FromFields(2021, 3, 28, 3, 0, 0), Date::FromFields(2021, 10, 31, 2, 30, 0)}) {
    ASSERT_TRUE(item->SetModificationDate(d)) << d.ShortDate().toStdString() << " " << d.LongTime().toStdString();
    EXPECT_EQ(item->ModificationDate()->LongTime(), d.LongTime());
  }
}

TEST_F(FolderItemTest, CreationDateIsReadAndNeverSet) {
  QByteArray path = tmp.MakeFile("born.txt", kContent);
  FolderItemPtr item = FolderItem::FromNativePath(path);
  std::optional<Date> born = item->CreationDate();
  if (!born) GTEST_SKIP() << "this file system records no birth time";
  int64_t bornSecs = 0, nowSecs = 0;
  ASSERT_TRUE(born->ToEpoch(bornSecs));
  // The birth time must fall within a minute of a default-constructed Date, since the file was
  // created just before.
  ASSERT_TRUE(Date().ToEpoch(nowSecs));
  EXPECT_LE(std::abs(nowSecs - bornSecs), 60);

  timespec mtime = MTime(path);
  // Setting the creation date always fails here without a write. Both the creation and
  // modification times stay as they were.
  Outcome out = item->SetCreationDate(Date::FromFields(2001, 2, 3, 4, 5, 6));
  EXPECT_FALSE(out);
  EXPECT_FALSE(out.Reason.isEmpty());
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  EXPECT_TRUE(*item->CreationDate() == *born);
  EXPECT_EQ(MTime(path).tv_sec, mtime.tv_sec);
  EXPECT_EQ(MTime(path).tv_nsec, mtime.tv_nsec);
  EXPECT_EQ(ReadAll(path), kContent);
}

TEST_F(FolderItemTest, ExtensionVisibilityRoundTripKeepsTheRestOfTheFinderInfo) {
  if (XattrsRefused()) GTEST_SKIP() << "this file system refuses user extended attributes";
  // A file without Finder info shows its extension; hiding it creates the attribute, showing removes it.
  QByteArray plain = tmp.MakeFile("plain.txt", kContent);
  FolderItemPtr item = FolderItem::FromNativePath(plain);
  EXPECT_TRUE(item->ExtensionVisible());
  ASSERT_TRUE(item->SetExtensionVisible(false));
  EXPECT_FALSE(item->ExtensionVisible());
  // Hiding on a file with no attribute creates a 32-byte block whose only nonzero byte is byte 9 =
  // 0x10.
  EXPECT_EQ(FinderInfo(plain), MakeFinderInfo({}, {}, 0x0010));
  ASSERT_TRUE(item->SetExtensionVisible(true));
  EXPECT_TRUE(item->ExtensionVisible());
  // Starts as true, so the check below fails unless FinderInfo actually reports the attribute as
  // absent.
  bool present = true;
  FinderInfo(plain, &present);
  EXPECT_FALSE(present);
  EXPECT_EQ(ReadAll(plain), kContent);

  // Handmade Finder info: only the hidden-extension bit changes.
  QByteArray mac = tmp.MakeFile("mac.txt", kContent);
  QByteArray info = MakeFinderInfo("TEXT", "ttxt", 0x0410);
  // A nonzero last byte shows whether the class rewrites the whole block or only the flag.
  info[31] = '\x7f';
  ASSERT_EQ(::setxattr(mac.constData(), kFinderInfo, info.constData(), 32, 0), 0);
  FolderItemPtr macItem = FolderItem::FromNativePath(mac);
  EXPECT_FALSE(macItem->ExtensionVisible());
  ASSERT_TRUE(macItem->SetExtensionVisible(true));
  // Showing clears byte 9, which held 0x10 out of 0x0410. Byte 8 (0x04), the type, the creator and
  // byte 31 stay as they were.
  QByteArray shown = info;
  shown[9] = '\0';
  EXPECT_EQ(FinderInfo(mac), shown);
  testsupport::ResetCallCounts();
  // Already shown, so no write is made.
  EXPECT_TRUE(macItem->SetExtensionVisible(true));
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  ASSERT_TRUE(macItem->SetExtensionVisible(false));
  EXPECT_EQ(FinderInfo(mac), info);
  EXPECT_EQ(ReadAll(mac), kContent);
}

TEST_F(FolderItemTest, MacCreatorComesFromTheFinderInfo) {
  if (XattrsRefused()) GTEST_SKIP() << "this file system refuses user extended attributes";
  struct Case {
    const char* what;
    QByteArray attribute;  // empty: none
    String creator;
  };
  // An all-zero block, a six-byte attribute and no attribute all give an empty creator. A trailing
  // space is kept as is. Byte 0xA9 is decoded as the Mac Roman "©".
  const Case cases[] = {
      {"none", {}, {}},
      {"all zero", QByteArray(32, '\0'), {}},
      {"plain", MakeFinderInfo("TEXT", "ttxt", 0), QStringLiteral("ttxt")},
      {"with blank", MakeFinderInfo("PNGf", "ogl ", 0x0010), QStringLiteral("ogl ")},
      {"Mac Roman", MakeFinderInfo("TEXT", "\xa9Mac", 0), QStringLiteral("©Mac")},
      {"too short", QByteArray("TEXTtt"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray path = tmp.MakeFile(c.what);
    // An empty attribute stands for "none", so no setxattr is made for that case.
    if (!c.attribute.isEmpty()) {
      ASSERT_EQ(::setxattr(path.constData(), kFinderInfo, c.attribute.constData(), size_t(c.attribute.size()), 0), 0);
    }
    EXPECT_EQ(FolderItem::FromNativePath(path)->MacCreator(), c.creator);
  }
}

TEST_F(FolderItemTest, SymbolicLinkIsRenamedItselfAndOtherwiseActsOnItsTarget) {
  QByteArray target = tmp.MakeFile("target.txt", kContent);
  QByteArray link = tmp.Path() + "/link.txt";
  ASSERT_EQ(::symlink("target.txt", link.constData()), 0);
  FolderItemPtr item = FolderItem::FromNativePath(link);
  ASSERT_EQ(::chmod(target.constData(), 0640), 0);
  // Permissions are read through the link, from the target's mode.
  EXPECT_EQ(item->Permissions(), 0640);

  const Date d = Date::FromFields(2011, 5, 12, 10, 15, 30);
  ASSERT_TRUE(item->SetModificationDate(d));
  // The modification date is written to the target, not to the link.
  EXPECT_TRUE(*FolderItem::FromNativePath(target)->ModificationDate() == d);

  if (!XattrsRefused()) {
    ASSERT_TRUE(item->SetExtensionVisible(false));
    EXPECT_FALSE(FolderItem::FromNativePath(target)->ExtensionVisible());
    EXPECT_EQ(FinderInfo(target), MakeFinderInfo({}, {}, 0x0010));
  }

  // Renaming acts on the link itself: lstat still finds a link, and the target's content is
  // untouched.
  ASSERT_TRUE(item->SetName("renamed.txt"));
  QByteArray renamed = tmp.Path() + "/renamed.txt";
  struct stat st;
  ASSERT_EQ(::lstat(renamed.constData(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadAll(target), kContent);
  // The item follows its new path, and reading through the renamed link still reaches the target's
  // date.
  EXPECT_TRUE(*item->ModificationDate() == d);
}

}  // namespace
