/*
 * Works out what the tests expect. It converts between epoch seconds and local civil times using
 * the zone's offsets from localtime_r. It reads typed dates and times with fixed rules for years
 * and parts. It splits French result messages and explanations back into counts and named lines.
 * The parsers return nullopt for any text that does not fit exactly, so a malformed message is
 * told apart from a wrong count.
 */
#include "whole/RandomOracle.h"

#include <iconv.h>
#include <time.h>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdint>

namespace oracle {

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years start in March so the leap day ends a year: 1970-01-01 counts as month 10 of 1969,
  // giving yoe 369, doy 306, doe 135080, and 4*146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

// The zone's offset from UTC at an instant, in seconds.
int64_t Offset(int64_t seconds) {
  const time_t t = time_t(seconds);
  struct tm tm {};
  localtime_r(&t, &tm);
  // tm_gmtoff is seconds east of UTC, so local time is UTC plus it.
  return tm.tm_gmtoff;
}

// C++ division truncates toward zero; this rounds down, so FloorDiv(-1, 86400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthDays(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : days[m - 1];
}

// The number a text starts with; 0 when it starts with none.
int Leading(const QString& text) {
  int n = 0;
  for (QChar c : text) {
    // The n > 100000 stop keeps n within int; digits after a non-digit are ignored, so "07ab"
    // gives 7.
    if (c < u'0' || c > u'9' || n > 100000) break;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

// A part of a time up to a ":" in it: digits only, none reading 0.
bool AllDigits(const QString& part) {
  // Only the text before a further colon is checked, and an empty part passes.
  const QString digits = part.section(QLatin1Char(':'), 0, 0);
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

Civil FromEpoch(int64_t seconds) {
  const int64_t local = seconds + Offset(seconds);
  // Flooring keeps rest within 0..86399 for instants before 1970.
  const int64_t days = FloorDiv(local, 86400);
  const int64_t rest = local - days * 86400;
  Civil c;
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = int(rest / 3600);
  c.minute = int(rest / 60 % 60);
  c.second = int(rest % 60);
  return c;
}

std::vector<int64_t> Instants(const Civil& c) {
  // local is the civil time counted as if it were UTC; subtracting an offset in force gives a
  // candidate instant.
  const int64_t local =
      DaysFromCivil(c.year, c.month, c.day) * 86400 + int64_t(c.hour) * 3600 + int64_t(c.minute) * 60 + c.second;
  std::vector<int64_t> out;
  // The offsets in force half a day around: the instant, if any, takes one of them.
  for (int64_t offset : {Offset(local - 43200), Offset(local + 43200)}) {
    const int64_t t = local - offset;
    // A candidate is kept only if it reads back as c, and only once: a time the clocks skip gives
    // none, and a time that occurs twice can give two.
    if (FromEpoch(t) == c && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  }
  return out;
}

QString DayText(const Civil& c) { return QString::asprintf("%02d/%02d/%04d", c.day, c.month, c.year); }
QString TimeText(const Civil& c) { return QString::asprintf("%02d:%02d:%02d", c.hour, c.minute, c.second); }
QString Show(const std::optional<Civil>& c) {
  return c ? DayText(*c) + QLatin1Char(' ') + TimeText(*c) : QStringLiteral("(aucune)");
}

std::optional<Day> TypedDay(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('/'));
  if (parts.size() != 3) return std::nullopt;
  int n[3];
  for (int i = 0; i < 3; ++i) {
    if (parts[i].isEmpty() || parts[i].size() > 4) return std::nullopt;
    n[i] = 0;
    for (QChar c : parts[i]) {
      if (c < u'0' || c > u'9') return std::nullopt;
      n[i] = n[i] * 10 + (c.unicode() - u'0');
    }
  }
  // The day is checked against the year as typed, before any century is added: "29/02/00" passes
  // since year 0 counts as leap.
  if (n[1] < 1 || n[1] > 12 || n[0] < 1 || n[0] > MonthDays(n[2], n[1])) return std::nullopt;
  return Day{n[2], n[1], n[0], int(parts[2].size())};
}

std::optional<std::array<int, 3>> TypedTime(const QString& t) {
  const int p1 = int(t.indexOf(QLatin1Char(':')));
  if (p1 < 0) return std::nullopt;
  const int p2 = int(t.indexOf(QLatin1Char(':'), p1 + 1));
  if (p2 < 0) return std::nullopt;
  // The minutes are at most the two characters after the first colon; the seconds are everything
  // after the second.
  const QString parts[3] = {t.left(p1), t.mid(p1 + 1, 2), t.mid(p2 + 1)};
  for (const QString& p : parts)
    if (!AllDigits(p)) return std::nullopt;
  // Empty parts read as 0, so "12::" gives 12:00:00.
  std::array<int, 3> hms = {Leading(parts[0]), Leading(parts[1]), Leading(parts[2])};
  if (hms[0] >= 24 || hms[1] >= 60 || hms[2] >= 60) return std::nullopt;
  return hms;
}

std::optional<Civil> Intended(const QString& dateText, const QString& timeText) {
  std::optional<Day> day = TypedDay(dateText);
  std::optional<std::array<int, 3>> hms = TypedTime(timeText);
  if (!day || !hms) return std::nullopt;
  // Only a year typed with one or two digits gets 2000 added: "1/2/7" means 2007, "1/2/007" means
  // year 7.
  const int year = day->yearDigits <= 2 ? 2000 + day->year : day->year;
  return Civil{year, day->month, day->day, (*hms)[0], (*hms)[1], (*hms)[2]};
}

std::optional<QString> Validated(const QString& text) {
  std::optional<Day> day = TypedDay(text);
  if (!day) return std::nullopt;
  int y = day->year;
  // Unlike Intended, this goes by value: "1/1/099" gives 2099, "1/1/150" gives 2100, and 100 or
  // anything from 2000 on stays as typed.
  if (y < 100) y += 2000;
  else if (y >= 101 && y <= 1999) y = 2100;
  return QString::asprintf("%02d/%02d/%04d", day->day, day->month, y);
}

QString BaseName(const QString& name) {
  // Splits at the first dot: "a.tar.gz" gives "a" here and ".tar.gz" below, and ".profile" gives
  // an empty base.
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

QString ExtensionPart(const QString& name) {
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot);
}

QString MacRoman(const QByteArray& bytes) {
  iconv_t cd = iconv_open("UTF-8", "MACINTOSH");
  if (reinterpret_cast<intptr_t>(cd) == -1) return QStringLiteral("(iconv)");
  // The output holds 64 bytes; text whose UTF-8 needs more makes iconv fail, and the result is
  // "(iconv)".
  QByteArray in = bytes, out(64, '\0');
  char* from = in.data();
  char* to = out.data();
  size_t left = size_t(in.size()), room = size_t(out.size());
  const bool ok = iconv(cd, &from, &left, &to, &room) != size_t(-1);
  iconv_close(cd);
  return ok ? QString::fromUtf8(out.constData(), qsizetype(size_t(out.size()) - room)) : QStringLiteral("(iconv)");
}

std::optional<Counts> ParseCounts(const QString& message, bool extension) {
  static const QRegularExpression re(
      QString::fromUtf8("^(\\d+) fichiers? sur (\\d+) (?:modifiés?|renommés?)"
                        "(?: ; (\\d+) n'(?:a|ont) pas pu l'être)?"
                        "(?: ; (\\d+) (?:a|ont) été modifiés? autrement que demandé)?"
                        "(?: ; (\\d+) n'(?:a|ont) pas pu être relus?)?"
                        "(?: ; l'extension visible de (\\d+) n'a pas pu être changée)?\\.$"));
  auto m = re.match(message);
  if (!m.hasMatch()) return std::nullopt;
  // A group that did not match captures an empty string, which toInt reads as 0.
  Counts c{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
           m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()};
  // Written back from the numbers, the message must read the same, plurals and all.
  const bool many = c.changed > 1;
  QString again = QStringLiteral("%1 fichier%2 sur %3 %4%5")
                      .arg(c.changed)
                      .arg(many ? "s" : "")
                      .arg(c.rows)
                      .arg(QString::fromUtf8(extension ? "renommé" : "modifié"), many ? "s" : "");
  // A count of 0 adds nothing, matching an absent optional clause.
  auto add = [&again](int n, const char* one, const char* more) {
    if (n == 1) again += QString::fromUtf8(one);
    else if (n > 1) again += QString::fromUtf8(more).arg(n);
  };
  add(c.failed, " ; 1 n'a pas pu l'être", " ; %1 n'ont pas pu l'être");
  add(c.otherwise, " ; 1 a été modifié autrement que demandé", " ; %1 ont été modifiés autrement que demandé");
  add(c.unverified, " ; 1 n'a pas pu être relu", " ; %1 n'ont pas pu être relus");
  add(c.flagFailed, " ; l'extension visible de 1 n'a pas pu être changée",
      " ; l'extension visible de %1 n'a pas pu être changée");
  // The pattern accepts either participle and loose plurals; this comparison ties them to
  // extension and the numbers, so "1 fichiers sur 2 modifiés" fails.
  if (again + QLatin1Char('.') != message) return std::nullopt;
  // A message that reports no problem of any kind is refused.
  if (c.failed + c.otherwise + c.unverified + c.flagFailed == 0) return std::nullopt;
  return c;
}

Lines ParseLines(const QString& explanation) {
  Lines out;
  for (const QString& line : explanation.split(QLatin1Char('\n'))) {
    // A "… et " line only marks the list as cut short; it names no file.
    if (line.startsWith(QString::fromUtf8("… et "))) {
      out.truncated = true;
      continue;
    }
    if (!line.startsWith(QString::fromUtf8("« "))) continue;
    const qsizetype end = line.indexOf(QString::fromUtf8(" » : "));
    if (end < 0) continue;
    // The opening "« " is two characters and " » : " five; the name ends at the first " » : ", so
    // a name containing it is cut there.
    const QString name = line.mid(2, end - 2);
    const QString rest = line.mid(end + 5);
    // A reason matching none of the three prefixes counts as a failure.
    Line::Kind kind = Line::kFailed;
    if (rest.startsWith(QString::fromUtf8("modifié autrement que demandé : "))) kind = Line::kOtherwise;
    else if (rest.startsWith(QString::fromUtf8("modifié, mais pas relu : "))) kind = Line::kUnverified;
    else if (rest.startsWith(QString::fromUtf8("renommé, mais son extension visible n'a pas pu être changée : ")))
      kind = Line::kFlagFailed;
    out.named.push_back({kind, name});
  }
  return out;
}

std::optional<WriteReport> ParseWriteReport(const QString& title, const QString& message) {
  static const QRegularExpression impossible(
      QString::fromUtf8("^Le fichier « (.*) » n'a pas pu être modifié \\((.*)\\)\\.$"));
  static const QRegularExpression unverified(
      QString::fromUtf8("^Le fichier « (.*) » a été modifié \\((.*)\\), mais n'a pas pu être relu\\.$"));
  static const QRegularExpression otherwise(
      QString::fromUtf8("^Le fichier « (.*) » a été modifié autrement que demandé \\((.*)\\)\\.$"));
  const struct {
    const char* title;
    const QRegularExpression& re;
    WriteReport::Kind kind;
  } forms[] = {{"Modification impossible", impossible, WriteReport::kImpossible},
               {"Modification non vérifiée", unverified, WriteReport::kUnverified},
               {"Modification incomplète", otherwise, WriteReport::kOtherwise}};
  for (const auto& f : forms) {
    // The title picks the form; a message that does not fit that form's pattern gives nullopt
    // without trying the others, as an unknown title does.
    if (title != QString::fromUtf8(f.title)) continue;
    auto m = f.re.match(message);
    if (!m.hasMatch()) return std::nullopt;
    return WriteReport{f.kind, m.captured(1), m.captured(2)};
  }
  return std::nullopt;
}

}  // namespace oracle
