#pragma once
// The styled label, and what a check box or radio button needs to use one as
// its clickable caption.
//
// TSmartLabel_ZEL takes the setting manager's label font when it is loaded
// from form data, in the form designer too; later changes of the manager do
// not reach it.
//
// TLabelledControl<Base> links a check control to a separate label
// (LabelControl). When the control is loaded from form data, and not before:
//   - the label's OnClick becomes the control's LabelControl_Click, replacing
//     whatever handler the label had, also in what form data writes of it
//     (a label linked later is not wired);
//   - a label without a setting manager gets the control's (stored only: the
//     label reads it at its own loading, which has passed unless the label
//     comes after the control in the form data). A manager named in another
//     root that loads later reaches the label the same way, styling it then
//     when it comes after the control.
// Enabled and Visible written on the control are written on the label too.
// Both references let go by themselves when their target is destroyed, and
// the label's handler does nothing once the control is gone.

#include "controls/HouseFont.h"
#include "framework/stdctrls/Label.h"
#include "style/StyledControl.h"

namespace zelan::SmartLabel_ZEL_UNT {

class TSmartLabel_ZEL : public TStyledControl<TLabel> {
    ZELAN_COMPONENT(TSmartLabel_ZEL, TStyledControl<TLabel>)

public:
    // Font "Zelan", 13 pixels, bold, Arabic character set, window text, not
    // the parent's; transparent.
    explicit TSmartLabel_ZEL(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TSmartLabel_ZEL>& p);

    // Empties the caption.
    void Clear() { SetCaption(String()); }

protected:
    bool StyleWhileDesigning() const override { return true; }
    // The manager's label font replaces the label's.
    void ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) override;
};

template <class Base>
class TLabelledControl : public TStyledControl<Base> {
    using Styled = TStyledControl<Base>;

public:
    // Font "Rorura", 16 pixels, bold, Arabic character set, window text, not
    // the parent's.
    explicit TLabelledControl(TComponent* AOwner) : Styled(AOwner) { SetHouseFont(*this, u"Rorura", -16); }

    // The linked label, or null (none, or destroyed since).
    TSmartLabel_ZEL* GetLabelControl() const { return FLabelControl.Get(); }
    // Stores the reference only; the label is wired when the control is loaded.
    void SetLabelControl(TSmartLabel_ZEL* Value) { FLabelControl.Set(Value); }

    // The control's state, then the linked label's.
    void SetEnabled(bool Value) override {
        TControlRef<TControl> self(this);
        Styled::SetEnabled(Value);
        if (!self) return;
        if (TSmartLabel_ZEL* label = GetLabelControl()) label->SetEnabled(Value);
    }
    void SetVisible(bool Value) override {
        TControlRef<TControl> self(this);
        Styled::SetVisible(Value);
        if (!self) return;
        if (TSmartLabel_ZEL* label = GetLabelControl()) label->SetVisible(Value);
    }

    // Publishes SettingManager and LabelControl, in this order; T's
    // DefineProperties calls it.
    template <class T>
    static void PublishLinks(TPropertyDefiner<T>& p) {
        Styled::PublishSettingManager(p);
        p.Property(u"LabelControl", &T::GetLabelControl, &T::SetLabelControl);
    }

    // What a click on the linked label does to the control.
    virtual void LabelControl_Click(TObject* Sender) = 0;

protected:
    // The manager goes to the label in the form designer as well.
    bool StyleWhileDesigning() const override { return true; }
    void ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) override {
        TSmartLabel_ZEL* label = GetLabelControl();
        if (label != nullptr && label->GetSettingManager() == nullptr) label->SetSettingManager(&Manager);
    }

    // A manager that arrives late goes to the label as at loading; a label
    // read after this control would have styled itself with it at its own
    // loading, so it does so now.
    void ManagerArrivedLate() override {
        TControlRef<TLabelledControl> self(this);
        Styled::ManagerArrivedLate();
        if (!self) return;
        TSmartLabel_ZEL* label = GetLabelControl();
        if (label != nullptr && label->GetSettingManager() == this->GetSettingManager() &&
            label->Owner() == this->Owner() && label->ComponentIndex() > this->ComponentIndex())
            label->StyleAsLoaded();
    }

    void Loaded() override {
        Styled::Loaded();
        TSmartLabel_ZEL* label = GetLabelControl();
        if (label == nullptr) return;
        // The label may outlive the control: its handler holds the control weakly.
        label->SetOnClick([self = TControlRef<TLabelledControl>(this)](TObject* Sender) {
            if (TLabelledControl* control = self.Get()) control->LabelControl_Click(Sender);
        });
        // The host's handler is gone, so form data no longer names it.
        label->SetEventHandlerName(u"OnClick", String());
    }

private:
    TComponentRef<TSmartLabel_ZEL> FLabelControl{this};
};

}  // namespace zelan::SmartLabel_ZEL_UNT
