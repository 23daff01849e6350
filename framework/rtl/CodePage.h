#pragma once
// Arabic Windows code page 1256, the 8-bit form some callers still hand us.

#include <string>
#include <string_view>

#include "framework/rtl/UString.h"

namespace zelan {

// Every byte maps to one UTF-16 code unit; bytes the code page leaves
// undefined become U+FFFD.
String Cp1256ToString(std::string_view bytes);
// Characters the code page cannot hold become "?".
std::string StringToCp1256(StringView text);

}  // namespace zelan
