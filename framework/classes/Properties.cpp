/*
 * Implements the runtime side of published properties. TPropInfo forwards each read, write,
 * sub-object lookup and event binding to the callables a definer stored in it, and raises
 * EPropertyError when the property's kind has no such callable. TPropList keeps a class's
 * properties in published order. It shares pointers to the parent's entries and owns only the
 * entries it adds or republishes, with an upper-cased name index so lookups ignore letter case.
 * The detail helpers turn TPropValue alternatives back into checked ordinals, floats and
 * components, and FindPropPath walks dotted names through sub-objects before GetPropValue and
 * SetPropValue act on the property it finds.
 */
#include "framework/classes/Properties.h"

#include "framework/rtl/Exceptions.h"

namespace zelan {

// A property without a stored rule is always stored; with one, the rule decides for each instance.
bool TPropInfo::IsStored(const TObject* instance) const { return !FStored || FStored(instance); }

bool TPropInfo::IsDefault(const TObject* instance) const {
    // Needs both a default and a getter, so object and event kinds, which have no getter, are
    // never default. Whole variants are compared, so an int64_t 1 is not equal to an Extended 1.0.
    return FHasDefault && FGet && FGet(instance) == FDefault;
}

TPropValue TPropInfo::GetValue(const TObject* instance) const {
    if (!FGet) Unsupported(u"has no value");
    return FGet(instance);
}

void TPropInfo::SetValue(TObject* instance, const TPropValue& value) const {
    if (!FSet) Unsupported(u"cannot be set");
    // The setter receives this TPropInfo so FromValue can check the range and name the property in
    // its errors.
    FSet(*this, instance, value);
}

TPersistent* TPropInfo::GetObject(const TObject* instance) const {
    if (!FGetObject) Unsupported(u"is no sub-object");
    return FGetObject(instance);
}

bool TPropInfo::BindHandler(TObject* instance, const std::any* handler) const {
    if (!FBind) Unsupported(u"is no event");
    return FBind(instance, handler);
}

bool TPropInfo::HasHandler(const TObject* instance) const {
    if (!FHasHandler) Unsupported(u"is no event");
    return FHasHandler(instance);
}

void TPropInfo::Unsupported(const char16_t* what) const {
    throw EPropertyError(u"Property " + FName + u" " + what);
}

TPropList::TPropList(const TPropList* parent) {
    if (parent == nullptr) return;
    // Copies the parent's pointers, not its entries, so the parent keeps owning them. Positions
    // and index entries carry over unchanged, so inherited properties come first.
    FItems = parent->FItems;
    FIndex = parent->FIndex;
}

const TPropInfo& TPropList::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return *FItems[static_cast<std::size_t>(index)];
}

const TPropInfo* TPropList::Find(StringView name) const {
    const auto it = FIndex.find(UpperCase(name));
    // The index maps to a position, so a republished property is found through its replaced slot.
    return it == FIndex.end() ? nullptr : FItems[static_cast<std::size_t>(it->second)];
}

TPropInfo& TPropList::Add(TPropInfo info) {
    if (!IsValidIdent(info.Name())) throw EPropertyError(u"'" + info.Name() + u"' is not a valid property name");
    String key = UpperCase(info.Name());
    if (FIndex.contains(key)) throw EPropertyError(u"Property " + info.Name() + u" is published twice");
    // FOwn is a deque, so emplace_back leaves earlier entries in place and the pointers in FItems
    // stay valid.
    TPropInfo& kept = FOwn.emplace_back(std::move(info));
    // Count() is read before the push_back, so it is the new entry's position: with 3 items, the
    // new one gets index 3.
    FIndex.emplace(std::move(key), Count());
    FItems.push_back(&kept);
    return kept;
}

TPropInfo& TPropList::Republish(StringView name) {
    const auto it = FIndex.find(UpperCase(name));
    if (it == FIndex.end()) throw EPropertyError(u"Cannot republish unknown property " + String(name));
    auto& slot = FItems[static_cast<std::size_t>(it->second)];
    // Copies the inherited entry into this list's own storage and points the same slot at the
    // copy, so the property keeps its position and the parent's entry is untouched.
    TPropInfo& kept = FOwn.emplace_back(*slot);
    slot = &kept;
    return kept;
}

namespace detail {

// Every ordinal kind, including Boolean, Char, enumeration, set and colour, falls to index 0
// (int64_t).
std::size_t ValueIndex(TPropKind kind) {
    switch (kind) {
        case pkFloat:
        case pkExtended: return 1;
        case pkString: return 2;
        case pkStrings: return 3;
        case pkBinary: return 4;
        case pkComponent: return 5;
        default: return 0;
    }
}

void WrongKind(const TPropInfo& prop) {
    throw EPropertyError(u"Wrong kind of value for property " + prop.Name() + u" (" +
                         EnumInfo<TPropKind>().Name(prop.Kind()) + u")");
}

std::int64_t OrdinalOf(const TPropInfo& prop, const TPropValue& value) {
    const std::int64_t* v = std::get_if<std::int64_t>(&value);
    if (v == nullptr) WrongKind(prop);
    // For a set, MaxValue is the mask of valid member bits: with mask 7, the value 9 has bit 8 set
    // and is rejected. Other ordinals must lie within [MinValue, MaxValue].
    const bool inRange = prop.Kind() == pkSet ? (*v & ~prop.MaxValue()) == 0
                                              : *v >= prop.MinValue() && *v <= prop.MaxValue();
    if (!inRange) throw EPropertyError(u"Value " + IntToStr(*v) + u" out of range for property " + prop.Name());
    return *v;
}

Extended FloatOf(const TPropInfo& prop, const TPropValue& value) {
    if (const auto* f = std::get_if<Extended>(&value)) return *f;
    // Float kinds also accept an integer, which is widened.
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<Extended>(*i);
    WrongKind(prop);
}

TComponent* ComponentOf(const TPropInfo& prop, const TPropValue& value) {
    const auto* c = std::get_if<TComponent*>(&value);
    if (c == nullptr) WrongKind(prop);
    return *c;
}

}  // namespace detail

TPropPath FindPropPath(TObject* instance, StringView path) {
    const String whole(path);
    for (;;) {
        // Each pass resolves one segment. For "EditStyle.FocusedColor", the first pass finds
        // EditStyle on instance, then moves to that sub-object with "FocusedColor" as the rest of
        // the path.
        const auto dot = path.find(u'.');
        const StringView head = path.substr(0, dot);
        const TPropInfo* prop = instance->ClassType()->Properties().Find(head);
        if (prop == nullptr)
            throw EPropertyError(u"unknown property '" + whole + u"' of " + instance->ClassName());
        // The last segment names the target, and its kind is not checked here.
        if (dot == StringView::npos) return {instance, prop};
        if (prop->Kind() != pkObject)
            throw EPropertyError(u"property " + prop->Name() + u" of " + instance->ClassName() + u" has no sub-properties");
        TObject* sub = prop->GetObject(instance);
        if (sub == nullptr) throw EPropertyError(u"property " + prop->Name() + u" of " + instance->ClassName() + u" is nil");
        instance = sub;
        path = path.substr(dot + 1);
    }
}

TPropValue GetPropValue(TObject* instance, StringView path) {
    const TPropPath target = FindPropPath(instance, path);
    return target.Prop->GetValue(target.Instance);
}

void SetPropValue(TObject* instance, StringView path, const TPropValue& value) {
    const TPropPath target = FindPropPath(instance, path);
    target.Prop->SetValue(target.Instance, value);
}

}  // namespace zelan
