/*
 * Implements the scroll box's own wheel handling. DoMouseWheel lets the inherited handling run
 * first and then moves the vertical bar itself; WMMouseHWheel moves the horizontal bar straight
 * from the message.
 */
#include "controls/SmartScrollBox_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartScrollBox_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartScrollBox_ZEL)

void TSmartScrollBox_ZEL::DefineProperties(TPropertyDefiner<TSmartScrollBox_ZEL>& p) { PublishSettingManager(p); }

bool TSmartScrollBox_ZEL::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // Taken before the host's wheel events run, so a handler that destroys the box is noticed and
    // nothing touches it afterwards.
    TControlRef<TControl> self(this);
    if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!self || Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl)) return false;
    TControlScrollBar* bar = GetVertScrollBar();
    bar->SetPosition(bar->GetPosition() - WheelDelta);
    return true;
}

void TSmartScrollBox_ZEL::WMMouseHWheel(TMessage& Message) {
    if (KeyStateOf(Message.WParam) != 0) {
        Message.Result = 1;
        return;
    }
    TControlScrollBar* bar = GetHorzScrollBar();
    bar->SetPosition(bar->GetPosition() + WheelDeltaOf(Message.WParam));
    Message.Result = 0;
}

}  // namespace zelan::SmartScrollBox_ZEL_UNT
