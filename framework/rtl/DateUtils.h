#pragma once
// TDateTime: days since 30 December 1899, the fraction being the time of day
// (negative values count backwards; their time of day is the absolute fraction).

#include <cstdint>
#include <functional>

#include "framework/rtl/SysUtils.h"

namespace zelan {

using TDateTime = double;

constexpr int kMSecsPerDay = 86'400'000;

// Gregorian rule: divisible by 4, and not by 100 unless by 400.
bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInAMonth(int year, int month);

// Years 1..9999, the usual month lengths, hour 0..23, minute and second 0..59,
// millisecond 0..999. The Try forms answer false; the others raise EConvertError.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec,
                       TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);

// Splits a value; the time rounds to the nearest millisecond (carrying into the
// date). Values outside years 1..9999 give all-zero date parts.
void DecodeDate(TDateTime value, Word& year, Word& month, Word& day);
void DecodeDateTime(TDateTime value, Word& year, Word& month, Word& day, Word& hour, Word& minute,
                    Word& second, Word& msec);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

// Pattern letters in any case: d dd ddd dddd ddddd (short date), m mm mmm mmmm
// (minutes when right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, am/pm,
// "/" the date separator, ":" the time separator; text in '...' or "..." is literal.
String FormatDateTime(StringView format, TDateTime value);
String FormatDateTime(StringView format, TDateTime value, const TFormatSettings& settings);
String DateToStr(TDateTime value);

// The clock behind Now() and Date(). Tests fix "today" with SetClock; an empty
// function restores the machine's local time.
using TClock = std::function<TDateTime()>;
void SetClock(TClock clock);
TDateTime Now();
TDateTime Date();

}  // namespace zelan
