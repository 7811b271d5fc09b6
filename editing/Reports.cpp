/*
 * Words the French messages about writes that were not verified successes. WriteReport chooses one
 * file's title and message from its outcome's effect. Tally::Add sorts many outcomes into a count
 * and lists. PartialReport turns a filled Tally into a summary sentence, an optional first line
 * and a capped list of files with their reasons. Every report returned here is marked as a
 * failure.
 */
#include "editing/Reports.h"

#include <QStringList>

using fw::String;
using Effect = fw::Outcome::Effect;

namespace editing {

namespace {
// Lists at most this many files in a report; the count says the rest.
constexpr size_t kListedFailures = 20;
}  // namespace

// Only Unverified and Other have their own wording; any other effect is worded as a write that did
// not happen.
Report WriteReport(const String& what, const String& fileName, const fw::Outcome& outcome) {
  switch (outcome.What) {
    case Effect::Unverified:
      return {String::fromUtf8("Modification non vérifiée"),
              String::fromUtf8("Le fichier « %1 » a été modifié (%2), mais n'a pas pu être relu.").arg(fileName, what),
              outcome.Reason, true};
    case Effect::Other:
      return {String::fromUtf8("Modification incomplète"),
              String::fromUtf8("Le fichier « %1 » a été modifié autrement que demandé (%2).").arg(fileName, what),
              outcome.Reason, true};
    default:
      return {String::fromUtf8("Modification impossible"),
              String::fromUtf8("Le fichier « %1 » n'a pas pu être modifié (%2).").arg(fileName, what), outcome.Reason,
              true};
  }
}

void Tally::Add(const String& name, const fw::Outcome& o) {
  // Changed follows Made() and the listing follows the outcome's truth, so one outcome can be
  // counted as changed and listed too.
  if (o.Made()) ++Changed;
  if (o) return;
  switch (o.What) {
    case Effect::Unverified: Unverified.push_back({name, o.Reason}); break;
    case Effect::Other: Otherwise.push_back({name, o.Reason}); break;
    default: Failed.push_back({name, o.Reason}); break;
  }
}

Report PartialReport(const String& title, const char* verb, const Tally& tally, int rows, const String& firstLine) {
  // The plural follows Changed alone: with verb "modifié", 2 of 3 gives "2 fichiers sur 3
  // modifiés", while 1 or 0 gives the singular forms.
  const bool many = tally.Changed > 1;
  String message = QStringLiteral("%1 %2 sur %3 %4%5")
                       .arg(tally.Changed)
                       .arg(many ? QStringLiteral("fichiers") : QStringLiteral("fichier"))
                       .arg(rows)
                       .arg(String::fromUtf8(verb), many ? QStringLiteral("s") : String());
  // Adds a clause only for a nonzero count, with the singular wording for exactly one.
  auto count = [&message](size_t n, const char* one, const char* more) {
    if (n == 1) message += String::fromUtf8(one);
    else if (n > 1) message += String::fromUtf8(more).arg(n);
  };
  count(tally.Failed.size(), " ; 1 n'a pas pu l'être", " ; %1 n'ont pas pu l'être");
  count(tally.Otherwise.size(), " ; 1 a été modifié autrement que demandé",
        " ; %1 ont été modifiés autrement que demandé");
  count(tally.Unverified.size(), " ; 1 n'a pas pu être relu", " ; %1 n'ont pas pu être relus");
  count(tally.Afterwards.size(), " ; l'extension visible de 1 n'a pas pu être changée",
        " ; l'extension visible de %1 n'a pas pu être changée");
  message += QLatin1Char('.');
  QStringList lines;
  if (!firstLine.isEmpty()) lines << firstLine;
  size_t listed = 0;
  // listed keeps counting past the cap across all four lists, so the total beyond it becomes the
  // closing line: with 23 files in all, 20 are listed and "… et 3 autres." follows.
  auto list = [&](const std::vector<Tally::Line>& files, const char* form) {
    for (const Tally::Line& f : files)
      if (listed++ < kListedFailures) lines << String::fromUtf8(form).arg(f.Name, f.Reason);
  };
  list(tally.Failed, "« %1 » : %2");
  list(tally.Otherwise, "« %1 » : modifié autrement que demandé : %2");
  list(tally.Unverified, "« %1 » : modifié, mais pas relu : %2");
  list(tally.Afterwards, "« %1 » : renommé, mais son extension visible n'a pas pu être changée : %2");
  if (listed > kListedFailures) {
    const size_t more = listed - kListedFailures;
    lines << (more == 1 ? String::fromUtf8("… et 1 autre.") : String::fromUtf8("… et %1 autres.").arg(more));
  }
  // A given firstLine comes before the file lines, and the lines joined by newlines form the
  // explanation.
  return {title, message, lines.join(QLatin1Char('\n')), true};
}

}  // namespace editing
