// Both date-word functions on arbitrary text: the conversion error is the only
// exception allowed, and words come only from a day and month of two digits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/Alphabetic_ZEL_UNT.h"
#include "framework/rtl/Character.h"
#include "framework/rtl/Exceptions.h"

using namespace zelan;

namespace {

const std::array<String, 12> kMonths = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12"};

// Characters a date text is made of, and a few it should not hold.
constexpr std::array<Char, 16> kAlphabet = {u'0',    u'1',    u'3',    u'4',    u'9',    u'/', u' ', u'x',
                                            0x06F0, 0x06F3, 0x06F4, 0x0661, 0x0663, 0x0664, u'-', 0xD800};

// Even first byte: a text built from the alphabet, one character per byte,
// which keeps most inputs close to "yyyy/mm/dd"; odd: the raw bytes as UTF-8.
String DateText(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    if (data[0] % 2 == 1) return Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    String text;
    for (std::size_t i = 1; i < size; ++i) text.push_back(kAlphabet[data[i] % kAlphabet.size()]);
    return text;
}

bool TwoDigitsAt(const String& date, std::size_t pos) {
    return date.size() >= pos + 2 && DigitValue(date[pos]) >= 0 && DigitValue(date[pos + 1]) >= 0;
}

template <typename F>
void Check(const String& date, F speak) {
    try {
        const String words = speak();
        if (!words.empty() && !(TwoDigitsAt(date, 5) && TwoDigitsAt(date, 8))) std::abort();
    } catch (const EConvertError&) {
    } catch (...) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String date = DateText(data, size);
    // The number of month names varies with the input, so short tables are tried too.
    const std::size_t names = size == 0 ? 12 : data[size - 1] % 13;
    Check(date, [&] { return Alphabetic_ZEL_UNT::SolarDate2Alphabetic(date, std::span(kMonths).first(names)); });
    Check(date, [&] { return Alphabetic_ZEL_UNT::GregorianDate2Alphabetic(date); });
    return 0;
}
