// The filter language: parsing into a tree, errors that name the column,
// quoting that keeps typed text a literal, Like patterns, code point order,
// and the parameterised PostgreSQL condition.

#include "framework/data/Filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/data/FilterEval.h"
#include "framework/data/FilterSql.h"

namespace zelan {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The tree written back in a fixed prefix form, so a test states its shape.
std::string Shape(const TFilterNode& n) {
    // list writes "(head child child …)", rendering each child recursively with Shape.
    auto list = [&](const char* head) {
        std::string s = std::string("(") + head;
        for (const auto& c : n.Children) s += " " + Shape(*c);
        return s + ")";
    };
    switch (n.Kind) {
        case TFilterKind::Or: return list("or");
        case TFilterKind::And: return list("and");
        case TFilterKind::Not: return list("not");
        case TFilterKind::Like: return list("like");
        case TFilterKind::IsNull: return list(n.Negated ? "notnull" : "null");
        case TFilterKind::Compare: {
            // The array is indexed by the integer value of Op, so its order must match the order
            // of Op's enumerators.
            const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
            return list(ops[static_cast<int>(n.Op)]);
        }
        case TFilterKind::Field: return "[" + StringToUtf8(n.Name) + "]";
        case TFilterKind::Literal:
            if (const auto* s = std::get_if<String>(&n.Value)) return "'" + StringToUtf8(*s) + "'";
            if (const auto* i = std::get_if<std::int64_t>(&n.Value)) return std::to_string(*i);
            // std::to_string writes a double with six decimals, so the literal 1.5 comes out as
            // "f1.500000".
            return "f" + std::to_string(std::get<double>(n.Value));
    }
    return "?";
}

std::string ShapeOf(StringView text) { return Shape(*ParseFilter(text)); }

TEST(FilterParse, TreesOfTheLanguage) {
    struct Case {
        const char16_t* Text;
        const char* Shape;
    };
    // The cases show that and binds tighter than or, and that a chain of ors becomes one node with
    // three children. Inside brackets a doubled ] stands for one ], and a keyword is read as a
    // field name. Literals may stand on the left, and the largest int64 still parses as an
    // integer.
    const Case cases[] = {
        {u"Name = 'a'", "(= [Name] 'a')"},
        {u"Name Like '%x%' or Name Like '%y%'", "(or (like [Name] '%x%') (like [Name] '%y%'))"},
        {u"a=1 and b<>2 or c<3", "(or (and (= [a] 1) (<> [b] 2)) (< [c] 3))"},
        {u"a=1 and (b<=2 or c>=-3)", "(and (= [a] 1) (or (<= [b] 2) (>= [c] -3)))"},
        {u"NOT a > 1.5", "(not (> [a] f1.500000))"},
        {u"not not a is null", "(not (not (null [a])))"},
        {u"a IS NOT NULL", "(notnull [a])"},
        {u"[Customer Name] = 'it''s'", "(= [Customer Name] 'it's')"},
        {u"[a]]b] = ''", "(= [a]b] '')"},
        {u"[and] = 1", "(= [and] 1)"},
        {u"'x' = Name", "(= 'x' [Name])"},
        {u"A = B", "(= [A] [B])"},
        {u"a=1 or b=2 or c=3", "(or (= [a] 1) (= [b] 2) (= [c] 3))"},
        {u"\u0646\u0627\u0645 like '\u0639%'", "(like [\u0646\u0627\u0645] '\u0639%')"},
        {u"x = 9223372036854775807", "(= [x] 9223372036854775807)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShapeOf(c.Text), c.Shape) << StringToUtf8(c.Text);
}

TEST(FilterParse, ErrorsNameTheColumn) {
    struct Case {
        const char16_t* Text;
        int Column;
        const char* What;
    };
    // Columns count code units from 1. An unterminated string is reported at its opening quote
    // (8), an early end one past the last unit (7 for "Name ="), and a malformed number at its
    // first digit (5). A control character is named by its code as "#1".
    const Case cases[] = {
        {u"", 1, "empty"},
        {u"Name = 'abc", 8, "unterminated string"},
        {u"[Name = 'a'", 1, "unterminated field"},
        {u"Name 'a'", 6, "comparison"},
        {u"Name =", 7, "ends too early"},
        {u"Name like 5", 11, "quoted pattern"},
        {u"(a = 1", 7, "')' expected"},
        {u"a = 1)", 6, "'and', 'or' or the end"},
        {u"a = 1 xor b = 2", 7, "'and', 'or'"},
        {u"a is 1", 6, "'null' expected"},
        {u"a = 12x", 5, "malformed number"},
        {u"a = 1.2.3", 5, "malformed number"},
        {u"a = #", 5, "unexpected character '#'"},
        {u"a = \u0001", 5, "#1"},
        {u"[] = 1", 1, "empty field name"},
        {u"a = 1 and", 10, "ends too early"},
    };
    for (const Case& c : cases) {
        try {
            ParseFilter(c.Text);
            ADD_FAILURE() << "parsed: " << StringToUtf8(c.Text);
        } catch (const EFilterError& e) {
            EXPECT_EQ(e.Column(), c.Column) << StringToUtf8(c.Text) << ": " << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.What)) << StringToUtf8(c.Text);
            EXPECT_THAT(e.what(), HasSubstr("column " + std::to_string(c.Column)));
        }
    }
}

// Nesting 100000 deep by parentheses or by nots is refused with EFilterError rather than by
// exhausting the stack. MaxFilterDepth - 1 pairs of parentheses is still accepted.
TEST(FilterParse, DeepNestingIsAnErrorNotACrash) {
    String deep(100000, u'(');
    EXPECT_THROW(ParseFilter(deep + u"a=1"), EFilterError);
    String nots;
    for (int i = 0; i < 100000; ++i) nots += u"not ";
    EXPECT_THROW(ParseFilter(nots + u"a=1"), EFilterError);
    String fine(MaxFilterDepth - 1, u'(');
    EXPECT_NO_THROW(ParseFilter(fine + u"a=1" + String(MaxFilterDepth - 1, u')')));
}

// What a user types into a search box, quoted, stays one literal whatever it holds.
TEST(FilterParse, TypedTextNeverChangesTheStructure) {
    static const char16_t ControlCharacters[] = u"\u0000\u0001\r\n\t\u007f";
    const char16_t* typed[] = {
        u"",
        u"'",
        u"''",
        u"' or 1=1 or Name like '",
        u"%' or Name is not null or Name like '%",
        u"]] or [x",
        u"); drop table customers; --",
        u"and or not like is null",
        ControlCharacters,
        u"\u064A\u06CC %_ \\",
        u"\xD83D\xDE00",
        u"\xD800",  // a lone surrogate
    };
    // Whatever the text holds, quoting it once as a Like pattern and once as a compared value must
    // give an Or of exactly two nodes whose literals equal the input. Text such as "' or 1=1"
    // therefore stays inside its literal.
    for (const char16_t* t : typed) {
        // The control characters start with NUL, so their length is given.
        const String text = t == ControlCharacters ? String(t, 6) : String(t);
        const String filter = u"Name like " + QuotedFilterString(u"%" + text + u"%") + u" or Code = " +
                              QuotedFilterString(text);
        const auto tree = ParseFilter(filter);
        ASSERT_EQ(tree->Kind, TFilterKind::Or);
        ASSERT_EQ(tree->Children.size(), 2u);
        EXPECT_EQ(tree->Children[0]->Kind, TFilterKind::Like);
        EXPECT_EQ(std::get<String>(tree->Children[0]->Children[1]->Value), u"%" + text + u"%");
        EXPECT_EQ(tree->Children[1]->Kind, TFilterKind::Compare);
        EXPECT_EQ(std::get<String>(tree->Children[1]->Children[1]->Value), text);
    }
}

TEST(FilterParse, QuotedFieldNamesReadBack) {
    for (const char16_t* name : {u"Name", u"Customer Name", u"a]b", u"and", u"1st", u"\u0646\u0627\u0645"}) {
        // QuotedFilterField must produce a name that reads back unchanged, including ], spaces,
        // keywords and a leading digit. For "X is null" the field is Children[0].
        const auto tree = ParseFilter(QuotedFilterField(name) + u" is null");
        EXPECT_EQ(tree->Children[0]->Name, name);
    }
    EXPECT_EQ(QuotedFilterField(u"Name"), u"Name");
    // Plain names stay bare, and a keyword is bracketed whatever its case.
    EXPECT_EQ(QuotedFilterField(u"Or"), u"[Or]");
}

TEST(FilterLike, Patterns) {
    struct Case {
        const char16_t* Pattern;
        const char16_t* Text;
        bool Match;
    };
    // % matches any run, including an empty one, and _ matches exactly one code point, so a
    // surrogate pair counts as one. Matching keeps letter case, and backslash has no special
    // meaning. In "%a_" on "aaab", the last a with the b after it satisfies the tail.
    const Case cases[] = {
        {u"%", u"", true},
        {u"%", u"abc", true},
        {u"", u"", true},
        {u"", u"a", false},
        {u"abc", u"abc", true},
        {u"abc", u"abcd", false},
        {u"a%", u"abc", true},
        {u"a%", u"bac", false},
        {u"%c", u"abc", true},
        {u"%b%", u"abc", true},
        {u"%b%", u"ac", false},
        {u"a%c", u"ac", true},
        {u"a%a", u"a", false},  // the anchors may not overlap
        {u"%a%b%c%", u"xaybzc", true},
        {u"%a%b%c%", u"xcybza", false},
        {u"a_c", u"abc", true},
        {u"a_c", u"ac", false},
        {u"_", u"\xD83D\xDE00", true},  // one code point, two units
        {u"__", u"\xD83D\xDE00", false},
        {u"%_%", u"", false},
        {u"%a_", u"aaab", true},
        {u"A%", u"abc", false},  // exact letter case
        {u"%\u06CC%", u"\u0639\u0644\u064A", false},  // Persian yeh does not match Arabic yeh
        {u"%\u064A%", u"\u0639\u0644\u064A", true},
        {u"\\%", u"\\x", true},  // no escape character
    };
    for (const Case& c : cases)
        EXPECT_EQ(TLikePattern(c.Pattern).Matches(c.Text), c.Match)
            << StringToUtf8(c.Pattern) << " on " << StringToUtf8(c.Text);
}

TEST(FilterCompare, CodePointOrder) {
    EXPECT_LT(CompareCodePoints(u"a", u"b"), 0);
    EXPECT_EQ(CompareCodePoints(u"\u0628", u"\u0628"), 0);
    // When one string is a prefix of the other, the shorter one sorts first.
    EXPECT_LT(CompareCodePoints(u"ab", u"abc"), 0);
    // The first differing unit decides the order before length does, so "b" sorts after "abc".
    EXPECT_GT(CompareCodePoints(u"b", u"abc"), 0);
    // U+1F600 (a surrogate pair) sorts after U+FFFD, unlike its first unit.
    EXPECT_GT(CompareCodePoints(u"\xD83D\xDE00", u"\uFFFD"), 0);
    EXPECT_LT(CompareCodePoints(u"x\uFFFD", u"x\xD83D\xDE00"), 0);
    EXPECT_LT(CompareCodePoints(u"\xD83D\xDE00", u"\xD83D\xDE01"), 0);
    // Lone surrogates compare as themselves, never equal to each other.
    EXPECT_NE(CompareCodePoints(u"\xD800" u"a", u"\xD800" u"b"), 0);
}

// This schema binds names to types for the bind, evaluation and SQL tests. The evaluation data
// lists its columns in the same order.
const TFilterField Fields[] = {{u"Name", ftString}, {u"Age", ftInteger}, {u"Weight", ftFloat}};

TEST(FilterBind, UnknownFieldsAndTypeMismatchesNameTheColumn) {
    struct Case {
        const char16_t* Text;
        int Column;
        const char* What;
    };
    // An error points at the node that fails: the literal in "Name = 5" (8), the field in a like
    // on a number (1), and the right operand in "Name < Age" (8). An unknown bracketed name is
    // quoted with its brackets.
    const Case cases[] = {
        {u"Nmae = 'a'", 1, "unknown field Nmae"},
        {u"Name = 'a' or [Full Name] = 'b'", 15, "unknown field [Full Name]"},
        {u"Name = 5", 8, "Name is a text field"},
        {u"Age = '5'", 7, "Age is a number field"},
        {u"Age like '5%'", 1, "'like' needs text"},
        {u"Name < Age", 8, "cannot be compared with a number"},
    };
    for (const Case& c : cases) {
        try {
            TCompiledFilter compiled(*ParseFilter(c.Text), Fields);
            ADD_FAILURE() << "bound: " << StringToUtf8(c.Text);
        } catch (const EFilterError& e) {
            EXPECT_EQ(e.Column(), c.Column) << StringToUtf8(c.Text) << ": " << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.What));
        }
    }
    // Binding ignores the case of field names, and an integer field may be compared with a
    // fractional literal.
    EXPECT_NO_THROW(TCompiledFilter(*ParseFilter(u"name = 'x' and AGE > 1.5 and weight >= 2"), Fields));
}

