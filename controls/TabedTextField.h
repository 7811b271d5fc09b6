// A text field whose Tab, Return and Enter move the focus to the field the owner names next,
// whatever the window's tab order.
#pragma once

#include "controls/TabChain.h"
#include "framework/TextField.h"

class TabedTextField : public fw::TextField, public TabChained {
 public:
  using fw::TextField::TextField;

  // Validate keys are consumed; every other key goes to the owner's KeyDown as usual.
  bool Event_KeyDown(const fw::String& key) override;
};
