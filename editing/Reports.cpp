#include "editing/Reports.h"

#include <QStringList>

using fw::String;

namespace editing {

namespace {
// Lists at most this many files in a report; the count says the rest.
constexpr size_t kListedFailures = 20;
}  // namespace

Report FailureReport(const String& what, const String& fileName, const fw::Outcome& outcome) {
  return {String::fromUtf8("Modification impossible"),
          String::fromUtf8("Le fichier « %1 » n'a pas pu être modifié (%2).").arg(fileName, what), outcome.Reason,
          true};
}

Report PartialReport(const String& title, const char* verb, const Tally& tally, int rows, const String& firstLine) {
  const bool many = tally.Changed > 1;
  String message = QStringLiteral("%1 %2 sur %3 %4%5")
                       .arg(tally.Changed)
                       .arg(many ? QStringLiteral("fichiers") : QStringLiteral("fichier"))
                       .arg(rows)
                       .arg(String::fromUtf8(verb), many ? QStringLiteral("s") : String());
  const size_t failed = tally.Failed.size();
  if (failed == 1) message += String::fromUtf8(" ; 1 n'a pas pu l'être");
  else if (failed > 1) message += String::fromUtf8(" ; %1 n'ont pas pu l'être").arg(failed);
  if (!tally.Afterwards.empty())
    message += String::fromUtf8(" ; l'extension visible de %1 n'a pas pu être changée").arg(tally.Afterwards.size());
  message += QLatin1Char('.');
  QStringList lines;
  if (!firstLine.isEmpty()) lines << firstLine;
  size_t listed = 0;
  for (const Tally::Line& f : tally.Failed)
    if (listed++ < kListedFailures) lines << String::fromUtf8("« %1 » : %2").arg(f.Name, f.Reason);
  for (const Tally::Line& f : tally.Afterwards)
    if (listed++ < kListedFailures)
      lines << String::fromUtf8("« %1 » : renommé, mais son extension visible n'a pas pu être changée : %2")
                   .arg(f.Name, f.Reason);
  if (listed > kListedFailures) {
    const size_t more = listed - kListedFailures;
    lines << (more == 1 ? String::fromUtf8("… et 1 autre.") : String::fromUtf8("… et %1 autres.").arg(more));
  }
  return {title, message, lines.join(QLatin1Char('\n')), true};
}

}  // namespace editing
