/*
 * Converts values between form-data text and typed property values. ReadFormValue parses one value
 * from lexer tokens into an untyped TFormValue, ToPropValue checks it against the property's kind
 * and converts it, and AppendPropValue with AppendQuoted writes a typed value back as text that
 * reading accepts. GetPropText, SetPropText and BindEvent give the same parsing, conversion and
 * handler binding to callers outside a form read, turning read errors into conversion or property
 * errors.
 */
#include "framework/classes/FormValues.h"

#include <charconv>
#include <cmath>

#include "framework/classes/FormData.h"
#include "framework/classes/GlobalRoots.h"
#include "framework/rtl/Colors.h"
#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

using TKind = TFormValue::TKind;

// Built in place: GCC 12 wrongly warns (-Wrestrict) about u"'" + String at -O2.
String Quote(std::string_view text) {
    String quoted = Utf8ToString(text);
    quoted.insert(quoted.begin(), u'\'');
    quoted.push_back(u'\'');
    return quoted;
}

// A string value: quoted pieces and #codes, optionally joined with "+".
String ReadStringValue(TFormLexer& lexer) {
    String value;
    for (;;) {
        // Each piece is already decoded by the lexer and the pieces are concatenated, so 'ab' +
        // 'c' gives abc. A '+' must be followed by another string.
        if (lexer.Current().Kind != TFormTokenKind::String) lexer.Error(u"string expected");
        value += lexer.Current().Str;
        lexer.Advance();
        if (!lexer.Skip('+')) return value;
    }
}

}  // namespace

std::string_view ReadDottedName(TFormLexer& lexer) {
    const TFormToken& first = lexer.Current();
    if (first.Kind != TFormTokenKind::Ident) lexer.Error(u"identifier expected");
    // The result spans the source text from the first identifier to the end of the last, dots
    // included, so "EditStyle.FocusedColor" comes back as one view; this relies on every token's
    // Text viewing the same data.
    const char* begin = first.Text.data();
    std::string_view last = first.Text;
    lexer.Advance();
    while (lexer.Skip('.')) {
        if (lexer.Current().Kind != TFormTokenKind::Ident) lexer.Error(u"identifier expected");
        last = lexer.Current().Text;
        lexer.Advance();
    }
    return {begin, static_cast<std::size_t>(last.data() + last.size() - begin)};
}

