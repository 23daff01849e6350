/*
 * Supplies the property tables and behaviour of the test classes declared in the header. Each
 * DefineProperties call binds a published name to a getter and setter and, where given, a default
 * that matches the field's initial value in the header. Most TTestItem setters go through Record,
 * so a test that points CallLog at a vector sees each assignment and whether loading was under
 * way. TTestPanel keeps a two-way link: the parent's FChildren list and each child's FParent
 * pointer are updated together by SetParentComponent and the destructor, and GetChildren reports
 * those children for a given root.
 */
#include "tests/ClassesTestTypes.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/Exceptions.h"

namespace zelan::classes_test {

ZELAN_IMPLEMENT_CLASS(TTestStyle)
ZELAN_IMPLEMENT_CLASS(TTestItem)
ZELAN_IMPLEMENT_CLASS(TTestButton)
ZELAN_IMPLEMENT_CLASS(TTestPanel)
ZELAN_IMPLEMENT_CLASS(TTestAbstract)

std::vector<std::string>* CallLog = nullptr;

void TTestStyle::DefineProperties(TPropertyDefiner<TTestStyle>& p) {
    // The default equals FFocusedColor's initial value, so a fresh style reports its colour at the
    // default.
    p.Color(u"FocusedColor", &TTestStyle::GetFocusedColor, &TTestStyle::SetFocusedColor).Default(clYellow);
    p.Property(u"Margin", &TTestStyle::GetMargin, &TTestStyle::SetMargin);
    // An object property has only a getter: the string list's own contents are what get read and
    // written, never the pointer.
    p.Object(u"Names", &TTestStyle::GetNames);
    p.Property(u"Link", &TTestStyle::GetLink, &TTestStyle::SetLink);
}

// FLink is typed for any component, but only SetLink stores into it and takes a TTestItem, so the
// downcast matches what was stored; the reference reads null once its target is freed.
TTestItem* TTestStyle::GetLink() const { return static_cast<TTestItem*>(FLink.Get()); }
void TTestStyle::SetLink(TTestItem* value) { FLink = value; }

// Copies colour, margin and names but leaves Link as it is; any other source, null included, goes
// to the inherited Assign, which the tests show raising EConvertError.
void TTestStyle::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TTestStyle*>(Source);
    if (source == nullptr) return inherited::Assign(Source);
    FFocusedColor = source->FFocusedColor;
    FMargin = source->FMargin;
    // Copies the list's contents into this style's own list, so the two styles never share one
    // TStringList.
    FNames->Assign(source->FNames.get());
}

// The defaults here repeat the field initialisers in the header; a fresh item therefore has every
// defaulted property at its default.
void TTestItem::DefineProperties(TPropertyDefiner<TTestItem>& p) {
    p.Property(u"Count", &TTestItem::GetCount, &TTestItem::SetCount).Default(0);
    p.Property(u"Big", &TTestItem::GetBig, &TTestItem::SetBig).Default(0);
    p.Property(u"Ratio", &TTestItem::GetRatio, &TTestItem::SetRatio).Default(1.5);
    p.Property(u"Precise", &TTestItem::GetPrecise, &TTestItem::SetPrecise).Default(0);
    p.Property(u"Caption", &TTestItem::GetCaption, &TTestItem::SetCaption).Default(u"");
    p.Property(u"Letter", &TTestItem::GetLetter, &TTestItem::SetLetter).Default(u'A');
    p.Property(u"Enabled", &TTestItem::GetEnabled, &TTestItem::SetEnabled).Default(true);
    p.Property(u"Kind", &TTestItem::GetKind, &TTestItem::SetKind).Default(ikPlain);
    // An empty set is the default, matching the default-constructed FStyles.
    p.Property(u"Styles", &TTestItem::GetStyles, &TTestItem::SetStyles).Default({});
    p.Color(u"Color", &TTestItem::GetColor, &TTestItem::SetColor).Default(clWindow);
    p.Property(u"Buddy", &TTestItem::GetBuddy, &TTestItem::SetBuddy);
    p.Object(u"Style", &TTestItem::GetStyle);
    p.Object(u"Lines", &TTestItem::GetLines);
    p.Property(u"Items", &TTestItem::GetItems, &TTestItem::SetItems).Default({});
    p.Property(u"Data", &TTestItem::GetData, &TTestItem::SetData).Default({});
    // Written only while it says something.
    p.Property(u"Hint", &TTestItem::GetHint, &TTestItem::SetHint).Stored([](const TTestItem& i) {
        return !i.GetHint().empty();
    });
    p.Property(u"OnChange", &TTestItem::GetOnChange, &TTestItem::SetOnChange);
    p.Property(u"OnKey", &TTestItem::GetOnKey, &TTestItem::SetOnKey);
}

// FBuddy is a TComponentRef held by this item, so it reads null if the buddy is freed.
void TTestItem::SetBuddy(TTestItem* value) {
    FBuddy = value;
    Record("Buddy", value);
}

// Takes the buddy's name at this moment so a test can tell whether Buddy was already resolved when
// Loaded ran; an unset buddy gives an empty name.
void TTestItem::Loaded() {
    FLoadedCalled = true;
    FBuddyNameAtLoaded = FBuddy ? FBuddy->Name() : String();
    Record("Loaded", 0);
}

void TTestButton::DefineProperties(TPropertyDefiner<TTestButton>& p) {
    // Keeps the inherited Color property but declares clBtnFace as its default, the value
    // TTestButton's constructor sets.
    p.Republish<TColor>(u"Color").Default(clBtnFace);
}

// Leaves neither side with a dangling pointer: this panel leaves its parent's list and its
// children lose their parent. The children are not deleted here; their owner frees them.
TTestPanel::~TTestPanel() {
    if (FParent != nullptr) std::erase(FParent->FChildren, this);
    for (TTestPanel* child : FChildren) child->FParent = nullptr;
}

// Anything other than null or a TTestPanel throws before any field changes. The panel leaves its
// old parent's list first so it is in at most one list; setting the same parent again moves it to
// the end of that list.
void TTestPanel::SetParentComponent(TComponent* Value) {
    auto* parent = dynamic_cast<TTestPanel*>(Value);
    if (Value != nullptr && parent == nullptr) throw EComponentError(u"A TTestPanel goes inside a TTestPanel");
    if (FParent != nullptr) std::erase(FParent->FChildren, this);
    FParent = parent;
    if (parent != nullptr) parent->FChildren.push_back(this);
}

// The base class's children come first; then only the panels owned by root are passed on, so
// children owned by another component are skipped.
void TTestPanel::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    TTestItem::GetChildren(proc, root);
    for (TTestPanel* child : FChildren)
        if (child->Owner() == root) proc(child);
}

}  // namespace zelan::classes_test
