#include "core/Alphabetic_ZEL_UNT.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/GregorianMonthNames.h"
#include "framework/rtl/Character.h"
#include "framework/rtl/Exceptions.h"

namespace zelan::Alphabetic_ZEL_UNT {
namespace {

using Words = std::u16string_view;

// Indexed by digit value; an empty entry is never spoken.
constexpr std::array<Words, 10> kOnes = {u"صفر", u"يک", u"دو", u"سه", u"چهار", u"پنج", u"شش", u"هفت", u"هشت", u"نه"};
constexpr std::array<Words, 10> kTens = {u"",      u"",    u"بيست",  u"سي",    u"چهل",
                                         u"پنجاه", u"شصت", u"هفتاد", u"هشتاد", u"نود"};
// Indexed by value - 10.
constexpr std::array<Words, 10> kTeens = {u"ده",     u"يازده",  u"دوازده", u"سيزده", u"چهارده",
                                          u"پانزده", u"شانزده", u"هفده",   u"هجده",  u"نوزده"};
constexpr std::array<Words, 10> kHundreds = {u"",      u"يکصد", u"دويست", u"سيصد",  u"چهارصد",
                                             u"پانصد", u"ششصد", u"هفتصد", u"هشتصد", u"نهصد"};
// Indexed by the group's position from the right (0 = units).
constexpr std::array<Words, 5> kScales = {u"", u"هزار", u"ميليون", u"ميليارد", u"تريليون"};

constexpr Words kConnector = u" و ";
// Five groups of three, the largest named by the last scale word.
constexpr size_t kMaxDigits = 3 * kScales.size();

constexpr Words kOrdinalSuffix = u"م ";

struct OrdinalFix {
    Words from, to;
};
// Ordinals the plain suffix gets wrong; each matches a whole ordinal only.
constexpr std::array<OrdinalFix, 3> kOrdinalFixes = {
    {{u" سه م ", u" سوم "}, {u" بيست و سه م ", u" بيست و سوم "}, {u" سيم ", u" سي ام "}}};

constexpr Words kYear300 = u"هزار و سيصد";
constexpr Words kYear400 = u"هزار و چهارصد";

constexpr size_t MaxLength(std::span<const Words> table) {
    size_t n = 0;
    for (Words w : table) n = std::max(n, w.size());
    return n;
}

// Longest group: hundreds, tens and ones with their connectors, the connector
// before the group, a blank and the scale word.
constexpr size_t kMaxGroupLength =
    MaxLength(kHundreds) + MaxLength(kTens) + MaxLength(kOnes) + 3 * kConnector.size() + 1 + MaxLength(kScales);

// Writes words into a buffer the caller has sized; usable at compile time.
class WordWriter {
public:
    constexpr explicit WordWriter(Char* at) : FEnd(at) {}
    constexpr void Put(Words w) {
        for (const Char c : w) *FEnd++ = c;
    }
    constexpr Char* End() const { return FEnd; }

private:
    Char* FEnd;
};

// Puts the words of 1..999, joined by the connector.
constexpr void PutThreeDigits(WordWriter& out, int value) {
    const int hundreds = value / 100, rest = value % 100;
    bool first = true;
    const auto part = [&](Words w) {
        if (!first) out.Put(kConnector);
        out.Put(w);
        first = false;
    };
    if (hundreds != 0) part(kHundreds[hundreds]);
    if (rest >= 10 && rest <= 19) {
        part(kTeens[rest - 10]);
        return;
    }
    if (rest / 10 != 0) part(kTens[rest / 10]);
    if (rest % 10 != 0) part(kOnes[rest % 10]);
}

constexpr size_t GroupWordsLength(int value) {
    std::array<Char, kMaxGroupLength> buffer{};
    WordWriter out(buffer.data());
    PutThreeDigits(out, value);
    return static_cast<size_t>(out.End() - buffer.data());
}

constexpr size_t AllGroupWordsLength() {
    size_t n = 0;
    for (int v = 1; v <= 999; ++v) n += GroupWordsLength(v);
    return n;
}

// The words of every group value, spoken once at compile time, so that a
// number costs one copy per group: the words of v are
// pool[start[v], start[v + 1]).
struct GroupWordTable {
    std::array<Char, AllGroupWordsLength()> pool{};
    std::array<std::uint16_t, 1001> start{};
};
static_assert(AllGroupWordsLength() <= UINT16_MAX);

constexpr GroupWordTable BuildGroupWordTable() {
    GroupWordTable table;
    WordWriter out(table.pool.data());
    for (int v = 1; v <= 999; ++v) {
        table.start[v] = static_cast<std::uint16_t>(out.End() - table.pool.data());
        PutThreeDigits(out, v);
    }
    table.start[1000] = static_cast<std::uint16_t>(table.pool.size());
    return table;
}

constexpr GroupWordTable kGroupWords = BuildGroupWordTable();

constexpr Words GroupWords(int value) {
    return Words(kGroupWords.pool.data() + kGroupWords.start[value],
                 kGroupWords.start[value + 1] - kGroupWords.start[value]);
}

struct TwoDigits {
    int first, second;
};

// The two digits at date[pos], date[pos + 1]; a missing character counts as a
// non-digit.
TwoDigits ReadTwoDigits(const String& date, size_t pos) {
    if (date.size() >= pos + 2) {
        const int first = DigitValue(date[pos]), second = DigitValue(date[pos + 1]);
        if (first >= 0 && second >= 0) return {first, second};
    }
    const StringView part = StringView(date).substr(std::min(pos, date.size()), 2);
    throw EConvertError(u"'" + String(part) + u"' is not a valid integer value");
}

// Words of a day, or of the last two digits of a year, each word after the
// connector so that they can follow a year prefix. The unit three keeps a
// trailing blank, which the ordinal fix for "third" relies on.
String DayWords(TwoDigits d) {
    String out;
    const auto word = [&out](Words w) {
        out.append(kConnector);
        out.append(w);
    };
    if (d.first == 1) {
        word(kTeens[d.second]);
        return out;
    }
    if (d.first >= 2) word(kTens[d.first]);
    if (d.second != 0) word(kOnes[d.second]);
    if (d.second == 3) out.push_back(u' ');
    return out;
}

// The day words with the suffix, minus the leading blank and waw of the
// connector, so the ordinal keeps one blank at each end.
String Ordinal(TwoDigits day) {
    String out = DayWords(day);
    out.append(kOrdinalSuffix);
    out.erase(0, 2);
    for (const auto& fix : kOrdinalFixes)
        if (out == fix.from) return String(fix.to);
    return out;
}

// 0 when the month is outside 1..count.
int MonthNumber(TwoDigits month, size_t count) {
    const int m = month.first * 10 + month.second;
    return m >= 1 && m <= static_cast<int>(std::min<size_t>(count, 12)) ? m : 0;
}

// The date is known to hold at least ten characters.
String SolarYearWords(const String& date) {
    const int c1 = DigitValue(date[0]), c2 = DigitValue(date[1]);
    const bool three = c1 == 3 || c2 == 3, four = c1 == 4 || c2 == 4;
    if (three && four) throw EConvertError(u"'" + date.substr(0, 4) + u"' has no Persian year prefix");
    if (!three && !four) return date.substr(2, 2);
    String out(three ? kYear300 : kYear400);
    out.append(DayWords(ReadTwoDigits(date, 2)));
    return out;
}

String DateWords(String ordinal, Words month, StringView year) {
    ordinal.reserve(ordinal.size() + month.size() + 1 + year.size());
    ordinal.append(month);
    ordinal.push_back(u' ');
    ordinal.append(year);
    return ordinal;
}

}  // namespace

String Num2Alphabetic(const String& digits) {
    // Up to three ASCII digits, the commonest amounts: one look into the table.
    if (digits.size() <= 3 && !digits.empty()) {
        int value = 0;
        bool ascii = true;
        for (const Char c : digits) {
            ascii = ascii && c >= u'0' && c <= u'9';
            value = value * 10 + (c - u'0');
        }
        if (ascii && value != 0) return String(GroupWords(value));
    }
    // One pass: every character must be a digit; leading zeros are dropped.
    std::array<int, kMaxDigits> significant;
    size_t count = 0;
    for (const Char c : digits) {
        // ASCII digits, the usual input, without the call into the full table.
        const int d = c >= u'0' && c <= u'9' ? c - u'0' : DigitValue(c);
        if (d < 0) return {};
        if (count == 0 && d == 0) continue;
        if (count == kMaxDigits) return {};
        significant[count++] = d;
    }
    if (count == 0) return digits.size() == 1 ? String(kOnes[0]) : String();
    // One group, the common amount: its words straight from the table.
    if (count <= 3) {
        int value = 0;
        for (size_t i = 0; i < count; ++i) value = value * 10 + significant[i];
        return String(GroupWords(value));
    }

    // The longest number fits, so speaking one costs a single allocation.
    std::array<Char, kMaxGroupLength * kScales.size()> buffer;
    WordWriter out(buffer.data());
    // The leftmost group may be short; the others have three digits.
    size_t pos = 0, length = (count - 1) % 3 + 1;
    for (size_t g = (count + 2) / 3; g-- > 0; pos += length, length = 3) {
        int value = 0;
        for (size_t i = pos; i < pos + length; ++i) value = value * 10 + significant[i];
        if (value == 0) continue;
        if (out.End() != buffer.data()) out.Put(kConnector);
        out.Put(GroupWords(value));
        if (g != 0) {
            out.Put(u" ");
            out.Put(kScales[g]);
        }
    }
    return String(buffer.data(), static_cast<size_t>(out.End() - buffer.data()));
}

String SolarDate2Alphabetic(const String& date, std::span<const String> monthNames) {
    const TwoDigits day = ReadTwoDigits(date, 8), month = ReadTwoDigits(date, 5);
    String year = SolarYearWords(date);
    const int m = MonthNumber(month, monthNames.size());
    if (m == 0) return {};
    return DateWords(Ordinal(day), monthNames[m - 1], year);
}

String GregorianDate2Alphabetic(const String& date) {
    const TwoDigits day = ReadTwoDigits(date, 8), month = ReadTwoDigits(date, 5);
    const int m = MonthNumber(month, kGregorianMonthNames.size());
    if (m == 0) return {};
    return DateWords(Ordinal(day), kGregorianMonthNames[m - 1], Num2Alphabetic(date.substr(0, 4)));
}

}  // namespace zelan::Alphabetic_ZEL_UNT
