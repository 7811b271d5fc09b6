// The system calls through which FolderItem reaches files, as one table of function pointers. The
// program uses the real calls; a test may put its own table in place (to count the calls, make one
// fail, or act between two of them), and gets the real one back with RealFileCalls().
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

struct file_handle;
struct statfs;

namespace fw {

// Each call returns what the system call returns and leaves its error in errno.
struct FileCalls {
  int (*Open)(const char* path, int flags);
  int (*OpenAt)(int dir, const char* name, int flags);
  int (*Close)(int fd);
  int (*Statx)(int dir, const char* name, int flags, unsigned mask, struct statx* out);
  int (*NameToHandleAt)(int dir, const char* name, struct file_handle* handle, int* mountId, int flags);
  ssize_t (*ReadLinkAt)(int dir, const char* name, char* buf, size_t size);
  int (*RenameAt2)(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
  int (*LinkAt)(int fromDir, const char* from, int toDir, const char* to, int flags);
  int (*UnlinkAt)(int dir, const char* name, int flags);
  int (*MkdirAt)(int dir, const char* name, mode_t mode);
  int (*UtimensAt)(int dir, const char* name, const struct timespec times[2], int flags);
  // fchmodat2 (Linux 6.6), which takes AT_EMPTY_PATH.
  int (*FchmodAt2)(int dir, const char* name, mode_t mode, int flags);
  int (*Chmod)(const char* path, mode_t mode);
  ssize_t (*GetXattr)(const char* path, const char* name, void* value, size_t size);
  int (*SetXattr)(const char* path, const char* name, const void* value, size_t size, int flags);
  int (*RemoveXattr)(const char* path, const char* name);
  int (*Fstatfs)(int fd, struct statfs* out);
};

const FileCalls& RealFileCalls();
// The table in use; calls made through it see a change at once.
const FileCalls& Sys();
// Puts calls in place of the table in use. What the layer learnt of the kernel (which descriptor
// forms it lacks) is forgotten, as the new calls may answer otherwise.
void SetFileCalls(const FileCalls& calls);

}  // namespace fw
