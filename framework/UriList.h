// The addresses of a drop as the window system hands them over: the bytes of a text/uri-list, one
// address a line. Read one line at a time, straight into the paths' bytes: a drop of many files
// makes no address object per file, only the path each file keeps.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace fw {

class UriList {
 public:
  explicit UriList(QByteArray bytes);

  // The addresses the list holds (its lines that hold anything), counted without reading them.
  int Count() const;
  // The path of the next address that names a file of this machine; none once every line is read.
  // Addresses that name no such file are passed over.
  std::optional<QByteArray> NextLocalPath();

  // The path's own bytes that one address names on this machine: a "file:" address (any letter
  // case) with no host or "localhost", its path percent-decoded, up to a query or a fragment. An
  // address that names no file here, whose path is not absolute (it would name a file relative to
  // wherever this program runs) or whose bytes hold a NUL (the system would stop the name there and
  // reach another file) gives none.
  static std::optional<QByteArray> LocalPath(QByteArrayView address);

 private:
  QByteArray bytes_;
  qsizetype next_ = 0;
  // The next line's address without the blanks around it; false when no line is left.
  bool NextAddress(QByteArrayView& address);
};

}  // namespace fw
