/*
 * Turns a filter tree into a PostgreSQL condition in which every literal is sent as a numbered
 * parameter. FilterToPgSql checks types first. TPgWriter then walks the tree once, appending SQL
 * text and parameter strings to one TSqlCondition and numbering placeholders upward from
 * firstParam, and Take hands the result over. PgParamText gives the text form of a parameter
 * value, and PgQuoteIdent that of a quoted identifier.
 */
#include "framework/data/FilterSql.h"

#include <charconv>

namespace zelan {

std::string PgParamText(const TFieldValue& value) {
    // Numbers go as decimal text; to_chars with no format gives the shortest text that reads back
    // as the same double.
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, r.ptr);
    }
    if (const auto* s = std::get_if<String>(&value)) {
        // A NUL unit is refused, since PostgreSQL text cannot hold it; any other string goes as
        // UTF-8.
        if (s->find(u'\0') != String::npos) throw EDatabaseError(u"PostgreSQL text cannot hold a NUL character");
        return StringToUtf8(*s);
    }
    throw EDatabaseError(u"a null value has no parameter text");
}

std::string PgQuoteIdent(StringView name) {
    std::string out = "\"";
    // Each double quote is doubled inside the surrounding quotes, e.g. a"b becomes "a""b". In
    // UTF-8 a quote byte is always the quote character itself.
    for (char c : StringToUtf8(name)) {
        out += c;
        if (c == '"') out += c;
    }
    return out + "\"";
}

namespace {

class TPgWriter {
public:
    // FNext is the number the next placeholder gets.
    TPgWriter(std::span<const TFilterField> fields, int firstParam) : FFields(fields), FNext(firstParam) {}

    void Write(const TFilterNode& n) {
        switch (n.Kind) {
            case TFilterKind::Or:
            case TFilterKind::And: {
                // Each composite is wrapped in parentheses so that the server's operator
                // precedence cannot regroup it.
                FOut.Sql += '(';
                for (std::size_t i = 0; i < n.Children.size(); ++i) {
                    if (i > 0) FOut.Sql += n.Kind == TFilterKind::Or ? " OR " : " AND ";
                    Write(*n.Children[i]);
                }
                FOut.Sql += ')';
                return;
            }
            case TFilterKind::Not:
                FOut.Sql += "(NOT ";
                Write(*n.Children[0]);
                FOut.Sql += ')';
                return;
            case TFilterKind::IsNull:
                FOut.Sql += '(';
                Write(*n.Children[0]);
                FOut.Sql += n.Negated ? " IS NOT NULL)" : " IS NULL)";
                return;
            case TFilterKind::Like:
                FOut.Sql += '(';
                Write(*n.Children[0]);
                FOut.Sql += " LIKE ";
                Write(*n.Children[1]);
                // ESCAPE '' turns off the escape character, in keeping with the language's rule
                // that a pattern has none.
                FOut.Sql += " ESCAPE '')";
                return;
            case TFilterKind::Compare: {
                const bool ordering = n.Op != TCompareOp::Equal && n.Op != TCompareOp::NotEqual;
                const TFilterNode& a = *n.Children[0];
                const TFilterNode& b = *n.Children[1];
                // A text field on either side, or two string literals, makes this a text
                // comparison.
                const bool text = IsTextField(a) || IsTextField(b) || (IsTextLiteral(a) && IsTextLiteral(b));
                FOut.Sql += '(';
                Write(*n.Children[0]);
                // Ordering uses the "C" collation, so text sorts by UTF-8 bytes, which is
                // code-point order and the same as CompareCodePoints in memory; = and <> are left
                // without it.
                if (ordering && text) FOut.Sql += " COLLATE \"C\"";
                FOut.Sql += OpText(n.Op);
                Write(*n.Children[1]);
                FOut.Sql += ')';
                return;
            }
            case TFilterKind::Field:
                // The field's name is sent as declared, not as typed; e.g. price, resolving to the
                // field Price, is sent as "Price".
                FOut.Sql += PgQuoteIdent(
                    FFields[static_cast<std::size_t>(ResolveFilterField(FFields, n.Name, n.Column))].Name);
                return;
            case TFilterKind::Literal: {
                try {
                    FOut.Params.push_back(PgParamText(n.Value));
                } catch (const EDatabaseError&) {
                    throw EFilterError(n.Column, u"a NUL character cannot be sent to the server");
                }
                // Placeholders count up in the order literals are written, which is also their
                // order in Params.
                FOut.Sql += '$' + std::to_string(FNext++);
                // A string stays untyped, so the server reads it as the type of
                // what it meets (text, a date ...); a number is numeric.
                if (!std::holds_alternative<String>(n.Value)) FOut.Sql += "::numeric";
                return;
            }
        }
    }

    // Moves the result out, leaving the writer spent.
    TSqlCondition Take() { return std::move(FOut); }

private:
    bool IsTextField(const TFilterNode& n) const {
        return n.Kind == TFilterKind::Field &&
               FFields[static_cast<std::size_t>(ResolveFilterField(FFields, n.Name, n.Column))].Type == ftString;
    }
    static bool IsTextLiteral(const TFilterNode& n) {
        return n.Kind == TFilterKind::Literal && std::holds_alternative<String>(n.Value);
    }

    static const char* OpText(TCompareOp op) {
        switch (op) {
            case TCompareOp::Equal: return " = ";
            case TCompareOp::NotEqual: return " <> ";
            case TCompareOp::Less: return " < ";
            case TCompareOp::LessEqual: return " <= ";
            case TCompareOp::Greater: return " > ";
            case TCompareOp::GreaterEqual: return " >= ";
        }
        return " = ";
    }

    std::span<const TFilterField> FFields;
    int FNext;
    TSqlCondition FOut;
};

}  // namespace

// Type checks run before any SQL is written, so a faulty filter yields no partial condition. E.g.
// firstParam 3 with two literals gives $3 and $4, and two Params.
TSqlCondition FilterToPgSql(const TFilterNode& tree, std::span<const TFilterField> fields, int firstParam) {
    CheckFilterTypes(tree, fields);
    TPgWriter writer(fields, firstParam);
    writer.Write(tree);
    return writer.Take();
}

}  // namespace zelan
