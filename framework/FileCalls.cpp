/*
 * Keeps the table of system calls the file layer goes through. kReal points at the system's own
 * functions, some through small forwarders, and current, which Sys() returns, starts as a copy of
 * it. SetFileCalls overwrites current in place, so a reference from Sys() stays valid and sees the
 * new calls.
 */
#include "framework/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "framework/FolderItemAccess.h"

namespace fw {

namespace {

#if defined(SYS_fchmodat2)
constexpr long kFchmodat2 = SYS_fchmodat2;
#elif !defined(__alpha__)
constexpr long kFchmodat2 = 452;  // the number every architecture but alpha shares
#else
// A value of -1 makes RealFchmodAt2 fail with ENOSYS without entering the kernel.
constexpr long kFchmodat2 = -1;
#endif

// open and openat are variadic, so these forwarders give them the table's fixed signatures.
int RealOpen(const char* path, int flags) { return ::open(path, flags); }
int RealOpenAt(int dir, const char* name, int flags) { return ::openat(dir, name, flags); }
int RealStatx(int dir, const char* name, int flags, unsigned mask, struct statx* out) {
  return ::statx(dir, name, flags, mask, out);
}
int RealNameToHandleAt(int dir, const char* name, struct file_handle* handle, int* mountId, int flags) {
  return ::name_to_handle_at(dir, name, handle, mountId, flags);
}
int RealRenameAt2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  return ::renameat2(fromDir, from, toDir, to, flags);
}
int RealFchmodAt2(int dir, const char* name, mode_t mode, int flags) {
  if (kFchmodat2 < 0) {
    errno = ENOSYS;
    return -1;
  }
  return int(::syscall(kFchmodat2, dir, name, mode, flags));
}

// The initialiser is positional, so its order must follow the fields of FileCalls.
const FileCalls kReal = {
    RealOpen,      RealOpenAt, ::close,    RealStatx,     RealNameToHandleAt, ::readlinkat,
    RealRenameAt2, ::linkat,   ::unlinkat, ::mkdirat,     ::utimensat,        RealFchmodAt2,
    ::chmod,       ::getxattr, ::setxattr, ::removexattr, ::fstatfs,
};

FileCalls current = kReal;

}  // namespace

const FileCalls& RealFileCalls() { return kReal; }
const FileCalls& Sys() { return current; }

void SetFileCalls(const FileCalls& calls) {
  current = calls;
  detail::ForgetKernelForms();
}

}  // namespace fw
