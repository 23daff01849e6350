// The filter parser on arbitrary UTF-16 (the bytes as code units, so lone
// surrogates, NUL and control characters all occur): only EFilterError
// escapes; whatever parses also binds, turns into SQL without other errors
// and selects the same records of a small table whether Like reads the
// values or the texts laid end to end; and the same text quoted as a
// literal always parses back to that one literal, in a comparison and
// inside a Like pattern.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/data/FilterSql.h"

using namespace zelan;

namespace {

const TFilterField Fields[] = {{u"Name", ftString}, {u"Age", ftInteger}, {u"Weight", ftFloat}};

// Names with Persian and Arabic yeh, a surrogate pair, an empty one and a null.
const std::vector<std::vector<TFieldValue>>& Table() {
    static const std::vector<std::vector<TFieldValue>> columns = {
        {String(u"\u0639\u0644\u06CC"), String(u"\u0639\u0644\u064A"), String(u"a_b%'c"), String(),
         String(u"\xD83D\xDE00x"), std::monostate{}},
        {std::int64_t{1}, std::int64_t{-5}, std::monostate{}, std::int64_t{40}, std::int64_t{0}, std::int64_t{7}},
        {1.5, std::monostate{}, 2.0, -3.25, 0.0, 1e300},
    };
    return columns;
}

void CheckParse(const String& text) {
    std::unique_ptr<TFilterNode> tree;
    try {
        tree = ParseFilter(text);
    } catch (const EFilterError& e) {
        if (e.Column() < 1 || e.Column() > static_cast<int>(text.size()) + 1) std::abort();
        return;
    }
    try {
        TCompiledFilter compiled(*tree, Fields);
        FilterToPgSql(*tree, Fields, 1);
        static const std::vector<TTextColumn> texts = {MakeTextColumn(Table()[0]), {}, {}};
        for (int row = 0; row < static_cast<int>(Table()[0].size()); ++row)
            if (compiled.Matches(Table(), row) != compiled.Matches(Table(), row, texts)) std::abort();
    } catch (const EFilterError&) {
    }
}

void CheckLiteral(const String& text) {
    const auto compare = ParseFilter(u"Name = " + QuotedFilterString(text));
    if (compare->Kind != TFilterKind::Compare || compare->Children.size() != 2) std::abort();
    const auto* value = std::get_if<String>(&compare->Children[1]->Value);
    if (compare->Children[1]->Kind != TFilterKind::Literal || value == nullptr || *value != text) std::abort();

    const String pattern = u"%" + text + u"%";
    const auto like = ParseFilter(u"Name like " + QuotedFilterString(pattern) + u" or Age is null");
    if (like->Kind != TFilterKind::Or || like->Children.size() != 2) std::abort();
    const TFilterNode& l = *like->Children[0];
    if (l.Kind != TFilterKind::Like || std::get<String>(l.Children[1]->Value) != pattern) std::abort();
    if (like->Children[1]->Kind != TFilterKind::IsNull) std::abort();

    const auto field = ParseFilter(QuotedFilterField(text.empty() ? u"x" : text) + u" is not null");
    if (field->Kind != TFilterKind::IsNull || field->Children[0]->Name != (text.empty() ? u"x" : text)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    String text;
    for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<Char>(data[i] | (data[i + 1] << 8));
    CheckParse(text);
    CheckLiteral(text);
    return 0;
}
