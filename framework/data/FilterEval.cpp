/*
 * Binds a parsed filter tree to a dataset's fields and evaluates it one record at a time in
 * three-valued logic. CheckFilterTypes and ResolveFilterField reject unknown fields and
 * text/number mismatches. TCompiledFilter's constructor runs that check, then Bind copies the tree
 * into TNodes that hold field indexes and, for each Like, a TLikePattern built once. Matches walks
 * the bound tree for one row, reading values from the caller's columns. For a Like on a field it
 * can also read an optional TTextColumn, whose letter masks turn away many non-matching records
 * before their text is read.
 */
#include "framework/data/FilterEval.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <optional>

#include "framework/rtl/UString.h"

namespace zelan {

// ---- Binding ----------------------------------------------------------------------------------

int ResolveFilterField(std::span<const TFilterField> fields, StringView name, int column) {
    // A linear scan with SameText, so when two field names differ only in letter case the first
    // one in `fields` wins.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (SameText(fields[i].Name, name)) return static_cast<int>(i);
    throw EFilterError(column, u"unknown field " + QuotedFilterField(name));
}

namespace {

// Unknown covers every field type other than string, integer and float; the checks never reject an
// operand of this class.
enum class TKindClass : std::uint8_t { Unknown, Text, Number };

TKindClass ClassOf(TFieldType type) {
    if (type == ftString) return TKindClass::Text;
    if (type == ftInteger || type == ftFloat) return TKindClass::Number;
    return TKindClass::Unknown;
}

// Resolving a field here raises for an unknown name. A literal is Text when it holds a string and
// Number otherwise, since the parser gives only strings, integers and doubles.
TKindClass ClassOf(const TFilterNode& operand, std::span<const TFilterField> fields) {
    if (operand.Kind == TFilterKind::Field)
        return ClassOf(fields[static_cast<std::size_t>(ResolveFilterField(fields, operand.Name, operand.Column))].Type);
    return std::holds_alternative<String>(operand.Value) ? TKindClass::Text : TKindClass::Number;
}

// Builds the part of a message that names the operand; e.g. a plain field price of type ftInteger
// gives "price is a number field", and a literal 'x' gives "a text literal".
String Describe(const TFilterNode& operand, TKindClass cls) {
    const String what = cls == TKindClass::Text ? u"text" : u"number";
    if (operand.Kind == TFilterKind::Field) return QuotedFilterField(operand.Name) + u" is a " + what + u" field";
    return u"a " + what + u" literal";
}

}  // namespace

// Children are checked before the node itself, so a fault inside an operand is reported before one
// in the node that holds it. Every Field node is resolved, so an unknown name raises wherever it
// sits, even under Not or IsNull.
void CheckFilterTypes(const TFilterNode& node, std::span<const TFilterField> fields) {
    for (const auto& child : node.Children) CheckFilterTypes(*child, fields);
    if (node.Kind == TFilterKind::Field) ResolveFilterField(fields, node.Name, node.Column);
    if (node.Kind == TFilterKind::Like) {
        const TFilterNode& left = *node.Children[0];
        const TKindClass cls = ClassOf(left, fields);
        // Only a known number class is refused. A field of Unknown class may still be tested with
        // like, and a non-string value then evaluates to unknown.
        if (cls == TKindClass::Number)
            throw EFilterError(left.Column, u"'like' needs text, but " + Describe(left, cls));
    }
    if (node.Kind == TFilterKind::Compare) {
        const TFilterNode& left = *node.Children[0];
        const TFilterNode& right = *node.Children[1];
        const TKindClass a = ClassOf(left, fields);
        const TKindClass b = ClassOf(right, fields);
        // Raises only when both sides have a known class and the classes differ; e.g. price =
        // 'cheap', with price an integer field, raises at the literal's column with "price is a
        // number field; it cannot be compared with text".
        if (a != TKindClass::Unknown && b != TKindClass::Unknown && a != b)
            throw EFilterError(right.Column, Describe(left, a) + u"; it cannot be compared with " +
                                                 (b == TKindClass::Text ? u"text" : u"a number"));
    }
}

// ---- Like -------------------------------------------------------------------------------------

namespace {

// The first `needle` in `hay` at or after `from`, or npos. Candidates for
// the first unit are found eight units at a time where SSE2 exists: the
// search box's patterns are short and the texts many.
std::size_t FindUnits(StringView hay, StringView needle, std::size_t from) {
    const std::size_t m = needle.size();
    // Callers pass a non-empty needle, since needle[0] is read below. The test is written as from
    // > size - m so that the subtraction cannot wrap, m being no larger than size by then.
    if (m > hay.size() || from > hay.size() - m) return StringView::npos;
    const std::size_t last = hay.size() - m;  // the last possible start
    const Char first = needle[0];
    const Char* h = hay.data();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(first));
    // A block is taken only when all eight starts i..i+7 are at most last, so the whole needle
    // fits in hay for each candidate; e.g. a hay of 20 units and m 3 give last 17, blocks at 0 and
    // 8, and starts 16..17 left to the scalar loop.
    while (i + 8 <= last + 1) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        // cmpeq_epi16 sets both bytes of each equal unit, so movemask has two bits per match, and
        // ctz / 2 turns the lowest set bit into a unit offset.
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted)));
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask)) / 2;
            // Only the units after the first are compared, since the first already matched. Lower
            // bits are tried first, so the result is the leftmost match.
            if (std::char_traits<Char>::compare(h + at + 1, needle.data() + 1, m - 1) == 0) return at;
            mask &= mask - 1;
            mask &= mask - 1;  // both bytes of the unit
        }
        i += 8;
    }
