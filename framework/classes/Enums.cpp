/*
 * Holds the names of one registered enumeration, split from the stringified enumerator list, and
 * maps ordinals to names and names back to ordinals.
 */
#include "framework/classes/Enums.h"

#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

TEnumInfo::TEnumInfo(std::string_view typeName, std::string_view names) : FTypeName(AsciiToString(typeName)) {
    while (!names.empty()) {
        const auto comma = names.find(',');
        FNames.push_back(Trim(AsciiToString(names.substr(0, comma))));
        // The last name has no comma after it: "etString, etNumeric" yields "etString" and, after
        // Trim, "etNumeric".
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    }
}

const String& TEnumInfo::Name(int ordinal) const {
    if (ordinal < 0 || ordinal >= Count())
        throw EArgumentOutOfRangeException(IntToStr(ordinal) + u" is no value of " + FTypeName);
    return FNames[static_cast<std::size_t>(ordinal)];
}

int TEnumInfo::Ordinal(StringView name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(FNames[static_cast<std::size_t>(i)], name)) return i;
    return -1;
}

}  // namespace zelan
