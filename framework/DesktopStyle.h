// The application's widget style: the desktop's own, with the few changes the program needs.
#pragma once

namespace fw::detail {

// Puts the desktop's style, so changed, in place for the whole application. Before any widget.
void UseDesktopStyle();

}  // namespace fw::detail
