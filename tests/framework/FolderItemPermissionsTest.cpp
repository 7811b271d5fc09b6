/*
 * Tests that SetPermissions changes only the nine read, write and execute bits, keeping
 * set-user-ID, set-group-ID and sticky bits as they were. It must make one file write call per
 * change and none when the nine bits already match. A missing file must fail with ENOENT and its
 * reason. Write calls are counted by testsupport, reset just before each write. The set-group-ID
 * case forks a child that becomes nobody, with or without the file's group as a supplementary
 * group, and reports what it saw through its exit status.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "framework/FolderItem.h"
#include "support/FileCallHooks.h"
#include "support/Support.h"

using namespace fw;

namespace {

// Gives -1 when stat fails, so the comparison with any expected mode fails.
int ModeOf(const QByteArray& path) {
  struct stat st;
  return ::stat(path.constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Makes the file and gives it the mode exactly (the umask and MakeFile's chmod drop nothing here).
QByteArray MakeWithMode(const testsupport::TempFolder& tmp, const QByteArray& name, int mode) {
  QByteArray path = tmp.MakeFile(name);
  ::chmod(path.constData(), mode_t(mode));
  return path;
}

TEST(FolderItemPermissions, WriteChangesOnlyTheNinePermissionBits) {
  struct Case {
    int before, written, after;
  };
  // Each row is the mode before, the value written and the mode expected. For example, 04755
  // written with 0775 keeps 04000 and takes 0775 for the low nine bits, giving 04775.
  const Case cases[] = {
      {0644, 0674, 0674},   {0644, 0, 0},
      {04755, 0775, 04775},  // set-user-ID kept
      {02755, 0700, 02700}, {01755, 0644, 01644},
      {0644, 07777, 0777},  // bits above the nine in the value are not written
  };
  testsupport::TempFolder tmp;
  int n = 0;
  for (const auto& c : cases) {
    QByteArray path = MakeWithMode(tmp, "f" + QByteArray::number(n++), c.before);
    ASSERT_EQ(ModeOf(path), c.before);
    testsupport::ResetCallCounts();
    Outcome o = FolderItem::FromNativePath(path)->SetPermissions(c.written);
    EXPECT_TRUE(o.Ok) << std::oct << c.before << " " << c.written << " " << o.Reason.toStdString();
    EXPECT_EQ(ModeOf(path), c.after) << std::oct << c.before << " " << c.written;
    // Counts were reset just before the call, so exactly one write must reach the file for each
    // change.
    EXPECT_EQ(testsupport::FileWriteCalls(), 1);
  }
}

TEST(FolderItemPermissions, SameModeMakesNoSystemCall) {
  testsupport::TempFolder tmp;
  QByteArray path = MakeWithMode(tmp, "f", 04755);
  testsupport::ResetCallCounts();
  auto item = FolderItem::FromNativePath(path);
  // The nine bits of 04755 are already 0755, so the write is a no-op that still reports Ok.
  EXPECT_TRUE(item->SetPermissions(0755).Ok);
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  EXPECT_EQ(ModeOf(path), 04755);
}

TEST(FolderItemPermissions, MissingFileFailsWithItsReason) {
  testsupport::TempFolder tmp;
  QByteArray path = tmp.MakeFile("gone");
  ::unlink(path.constData());
  Outcome o = FolderItem::FromNativePath(path)->SetPermissions(0600);
  EXPECT_FALSE(o.Ok);
  EXPECT_EQ(o.Errno, ENOENT);
  EXPECT_EQ(o.Reason, "Fichier introuvable");
}

// Outside the file's group and without CAP_FSETID, the kernel carries out a chmod only by dropping
// set-group-ID: such a write is refused before any call. Run in a child that becomes nobody.
TEST(FolderItemPermissions, ASetGroupIdFileIsNotStrippedByAUserOutsideItsGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to become another user";
  const passwd* pw = ::getpwnam("nobody");
  if (!pw) GTEST_SKIP() << "no user nobody";
  const uid_t uid = pw->pw_uid;
  const gid_t gid = pw->pw_gid;
  const gid_t fileGroup = 0;  // a group nobody is not in
  struct Case {
    const char* what;
    bool inGroup;
    bool refused;
    int after;
  };
  const Case cases[] = {
      {"outside the group", false, true, 02755},
      {"in the group as a supplementary group", true, false, 02750},
  };
  testsupport::TempFolder tmp;
  ::chmod(tmp.Path().constData(), 0755);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray path = tmp.MakeFile(c.inGroup ? "in" : "out");
    // Nobody owns the file, so the child may chmod it as its owner, while the file's group stays
    // 0.
    ASSERT_EQ(::chown(path.constData(), uid, fileGroup), 0);
    ASSERT_EQ(::chmod(path.constData(), 02755), 0);
    ASSERT_EQ(ModeOf(path), 02755);
    FolderItemPtr item = FolderItem::FromNativePath(path);

    // The item is made before the fork, so the child acts on its own copy of it.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::vector<gid_t> groups{gid};
      if (c.inGroup) groups.push_back(fileGroup);
      // Groups are set before the uid, since once the uid is nobody's the child may no longer
      // change them. Exit 10 marks that the switch failed.
      if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
          ::setresuid(uid, uid, uid) != 0)
        ::_exit(10);
      testsupport::ResetCallCounts();
      Outcome o = item->SetPermissions(0750);
      if (o.Ok) ::_exit(0);
      // Exit 1 only for a refusal with EPERM, a reason naming set-group-ID and no write call made.
      // Any other failure exits 2.
      const bool asked = o.Errno == EPERM && o.Reason.contains(QStringLiteral("set-group-ID"));
      ::_exit(testsupport::FileWriteCalls() == 0 && asked ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 10) << "could not become nobody";
    // In the group, set-group-ID survives and the nine bits become 0750, giving 02750.
    EXPECT_EQ(WEXITSTATUS(status), c.refused ? 1 : 0);
    EXPECT_EQ(ModeOf(path), c.after) << std::oct << ModeOf(path);
  }
}

}  // namespace
