#pragma once
// The styled scroll box: a scroll box that scrolls with the mouse wheel one
// pixel per wheel unit (120 pixels a notch), in both directions. Its setting
// manager is only stored.
//
// Vertical wheel (WM_MOUSEWHEEL): the host's wheel events come first. When
// none of them handled the turn and none of Shift, Alt and Ctrl is held, the
// vertical position becomes position - delta (turning the wheel away from
// the user scrolls up) and the turn counts as handled; otherwise it goes on
// to the parent, unscrolled.
// Horizontal wheel (WM_MOUSEHWHEEL): while the message's key-state word is
// not zero (a mouse button, Shift or Ctrl down) nothing scrolls and the
// result is 1; otherwise the horizontal position becomes position + delta
// and the result is 0. The message never goes on to the parent.
// These rules replace the scroll box's own wheel scrolling.

#include "framework/stdctrls/ScrollBox.h"
#include "style/StyledControl.h"

namespace zelan::SmartScrollBox_ZEL_UNT {

class TSmartScrollBox_ZEL : public TStyledControl<TScrollBox> {
    ZELAN_COMPONENT(TSmartScrollBox_ZEL, TStyledControl<TScrollBox>)

public:
    explicit TSmartScrollBox_ZEL(TComponent* AOwner) : inherited(AOwner) {}
    static void DefineProperties(TPropertyDefiner<TSmartScrollBox_ZEL>& p);

protected:
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    // Nothing: what the wheel scrolls is decided above.
    bool MouseWheelScroll(TWheelAxis Axis, TShiftState Shift, int WheelDelta) override { return false; }
    void WMMouseHWheel(TMessage& Message) override;
};

}  // namespace zelan::SmartScrollBox_ZEL_UNT
