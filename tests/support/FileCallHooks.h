// The tests' table of FolderItem's system calls: every call is counted, and a test can make one fail
// with a chosen errno, or run its own code right before or after one, on its nth use.
#pragma once

#include <functional>

namespace testsupport {

enum class Call {
  Open,
  OpenAt,
  Close,
  Statx,
  NameToHandleAt,
  ReadLinkAt,
  RenameAt2,
  LinkAt,
  UnlinkAt,
  MkdirAt,
  UtimensAt,
  FchmodAt2,
  Chmod,
  GetXattr,
  SetXattr,
  RemoveXattr,
  Fstatfs,
  Count,
};

// Puts the table in place of the real calls; the test programs' main does it once.
void InstallFileCallHooks();
// No fault, hook or flag left; the counts go on.
void ResetFileCallHooks();

// The calls made since the last ResetCallCounts (a failure injected here makes none).
int CallCount(Call c);
int TotalCalls();
// Those that change a file or a folder: rename, link, unlink, mkdir, utimensat, fchmodat2, chmod,
// setxattr and removexattr.
int FileWriteCalls();
void ResetCallCounts();

// The nth use of c from now on (1: the next) fails with err and does not reach the system.
void FailCall(Call c, int nth, int err);
// Runs hook right before, or right after, the nth use of c from now on.
void BeforeCall(Call c, int nth, std::function<void()> hook);
void AfterCall(Call c, int nth, std::function<void()> hook);
// While on, renameat2 refuses every flag (EINVAL), as ntfs-3g, bindfs and other FUSE file systems do.
void RefuseNoReplace(bool on);
// While on, utimensat and fchmodat2 refuse descriptors (ENOSYS), as kernels before 5.8 and 6.6 do.
void WriteThroughProc(bool on);
// While on, utimensat returns success and changes nothing when the access time is left out, as vfat
// and exfat may do.
void IgnoreModificationOnlyTimes(bool on);

// Clears every fault, hook and flag when it goes, whatever the test's outcome.
class FileCallHooksScope {
 public:
  FileCallHooksScope() = default;
  ~FileCallHooksScope() { ResetFileCallHooks(); }
  FileCallHooksScope(const FileCallHooksScope&) = delete;
  FileCallHooksScope& operator=(const FileCallHooksScope&) = delete;
};

}  // namespace testsupport
