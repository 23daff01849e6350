#pragma once
// Published properties. Each class lists the properties it publishes once, in
// a static DefineProperties function, with typed accessors the compiler checks:
//
//     void TSmartEdit::DefineProperties(TPropertyDefiner<TSmartEdit>& p) {
//         p.Property(u"EditType", &TSmartEdit::GetEditType, &TSmartEdit::SetEditType).Default(etString);
//         p.Color(u"Color", &TSmartEdit::GetColor, &TSmartEdit::SetColor).Default(clWindow);
//         p.Object(u"EditStyle", &TSmartEdit::GetEditStyle);
//         p.Property(u"SettingManager", &TSmartEdit::GetSettingManager, &TSmartEdit::SetSettingManager);
//         p.Property(u"OnEditValueChange", &TSmartEdit::GetOnEditValueChange, &TSmartEdit::SetOnEditValueChange);
//     }
//
// The kind of a property follows from the type its getter returns:
//
//     bool                      pkBoolean       False / True
//     Char (char16_t)           pkChar          'x' or #13
//     registered enumeration    pkEnumeration   by name (see Enums.h)
//     TSet<registered enum>     pkSet           [a, b]
//     other integers            pkInteger (up to 32 bits) or pkInt64
//     double, float             pkFloat
//     long double (Extended)    pkExtended
//     String                    pkString
//     TStringArray              pkStrings       ( 'a' 'b' )
//     TBytes                    pkBinary        { 424D... }
//     pointer to a component    pkComponent     by name, resolved after a read
//     std::function<...>        pkEvent         by handler name (THandlerTable)
//
// Colour properties use Color() (TColor is a plain integer); owned sub-objects
// use Object() and store their own published properties under dotted names.
// Getters are const member functions or callables taking `const T&`; setters
// are member functions or callables taking `T&` and the value.

#include <any>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "framework/classes/Component.h"
#include "framework/classes/Enums.h"
#include "framework/classes/Events.h"
#include "framework/classes/Types.h"
#include "framework/rtl/Colors.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

ZELAN_ENUM(TPropKind, std::uint8_t, pkInteger, pkInt64, pkFloat, pkExtended, pkString, pkChar, pkBoolean,
           pkEnumeration, pkSet, pkColor, pkComponent, pkObject, pkStrings, pkBinary, pkEvent)

// One property value. The ordinal kinds (integers, Boolean 0/1, character
// code unit, enumeration ordinal, set bits, colour) travel as int64_t, the
// float kinds as Extended (an int64_t is accepted too), the rest as their own
// type. Sub-objects and events have no value: they are reached with
// GetObject and BindHandler.
using TPropValue = std::variant<std::int64_t, Extended, String, TStringArray, TBytes, TComponent*>;

class TPropInfo {
public:
    const String& Name() const { return FName; }
    TPropKind Kind() const { return FKind; }
    // Enumeration and set kinds: the names of the values; null otherwise.
    const TEnumInfo* EnumInfo() const { return FEnumInfo; }
    // Component kind: the class a target must inherit from. Object kind: the
    // declared class of the sub-object. Null otherwise.
    TClass ValueClass() const { return FValueClass; }
    // Ordinal kinds: the values the setter accepts (for sets, the bit mask).
    std::int64_t MinValue() const { return FMin; }
    std::int64_t MaxValue() const { return FMax; }

    bool HasDefault() const { return FHasDefault; }
    const TPropValue& DefaultValue() const { return FDefault; }
    // True unless the property's stored rule says the writer leaves it out.
    bool IsStored(const TObject* instance) const;
    // True when the property has a default and `instance` holds it.
    bool IsDefault(const TObject* instance) const;

    // Raises EPropertyError for the object and event kinds.
    TPropValue GetValue(const TObject* instance) const;
    // Raises EPropertyError when `value` is of another kind or out of range
    // (the instance is then unchanged); the setter's own errors pass through.
    void SetValue(TObject* instance, const TPropValue& value) const;
    // Object kind: the sub-object (may be null). Raises EPropertyError otherwise.
    TPersistent* GetObject(const TObject* instance) const;
    // Event kind: sets the handler held in `handler` (an std::any from a
    // THandlerTable), or clears it when `handler` is null. Returns false, and
    // changes nothing, when the handler's type is not the event's.
    bool BindHandler(TObject* instance, const std::any* handler) const;
    // Event kind: true when a handler is set.
    bool HasHandler(const TObject* instance) const;

private:
    template <class T>
    friend class TPropertyDefiner;
    template <class T, class V>
    friend class TPropertyBuilder;

