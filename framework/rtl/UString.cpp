/*
 * Converts text between UTF-8 and the UTF-16 String type, and provides trimming, replacement and
 * case helpers that work one UTF-16 unit at a time. Decoding walks the bytes one sequence at a
 * time through DecodeOne, which validates each sequence and yields U+FFFD for anything malformed,
 * and AppendUtf16 then writes the code point as one unit or a surrogate pair. Encoding joins
 * surrogate pairs back into code points, turns unpaired ones into U+FFFD, and AppendUtf8 writes
 * one to four bytes.
 */
#include "framework/rtl/UString.h"

namespace zelan {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(String& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<Char>(cp));
    } else {
        cp -= 0x10000;
        // U+1F600 becomes 0xF600 after the subtraction, then the units 0xD83D and 0xDE00.
        out.push_back(static_cast<Char>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<Char>(0xDC00 + (cp & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Length of the sequence a lead byte announces, or 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms and leads above 0xF4 would pass U+10FFFF, so
    // they are refused like continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes one sequence at text[i]; advances i past what was consumed. Follows
// the "maximal subpart" practice: a broken sequence costs one replacement.
char32_t DecodeOne(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int len = SequenceLength(lead);
    if (len == 0) {
        ++i;
        return kReplacement;
    }
    if (len == 1) {
        ++i;
        return lead;
    }
    // Keeps the payload bits of the lead: a mask of 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t cp = lead & (0xFF >> (len + 1));
    size_t j = i + 1;
    for (int k = 1; k < len; ++k, ++j) {
        if (j >= text.size()) {
            i = j;
            return kReplacement;
        }
        const auto c = static_cast<unsigned char>(text[j]);
        // The second byte's range is narrower for some leads (no overlongs, no surrogates).
        unsigned char lo = 0x80, hi = 0xBF;
        if (k == 1) {
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
            if (lead == 0xF0) lo = 0x90;
            // Capping the second byte after 0xF4 at 0x8F keeps the result at or below U+10FFFF.
            if (lead == 0xF4) hi = 0x8F;
        }
        if (c < lo || c > hi) {
            // i stops at the offending byte without consuming it, so it is read again as a
            // possible lead: "E2 82 41" gives one U+FFFD and then 'A'.
            i = j;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i = j;
    return cp;
}

// Every control character and NUL counts as blank, not only the space.
bool IsBlank(Char c) { return c <= u' '; }

Char AsciiLower(Char c) { return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c; }

}  // namespace

String Utf8ToString(std::string_view utf8) {
    String out;
    // A sequence never yields more UTF-16 units than it has bytes, so this reserve is enough.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) AppendUtf16(out, DecodeOne(utf8, i));
    return out;
}

std::string StringToUtf8(StringView text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

String AsciiToString(std::string_view ascii) { return String(ascii.begin(), ascii.end()); }

String TrimLeft(StringView text) {
    size_t b = 0;
    while (b < text.size() && IsBlank(text[b])) ++b;
    return String(text.substr(b));
}

String TrimRight(StringView text) {
    size_t e = text.size();
    while (e > 0 && IsBlank(text[e - 1])) --e;
    return String(text.substr(0, e));
}

String Trim(StringView text) { return TrimLeft(TrimRight(text)); }

String StringReplaceAll(StringView text, StringView from, StringView to) {
    // An empty search string would match everywhere, so the text is returned as is.
    if (from.empty()) return String(text);
    String out;
    out.reserve(text.size());
    size_t pos = 0;
    // Matches do not overlap and the scan resumes after each one: replacing "aa" in "aaa" changes
    // only the first two characters.
    for (size_t hit; (hit = text.find(from, pos)) != StringView::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

String UpperCase(StringView text) {
    String out(text);
    for (auto& c : out) c = AsciiUpper(c);
    return out;
}

String LowerCase(StringView text) {
    String out(text);
    for (auto& c : out) c = AsciiLower(c);
    return out;
}

bool SameText(StringView a, StringView b) {
    // The comparison is per UTF-16 unit, so different lengths can never match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

}  // namespace zelan
