#include "framework/rtl/CodePage.h"

#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenCp1256() {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open("windows-1256", &status));
    if (U_FAILURE(status)) throw EConvertError(u"Code page 1256 is not available");
    return c;
}

// The 256 characters of the code page, by byte.
struct TCp1256Table {
    std::array<char16_t, 256> Units{};
};

const TCp1256Table& Table() {
    static const TCp1256Table table = [] {
        TCp1256Table t;
        std::string all(256, '\0');
        for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = static_cast<char>(b);
        const String units = Cp1256ToString(all);
        std::copy(units.begin(), units.end(), t.Units.begin());
        return t;
    }();
    return table;
}

std::optional<char> ByteOf(UChar32 c) {
    if (c < 0x80) return static_cast<char>(c);
    const auto& units = Table().Units;
    for (std::size_t b = 0x80; b < units.size(); ++b)
        if (units[b] == c && c != 0xFFFD) return static_cast<char>(b);
    return std::nullopt;
}

// The letter a Persian or Arabic text writes instead, where the code page
// lacks the letter itself: Persian yeh as Arabic yeh, heh forms as heh, the
// Persian and Arabic-Indic digits as the digits (the code page shapes digits
// by context).
UChar32 NearestLetter(UChar32 c) {
    switch (c) {
        case 0x06CC:  // Persian yeh
        case 0x06D0:  // yeh with two dots below
            return 0x064A;
        case 0x06C0:  // heh with yeh above
        case 0x06D5:  // ae
            return 0x0647;
        default:
            break;
    }
    if (c >= 0x06F0 && c <= 0x06F9) return u'0' + (c - 0x06F0);
    if (c >= 0x0660 && c <= 0x0669) return u'0' + (c - 0x0660);
    return c;
}

// `c` written with its nearest letter; a presentation form or other
// compatibility character as its plain letters (NFKC); "?" when none of that
// is in the code page.
void EncodeBestFit(UChar32 c, std::string& out) {
    if (auto byte = ByteOf(NearestLetter(c))) {
        out.push_back(*byte);
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
    UChar source[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(source, length, c);
    UChar plain[8];
    const int32_t n = U_SUCCESS(status) ? unorm2_normalize(nfkc, source, length, plain, 8, &status) : 0;
    std::string letters;
    bool complete = U_SUCCESS(status) && n > 0 && !(n == length && std::equal(plain, plain + n, source));
    for (int32_t i = 0; complete && i < n; ++i) {
        auto byte = ByteOf(NearestLetter(plain[i]));
        if (byte) letters.push_back(*byte);
        complete = byte.has_value();
    }
    out += complete ? letters : std::string("?");
}

}  // namespace

String Cp1256ToString(std::string_view bytes) {
    if (bytes.empty()) return {};
    Converter c = OpenCp1256();
    String out(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                    bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) throw EConvertError(u"Cannot decode code page 1256 text");
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string StringToCp1256(StringView text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        EncodeBestFit(c, out);
    }
    return out;
}

}  // namespace zelan
