#pragma once
// Where each Solar year begins: the one calendar behind every conversion of
// the library.
//
// Years -61..3177 follow Borkowski's arithmetic fit of the astronomical
// calendar ("The Persian calendar for 3000 years", Earth, Moon and Planets
// 74, 1996): a table of break years between which the leap years run in
// 33-year cycles whose phase shifts at each break. Between 1178 and 1633 it
// gives the plain 33-year rule (year mod 33 in 1, 5, 9, 13, 17, 22, 26, 30).
// Outside the table the 33-year rule continues from its ends, so every year
// has a length and the day count never jumps.
//
// Day numbers are TDateTime days (0 = 30 December 1899). Every function here
// is a closed form after a search of the 20-entry table: no loop over years.

#include <cstdint>

namespace zelan::SolarCalendar {

// The first and the last year of the break table.
inline constexpr int FirstTableYear = -61;
inline constexpr int LastTableYear = 3177;

// Day number of 1 Farvardin of `year`.
std::int64_t FarvardinFirst(std::int64_t year);

// True when `year` has 366 days (Esfand has 30).
bool IsLeapYear(std::int64_t year);

// The Solar year holding `dayNumber`, and the day's place in it (1..366).
void YearOfDay(std::int64_t dayNumber, std::int64_t& year, int& dayOfYear);

}  // namespace zelan::SolarCalendar
