#pragma once
// Property values as form data writes them: parsing from tokens, conversion
// to and from TPropValue, and the lookups the reader and property text share.
// Internal to the classes layer.

#include <string>
#include <string_view>
#include <vector>

#include "framework/classes/FormLexer.h"
#include "framework/classes/HandlerTable.h"
#include "framework/classes/Properties.h"

namespace zelan {

// A value as written, before it meets its property.
struct TFormValue {
    enum class TKind : std::uint8_t { Integer, Float, String, Ident, Set, List, Binary };
    TKind Kind = TKind::Integer;
    TFormPos Pos;
    std::int64_t Int = 0;
    std::string_view Text;  // Float: the number; Ident: the (possibly dotted) name
    String Str;
    std::vector<std::string_view> Names;  // Set
    TStringArray List;
    TBytes Bytes;
};

// Reads a name that may be dotted ("EditStyle.FocusedColor") and advances past it.
std::string_view ReadDottedName(TFormLexer& lexer);

// Reads one value at the lexer's current token and advances past it.
TFormValue ReadFormValue(TFormLexer& lexer);

// The value for `prop` (any kind but references, events and sub-objects).
// Raises EReadError at the value when it is of the wrong kind or unknown.
TPropValue ToPropValue(const TFormValue& value, const TPropInfo& prop);

// Appends the form-data text of `value`. Lists and binary data put each line
// on a new line indented by `indent` spaces; a negative indent keeps them on
// one line. Raises EWriteError for a float that is not finite.
void AppendPropValue(std::string& out, const TPropInfo& prop, const TPropValue& value, int indent);

// A string as a quoted literal: "'" doubled, control characters and unpaired
// surrogates as #N codes outside the quotes, everything else as UTF-8.
void AppendQuoted(std::string& out, StringView text);

// The component a reference names: `root` itself, one it owns, or across
// roots as FindNestedComponent finds it; null when there is none.
TComponent* ResolveComponentName(TComponent* root, StringView name);

// Binds the event `path` of `component` (already resolved to `target`) to the
// handler `name` of `handlers` and records the name. With `keepUnknown`, a
// name missing from the table is recorded without binding. Returns the
// reason when it cannot bind, or "" on success.
String BindEventHandler(TComponent* component, const TPropPath& target, StringView path, StringView name,
                        const THandlerTable* handlers, bool keepUnknown);

}  // namespace zelan
