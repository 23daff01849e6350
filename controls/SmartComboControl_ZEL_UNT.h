#pragma once
// The combo control: a drop-down-list face (see SmartDropDownCombo.h) that
// drops down any windowed control the host designs for it (a tree, a grid, a
// panel of options). The face shows Text, which the host sets; the combo
// has no items and no value of its own.
//
// The hosted control. At design time it sits on the host form like any
// other control. At run time (after loading, or when Control is set) the
// combo adopts it: it leaves the form, and its designed size is kept. While
// the drop-down shows, the control fills it; the drop-down is as high as
// that designed size, and as wide as the combo when DropDownWidth is 0, else
// as wide as the designed width (the number itself is no width). Without a
// hosted control the drop-down does not open. Up, Down, PageUp, PageDown and
// Enter pressed on the face go to the hosted control while it shows.
//
// Form data. An adopted control stays the host form's component and is
// written inside the combo, with its designed bounds and alignment, so a
// form written at run time reads back the same and the combo adopts the
// control again when it loads.

#include "controls/SmartDropDownCombo.h"

namespace zelan::SmartComboControl_ZEL_UNT {

class TSmartComboControl_ZEL : public TSmartDropDownCombo {
    ZELAN_COMPONENT(TSmartComboControl_ZEL, TSmartDropDownCombo)

public:
    explicit TSmartComboControl_ZEL(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TSmartComboControl_ZEL>& p);

    TWinControl* GetControl() const { return FControl.Get(); }
    void SetControl(TWinControl* Value);
    int GetDropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value) { FDropDownWidth = Value; }
    // The label follows the combo's enabled state.
    void SetEnabled(bool Value) override;
    String GetText() const { return FaceLabel()->GetCaption(); }
    // Changes the face only; no event.
    void SetText(const String& Value);
    const TNotifyEvent& GetOnEditValueChanged() const { return FOnEditValueChanged; }
    void SetOnEditValueChanged(TNotifyEvent Value) { FOnEditValueChanged = std::move(Value); }

    // Closes the drop-down, for a host whose user chose something in it.
    void Deactivate();

    // The hosted control is written inside the combo (see the top).
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

protected:
    void Loaded() override;
    void DoEnter() override;
    void DoExit() override;
    void ShowDropDown() override;
    void DropDownClosed() override;

private:
    // Moves the hosted control into the drop-down, keeping its designed size.
    void SetCenterControl();
    TControlRef<TWinControl> FControl;
    TRect FDesignedBounds;
    TAlign FDesignedAlign = alNone;
    String FOldValue;
    int FDropDownWidth = 0;
    TNotifyEvent FOnEditValueChanged;
};

}  // namespace zelan::SmartComboControl_ZEL_UNT
