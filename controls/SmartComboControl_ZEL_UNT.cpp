/*
 * Implements a drop-down combo whose list part is whatever windowed control is set in Control. At
 * run time, SetControl (or Loaded, once the form is read) calls SetCenterControl. It records the
 * control's designed bounds and alignment, then reparents it to the drop-down host's form.
 * ShowDropDown puts the control into the host and opens it at the designed height; DropDownClosed
 * takes it back out and restores its alignment and bounds. DoEnter and DoExit compare Text across
 * one focus visit to decide whether OnEditValueChanged fires.
 */
#include "controls/SmartComboControl_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/Forms.h"

namespace zelan::SmartComboControl_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartComboControl_ZEL)

namespace {
// The label's margin away from the arrow.
constexpr int NarrowMargin = 3;
}  // namespace

TSmartComboControl_ZEL::TSmartComboControl_ZEL(TComponent* AOwner) : inherited(AOwner, NarrowMargin) {}

void TSmartComboControl_ZEL::DefineProperties(TPropertyDefiner<TSmartComboControl_ZEL>& p) {
    using T = TSmartComboControl_ZEL;
    // Always written, whatever their value.
    p.Republish<TBiDiMode>(u"BiDiMode").NoDefault().Stored(true);
    p.Republish<bool>(u"Enabled").NoDefault().Stored(true);
    p.Property(u"Text", &T::GetText, &T::SetText).Default(String());
    p.Property(u"Control", &T::GetControl, &T::SetControl);
    p.Property(u"DropDownWidth", &T::GetDropDownWidth, &T::SetDropDownWidth);
    p.Property(u"OnEditValueChanged", &T::GetOnEditValueChanged, &T::SetOnEditValueChanged);
    p.Property(u"OnChange", &T::GetOnChange, &T::SetOnChange);
    p.Property(u"OnDropDown", &T::GetOnDropDown, &T::SetOnDropDown);
    p.Property(u"OnCloseUp", &T::GetOnCloseUp, &T::SetOnCloseUp);
}

void TSmartComboControl_ZEL::SetControl(TWinControl* Value) {
    // Setting the same control again returns early, so its recorded designed bounds and alignment
    // are not read a second time.
    if (Value == FControl.Get()) return;
    FControl = Value;
    // While loading, Loaded adopts it once its bounds are all read.
    if (!ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading)) SetCenterControl();
}

void TSmartComboControl_ZEL::SetCenterControl() {
    TWinControl* control = FControl.Get();
    if (control == nullptr) return;
    // Bounds and alignment are recorded before the control leaves the form, so the size it was
    // designed with is the one every drop-down uses.
    FDesignedBounds = control->BoundsRect();
    FDesignedAlign = control->GetAlign();
    control->SetParent(DropDownHost().Form());
}

void TSmartComboControl_ZEL::ShowDropDown() {
    TWinControl* control = FControl.Get();
    if (control == nullptr) return;  // nothing to drop down
    // Any nonzero DropDownWidth selects the designed width, e.g. 1 with a 200-pixel-wide designed
    // control gives 200; 0 follows the combo's current width.
    const int width = FDropDownWidth == 0 ? GetWidth() : FDesignedBounds.Width();
    DropDownHost().SetContent(control);
    // A failed open runs DropDownClosed at once, so the control leaves the host content and gets
    // its designed bounds back.
    if (!DropDownHost().Open(TSize{width, FDesignedBounds.Height()})) DropDownClosed();
}

void TSmartComboControl_ZEL::DropDownClosed() {
    TWinControl* control = FControl.Get();
    // Nothing is undone unless the host still shows this very control.
    if (control == nullptr || DropDownHost().Content() != control) return;
    DropDownHost().SetContent(nullptr);
    control->SetAlign(FDesignedAlign);
    control->SetBoundsRect(FDesignedBounds);
    control->SetParent(DropDownHost().Form());
}

void TSmartComboControl_ZEL::Deactivate() { DropDownHost().Close(dcAccept); }

void TSmartComboControl_ZEL::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    inherited::GetChildren(proc, root);
    TWinControl* control = FControl.Get();
    // Only a control owned by the form being written, and whose parent is the host form, is
    // reported; a control owned elsewhere is not written inside the combo.
    if (control != nullptr && control->Owner() == root && control->Parent() == DropDownHost().Form()) proc(control);
}

void TSmartComboControl_ZEL::SetText(const String& Value) {
    if (FaceLabel()->GetCaption() != Value) FaceLabel()->SetCaption(Value);
}

void TSmartComboControl_ZEL::SetEnabled(bool Value) {
    inherited::SetEnabled(Value);
    FaceLabel()->SetEnabled(Value);
}

void TSmartComboControl_ZEL::Loaded() {
    inherited::Loaded();
    if (!ComponentState().Contains(csDesigning)) SetCenterControl();
}

void TSmartComboControl_ZEL::DoEnter() {
    TControlRef<TSmartComboControl_ZEL> self(this);
    inherited::DoEnter();
    // The reference becomes null if the inherited handler destroys the combo, and Text is then not
    // read.
    if (self.Get() != nullptr) FOldValue = GetText();
}

void TSmartComboControl_ZEL::DoExit() {
    TControlRef<TSmartComboControl_ZEL> self(this);
    inherited::DoExit();
    // OnEditValueChanged fires only when Text differs from what DoEnter recorded.
    if (self.Get() != nullptr && GetText() != FOldValue && FOnEditValueChanged) FOnEditValueChanged(this);
}

}  // namespace zelan::SmartComboControl_ZEL_UNT
