#pragma once
// Enumerations with names and sets of them. Form data stores enumerations and
// sets by name (`etCurrency`, `[ssShift, ssCtrl]`), so an enumeration that a
// published property uses registers its names once, next to its declaration:
//
//     ZELAN_ENUM(TEditType, std::uint8_t, etString, etNumeric, etCurrency)
//
// declares the enumeration and its names; ZELAN_ENUM_NAMES(TCalendarType,
// ctGregorian, ctSolar) adds names to one declared elsewhere. Values must run
// 0, 1, 2 ... in the order of the names (checked at compile time).

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/rtl/UString.h"

namespace zelan {

class TEnumInfo {
public:
    // `names` is the comma-separated list of enumerators as the macros
    // stringify it ("etString, etNumeric").
    TEnumInfo(std::string_view typeName, std::string_view names);

    const String& TypeName() const { return FTypeName; }
    int Count() const { return static_cast<int>(FNames.size()); }
    // The name of an ordinal; raises EArgumentOutOfRangeException outside 0..Count()-1.
    const String& Name(int ordinal) const;
    // The ordinal of a name, letter case ignored; -1 when there is none.
    int Ordinal(StringView name) const;

private:
    String FTypeName;
    std::vector<String> FNames;
};

// True for an enumeration whose names were registered with the macros below.
template <class E>
concept RegisteredEnum = std::is_enum_v<E> && requires(E e) {
    { ZelanEnumInfo(e) } -> std::same_as<const TEnumInfo&>;
};

template <RegisteredEnum E>
const TEnumInfo& EnumInfo() {
    return ZelanEnumInfo(E{});
}

// A set of enumeration values 0..63, the classic `set of`.
template <class E>
class TSet {
    static_assert(std::is_enum_v<E>, "a set holds values of an enumeration");

public:
    using Element = E;

    constexpr TSet() = default;
    constexpr TSet(E value) : FBits(Bit(value)) {}
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values) FBits |= Bit(v);
    }
    static constexpr TSet FromBits(std::uint64_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }

    constexpr std::uint64_t Bits() const { return FBits; }
    constexpr bool Contains(E value) const { return (FBits & Bit(value)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E value) {
        FBits |= Bit(value);
        return *this;
    }
    constexpr TSet& Exclude(E value) {
        FBits &= ~Bit(value);
        return *this;
    }

    friend constexpr TSet operator|(TSet a, TSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TSet operator&(TSet a, TSet b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.FBits & ~b.FBits); }
    constexpr TSet& operator|=(TSet other) { return *this = *this | other; }
    constexpr TSet& operator&=(TSet other) { return *this = *this & other; }
    constexpr TSet& operator-=(TSet other) { return *this = *this - other; }
    friend constexpr bool operator==(TSet a, TSet b) = default;

private:
    static constexpr std::uint64_t Bit(E value) { return std::uint64_t{1} << static_cast<unsigned>(value); }

    std::uint64_t FBits = 0;
};

namespace detail {

template <class E, std::size_t N>
constexpr bool IsSequential(const std::array<E, N>& values) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(values[i]) != i) return false;
    return N <= 64;
}

}  // namespace detail
}  // namespace zelan

// Registers the names of enumeration E (declared in the current namespace).
// Also gives `a | b` of two values as a TSet<E>.
#define ZELAN_ENUM_NAMES(E, ...)                                                                           \
    [[maybe_unused]] inline const ::zelan::TEnumInfo& ZelanEnumInfo(E) {                                  \
        static_assert(::zelan::detail::IsSequential([] {                                                  \
                          using enum E;                                                                    \
                          return std::array{__VA_ARGS__};                                                  \
                      }()),                                                                                \
                      "ZELAN_ENUM_NAMES: list every value of " #E " in order, starting at 0 (at most 64)"); \
        static const ::zelan::TEnumInfo info(#E, #__VA_ARGS__);                                            \
        return info;                                                                                       \
    }                                                                                                      \
    [[maybe_unused]] constexpr ::zelan::TSet<E> operator|(E a, E b) { return ::zelan::TSet<E>{a, b}; }

// Declares enumeration E with the given underlying type and values, and its names.
#define ZELAN_ENUM(E, Underlying, ...)   \
    enum E : Underlying { __VA_ARGS__ }; \
    ZELAN_ENUM_NAMES(E, __VA_ARGS__)