namespace {

void ReadSet(TFormLexer& lexer, TFormValue& value) {
    // Called after '['. `[]` gives an empty set, a comma directly before ']' fails with
    // "identifier expected", and running out of data is reported at the set's '['.
    if (lexer.Skip(']')) return;
    for (;;) {
        if (lexer.Current().Kind == TFormTokenKind::End) ThrowReadError(value.Pos, u"unterminated set");
        if (lexer.Current().Kind != TFormTokenKind::Ident) lexer.Error(u"identifier expected");
        value.Names.push_back(lexer.Current().Text);
        lexer.Advance();
        if (lexer.Skip(']')) return;
        if (lexer.Current().Kind == TFormTokenKind::End) ThrowReadError(value.Pos, u"unterminated set");
        lexer.Expect(',', u"',' or ']'");
    }
}

void ReadList(TFormLexer& lexer, TFormValue& value) {
    // Called after '('. Items are string values with no separator between them, each possibly
    // joined with '+'; `()` is an empty list.
    while (!lexer.Skip(')')) {
        if (lexer.Current().Kind == TFormTokenKind::End) ThrowReadError(value.Pos, u"unterminated list");
        value.List.push_back(ReadStringValue(lexer));
    }
}

[[noreturn]] void Expected(const TFormValue& value, const TPropInfo& prop, const char16_t* what) {
    ThrowReadError(value.Pos, String(what) + u" expected for property " + prop.Name());
}

std::int64_t OrdinalByName(const TFormValue& value, const TPropInfo& prop, std::string_view name) {
    // A negative ordinal counts as an unknown name; the message quotes the name and the
    // enumeration type.
    const int ordinal = prop.EnumInfo()->Ordinal(Utf8ToString(name));
    if (ordinal < 0)
        ThrowReadError(value.Pos, u"unknown value " + Quote(name) + u" of " + prop.EnumInfo()->TypeName() +
                                      u" for property " + prop.Name());
    return ordinal;
}

Extended FloatValue(const TFormValue& value, const TPropInfo& prop) {
    if (value.Kind == TKind::Integer) return static_cast<Extended>(value.Int);
    if (value.Kind != TKind::Float) Expected(value, prop, u"number");
    const char* first = value.Text.data();
    const char* last = first + value.Text.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over.
    if (value.Text.front() == '+') ++first;
    // A double is parsed as a double: rounding twice (through long double)
    // could miss the value that was written.
    if (prop.Kind() == pkFloat) {
        // A value outside double's range makes from_chars fail, and that is reported as a read
        // error.
        double v = 0;
        if (std::from_chars(first, last, v).ec != std::errc{})
            ThrowReadError(value.Pos, u"number out of range for property " + prop.Name());
        return v;
    }
    long double v = 0;
    std::from_chars(first, last, v);
    return v;
}

std::int64_t BooleanValue(const TFormValue& value, const TPropInfo& prop) {
    // Only the identifiers True and False, in any letter case, are accepted; an integer such as 1
    // is rejected.
    if (value.Kind == TKind::Ident) {
        if (SameText(Utf8ToString(value.Text), u"True")) return 1;
        if (SameText(Utf8ToString(value.Text), u"False")) return 0;
    }
    Expected(value, prop, u"True or False");
}

std::int64_t ColorValue(const TFormValue& value, const TPropInfo& prop) {
    // An integer is taken as the colour value as it stands; an identifier must be a name
    // IdentToColor knows.
    if (value.Kind == TKind::Integer) return value.Int;
    if (value.Kind == TKind::Ident)
        if (auto color = IdentToColor(Utf8ToString(value.Text))) return *color;
    Expected(value, prop, u"colour");
}

template <class F>
void AppendFloat(std::string& out, F value) {
    if (!std::isfinite(value)) throw EWriteError(u"Cannot write a float that is not finite");
    char buffer[64];
    // std::to_chars without a precision writes the shortest text that reads back to the same value
    // of type F.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
}

void AppendBreak(std::string& out, int indent) {
    // A negative indent keeps lists and binary data on one line with single spaces; indent 2 gives
    // a newline and two spaces before each item.
    if (indent < 0) {
        out += ' ';
    } else {
        out += '\n';
        out.append(static_cast<std::size_t>(indent), ' ');
    }
}

void AppendSet(std::string& out, const TEnumInfo& names, std::uint64_t bits) {
    out += '[';
    bool first = true;
    for (int i = 0; i < names.Count(); ++i) {
        // Bit i stands for ordinal i: bits 0 and 2 with names A, B, C give [A, C]. Bits at or
        // above Count are not written.
        if ((bits >> i & 1) == 0) continue;
        if (!first) out += ", ";
        out += StringToUtf8(names.Name(i));
        first = false;
    }
    out += ']';
}

void AppendList(std::string& out, const TStringArray& list, int indent) {
    out += '(';
    for (const String& line : list) {
        // Each item gets its own break and ')' follows the last item directly: with indent -1,
        // items a and b give ( 'a' 'b').
        AppendBreak(out, indent);
        AppendQuoted(out, line);
    }
    out += ')';
}

void AppendBinary(std::string& out, const TBytes& bytes, int indent) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    constexpr std::size_t kPerLine = 32;
    out += '{';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A break opens every run of 32 bytes, none comes before '}'; byte 175 is written AF, high
        // nibble first, and empty data gives {}.
        if (i % kPerLine == 0) AppendBreak(out, indent);
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0xF];
    }
    out += '}';
}

bool IsSurrogate(Char c) { return c >= 0xD800 && c <= 0xDFFF; }

// Code units the literal writes as #N: controls, DEL and unpaired surrogates.
bool NeedsCode(StringView text, std::size_t i) {
    const Char c = text[i];
    if (c < 0x20 || c == 0x7F) return true;
    if (!IsSurrogate(c)) return false;
    const bool high = c <= 0xDBFF;
    // A high surrogate needs a code unless a low surrogate follows it; a low surrogate needs one
    // unless a high surrogate precedes it. A valid pair stays in the quoted run.
    if (high) return i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
    return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
}

}  // namespace

TFormValue ReadFormValue(TFormLexer& lexer) {
    TFormValue value;
    const TFormToken& token = lexer.Current();
    value.Pos = token.Pos;
    switch (token.Kind) {
        case TFormTokenKind::Integer:
            value.Kind = TKind::Integer;
            value.Int = token.Int;
            lexer.Advance();
            return value;
        case TFormTokenKind::Float:
            value.Kind = TKind::Float;
            value.Text = token.Text;
            lexer.Advance();
            return value;
        case TFormTokenKind::String:
            value.Kind = TKind::String;
            value.Str = ReadStringValue(lexer);
            return value;
        case TFormTokenKind::Ident:
            value.Kind = TKind::Ident;
            // Identifiers may be dotted, so a reference such as Form2.Button1 arrives as a single
            // value.
            value.Text = ReadDottedName(lexer);
            return value;
        default: break;
    }
    if (lexer.Skip('[')) {
        value.Kind = TKind::Set;
        ReadSet(lexer, value);
    } else if (lexer.Skip('(')) {
        value.Kind = TKind::List;
        ReadList(lexer, value);
    } else if (token.Kind == TFormTokenKind::Symbol && token.Text == "{") {
        value.Kind = TKind::Binary;
        value.Bytes = lexer.ReadBinary();
    } else {
        lexer.Error(u"value expected");
    }
    return value;
}