#endif
    // Finishes the tail from wherever the block loop stopped, or does the whole search without
    // SSE2.
    for (; i <= last; ++i)
        if (h[i] == first && std::char_traits<Char>::compare(h + i + 1, needle.data() + 1, m - 1) == 0) return i;
    return StringView::npos;
}

bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }
// The length in units of the code point at `i`.
std::size_t CodePointLength(StringView s, std::size_t i) {
    // A high surrogate that is unpaired or last counts as one unit, so "_" always advances by at
    // least one unit.
    return IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1]) ? 2 : 1;
}
}  // namespace

// Required gets a bit for each literal unit of the pattern; "%" and "_" add none, being wildcards.
TLikePattern::TLikePattern(StringView pattern) : FPattern(pattern) {
    for (Char c : pattern)
        if (c != u'%' && c != u'_') FRequired |= LetterBit(c);
    // With any "_" the segment split is skipped and Matches always goes to MatchGeneral, because
    // "_" must step by code point.
    FHasUnderscore = pattern.find(u'_') != StringView::npos;
    if (FHasUnderscore) return;
    std::size_t start = 0;
    // Splits at every "%"; e.g. "ab%%c" gives "ab", "" and "c", and "%x%" gives "", "x" and "".
    for (;;) {
        const std::size_t pct = pattern.find(u'%', start);
        FSegments.emplace_back(pattern.substr(start, pct == StringView::npos ? StringView::npos : pct - start));
        if (pct == StringView::npos) break;
        start = pct + 1;
    }
    FAnchoredStart = !pattern.empty() && pattern.front() != u'%';
    FAnchoredEnd = !pattern.empty() && pattern.back() != u'%';
    // An empty pattern leaves the one segment "", which Matches compares for equality, so only an
    // empty text matches it.
    if (pattern.empty()) FAnchoredStart = FAnchoredEnd = true;
}

bool TLikePattern::Matches(StringView text) const {
    if (FHasUnderscore) return MatchGeneral(text);
    // With no "%" there is a single segment, and the text must equal it exactly.
    if (FSegments.size() == 1) return text == FSegments[0];
    // Anchored ends first, then the middle segments left to right, each as
    // early as possible: the earliest match leaves the most room for the rest.
    std::size_t from = 0;
    std::size_t to = text.size();
    std::size_t first = 0;
    std::size_t last = FSegments.size();
    if (FAnchoredStart) {
        if (!text.starts_with(FSegments[0])) return false;
        from = FSegments[0].size();
        first = 1;
    }
    if (FAnchoredEnd) {
        const String& tail = FSegments.back();
        // The to - from test keeps the tail from overlapping the head: "ab%ab" rejects "ab",
        // although "ab" both starts and ends with "ab".
        if (to - from < tail.size() || text.substr(to - tail.size()) != tail) return false;
        to -= tail.size();
        last -= 1;
    }
    const StringView middle = text.substr(from, to - from);
    std::size_t at = 0;
    for (std::size_t s = first; s < last; ++s) {
        const String& segment = FSegments[s];
        // Empty segments come from a leading, trailing or doubled "%" and constrain nothing.
        if (segment.empty()) continue;
        const std::size_t found = FindUnits(middle, segment, at);
        if (found == StringView::npos) return false;
        at = found + segment.size();
    }
    return true;
}

