/*
 * Consumes validate keys to move along the chain; every other key reaches the owner's KeyDown.
 */
#include "controls/TabedTextField.h"

using namespace fw;

bool TabedTextField::Event_KeyDown(const String& key) {
  if (IsValidateKey(key)) {
    MoveAlongChain(*this, key);
    return true;
  }
  return KeyDown.Raise(*this, key);
}
