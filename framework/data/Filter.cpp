/*
 * Tokenizes filter text and parses it by recursive descent into a TFilterNode tree. Each error
 * raises EFilterError with the 1-based column of its token. TParser keeps the text, a position and
 * one lookahead token. Advance fills that token and each grammar method consumes it, with
 * precedence from or (lowest) through and, not and parentheses, down to a single test. Also
 * provides the inverse helpers that quote a string literal or a field name for filter text, and a
 * comparison of UTF-16 strings in code point order.
 */
#include "framework/data/Filter.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "framework/rtl/SysUtils.h"

namespace zelan {

// The column is kept in FColumn as well as in the message, so callers can place a caret.
EFilterError::EFilterError(int column, const String& what)
    : EDatabaseError(u"Filter error at column " + IntToStr(column) + u": " + what), FColumn(column) {}

namespace {

bool IsBlank(Char c) {
    // Covers ASCII whitespace plus a fixed set of Unicode space units. IsNameStart excludes these,
    // so such spaces separate tokens instead of joining names.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v' || c == 0x00A0 ||
           c == 0x200B || c == 0x3000 || c == 0xFEFF || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029;
}
bool IsAsciiLetter(Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }
// Non-ASCII units belong to names, so Persian field names need no brackets.
bool IsNameStart(Char c) { return IsAsciiLetter(c) || c == u'_' || (c >= 0x80 && !IsBlank(c)); }
bool IsNamePart(Char c) { return IsNameStart(c) || IsDigit(c); }

// Matched with letter case ignored. A field named like one of these must be bracketed, which
// QuotedFilterField does.
const char16_t* const Keywords[] = {u"and", u"or", u"not", u"like", u"is", u"null"};

// Folds only ASCII A–Z in `a` and expects `b` in lower case. "LIKE" matches "like"; "likes" fails
// the final length check.
bool SameAscii(StringView a, const char16_t* b) {
    std::size_t i = 0;
    for (; b[i] != 0; ++i) {
        if (i >= a.size()) return false;
        Char c = a[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<Char>(c + 32);
        if (c != b[i]) return false;
    }
    return i == a.size();
}

bool IsKeyword(StringView word) {
    for (const char16_t* k : Keywords)
        if (SameAscii(word, k)) return true;
    return false;
}

enum class TTok : std::uint8_t { End, Name, Field, String, Number, LParen, RParen, Op, Keyword };

struct TToken {
    TTok Kind = TTok::End;
    String Text;  // Name / Field: the name; String: the value; Op: the operator; Keyword: lower case
    TFieldValue Number;
    // 1-based position, in UTF-16 units, of the token's first character.
    int Column = 1;
};

class TParser {
public:
    // Reads the first token at once, so an error in it raises from the constructor.
    explicit TParser(StringView text) : FText(text) { Advance(); }

    std::unique_ptr<TFilterNode> Parse() {
        // Text that is empty or all blanks is rejected here.
        if (FTok.Kind == TTok::End) Fail(FTok.Column, u"the filter is empty");
        auto node = Expr(0);
        // Leftover tokens are an error: in "a = 1 b" it points at b.
        if (FTok.Kind != TTok::End) Fail(FTok.Column, u"'and', 'or' or the end expected");
        return node;
    }

private:
    [[noreturn]] static void Fail(int column, const String& what) { throw EFilterError(column, what); }

    // ---- Lexer --------------------------------------------------------------------------------

    void Advance() {
        while (FPos < FText.size() && IsBlank(FText[FPos])) ++FPos;
        FTok = TToken{};
        // For "  x" the token column is 3.
        FTok.Column = static_cast<int>(FPos) + 1;
        if (FPos >= FText.size()) return;
        const Char c = FText[FPos];
        if (c == u'\'') return ReadQuoted(u'\'', TTok::String, u"unterminated string");
        if (c == u'[') return ReadQuoted(u']', TTok::Field, u"unterminated field name in [ ]");
        // A minus sign directly followed by a digit starts a number, so "-5" is one token. Any
        // other minus is an unexpected character.
        if (IsDigit(c) || (c == u'-' && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]))) return ReadNumber();
        if (IsNameStart(c)) return ReadName();
        ++FPos;
        switch (c) {
            case u'(': FTok.Kind = TTok::LParen; return;
            case u')': FTok.Kind = TTok::RParen; return;
            case u'=': return SetOp(u"=");
            case u'<':
                // One character of lookahead picks "<=", "<>" or "<".
                if (FPos < FText.size() && (FText[FPos] == u'=' || FText[FPos] == u'>'))
                    return SetOp(FText[FPos++] == u'=' ? u"<=" : u"<>");
                return SetOp(u"<");
            case u'>':
                if (FPos < FText.size() && FText[FPos] == u'=') {
                    ++FPos;
                    return SetOp(u">=");
                }
                return SetOp(u">");
            default: break;
        }
        Fail(FTok.Column, u"unexpected character " + Describe(c));
    }

