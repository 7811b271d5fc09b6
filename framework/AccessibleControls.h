// Private to the layer: what controls tell assistive technologies beyond Qt's own interfaces. A
// PopupMenu's chosen row is its value (and its text, which AT-SPI reads) and the row of its list
// marked selected, and each change of the chosen row is announced. A read-only TextField reads as
// read-only, with no editing offered.
#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace fw::detail {

// Puts the layer's interfaces in place of Qt's; each control that needs one calls it when made.
void UseControlAccessibles();

// Marks the chosen row, and no other, as the selected child. The menu's list also highlights rows
// while it is open, so this runs again when it closes. The list is made only when makeList says
// so, the menu has opened, or an assistive technology is active.
void ShowChosenRow(QComboBox* box, bool makeList = false);
// Announces that the chosen row changed, from the row whose text was before.
void AnnounceChosenRow(QComboBox* box, const QString& before);

// A field's line edit became read-only or editable again.
void ReadOnlyChanged(QWidget* edit);

}  // namespace fw::detail