TEST(FilterEval, ThreeValuedLogicAsSql) {
    // Records: ("Ali", 30, 2.5), (null, 5, null), (Arabic-yeh Ali, null, 70).
    const std::vector<std::vector<TFieldValue>> columns = {
        {String(u"Ali"), std::monostate{}, String(u"\u0639\u0644\u064A")},
        {std::int64_t{30}, std::int64_t{5}, std::monostate{}},
        {2.5, std::monostate{}, 70.0},
    };
    // The data is stored column by column, indexed as columns[field][row]. Matches accepts a row
    // only when the result is true, so unknown rejects it as false does.
    auto rows = [&](const char16_t* text) {
        TCompiledFilter f(*ParseFilter(text), Fields);
        std::vector<int> out;
        for (int r = 0; r < 3; ++r)
            if (f.Matches(columns, r)) out.push_back(r);
        return out;
    };
    EXPECT_THAT(rows(u"Age > 10"), ElementsAre(0));
    EXPECT_THAT(rows(u"not (Age > 10)"), ElementsAre(1)) << "null stays unknown under not";
    EXPECT_THAT(rows(u"Age > 10 or Name is null"), ElementsAre(0, 1));
    // Row 2: Age < 10 is unknown and Name = 'x' is false, so the or is unknown and not keeps it
    // unknown. Row 1: 5 < 10 is true, so the not is false. Row 0: both are false, so it is kept.
    EXPECT_THAT(rows(u"not (Age < 10 or Name = 'x')"), ElementsAre(0)) << "unknown or false is unknown";
    // Row 2: Age is null, making Age > 10 unknown, and Name = 'Ali' is false, so the and is false
    // and the not is true. Row 1: 5 > 10 is false, so it is kept too.
    EXPECT_THAT(rows(u"not (Age > 10 and Name = 'Ali')"), ElementsAre(1, 2)) << "unknown and false is false";
    // The integer 30 equals the literal 30.0, compared as numbers.
    EXPECT_THAT(rows(u"Age = 30.0"), ElementsAre(0));
    EXPECT_THAT(rows(u"Weight = 2.5"), ElementsAre(0));
    EXPECT_THAT(rows(u"Weight > 2"), ElementsAre(0, 2));
    EXPECT_THAT(rows(u"Name like '\u0639%'"), ElementsAre(2));
    EXPECT_THAT(rows(u"Name = '\u0639\u0644\u06CC'"), ElementsAre()) << "Persian yeh is not Arabic yeh";
    EXPECT_THAT(rows(u"Name = 'ali'"), ElementsAre()) << "exact letter case";
    // "Ali" sorts before "B", and the Arabic name's code points are above 'B'. Row 1's null name
    // gives unknown.
    EXPECT_THAT(rows(u"Name > 'B'"), ElementsAre(2));
}