    [[noreturn]] void Unsupported(const char16_t* what) const;

    String FName;
    TPropKind FKind = pkInteger;
    const TEnumInfo* FEnumInfo = nullptr;
    TClass FValueClass = nullptr;
    std::int64_t FMin = 0;
    std::int64_t FMax = 0;
    bool FHasDefault = false;
    TPropValue FDefault;
    std::function<TPropValue(const TObject*)> FGet;
    // Takes the TPropInfo it belongs to, for its range and its error messages.
    std::function<void(const TPropInfo&, TObject*, const TPropValue&)> FSet;
    std::function<bool(const TObject*)> FStored;
    std::function<TPersistent*(const TObject*)> FGetObject;
    std::function<bool(TObject*, const std::any*)> FBind;
    std::function<bool(const TObject*)> FHasHandler;
};

// The published properties of one class, in published order.
class TPropList {
public:
    TPropList() = default;
    // Starts with the parent's properties.
    explicit TPropList(const TPropList* parent);
    TPropList(const TPropList&) = delete;
    TPropList& operator=(const TPropList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError outside 0..Count()-1.
    const TPropInfo& Items(int index) const;
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    // The property with that name (letter case ignored), or null.
    const TPropInfo* Find(StringView name) const;

    // For definers. Add raises EPropertyError for an invalid or repeated
    // name; Republish for a name the parent does not publish.
    TPropInfo& Add(TPropInfo info);
    TPropInfo& Republish(StringView name);

private:
    std::deque<TPropInfo> FOwn;
    std::vector<const TPropInfo*> FItems;
    std::unordered_map<String, int> FIndex;  // upper-cased name -> position
};

namespace detail {

template <class V>
inline constexpr bool IsSet = false;
template <class E>
inline constexpr bool IsSet<TSet<E>> = true;

template <class V>
concept ComponentPointer =
    std::is_pointer_v<V> && std::is_base_of_v<TComponent, std::remove_cv_t<std::remove_pointer_t<V>>>;

template <class V>
concept PersistentPointer =
    std::is_pointer_v<V> && std::is_base_of_v<TPersistent, std::remove_cv_t<std::remove_pointer_t<V>>>;

template <class>
inline constexpr bool AlwaysFalse = false;

template <class V>
constexpr TPropKind KindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return pkBoolean;
    else if constexpr (std::is_same_v<V, Char>)
        return pkChar;
    else if constexpr (std::is_enum_v<V>) {
        static_assert(RegisteredEnum<V>, "register the enumeration's names with ZELAN_ENUM or ZELAN_ENUM_NAMES");
        return pkEnumeration;
    } else if constexpr (IsSet<V>) {
        static_assert(RegisteredEnum<typename V::Element>,
                      "register the names of the set's enumeration with ZELAN_ENUM or ZELAN_ENUM_NAMES");
        return pkSet;
    } else if constexpr (std::is_integral_v<V>)
        return sizeof(V) <= 4 ? pkInteger : pkInt64;
    else if constexpr (std::is_same_v<V, long double>)
        return pkExtended;
    else if constexpr (std::is_floating_point_v<V>)
        return pkFloat;
    else if constexpr (std::is_same_v<V, String>)
        return pkString;
    else if constexpr (std::is_same_v<V, TStringArray>)
        return pkStrings;
    else if constexpr (std::is_same_v<V, TBytes>)
        return pkBinary;
    else if constexpr (ComponentPointer<V>)
        return pkComponent;
    else if constexpr (IsStdFunction<V>)
        return pkEvent;
    else
        static_assert(AlwaysFalse<V>, "no published property kind for this type (sub-objects use Object())");
}

// Which TPropValue alternative carries values of a kind.
std::size_t ValueIndex(TPropKind kind);

template <class V>
TPropValue ToValue(const V& v) {
    constexpr TPropKind kind = KindOf<V>();
    if constexpr (IsSet<V>)
        return static_cast<std::int64_t>(v.Bits());
    else if constexpr (kind == pkEnumeration || std::is_integral_v<V>)
        return static_cast<std::int64_t>(v);
    else if constexpr (std::is_floating_point_v<V>)
        return static_cast<Extended>(v);
    else if constexpr (kind == pkComponent)
        return static_cast<TComponent*>(const_cast<std::remove_cv_t<std::remove_pointer_t<V>>*>(v));
    else
        return v;
}

// The ordinal in `value`, within [min, max] (for sets, within the mask `max`).
// Raises EPropertyError otherwise.
std::int64_t OrdinalOf(const TPropInfo& prop, const TPropValue& value);
Extended FloatOf(const TPropInfo& prop, const TPropValue& value);
TComponent* ComponentOf(const TPropInfo& prop, const TPropValue& value);
[[noreturn]] void WrongKind(const TPropInfo& prop);

template <class V>
V FromValue(const TPropInfo& prop, const TPropValue& value) {
    constexpr TPropKind kind = KindOf<V>();
    if constexpr (IsSet<V>)
        return V::FromBits(static_cast<std::uint64_t>(OrdinalOf(prop, value)));
    else if constexpr (kind == pkEnumeration || std::is_integral_v<V>)
        return static_cast<V>(OrdinalOf(prop, value));
    else if constexpr (std::is_floating_point_v<V>)
        return static_cast<V>(FloatOf(prop, value));
    else if constexpr (kind == pkComponent) {
        TComponent* target = ComponentOf(prop, value);
        auto* typed = dynamic_cast<V>(target);
        if (target != nullptr && typed == nullptr) WrongKind(prop);
        return typed;
    } else {
        const V* v = std::get_if<V>(&value);
        if (v == nullptr) WrongKind(prop);
        return *v;
    }
}

template <class V>
void SetRange(std::int64_t& min, std::int64_t& max) {
    if constexpr (IsSet<V>) {
        min = 0;
        const int count = EnumInfo<typename V::Element>().Count();
        max = static_cast<std::int64_t>(count >= 63 ? std::numeric_limits<std::uint64_t>::max() >> 1
                                                    : (std::uint64_t{1} << count) - 1);
    } else if constexpr (std::is_enum_v<V>) {
        min = 0;
        max = EnumInfo<V>().Count() - 1;
    } else if constexpr (std::is_integral_v<V>) {
        min = static_cast<std::int64_t>(std::numeric_limits<V>::min());
        if constexpr (std::is_unsigned_v<V> && sizeof(V) >= sizeof(std::int64_t))
            max = std::numeric_limits<std::int64_t>::max();
        else
            max = static_cast<std::int64_t>(std::numeric_limits<V>::max());
    }
}

template <class V>
const TEnumInfo* EnumInfoOf() {
    if constexpr (IsSet<V>)
        return &EnumInfo<typename V::Element>();
    else if constexpr (std::is_enum_v<V>)
        return &EnumInfo<V>();
    else
        return nullptr;
}

}  // namespace detail

