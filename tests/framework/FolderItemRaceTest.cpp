// Writes while another process swaps names in the folder as fast as it can: the file added is never
// lost, nothing else is written or unlinked, and every outcome says what the file holds. As root the
// folder belongs to another user, who does the swapping, as in a folder shared with someone.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "framework/FolderItem.h"
#include "support/FileCallHooks.h"
#include "support/Support.h"

using namespace fw;

namespace {

const char kFinderInfo[] = "user.com.apple.FinderInfo";
// The names the other process swaps with the name of the file added, atomically (RENAME_EXCHANGE),
// so that every object keeps a name at every moment: a plain file, a link to a file outside the
// folder, and a hard link to a file outside the folder.
const char* const kDecoys[] = {"other.png", "link.png", "hard.png"};

struct Sample {
  ino_t ino;
  nlink_t links;
  mode_t mode;
  time_t mtime;
  std::string info;
  bool operator==(const Sample&) const = default;
};

Sample Of(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  Sample s{st.st_ino, st.st_nlink, st.st_mode & 07777, st.st_mtim.tv_sec, {}};
  char buf[64];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = ::getxattr(proc.c_str(), kFinderInfo, buf, sizeof buf);
  if (n > 0) s.info.assign(buf, size_t(n));
  return s;
}

// Every name of the folder with the inode it holds.
std::map<std::string, ino_t> Names(const QByteArray& folder) {
  std::map<std::string, ino_t> names;
  DIR* d = ::opendir(folder.constData());
  while (dirent* e = d ? ::readdir(d) : nullptr) {
    std::string n = e->d_name;
    struct stat st {};
    if (n != "." && n != ".." && ::lstat((folder + "/" + n.c_str()).constData(), &st) == 0) names[n] = st.st_ino;
  }
  if (d) ::closedir(d);
  return names;
}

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

class FolderItemRace : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() == 0) {
      const passwd* pw = ::getpwnam("nobody");
      if (!pw) GTEST_SKIP() << "no user nobody to share the folder with";
      attacker_ = pw->pw_uid;
      ASSERT_EQ(::chown(shared_.Path().constData(), pw->pw_uid, pw->pw_gid), 0);
    }
    outsideFile_ = outside_.MakeFile("outside.txt", "not in the folder\n", 0600);
  }
  void TearDown() override { StopAttacker(); }

  QByteArray In(const char* name) const { return shared_.Path() + "/" + name; }

  void StartAttacker() {
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ != 0) return;
    if (attacker_ >= 0 && ::setuid(uid_t(attacker_)) != 0) ::_exit(1);
    const QByteArray name = In("photo.png");
    unsigned seed = unsigned(::getpid());
    for (;;) {
      const QByteArray decoy = In(kDecoys[rand_r(&seed) % 3]);
      ::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, decoy.constData(), RENAME_EXCHANGE);
      for (int spin = rand_r(&seed) % 64; spin > 0; --spin) asm volatile("");
    }
  }
  void StopAttacker() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  testsupport::TempFolder shared_, outside_;
  QByteArray outsideFile_;
  long attacker_ = -1;
  pid_t pid_ = -1;
};

TEST_F(FolderItemRace, UnderSwappedNamesNothingIsLostAndEveryOutcomeIsTrue) {
  int lost = 0, untrue = 0, touched = 0, writes = 0, done = 0;
  for (bool refuseFlag : {false, true}) {
    SCOPED_TRACE(refuseFlag ? "without the no-replace flag" : "with it");
    testsupport::FileCallHooksScope hooks;
    testsupport::RefuseNoReplace(refuseFlag);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (int round = 0; round < 400 && std::chrono::steady_clock::now() < until; ++round) {
      for (const auto& [n, ino] : Names(shared_.Path())) ::unlink(In(n.c_str()).constData());
      const QByteArray photo = shared_.MakeFile("photo.png", "dropped\n", 0644);
      shared_.MakeFile("other.png", "other\n", 0644);
      ASSERT_EQ(::symlink(outsideFile_.constData(), In("link.png").constData()), 0);
      ASSERT_EQ(::link(outsideFile_.constData(), In("hard.png").constData()), 0);
      // The test's own hold on every object, by descriptor, whatever its names become.
      const int mine = ::open(photo.constData(), O_PATH | O_NOFOLLOW);
      const int outside = ::open(outsideFile_.constData(), O_PATH);
      const int other = ::open(In("other.png").constData(), O_PATH);
      const Sample outsideBefore = Of(outside), otherBefore = Of(other);
      FolderItemPtr item = FolderItem::FromNativePath(photo);
      StartAttacker();
      // The other process is at work before the first write.
      for (int wait = 0; wait < 1000; ++wait) {
        struct stat st {};
        if (::lstat(photo.constData(), &st) != 0 || st.st_ino != Of(mine).ino) break;
        ::usleep(100);
      }

      const int mode = 0600 | (round % 8);
      const QByteArray renamed = "renamed-" + QByteArray::number(round) + ".png";
      for (int step = 0; step < 4; ++step) {
        const Sample before = Of(mine);
        Outcome o;
        bool holds = false;
        if (step == 0) {
          o = item->SetPermissions(mode);
          holds = Of(mine).mode == mode_t(mode);
        } else if (step == 1) {
          o = item->SetModificationDate(Date::FromFields(2011, 5, 12, 10, 15, round % 60));
          holds = Of(mine).mtime == Epoch(2011, 5, 12, 10, 15, round % 60);
        } else if (step == 2) {
          o = item->SetExtensionVisible(false);
          holds = Of(mine).info.size() == 32 && Of(mine).info[9] == 0x10;
          if (!o && o.Errno == ENOTSUP) holds = o.What == Outcome::Effect::None;
        } else {
          o = item->SetNameBytes(renamed);
          // The other process swaps only the old name: the new one stays as the rename left it.
          struct stat st {};
          holds = ::lstat(In(renamed.constData()).constData(), &st) == 0 && st.st_ino == before.ino;
        }
        ++writes;
        if (o) ++done;
        const bool unchanged = step == 3 ? Names(shared_.Path()).count(renamed.constData()) == 0 : Of(mine) == before;
        if ((o && !holds) || (o.What == Outcome::Effect::None && !unchanged)) {
          ++untrue;
          ADD_FAILURE() << "step " << step << ": " << (o ? "done" : o.Reason.toStdString()) << ", which is untrue";
        }
      }
      StopAttacker();

      if (Of(mine).links == 0) {
        ++lost;
        ADD_FAILURE() << "round " << round << ": the file added lost its every name";
      }
      // Nothing else changed: the files outside the folder and the other file, their links included.
      Sample outsideNow = Of(outside), otherNow = Of(other);
      if (!(outsideNow == outsideBefore) || !(otherNow == otherBefore)) {
        ++touched;
        ADD_FAILURE() << "round " << round << ": another file was written or unlinked";
      }
      for (const auto& [n, ino] : Names(shared_.Path()))
        if (n.rfind(".brenvaltique", 0) == 0) ADD_FAILURE() << "left behind: " << n;
      ::close(mine);
      ::close(outside);
      ::close(other);
      if (lost + untrue + touched > 20) break;
    }
  }
  std::cout << "race: " << writes << " writes, " << done << " done; " << lost << " files lost, " << untrue
            << " untrue outcomes, " << touched << " other files changed\n";
  EXPECT_GT(writes, 0);
}

}  // namespace
