/*
 * Mouse, focus and key events all come down to ShowClickable, which switches between underlined
 * blue and the colour captured on open. A release while underlined, or a validate key, opens the
 * label's own text with fw::ShowURL.
 */
#include "controls/LinkingStaticText.h"

#include "framework/System.h"
#include "framework/Text.h"

LinkingStaticText::LinkingStaticText(fw::ControlHost& host) : fw::Label(host) { TakeKeyboardFocus(); }

void LinkingStaticText::Event_Open() {
  // Read before any highlight can change it, so ShowClickable(false) brings back the label's real
  // colour and not the field's black default.
  mColorOrig = TextColor();
  Open.Raise(*this);
}

void LinkingStaticText::Event_MouseExit() { ShowClickable(false); }

void LinkingStaticText::Event_MouseEnter() { ShowClickable(true); }

void LinkingStaticText::Event_MouseUp(int, int) {
  // The look the last event left decides, not where the button came up.
  if (!Underline()) return;
  fw::ShowURL(Text());
  ShowClickable(false);
}

void LinkingStaticText::Event_MouseDrag(int x, int y) {
  // Inclusive on all four sides.
  bool inside = x >= 0 && x <= Width() && y >= 0 && y <= Height();
  // ShowClickable runs only when the pointer crosses the edge. Dragging out clears the underline,
  // so a release outside opens nothing; dragging back in restores it.
  if (Underline() && !inside) ShowClickable(false);
  else if (!Underline() && inside) ShowClickable(true);
}

bool LinkingStaticText::Event_MouseDown(int, int) {
  ShowClickable(true);
  return true;  // claims the press, so its drags and release come here
}

bool LinkingStaticText::Event_KeyDown(const fw::String& key) {
  // Any other key goes to the plain label's handling and its answer is returned.
  if (key != fw::Chr(13) && key != fw::Chr(3) && key != fw::Chr(32)) return fw::Label::Event_KeyDown(key);
  fw::ShowURL(Text());
  return true;
}

void LinkingStaticText::Event_GotFocus() { ShowClickable(true); }

void LinkingStaticText::Event_LostFocus() { ShowClickable(false); }

void LinkingStaticText::ShowClickable(bool clickable) {
  if (clickable) {
    SetUnderline(true);
    SetTextColor(fw::RGB(0, 0, 255, 0));
  } else {
    SetUnderline(false);
    SetTextColor(mColorOrig);
  }
}

bool LinkingStaticText::ApplyProperty(std::string_view name, const fw::Value& v) {
  // The comma expression stores the colour, then yields true to mark the property as handled.
  if (name == "mColorOrig") return mColorOrig = fw::AsColor(v, name), true;
  return fw::Label::ApplyProperty(name, v);
}
