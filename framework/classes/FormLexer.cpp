/*
 * Splits UTF-8 form data into tokens one at a time: FToken holds the current token, and Advance
 * replaces it with the next after skipping blanks. Step moves the read offset and keeps the line
 * and column, so each token and error carries the position where it starts. Skip and Expect
 * consume symbols, IsWord tests keywords, and ReadBinary reads the raw hexadecimal bytes of a
 * {...} block from the current offset. Errors are raised as EReadError through ThrowReadError.
 */
#include "framework/classes/FormLexer.h"

#include <algorithm>
#include <charconv>

#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Length of the UTF-8 sequence a lead byte starts (1 for anything malformed).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

// At most 16 digits, so the value fits 64 bits without overflow; 17 digits or any non-hex
// character fails.
bool ParseHex(std::string_view digits, std::uint64_t& value) {
    if (digits.empty() || digits.size() > 16) return false;
    value = 0;
    for (char c : digits) {
        const int d = HexValue(c);
        if (d < 0) return false;
        value = value << 4 | static_cast<std::uint64_t>(d);
    }
    return true;
}

String InvalidNumber(std::string_view text) { return u"invalid number '" + Utf8ToString(text) + u"'"; }

}  // namespace

void ThrowReadError(TFormPos pos, StringView message) {
    throw EReadError(u"line " + IntToStr(pos.Line) + u", column " + IntToStr(pos.Column) + u": " + String(message));
}

TFormLexer::TFormLexer(std::string_view data) : FData(data) {
    // A UTF-8 byte order mark is skipped without counting a column; Advance then lexes the first
    // token, so FToken is valid from construction on.
    if (FData.starts_with("\xEF\xBB\xBF")) FAt = 3;
    Advance();
}

void TFormLexer::Step() {
    const auto c = static_cast<unsigned char>(FData[FAt++]);
    // Peek now looks past c, so in "\r\n" the LF ends the line and the CR does not, while a lone
    // CR does; continuation bytes and CR add no column, so "é" (two bytes) takes one column.
    const bool newline = c == '\n' || (c == '\r' && Peek() != '\n');
    if (newline) {
        ++FPos.Line;
        FPos.Column = 1;
    } else if ((c & 0xC0) != 0x80 && c != '\r') {
        ++FPos.Column;
    }
}

void TFormLexer::SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) Step();
}

void TFormLexer::Advance() {
    SkipBlanks();
    FToken = TFormToken{};
    FToken.Pos = FPos;
    if (AtEnd()) return;
    const char c = Peek();
    // A sign starts a number only before a digit; "+" alone is a symbol, and "-x" raises because
    // "-" is no symbol.
    if (IsDigit(c) || c == '$' || ((c == '-' || c == '+') && IsDigit(Peek(1)))) return LexNumber();
    if (c == '\'' || c == '#') return LexString();
    if (IsAlpha(c)) return LexIdent();
    if (std::string_view("=:.,[](){}+").find(c) != std::string_view::npos) {
        FToken.Kind = TFormTokenKind::Symbol;
        FToken.Text = FData.substr(FAt, 1);
        Step();
        return;
    }
    // The whole UTF-8 sequence of the stray character is shown, clipped to the bytes left, so a
    // truncated sequence at the end is not read past.
    const auto length = std::min(SequenceLength(static_cast<unsigned char>(c)), FData.size() - FAt);
    Error(u"unexpected character '" + Utf8ToString(FData.substr(FAt, length)) + u"'");
}

void TFormLexer::LexIdent() {
    const std::size_t start = FAt;
    while (!AtEnd() && IsAlnum(Peek())) Step();
    FToken.Kind = TFormTokenKind::Ident;
    FToken.Text = FData.substr(start, FAt - start);
}

void TFormLexer::LexNumber() {
    const std::size_t start = FAt;
    const bool hex = Peek() == '$';
    Step();
    // Take everything a number could run into, so "12x" and "1.2.3" fail as a whole.
    while (!AtEnd()) {
        const char c = Peek();
        const char prev = FData[FAt - 1];
        // A sign belongs to the number only right after e or E of a decimal: "1e-5" is one token,
        // while hex "$1E-2" stops before "-".
        const bool exponentSign = !hex && (c == '+' || c == '-') && (prev == 'e' || prev == 'E');
        if (!IsAlnum(c) && c != '.' && !exponentSign) break;
        Step();
    }
    const std::string_view text = FData.substr(start, FAt - start);
    FToken.Text = text;
    if (hex) {
        std::uint64_t bits = 0;
        if (!ParseHex(text.substr(1), bits)) ThrowReadError(FToken.Pos, InvalidNumber(text));
        FToken.Kind = TFormTokenKind::Integer;
        // Hex gives the 64-bit pattern: "$FFFFFFFFFFFFFFFF" yields -1.
        FToken.Int = static_cast<std::int64_t>(bits);
        return;
    }
    // from_chars takes no "+".
    const std::string_view body = text.front() == '+' ? text.substr(1) : text;
    const char* end = body.data() + body.size();
    // Integer first: "42" and "-7" end here. Twenty digits fill no int64, fail here, and then
    // raise below since they contain no ".", "e" or "E".
    const auto asInt = std::from_chars(body.data(), end, FToken.Int);
    if (asInt.ec == std::errc{} && asInt.ptr == end) {
        FToken.Kind = TFormTokenKind::Integer;
        return;
    }
    // The parsed value only checks the text; the token keeps Text. "1.5" and "2e3" pass, "1.2.3"
    // and "12x" raise.
    long double value = 0;
    const bool integral = body.find_first_of(".eE") == std::string_view::npos;
    const auto asFloat = std::from_chars(body.data(), end, value);
    if (integral || asFloat.ec != std::errc{} || asFloat.ptr != end) ThrowReadError(FToken.Pos, InvalidNumber(text));
    FToken.Kind = TFormTokenKind::Float;
}

