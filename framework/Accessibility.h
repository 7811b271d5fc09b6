// What assistive technologies and keyboard users get beyond a control's design.
#pragma once

#include "framework/Control.h"

namespace fw {

// The name a screen reader announces for the control (its visible text is left as it is). Like
// every name the layer gives, it is read without the blanks that pad it on screen.
void SetAccessibleName(RectControl& control, const String& name);
String AccessibleName(const RectControl& control);

// A text as a screen reader should read it: no blanks around it, one between its words. Labels
// and headings padded to stand where the design wants them are named so.
String AccessibleText(const String& shown);

// Moves the control in the keyboard's focus order so that it comes just before next.
void PutInTabOrderBefore(RectControl& control, RectControl& next);

}  // namespace fw