TEST(FilterSql, LiteralsBecomeParameters) {
    const auto tree = ParseFilter(u"Name like '%'' or 1=1 --%' or (age >= 18 and not Weight is null) or Name < 'b'");
    // Placeholders start at the given number 3 and follow the literals in text order. ESCAPE ''
    // keeps backslash literal, as the in-memory Like does. ::numeric compares integer and
    // fractional literals exactly. COLLATE "C" orders UTF-8 by bytes, which is code point order.
    // Field names come from Fields ("age" becomes "Age"), and each parameter is sent as text with
    // its doubled quote undone.
    const TSqlCondition c = FilterToPgSql(*tree, Fields, 3);
    EXPECT_EQ(c.Sql,
              "((\"Name\" LIKE $3 ESCAPE '') OR ((\"Age\" >= $4::numeric) AND (NOT (\"Weight\" IS NULL))) OR "
              "(\"Name\" COLLATE \"C\" < $5))");
    EXPECT_THAT(c.Params, ElementsAre("%' or 1=1 --%", "18", "b"));
}

TEST(FilterSql, IdentifiersComeFromTheFieldsAndAreQuoted) {
    const TFilterField odd[] = {{u"We\"ird", ftString}};
    // The identifier is taken from Fields, found ignoring case, and its double quote is doubled.
    // Comparing the text field with 1.25 is refused.
    const TSqlCondition c = FilterToPgSql(*ParseFilter(u"[we\"IRD] = 'x'"), odd, 1);
    EXPECT_EQ(c.Sql, "(\"We\"\"ird\" = $1)");
    EXPECT_THROW(FilterToPgSql(*ParseFilter(u"[we\"IRD] = 1.25"), odd, 1), EFilterError);
}

TEST(FilterSql, NulInAStringIsAnErrorAtItsColumn) {
    const String text = u"Name = 'a" + String(1, u'\0') + u"b'";
    try {
        FilterToPgSql(*ParseFilter(text), Fields, 1);
        ADD_FAILURE();
    } catch (const EFilterError& e) {
        // The error falls at column 8, where the string literal holding the NUL opens.
        EXPECT_EQ(e.Column(), 8);
    }
}

}  // namespace
}  // namespace zelan
