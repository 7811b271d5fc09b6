// A fresh folder of real files per test, removed afterwards whatever the test's outcome.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

namespace testsupport {

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  QByteArray Path() const;
  // Creates a file with the given content and returns its path.
  QByteArray MakeFile(const QByteArray& name, const QByteArray& content = "content\n", int mode = 0644) const;

 private:
  QTemporaryDir dir_;
};

}  // namespace testsupport
