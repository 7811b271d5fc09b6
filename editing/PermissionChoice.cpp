#include "editing/PermissionChoice.h"

#include <algorithm>
#include <utility>

namespace editing {

namespace {
constexpr int Bit(int column) { return 4 >> column; }
constexpr int Shift(int column) { return 6 - 3 * column; }
}  // namespace

bool PermissionChoice::Show(const fw::FolderItem& file) {
  std::optional<int> mode = file.Permissions();
  if (!mode) {
    digits_ = {};
    return false;
  }
  for (int c = 0; c < 3; ++c) digits_[size_t(c)] = (*mode >> Shift(c)) & 7;
  for (const Pending& w : waiting_) {
    if (w.file.get() != &file) continue;
    for (int c = 0; c < 3; ++c)
      if (w.columns & Bit(c)) digits_[size_t(c)] = w.digits[size_t(c)];
  }
  return true;
}

bool PermissionChoice::MenuChanged(const fw::FolderItemPtr& file, int column, int row) {
  std::optional<int> digit = row < 0 ? std::nullopt : std::optional<int>(row);
  if (digits_[size_t(column)] == digit) return false;
  // A menu emptied, a panel that stands for no file, or one that showed no whole mode (blanked,
  // or the file unreadable): the user saw no mode to change, so nothing is written.
  const bool whole = digits_[0] && digits_[1] && digits_[2];
  digits_[size_t(column)] = digit;
  if (!digit || !file || !whole) return false;
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Pending& w) { return w.file == file; });
  if (it == waiting_.end()) it = waiting_.insert(waiting_.end(), {file, {}, 0});
  it->digits = digits_;
  it->columns |= Bit(column);
  return true;
}

std::vector<PermissionChoice::Written> PermissionChoice::WriteChoices() {
  std::vector<Written> out;
  for (Pending& w : std::exchange(waiting_, {})) {
    // The digits not chosen are the file's as it is now, so that another program's change to
    // them since the display stands; where it cannot be read, the write is tried with the digits
    // that were on show, and fails with the file's own reason.
    std::optional<int> now = w.file->Permissions();
    int mode = 0;
    for (int c = 0; c < 3; ++c)
      mode |= ((w.columns & Bit(c)) || !now ? *w.digits[size_t(c)] : (*now >> Shift(c)) & 7) << Shift(c);
    out.push_back({w.file, w.file->SetPermissions(mode)});
  }
  return out;
}

std::optional<fw::Outcome> PermissionChoice::WriteShown(const fw::FolderItemPtr& file) {
  if (!file || !digits_[0] || !digits_[1] || !digits_[2]) return std::nullopt;
  std::erase_if(waiting_, [&](const Pending& w) { return w.file == file; });
  return file->SetPermissions(64 * *digits_[0] + 8 * *digits_[1] + *digits_[2]);
}

fw::String PermissionChoice::Report() const {
  auto text = [](const std::optional<int>& d) { return d ? fw::String::number(*d) : fw::String(); };
  return QStringLiteral("Utilisateur : ") + text(digits_[0]) + QStringLiteral(" - Groupe : ") + text(digits_[1]) +
         QStringLiteral(" - Autres : ") + text(digits_[2]);
}

}  // namespace editing
