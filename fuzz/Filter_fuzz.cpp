// The filter parser on arbitrary UTF-16 (the bytes as code units, so lone
// surrogates, NUL and control characters all occur): only EFilterError
// escapes; whatever parses also binds and turns into SQL without other
// errors; and the same text quoted as a literal always parses back to that
// one literal, in a comparison and inside a Like pattern.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/data/FilterSql.h"

using namespace zelan;

namespace {

const TFilterField Fields[] = {{u"Name", ftString}, {u"Age", ftInteger}, {u"Weight", ftFloat}};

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
