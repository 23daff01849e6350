#pragma once
// Text of the library: UTF-16, because every caret position, selection and
// length limit of the controls counts UTF-16 code units.

#include <string>
#include <string_view>

namespace zelan {

using Char = char16_t;
using String = std::u16string;
using StringView = std::u16string_view;

// Decodes UTF-8. Malformed sequences (overlong forms, surrogates, truncated or
// stray bytes) each become U+FFFD, so any byte string yields a valid String.
String Utf8ToString(std::string_view utf8);

// Encodes UTF-16 as UTF-8. An unpaired surrogate becomes U+FFFD.
std::string StringToUtf8(StringView text);

// ASCII-only text as a String (for literals and numbers).
String AsciiToString(std::string_view ascii);

// Blanks and control characters (code units up to U+0020) are trimmed.
String Trim(StringView text);
String TrimLeft(StringView text);
String TrimRight(StringView text);

// Every non-overlapping occurrence of `from`, scanned left to right; an empty
// `from` changes nothing.
String StringReplaceAll(StringView text, StringView from, StringView to);

// Case mapping and comparison of the ASCII letters only; identifiers, property
// names and resource names are ASCII.
String UpperCase(StringView text);
String LowerCase(StringView text);
bool SameText(StringView a, StringView b);
// One unit, as UpperCase maps it.
inline Char AsciiUpper(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; }

}  // namespace zelan
