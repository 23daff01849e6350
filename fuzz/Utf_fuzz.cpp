// UTF-8 <-> UTF-16: decoding any bytes gives text that survives a round trip,
// and encoding any code units gives valid UTF-8, checked with ICU's own macros.

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/rtl/UString.h"

using namespace zelan;

namespace {

void CheckDecoding(std::string_view bytes) {
    const String text = Utf8ToString(bytes);
    const std::string encoded = StringToUtf8(text);
    if (Utf8ToString(encoded) != text) std::abort();
    // Without replacements the bytes were valid and come back unchanged.
    if (text.find(u'\uFFFD') == String::npos && encoded != bytes) std::abort();
}

// The units with each unpaired surrogate replaced, as ICU pairs them.
String WithoutLoneSurrogates(const String& units) {
    String out;
    for (int32_t i = 0, n = static_cast<int32_t>(units.size()); i < n;) {
        UChar32 c;
        U16_NEXT(units.data(), i, n, c);
        if (U_IS_SURROGATE(c)) c = 0xFFFD;
        if (c > 0xFFFF) out.append({U16_LEAD(c), U16_TRAIL(c)});
        else out.push_back(static_cast<Char>(c));
    }
    return out;
}

void CheckEncoding(const std::uint8_t* data, std::size_t size) {
    String units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<Char>(data[2 * i] | data[2 * i + 1] << 8);
    const std::string utf8 = StringToUtf8(units);
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    for (int32_t i = 0, n = static_cast<int32_t>(utf8.size()); i < n;) {
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (c < 0) std::abort();
    }
    if (Utf8ToString(utf8) != WithoutLoneSurrogates(units)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckDecoding(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckEncoding(data, size);
    return 0;
}
