// Arbitrary patterns on dates of every kind, including months outside 1..12.
// Formatting never raises, both units give the same text, and a pattern
// without token letters comes back unchanged.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/SmartFaDate_ZEL_UNT.h"
#include "core/UFaDate.h"

namespace {

using namespace zelan;

// Aborts on a false condition, so libFuzzer records it as a crash and keeps the input.
void Check(bool condition) {
    if (!condition) std::abort();
}

// True when any character of the pattern is one of y, d, m, h, n, s or z in either case; a pattern
// free of them, such as "--/ :", must come back from ToString unchanged.
bool HasTokenLetter(StringView pattern) {
    for (const Char c : pattern)
        if (StringView(u"ydmhnszYDMHNSZ").find(c) != StringView::npos) return true;
    return false;
}

// Builds one of eight fixed dates, picked by which % 8, the same way for either unit so both can
// be compared; cases 2, 3, 4 and the default give months 0, 13, 65535 and 0.
template <class TFaDate>
std::unique_ptr<TFaDate> Sample(std::uint8_t which) {
    switch (which % 8) {
        case 0: return TFaDate::CreateByGregorianDate(EncodeDateTime(2024, 3, 20, 14, 5, 9, 7));
        case 1: return TFaDate::CreateByGregorianDate(EncodeDateTime(9999, 12, 31, 23, 59, 59, 999));
        case 2: return TFaDate::CreateByPersianDate(1403, 0, 5);
        case 3: return TFaDate::CreateByPersianDate(1403, 13, 40);
        case 4: return TFaDate::CreateByPersianDate(65535, 65535, 65535);
        case 5: return TFaDate::CreateByPersianDate(99, 12, 30);
        case 6: return TFaDate::CreateByGregorianDate(600, 1, 1);
        default: return TFaDate::CreateByPersianDate(0, 0, 0);
    }
}

}  // namespace

// The first byte picks the sample and the rest is the pattern; an empty input has no selector, so
// it is skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const String pattern = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const String text = Sample<SmartFaDate_ZEL_UNT::TFaDate>(data[0])->ToString(pattern);
    Check(text == Sample<UFaDate::TFaDate>(data[0])->ToString(pattern));
    if (!HasTokenLetter(pattern)) Check(text == pattern);
    return 0;
}
