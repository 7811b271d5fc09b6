/*
 * Makes a FAT image in a fresh temporary folder with mkfs.vfat, mounts it with fusefat on a "fat"
 * folder beside it, and polls statfs until the mount point reports kFuseMagic. Any failing step
 * leaves mounted_ false with the reason in why_, for a skipped test. The destructor unmounts
 * lazily and then waits for the type to change back. Members are destroyed after the destructor
 * body, so the unmount ends before home_ removes the folder.
 */
#include "support/FatFolder.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

constexpr long kFuseMagic = 0x65735546;

// Runs a program with its arguments, without a shell, quietly; its exit status, or -1.
int Run(std::vector<std::string> args) {
  // args is taken by value so data() gives the writable char* that execvp wants; the pointers stay
  // valid while args lives.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::freopen("/dev/null", "w", stdout);
    ::freopen("/dev/null", "w", stderr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal gives -1, as a failed fork or wait does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnFuse(const QByteArray& path) {
  struct statfs fs {};
  return ::statfs(path.constData(), &fs) == 0 && fs.f_type == kFuseMagic;
}

}  // namespace

FatFolder::FatFolder() {
  const std::string image = home_.Path().toStdString() + "/fat.img";
  mountPoint_ = home_.Path() + "/fat";
  ::mkdir(mountPoint_.constData(), 0755);
  if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    why_ = "/dev/fuse cannot be opened by this user";
    return;
  }
  // The /sbin path is tried second, for a PATH that lacks /sbin.
  if (Run({"mkfs.vfat", "-C", image, "1024"}) != 0 && Run({"/sbin/mkfs.vfat", "-C", image, "1024"}) != 0) {
    why_ = "mkfs.vfat (dosfstools) is missing";
    return;
  }
  if (Run({"fusefat", "-o", "rw+", image, mountPoint_.toStdString()}) != 0) {
    why_ = "fusefat is missing or could not mount";
    return;
  }
  // Polls at most 200 times, 10 ms apart, so fusefat has about two seconds to finish mounting.
  for (int i = 0; i < 200 && !OnFuse(mountPoint_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  mounted_ = OnFuse(mountPoint_);
  if (!mounted_) why_ = "fusefat did not mount the image";
}

FatFolder::~FatFolder() {
  if (!mounted_) return;
  // fusermount for a user; root unmounts itself. Lazily, so a file still open does not keep it.
  if (Run({"fusermount", "-u", "-z", mountPoint_.toStdString()}) != 0 &&
      Run({"fusermount3", "-u", "-z", mountPoint_.toStdString()}) != 0)
    ::umount2(mountPoint_.constData(), MNT_DETACH);
  for (int i = 0; i < 200 && OnFuse(mountPoint_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace testsupport
