// Localised texts. The program carries no translation tables, so a key's text is its default
// unless a table has been put in place (a test's).
#pragma once

#include <optional>

#include "framework/Core.h"

namespace fw {

// The key's text for the language ("fr", "fr_FR"; empty: the user's current one), or the default.
String GetLocalizedString(const String& key, const String& defaultText, const String& language);

// A table of localised texts: a key's text in exactly this language, when it has one.
class LocalizedStrings {
 public:
  virtual ~LocalizedStrings() = default;
  virtual std::optional<String> Lookup(const String& key, const String& language) const = 0;
};
// nullptr: none, every key gives its default.
void SetLocalizedStrings(const LocalizedStrings* table);

}  // namespace fw