// Sets the default and the stored rule of the property just defined.
template <class T, class V>
class TPropertyBuilder {
public:
    explicit TPropertyBuilder(TPropInfo& info) : FInfo(info) {}

    // The value the writer leaves out. Without one the property is always
    // written (as far as its stored rule allows).
    TPropertyBuilder& Default(const V& value) {
        static_assert(detail::KindOf<V>() != pkEvent && detail::KindOf<V>() != pkComponent,
                      "references and events have no default: unset ones are never written");
        FInfo.FDefault = detail::ToValue(value);
        FInfo.FHasDefault = true;
        return *this;
    }
    TPropertyBuilder& NoDefault() {
        FInfo.FHasDefault = false;
        return *this;
    }
    // The writer stores the property only while `predicate` (a const member
    // function of T or a callable taking const T&) returns true.
    template <class P>
        requires std::is_invocable_r_v<bool, P, const T&>
    TPropertyBuilder& Stored(P predicate) {
        FInfo.FStored = [predicate](const TObject* o) {
            return static_cast<bool>(std::invoke(predicate, *static_cast<const T*>(o)));
        };
        return *this;
    }
    // Stored(false): never written.
    TPropertyBuilder& Stored(bool stored) {
        FInfo.FStored = [stored](const TObject*) { return stored; };
        return *this;
    }

private:
    TPropInfo& FInfo;
};

template <class T>
class TPropertyDefiner {
public:
    explicit TPropertyDefiner(TPropList& list) : FList(list) {}

