/*
 * Checks the three spelling functions of Alphabetic_ZEL_UNT. Num2Alphabetic turns a whole number
 * of up to fifteen digits into words, or gives an empty text. SolarDate2Alphabetic and
 * GregorianDate2Alphabetic turn a year/month/day text into a day ordinal, a month name and year
 * words. WithDigits rewrites ASCII inputs into Persian or Arabic-Indic digits, so each script's
 * result can be compared with the ASCII result instead of with a second table of words. Malformed
 * numbers are expected to give an empty text; malformed dates are expected to throw EConvertError.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/Alphabetic_ZEL_UNT.h"
#include "framework/rtl/Exceptions.h"

namespace zelan::Alphabetic_ZEL_UNT {
namespace {

// The same number written with another script's digits (zero at `zero`).
String WithDigits(StringView ascii, Char zero) {
    // Only the ten ASCII digits are shifted and everything else is kept. With kPersianZero,
    // "12/05" keeps its slash and becomes U+06F1 U+06F2 / U+06F0 U+06F5.
    String out(ascii);
    for (Char& c : out)
        if (c >= u'0' && c <= u'9') c = static_cast<Char>(zero + (c - u'0'));
    return out;
}

// These are the zeros of the two other scripts. In each script the nine is nine code points after
// the zero, so zero plus the ASCII offset covers all ten digits.
constexpr Char kPersianZero = 0x06F0, kArabicIndicZero = 0x0660;

// One expected spelling: the digits given, and the exact words with their joiners and spaces.
struct NumberCase {
    const char16_t* digits;
    const char16_t* words;
};

class Num2AlphabeticWords : public testing::TestWithParam<NumberCase> {};

TEST_P(Num2AlphabeticWords, SpeaksTheNumber) {
    // The streamed digits name the failing row in the output, since the expected words alone would
    // not show which input it was.
    EXPECT_EQ(Num2Alphabetic(GetParam().digits), GetParam().words) << StringToUtf8(GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, Num2AlphabeticWords,
    testing::Values(NumberCase{u"0", u"صفر"}, NumberCase{u"7", u"هفت"}, NumberCase{u"10", u"ده"},
                    NumberCase{u"5", u"پنج"}, NumberCase{u"21", u"بيست و يک"}, NumberCase{u"100", u"يکصد"},
                    NumberCase{u"110", u"يکصد و ده"}, NumberCase{u"115", u"يکصد و پانزده"},
                    NumberCase{u"120", u"يکصد و بيست"}, NumberCase{u"1000", u"يک هزار"},
                    NumberCase{u"2024", u"دو هزار و بيست و چهار"},
                    NumberCase{u"1234567", u"يک ميليون و دويست و سي و چهار هزار و پانصد و شصت و هفت"},
                    NumberCase{u"1000000", u"يک ميليون"}, NumberCase{u"1000001", u"يک ميليون و يک"},
                    NumberCase{u"1000000000", u"يک ميليارد"}, NumberCase{u"1000000000000", u"يک تريليون"},
                    // Leading zeros are harmless, also before a full fifteen digits.
                    NumberCase{u"0012", u"دوازده"}, NumberCase{u"0001000000", u"يک ميليون"},
                    NumberCase{u"0001000000000000", u"يک تريليون"}));

// The top group is checked on its own. The fifteen nines must spell as their trillions, then the
// joiner, then whatever the twelve lower digits spell as, so no full word list for fifteen digits
// is needed.
TEST(Num2Alphabetic, FifteenDigitsReachTrillions) {
    const String trillions = u"نهصد و نود و نه تريليون";
    EXPECT_EQ(Num2Alphabetic(u"999999999999999"), trillions + u" و " + Num2Alphabetic(u"999999999999"));
}

// 123 is first spelled from Persian digits directly. Then each ASCII sample, including the
// fifteen-digit maximum and a leading-zero case, must spell alike in both other scripts.
TEST(Num2Alphabetic, ReadsPersianAndArabicIndicDigits) {
    EXPECT_EQ(Num2Alphabetic(u"۱۲۳"), u"يکصد و بيست و سه");
    for (const char16_t* ascii : {u"0", u"1234567", u"999999999999999", u"0012"}) {
        EXPECT_EQ(Num2Alphabetic(WithDigits(ascii, kPersianZero)), Num2Alphabetic(ascii));
        EXPECT_EQ(Num2Alphabetic(WithDigits(ascii, kArabicIndicZero)), Num2Alphabetic(ascii));
    }
    // One number may mix scripts: an ASCII one, a Persian two and an Arabic-Indic three still read
    // as 123.
    const String mixed = String(u"1") + WithDigits(u"2", kPersianZero) + WithDigits(u"3", kArabicIndicZero);
    EXPECT_EQ(Num2Alphabetic(mixed), Num2Alphabetic(u"123"));
}

class Num2AlphabeticRejects : public testing::TestWithParam<const char16_t*> {};

// A rejected number gives an empty text, not an exception.
TEST_P(Num2AlphabeticRejects, GivesAnEmptyText) {
    EXPECT_EQ(Num2Alphabetic(GetParam()), u"") << StringToUtf8(GetParam());
}

// These inputs are rejected: signs, points, group commas, surrounding spaces, letters and hex
// forms. So are "00" and "000", although "0" and "0012" are accepted. The superscript two is a
// number character with no digit value and is rejected too. Sixteen significant digits are
// rejected, while sixteen characters that start with a zero pass.
INSTANTIATE_TEST_SUITE_P(NotAWholeNumber, Num2AlphabeticRejects,
                         testing::Values(u"", u"00", u"000", u"12.5", u"-5", u"+5", u"1,000", u" 5", u"5 ", u"12a",
                                         u"$FF", u"0x1",
                                         u"\u00B2",            // a number character, but no digit
                                         u"1000000000000000",  // sixteen digits
                                         u"9999999999999999999999999"));

// Placeholder month names keep the checks on the day and year words.
const std::array<String, 12> kMonths = {u"M1", u"M2", u"M3", u"M4",  u"M5",  u"M6",
                                        u"M7", u"M8", u"M9", u"M10", u"M11", u"M12"};

// A day written as two digits, and its expected ordinal with a space on each side. Day "00"
// expects an empty ordinal.
struct OrdinalCase {
    const char16_t* day;
    const char16_t* ordinal;
};

class DayOrdinal : public testing::TestWithParam<OrdinalCase> {};

// A 12xx year keeps its digits, so only the ordinal varies.
TEST_P(DayOrdinal, InBothCalendars) {
    // The year 1299 is written only as its tail 99 in digits, so the solar result is the ordinal,
    // the placeholder M1, a space, then 99. For the Gregorian date only the leading ordinal is
    // compared, since the words for 2024 are checked elsewhere.
    const String day = GetParam().day, ordinal = GetParam().ordinal;
    EXPECT_EQ(SolarDate2Alphabetic(u"1299/01/" + day, kMonths), ordinal + u"M1 99");
    const String gregorian = GregorianDate2Alphabetic(u"2024/03/" + day);
    EXPECT_EQ(gregorian.substr(0, ordinal.size()), ordinal);
}

INSTANTIATE_TEST_SUITE_P(Days, DayOrdinal,
                         testing::Values(OrdinalCase{u"01", u" يکم "}, OrdinalCase{u"03", u" سوم "},
                                         OrdinalCase{u"05", u" پنجم "}, OrdinalCase{u"10", u" دهم "},
                                         OrdinalCase{u"13", u" سيزدهم "}, OrdinalCase{u"20", u" بيستم "},
                                         OrdinalCase{u"21", u" بيست و يکم "}, OrdinalCase{u"23", u" بيست و سوم "},
                                         OrdinalCase{u"30", u" سي ام "}, OrdinalCase{u"31", u" سي و يکم "},
                                         OrdinalCase{u"00", u""}));

// Real names replace the placeholders for the first and last months, the only ones these dates
// use. The 1299 date keeps its digits after the month placeholder.
TEST(SolarDate2Alphabetic, SpeaksTheWorkedExamples) {
    std::vector<String> names(kMonths.begin(), kMonths.end());
    names[0] = u"فروردين";
    names[11] = u"اسفند";
    EXPECT_EQ(SolarDate2Alphabetic(u"1403/01/05", names), u" پنجم فروردين هزار و چهارصد و سه ");
    EXPECT_EQ(SolarDate2Alphabetic(u"1399/12/30", names), u" سي ام اسفند هزار و سيصد و نود و نه");
    EXPECT_EQ(SolarDate2Alphabetic(u"1299/05/10", kMonths), u" دهم " + String(u"M5") + u" 99");
    // A year left unspoken keeps its characters as written.
    EXPECT_EQ(SolarDate2Alphabetic(WithDigits(u"1299/05/10", kPersianZero), kMonths),
              u" دهم " + String(u"M5 ") + WithDigits(u"99", kPersianZero));
}

// The first two digits are read as a 1 and a hundreds digit in either order. So 3100 spells like
// 1300 and 4103 like 1403, with the last two digits giving the rest.
TEST(SolarDate2Alphabetic, YearPrefixComesFromEitherOfTheFirstTwoDigits) {
    const String thirteenHundred = u"هزار و سيصد";
    EXPECT_EQ(SolarDate2Alphabetic(u"1300/01/01", kMonths), u" يکم " + String(u"M1 ") + thirteenHundred);
    EXPECT_EQ(SolarDate2Alphabetic(u"3100/01/01", kMonths), SolarDate2Alphabetic(u"1300/01/01", kMonths));
    EXPECT_EQ(SolarDate2Alphabetic(u"4103/01/05", kMonths), SolarDate2Alphabetic(u"1403/01/05", kMonths));
}

TEST(SolarDate2Alphabetic, ReadsPersianAndArabicIndicDigits) {
    // The dates include the swapped-prefix year 4113, and each must spell alike in all three
    // scripts.
    for (const char16_t* date : {u"1403/01/05", u"1399/12/30", u"1310/11/23", u"4113/02/03"}) {
        EXPECT_EQ(SolarDate2Alphabetic(WithDigits(date, kPersianZero), kMonths), SolarDate2Alphabetic(date, kMonths));
        EXPECT_EQ(SolarDate2Alphabetic(WithDigits(date, kArabicIndicZero), kMonths),
                  SolarDate2Alphabetic(date, kMonths));
    }
}

// The month is a one-based index into the names passed. 13 and 00 fall outside twelve names, and
// 06 falls outside five while 05 is still inside. An empty span has no month at all.
TEST(SolarDate2Alphabetic, MonthOutsideTheNamesGivesAnEmptyText) {
    EXPECT_EQ(SolarDate2Alphabetic(u"1403/13/05", kMonths), u"");
    EXPECT_EQ(SolarDate2Alphabetic(u"1403/00/05", kMonths), u"");
    const std::span<const String> five(kMonths.data(), 5);
    EXPECT_EQ(SolarDate2Alphabetic(u"1403/06/05", five), u"");
    EXPECT_NE(SolarDate2Alphabetic(u"1403/05/05", five), u"");
    EXPECT_EQ(SolarDate2Alphabetic(u"1403/01/05", {}), u"");
}

// The function supplies the Gregorian month names itself, not the caller, and it reads Persian
// digits too.
TEST(GregorianDate2Alphabetic, NamesTheGregorianMonth) {
    const String year2024 = u"دو هزار و بيست و چهار";
    EXPECT_EQ(GregorianDate2Alphabetic(u"2024/03/20"), u" بيستم مارس دو هزار و بيست و چهار");
    EXPECT_EQ(GregorianDate2Alphabetic(u"2024/01/01"), u" يکم " + String(u"ژانویه") + u" " + year2024);
    EXPECT_EQ(GregorianDate2Alphabetic(u"2024/12/01"), u" يکم " + String(u"دسامبر") + u" " + year2024);
    EXPECT_EQ(GregorianDate2Alphabetic(WithDigits(u"2024/03/20", kPersianZero)), u" بيستم مارس دو هزار و بيست و چهار");
}

TEST(GregorianDate2Alphabetic, MonthOutsideTheYearGivesAnEmptyText) {
    EXPECT_EQ(GregorianDate2Alphabetic(u"2024/13/20"), u"");
    EXPECT_EQ(GregorianDate2Alphabetic(u"2024/00/20"), u"");
}

// A year that does not parse drops the year words, but the space after the month name stays.
TEST(GregorianDate2Alphabetic, YearThatIsNoNumberLeavesNoYearWords) {
    EXPECT_EQ(GregorianDate2Alphabetic(u"20x4/03/20"), u" بيستم " + String(u"مارس") + u" ");
}

class DateRejects : public testing::TestWithParam<const char16_t*> {};

// Day and month must be two digits each; a short text lacks them.
TEST_P(DateRejects, WithAConversionError) {
    EXPECT_THROW(SolarDate2Alphabetic(GetParam(), kMonths), EConvertError) << StringToUtf8(GetParam());
    EXPECT_THROW(GregorianDate2Alphabetic(GetParam()), EConvertError) << StringToUtf8(GetParam());
}

INSTANTIATE_TEST_SUITE_P(NotADate, DateRejects,
                         testing::Values(u"", u"          ", u"1403/01/0", u"1403/01", u"1403/ab/05", u"1403/01/x5",
                                         u"1403/1/5", u"1403/-1/05", u"1403/01/ 5", u"1403/01/+5"));

// A solar year whose first two digits are 3 and 4, in either order, has no 1 to take as its
// prefix, so it throws. So does a year whose tail is not a number. The Gregorian function reads
// the same 3401 without error.
TEST(SolarDate2Alphabetic, YearWithBothPrefixesIsAConversionError) {
    EXPECT_THROW(SolarDate2Alphabetic(u"3401/01/05", kMonths), EConvertError);
    EXPECT_THROW(SolarDate2Alphabetic(u"4301/01/05", kMonths), EConvertError);
    EXPECT_THROW(SolarDate2Alphabetic(u"13x1/01/05", kMonths), EConvertError) << "year tail to speak is no number";
    EXPECT_NO_THROW(GregorianDate2Alphabetic(u"3401/01/05"));
}

}  // namespace
}  // namespace zelan::Alphabetic_ZEL_UNT
