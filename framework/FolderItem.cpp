#include "framework/FolderItem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "framework/Errors.h"
#include "framework/FileCalls.h"
#include "framework/FolderItemAccess.h"

namespace fw {

namespace {

// The Finder info as the Mac keeps it: 32 bytes, big-endian; creator at 4–7, flags at 8–9.
const char kFinderInfo[] = "user.com.apple.FinderInfo";
constexpr int kFinderInfoSize = 32;
constexpr int kHiddenExtension = 0x0010;

const QString kReplaced = QStringLiteral("Le fichier a été remplacé depuis son ajout à la liste");
const QString kTargetReplaced =
    QStringLiteral("Le fichier désigné par le lien a été remplacé depuis son ajout à la liste");
const QString kNotThereWhenAdded = QStringLiteral("Ce fichier n'existait pas lors de son ajout à la liste");
const QString kNoFinderInfo =
    QStringLiteral("Le système de fichiers n'accepte pas les informations du Finder (attributs étendus)");

// What the identity checks answer besides 0 (the same object) and an errno.
constexpr int kDiffers = -1;
// A file born this long before it was added cannot share its birth time with a file made after
// that: file systems stamp a birth time to a few milliseconds at worst.
constexpr int64_t kSettledSeconds = 2;

int64_t NowSeconds() {
  struct timespec t {};
  // The coarse clock is read without a system call.
  ::clock_gettime(CLOCK_REALTIME_COARSE, &t);
  return int64_t(t.tv_sec);
}

dev_t DeviceOf(const struct statx& sx) { return makedev(sx.stx_dev_major, sx.stx_dev_minor); }

bool SameObject(const struct statx& a, const struct statx& b) {
  return DeviceOf(a) == DeviceOf(b) && a.stx_ino == b.stx_ino;
}

// A digest of the file handle of what dir and name give (flags as name_to_handle_at takes them);
// 0, with errno, when there is none.
uint64_t HandleAt(int dir, const char* name, int flags) {
  alignas(struct file_handle) unsigned char raw[sizeof(struct file_handle) + MAX_HANDLE_SZ];
  auto* handle = reinterpret_cast<struct file_handle*>(raw);
  handle->handle_bytes = MAX_HANDLE_SZ;
  int mountId = 0;
  if (Sys().NameToHandleAt(dir, name, handle, &mountId, flags) != 0) return 0;
  uint64_t h = 14695981039346656037ull;  // FNV-1a over the type and the bytes
  auto mix = [&h](unsigned char byte) { h = (h ^ byte) * 1099511628211ull; };
  for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>(unsigned(handle->handle_type) >> (8 * i)));
  // The handle's bytes follow its header in raw.
  const unsigned char* bytes = raw + offsetof(struct file_handle, f_handle);
  for (unsigned i = 0; i < handle->handle_bytes && i < MAX_HANDLE_SZ; ++i) mix(bytes[i]);
  return h ? h : 1;
}

// What sx shows, and the handle where the birth time cannot tell a new object under the same
// inode number apart: none kept, or so recent that a file made after it could bear the same.
FolderItem::Identity Record(const struct statx& sx, int dir, const char* name, int flags) {
  FolderItem::Identity id;
  id.Device = DeviceOf(sx);
  id.Inode = sx.stx_ino;
  id.Type = sx.stx_mode & S_IFMT;
  const bool born = (sx.stx_mask & STATX_BTIME) != 0;
  if (born) {
    id.BirthSeconds = sx.stx_btime.tv_sec;
    id.BirthNanos = sx.stx_btime.tv_nsec;
  }
  if (!born || id.BirthSeconds + kSettledSeconds > NowSeconds()) id.Handle = HandleAt(dir, name, flags);
  return id;
}

// 0 when sx (and the handle of dir and name, where one was recorded) is the object want; kDiffers
// when it is another; or the errno of a failed read.
int Check(const FolderItem::Identity& want, const struct statx& sx, int dir, const char* name, int flags) {
  if (DeviceOf(sx) != want.Device || sx.stx_ino != want.Inode) return kDiffers;
  if (want.BirthNanos != FolderItem::Identity::kNoBirth &&
      (!(sx.stx_mask & STATX_BTIME) || sx.stx_btime.tv_sec != want.BirthSeconds ||
       sx.stx_btime.tv_nsec != want.BirthNanos))
    return kDiffers;
  if (want.Handle) {
    uint64_t now = HandleAt(dir, name, flags);
    if (!now) return errno ? errno : EIO;
    if (now != want.Handle) return kDiffers;
  }
  return 0;
}

using detail::StatxAt;

QByteArray DirOf(const QByteArray& path) {
  int slash = int(path.lastIndexOf('/'));
  if (slash < 0) return ".";
  if (slash == 0) return "/";
  return path.left(slash);
}

QByteArray Sibling(const QByteArray& path, const QByteArray& name) {
  int slash = int(path.lastIndexOf('/'));
  return (slash < 0 ? QByteArray() : path.left(slash + 1)) + name;
}

QByteArray LastPart(const QByteArray& path) {
  int slash = int(path.lastIndexOf('/'));
  return slash < 0 ? path : path.mid(slash + 1);
}

// A name nobody can guess before it exists, for the moments a file passes through the folder
// under another name.
QByteArray FreshName(const char* what) {
  QRandomGenerator* random = QRandomGenerator::system();
  return QByteArray(".brenvaltique-") + what + "-" + QByteArray::number(random->generate64(), 36);
}

// Two names that differ only in letter case: a file system that does not tell cases apart takes
// the one for the other.
bool CaseOnlyChange(const QByteArray& a, const QByteArray& b) {
  if (a == b || a.size() == 0) return false;
  const QString x = QString::fromUtf8(a), y = QString::fromUtf8(b);
  if (x.toUtf8() == a && y.toUtf8() == b) return x.compare(y, Qt::CaseInsensitive) == 0;
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool WithoutHardLinks(int err) {
  // NOLINTNEXTLINE(misc-redundant-expression): the two codes are one on Linux, two elsewhere.
  return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EMLINK;
}

// A second name for the very object of fd (a symbolic link too), which fails when the name is taken.
int LinkObject(const detail::Descriptor& fd, const QByteArray& to) {
  if (Sys().LinkAt(fd.Get(), "", AT_FDCWD, to.constData(), AT_EMPTY_PATH) == 0) return 0;
  // Kernels before 6.10 keep AT_EMPTY_PATH for a caller that may read any file; /proc serves the rest.
  if (errno != ENOENT && errno != EPERM) return errno;
  return Sys().LinkAt(AT_FDCWD, fd.ProcPath().constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                                             : errno;
}

// Opens what the link behind linkFd names, read from that very link (a link's text never changes),
// relative to the folder of path. The caller checks what it got.
int OpenLinkTarget(int linkFd, uint64_t sizeHint, const QByteArray& path, detail::Descriptor& out) {
  QByteArray text(qsizetype(sizeHint > 0 && sizeHint < 65536 ? sizeHint : 255) + 1, '\0');
  for (;;) {
    ssize_t n = Sys().ReadLinkAt(linkFd, "", text.data(), size_t(text.size()));
    if (n < 0) return errno;
    if (n < text.size()) {
      text.resize(qsizetype(n));
      break;
    }
    if (text.size() > 65536) return ENAMETOOLONG;
    text.resize(text.size() * 2);
  }
  int fd;
  if (text.startsWith('/')) {
    fd = Sys().Open(text.constData(), O_PATH | O_CLOEXEC);
  } else {
    detail::Descriptor dir(Sys().Open(DirOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid()) return errno;
    fd = Sys().OpenAt(dir.Get(), text.constData(), O_PATH | O_CLOEXEC);
  }
  if (fd < 0) return errno;
  out = detail::Descriptor(fd);
  return 0;
}

// 0 with the attribute's bytes, ENODATA when the file has none, or the errno of the failure.
int ReadFinderInfo(const QByteArray& path, QByteArray& out) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    ssize_t size = Sys().GetXattr(path.constData(), kFinderInfo, nullptr, 0);
    if (size < 0) return errno;
    out.resize(qsizetype(size));
    ssize_t got = Sys().GetXattr(path.constData(), kFinderInfo, out.data(), size_t(out.size()));
    if (got >= 0) {
      out.resize(qsizetype(got));
      return 0;
    }
    // ERANGE: the attribute grew between the two calls.
    if (errno != ERANGE) return errno;
  }
  return ERANGE;
}

bool IsNotSupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

int FinderFlags(const QByteArray& info) {
  if (info.size() < 10) return 0;
  return (uchar(info[8]) << 8) | uchar(info[9]);
}

// Creator codes are Mac OS Roman text.
const char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

String FromMacRoman(const QByteArray& bytes) {
  String s;
  for (char c : bytes) {
    uchar b = uchar(c);
    s += b < 0x80 ? QChar(b) : QChar(kMacRomanHigh[b - 0x80]);
  }
  return s;
}

}  // namespace

namespace detail {

// Both descriptor forms are recent (utimensat's in 5.8, fchmodat2 in 6.6): after one refusal, /proc serves.
std::atomic<bool> timesByDescriptor{true};
std::atomic<bool> modeByDescriptor{true};

int StatxAt(int dir, const char* name, int flags, struct statx& sx) {
  sx = {};
  return Sys().Statx(dir, name, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0 ? 0 : errno;
}

void ForgetKernelForms() {
  timesByDescriptor = true;
  modeByDescriptor = true;
}

namespace {
bool Unsupported(int err) { return err == ENOSYS || err == EINVAL; }
}  // namespace

int SetTimes(const Descriptor& file, const struct timespec times[2]) {
  if (timesByDescriptor) {
    if (Sys().UtimensAt(file.Get(), "", times, AT_EMPTY_PATH) == 0) return 0;
    if (!Unsupported(errno)) return errno;
    timesByDescriptor = false;
  }
  return Sys().UtimensAt(AT_FDCWD, file.ProcPath().constData(), times, 0) == 0 ? 0 : errno;
}

int SetMode(const Descriptor& file, mode_t mode) {
  if (modeByDescriptor) {
    if (Sys().FchmodAt2(file.Get(), "", mode, AT_EMPTY_PATH) == 0) return 0;
    // A sandbox that does not know the call may answer EPERM: /proc decides then.
    if (!Unsupported(errno) && errno != EPERM) return errno;
    if (errno != EPERM) modeByDescriptor = false;
  }
  return Sys().Chmod(file.ProcPath().constData(), mode) == 0 ? 0 : errno;
}

Outcome ProcCallFailure(int err) {
  if (err == ENOENT && ::access("/proc/self/fd", F_OK) != 0)
    return Outcome::Failure(err,
                            QStringLiteral("Le dossier /proc, par lequel passent les écritures, n'est pas disponible"));
  return Outcome::Failure(err);
}
}  // namespace detail

Outcome Outcome::Failure(int err) { return Failure(err, FrenchReason(err)); }

Outcome FolderItem::UnreadAfterWrite(int err) const {
  return Outcome::MadeUnverified(err, QStringLiteral("La modification de « %1 » a été faite, mais le fichier n'a "
                                                     "pas pu être relu ensuite : %2")
                                          .arg(Name(), FrenchReason(err)));
}

FolderItem::FolderItem(MadeHere, QByteArray path) : path_(std::move(path)) {
  // What the path names now is what this item stands for from here on. A plain file costs one
  // statx, and the handle only where its birth time does not settle who it is.
  struct statx sx {};
  if (StatxAt(AT_FDCWD, path_.constData(), AT_SYMLINK_NOFOLLOW, sx) != 0) return;
  name_ = Record(sx, AT_FDCWD, path_.constData(), 0);
  if (!S_ISLNK(sx.stx_mode)) return;
  target_ = std::make_unique<Identity>();
  detail::Descriptor link(Sys().Open(path_.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct statx lx {};
  if (!link.Valid() || StatxAt(link.Get(), "", AT_EMPTY_PATH, lx) != 0 || !SameObject(lx, sx)) return;
  detail::Descriptor target;
  struct statx tx {};
  if (OpenLinkTarget(link.Get(), lx.stx_size, path_, target) != 0 || StatxAt(target.Get(), "", AT_EMPTY_PATH, tx) != 0)
    return;
  *target_ = Record(tx, target.Get(), "", AT_EMPTY_PATH);
}

Outcome FolderItem::OpenName(detail::Descriptor& name, struct statx& sx) const {
  detail::Descriptor fd(Sys().Open(path_.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.Valid()) return Outcome::Failure(errno);
  if (int err = StatxAt(fd.Get(), "", AT_EMPTY_PATH, sx)) return Outcome::Failure(err);
  if (!name_.Known()) return Outcome::Failure(ESTALE, kNotThereWhenAdded);
  int c = Check(name_, sx, fd.Get(), "", AT_EMPTY_PATH);
  if (c == kDiffers) return Outcome::Failure(ESTALE, kReplaced);
  if (c) return Outcome::Failure(c);
  name = std::move(fd);
  return Outcome::Success();
}

Outcome FolderItem::OpenMetadata(detail::Descriptor& file, struct statx& sx) const {
  detail::Descriptor name;
  Outcome o = OpenName(name, sx);
  if (!o) return o;
  if (!target_) {
    file = std::move(name);
    return Outcome::Success();
  }
  detail::Descriptor target;
  if (int err = OpenLinkTarget(name.Get(), sx.stx_size, path_, target)) return Outcome::Failure(err);
  if (int err = StatxAt(target.Get(), "", AT_EMPTY_PATH, sx)) return Outcome::Failure(err);
  int c = target_->Known() ? Check(*target_, sx, target.Get(), "", AT_EMPTY_PATH) : kDiffers;
  if (c == kDiffers) return Outcome::Failure(ESTALE, kTargetReplaced);
  if (c) return Outcome::Failure(c);
  file = std::move(target);
  return Outcome::Success();
}

FolderItemPtr FolderItem::FromNativePath(const QByteArray& path) {
  QByteArray p = path;
  while (p.size() > 1 && p.endsWith('/')) p.chop(1);
  return std::make_shared<FolderItem>(MadeHere{}, p);
}

FolderItemPtr FolderItem::FromPath(const String& path) { return FromNativePath(path.toUtf8()); }

String FolderItem::DisplayPath() const { return QString::fromUtf8(path_); }

QByteArray FolderItem::NameBytes() const { return LastPart(path_); }

String FolderItem::Name() const { return QString::fromUtf8(NameBytes()); }

Outcome FolderItem::SetName(const String& name) {
  // The name shown stands for the name's own bytes, so bytes that are not UTF-8 stay as they are.
  return SetNameBytes(!name.isEmpty() && name == Name() ? NameBytes() : name.toUtf8());
}

namespace {
// The reason a new name cannot be given at all; empty when it can.
String BadName(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QStringLiteral("Le nom ne peut pas être vide");
  if (bytes.contains('/')) return QStringLiteral("Le nom ne peut pas contenir « / »");
  if (bytes.contains('\0')) return QStringLiteral("Le nom ne peut pas contenir de caractère nul");
  if (bytes == "." || bytes == "..") return QStringLiteral("« . » et « .. » ne peuvent pas servir de nom");
  return {};
}
}  // namespace

Outcome FolderItem::SetNameBytes(const QByteArray& bytes) {
  if (String why = BadName(bytes); !why.isEmpty()) return Outcome::Failure(EINVAL, why);
  detail::Descriptor name;
  struct statx sx {};
  Outcome o = OpenName(name, sx);
  if (!o) return o;
  if (bytes == NameBytes()) return Outcome::Success();
  return Rename(name, sx, bytes);
}

FolderItem::NameAndVisibility FolderItem::SetNameBytesAndExtensionVisible(const QByteArray& bytes, bool visible) {
  detail::Descriptor name;
  struct statx sx {};
  Outcome o = OpenName(name, sx);
  if (!o) return {o, o};
  NameAndVisibility r{Outcome::Success(), Outcome::Success()};
  if (String why = BadName(bytes); !why.isEmpty()) {
    r.Name = Outcome::Failure(EINVAL, why);
  } else if (bytes != NameBytes()) {
    r.Name = Rename(name, sx, bytes);
  }
  // The descriptor still holds the object added, whatever names it bears now.
  if (!target_) {
    r.Visibility = WriteExtensionVisible(name, visible);
    return r;
  }
  detail::Descriptor file;
  struct statx fx {};
  r.Visibility = OpenMetadata(file, fx);
  if (r.Visibility) r.Visibility = WriteExtensionVisible(file, visible);
  return r;
}

// How a rename goes, once the name is opened and checked (the descriptor `name` holds the object
// added, and keeps its inode number from being given to another file while it is open):
//
// 1. renameat2 with RENAME_NOREPLACE moves what the old name holds at that moment, and never onto
//    another file. Someone who can write the folder may have swapped the old name between our
//    check and the move, so the new name is looked at afterwards: when it holds another object than
//    ours and ours still bears the old name, what we moved is put back under the old name.
// 2. Where the file system refuses the flag (ntfs-3g, bindfs, other FUSE file systems), MoveWithout
//    Flag gives the very object of the descriptor its new name as a second link (linkat never
//    replaces a file), then takes the old name away only while it is still that object (see there).
// 3. A change of letter case alone, on a file system that takes the new name for the old one, goes
//    through a free temporary name, each step refusing to replace a file.
Outcome FolderItem::Rename(const detail::Descriptor& name, const struct statx& sx, const QByteArray& bytes) {
  const QByteArray to = Sibling(path_, bytes);
  Outcome o = MoveTo(name, sx, to);
  if (o || o.Errno != EEXIST || !CaseOnlyChange(NameBytes(), bytes)) return o;

  // The new name is taken: by the file itself, where letter cases are one, or by another file. Both
  // steps below refuse to replace a file, so another file is found at the second and ours goes back.
  const QByteArray from = path_;
  Outcome first = Outcome::Failure(EEXIST);
  for (int attempt = 0; attempt < 4 && !first && first.Errno == EEXIST; ++attempt)
    first = MoveTo(name, sx, Sibling(from, FreshName("renommage")));
  if (!first) return first.What == Outcome::Effect::None && first.Errno == EEXIST ? o : first;
  Outcome second = MoveTo(name, sx, to);
  if (second || second.What != Outcome::Effect::None) return second;
  const QByteArray through = path_;
  if (MoveTo(name, sx, from)) return o;
  return Outcome::Altered(second.Errno, QStringLiteral("%1 ; le fichier porte maintenant le nom provisoire « %2 »")
                                            .arg(second.Reason, QString::fromUtf8(LastPart(through))));
}

Outcome FolderItem::MoveTo(const detail::Descriptor& name, const struct statx& sx, const QByteArray& to) {
  const QByteArray from = path_;
  if (Sys().RenameAt2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
    const int err = errno;
    // EINVAL or ENOSYS: the file system or the kernel does not know the flag.
    if (err == EINVAL || err == ENOSYS) return MoveWithoutFlag(name, sx, to);
    return Outcome::Failure(err);
  }
  return AfterMove(sx, from, to);
}

// The new name held our object right after the move, or we moved another object: a look at the new
// name settles it, as the descriptor keeps our inode number ours.
Outcome FolderItem::AfterMove(const struct statx& sx, const QByteArray& from, const QByteArray& to) {
  struct statx now {};
  int err = StatxAt(AT_FDCWD, to.constData(), AT_SYMLINK_NOFOLLOW, now);
  if (err == 0 && SameObject(now, sx)) {
    path_ = to;
    return Outcome::Success();
  }
  if (err != 0) {
    path_ = to;
    return Outcome::MadeUnverified(
        err, QStringLiteral("« %1 » a été renommé en « %2 », mais le fichier n'a pas pu "
                            "être retrouvé sous ce nom ensuite : %3")
                 .arg(QString::fromUtf8(LastPart(from)), QString::fromUtf8(LastPart(to)), FrenchReason(err)));
  }
  // Another object bears the new name: it was swapped in for ours between the check and the move,
  // and goes back under the old name, where that is free. Ours is left where it is.
  bool back = Sys().RenameAt2(AT_FDCWD, to.constData(), AT_FDCWD, from.constData(), RENAME_NOREPLACE) == 0;
  if (!back && (errno == EINVAL || errno == ENOSYS)) {
    struct statx free {};
    back = StatxAt(AT_FDCWD, from.constData(), AT_SYMLINK_NOFOLLOW, free) == ENOENT &&
           Sys().RenameAt2(AT_FDCWD, to.constData(), AT_FDCWD, from.constData(), 0) == 0;
  }
  if (back) return Outcome::Failure(ESTALE, kReplaced);
  return Outcome::Failure(ESTALE,
                          kReplaced + QStringLiteral(" ; le fichier mis à sa place porte maintenant le nom « %1 »")
                                          .arg(QString::fromUtf8(LastPart(to))));
}

// Without RENAME_NOREPLACE. Anything that can be linked gets its new name as a second link made from
// the descriptor, so the name goes to the object added and to nothing else, and never replaces a
// file (linkat fails on a taken name). The old name must then go only while it is still our object,
// but no call removes a name on condition, and whoever can write the folder may swap it between any
// two calls. So the old name is first moved, whatever it holds then, into a folder of our own made
// for this, where nobody else can add, remove or swap a name; it is looked at there, removed if it
// is our object, and otherwise given back under its name in the folder. Whatever is swapped
// meanwhile, our object keeps the new name (a link made from its descriptor, which nothing of ours
// removes), and nothing but our own second link to it is removed.
//
// A folder cannot be linked, nor can anything on a file system without hard links (vfat, exfat):
// there the new name is checked to be free, then the old one moved; no call closes the moment
// between the two.
Outcome FolderItem::MoveWithoutFlag(const detail::Descriptor& name, const struct statx& sx, const QByteArray& to) {
  const QByteArray from = path_;
  if (!S_ISDIR(sx.stx_mode)) {
    int err = LinkObject(name, to);
    if (err == 0) {
      path_ = to;
      return DropOldName(sx, from);
    }
    if (!WithoutHardLinks(err)) return Outcome::Failure(err);
  }
  struct statx taken {};
  int err = StatxAt(AT_FDCWD, to.constData(), AT_SYMLINK_NOFOLLOW, taken);
  if (err == 0) return Outcome::Failure(EEXIST);
  if (err != ENOENT) return Outcome::Failure(err);
  if (Sys().RenameAt2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) != 0) return Outcome::Failure(errno);
  return AfterMove(sx, from, to);
}

Outcome FolderItem::DropOldName(const struct statx& sx, const QByteArray& from) {
  const QString bothNames = QStringLiteral(
      "Le fichier porte maintenant son nouveau nom, mais aussi encore "
      "l'ancien, « %1 », qui n'a pas pu être retiré : %2");
  const QByteArray own = Sibling(from, FreshName("dossier"));
  if (Sys().MkdirAt(AT_FDCWD, own.constData(), 0700) != 0)
    return Outcome::Altered(errno, bothNames.arg(QString::fromUtf8(LastPart(from)), FrenchReason(errno)));
  detail::Descriptor folder(Sys().Open(own.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct statx fx {};
  // The folder opened must be the one just made, empty and ours alone; someone may have put another
  // in its place.
  const bool ours = folder.Valid() && StatxAt(folder.Get(), "", AT_EMPTY_PATH, fx) == 0 && fx.stx_uid == ::geteuid() &&
                    (fx.stx_mode & 07777) == 0700 && fx.stx_nlink == 2;
  Outcome out = Outcome::Success();
  if (!ours) {
    out = Outcome::Altered(EPERM, bothNames.arg(QString::fromUtf8(LastPart(from)), FrenchReason(EPERM)));
  } else if (Sys().RenameAt2(AT_FDCWD, from.constData(), folder.Get(), "x", 0) == 0) {
    struct statx moved {};
    if (StatxAt(folder.Get(), "x", AT_SYMLINK_NOFOLLOW, moved) == 0 && SameObject(moved, sx)) {
      if (Sys().UnlinkAt(folder.Get(), "x", 0) != 0) {
        const int err = errno;
        Sys().RenameAt2(folder.Get(), "x", AT_FDCWD, from.constData(), RENAME_NOREPLACE);
        out = Outcome::Altered(err, bothNames.arg(QString::fromUtf8(LastPart(from)), FrenchReason(err)));
      }
    } else {
      // Another object had taken the old name: it goes back under that name, or, when that is taken
      // again, under a name of its own beside it.
      QByteArray back = from;
      for (int attempt = 0; attempt < 4; ++attempt) {
        struct statx there {};
        bool done = S_ISDIR(moved.stx_mode)
                        ? StatxAt(AT_FDCWD, back.constData(), AT_SYMLINK_NOFOLLOW, there) == ENOENT &&
                              Sys().RenameAt2(folder.Get(), "x", AT_FDCWD, back.constData(), 0) == 0
                        : Sys().LinkAt(folder.Get(), "x", AT_FDCWD, back.constData(), 0) == 0 &&
                              Sys().UnlinkAt(folder.Get(), "x", 0) == 0;
        if (done) break;
        back = Sibling(from, FreshName("rendu"));
      }
    }
  } else if (errno != ENOENT) {
    out = Outcome::Altered(errno, bothNames.arg(QString::fromUtf8(LastPart(from)), FrenchReason(errno)));
  }
  // Our folder goes, if it is still ours under its name and empty; another put in its place stays.
  struct statx named {};
  if (folder.Valid() && StatxAt(AT_FDCWD, own.constData(), AT_SYMLINK_NOFOLLOW, named) == 0 && SameObject(named, fx))
    Sys().UnlinkAt(AT_FDCWD, own.constData(), AT_REMOVEDIR);
  return out;
}

bool FolderItem::Exists() const {
  detail::Descriptor name;
  struct statx sx {};
  return bool(OpenName(name, sx));
}

bool FolderItem::Directory() const { return (target_ ? target_->Type : name_.Type) == S_IFDIR; }

FolderItemPtr FolderItem::Parent() const {
  int slash = int(path_.lastIndexOf('/'));
  if (slash < 0) return FromNativePath(".");
  if (slash == 0) return path_.size() > 1 ? FromNativePath("/") : nullptr;
  return FromNativePath(path_.left(slash));
}

FolderItemPtr FolderItem::Child(const String& name) const {
  QByteArray base = path_.endsWith('/') ? path_ : path_ + '/';
  return FromNativePath(base + name.toUtf8());
}

bool FolderItem::ExtensionVisible() const {
  detail::Descriptor file;
  struct statx sx {};
  QByteArray info;
  if (!OpenMetadata(file, sx) || ReadFinderInfo(file.ProcPath(), info) != 0) return true;
  return (FinderFlags(info) & kHiddenExtension) == 0;
}

Outcome FolderItem::SetExtensionVisible(bool visible) {
  detail::Descriptor file;
  struct statx sx {};
  Outcome o = OpenMetadata(file, sx);
  if (!o) return o;
  return WriteExtensionVisible(file, visible);
}

Outcome FolderItem::WriteExtensionVisible(const detail::Descriptor& file, bool visible) const {
  const QByteArray path = file.ProcPath();
  QByteArray info;
  int err = ReadFinderInfo(path, info);
  const bool had = err == 0;
  if (IsNotSupported(err)) {
    // Without Finder info the extension shows already; hiding it needs the attribute.
    if (visible) return Outcome::Success();
    return Outcome::Failure(err, kNoFinderInfo);
  }
  if (err != 0 && err != ENODATA) return detail::ProcCallFailure(err);
  if (((FinderFlags(info) & kHiddenExtension) == 0) == visible) return Outcome::Success();

  const QByteArray before = info;
  if (info.size() < kFinderInfoSize) info.append(kFinderInfoSize - info.size(), '\0');
  int flags = FinderFlags(info);
  flags = visible ? flags & ~kHiddenExtension : flags | kHiddenExtension;
  info[8] = char(flags >> 8);
  info[9] = char(flags & 0xFF);
  const bool remove = visible && info.size() == kFinderInfoSize && info.count('\0') == kFinderInfoSize;

  int rc;
  if (remove) {
    rc = Sys().RemoveXattr(path.constData(), kFinderInfo);
  } else {
    // Create or replace as read, so a change made meanwhile by someone else is not overwritten.
    rc = Sys().SetXattr(path.constData(), kFinderInfo, info.constData(), size_t(info.size()),
                        had ? XATTR_REPLACE : XATTR_CREATE);
  }
  if (rc != 0) {
    int e = errno;
    if (IsNotSupported(e)) return Outcome::Failure(e, kNoFinderInfo);
    if (e == EEXIST || e == ENODATA)
      return Outcome::Failure(e, QStringLiteral("Les informations du Finder ont changé pendant l'écriture"));
    return detail::ProcCallFailure(e);
  }

  QByteArray now;
  err = ReadFinderInfo(path, now);
  if (remove ? err == ENODATA : err == 0 && now == info) return Outcome::Success();
  if (remove ? err != 0 && err != ENODATA : err != 0) return UnreadAfterWrite(err);
  // The file system did not keep what was written: the Finder info goes back as it was.
  rc = had ? Sys().SetXattr(path.constData(), kFinderInfo, before.constData(), size_t(before.size()), 0)
           : Sys().RemoveXattr(path.constData(), kFinderInfo);
  QByteArray back;
  err = ReadFinderInfo(path, back);
  if (rc == 0 && (had ? err == 0 && back == before : err == ENODATA))
    return Outcome::Failure(EIO, QStringLiteral("Le système de fichiers n'a pas gardé les informations du Finder"));
  return Outcome::Altered(EIO,
                          QStringLiteral("Le système de fichiers n'a pas gardé les informations du Finder, "
                                         "qui n'ont pas pu être remises comme avant : l'extension est "
                                         "maintenant %1")
                              .arg(err == 0 && (FinderFlags(back) & kHiddenExtension) ? QStringLiteral("masquée")
                                                                                      : QStringLiteral("visible")));
}

std::optional<Date> FolderItem::CreationDate() const {
  detail::Descriptor file;
  struct statx sx {};
  if (!OpenMetadata(file, sx) || !(sx.stx_mask & STATX_BTIME)) return std::nullopt;
  return Date::FromEpoch(sx.stx_btime.tv_sec, long(sx.stx_btime.tv_nsec));
}

Outcome FolderItem::SetCreationDate(const Date&) {
  detail::Descriptor file;
  struct statx sx {};
  Outcome o = OpenMetadata(file, sx);
  if (!o) return o;
  return Outcome::Failure(ENOTSUP, QStringLiteral("Linux ne permet pas de modifier la date de création d'un fichier"));
}

std::optional<Date> FolderItem::ModificationDate() const {
  detail::Descriptor file;
  struct statx sx {};
  if (!OpenMetadata(file, sx)) return std::nullopt;
  return Date::FromEpoch(sx.stx_mtime.tv_sec, long(sx.stx_mtime.tv_nsec));
}

Outcome FolderItem::SetModificationDate(const Date& d) {
  int64_t seconds = 0;
  // ToEpoch refuses a local time the clocks skip (the hour lost when summer time starts).
  if (!d.ToEpoch(seconds))
    return Outcome::Failure(EINVAL, d.Year() >= 1 && d.Day() <= DaysInMonth(d.Year(), d.Month())
                                        ? QStringLiteral("Cette heure n'existe pas ce jour-là (changement d'heure)")
                                        : QStringLiteral("Date non valide"));
  detail::Descriptor file;
  struct statx before {};
  Outcome o = OpenMetadata(file, before);
  if (!o) return o;

  long nanos = d.Nanosecond() >= 0 && d.Nanosecond() < 1000000000L ? d.Nanosecond() : 0;
  struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), nanos}};
  if (int err = detail::SetTimes(file, times)) return detail::ProcCallFailure(err);

  struct statx after {};
  if (int err = StatxAt(file.Get(), "", AT_EMPTY_PATH, after)) return UnreadAfterWrite(err);
  if (int64_t(after.stx_mtime.tv_sec) == seconds) return Outcome::Success();
  const struct timespec was = {before.stx_mtime.tv_sec, long(before.stx_mtime.tv_nsec)};
  if (after.stx_mtime.tv_sec == before.stx_mtime.tv_sec && after.stx_mtime.tv_nsec == before.stx_mtime.tv_nsec)
    // vfat and exfat answer success to a change of the modification time alone, and keep the old one.
    return Outcome::Failure(ENOTSUP, QStringLiteral("Le système de fichiers a ignoré la nouvelle date de "
                                                    "modification : il ne la change pas sans la date d'accès"));

  // The file system clamped the date: give the file back the date it had.
  struct timespec back[2] = {{0, UTIME_OMIT}, was};
  const bool putBack = detail::SetTimes(file, back) == 0 && StatxAt(file.Get(), "", AT_EMPTY_PATH, after) == 0 &&
                       after.stx_mtime.tv_sec == was.tv_sec && after.stx_mtime.tv_nsec == was.tv_nsec;
  if (putBack) return Outcome::Failure(ERANGE, QStringLiteral("Date non prise en charge par le système de fichiers"));
  const Date now = Date::FromEpoch(after.stx_mtime.tv_sec, long(after.stx_mtime.tv_nsec));
  return Outcome::Altered(ERANGE, QStringLiteral("Date non prise en charge par le système de fichiers ; le fichier "
                                                 "porte maintenant la date du %1 %2")
                                      .arg(now.ShortDate(), now.LongTime()));
}

std::optional<int> FolderItem::Permissions() const {
  detail::Descriptor file;
  struct statx sx {};
  if (!OpenMetadata(file, sx)) return std::nullopt;
  return int(sx.stx_mode & 07777);
}

String FolderItem::MacCreator() const {
  detail::Descriptor file;
  struct statx sx {};
  QByteArray info;
  if (!OpenMetadata(file, sx) || ReadFinderInfo(file.ProcPath(), info) != 0 || info.size() < 8) return {};
  QByteArray code = info.mid(4, 4);
  if (code.count('\0') == 4) return {};
  return FromMacRoman(code);
}

}  // namespace fw
