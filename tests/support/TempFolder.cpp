#include "support/TempFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <cstdio>

namespace testsupport {

TempFolder::TempFolder() : dir_(QDir::tempPath() + QStringLiteral("/brenvaltique-test-XXXXXX")) {}

namespace {
// Removed by the bytes of its names: Qt's own removal skips names that are not UTF-8. A folder a
// test left closed to its owner (no read, write or search access) is opened first, so a user
// without root can remove it; whatever still cannot go (an immutable file) is passed over.
void RemoveTree(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    ::unlink(path.constData());
    return;
  }
  if ((st.st_mode & S_IRWXU) != S_IRWXU) ::chmod(path.constData(), (st.st_mode & 07777) | S_IRWXU);
  if (DIR* d = ::opendir(path.constData())) {
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(d)) {
      QByteArray name(e->d_name);
      if (name != "." && name != "..") names << name;
    }
    ::closedir(d);
    for (const QByteArray& name : names) RemoveTree(path + '/' + name);
  }
  ::rmdir(path.constData());
}
}  // namespace

TempFolder::~TempFolder() {
  if (dir_.isValid()) RemoveTree(Path());
}

QByteArray TempFolder::Path() const { return QFile::encodeName(dir_.path()); }

QByteArray TempFolder::MakeFile(const QByteArray& name, const QByteArray& content, int mode) const {
  QByteArray path = Path() + '/' + name;
  FILE* f = fopen(path.constData(), "wb");
  if (f) {
    fwrite(content.constData(), 1, size_t(content.size()), f);
    fclose(f);
  }
  chmod(path.constData(), mode_t(mode));
  return path;
}

}  // namespace testsupport
