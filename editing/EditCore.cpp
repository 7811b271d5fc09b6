#include "editing/EditCore.h"

#include <QStringList>
#include <cerrno>

#include "editing/NameSplit.h"
#include "editing/TimeText.h"
#include "framework/Text.h"

using fw::String;

namespace editing {

// One of the two date pairs: its fields, how a file's date is read and written, and its words.
struct EditCore::PairInfo {
  Field DateField, TimeField;
  Deferred::Kind Kind;
  std::optional<fw::Date> (fw::FolderItem::*Read)() const;
  fw::Outcome (fw::FolderItem::*Write)(const fw::Date&);
  // The property in a failure report, and the "Tous" report's title, message and explanation.
  const char* What;
  const char* Title;
  const char* DoneBefore;
  const char* DoneAfter;
  const char* Now;
  // Why a file has no such date to write, where a file system may record none; nullptr otherwise.
  const char* Missing;
};

const EditCore::PairInfo& EditCore::Info(Pair pair) {
  static const PairInfo creation = {
      kCreationDate,
      kCreationTime,
      Deferred::kCreation,
      &fw::FolderItem::CreationDate,
      &fw::FolderItem::SetCreationDate,
      "date de création",
      "Modification de la date de création",
      "La date de création des ",
      " fichiers a été modifiée avec succès",
      "Tous les fichiers ont maintenant la date et l'heure suivante - Date : ",
      "le système de fichiers n'enregistre pas de date de création pour ce fichier",
  };
  static const PairInfo modification = {
      kModificationDate,
      kModificationTime,
      Deferred::kModification,
      &fw::FolderItem::ModificationDate,
      &fw::FolderItem::SetModificationDate,
      "date de modification",
      "Changement de la date de modification",
      "Changement de la date de modification réalisées sur ",
      " fichiers avec succès",
      "Tous les fichiers ont maintenant la date et l'heure de modification suivante - Date : ",
      nullptr,
  };
  return pair == Pair::kCreation ? creation : modification;
}

Pair PairOf(Field f) { return f == kCreationDate || f == kCreationTime ? Pair::kCreation : Pair::kModification; }
Field DateFieldOf(Pair p) { return p == Pair::kCreation ? kCreationDate : kModificationDate; }
Field TimeFieldOf(Pair p) { return p == Pair::kCreation ? kCreationTime : kModificationTime; }

std::optional<fw::Date> ChangeDateTime(const String& dateText, const String& timeText) {
  fw::Date d;
  if (!fw::ParseDate(dateText, d)) return std::nullopt;
  // The date field's own check would show one or two digits as a year of the 2000s; a longer year
  // is written as typed, because only that check shows its rewrite before anything is written.
  const std::string order = fw::DateOrder();
  const QStringList parts = dateText.split(QLatin1Char('/'));
  const size_t y = order.find('y');
  if (parts.size() == 3 && y < 3 && parts[int(y)].size() <= 2) d.SetYear(d.Year() + 2000);
  TimeParts t = SplitTimeText(timeText);
  if (!TimeTextValid(t)) return std::nullopt;
  d.SetHour(t.Hour);
  d.SetMinute(t.Minute);
  d.SetSecond(t.Second);
  return d;
}

std::array<String, 2> EditCore::DateTexts(Pair pair, const fw::FolderItem& file) const {
  // A date the file system does not record, or a file gone since its drop, leaves the pair empty.
  std::optional<fw::Date> d = (file.*Info(pair).Read)();
  if (!d) return {};
  return {d->ShortDate(), d->LongTime()};
}

Display EditCore::Show() {
  const fw::FolderItem& file = fw::Deref(file_);
  Display d;
  const String name = file.Name();
  d.Fields[kName] = BaseName(name);
  d.Fields[kExtension] = ExtensionPart(name);
  for (Pair p : {Pair::kCreation, Pair::kModification}) {
    const auto texts = DateTexts(p, file);
    d.Fields[DateFieldOf(p)] = texts[0];
    d.Fields[TimeFieldOf(p)] = texts[1];
  }
  d.ExtensionVisible = file.ExtensionVisible();
  d.Creator = file.MacCreator();
  shown_ = d.Fields;
  box_ = d.ExtensionVisible;
  return d;
}

void EditCore::ShowNothing() {
  file_.reset();
  shown_ = {};
  box_ = false;
}

String EditCore::RowText(const String& name, bool box) { return box ? name : BaseName(name); }

void EditCore::Defer(Deferred::Kind kind, const fw::FolderItemPtr& file, const String& name, const String& what,
                     const fw::Outcome& outcome, std::vector<std::pair<Field, String>> typed) {
  due_.push_back({kind, file, WriteReport(what, name, outcome), std::move(typed)});
}

void EditCore::Supersede(Deferred::Kind kind, const fw::FolderItemPtr& file) {
  std::erase_if(due_, [&](const Deferred& d) { return d.kind == kind && (!file || d.file == file); });
}

std::optional<String> EditCore::LeaveName(const Texts& texts, bool box) {
  const fw::FolderItemPtr f = file_;
  if (!f) return std::nullopt;
  const String& name = texts[kName];
  const String& ext = texts[kExtension];
  // Fields left as they were shown ask for nothing.
  if (name == shown_[kName] && ext == shown_[kExtension]) return std::nullopt;
  const String oldName = f->Name();
  // An unchanged part keeps its bytes, also where they are not UTF-8.
  const QByteArray target = ComposedName(f->NameBytes(), name, ext);
  fw::Outcome o = target == f->NameBytes() ? fw::Outcome::Success() : f->SetNameBytes(target);
  if (o.Made()) {
    Put(kName, name);
    Put(kExtension, ext);
    if (!o) Defer(Deferred::kNone, f, oldName, QStringLiteral("nom"), o);
    return box ? name + ext : name;
  }
  Defer(Deferred::kNames, f, oldName, QStringLiteral("nom"), o, {{kName, name}, {kExtension, ext}});
  // The row shows the name the file kept; the fields do once the report comes.
  return RowText(f->Name(), box);
}

void EditCore::LeaveDate(Field field, const Texts& texts) {
  const fw::FolderItemPtr f = file_;
  if (!f) return;
  // Only an edit writes: a field passed through leaves alone a date another program set since.
  if (texts[field] == shown_[field]) return;
  const Pair pair = PairOf(field);
  const PairInfo& info = Info(pair);
  const String& date = texts[info.DateField];
  const String& time = texts[info.TimeField];
  std::optional<fw::Date> d = ChangeDateTime(date, time);
  if (!d) return;
  std::optional<fw::Date> current = ((*f).*info.Read)();
  // The date the file already holds, written otherwise (a two-digit year): nothing to change.
  const bool same = current && *d == *current;
  fw::Outcome o = same ? fw::Outcome::Success() : ((*f).*info.Write)(*d);
  const String what = String::fromUtf8(info.What);
  if (!o.Made()) return Defer(info.Kind, f, f->Name(), what, o, {{info.DateField, date}, {info.TimeField, time}});
  Put(info.DateField, date);
  Put(info.TimeField, time);
  if (!same) recent_.push_back({pair, f, *d, o});
  // Made, but not read back: said as made.
  if (!o) Defer(info.Kind, f, f->Name(), what, o);
}

EditCore::BoxClick EditCore::ClickBox(bool ticked) {
  const fw::FolderItemPtr f = file_;
  if (!f) return {ticked, std::nullopt};
  // Back to what the program showed (the box was set otherwise meanwhile): no change of the
  // user's to write, and a flag another program set since stands.
  if (ticked == box_) return {ticked, RowText(f->Name(), ticked)};
  fw::Outcome o = f->SetExtensionVisible(ticked);
  // The box shows what the file holds when it did not take the click as asked.
  if (!o.Made()) ticked = f->ExtensionVisible();
  if (!o) Defer(Deferred::kNone, f, f->Name(), QStringLiteral("extension visible"), o);
  box_ = ticked;
  return {ticked, RowText(f->Name(), ticked)};
}

void EditCore::PermissionsWritten(const fw::FolderItemPtr& file, const fw::Outcome& outcome) {
  if (!outcome) Defer(Deferred::kNone, file, file ? file->Name() : String(), QStringLiteral("permissions"), outcome);
}

EditCore::Applied EditCore::ApplyExtension(Rows& rows, const Texts& texts, bool visible) {
  const String& ext = texts[kExtension];
  Tally tally;
  for (int row = 0; row < rows.Count(); ++row) {
    fw::FolderItemPtr f = rows.File(row);
    if (!f) continue;
    const String oldName = f->Name();
    const String base = BaseName(oldName);
    // The base name keeps its bytes even where they are not UTF-8.
    fw::Outcome o = f->SetNameBytes(ComposedName(f->NameBytes(), base, ext));
    tally.Add(oldName, o);
    if (!o.Made()) {
      rows.SetText(row, RowText(f->Name(), visible));
      // A rename refused when the click left a name field is reported here, with the others.
      if (f == file_) Supersede(Deferred::kNames, f);
      continue;
    }
    // Renamed, whatever its Finder info does next; the row follows the box.
    rows.SetText(row, visible ? base + ext : base);
    fw::Outcome shown = f->SetExtensionVisible(visible);
    if (!shown) (shown.Made() ? tally.Unverified : tally.Afterwards).push_back({f->Name(), shown.Reason});
  }
  Applied out;
  if (const fw::FolderItemPtr f = file_) {
    // The fields show the name and state the selected file now has; they differ from what was
    // applied only when it did not take the change.
    const String name = f->Name();
    if (name != texts[kName] + texts[kExtension]) {
      out.Fields.Fields = {{kName, BaseName(name)}, {kExtension, ExtensionPart(name)}};
      Put(kName, BaseName(name));
      Put(kExtension, ExtensionPart(name));
    } else {
      Put(kName, texts[kName]);
      Put(kExtension, texts[kExtension]);
    }
    out.Fields.Box = box_ = f->ExtensionVisible();
  }
  // This action has no report of its own: it speaks only when a file did not take the change.
  if (!tally.Complete())
    out.Message = PartialReport(QStringLiteral("Modification de l'extension"), "renommé", tally, rows.Count());
  return out;
}

EditCore::Applied EditCore::ApplyDate(Pair pair, Rows& rows, const Texts& texts) {
  const PairInfo& info = Info(pair);
  // A write refused when the click left one of these fields is reported here, with the others.
  Supersede(info.Kind, nullptr);
  // Nothing in the loop touches the fields, so every file gets this one date; building it once
  // keeps a long list from paying a clock and time-zone lookup per file.
  const std::optional<fw::Date> d = ChangeDateTime(texts[info.DateField], texts[info.TimeField]);
  Tally tally;
  std::optional<fw::Date> held;
  for (int row = 0; row < rows.Count(); ++row) {
    fw::FolderItemPtr f = rows.File(row);
    if (!f) continue;
    // The selected file took this very date when the click left its field: not written twice.
    auto taken = std::find_if(recent_.begin(), recent_.end(),
                              [&](const Written& w) { return d && w.pair == pair && w.file == f && w.date == *d; });
    fw::Outcome o = taken != recent_.end() ? taken->outcome
                    : d                    ? ((*f).*info.Write)(*d)
                        : fw::Outcome::Failure(EINVAL, String::fromUtf8("la date ou l'heure saisie n'est pas valide"));
    // A file system that records no such date: that is the reason, whatever was typed.
    if (!o.Made() && info.Missing && f->Exists() && !((*f).*info.Read)()) o.Reason = String::fromUtf8(info.Missing);
    tally.Add(f->Name(), o);
    if (o.Made() && !held) held = ((*f).*info.Read)();
  }
  Applied out;
  // The pair shows what the selected file now holds: the date written, or the one it kept.
  if (file_ && d) {
    const auto shown = DateTexts(pair, *file_);
    out.Fields.Fields = {{info.DateField, shown[0]}, {info.TimeField, shown[1]}};
    Put(info.DateField, shown[0]);
    Put(info.TimeField, shown[1]);
  }
  // The report quotes the date as the files now hold it, which the fields may have written otherwise.
  if (!held) held = d;
  const String date = held ? held->ShortDate() : String(), time = held ? held->LongTime() : String();
  const String title = String::fromUtf8(info.Title);
  if (!tally.Complete()) {
    String firstLine;
    if (tally.Changed > 0)
      firstLine = String::fromUtf8("Les fichiers modifiés ont maintenant la date et l'heure suivante - Date : ") +
                  date + QStringLiteral(" - Heure : ") + time;
    out.Message = PartialReport(title, "modifié", tally, rows.Count(), firstLine);
  } else {
    out.Message =
        Report{title, String::fromUtf8(info.DoneBefore) + fw::Str(rows.Count()) + String::fromUtf8(info.DoneAfter),
               String::fromUtf8(info.Now) + date + QStringLiteral(" - Heure : ") + time, false};
  }
  return out;
}

Report EditCore::ApplyPermissions(const Rows& rows,
                                  const std::function<std::optional<fw::Outcome>(const fw::FolderItemPtr&)>& write,
                                  const String& digits) {
  Tally tally;
  for (int row = 0; row < rows.Count(); ++row) {
    fw::FolderItemPtr f = rows.File(row);
    std::optional<fw::Outcome> o = write(f);
    if (!f) continue;
    tally.Add(f->Name(), o ? *o : fw::Outcome::Failure(EINVAL, String::fromUtf8("aucune permission n'est choisie")));
  }
  const String title = QStringLiteral("Modification des permissions de fichiers");
  if (!tally.Complete()) return PartialReport(title, "modifié", tally, rows.Count());
  return {title,
          QStringLiteral("Modification des permissions de ") + fw::Str(rows.Count()) +
              QStringLiteral(" fichiers avec succès"),
          QStringLiteral("Tous les fichiers ont maintenant les permissions suivantes - ") + digits, false};
}

std::vector<EditCore::Due> EditCore::ClickOver(const Texts& now) {
  recent_.clear();
  std::vector<Due> out;
  for (Deferred& d : due_) {
    Due due{{}, std::move(d.message)};
    // The fields show what the file kept, unless the user went on meanwhile.
    const bool untouched =
        !d.typed.empty() && d.file == file_ &&
        std::all_of(d.typed.begin(), d.typed.end(), [&](const auto& t) { return now[size_t(t.first)] == t.second; });
    if (untouched && d.kind == Deferred::kNames) {
      const String name = d.file->Name();
      due.Fields.Fields = {{kName, BaseName(name)}, {kExtension, ExtensionPart(name)}};
    } else if (untouched) {
      const Pair pair = d.kind == Deferred::kCreation ? Pair::kCreation : Pair::kModification;
      const auto texts = DateTexts(pair, *d.file);
      due.Fields.Fields = {{DateFieldOf(pair), texts[0]}, {TimeFieldOf(pair), texts[1]}};
    }
    for (const auto& [field, text] : due.Fields.Fields) Put(field, text);
    out.push_back(std::move(due));
  }
  due_.clear();
  return out;
}

}  // namespace editing