    static String Describe(Char c) {
        // Control characters are shown by code, so the message stays printable.
        if (c < 0x20 || c == 0x7F) return u"#" + IntToStr(c);
        return u"'" + String(1, c) + u"'";
    }

    void SetOp(const char16_t* op) {
        FTok.Kind = TTok::Op;
        FTok.Text = op;
    }

    // A quoted run; the closing character doubled stands for itself.
    void ReadQuoted(Char close, TTok kind, const char16_t* unterminated) {
        // Errors point at the opening character. A doubled closer is kept once: 'it''s' gives
        // it's, and [a]]b] gives a]b.
        const int column = FTok.Column;
        ++FPos;
        String value;
        for (;;) {
            if (FPos >= FText.size()) Fail(column, unterminated);
            const Char c = FText[FPos++];
            if (c == close) {
                if (FPos < FText.size() && FText[FPos] == close) {
                    value += close;
                    ++FPos;
                    continue;
                }
                break;
            }
            value += c;
        }
        // An empty string literal '' is allowed; an empty bracketed name is not.
        if (kind == TTok::Field && value.empty()) Fail(column, u"empty field name in [ ]");
        FTok.Kind = kind;
        FTok.Text = std::move(value);
    }

    void ReadNumber() {
        const std::size_t start = FPos;
        if (FText[FPos] == u'-') ++FPos;
        while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
        bool fraction = false;
        // A fraction needs a digit after the dot. "12." stops before the dot, and the next check
        // then rejects it.
        if (FPos + 1 < FText.size() && FText[FPos] == u'.' && IsDigit(FText[FPos + 1])) {
            fraction = true;
            ++FPos;
            while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
        }
        // A number run straight into a letter, digit or dot, as in "12abc" or "1.2.3", is
        // rejected.
        if (FPos < FText.size() && (IsNamePart(FText[FPos]) || FText[FPos] == u'.'))
            Fail(FTok.Column, u"malformed number");
        // The run holds only digits, '-' and '.', so narrowing each unit to char keeps it intact.
        std::string ascii(FText.begin() + static_cast<std::ptrdiff_t>(start),
                          FText.begin() + static_cast<std::ptrdiff_t>(FPos));
        FTok.Kind = TTok::Number;
        if (!fraction) {
            std::int64_t i = 0;
            const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), i);
            // An integer too large for int64 falls through and is read as a double instead.
            if (r.ec == std::errc{}) {
                FTok.Number = i;
                return;
            }
        }
        double d = 0;
        const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), d);
        // Reached only when even the double cannot hold the value.
        if (r.ec != std::errc{}) Fail(FTok.Column, u"number out of range");
        FTok.Number = d;
    }

    void ReadName() {
        const std::size_t start = FPos;
        while (FPos < FText.size() && IsNamePart(FText[FPos])) ++FPos;
        const StringView word = FText.substr(start, FPos - start);
        if (IsKeyword(word)) {
            FTok.Kind = TTok::Keyword;
            // Keywords are stored in lower case, so IsKw compares exact text. Names keep their
            // case.
            FTok.Text = LowerCase(word);
        } else {
            FTok.Kind = TTok::Name;
            FTok.Text = String(word);
        }
    }

    bool IsKw(const char16_t* kw) const { return FTok.Kind == TTok::Keyword && FTok.Text == kw; }

    // ---- Grammar ------------------------------------------------------------------------------

    static std::unique_ptr<TFilterNode> MakeNode(TFilterKind kind, int column) {
        auto node = std::make_unique<TFilterNode>();
        node->Kind = kind;
        node->Column = column;
        return node;
    }

    void Enter(int depth, int column) const {
        // Depth grows with each nested 'not' and '(', which bounds the recursion for deeply nested
        // text.
        if (depth > MaxFilterDepth) Fail(column, u"the filter is nested too deeply");
    }

    std::unique_ptr<TFilterNode> Expr(int depth) { return Chain(depth, u"or", TFilterKind::Or); }

    // Terms joined by `kw` into one node, or the single term itself.
    std::unique_ptr<TFilterNode> Chain(int depth, const char16_t* kw, TFilterKind kind) {
        const int column = FTok.Column;
        auto first = kind == TFilterKind::Or ? Chain(depth, u"and", TFilterKind::And) : Factor(depth);
        if (!IsKw(kw)) return first;
        auto node = MakeNode(kind, column);
        node->Children.push_back(std::move(first));
        while (IsKw(kw)) {
            Advance();
            node->Children.push_back(kind == TFilterKind::Or ? Chain(depth, u"and", TFilterKind::And)
                                                             : Factor(depth));
        }
        return node;
    }

    std::unique_ptr<TFilterNode> Factor(int depth) {
        Enter(depth, FTok.Column);
        if (IsKw(u"not")) {
            auto node = MakeNode(TFilterKind::Not, FTok.Column);
            Advance();
            // 'not' binds a single factor: "not a=1 and b=2" gives And[Not[a=1], b=2].
            node->Children.push_back(Factor(depth + 1));
            return node;
        }
        if (FTok.Kind == TTok::LParen) {
            const int column = FTok.Column;
            Advance();
            auto inner = Expr(depth + 1);
            if (FTok.Kind != TTok::RParen) Fail(FTok.Column, u"')' expected to close the '(' at column " + IntToStr(column));
            Advance();
            // Parentheses leave no node of their own; they only group and add a level of depth.
            return inner;
        }
        return Test();
    }

    std::unique_ptr<TFilterNode> Test() {
        // The left side may be any operand, so "1 = x" parses. The node's column is that
        // operand's.
        auto left = Operand();
        const int column = left->Column;
        if (FTok.Kind == TTok::Op) {
            auto node = MakeNode(TFilterKind::Compare, column);
            node->Op = OpOf(FTok.Text);
            Advance();
            node->Children.push_back(std::move(left));
            node->Children.push_back(Operand());
            return node;
        }
        if (IsKw(u"like")) {
            auto node = MakeNode(TFilterKind::Like, column);
            Advance();
            // Checked before Operand, so the pattern must be a quoted string and not a field or
            // number.
            if (FTok.Kind != TTok::String) Fail(FTok.Column, u"a quoted pattern expected after 'like'");
            node->Children.push_back(std::move(left));
            node->Children.push_back(Operand());
            return node;
        }
        if (IsKw(u"is")) {
            auto node = MakeNode(TFilterKind::IsNull, column);
            Advance();
            if (IsKw(u"not")) {
                node->Negated = true;
                Advance();
            }
            if (!IsKw(u"null")) Fail(FTok.Column, u"'null' expected after 'is'");
            Advance();
            node->Children.push_back(std::move(left));
            return node;
        }
        Fail(FTok.Column, u"a comparison, 'like' or 'is null' expected");
    }

    std::unique_ptr<TFilterNode> Operand() {
        switch (FTok.Kind) {
            case TTok::Name:
            case TTok::Field: {
                auto node = MakeNode(TFilterKind::Field, FTok.Column);
                // The text can be moved out, because Advance replaces the token right after.
                node->Name = std::move(FTok.Text);
                Advance();
                return node;
            }
            case TTok::String: {
                auto node = MakeNode(TFilterKind::Literal, FTok.Column);
                node->Value = std::move(FTok.Text);
                Advance();
                return node;
            }
            case TTok::Number: {
                auto node = MakeNode(TFilterKind::Literal, FTok.Column);
                node->Value = FTok.Number;
                Advance();
                return node;
            }
            case TTok::End: Fail(FTok.Column, u"the filter ends too early");
            default: Fail(FTok.Column, u"a field, a quoted string or a number expected");
        }
    }

    // The lexer produces only these six operators, so the final fallthrough is ">=".
    static TCompareOp OpOf(const String& op) {
        if (op == u"=") return TCompareOp::Equal;
        if (op == u"<>") return TCompareOp::NotEqual;
        if (op == u"<") return TCompareOp::Less;
        if (op == u"<=") return TCompareOp::LessEqual;
        if (op == u">") return TCompareOp::Greater;
        return TCompareOp::GreaterEqual;
    }

    StringView FText;
    std::size_t FPos = 0;
    TToken FTok;
};

}  // namespace

