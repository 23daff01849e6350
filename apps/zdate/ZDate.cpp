/*
 * Parses and checks the zdate inputs, turns each one into a TOutcome that holds either the result
 * text or an error, and prints it. RunZDate picks a command from args[0]. The g2s, s2g and words
 * converters share one signature, so ConverterFor can hand any of them to a single Report call or
 * to RunBatch, which applies it to each input line. Solar dates pass through ReadSolarDate's
 * checks before any conversion, and Gregorian dates go through ReadDateParts and then
 * TryEncodeDate.
 */
#include "apps/zdate/ZDate.h"

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "core/Alphabetic_ZEL_UNT.h"
#include "core/UFaDate.h"
#include "framework/rtl/DateUtils.h"

namespace zelan::zdate {
namespace {

using UFaDate::TFaDate;

// What one input gives: the result line, or the reason it gives none.
struct TOutcome {
    std::string text;
    // A non-empty value means failure. Report tests only this field, so a success must leave it
    // empty, as Ok does.
    std::string error;
};

TOutcome Ok(const String& text) { return {StringToUtf8(text), {}}; }
TOutcome Fail(std::string error) { return {{}, std::move(error)}; }

// Rejects the empty string, so an empty field next to a separator fails the parse.
bool IsDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "Y<sep>M<sep>D" with ASCII digits only: 1..4 year digits, 1..2 for month and day.
std::optional<std::array<int, 3>> ReadDateParts(std::string_view text, char separator) {
    std::array<int, 3> parts{};
    const size_t maxDigits[3] = {4, 2, 2};
    for (size_t i = 0; i < 3; ++i) {
        // The first two fields end at the next separator and the last runs to the end of the text,
        // so '1403/1/5/7' leaves '5/7' as the day and fails the digit check.
        const size_t end = i < 2 ? text.find(separator) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view digits = text.substr(0, end);
        if (!IsDigits(digits) || digits.size() > maxDigits[i]) return std::nullopt;
        // stoi cannot overflow here, because the check above lets through at most four digits.
        parts[i] = std::stoi(std::string(digits));
        // Also skips the separator after the first two fields. Example: '1403/01/5' yields 1403,
        // then 1 from '01', then 5.
        text.remove_prefix(i < 2 ? end + 1 : end);
    }
    return parts;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// A real Solar date of years 1..9999 whose Gregorian date TDateTime can hold.
std::optional<TFaDate> ReadSolarDate(std::string_view text, std::string& error) {
    const auto parts = ReadDateParts(text, '/');
    // Months outside 1..12 and day 0 fail here. The day's upper bound depends on the month and
    // year, so it waits for GetDaysInMonth.
    if (!parts || (*parts)[0] < 1 || (*parts)[1] < 1 || (*parts)[1] > 12 || (*parts)[2] < 1) {
        error = "invalid Solar date " + Quoted(text) + " (expected yyyy/mm/dd)";
        return std::nullopt;
    }
    const auto [year, month, day] = *parts;
    const TFaDate date{Word(year), Word(month), Word(day)};
    if (day > date.GetDaysInMonth()) {
        error = "invalid Solar date " + Quoted(text) + ": month " + std::to_string(month) + " of " +
                std::to_string(year) + " has " + std::to_string(date.GetDaysInMonth()) + " days";
        return std::nullopt;
    }
    try {
        // The result is discarded: the call only tests that the date converts, and the callers
        // convert it again.
        date.ToGregorianDate();
    } catch (const EConvertError&) {
        error = "Solar date " + Quoted(text) + " is past the Gregorian year 9999";
        return std::nullopt;
    }
    return date;
}

TOutcome GregorianToSolar(std::string_view text) {
    const auto p = ReadDateParts(text, '-');
    TDateTime value = 0;
    if (!p || !TryEncodeDate((*p)[0], (*p)[1], (*p)[2], value))
        return Fail("invalid Gregorian date " + Quoted(text) + " (expected YYYY-MM-DD, years 0001..9999)");
    // Solar year 1 begins on 22 March 622; earlier days have no Solar date.
    const TDateTime firstDay = TFaDate(1, 1, 1).ToGregorianDate();
    // Only days strictly earlier fail, so the first day itself converts.
    if (value < firstDay)
        return Fail("Gregorian date " + Quoted(text) + " is before Solar year 1 (" +
                    StringToUtf8(FormatDateTime(u"yyyy-mm-dd", firstDay)) + ")");
    return Ok(TFaDate(value).ToDateString());
}

TOutcome SolarToGregorian(std::string_view text) {
    std::string error;
    const auto date = ReadSolarDate(text, error);
    if (!date) return Fail(error);
    return Ok(FormatDateTime(u"yyyy-mm-dd", date->ToGregorianDate()));
}

TOutcome NumberInWords(std::string_view text) {
    const String words = Alphabetic_ZEL_UNT::Num2Alphabetic(Utf8ToString(text));
    // An empty result from Num2Alphabetic is taken as the sign of bad input.
    if (words.empty()) return Fail("not a whole number of at most 15 digits: " + Quoted(text));
    return Ok(words);
}

TOutcome FormatSolar(std::string_view dateText, std::string_view pattern) {
    std::string error;
    const auto date = ReadSolarDate(dateText, error);
    if (!date) return Fail(error);
    return Ok(date->ToString(Utf8ToString(pattern)));
}

// Today as two lines: Solar date, day name and words; Gregorian the same.
// The date words come with blanks around them, which a line does not want.
void PrintToday(std::ostream& out) {
    // Now is read once, so both lines describe the same instant even across midnight.
    const TDateTime now = Now();
    const TFaDate today(now);
    const String solar = today.ToString(u"yyyy/mm/dd");
    const String gregorian = FormatDateTime(u"yyyy/mm/dd", now);
    out << StringToUtf8(solar) << "  " << StringToUtf8(today.DayName()) << "  "
        << StringToUtf8(Trim(Alphabetic_ZEL_UNT::SolarDate2Alphabetic(solar, UFaDate::faMonthNames))) << "\n"
        << StringToUtf8(FormatDateTime(u"yyyy-mm-dd", now)) << "  " << StringToUtf8(FormatDateTime(u"dddd", now))
        << "  " << StringToUtf8(Trim(Alphabetic_ZEL_UNT::GregorianDate2Alphabetic(gregorian))) << "\n";
}

void Usage(std::ostream& s) {
    s << "usage: zdate                          today in both calendars\n"
         "       zdate g2s YYYY-MM-DD|-         Gregorian -> Solar (yyyy/mm/dd)\n"
         "       zdate s2g yyyy/mm/dd|-         Solar -> Gregorian (YYYY-MM-DD)\n"
         "       zdate format yyyy/mm/dd PATTERN\n"
         "       zdate words DIGITS|-           a whole number in Persian words\n"
         "  '-' reads one input per line from standard input.\n";
}

bool Report(const TOutcome& r, std::ostream& out, std::ostream& err, const std::string& where) {
    if (!r.error.empty()) {
        // `where` is empty for a single input and 'line N: ' in batch mode.
        err << "zdate: " << where << r.error << "\n";
        return false;
    }
    out << r.text << "\n";
    return true;
}

using TConverter = TOutcome (*)(std::string_view);

int RunBatch(TConverter convert, std::istream& in, std::ostream& out, std::ostream& err) {
    bool allOk = true;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Drops the carriage return of CRLF input, which would otherwise make every date parse
        // fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Uses &= instead of returning early, so every line is still converted and reported after
        // a failure.
        allOk &= Report(convert(line), out, err, "line " + std::to_string(number) + ": ");
    }
    // One bad line makes the whole batch return ecBadInput.
    return allOk ? ecOk : ecBadInput;
}

std::optional<TConverter> ConverterFor(std::string_view command) {
    if (command == "g2s") return &GregorianToSolar;
    if (command == "s2g") return &SolarToGregorian;
    if (command == "words") return &NumberInWords;
    return std::nullopt;
}

}  // namespace

int RunZDate(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) {
            PrintToday(out);
            return ecOk;
        }
        if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
            Usage(out);
            return ecOk;
        }
        // A known converter given the wrong number of arguments falls through to the usage error.
        if (const auto convert = ConverterFor(args[0]); convert && args.size() == 2) {
            if (args[1] == "-") return RunBatch(*convert, in, out, err);
            return Report((*convert)(args[1]), out, err, "") ? ecOk : ecBadInput;
        }
        if (args[0] == "format" && args.size() == 3)
            return Report(FormatSolar(args[1], args[2]), out, err, "") ? ecOk : ecBadInput;
        // Reached for unknown commands and for any wrong argument count.
        Usage(err);
        return ecUsage;
    } catch (const Exception& e) {
        err << "zdate: " << e.what() << "\n";
        return ecBadInput;
    }
}

}  // namespace zelan::zdate
