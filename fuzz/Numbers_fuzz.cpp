// The number parsers on arbitrary text: the conversion error is the only
// exception allowed, the integer widths agree, and every float written by
// FloatToStr parses back to the same text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/rtl/SysUtils.h"

using namespace zelan;

namespace {

constexpr std::array<Char, 3> kSeparators = {u'.', u',', 0x066B};

template <typename F>
bool Parses(F parse) {
    try {
        parse();
        return true;
    } catch (const EConvertError&) {
        return false;
    } catch (...) {
        std::abort();
    }
}

void CheckIntegers(const String& text) {
    int i = 0;
    std::int64_t j = 0;
    const bool asInt = Parses([&] { i = StrToInt(text); });
    const bool asInt64 = Parses([&] { j = StrToInt64(text); });
    if (asInt && (!asInt64 || i != j)) std::abort();
    if (asInt64 && StrToInt64(IntToStr(j)) != j) std::abort();
}

void CheckFloat(const String& text, const TFormatSettings& settings) {
    Extended v = 0;
    if (!Parses([&] { v = StrToFloat(text, settings); })) return;
    const String written = FloatToStr(v, settings);
    Extended back = 0;
    if (!Parses([&] { back = StrToFloat(written, settings); })) std::abort();
    if (FloatToStr(back, settings) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    TFormatSettings settings;
    settings.DecimalSeparator = kSeparators[data[0] % kSeparators.size()];
    const String text = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    CheckIntegers(text);
    CheckFloat(text, settings);
    return 0;
}