std::unique_ptr<TFilterNode> ParseFilter(StringView text) { return TParser(text).Parse(); }

// Doubles each quote: it's gives 'it''s', and an empty value gives ''.
String QuotedFilterString(StringView value) {
    String out;
    out.reserve(value.size() + 2);
    out += u'\'';
    for (Char c : value) {
        out += c;
        if (c == u'\'') out += c;
    }
    out += u'\'';
    return out;
}

String QuotedFilterField(StringView name) {
    // A name stays bare only if it reads back as a single Name token: a name-start character, name
    // parts only, and not a keyword. "Order Date", "and" and "" are bracketed, with ']' doubled.
    bool plain = !name.empty() && IsNameStart(name[0]) && !IsKeyword(name);
    for (Char c : name) plain = plain && IsNamePart(c);
    if (plain) return String(name);
    String out = u"[";
    for (Char c : name) {
        out += c;
        if (c == u']') out += c;
    }
    out += u']';
    return out;
}

namespace {
char32_t CodePointAt(StringView s, std::size_t& i) {
    const Char c = s[i++];
    // Joins a valid surrogate pair into one code point and moves i past both halves. A lone
    // surrogate is returned as its own value.
    if (c >= 0xD800 && c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF)
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (s[i++] - 0xDC00);
    return c;
}
}  // namespace

int CompareCodePoints(StringView a, StringView b) {
    // UTF-16 order differs from code point order only where a surrogate meets
    // a unit at U+E000 or above, so the common prefix is skipped by units.
    std::size_t i = 0;
    const std::size_t n = std::min(a.size(), b.size());
    while (i < n && a[i] == b[i]) ++i;
    // If one string is a prefix of the other, the shorter one sorts first.
    if (i == a.size() || i == b.size()) return a.size() == b.size() ? 0 : (i == a.size() ? -1 : 1);
    // Step back onto a pair whose high half was common.
    if (i > 0 && a[i - 1] >= 0xD800 && a[i - 1] <= 0xDBFF) --i;
    std::size_t j = i;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = CodePointAt(a, i);
        const char32_t cb = CodePointAt(b, j);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one side runs out first, the one with units left sorts after.
    return i < a.size() ? 1 : (j < b.size() ? -1 : 0);
}

}  // namespace zelan