    template <class G, class S>
    auto Property(StringView name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(std::is_invocable_v<S, T&, V>, "the setter does not take the getter's type");
        TPropInfo info = Basic<V>(name, detail::KindOf<V>());
        if constexpr (detail::KindOf<V>() == pkEvent) {
            info.FBind = [setter](TObject* o, const std::any* handler) {
                if (handler == nullptr) {
                    std::invoke(setter, *static_cast<T*>(o), V{});
                    return true;
                }
                const V* typed = std::any_cast<V>(handler);
                if (typed == nullptr) return false;
                std::invoke(setter, *static_cast<T*>(o), *typed);
                return true;
            };
            info.FHasHandler = [getter](const TObject* o) {
                return static_cast<bool>(std::invoke(getter, *static_cast<const T*>(o)));
            };
        } else {
            info.FGet = [getter](const TObject* o) {
                return detail::ToValue<V>(std::invoke(getter, *static_cast<const T*>(o)));
            };
            info.FSet = [setter](const TPropInfo& p, TObject* o, const TPropValue& v) {
                std::invoke(setter, *static_cast<T*>(o), detail::FromValue<V>(p, v));
            };
        }
        return Add<V>(std::move(info));
    }

    // A TColor property: written as a colour name (clWindow) or a number.
    template <class G, class S>
    auto Color(StringView name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(std::is_same_v<V, TColor>, "a colour property's getter returns TColor");
        static_assert(std::is_invocable_v<S, T&, V>, "the setter does not take a TColor");
        TPropInfo info = Basic<V>(name, pkColor);
        // Colours are 32-bit patterns; "$FF000005" reads as a system colour.
        info.FMin = std::numeric_limits<std::int32_t>::min();
        info.FMax = std::numeric_limits<std::uint32_t>::max();
        info.FGet = [getter](const TObject* o) {
            return TPropValue(std::int64_t{std::invoke(getter, *static_cast<const T*>(o))});
        };
        info.FSet = [setter](const TPropInfo& p, TObject* o, const TPropValue& v) {
            const auto bits = static_cast<std::uint32_t>(detail::OrdinalOf(p, v));
            std::invoke(setter, *static_cast<T*>(o), static_cast<TColor>(bits));
        };
        return Add<V>(std::move(info));
    }

    // An owned sub-object whose own published properties are stored under
    // "Name.Property". The getter returns a pointer to a TPersistent subclass.
    template <class G>
    auto Object(StringView name, G getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(detail::PersistentPointer<V>, "a sub-object's getter returns a pointer to a TPersistent");
        TPropInfo info;
        info.FName = String(name);
        info.FKind = pkObject;
        info.FValueClass = std::remove_pointer_t<V>::StaticClass();
        info.FGetObject = [getter](const TObject* o) -> TPersistent* {
            return std::invoke(getter, *static_cast<const T*>(o));
        };
        return TPropertyBuilder<T, V>(FList.Add(std::move(info)));
    }

    // Publishes an inherited property again, to give it another default or
    // stored rule. V is the property's value type (TColor for a colour).
    template <class V>
    TPropertyBuilder<T, V> Republish(StringView name) {
        TPropInfo& info = FList.Republish(name);
        if (info.FKind == pkObject || info.FKind == pkEvent || detail::ValueIndex(info.FKind) !=
                                                                 detail::ToValue<V>(V{}).index())
            detail::WrongKind(info);
        return TPropertyBuilder<T, V>(info);
    }

private:
    template <class V>
    static TPropInfo Basic(StringView name, TPropKind kind) {
        TPropInfo info;
        info.FName = String(name);
        info.FKind = kind;
        info.FEnumInfo = detail::EnumInfoOf<V>();
        if constexpr (detail::ComponentPointer<V>) info.FValueClass = std::remove_pointer_t<V>::StaticClass();
        detail::SetRange<V>(info.FMin, info.FMax);
        return info;
    }

    template <class V>
    TPropertyBuilder<T, V> Add(TPropInfo info) {
        TPropInfo& kept = FList.Add(std::move(info));
        return TPropertyBuilder<T, V>(kept);
    }

    TPropList& FList;
};

// The property `path` names ("Color", "EditStyle.FocusedColor") and the
// object that holds it. Raises EPropertyError when `path` names no published
// property of `instance`, or passes through a sub-object that is null.
struct TPropPath {
    TObject* Instance;
    const TPropInfo* Prop;
};
TPropPath FindPropPath(TObject* instance, StringView path);

// Generic access for tools and tests; errors as TPropInfo::GetValue / SetValue.
TPropValue GetPropValue(TObject* instance, StringView path);
void SetPropValue(TObject* instance, StringView path, const TPropValue& value);

}  // namespace zelan
