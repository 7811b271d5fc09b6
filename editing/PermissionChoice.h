// What the permissions panel shows and what the user chose there, as values: the three digits on
// show (owner, group, others), and the choices that wait for the panel's timer, each for the file
// it was made for. The panel's menus and digit fields only show these digits.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "framework/FolderItem.h"

namespace editing {

class PermissionChoice {
 public:
  // A digit per column, owner first; none while its menu shows no row.
  using Digits = std::array<std::optional<int>, 3>;

  // Shows the file's digits as it holds them now, with the choices still waiting for it over them.
  // False, and nothing shown, when its mode cannot be read.
  bool Show(const fw::FolderItem& file);
  // Shows no digit.
  void Clear() { digits_ = {}; }
  const Digits& Shown() const { return digits_; }

  // The column's menu now shows this row (-1: none). True when that is the user's choice, which
  // differs from the digit on show: it then waits for its write to file. A choice with no file
  // goes nowhere.
  bool MenuChanged(const fw::FolderItemPtr& file, int column, int row);

  bool Waiting() const { return !waiting_.empty(); }
  // A waiting choice written, or not.
  struct Written {
    fw::FolderItemPtr File;
    fw::Outcome Result;
  };
  // Writes every waiting choice: its chosen digits over the others as its file holds them now.
  std::vector<Written> WriteChoices();

  // Writes the digits on show to the file, whole ("Tous"); a choice waiting for that file is part
  // of it. None when nothing was written: no file, or a digit not on show.
  std::optional<fw::Outcome> WriteShown(const fw::FolderItemPtr& file);

  // "Utilisateur : 6 - Groupe : 4 - Autres : 4", from the digits on show.
  fw::String Report() const;

 private:
  struct Pending {
    fw::FolderItemPtr file;
    // The digits on show with the choice, and the columns chosen: 4 owner, 2 group, 1 others.
    Digits digits;
    int columns = 0;
  };
  Digits digits_;
  std::vector<Pending> waiting_;
};

}  // namespace editing
