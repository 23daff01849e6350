#pragma once
// Tokens of form data (docs/FORM_DATA.md), with the line and column where
// each starts, for the reader and for property text. Internal to the
// classes layer.

#include <cstdint>
#include <string_view>

#include "framework/classes/Types.h"
#include "framework/rtl/UString.h"

namespace zelan {

// 1-based; columns count characters (code points), not bytes.
struct TFormPos {
    int Line = 1;
    int Column = 1;
};

// Raises EReadError "line L, column C: message".
[[noreturn]] void ThrowReadError(TFormPos pos, StringView message);

enum class TFormTokenKind : std::uint8_t { End, Ident, Integer, Float, String, Symbol };

struct TFormToken {
    TFormTokenKind Kind = TFormTokenKind::End;
    TFormPos Pos;
    std::string_view Text;  // the token as written (identifier, number, symbol)
    std::int64_t Int = 0;   // Integer
    String Str;             // String, decoded
};

class TFormLexer {
public:
    explicit TFormLexer(std::string_view data);

    const TFormToken& Current() const { return FToken; }
    void Advance();
    // True (and advances) when the current token is that symbol.
    bool Skip(char symbol);
    // Raises an error at the current token unless it is that symbol; advances.
    void Expect(char symbol, StringView what);
    // True for an identifier spelled `word`, letter case ignored.
    bool IsWord(std::string_view word) const;

    // Reads hexadecimal byte pairs up to "}" right after a "{" token, then
    // advances past the "}".
    TBytes ReadBinary();

    [[noreturn]] void Error(StringView message) const { ThrowReadError(FToken.Pos, message); }

private:
    bool AtEnd() const { return FAt >= FData.size(); }
    char Peek(std::size_t ahead = 0) const { return FAt + ahead < FData.size() ? FData[FAt + ahead] : '\0'; }
    void Step();
    void SkipBlanks();
    void LexNumber();
    void LexString();
    void LexIdent();

    std::string_view FData;
    std::size_t FAt = 0;
    TFormPos FPos;
    TFormToken FToken;
};

}  // namespace zelan
