/*
 * Parses and prints integers and floating-point numbers as text and keeps the process-wide format
 * settings in a function-local static that FormatSettings hands out by reference. The public
 * integer readers all go through ParseInteger with the bounds of their type and the accepted
 * forms. Float parsing first rewrites the text into ASCII with '.' as the point and then uses
 * std::from_chars, while printing goes the other way: std::to_chars in scientific form, then
 * FixedNotation or ScientificNotation lay out the digits with the chosen separator. The throwing
 * forms wrap the Try forms and quote the text in their EConvertError message.
 */
#include "framework/rtl/SysUtils.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/rtl/Character.h"

namespace zelan {
namespace {

TFormatSettings& SettingsStorage() {
    static TFormatSettings settings;
    return settings;
}

String Quoted(StringView text) { return u"'" + String(text) + u"'"; }

// Letters count as digits only below base, so in base 10 'a' gives -1.
int DigitValue(Char c, int base) {
    int v = -1;
    if (c >= u'0' && c <= u'9') v = c - u'0';
    else if (c >= u'a' && c <= u'f') v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') v = c - u'A' + 10;
    return v < base ? v : -1;
}

enum class TIntegerForms { Program, PlainDecimal };

// Parses into the magnitude first so that the most negative value fits.
// Program forms allow leading blanks and hexadecimal; plain decimal is a sign
// and digits only.
bool ParseInteger(StringView text, std::int64_t lo, std::int64_t hi, std::int64_t& value,
                  TIntegerForms forms = TIntegerForms::Program) {
    const bool program = forms == TIntegerForms::Program;
    size_t i = 0;
    while (program && i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    // The sign comes before any "$" or "0x", so "-$10" reads as -16.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int base = 10;
    if (program && i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (program && i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, a lone sign or a bare prefix such as "$" has no digits and is refused; trailing
    // blanks are never skipped.
    if (i == text.size()) return false;
    // The negative limit is formed as -(lo + 1) + 1 so that lo = INT64_MIN does not overflow; for
    // int the limit is 2147483648 when negative and 2147483647 otherwise.
    const std::uint64_t limit = negative ? std::uint64_t(-(lo + 1)) + 1 : std::uint64_t(hi);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0) return false;
        // Same test as magnitude * base + d > limit without overflowing: "2147483648" fails for
        // int while "-2147483648" passes.
        if (magnitude > (limit - d) / base) return false;
        magnitude = magnitude * base + d;
    }
    // Negating in unsigned arithmetic reaches the most negative value without signed overflow.
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// The text as plain ASCII with "." as the decimal point, or empty when it is
// not a number in the accepted shape.
std::string NormalizeFloat(StringView text, Char separator) {
    String t = Trim(text);
    std::string out;
    size_t i = 0;
    // Only ASCII reaches out: signs, digits, the separator rewritten as '.', and 'e'.
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) out.push_back(static_cast<char>(t[i++]));
    int mantissaDigits = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++mantissaDigits) out.push_back(static_cast<char>(t[i]));
    if (i < t.size() && t[i] == separator) {
        out.push_back('.');
        for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++mantissaDigits)
            out.push_back(static_cast<char>(t[i]));
    }
    // At least one digit is required before or after the separator, so ".5" and "5." pass but "."
    // and "-" do not.
    if (mantissaDigits == 0) return {};
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        out.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) out.push_back(static_cast<char>(t[i++]));
        int expDigits = 0;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++expDigits) out.push_back(static_cast<char>(t[i]));
        // An exponent marker needs digits: "1e" is refused.
        if (expDigits == 0) return {};
    }
    // Anything left after trimming, such as "1.5x" or a thousands separator, refuses the text.
    return i == t.size() ? out : std::string{};
}

// digits holds the significant digits with no point and exponent is the power of ten of the first
// one: "15" with exponent -2 gives 0.015, with 0 gives 1.5, with 3 gives 1500.
String FixedNotation(const std::string& digits, int exponent, Char sep) {
    String out;
    if (exponent < 0) {
        out = u"0";
        out.push_back(sep);
        out.append(static_cast<size_t>(-exponent - 1), u'0');
        out.append(AsciiToString(digits));
        return out;
    }
    const size_t intLen = static_cast<size_t>(exponent) + 1;
    std::string intPart = digits.substr(0, std::min(intLen, digits.size()));
    intPart.append(intLen > digits.size() ? intLen - digits.size() : 0, '0');
    out = AsciiToString(intPart);
    if (digits.size() > intLen) {
        out.push_back(sep);
        out.append(AsciiToString(digits.substr(intLen)));
    }
    return out;
}