// Glob matching with backtracking to the last "%": linear in practice,
// quadratic at worst, never exponential.
bool TLikePattern::MatchGeneral(StringView text) const {
    // starP is the pattern index just after the last "%" seen, and starT is how far that "%"
    // currently absorbs the text. On a mismatch the "%" takes one more code point and matching
    // resumes from there.
    const StringView p = FPattern;
    std::size_t t = 0;
    std::size_t i = 0;
    std::size_t starP = StringView::npos;
    std::size_t starT = 0;
    while (t < text.size()) {
        if (i < p.size() && p[i] == u'%') {
            starP = ++i;
            starT = t;
            continue;
        }
        if (i < p.size() && p[i] == u'_') {
            t += CodePointLength(text, t);
            ++i;
            continue;
        }
        // Literal units compare exactly, unit by unit, with no case folding.
        if (i < p.size() && p[i] == text[t]) {
            ++i;
            ++t;
            continue;
        }
        if (starP == StringView::npos) return false;
        starT += CodePointLength(text, starT);
        t = starT;
        i = starP;
    }
    while (i < p.size() && p[i] == u'%') ++i;
    return i == p.size();
}

// The first pass sums string lengths so that Chars is allocated once. A value that is not a string
// gets an empty range and a zero letter mask.
TTextColumn MakeTextColumn(const std::vector<TFieldValue>& values) {
    TTextColumn text;
    text.Starts.reserve(values.size() + 1);
    text.Letters.reserve(values.size());
    std::size_t total = 0;
    for (const TFieldValue& v : values)
        if (const auto* s = std::get_if<String>(&v)) total += s->size();
    text.Chars.reserve(total);
    for (const TFieldValue& v : values) {
        text.Starts.push_back(static_cast<std::uint32_t>(text.Chars.size()));
        std::uint64_t letters = 0;
        if (const auto* s = std::get_if<String>(&v)) {
            text.Chars += *s;
            for (Char c : *s) letters |= LetterBit(c);
        }
        text.Letters.push_back(letters);
    }
    // The final entry lets the last record's end be read as Starts[r + 1] like every other
    // record's.
    text.Starts.push_back(static_cast<std::uint32_t>(text.Chars.size()));
    return text;
}

// ---- Evaluation -------------------------------------------------------------------------------

enum class TTruth : std::uint8_t { False, True, Unknown };

// The bound form of TFilterNode: Field holds the resolved index (-1 on nodes that are not fields),
// and Pattern is set only on Like nodes.
struct TCompiledFilter::TNode {
    TFilterKind Kind = TFilterKind::Literal;
    TCompareOp Op = TCompareOp::Equal;
    bool Negated = false;
    int Field = -1;
    TFieldValue Value;
    std::unique_ptr<TLikePattern> Pattern;
    std::vector<std::unique_ptr<TNode>> Children;

    // A Field node reads column Field at `row`; any other node yields its own Value, which is
    // meaningful only for a Literal.
    const TFieldValue& Operand(std::span<const std::vector<TFieldValue>> columns, int row) const {
        return Kind == TFilterKind::Field ? columns[static_cast<std::size_t>(Field)][static_cast<std::size_t>(row)]
                                          : Value;
    }
    TTruth Eval(std::span<const std::vector<TFieldValue>> columns, std::span<const TTextColumn> texts, int row) const;
    TTruth EvalLike(std::span<const std::vector<TFieldValue>> columns, std::span<const TTextColumn> texts,
                    int row) const;
};

