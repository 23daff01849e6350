#pragma once
// A small registered class hierarchy for the tests, benchmark and fuzzer of
// the classes layer: one component class with a property of every kind, a
// subclass that republishes a default, a sub-object with nested properties,
// and a container whose children have a parent, as controls will.

#include <string>
#include <vector>

#include "framework/classes/Component.h"
#include "framework/classes/Events.h"
#include "framework/classes/Properties.h"
#include "framework/classes/Strings.h"
#include "framework/rtl/Colors.h"

namespace zelan::classes_test {

ZELAN_ENUM(TItemKind, std::uint8_t, ikPlain, ikNumeric, ikCurrency)
ZELAN_ENUM(TItemStyle, std::uint8_t, isBold, isItalic, isUnderline)
using TItemStyles = TSet<TItemStyle>;

// While set, setters and Loaded append "Name.Property" lines here, with
// " (loading)" when csLoading was visible to them.
extern std::vector<std::string>* CallLog;

class TTestItem;

// A style record: colours, a list and a reference of its own.
class TTestStyle : public TPersistent {
    ZELAN_CLASS(TTestStyle, TPersistent)

public:
    explicit TTestStyle(TComponent* holder) : FLink(holder) {}
    static void DefineProperties(TPropertyDefiner<TTestStyle>& p);

    TColor GetFocusedColor() const { return FFocusedColor; }
    void SetFocusedColor(TColor value) { FFocusedColor = value; }
    int GetMargin() const { return FMargin; }
    void SetMargin(int value) { FMargin = value; }
    TStringList* GetNames() const { return FNames.get(); }
    TTestItem* GetLink() const;
    void SetLink(TTestItem* value);

    void Assign(TPersistent* Source) override;

private:
    TColor FFocusedColor = clYellow;
    int FMargin = 0;
    std::unique_ptr<TStringList> FNames = std::make_unique<TStringList>();
    TComponentRef<TComponent> FLink;
};

class TTestItem : public TComponent {
    ZELAN_COMPONENT(TTestItem, TComponent)

public:
    explicit TTestItem(TComponent* AOwner) : TComponent(AOwner) {}
    static void DefineProperties(TPropertyDefiner<TTestItem>& p);

    int GetCount() const { return FCount; }
    void SetCount(int value) { Record("Count", FCount = value); }
    std::int64_t GetBig() const { return FBig; }
    void SetBig(std::int64_t value) { Record("Big", FBig = value); }
    double GetRatio() const { return FRatio; }
    void SetRatio(double value) { Record("Ratio", FRatio = value); }
    Extended GetPrecise() const { return FPrecise; }
    void SetPrecise(Extended value) { Record("Precise", FPrecise = value); }
    const String& GetCaption() const { return FCaption; }
    void SetCaption(const String& value) { Record("Caption", FCaption = value); }
    Char GetLetter() const { return FLetter; }
    void SetLetter(Char value) { Record("Letter", FLetter = value); }
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value) { Record("Enabled", FEnabled = value); }
    TItemKind GetKind() const { return FKind; }
    void SetKind(TItemKind value) { Record("Kind", FKind = value); }
    TItemStyles GetStyles() const { return FStyles; }
    void SetStyles(TItemStyles value) { Record("Styles", FStyles = value); }
    TColor GetColor() const { return FColor; }
    void SetColor(TColor value) { Record("Color", FColor = value); }
    TTestItem* GetBuddy() const { return FBuddy; }
    void SetBuddy(TTestItem* value);
    TTestStyle* GetStyle() const { return FStyle.get(); }
    TStringList* GetLines() const { return FLines.get(); }
    const TStringArray& GetItems() const { return FItems; }
    void SetItems(const TStringArray& value) { Record("Items", FItems = value); }
    const TBytes& GetData() const { return FData; }
    void SetData(const TBytes& value) { Record("Data", FData = value); }
    const String& GetHint() const { return FHint; }
    void SetHint(const String& value) { Record("Hint", FHint = value); }
    const TNotifyEvent& GetOnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }
    const TKeyEvent& GetOnKey() const { return FOnKey; }
    void SetOnKey(TKeyEvent value) { FOnKey = std::move(value); }

    // What Loaded saw: whether it ran and the buddy's name at that time.
    bool LoadedCalled() const { return FLoadedCalled; }
    String BuddyNameAtLoaded() const { return FBuddyNameAtLoaded; }
    // The references set late (their root loaded after this item's), in order.
    const std::vector<String>& LateReferences() const { return FLateReferences; }

protected:
    void Loaded() override;
    void ReferenceResolved(StringView PropertyPath) override { FLateReferences.emplace_back(PropertyPath); }

private:
    template <class V>
    void Record(const char* property, const V&) const {
        if (CallLog != nullptr)
            CallLog->push_back(StringToUtf8(Name()) + "." + property +
                               (ComponentState().Contains(csLoading) ? " (loading)" : ""));
    }

    int FCount = 0;
    std::int64_t FBig = 0;
    double FRatio = 1.5;
    Extended FPrecise = 0;
    String FCaption;
    Char FLetter = u'A';
    bool FEnabled = true;
    TItemKind FKind = ikPlain;
    TItemStyles FStyles;
    TColor FColor = clWindow;
    TComponentRef<TTestItem> FBuddy{this};
    std::unique_ptr<TTestStyle> FStyle = std::make_unique<TTestStyle>(this);
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
    TStringArray FItems;
    TBytes FData;
    String FHint;
    TNotifyEvent FOnChange;
    TKeyEvent FOnKey;
    bool FLoadedCalled = false;
    String FBuddyNameAtLoaded;
    std::vector<String> FLateReferences;
};

// Republishes Color with another default.
class TTestButton : public TTestItem {
    ZELAN_COMPONENT(TTestButton, TTestItem)

public:
    explicit TTestButton(TComponent* AOwner) : TTestItem(AOwner) { SetColor(clBtnFace); }
    static void DefineProperties(TPropertyDefiner<TTestButton>& p);
};

// A container whose children live inside it, as controls do: it stores them
// in their parent rather than their owner.
class TTestPanel : public TTestItem {
    ZELAN_COMPONENT(TTestPanel, TTestItem)

public:
    explicit TTestPanel(TComponent* AOwner) : TTestItem(AOwner) {}
    ~TTestPanel() override;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
    const std::vector<TTestPanel*>& Children() const { return FChildren; }

private:
    TTestPanel* FParent = nullptr;
    std::vector<TTestPanel*> FChildren;
};

// A root that cannot be created from form data (no factory).
class TTestAbstract : public TComponent {
    ZELAN_COMPONENT(TTestAbstract, TComponent)

public:
    virtual void Pure() = 0;
};

}  // namespace zelan::classes_test
