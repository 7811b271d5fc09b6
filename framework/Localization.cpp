/*
 * Returns a key's text from the table SetLocalizedStrings installs, trying the full language and
 * then its part before '_'; otherwise it returns the default.
 */
#include "framework/Localization.h"

#include <QLocale>

namespace fw {

namespace {
const LocalizedStrings* table = nullptr;
}  // namespace

String GetLocalizedString(const String& key, const String& defaultText, const String& language) {
  if (!table) return defaultText;
  // An empty language means the current locale's name.
  String lang = language.isEmpty() ? QLocale().name() : language;
  // "fr_FR" falls back to "fr".
  for (const String& l : {lang, lang.section(QLatin1Char('_'), 0, 0)})
    if (std::optional<String> text = table->Lookup(key, l)) return *text;
  return defaultText;
}

void SetLocalizedStrings(const LocalizedStrings* t) { table = t; }

}  // namespace fw