namespace {

// Copies the tree node for node, resolving fields by the same rule as CheckFilterTypes. The Like
// pattern is compiled from the second child, which the grammar makes a string literal.
std::unique_ptr<TCompiledFilter::TNode> Bind(const TFilterNode& n, std::span<const TFilterField> fields) {
    auto b = std::make_unique<TCompiledFilter::TNode>();
    b->Kind = n.Kind;
    b->Op = n.Op;
    b->Negated = n.Negated;
    b->Value = n.Value;
    if (n.Kind == TFilterKind::Field) b->Field = ResolveFilterField(fields, n.Name, n.Column);
    for (const auto& child : n.Children) b->Children.push_back(Bind(*child, fields));
    if (n.Kind == TFilterKind::Like) b->Pattern = std::make_unique<TLikePattern>(std::get<String>(n.Children[1]->Value));
    return b;
}

double AsDouble(const TFieldValue& v) {
    return std::holds_alternative<std::int64_t>(v) ? static_cast<double>(std::get<std::int64_t>(v))
                                                   : std::get<double>(v);
}

// Negative, zero or positive; nullopt when the values cannot be compared.
std::optional<int> CompareValues(const TFieldValue& a, const TFieldValue& b) {
    // A null on either side, or a string against something that is not a string, has no order, and
    // Eval turns that into unknown; e.g. 'a' <> 1 is unknown, not true.
    if (IsNullValue(a) || IsNullValue(b)) return std::nullopt;
    const String* sa = std::get_if<String>(&a);
    const String* sb = std::get_if<String>(&b);
    if (sa != nullptr || sb != nullptr) {
        if (sa == nullptr || sb == nullptr) return std::nullopt;
        return CompareCodePoints(*sa, *sb);
    }
    // Two integers compare exactly as int64. Any other pair of numbers compares as doubles, e.g. 2
    // = 2.0 holds.
    if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b)) {
        const auto x = std::get<std::int64_t>(a);
        const auto y = std::get<std::int64_t>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = AsDouble(a);
    const double y = AsDouble(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool Holds(TCompareOp op, int c) {
    switch (op) {
        case TCompareOp::Equal: return c == 0;
        case TCompareOp::NotEqual: return c != 0;
        case TCompareOp::Less: return c < 0;
        case TCompareOp::LessEqual: return c <= 0;
        case TCompareOp::Greater: return c > 0;
        case TCompareOp::GreaterEqual: return c >= 0;
    }
    return false;
}

TTruth Of(bool b) { return b ? TTruth::True : TTruth::False; }

}  // namespace

TTruth TCompiledFilter::TNode::EvalLike(std::span<const std::vector<TFieldValue>> columns,
                                        std::span<const TTextColumn> texts, int row) const {
    // A non-string operand, such as a null or a number, makes Like unknown.
    const TNode& operand = *Children[0];
    const TFieldValue& value = operand.Operand(columns, row);
    if (!std::holds_alternative<String>(value)) return TTruth::Unknown;
    // The text column is used only when one was built for this field; an empty TTextColumn (no
    // Starts) falls back to the value itself.
    if (operand.Kind == TFilterKind::Field && !texts.empty()) {
        const TTextColumn& text = texts[static_cast<std::size_t>(operand.Field)];
        if (!text.Starts.empty()) {
            const std::uint64_t required = Pattern->Required();
            // A record that lacks any unit bit the pattern requires cannot match. E.g. "%ab%"
            // requires bits 33 and 34 (97 % 64, 98 % 64), so a text missing either bit is rejected
            // unread. Bits are shared modulo 64, so passing this test does not prove a match.
            if ((text.Letters[static_cast<std::size_t>(row)] & required) != required) return TTruth::False;
            const std::uint32_t start = text.Starts[static_cast<std::size_t>(row)];
            const std::uint32_t end = text.Starts[static_cast<std::size_t>(row) + 1];
            return Of(Pattern->Matches(StringView(text.Chars).substr(start, end - start)));
        }
    }
    return Of(Pattern->Matches(std::get<String>(value)));
}

TTruth TCompiledFilter::TNode::Eval(std::span<const std::vector<TFieldValue>> columns,
                                    std::span<const TTextColumn> texts, int row) const {
    switch (Kind) {
        // Or: true returns at once. Otherwise any unknown makes the result unknown, else it is
        // false; e.g. unknown or false is unknown.
        case TFilterKind::Or: {
            TTruth result = TTruth::False;
            for (const auto& c : Children) {
                const TTruth t = c->Eval(columns, texts, row);
                if (t == TTruth::True) return t;
                if (t == TTruth::Unknown) result = t;
            }
            return result;
        }
        // And: false returns at once, and an unknown turns a result that would be true into
        // unknown.
        case TFilterKind::And: {
            TTruth result = TTruth::True;
            for (const auto& c : Children) {
                const TTruth t = c->Eval(columns, texts, row);
                if (t == TTruth::False) return t;
                if (t == TTruth::Unknown) result = t;
            }
            return result;
        }
        case TFilterKind::Not: {
            const TTruth t = Children[0]->Eval(columns, texts, row);
            // Negation swaps true and false, but unknown stays unknown.
            return t == TTruth::Unknown ? t : Of(t == TTruth::False);
        }
        // Negated reverses the test for "is not null"; this test never yields unknown.
        case TFilterKind::IsNull: return Of(IsNullValue(Children[0]->Operand(columns, row)) != Negated);
        case TFilterKind::Like: return EvalLike(columns, texts, row);
        case TFilterKind::Compare: {
            const auto c = CompareValues(Children[0]->Operand(columns, row), Children[1]->Operand(columns, row));
            return c ? Of(Holds(Op, *c)) : TTruth::Unknown;
        }
        // Operands have no truth value of their own and give unknown.
        case TFilterKind::Field:
        case TFilterKind::Literal: break;
    }
    return TTruth::Unknown;
}

// The type check runs before binding, so a mismatch raises EFilterError before any node is built.
TCompiledFilter::TCompiledFilter(const TFilterNode& tree, std::span<const TFilterField> fields) {
    CheckFilterTypes(tree, fields);
    FRoot = Bind(tree, fields);
}

TCompiledFilter::~TCompiledFilter() = default;

bool TCompiledFilter::Matches(std::span<const std::vector<TFieldValue>> columns, int row,
                              std::span<const TTextColumn> texts) const {
    // Only True passes: a record for which the filter is unknown is dropped, just as one for which
    // it is false.
    return FRoot->Eval(columns, texts, row) == TTruth::True;
}

}  // namespace zelan
