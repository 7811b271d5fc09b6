// The addresses of a drop, read from the bytes a window system hands over.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/UriList.h"

using fw::UriList;

namespace {

// Each form an address takes, with the path's bytes it names here (none: it names no file here).
TEST(UriList, AnAddressNamesTheBytesOfALocalPathOrNothing) {
  const struct {
    const char* address;
    std::optional<QByteArray> path;
  } cases[] = {
      {"file:///home/u/a.txt", "/home/u/a.txt"},
      {"FILE:///home/u/a.txt", "/home/u/a.txt"},
      {"file://localhost/home/u/a.txt", "/home/u/a.txt"},
      {"file://LocalHost/home/u/a.txt", "/home/u/a.txt"},
      {"file://local%68ost/home/u/a.txt", "/home/u/a.txt"},
      {"file://user@localhost:21/home/u/a.txt", "/home/u/a.txt"},
      {"file:/home/u/a.txt", "/home/u/a.txt"},
      {"file:////home/u/a.txt", "//home/u/a.txt"},
      // Another machine's file, or no file at all.
      {"file://server.example/home/u/a.txt", std::nullopt},
      {"file://127.0.0.1/home/u/a.txt", std::nullopt},
      {"https://files.example/a.txt", std::nullopt},
      {"xfile:///home/u/a.txt", std::nullopt},
      {"# a comment", std::nullopt},
      {"file:", std::nullopt},
      {"file://localhost", std::nullopt},
      // Percent-encoding gives the bytes back, whatever they are; a "%" without two hexadecimal
      // digits after it is a "%".
      {"file:///home/u/caf%C3%A9%20%231%3F.txt", "/home/u/caf\xc3\xa9 #1?.txt"},
      {"file:///home/u/caf%e9.txt", "/home/u/caf\xe9.txt"},
      {"file:///home/u/caf\xe9.txt", "/home/u/caf\xe9.txt"},
      {"file:///home/u/100%.txt", "/home/u/100%.txt"},
      {"file:///home/u/a%zz%4.txt", "/home/u/a%zz%4.txt"},
      {"file:///home/u/a%25", "/home/u/a%"},
      {"file:///home/u/a%2Fb.txt", "/home/u/a/b.txt"},
      {"file:///home/u/a b.txt", "/home/u/a b.txt"},
      // A query or a fragment is not part of the path.
      {"file:///home/u/a.txt#part", "/home/u/a.txt"},
      {"file:///home/u/a.txt?x=1", "/home/u/a.txt"},
      // Names that would reach another file than the one the address names.
      {"file:a.txt", std::nullopt},
      {"file:///home/u/a.pdf%00.txt", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(UriList::LocalPath(c.address), c.path);
  }
}

// As file managers send the list: CR LF or LF line ends, blanks around an address, empty lines,
// comments, a NUL at the very end.
TEST(UriList, TheListIsReadALineAtATimeAndCountsItsAddresses) {
  const QByteArray bytes =
      "# from a file manager\r\n"
      "file:///a/one.txt\r\n"
      "\r\n"
      "  file:///a/two%20words.txt  \n"
      "https://remote.example/three.txt\r\n"
      "\t\r\n"
      "file:///a/four.txt";
  const struct {
    QByteArray bytes;
    int count;
  } lists[] = {{bytes, 5}, {bytes + '\0', 5}, {bytes + "\r\n", 5}};
  for (const auto& l : lists) {
    UriList list(l.bytes);
    EXPECT_EQ(list.Count(), l.count);
    std::vector<QByteArray> paths;
    while (std::optional<QByteArray> p = list.NextLocalPath()) paths.push_back(*p);
    EXPECT_EQ(paths, (std::vector<QByteArray>{"/a/one.txt", "/a/two words.txt", "/a/four.txt"}));
    EXPECT_EQ(list.NextLocalPath(), std::nullopt) << "the end stays the end";
  }
  EXPECT_EQ(UriList(QByteArray()).Count(), 0);
  EXPECT_EQ(UriList(" \r\n\r\n").NextLocalPath(), std::nullopt);
}

}  // namespace
