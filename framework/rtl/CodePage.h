#pragma once
// Arabic Windows code page 1256, the 8-bit form some callers still hand us.

#include <string>
#include <string_view>

#include "framework/rtl/UString.h"

namespace zelan {

// Every byte maps to one UTF-16 code unit; bytes the code page leaves
// undefined become U+FFFD.
String Cp1256ToString(std::string_view bytes);
// Encodes with the best fit: a character the code page lacks is written as the
// letter Persian and Arabic texts use in its place (Persian yeh U+06CC as
// Arabic yeh U+064A, heh with yeh above as heh, Persian and Arabic-Indic
// digits as ASCII digits), a presentation form as its plain letters; what has
// no such stand-in becomes "?".
std::string StringToCp1256(StringView text);

}  // namespace zelan
