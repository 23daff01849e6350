#pragma once
// How a control of the package holds its setting manager and applies it.
//
// A styled control derives from TStyledControl<Base> instead of Base. The
// mixin holds the published reference and calls three hooks at the moments
// the house look is copied; the control overrides only the hooks for what it
// reads:
//
//     class TSmartMemo_ZEL : public TStyledControl<TMemo> {
//         ZELAN_COMPONENT(TSmartMemo_ZEL, TStyledControl<TMemo>)
//     public:
//         static void DefineProperties(TPropertyDefiner<TSmartMemo_ZEL>& p) {
//             PublishSettingManager(p);
//         }
//     protected:
//         bool StyleWhileDesigning() const override { return true; }
//         void ApplyLoadedStyle(TSmartSettingManager_ZEL& m) override { SetColor(m.GetEditStyle()->GetColor()); }
//         void ApplyFocusedStyle(TSmartSettingManager_ZEL& m) override { SetColor(m.GetEditStyle()->GetFocusedColor()); }
//         void ApplyUnfocusedStyle(TSmartSettingManager_ZEL& m) override { SetColor(m.GetEditStyle()->GetColor()); }
//     };
//
// Order. Each hook runs after the base's handling and only while a manager is
// set:
//   Loaded   Base::Loaded, then ApplyLoadedStyle (outside the form designer
//            unless StyleWhileDesigning says otherwise);
//   DoEnter  Base::DoEnter, which raises OnEnter, then ApplyFocusedStyle;
//   DoExit   Base::DoExit, which raises OnExit, then ApplyUnfocusedStyle.
// A control with more to do at these moments overrides Loaded, DoEnter or
// DoExit itself and calls inherited first, so its own logic comes after the
// style, as the host sees it: OnEnter, colour, then the control's bookkeeping.
// The manager is looked up again after the host's handler, so a handler that
// frees the manager (or the control) leaves nothing to be read; a control
// whose own logic follows inherited guards itself the same way (TControlRef).
//
// A manager named in another root ("Shared.Styles") that loads after the
// control's form reaches the control when that root loads: ApplyLoadedStyle
// runs then (and ApplyFocusedStyle after it when the control has the focus),
// so both load orders style the control alike.
//
// Lifetime. The reference is a TComponentRef: when the manager is destroyed,
// every control that refers to it forgets it, so no control ever reads a
// destroyed manager. Writing SettingManager by code only stores the reference;
// the manager's values reach the control at the next of the three moments.

#include <type_traits>

#include "framework/classes/Component.h"
#include "framework/classes/Properties.h"
#include "framework/ui/Controls.h"
#include "style/SmartSettingManager_ZEL_UNT.h"

namespace zelan {

using SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL;

namespace detail {

// The reference and the hook after loading: every control has these.
template <class Base>
class TStyledLoad : public Base {
    static_assert(std::is_base_of_v<TControl, Base>, "a styled control derives from a control class");

public:
    using Base::Base;

    // The manager, or null (none set, or destroyed since).
    TSmartSettingManager_ZEL* GetSettingManager() const { return FSettingManager.Get(); }
    // Stores the reference only.
    void SetSettingManager(TSmartSettingManager_ZEL* Value) { FSettingManager.Set(Value); }
    // Applies the manager's load-time style now, as loading does (nothing
    // without a manager, nor in the form designer unless StyleWhileDesigning).
    void StyleAsLoaded() {
        TSmartSettingManager_ZEL* manager = GetSettingManager();
        if (manager == nullptr) return;
        if (this->ComponentState().Contains(csDesigning) && !StyleWhileDesigning()) return;
        ApplyLoadedStyle(*manager);
    }

    // Publishes SettingManager (no default: an unset reference is never
    // written). Call it from T's DefineProperties at the place it has in T's
    // published order.
    template <class T>
    static void PublishSettingManager(TPropertyDefiner<T>& p) {
        p.Property(u"SettingManager", &T::GetSettingManager, &T::SetSettingManager);
    }

protected:
    // After loading from form data, with the manager set.
    virtual void ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) {}
    // True: ApplyLoadedStyle runs in the form designer too.
    virtual bool StyleWhileDesigning() const { return false; }

    void Loaded() override {
        Base::Loaded();
        StyleAsLoaded();
    }

    // A manager named in a root that loaded after this control's form: the
    // control gets now what loading would have given it.
    void ReferenceResolved(StringView PropertyPath) override {
        TControlRef<TStyledLoad> self(this);
        Base::ReferenceResolved(PropertyPath);
        if (self && SameText(PropertyPath, u"SettingManager")) ManagerArrivedLate();
    }
    virtual void ManagerArrivedLate() { StyleAsLoaded(); }

private:
    TComponentRef<TSmartSettingManager_ZEL> FSettingManager{this};
};

// Windowed controls also restyle at focus entry and exit.
template <class Base>
class TStyledFocus : public TStyledLoad<Base> {
public:
    using TStyledLoad<Base>::TStyledLoad;

protected:
    // At focus entry, after OnEnter, with the manager set.
    virtual void ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) {}
    // At focus exit, after OnExit, with the manager set.
    virtual void ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) {}

    void DoEnter() override {
        TControlRef<TStyledFocus> self(this);
        Base::DoEnter();
        if (TSmartSettingManager_ZEL* manager = ManagerOf(self)) self->ApplyFocusedStyle(*manager);
    }
    void DoExit() override {
        TControlRef<TStyledFocus> self(this);
        Base::DoExit();
        if (TSmartSettingManager_ZEL* manager = ManagerOf(self)) self->ApplyUnfocusedStyle(*manager);
    }
    // A late manager finds the control maybe focused already: the focused
    // look follows the loaded one, as on a form loaded after the manager.
    void ManagerArrivedLate() override {
        TControlRef<TStyledFocus> self(this);
        TStyledLoad<Base>::ManagerArrivedLate();
        if (!self || !self->Focused()) return;
        if (TSmartSettingManager_ZEL* manager = ManagerOf(self)) self->ApplyFocusedStyle(*manager);
    }

private:
    // The manager of a control that a host's handler may have freed meanwhile:
    // null when the control or its manager is gone.
    static TSmartSettingManager_ZEL* ManagerOf(const TControlRef<TStyledFocus>& self) {
        TStyledFocus* control = self.Get();
        return control != nullptr ? control->GetSettingManager() : nullptr;
    }
};

}  // namespace detail

// The base of a styled control: TStyledLoad for windowless controls (labels),
// TStyledFocus for windowed ones.
template <class Base>
using TStyledControl = std::conditional_t<std::is_base_of_v<TWinControl, Base>, detail::TStyledFocus<Base>,
                                          detail::TStyledLoad<Base>>;

}  // namespace zelan