TPropValue ToPropValue(const TFormValue& value, const TPropInfo& prop) {
    switch (prop.Kind()) {
        case pkInteger:
        case pkInt64:
            if (value.Kind != TKind::Integer) Expected(value, prop, u"integer");
            return value.Int;
        case pkFloat:
        case pkExtended: return FloatValue(value, prop);
        case pkString:
            if (value.Kind != TKind::String) Expected(value, prop, u"string");
            return value.Str;
        case pkChar:
            if (value.Kind != TKind::String || value.Str.size() != 1) Expected(value, prop, u"character");
            // A char property takes a string of exactly one code unit, stored as its code: 'A'
            // gives 65.
            return std::int64_t{value.Str[0]};
        case pkBoolean: return BooleanValue(value, prop);
        case pkEnumeration:
            if (value.Kind != TKind::Ident) Expected(value, prop, u"identifier");
            return OrdinalByName(value, prop, value.Text);
        case pkSet: {
            if (value.Kind != TKind::Set) Expected(value, prop, u"set");
            std::uint64_t bits = 0;
            // Each name sets the bit of its ordinal, so repeated names change nothing; [B, C] with
            // ordinals 1 and 2 gives 6.
            for (std::string_view name : value.Names) bits |= std::uint64_t{1} << OrdinalByName(value, prop, name);
            return static_cast<std::int64_t>(bits);
        }
        case pkColor: return ColorValue(value, prop);
        case pkStrings:
            if (value.Kind != TKind::List) Expected(value, prop, u"string list");
            return value.List;
        case pkBinary:
            if (value.Kind != TKind::Binary) Expected(value, prop, u"binary data");
            return value.Bytes;
        // Reference, event and sub-object kinds, among others, end here; callers handle references
        // and events before converting.
        default: ThrowReadError(value.Pos, u"property " + prop.Name() + u" takes no value of this kind");
    }
}

void AppendPropValue(std::string& out, const TPropInfo& prop, const TPropValue& value, int indent) {
    switch (prop.Kind()) {
        // A Float property is narrowed to double before formatting, so it prints the shortest
        // double text, matching how FloatValue parses it back as a double.
        case pkFloat: return AppendFloat(out, static_cast<double>(std::get<Extended>(value)));
        case pkExtended: return AppendFloat(out, std::get<Extended>(value));
        case pkString: return AppendQuoted(out, std::get<String>(value));
        case pkChar: return AppendQuoted(out, String(1, static_cast<Char>(std::get<std::int64_t>(value))));
        case pkBoolean: out += std::get<std::int64_t>(value) != 0 ? "True" : "False"; return;
        case pkEnumeration:
            out += StringToUtf8(prop.EnumInfo()->Name(static_cast<int>(std::get<std::int64_t>(value))));
            return;
        case pkSet:
            return AppendSet(out, *prop.EnumInfo(), static_cast<std::uint64_t>(std::get<std::int64_t>(value)));
        case pkColor:
            out += StringToUtf8(ColorToString(static_cast<TColor>(static_cast<std::uint32_t>(std::get<std::int64_t>(value)))));
            return;
        case pkStrings: return AppendList(out, std::get<TStringArray>(value), indent);
        case pkBinary: return AppendBinary(out, std::get<TBytes>(value), indent);
        case pkComponent: {
            const TComponent* target = std::get<TComponent*>(value);
            out += target != nullptr ? StringToUtf8(target->Name()) : "nil";
            return;
        }
        default: out += StringToUtf8(IntToStr(std::get<std::int64_t>(value))); return;
    }
}

void AppendQuoted(std::string& out, StringView text) {
    bool quoted = false;
    std::size_t run = 0;  // start of the printable run not yet appended
    // The loop runs one step past the end so the final printable run is flushed. Printable runs
    // become quoted pieces with ' doubled, and each code unit that needs a code becomes #N outside
    // the quotes: a, tab, b gives 'a'#9'b', a lone tab gives #9.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool code = i < text.size() && NeedsCode(text, i);
        if (i < text.size() && !code) continue;
        if (run < i) {
            if (!quoted) out += '\'';
            out += StringToUtf8(StringReplaceAll(text.substr(run, i - run), u"'", u"''"));
            quoted = true;
        }
        if (code) {
            if (quoted) out += '\'';
            quoted = false;
            out += '#';
            out += std::to_string(static_cast<unsigned>(text[i]));
        }
        run = i + 1;
    }
    if (quoted) out += '\'';
    if (text.empty()) out += "''";
}

