/*
 * Moves the focus along an owner-named chain of fields: validate keys go to ChampSuivant, and
 * Shift+Tab goes back to the field that names this one.
 */
#include "controls/TabChain.h"

#include "framework/Text.h"

using namespace fw;

bool IsValidateKey(const String& key) { return key == Chr(9) || key == Chr(13) || key == Chr(3); }

namespace {

// Finds the first control of the same host whose ChampSuivant is this field; with none, it gives
// nullptr and the focus stays put.
TextField* FieldBefore(const TextField& field) {
  const ControlHost& host = field.Host();
  for (int i = 0; i < host.ControlCount(); ++i) {
    auto* chained = dynamic_cast<TabChained*>(host.ControlAt(i));
    if (chained && chained->ChampSuivant == &field) return dynamic_cast<TextField*>(host.ControlAt(i));
  }
  return nullptr;
}

}  // namespace

void TabChained::MoveAlongChain(TextField& self, const String& key) const {
  // Shift reverses only Tab; Shift+Return still goes forward.
  TextField* to = key == Chr(9) && Keyboard::ShiftKey() ? FieldBefore(self) : ChampSuivant;
  if (to) to->SetFocus();
}