void TFormLexer::LexString() {
    const TFormPos start = FPos;
    const std::size_t startAt = FAt;
    String value;
    // A string is a run of quoted parts and #codes with no blanks between, joined into one value:
    // 'ab'#13#10'cd' gives ab, CR, LF, cd.
    for (;;) {
        if (Peek() == '\'') {
            Step();
            std::string bytes;
            for (;;) {
                // A quoted part may not cross a line; the error names where the whole string
                // starts.
                if (AtEnd() || Peek() == '\r' || Peek() == '\n') ThrowReadError(start, u"unterminated string");
                const char c = Peek();
                Step();
                if (c != '\'') {
                    bytes += c;
                } else if (Peek() == '\'') {
                    // A doubled quote stands for one: 'it''s' gives it's.
                    bytes += c;
                    Step();
                } else {
                    break;
                }
            }
            // Each quoted part is decoded from UTF-8 on its own.
            value += Utf8ToString(bytes);
        } else if (Peek() == '#') {
            const TFormPos codePos = FPos;
            const std::size_t codeAt = FAt;
            Step();
            const bool hex = Peek() == '$';
            if (hex) Step();
            const std::size_t digitsAt = FAt;
            while (!AtEnd() && IsAlnum(Peek())) Step();
            const std::string_view digits = FData.substr(digitsAt, FAt - digitsAt);
            std::uint64_t code = 0;
            bool ok = false;
            if (hex) {
                ok = ParseHex(digits, code);
            } else {
                const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), code);
                ok = !digits.empty() && r.ec == std::errc{} && r.ptr == digits.data() + digits.size();
            }
            // Codes are decimal or $-prefixed hex and must fit one Char: #65 and #$41 both give
            // 0x41, #70000 raises.
            if (!ok || code > 0xFFFF)
                ThrowReadError(codePos, u"invalid character code '" + Utf8ToString(FData.substr(codeAt, FAt - codeAt)) + u"'");
            value.push_back(static_cast<Char>(code));
        } else {
            break;
        }
    }
    FToken.Kind = TFormTokenKind::String;
    // Text keeps the raw source span, quotes and codes included; Str holds the decoded value.
    FToken.Text = FData.substr(startAt, FAt - startAt);
    FToken.Str = std::move(value);
}

bool TFormLexer::Skip(char symbol) {
    // Symbol tokens are one character, so Text[0] is the whole symbol.
    if (FToken.Kind != TFormTokenKind::Symbol || FToken.Text[0] != symbol) return false;
    Advance();
    return true;
}

void TFormLexer::Expect(char symbol, StringView what) {
    if (!Skip(symbol)) Error(String(what) + u" expected");
}

bool TFormLexer::IsWord(std::string_view word) const {
    return FToken.Kind == TFormTokenKind::Ident && SameText(AsciiToString(FToken.Text), AsciiToString(word));
}

// The offset lies just past the current token, so called on a "{" token the bytes are read raw,
// before Advance could lex them as tokens.
TBytes TFormLexer::ReadBinary() {
    const TFormPos start = FToken.Pos;
    TBytes bytes;
    for (;;) {
        SkipBlanks();
        if (AtEnd()) ThrowReadError(start, u"unterminated binary data");
        if (Peek() == '}') {
            Step();
            break;
        }
        const TFormPos at = FPos;
        // A byte is two adjacent hex digits; blanks may separate bytes but not split one, so "0A
        // 1B" is two bytes and "0 A" raises.
        const int high = HexValue(Peek());
        const int low = HexValue(Peek(1));
        if (high < 0 || low < 0) ThrowReadError(at, u"hexadecimal byte expected");
        Step();
        Step();
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    // Advance lexes the token after "}", as Skip would.
    Advance();
    return bytes;
}

}  // namespace zelan
