#pragma once
// Evaluating a filter tree on records held in memory, column by column.
//
// Comparison follows SQL's three-valued logic, so a filter selects the same
// records here as on a server: a comparison with a null is unknown, "not
// unknown" is unknown, and only records for which the filter is true pass.
// Strings compare by code point, exactly: no letter case or accent folding,
// and Arabic yeh (U+064A) is not Persian yeh (U+06CC). Numbers compare by
// value, integers with doubles too; a string never equals a number.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/data/Filter.h"

namespace zelan {

// What the binder needs to know of a field.
struct TFilterField {
    String Name;
    TFieldType Type = ftUnknown;
};

// The index of the field `name` (letter case ignored) in `fields`. Raises
// EFilterError at `column` when there is none.
int ResolveFilterField(std::span<const TFilterField> fields, StringView name, int column);
// Raises EFilterError for a Like on a number field and for a comparison of a
// text field with a number literal or a number field with a string literal
// (or two fields of those kinds).
void CheckFilterTypes(const TFilterNode& node, std::span<const TFilterField> fields);

// A Like pattern compiled once: "%" runs of any length, "_" one code point.
class TLikePattern {
public:
    explicit TLikePattern(StringView pattern);
    bool Matches(StringView text) const;
    // The LetterBit of every unit a matching text must hold.
    std::uint64_t Required() const { return FRequired; }

private:
    bool MatchGeneral(StringView text) const;

    String FPattern;
    std::vector<String> FSegments;  // the texts between "%"s, when there is no "_"
    bool FHasUnderscore = false;
    bool FAnchoredStart = true;
    bool FAnchoredEnd = true;
    std::uint64_t FRequired = 0;
};

// The texts of one column laid end to end, so that a scan reads memory in
// order instead of chasing one allocation per record. Record r's text is
// Chars[Starts[r], Starts[r + 1]) when its value is a string; Letters[r]
// has bit (u % 64) set for every unit u of it, so a record that lacks a
// letter a pattern needs is passed over without reading its text.
struct TTextColumn {
    String Chars;
    std::vector<std::uint32_t> Starts;
    std::vector<std::uint64_t> Letters;
};
inline std::uint64_t LetterBit(Char c) { return std::uint64_t{1} << (c % 64); }
TTextColumn MakeTextColumn(const std::vector<TFieldValue>& values);

// A filter bound to fields: each field reference resolved to its index.
class TCompiledFilter {
public:
    // Raises EFilterError for unknown fields and type mismatches.
    TCompiledFilter(const TFilterNode& tree, std::span<const TFilterField> fields);
    ~TCompiledFilter();
    TCompiledFilter(const TCompiledFilter&) = delete;
    TCompiledFilter& operator=(const TCompiledFilter&) = delete;

    // True when record `row` passes; `columns[f][row]` is field f's value.
    // `texts`, when not empty, holds a TTextColumn per field (an empty one
    // for fields without), which Like then reads.
    bool Matches(std::span<const std::vector<TFieldValue>> columns, int row,
                 std::span<const TTextColumn> texts = {}) const;

    struct TNode;

private:
    std::unique_ptr<TNode> FRoot;
};

}  // namespace zelan
