// What the randomized run knows without asking the program: its own calendar (local dates from
// and to seconds since the epoch, with the C library only for the zone's offset), its own reading
// of typed dates and times, its own split of a name, Mac Roman decoded by iconv, and the words of
// the reports taken apart.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace oracle {

// A local date and time, to the second.
struct Civil {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  friend bool operator==(const Civil&, const Civil&) = default;
};

// The local date and time of an instant.
Civil FromEpoch(int64_t seconds);
// Every instant whose local date and time this is: none in an hour the clocks skip, two in one
// they repeat.
std::vector<int64_t> Instants(const Civil& c);
// "24/12/2015" and "08:00:00".
QString DayText(const Civil& c);
QString TimeText(const Civil& c);
QString Show(const std::optional<Civil>& c);

// A typed date in French order: day, month and year of one to four digits each, joined by "/".
struct Day {
  int year, month, day;
  // How many digits the year was typed with.
  int yearDigits;
};
std::optional<Day> TypedDay(const QString& text);
// Hours before the first ":", minutes from the two characters after it, seconds after the second
// ":"; two ":" at least, each part digits only, hours below 24, minutes and seconds below 60.
std::optional<std::array<int, 3>> TypedTime(const QString& text);
// What a date field and a time field mean together when they are written: a year of one or two
// digits is one of the 2000s, any other as typed.
std::optional<Civil> Intended(const QString& dateText, const QString& timeText);
// The date field's text after a validate key that it accepts: below 100, that year of the 2000s;
// 101 to 1999, 2100; written back as two-digit day and month and a four-digit year.
std::optional<QString> Validated(const QString& text);

// The characters before the first "."; a name without "." is its own base name.
QString BaseName(const QString& name);
// The characters from the first "." on; empty for a name without ".".
QString ExtensionPart(const QString& name);

// Four bytes of a creator code as Mac Roman text.
QString MacRoman(const QByteArray& bytes);

// A "Tous" report's first line taken apart: "2 fichiers sur 3 modifiés ; 1 n'a pas pu l'être."
struct Counts {
  int changed = 0, rows = 0, failed = 0, otherwise = 0, unverified = 0, flagFailed = 0;
};
// Nothing when the message is not one, or its plurals are wrong.
std::optional<Counts> ParseCounts(const QString& message, bool extension);

// One line of a "Tous" report's explanation that names a file.
struct Line {
  enum Kind { kFailed, kOtherwise, kUnverified, kFlagFailed } kind;
  QString name;
};
// The lines that name files; truncated when the report says "… et N autres".
struct Lines {
  std::vector<Line> named;
  bool truncated = false;
};
Lines ParseLines(const QString& explanation);

// A report of one write: "Le fichier « a.txt » n'a pas pu être modifié (nom)." and its title.
struct WriteReport {
  enum Kind { kImpossible, kUnverified, kOtherwise } kind;
  QString name, what;
};
std::optional<WriteReport> ParseWriteReport(const QString& title, const QString& message);

}  // namespace oracle
