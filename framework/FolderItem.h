// A reference to a file by its path. Reads go to the file system each time; every write
// reports its outcome and reads back what the file now holds.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>

#include <QByteArray>
#include <memory>
#include <optional>

#include "framework/Core.h"
#include "framework/Date.h"

namespace fw {

class Picture;
class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

// The outcome of a write, and what the file holds after it.
struct [[nodiscard]] Outcome {
  enum class Effect {
    Done,        // the change asked for, read back from the file
    None,        // nothing changed: the file is as it was
    Unverified,  // the change was made, but the file could not be read back afterwards
    Other,       // the file changed, but not as asked: the reason says what it holds now
  };
  // Only Done is a success: a caller that knows two outcomes never counts an unverified write as
  // verified, and must not report it as not made either (What says which).
  bool Ok = true;
  int Errno = 0;
  String Reason;
  Effect What = Effect::Done;

  explicit operator bool() const { return Ok; }
  // The change was made to the file, read back or not.
  bool Made() const { return What == Effect::Done || What == Effect::Unverified; }

  static Outcome Success() { return {}; }
  static Outcome Failure(int err, const String& reason) { return {false, err, reason, Effect::None}; }
  // The system's reason for err, in French.
  static Outcome Failure(int err);
  // The call succeeded, then reading the file back failed with err; the reason names the file.
  static Outcome MadeUnverified(int err, const String& reason) { return {false, err, reason, Effect::Unverified}; }
  static Outcome Altered(int err, const String& reason) { return {false, err, reason, Effect::Other}; }
};

namespace detail {
class Descriptor;
}

// A FolderItem stands for the objects its path named when it was made: the name itself (the link,
// for a symbolic link) and the file its metadata belongs to (for a link, the file it named then).
// Every write acts on those very objects or fails; nothing that was put in their place since is
// touched, nor followed. Reads show what the path holds now.
// A FolderItem stands for the objects its path named when it was made: the name itself (the link,
// for a symbolic link) and the file its metadata belongs to (for a link, the file it named then).
// Each is known by its device and inode and by what a new object under a reused inode number could
// not share: its birth time and, where that does not settle it, its file handle (which carries the
// inode's generation). Every write and every read acts on those very objects, through a descriptor
// checked against them, or fails; nothing that was put in their place since is touched, nor read.
class FolderItem {
 public:
  // The path is kept as the bytes the file system knows it by.
  static FolderItemPtr FromNativePath(const QByteArray& path);
  static FolderItemPtr FromPath(const String& path);

  QByteArray NativePath() const { return path_; }
  // The path for showing, decoded as UTF-8.
  String DisplayPath() const;

  // The name the item knows the file by (the last part of its path, which follows its renames),
  // decoded as UTF-8. It is the item's own record, not a read of the disk.
  String Name() const;
  QByteArray NameBytes() const;
  // Renames the file on disk without ever replacing another file. A symbolic link is renamed itself.
  // The new name is refused before any call when it is empty, ".", ".." or holds "/" or a NUL;
  // a name equal to the shown one changes nothing. A change of letter case alone also renames the
  // file where the file system does not tell such names apart. On success the path follows the file.
  Outcome SetName(const String& name);
  // The same with the name's own bytes, for names that are not all UTF-8.
  Outcome SetNameBytes(const QByteArray& name);
  // The extension action's two writes with one check of the file: the name, then the extension's
  // visibility (written whatever became of the name, unless the file is no longer the one added).
  struct NameAndVisibility {
    Outcome Name;
    Outcome Visibility;
  };
  NameAndVisibility SetNameBytesAndExtensionVisible(const QByteArray& name, bool visible);

  // Whether the object added is still there under the item's name.
  bool Exists() const;
  // Whether the object added (the file a link named) was a folder; no call is made.
  bool Directory() const;
  FolderItemPtr Parent() const;
  FolderItemPtr Child(const String& name) const;

  // The getters below read the object added, never what its path names now: when it is gone or
  // replaced, they give nothing (an empty value; true for the visibility, as for a file without
  // Finder info), never another object's value.

  // The Finder's hidden-extension flag, kept in the file's Finder info. A file without Finder info,
  // or one that cannot be read, shows its extension.
  bool ExtensionVisible() const;
  Outcome SetExtensionVisible(bool visible);

  // Empty when the file system records no birth time or the file cannot be read.
  std::optional<Date> CreationDate() const;
  // Linux has no call that sets a birth time: this write always fails, with that reason.
  Outcome SetCreationDate(const Date& d);
  std::optional<Date> ModificationDate() const;
  // Keeps the access time. A date the file system cannot hold, or a local time that does not exist
  // (skipped by a change of the clocks), fails and leaves the file's date as it was.
  Outcome SetModificationDate(const Date& d);

  // The mode's permission bits and the bits above them (set-user-ID, set-group-ID, sticky).
  std::optional<int> Permissions() const;
  // Sets the nine permission bits from mode; the bits above them stay as the file has them. A change
  // the kernel would make only by dropping set-group-ID (a caller outside the file's group) is
  // refused before any call.
  Outcome SetPermissions(int mode);

  // The four-character creator code of the Finder info; empty when there is none.
  String MacCreator() const;

  std::shared_ptr<Picture> OpenAsPicture() const;

  // What tells an object apart from any other, a new one under a reused inode number included.
  struct Identity {
    static constexpr uint32_t kNoBirth = 0xFFFFFFFFu;
    dev_t Device = 0;
    ino_t Inode = 0;  // 0 names no file on Linux: none recorded
    int64_t BirthSeconds = 0;
    uint32_t BirthNanos = kNoBirth;  // kNoBirth: the file system keeps no birth time
    uint32_t Type = 0;               // the S_IFMT bits of its mode
    uint64_t Handle = 0;             // a digest of the file handle; 0: not needed, or none to be had
    bool Known() const { return Inode != 0; }
  };

 private:
  // Only FromNativePath makes items; the key lets it do so through make_shared, in one allocation.
  struct MadeHere {
    explicit MadeHere() = default;
  };

 public:
  FolderItem(MadeHere, QByteArray path);

 private:
  // The name, opened without following it and checked against the one recorded; sx is what it holds now.
  Outcome OpenName(detail::Descriptor& name, struct statx& sx) const;
  // The file the metadata belongs to, opened and checked; sx is what it holds now.
  Outcome OpenMetadata(detail::Descriptor& file, struct statx& sx) const;
  // The rename, once the name is opened and checked (FolderItem.cpp says how it goes).
  Outcome Rename(const detail::Descriptor& name, const struct statx& sx, const QByteArray& bytes);
  Outcome MoveTo(const detail::Descriptor& name, const struct statx& sx, const QByteArray& to);
  Outcome AfterMove(const struct statx& sx, const QByteArray& from, const QByteArray& to);
  Outcome MoveWithoutFlag(const detail::Descriptor& name, const struct statx& sx, const QByteArray& to);
  // The object now bears its new name as a second link: the old name, from, goes.
  Outcome DropOldName(const struct statx& sx, const QByteArray& from);
  Outcome WriteExtensionVisible(const detail::Descriptor& file, bool visible) const;
  // A write that was made to the file, which then could not be read back.
  Outcome UnreadAfterWrite(int err) const;

  QByteArray path_;
  Identity name_;
  // For a dropped symbolic link, the file it named then; empty for anything else.
  std::unique_ptr<Identity> target_;
};

}  // namespace fw
