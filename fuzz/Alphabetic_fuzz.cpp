// Num2Alphabetic on arbitrary UTF-16 text: it must never throw, must speak
// only texts of digits, and must read every script's digits alike.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/Alphabetic_ZEL_UNT.h"
#include "framework/rtl/Character.h"

using namespace zelan;

namespace {

// The bytes as little-endian UTF-16 code units, so that any unit, Persian
// digits and lone surrogates included, is two bytes away.
String Units(const std::uint8_t* data, std::size_t size) {
    String text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<Char>(data[2 * i] | data[2 * i + 1] << 8);
    return text;
}

String Speak(const String& text) {
    try {
        return Alphabetic_ZEL_UNT::Num2Alphabetic(text);
    } catch (...) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String text = Units(data, size);
    const String words = Speak(text);
    if (words.empty()) return 0;
    // Words mean the text was all digits; the same digits in ASCII say the same.
    String ascii = text;
    for (Char& c : ascii) {
        const int d = DigitValue(c);
        if (d < 0) std::abort();
        c = static_cast<Char>(u'0' + d);
    }
    if (Speak(ascii) != words) std::abort();
    if (words.front() == u' ' || words.back() == u' ' || words.find(u"  ") != String::npos) std::abort();
    return 0;
}
