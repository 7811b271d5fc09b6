#include "framework/UriList.h"

#include <cstring>

namespace fw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

QByteArrayView Trimmed(QByteArrayView s) {
  while (!s.isEmpty() && IsBlank(s.front())) s = s.sliced(1);
  while (!s.isEmpty() && IsBlank(s.back())) s.chop(1);
  return s;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoringCase(QByteArrayView a, const char* lower) {
  const qsizetype n = qsizetype(std::strlen(lower));
  if (a.size() != n) return false;
  for (qsizetype i = 0; i < n; ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Whether s holds an escape ("%" and two hexadecimal digits) at i. A "%" that two such digits do
// not follow stands for itself, as address parsers take it.
bool EscapeAt(QByteArrayView s, qsizetype i) {
  return s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0;
}

QByteArray PercentDecoded(QByteArrayView s) {
  qsizetype size = s.size();
  for (qsizetype i = 0; i < s.size(); ++i)
    if (EscapeAt(s, i)) size -= 2, i += 2;
  // Sized once: the path is kept for as long as its file is listed.
  QByteArray out(size, Qt::Uninitialized);
  char* o = out.data();
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (EscapeAt(s, i)) {
      *o++ = char(HexValue(s[i + 1]) << 4 | HexValue(s[i + 2]));
      i += 2;
    } else {
      *o++ = s[i];
    }
  }
  return out;
}

}  // namespace

UriList::UriList(QByteArray bytes) : bytes_(std::move(bytes)) {
  // Some senders end the list with a NUL, as C strings end.
  if (bytes_.endsWith('\0')) bytes_.chop(1);
}

bool UriList::NextAddress(QByteArrayView& address) {
  while (next_ < bytes_.size()) {
    const char* start = bytes_.constData() + next_;
    const auto* end = static_cast<const char*>(std::memchr(start, '\n', size_t(bytes_.size() - next_)));
    const qsizetype length = end ? end - start : bytes_.size() - next_;
    next_ += length + 1;
    address = Trimmed(QByteArrayView(start, length));
    if (!address.isEmpty()) return true;
  }
  return false;
}

int UriList::Count() const {
  UriList lines(*this);
  lines.next_ = 0;
  int n = 0;
  for (QByteArrayView address; lines.NextAddress(address);) ++n;
  return n;
}

std::optional<QByteArray> UriList::NextLocalPath() {
  for (QByteArrayView address; NextAddress(address);)
    if (std::optional<QByteArray> path = LocalPath(address)) return path;
  return std::nullopt;
}

std::optional<QByteArray> UriList::LocalPath(QByteArrayView address) {
  const qsizetype colon = address.indexOf(':');
  if (colon < 0 || !EqualsIgnoringCase(address.first(colon), "file")) return std::nullopt;
  QByteArrayView rest = address.sliced(colon + 1);
  // The path ends where a query or a fragment begins.
  for (qsizetype i = 0; i < rest.size(); ++i)
    if (rest[i] == '?' || rest[i] == '#') {
      rest.truncate(i);
      break;
    }
  if (rest.startsWith("//")) {
    rest = rest.sliced(2);
    qsizetype slash = rest.indexOf('/');
    QByteArrayView authority = slash < 0 ? rest : rest.first(slash);
    rest = slash < 0 ? QByteArrayView() : rest.sliced(slash);
    // The host, without the user before it or the port after it.
    if (qsizetype at = authority.lastIndexOf('@'); at >= 0) authority = authority.sliced(at + 1);
    if (qsizetype port = authority.indexOf(':'); port >= 0) authority.truncate(port);
    if (!authority.isEmpty() && !EqualsIgnoringCase(PercentDecoded(authority), "localhost")) return std::nullopt;
  }
  if (!rest.startsWith('/')) return std::nullopt;
  QByteArray path = PercentDecoded(rest);
  if (path.contains('\0')) return std::nullopt;
  return path;
}

}  // namespace fw
