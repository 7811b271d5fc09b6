// A small FAT file system mounted through FUSE (fusefat), for what only such a file system does:
// names that differ only in letter case are one, no hard links, no RENAME_NOREPLACE, and a change of
// the modification time alone is ignored.
#pragma once

#include <QByteArray>
#include <string>

#include "support/Support.h"

namespace testsupport {

class FatFolder {
 public:
  FatFolder();
  ~FatFolder();
  FatFolder(const FatFolder&) = delete;
  FatFolder& operator=(const FatFolder&) = delete;

  bool Mounted() const { return mounted_; }
  // Why it could not be mounted, for a skipped test.
  const std::string& WhyNot() const { return why_; }
  QByteArray Path() const { return mountPoint_; }

 private:
  TempFolder home_;
  QByteArray mountPoint_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace testsupport