// Digits "15" with exponent 20 give "1.5E20"; a positive exponent carries no sign.
String ScientificNotation(const std::string& digits, int exponent, Char sep) {
    String out(1, static_cast<Char>(digits[0]));
    if (digits.size() > 1) {
        out.push_back(sep);
        out.append(AsciiToString(digits.substr(1)));
    }
    out.push_back(u'E');
    if (exponent < 0) out.push_back(u'-');
    out.append(AsciiToString(std::to_string(std::abs(exponent))));
    return out;
}

// Parses the accepted shape with `separator` as the decimal point.
bool ParseFloat(StringView text, Extended& value, Char separator) {
    const std::string ascii = NormalizeFloat(text, separator);
    if (ascii.empty()) return false;
    // from_chars rejects a leading "+", which the accepted shape allows.
    const char* first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    Extended v = 0;
    const auto res = std::from_chars(first, ascii.data() + ascii.size(), v);
    // A partly consumed string, a range error or an infinite result refuses the text, leaving
    // value untouched.
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size() || std::isinf(v)) return false;
    value = v;
    return true;
}

}  // namespace

TFormatSettings& FormatSettings() { return SettingsStorage(); }
// Assigns a fresh default struct in place, so references taken from FormatSettings stay valid and
// see the defaults.
void ResetFormatSettings() { SettingsStorage() = TFormatSettings{}; }

String IntToStr(std::int64_t value) { return AsciiToString(std::to_string(value)); }

bool TryStrToInt64(StringView text, std::int64_t& value) {
    return ParseInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), value);
}

bool TryStrToInt(StringView text, int& value) {
    std::int64_t v = 0;
    if (!ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) return false;
    // ParseInteger already bounded v to the range of int, so the cast loses nothing.
    value = static_cast<int>(v);
    return true;
}

bool TryDecimalStrToInt(StringView text, int& value) {
    std::int64_t v = 0;
    if (!ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v,
                      TIntegerForms::PlainDecimal))
        return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(StringView text) {
    int v = 0;
    if (!TryStrToInt(text, v)) throw EConvertError(Quoted(text) + u" is not a valid integer value");
    return v;
}

std::int64_t StrToInt64(StringView text) {
    std::int64_t v = 0;
    if (!TryStrToInt64(text, v)) throw EConvertError(Quoted(text) + u" is not a valid integer value");
    return v;
}

String FloatToStr(Extended value) { return FloatToStr(value, FormatSettings()); }

String FloatToStr(Extended value, const TFormatSettings& settings) {
    return FloatToStr(value, settings.DecimalSeparator);
}

String FloatToStr(Extended value, Char decimalSeparator) {
    if (std::isnan(value)) return u"NAN";
    if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
    // Both 0 and -0 print as "0".
    if (value == 0) return u"0";
    // 15 significant digits: one before the point and 14 after in scientific form.
    char buf[64];
    // Precision 14 yields text like "1.00000000000000e-01" for 0.1: one digit, the point, fourteen
    // digits, then the exponent.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    const bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    const size_t e = sci.find('e');
    const int exponent = std::stoi(sci.substr(e + 1));
    // Skips the point at index 1; for 0.1 dropping trailing zeros leaves "1" with exponent -1,
    // printed as 0.1.
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Exponent 15 or more means sixteen integer digits and below -4 means under 1E-4; both switch
    // to scientific form, e.g. 1e15 prints as "1E15".
    const bool fixed = exponent >= -4 && exponent < 15;
    String out = negative ? u"-" : u"";
    out += fixed ? FixedNotation(digits, exponent, decimalSeparator)
                 : ScientificNotation(digits, exponent, decimalSeparator);
    return out;
}

bool TryStrToFloat(StringView text, Extended& value) { return TryStrToFloat(text, value, FormatSettings()); }

bool TryStrToFloat(StringView text, Extended& value, const TFormatSettings& settings) {
    return ParseFloat(text, value, settings.DecimalSeparator);
}

Extended StrToFloat(StringView text) { return StrToFloat(text, FormatSettings()); }

Extended StrToFloat(StringView text, const TFormatSettings& settings) {
    Extended v = 0;
    if (!TryStrToFloat(text, v, settings)) throw EConvertError(Quoted(text) + u" is not a valid floating point value");
    return v;
}

// AsciiDigits runs first, so the plain decimal form is checked on the mapped digits.
bool TryReadInt(StringView text, int& value) { return TryDecimalStrToInt(AsciiDigits(text), value); }

bool TryReadFloat(StringView text, Extended& value, Char decimalSeparator) {
    return ParseFloat(AsciiDigits(text), value, decimalSeparator);
}

Extended ReadFloat(StringView text, Char decimalSeparator) {
    Extended v = 0;
    if (!TryReadFloat(text, v, decimalSeparator))
        throw EConvertError(Quoted(text) + u" is not a valid floating point value");
    return v;
}

}  // namespace zelan
