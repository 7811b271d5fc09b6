// What decides a write from the window's fields: the file they edit, what the program last showed
// or wrote in each of them and in the "Extension visible" box, the failure reports that wait for
// the click that caused them, and every call that writes to a file. The window passes the user's
// actions in and shows what comes back; nothing here knows a widget.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "editing/Reports.h"
#include "framework/Date.h"
#include "framework/FolderItem.h"

namespace editing {

// The six entry fields, in their focus cycle.
enum Field { kName, kExtension, kCreationDate, kCreationTime, kModificationDate, kModificationTime, kFieldCount };
// What the fields hold, as the window reads them.
using Texts = std::array<fw::String, kFieldCount>;

// The two date pairs: creation and modification.
enum class Pair { kCreation, kModification };
Pair PairOf(Field dateOrTimeField);
Field DateFieldOf(Pair pair);
Field TimeFieldOf(Pair pair);

// The date a date text and a time text make, or none when either is not one. A year of one or two
// digits is one of the 2000s, as the date field's own check shows it; a longer one is as typed.
std::optional<fw::Date> ChangeDateTime(const fw::String& dateText, const fw::String& timeText);

// What the fields, the box and the creator field show of a file.
struct Display {
  Texts Fields;
  bool ExtensionVisible = false;
  fw::String Creator;
};

// Texts the window puts back in fields, and the box's state, after a write.
struct Refill {
  std::vector<std::pair<Field, fw::String>> Fields;
  std::optional<bool> Box;
};

// The list's rows as the "Tous" actions walk them.
class Rows {
 public:
  virtual ~Rows() = default;
  virtual int Count() const = 0;
  // Nil for a row that holds no file.
  virtual fw::FolderItemPtr File(int row) const = 0;
  virtual void SetText(int row, const fw::String& text) = 0;
};

class EditCore {
 public:
  // A row is selected: the fields stand for its file (Nil: they edit nothing).
  void Select(const fw::FolderItemPtr& file) { file_ = file; }
  // The fields show what the file holds now.
  Display Show();
  // No row is selected: the fields stand for no file and show nothing; the box is unticked.
  void ShowNothing();
  // The file the fields edit: Nil while no row is selected.
  const fw::FolderItemPtr& File() const { return file_; }

  // A row's text for a file name, by the box as it is ticked now: the whole name, or the base name.
  static fw::String RowText(const fw::String& name, bool box);

  // The name or the extension field was left with these texts. When they differ from what the
  // fields last showed, the file takes them as its name. Gives the selected row's new text; none
  // when the row stays as it is.
  std::optional<fw::String> LeaveName(const Texts& texts, bool box);
  // A date or time field was left. When its text differs from what the program last put there,
  // the file's date of that pair becomes the one the pair's two texts make.
  void LeaveDate(Field field, const Texts& texts);
  // The box was clicked to this state: the file's extension is shown or hidden as it says, unless
  // the click only gave the box back the state the program last showed in it. Gives the state the
  // box shows after (the file's own when it refused) and the row's new text.
  struct BoxClick {
    bool Ticked = false;
    std::optional<fw::String> RowText;
  };
  BoxClick ClickBox(bool ticked);
  // The permissions panel wrote to this file: a write that is not a verified success is said.
  void PermissionsWritten(const fw::FolderItemPtr& file, const fw::Outcome& outcome);

  // What a "Tous" leaves: the fields to show again, and its report when it has one.
  struct Applied {
    Refill Fields;
    std::optional<Report> Message;
  };
  // The extension field's text to every row's file with the box's state, each row's text as the
  // box says. Reports only when a file did not take it.
  Applied ApplyExtension(Rows& rows, const Texts& texts, bool box);
  // The date of the pair's texts to every row's file, then the report.
  Applied ApplyDate(Pair pair, Rows& rows, const Texts& texts);
  // The permissions "Tous": write(file) writes the panel's digits to a row's file (Nil for a row
  // without one) and gives the outcome, or none when there was no mode to write; digits is the
  // panel's line of them.
  Report ApplyPermissions(const Rows& rows,
                          const std::function<std::optional<fw::Outcome>(const fw::FolderItemPtr&)>& write,
                          const fw::String& digits);

  // Failure reports of focus losses wait until the click that moved the focus is over, so that a
  // "Tous" it pressed still reads what was typed (and reports the failure itself); the same click
  // is how a "Tous" knows the selected file already took its change.
  bool Waiting() const { return !due_.empty() || !recent_.empty(); }
  struct Due {
    Refill Fields;
    Report Message;
  };
  // The click is over: each report still due, with the fields to show again first. A field shows
  // again what its file holds only while it still reads what failed (the user went on otherwise).
  std::vector<Due> ClickOver(const Texts& now);

 private:
  struct PairInfo;
  static const PairInfo& Info(Pair pair);
  // A failure that waits for the click to end. kind: the "Tous" that reports it in its place.
  struct Deferred {
    enum Kind { kNames, kCreation, kModification, kNone } kind;
    fw::FolderItemPtr file;
    Report message;
    // The fields that show again what the file holds, and what they read when the write failed.
    std::vector<std::pair<Field, fw::String>> typed;
  };
  // A date a focus loss wrote in this click, and how.
  struct Written {
    Pair pair;
    fw::FolderItemPtr file;
    fw::Date date;
    fw::Outcome outcome;
  };
  // A report of the file named name that waits for the click to end.
  void Defer(Deferred::Kind kind, const fw::FolderItemPtr& file, const fw::String& name, const fw::String& what,
             const fw::Outcome& outcome, std::vector<std::pair<Field, fw::String>> typed = {});
  void Supersede(Deferred::Kind kind, const fw::FolderItemPtr& file);
  // The pair's fields as the file holds its date now (empty when it has none).
  std::array<fw::String, 2> DateTexts(Pair pair, const fw::FolderItem& file) const;
  void Put(Field field, const fw::String& text) { shown_[size_t(field)] = text; }

  fw::FolderItemPtr file_;
  // What the program last put in each field, shown from the file or written to it, and in the box.
  Texts shown_;
  bool box_ = true;
  std::vector<Deferred> due_;
  std::vector<Written> recent_;
};

}  // namespace editing
