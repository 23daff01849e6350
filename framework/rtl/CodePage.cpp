#include "framework/rtl/CodePage.h"

#include <unicode/ucnv.h>

#include <memory>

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
    if (text.empty()) return {};
    Converter c = OpenCp1256();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(c.get(), "?", 1, &status);
    std::string out(text.size() * 2 + 1, '\0');
    const int32_t n = ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()),
                                      reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                                      &status);
    if (U_FAILURE(status)) throw EConvertError(u"Cannot encode code page 1256 text");
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace zelan