TComponent* ResolveComponentName(TComponent* root, StringView name) { return FindNestedComponent(root, name); }

String BindEventHandler(TComponent* component, const TPropPath& target, StringView path, StringView name,
                        const THandlerTable* handlers, bool keepUnknown) {
    if (name.empty()) {
        target.Prop->BindHandler(target.Instance, nullptr);
        component->SetEventHandlerName(path, String());
        return String();
    }
    const std::any* handler = handlers != nullptr ? handlers->Find(name) : nullptr;
    // With keepUnknown, an unknown name is recorded and the current binding is left untouched.
    if (handler == nullptr && !keepUnknown) return u"unknown handler '" + String(name) + u"'";
    // BindHandler reports false when the handler does not fit the event. The reason is returned,
    // not thrown, so the reader can raise it at the value's position and BindEvent as a property
    // error.
    if (handler != nullptr && !target.Prop->BindHandler(target.Instance, handler))
        return u"handler '" + String(name) + u"' does not fit event " + target.Prop->Name();
    component->SetEventHandlerName(path, String(name));
    return String();
}

String GetPropText(TComponent* component, StringView path) {
    const TPropPath target = FindPropPath(component, path);
    // Events yield the recorded handler name, which also covers names kept without a binding while
    // designing.
    if (target.Prop->Kind() == pkEvent) return component->EventHandlerName(path);
    if (target.Prop->Kind() == pkObject) throw EPropertyError(u"Property " + String(path) + u" is a sub-object");
    const TPropValue value = target.Prop->GetValue(target.Instance);
    if (target.Prop->Kind() == pkComponent) {
        // As the component's own form data would refer to it, across roots too.
        const TComponent* found = std::get<TComponent*>(value);
        if (found == nullptr) return u"nil";
        // The reference is named from the component's owner, or from the component itself when it
        // has none, the same context SetPropText resolves in; an empty result falls back to the
        // bare name.
        const String text = ComponentReferenceText(component->Owner() != nullptr ? component->Owner() : component, found);
        return text.empty() ? found->Name() : text;
    }
    std::string text;
    AppendPropValue(text, *target.Prop, value, -1);
    return Utf8ToString(text);
}

void SetPropText(TComponent* component, StringView path, StringView text) {
    const TPropPath target = FindPropPath(component, path);
    const TPropKind kind = target.Prop->Kind();
    if (kind == pkEvent || kind == pkObject)
        throw EPropertyError(u"Property " + String(path) + u" cannot be set from text");
    const std::string data = StringToUtf8(text);
    try {
        TFormLexer lexer(data);
        // The whole text must be exactly one value: `1 2` fails with "end of value expected".
        const TFormValue value = ReadFormValue(lexer);
        if (lexer.Current().Kind != TFormTokenKind::End) lexer.Error(u"end of value expected");
        if (kind != pkComponent) return target.Prop->SetValue(target.Instance, ToPropValue(value, *target.Prop));
        if (value.Kind != TKind::Ident) Expected(value, *target.Prop, u"component name");
        TComponent* context = component->Owner() != nullptr ? component->Owner() : component;
        const String name = Utf8ToString(value.Text);
        TComponent* found = SameText(name, u"nil") ? nullptr : ResolveComponentName(context, name);
        // Unlike a form read, a name that is not found fails at once; nothing waits for another
        // root to load.
        if (found == nullptr && !SameText(name, u"nil")) ThrowReadError(value.Pos, u"unknown component '" + name + u"'");
        target.Prop->SetValue(target.Instance, found);
    } catch (const EReadError& e) {
        throw EConvertError(e.Message());
    } catch (const EPropertyError& e) {
        throw EConvertError(e.Message());
    }
}

void BindEvent(TComponent* component, StringView path, StringView handlerName, const THandlerTable& handlers) {
    const TPropPath target = FindPropPath(component, path);
    if (target.Prop->Kind() != pkEvent) throw EPropertyError(u"Property " + String(path) + u" is no event");
    // keepUnknown is false here, so a name missing from the table is an error even for a designing
    // component.
    const String error = BindEventHandler(component, target, path, handlerName, &handlers, false);
    if (!error.empty()) throw EPropertyError(error);
}

}  // namespace zelan
