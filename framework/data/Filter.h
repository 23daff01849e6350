#pragma once
// The filter language: a dataset's Filter text parsed into a tree, which is
// then either evaluated on records held in memory (FilterEval.h) or turned
// into a parameterised SQL condition (FilterSql.h). The text itself never
// reaches a database.
//
//     expr     = term { "or" term }
//     term     = factor { "and" factor }
//     factor   = "not" factor | "(" expr ")" | test
//     test     = operand ( compare operand | "like" string | "is" ["not"] "null" )
//     compare  = "=" | "<>" | "<" | "<=" | ">" | ">="
//     operand  = field | string | number
//     field    = name | "[" { any but "]" | "]]" } "]"
//     string   = "'" { any but "'" | "''" } "'"
//     number   = ["-"] digit { digit } [ "." digit { digit } ]
//
// Keywords are compared without ASCII letter case; a field named like one
// goes in brackets. A name is letters, digits and "_" (any non-ASCII letter
// included), not starting with a digit. Like's pattern takes "%" for any run
// of characters and "_" for one character (a code point); there is no escape
// character, so a "%" in a pattern is always a wildcard.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/data/Field.h"

namespace zelan {

// A filter text that does not parse, or names what the dataset lacks. The
// message names the column (from 1, in UTF-16 units) of the fault.
class EFilterError : public EDatabaseError {
public:
    EFilterError(int column, const String& what);
    int Column() const { return FColumn; }

private:
    int FColumn;
};

enum class TFilterKind : std::uint8_t { Or, And, Not, Compare, Like, IsNull, Field, Literal };
enum class TCompareOp : std::uint8_t { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct TFilterNode {
    TFilterKind Kind = TFilterKind::Literal;
    TCompareOp Op = TCompareOp::Equal;  // Compare
    bool Negated = false;               // IsNull: "is not null"
    String Name;                        // Field
    TFieldValue Value;                  // Literal: a string, an integer or a double
    int Column = 1;                     // where the node starts in the text
    // Or, And: two or more terms; Not: one; Compare: two operands;
    // Like: operand and pattern literal; IsNull: one operand.
    std::vector<std::unique_ptr<TFilterNode>> Children;
};

// Raises EFilterError for a text that does not parse, for a nesting deeper
// than MaxFilterDepth and for an empty text (an empty Filter means no filter
// and is never parsed).
std::unique_ptr<TFilterNode> ParseFilter(StringView text);
inline constexpr int MaxFilterDepth = 200;

// `value` as a string literal of the language: quoted, with quotes doubled.
// Any text, parsed back, gives `value` again: what a search box puts
// between quotes cannot change the filter's structure.
String QuotedFilterString(StringView value);
// `name` as a field reference: bare when it is a plain name and no keyword,
// else in brackets with "]" doubled.
String QuotedFilterField(StringView name);

// Compares by Unicode code point (not by UTF-16 unit): a negative, zero or
// positive result.
int CompareCodePoints(StringView a, StringView b);

}  // namespace zelan
