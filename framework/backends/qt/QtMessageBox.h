#pragma once
// The modal message box on Qt Gui alone (no Qt Widgets): a small dialog
// window with an icon, the text (word-wrapped, right to left with
// MB_RTLREADING, right-aligned with MB_RIGHT) and the buttons of the MB_
// flags, painted through TQtCanvas. The first button has the focus; Tab and
// the arrows move it, Enter or Space choose it, a click on a button chooses
// that one. Esc and the window's close button answer IDCANCEL when the box
// has a Cancel button and IDOK when OK is its only button; otherwise they do
// nothing, as on the classic box. Every other window of the application is
// blocked while the box is open.

#include <vector>

#include "framework/rtl/UString.h"
#include "framework/ui/Messages.h"

namespace zelan {

class TQtTextLayout;

// Shows the box over the focused window and returns the IDxxx of the button
// chosen, after the box is gone.
int RunQtMessageBox(TQtTextLayout& layout, const String& text, const String& caption, UINT flags);

// The captions of the box's buttons in their logical order: English, or
// Persian in a right-to-left reading box (MB_RTLREADING), «تأیید», «لغو»,
// «بله», «خیر» and so on.
std::vector<String> MessageBoxButtonCaptions(UINT flags);

}  // namespace zelan
