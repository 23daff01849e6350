#pragma once
// Calendar selector shared by the date edit and the setting manager, and the
// digit-grouping helpers of the numeric edits. Separators here are fixed ("," and
// "."), whatever the user's locale says.

#include <cstdint>

#include "framework/classes/Enums.h"
#include "framework/rtl/Colors.h"
#include "framework/rtl/UString.h"

namespace zelan::Sharing_UNT {

enum TCalendarType : std::uint8_t { ctGregorian = 0, ctSolar = 1 };
// Named for form data (the date edit and the setting manager publish it).
ZELAN_ENUM_NAMES(TCalendarType, ctGregorian, ctSolar)

// Inserts "," between groups of three characters of the integer part (before
// the first "."), counting from the right; a sign counts as a character but
// never stands alone in front of a ",". Existing "," are not removed first.
// An empty text gives "0".
String AddComma(String text);

// Removes every ","; an empty text gives "0".
String DeleteComma(String text);

// Keeps only number characters (Unicode digits of any script), "." and "-".
String StringToFloatSkipping(String text);

// Mixes the two colours halfway, lightens towards 225 and, with contrast,
// pushes each channel away from 122.
TColor LightenColor(TColor color1, TColor color2, bool contrast);

}  // namespace zelan::Sharing_UNT
