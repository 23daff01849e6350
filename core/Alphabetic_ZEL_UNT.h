#pragma once
// Numbers and dates in Persian words: the numeric edit speaks its amount with
// Num2Alphabetic, the date edit its date with one of the two date functions.
//
// Digits may be ASCII, Persian (U+06F0..U+06F9) or Arabic-Indic
// (U+0660..U+0669), mixed freely; each is read as the digit it is.

#include <span>

#include "framework/rtl/UString.h"

namespace zelan::Alphabetic_ZEL_UNT {

// The whole number written by `digits` in Persian words: groups of three
// digits with their scale word (thousand, million, milliard, trillion), joined
// by a waw between blanks ("and"). "1000" is spoken as "one thousand", the one
// included. A single zero digit gives the word for zero; leading zeros are
// ignored.
// Never throws. The result is empty when
//   - any character is not a digit (a sign, a blank, a decimal point, a
//     group separator, a letter),
//   - the text is empty, or all zeros but longer than one character ("00"),
//   - more than 15 digits remain after the leading zeros.
String Num2Alphabetic(const String& digits);

// The date functions read a text "yyyy/mm/dd" by position: the year in
// characters 1 to 4, the month in 6 and 7, the day in 9 and 10 (1-based); the
// separators are not read. The result is the ordinal day with a space at both
// ends, the month name, a space and the year; it is not trimmed.
//
// Both raise EConvertError when the day or the month is not two digits, which
// includes every text shorter than 10 characters, and return an empty text
// for a month outside 1..12. The day is spoken from its two digits whatever
// the month ("00" gives no ordinal, "45" is spoken), and every year is spoken.

// A Solar date; month m is named monthNames[m - 1] (the date edit passes its
// twelve Persian month names); fewer than m names give an empty text. A year
// with a 3 among its first two digits is spoken as "one thousand three
// hundred" and its last two digits in words, one with a 4 likewise with "four
// hundred"; any other year keeps its last two characters as they are ("1299"
// gives "99"). Also raises EConvertError when the first two year digits hold
// both a 3 and a 4 (34xx, 43xx) and when the last two year characters are to
// be spoken but are not two digits.
String SolarDate2Alphabetic(const String& date, std::span<const String> monthNames);

// A Gregorian date; the month is named from kGregorianMonthNames
// (core/GregorianMonthNames.h), the year is Num2Alphabetic of its four
// characters, so a year that is no number leaves the year words empty.
String GregorianDate2Alphabetic(const String& date);

}  // namespace zelan::Alphabetic_ZEL_UNT
