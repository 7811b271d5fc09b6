// What the tab-chained fields share: the field the owner names next, and the keys that move the
// focus along that chain (Tab, Return, keypad Enter; Shift+Tab goes back to the field before).
#pragma once

#include "framework/TextField.h"

// Tab, Return or keypad Enter.
bool IsValidateKey(const fw::String& key);

class TabChained {
 public:
  // The validate keys move the focus here; with none set they are swallowed and do nothing.
  // Not owned: every control belongs to its window, so the fields of a chain live and die together.
  fw::TextField* ChampSuivant = nullptr;

 protected:
  ~TabChained() = default;
  // Moves the focus on for a validate key: to ChampSuivant, or with Shift+Tab back to the field of
  // the same window whose ChampSuivant this field is.
  void MoveAlongChain(fw::TextField& self, const fw::String& key) const;
};
