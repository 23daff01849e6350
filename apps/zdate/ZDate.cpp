#include "apps/zdate/ZDate.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

constexpr std::size_t MaxNumberDigits = 15;

// What one input gives: the result line, or the reason it gives none.
struct TOutcome {
    std::string text;
    std::string error;
};

TOutcome Ok(const String& text) { return {StringToUtf8(text), {}}; }
TOutcome Fail(std::string error) { return {{}, std::move(error)}; }

bool IsDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Every command reads ASCII, Persian (U+06F0..) and Arabic-Indic (U+0660..)
// digits alike: they become ASCII before anything else looks at the text.
std::string AsciiDigits(std::string_view text) {
    String wide = Utf8ToString(text);
    for (Char& c : wide) {
        if (c >= u'\u06F0' && c <= u'\u06F9') c = static_cast<Char>(u'0' + (c - u'\u06F0'));
        if (c >= u'\u0660' && c <= u'\u0669') c = static_cast<Char>(u'0' + (c - u'\u0660'));
    }
    return StringToUtf8(wide);
}

// True when `text` is well-formed UTF-8 (no stray, overlong or surrogate forms).
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 2) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        constexpr std::uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

// "Y<sep>M<sep>D" with ASCII digits only: 1..4 year digits, 1..2 for month and day.
std::optional<std::array<int, 3>> ReadDateParts(std::string_view text, char separator) {
    std::array<int, 3> parts{};
    const size_t maxDigits[3] = {4, 2, 2};
    for (size_t i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? text.find(separator) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view digits = text.substr(0, end);
        if (!IsDigits(digits) || digits.size() > maxDigits[i]) return std::nullopt;
        parts[i] = std::stoi(std::string(digits));
        text.remove_prefix(i < 2 ? end + 1 : end);
    }
    return parts;
}

// Bad input echoed in a message: at most this many bytes of it.
constexpr std::size_t QuoteLimit = 40;

// `s` in quotes, safe on a terminal and short: printable ASCII as it is,
// quotes and backslashes escaped, other bytes as \xNN (so control bytes and
// broken UTF-8 show what they are), cut after QuoteLimit bytes with "...".
std::string Quoted(std::string_view s) {
    const bool utf8 = IsUtf8(s);
    std::size_t end = std::min(s.size(), QuoteLimit);
    // A character cut in two is left out whole.
    while (utf8 && end > 0 && end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    std::string q = "'";
    for (const char ch : s.substr(0, end)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\'' || c == '\\') {
            q += '\\';
            q += ch;
        } else if ((c >= 0x20 && c < 0x7F) || (c >= 0x80 && utf8)) {
            q += ch;
        } else {
            static constexpr char hex[] = "0123456789abcdef";
            q += "\\x";
            q += hex[c >> 4];
            q += hex[c & 15];
        }
    }
    if (end < s.size()) q += "...";
    return q + "'";
}

// A real Solar date of years 1..9999 whose Gregorian date TDateTime can hold.
std::optional<TFaDate> ReadSolarDate(std::string_view text, std::string& error) {
    const auto parts = ReadDateParts(AsciiDigits(text), '/');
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
        date.ToGregorianDate();
    } catch (const EConvertError&) {
        error = "Solar date " + Quoted(text) + " is past the Gregorian year 9999";
        return std::nullopt;
    }
    return date;
}

TOutcome GregorianToSolar(std::string_view text) {
    const auto p = ReadDateParts(AsciiDigits(text), '-');
    TDateTime value = 0;
    if (!p || !TryEncodeDate((*p)[0], (*p)[1], (*p)[2], value))
        return Fail("invalid Gregorian date " + Quoted(text) + " (expected YYYY-MM-DD, years 0001..9999)");
    // Solar year 1 begins on 22 March 622; earlier days have no Solar date.
    const TDateTime firstDay = TFaDate(1, 1, 1).ToGregorianDate();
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

// 1 to 15 digits, leading zeros counted: "00" is zero like "0", and a long
// run of zeros is refused like any other sixteen-digit text.
TOutcome NumberInWords(std::string_view text) {
    const std::string digits = AsciiDigits(text);
    if (!IsDigits(digits) || digits.size() > MaxNumberDigits)
        return Fail("not a whole number of at most 15 digits: " + Quoted(text));
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return Ok(Alphabetic_ZEL_UNT::Num2Alphabetic(zero ? u"0" : Utf8ToString(digits)));
}

TOutcome FormatSolar(std::string_view dateText, std::string_view pattern) {
    if (!IsUtf8(pattern)) return Fail("the pattern " + Quoted(pattern) + " is not valid UTF-8");
    std::string error;
    const auto date = ReadSolarDate(dateText, error);
    if (!date) return Fail(error);
    return Ok(date->ToString(Utf8ToString(pattern)));
}

// Today as two lines: Solar date, day name and words; Gregorian the same.
// The date words come with blanks around them, which a line does not want.
void PrintToday(std::ostream& out) {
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

// The result on `out`, or the error on `err`; in batch mode a bad line still
// gets its (empty) line on `out`, so output line n answers input line n.
bool Report(const TOutcome& r, std::ostream& out, std::ostream& err, const std::string& where, bool keepLine) {
    if (!r.error.empty()) {
        err << "zdate: " << where << r.error << "\n";
        if (keepLine) out << "\n";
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        allOk &= Report(convert(line), out, err, "line " + std::to_string(number) + ": ", true);
    }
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
        if (const auto convert = ConverterFor(args[0]); convert && args.size() == 2) {
            if (args[1] == "-") return RunBatch(*convert, in, out, err);
            return Report((*convert)(args[1]), out, err, "", false) ? ecOk : ecBadInput;
        }
        if (args[0] == "format" && args.size() == 3)
            return Report(FormatSolar(args[1], args[2]), out, err, "", false) ? ecOk : ecBadInput;
        Usage(err);
        return ecUsage;
    } catch (const Exception& e) {
        err << "zdate: " << e.what() << "\n";
        return ecBadInput;
    }
}

}  // namespace zelan::zdate
