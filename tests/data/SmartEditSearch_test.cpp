// The search edit: the filter it builds (both yeh spellings, quotes
// doubled, NormalizeKaf), typed text that cannot change the filter's
// structure on an in-memory, a SQLite and a PostgreSQL dataset, and the box
// itself: typing with the list open, the keys of the list, picking, closing,
// the placeholder, the close label and the list above the box.

#include "controls/SmartEditSearch_ZEL_UNT.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "framework/data/Filter.h"
#include "framework/data/MemDataSet.h"
#include "framework/data/PgDataSet.h"
#include "framework/data/SQLiteDataSet.h"
#include "framework/ui/VirtualKeys.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartEditSearch_ZEL_UNT::TSmartEditSearch_ZEL;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Names with both yeh and both kaf spellings, and texts that look like
// filter syntax.
const String AliPersian = u"\u0639\u0644\u06CC \u0631\u0636\u0627\u06CC\u06CC";  // Persian yeh
const String AliArabic = u"\u0639\u0644\u064A \u0643\u0631\u064A\u0645\u064A";    // Arabic yeh and kaf
const String Maryam = u"\u0645\u0631\u06CC\u0645 \u06A9\u0627\u0638\u0645\u06CC";  // Persian kaf
const String TypedAli = u"\u0639\u0644\u06CC";                                   // as typed on a Persian layout
const std::vector<String> Names = {AliPersian, AliArabic, Maryam,      u"O'Neil",         u"50% off",
                                   u"[Name] or 1=1", u"x' or '1'='1", u"tab\there", u"code 123"};
const String City = u"\u062A\u0647\u0631\u0627\u0646";  // Tehran

// The names whose text holds `text`.
std::vector<String> Holding(const String& text) {
    // The expected matches for a search come from a plain substring test with String::find, with
    // no yeh, kaf or digit spellings. It is therefore used only for texts that hold none of those
    // letters or digits.
    std::vector<String> out;
    for (const String& name : Names)
        if (name.find(text) != String::npos) out.push_back(name);
    return out;
}

// Walks the dataset from First to Eof, so it moves the current record and sees only the records
// that pass the current filter. The names come back in the dataset's own order, which ElementsAre
// relies on further down.
std::vector<String> NamesOf(TDataSet& ds) {
    std::vector<String> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(u"Name").AsString());
    return out;
}

// Each expected filter is two Likes joined by or. The first uses the text with every Persian yeh
// turned into Arabic yeh; the second uses the text as typed. When the text has no Persian yeh, as
// with O'Neil, the same Like appears twice. The quote is doubled inside the literal, and a field
// name with a space is bracketed. The last argument turns NormalizeKaf off, so kaf is left as
// typed.
TEST(SmartEditSearchFilter, BothYehSpellingsAndDoubledQuotes) {
    struct Case {
        String Field, Text, Filter;
    } cases[] = {
        {u"Name", TypedAli, u"Name Like '%\u0639\u0644\u064A%' or Name Like '%\u0639\u0644\u06CC%'"},
        {u"Name", u"O'Neil", u"Name Like '%O''Neil%' or Name Like '%O''Neil%'"},
        {u"Full Name", u"a", u"[Full Name] Like '%a%' or [Full Name] Like '%a%'"},
        {u"Name", u"\u06A9", u"Name Like '%\u06A9%' or Name Like '%\u06A9%'"},  // kaf matched as typed
    };
    // Streaming Utf8(c.Text) names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(TSmartEditSearch_ZEL::FilterFor(c.Field, c.Text, false), c.Filter) << Utf8(c.Text);
}

// Whatever is typed stays the pattern of each Like: an or of Likes on the
// one field, nothing else.
TEST(SmartEditSearchFilter, TypedTextNeverChangesTheStructure) {
    // Quotes, Like wildcards, brackets, filter keywords, control characters, a backslash and a
    // filter fragment. The last text mixes a Persian yeh with quote tricks, so the yeh swap runs
    // on hostile text too.
    const String texts[] = {u"'",           u"' or '1'='1", u"%",         u"_",      u"[Name]", u"a]] or [b",
                            u"a or b",      u"not",         u"\u0001\t\r\n", u"''''",  u"\\",     u"Name Like 'x'",
                            u"\u06CC' or 1=1 or '"};
    for (bool kaf : {false, true})
        for (const String& text : texts) {
            // The checks run on the parsed tree rather than the string. Any part of the text that
            // escaped its literal would show up as an extra node or as a child that is not a
            // Literal.
            const auto tree = ParseFilter(TSmartEditSearch_ZEL::FilterFor(u"Name", text, kaf));
            // One Like, or an or of Likes (one per spelling).
            std::vector<const TFilterNode*> likes{tree.get()};
            // A lone Like at the root is checked as it is; an Or root's children are taken as the
            // Likes. An Or nested inside another Or would fail the Like assertion below, so the
            // filter must be a flat or.
            if (tree->Kind == TFilterKind::Or) {
                likes.clear();
                for (const auto& child : tree->Children) likes.push_back(child.get());
            }
            std::set<String> patterns;
            for (const TFilterNode* like : likes) {
                // ASSERT ends the test at the first break in structure, before Children[0] and
                // Children[1] are read from a node of another kind.
                ASSERT_EQ(like->Kind, TFilterKind::Like) << Utf8(text);
                EXPECT_EQ(like->Children[0]->Kind, TFilterKind::Field);
                EXPECT_EQ(like->Children[0]->Name, u"Name");
                ASSERT_EQ(like->Children[1]->Kind, TFilterKind::Literal);
                // patterns is a set, so the duplicate Like produced for text without a Persian yeh
                // counts once.
                patterns.insert(ValueToString(like->Children[1]->Value));
            }
            // typed holds the pattern as typed and the pattern with every Persian yeh swapped for
            // Arabic yeh, each wrapped in %. For "'" the two are equal, so typed holds one entry.
            String arabic = text;
            std::replace(arabic.begin(), arabic.end(), u'\u06CC', u'\u064A');
            const std::set<String> typed{u"%" + text + u"%", u"%" + arabic + u"%"};
            // With NormalizeKaf off, the filter must hold exactly these one or two patterns and
            // nothing more.
            if (!kaf) {
                EXPECT_EQ(patterns, typed) << Utf8(text);
            }
            // More spellings: each the typed text with letters swapped one for one.
            for (const String& pattern : typed) EXPECT_EQ(patterns.count(pattern), 1u) << Utf8(text);
            // Each pattern is exactly two code units longer than the text, just the two % signs.
            // So every swap replaces one code unit with one, and the literal's value is the raw
            // text: the quotes doubled in the filter string are undone by the parser.
            for (const String& pattern : patterns) EXPECT_EQ(pattern.size(), text.size() + 2) << Utf8(text);
        }
}

TEST(SmartEditSearchFilter, NormalizeKafAddsTheOtherKafAndDigitSpellings) {
    // The text is kaf, Persian yeh and digit one. The expected set is 2 kaf spellings × 2 yeh
    // spellings × 3 spellings of one, which is 12 patterns.
    const auto tree = ParseFilter(TSmartEditSearch_ZEL::FilterFor(u"Name", u"\u06A9\u06CC1", true));
    std::set<String> patterns;
    // This assumes the root is an Or and reads the literal from each child Like.
    for (const auto& like : tree->Children) patterns.insert(ValueToString(like->Children[1]->Value));
    std::set<String> expected;
    for (Char kaf : {u'\u06A9', u'\u0643'})
        for (Char yeh : {u'\u06CC', u'\u064A'})
            for (Char one : {u'1', u'\u06F1', u'\u0661'}) expected.insert(String(u"%") + kaf + yeh + one + u"%");
    EXPECT_EQ(patterns, expected);
    // A long run of digits stays within the cap: the rest match as typed.
    EXPECT_LE(ParseFilter(TSmartEditSearch_ZEL::FilterFor(u"Name", u"1234567890", true))->Children.size(), 64u);
    // The constructor with a length keeps the embedded NUL, which a constructor from a
    // null-terminated literal would stop at.
    EXPECT_EQ(TSmartEditSearch_ZEL::FilterFor(u"Name", String(u"a\0b", 3), false),
              u"Name Like '%ab%' or Name Like '%ab%'")
        << "a NUL is dropped: PostgreSQL text cannot hold one";
}

// The same searches over each kind of dataset: the records found are those
// holding the typed text, whatever it looks like.
struct SearchCase {
    String Text;
    bool NormalizeKaf;
    // The names that the search must find, in any order.
    std::vector<String> Found;
};

std::vector<SearchCase> SearchCases() {
    std::vector<SearchCase> cases;
    // None of these texts holds a yeh, kaf or digit, so Holding's plain containment is the
    // expected answer. The Like must treat each as text: for example "'" finds O'Neil and x' or
    // '1'='1 and nothing else.
    for (const char16_t* text : {u"O'Neil", u"' or '1'='1", u"[Name]", u"or", u"tab\t", u"]", u"'"})
        cases.push_back({text, false, Holding(String(text))});
    cases.push_back({u"50%", false, {u"50% off"}});
    // The typed Persian yeh matches AliPersian directly, and the Arabic-yeh Like matches
    // AliArabic.
    cases.push_back({TypedAli, false, {AliPersian, AliArabic}});
    // AliArabic spells this word with Arabic kaf and Arabic yeh. Swapping only the yeh still
    // leaves a Persian kaf, so nothing matches.
    cases.push_back({u"\u06A9\u0631\u06CC\u0645", false, {}});                  // Persian kaf, typed
    cases.push_back({u"\u06A9\u0631\u06CC\u0645", true, {AliArabic}});          // NormalizeKaf finds Arabic kaf
    // Maryam already has the Persian kaf as typed, so NormalizeKaf must keep the typed spelling
    // among its patterns.
    cases.push_back({u"\u06A9\u0627\u0638", true, {Maryam}});
    cases.push_back({u"\u06F1\u06F2", false, {}});                              // Persian digits
    // code 123 holds the Latin digits 12, which are reached only through the digit spellings that
    // NormalizeKaf adds.
    cases.push_back({u"\u06F1\u06F2", true, {u"code 123"}});
    return cases;
}

// The dataset is opened once, and only the filter changes between cases. All three dataset kinds
// must therefore accept FilterFor's syntax: Like, or, bracketed names and doubled quotes.
void ExpectSearches(TDataSet& ds) {
    ds.Open();
    for (const SearchCase& c : SearchCases()) {
        ds.SetFilter(TSmartEditSearch_ZEL::FilterFor(u"Name", c.Text, c.NormalizeKaf));
        ds.SetFiltered(true);
        EXPECT_THAT(NamesOf(ds), UnorderedElementsAreArray(c.Found)) << Utf8(c.Text) << " kaf " << c.NormalizeKaf;
    }
}

TEST(SmartEditSearchFilter, SearchesAMemoryDataSet) {
    TMemDataSet ds(nullptr);
    ds.DefineFields({{u"Name", ftString}});
    for (const String& name : Names) ds.AppendRecord({name});
    ExpectSearches(ds);
}

TEST(SmartEditSearchFilter, SearchesASQLiteDataSet) {
    // The in-memory SQLite database exists only through this shared connection. Each name is bound
    // as parameter ?1, so loading the rows does not depend on quoting.
    auto db = std::make_shared<TSQLiteDatabase>(u":memory:");
    db->ExecuteScript(u"CREATE TABLE customers (name TEXT);");
    for (const String& name : Names) db->Execute(u"INSERT INTO customers VALUES (?1)", {TFieldValue(name)});
    TSQLiteDataSet ds(nullptr);
    ds.SetConnection(db);
    // The alias gives the column the name Name, which FilterFor and NamesOf both use.
    ds.SetSQL(u"SELECT name AS Name FROM customers");
    ExpectSearches(ds);
}

TEST(SmartEditSearchFilter, SearchesAPostgreSQLDataSet) {
    std::string conn;
    // The connection string is the first line of the file named by the variable. If the variable
    // or the file is missing, conn stays empty.
    if (const char* file = std::getenv("ZELAN_PG_CONNECTION_FILE")) std::getline(std::ifstream(file), conn);
    // With no server configured, this test fails rather than being skipped.
    ASSERT_FALSE(conn.empty()) << "no PostgreSQL server: ZELAN_PG_CONNECTION_FILE is unset or empty";
    // The names as a VALUES list of parameters: no table, nothing written.
    String values;
    // Builds "($1::text), ($2::text), …" up to $9. For i = 1 the loop adds "($1::text)", and for i
    // = 2 it adds ", ($2::text)". The cast makes the column text.
    for (std::size_t i = 1; i <= Names.size(); ++i)
        values += (i > 1 ? u", ($" : u"($") + IntToStr(static_cast<int>(i)) + u"::text)";
    TPgDataSet ds(nullptr);
    ds.SetConnectionString(Utf8ToString(conn));
    // Quoting "Name" keeps the capital letter, because PostgreSQL folds unquoted identifiers to
    // lower case.
    ds.SetSQL(u"SELECT * FROM (VALUES " + values + u") AS customers(\"Name\")");
    std::vector<TFieldValue> params;
    for (const String& name : Names) params.emplace_back(name);
    ds.SetParams(params);
    ExpectSearches(ds);
}

// ---- The box on a form -------------------------------------------------------

constexpr std::string_view HostForm = R"(object HostForm: TForm
  Width = 600
  Height = 500
  object Other: TEdit
    Top = 300
  end
  object Source: TDataSource
  end
  object Closer: TLabel
    Top = 400
  end
  object Search: TSmartEditSearch_ZEL
    Left = 10
    Top = 10
    Width = 250
    SearchDataSource = Source
    SearchDataField = 'Name'
    FooterDataField = 'City'
    CloseLabel = Closer
    OnChange = SearchChanged
    OnExit = SearchExited
  end
end)";

class SmartEditSearchTest : public UiTest {
protected:
    // The handlers are added before ReadForm, so the form's OnChange and OnExit names resolve to
    // them when the form is read.
    SmartEditSearchTest() {
        Handlers.Add<TNotifyEvent>(u"SearchChanged", [this](TObject*) { Log.push_back("Change"); });
        Handlers.Add<TNotifyEvent>(u"SearchExited", [this](TObject*) { Log.push_back("Exit"); });
        Host = ReadForm(HostForm, TReadMode::Running, &Handlers);
        Search = dynamic_cast<TSmartEditSearch_ZEL*>(Host->FindComponent(u"Search"));
        Closer = dynamic_cast<TLabel*>(Host->FindComponent(u"Closer"));
        // The dataset is owned by Host, so it is freed with the form.
        DataSet = new TMemDataSet(Host);
        DataSet->DefineFields({{u"Name", ftString}, {u"City", ftString}});
        // City becomes Tehran, a space and the first two code units of the name. For O'Neil that
        // gives City + " O'", which the footer test looks for.
        for (const String& name : Names) DataSet->AppendRecord({name, City + u" " + name.substr(0, 2)});
        DataSet->Open();
        dynamic_cast<TDataSource*>(Host->FindComponent(u"Source"))->SetDataSet(DataSet);
        // Clears whatever was logged while the form was loaded and wired up, so tests see only
        // their own events.
        Log.clear();
    }
    // Clears the log after focusing, so the focus events are not counted by the tests.
    void Focus() {
        Search->SetFocus();
        Log.clear();
    }
    bool Open() { return Search->DropDownHost().IsOpen(); }

    THandlerTable Handlers;
    TForm* Host = nullptr;
    TSmartEditSearch_ZEL* Search = nullptr;
    TLabel* Closer = nullptr;
    TMemDataSet* DataSet = nullptr;
};

TEST_F(SmartEditSearchTest, TypingFiltersWithTheListOpenAndTheCaretInTheBox) {
    Focus();
    WS.TypeText(TypedAli);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Search->ListVisible);
    // Closer's Tag follows the list: 1 while it is open, 0 once it is closed.
    EXPECT_EQ(Closer->Tag(), 1);
    EXPECT_TRUE(Search->Focused());
    // The caret stands after the three typed code units, so typing with the list open does not
    // take the caret into the grid.
    EXPECT_EQ(Search->GetSelStart(), 3);
    EXPECT_EQ(Search->GetText(), TypedAli);
    // The order is Names' order: the Persian spelling, then the Arabic one.
    EXPECT_THAT(NamesOf(*DataSet), ElementsAre(AliPersian, AliArabic)) << "both yeh spellings";
    EXPECT_EQ(Search->DropDownHost().Bounds().Width(), Search->GetWidth());
    EXPECT_EQ(Search->DropDownHost().Bounds().Height(), TSmartEditSearch_ZEL::DropDownHeight);
    const TColumn* column = Search->Grid()->Columns(0);
    EXPECT_EQ(column->GetFieldName(), u"Name");
    EXPECT_EQ(column->GetFooterFieldName(), u"City");
    EXPECT_FALSE(Search->Grid()->GetOptions().Contains(dgTitles));
    EXPECT_TRUE(Search->Grid()->GetOptions().Contains(dgRowSelect));

    // Deleting back to nothing closes the list and unfilters the dataset.
    for (int i = 0; i < 3; ++i) WS.PressKey(VK_BACK);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Search->ListVisible);
    EXPECT_EQ(Closer->Tag(), 0);
    EXPECT_FALSE(DataSet->GetFiltered());
    EXPECT_EQ(DataSet->RecordCount(), static_cast<int>(Names.size()));
}

TEST_F(SmartEditSearchTest, NoMatchClosesTheListAndClearsTheFilter) {
    Focus();
    WS.TypeText(u"O'");
    EXPECT_TRUE(Open());
    // O'zz matches no name, so the list closes and the filter is cleared instead of leaving an
    // empty result.
    WS.TypeText(u"zz");
    EXPECT_FALSE(Open());
    EXPECT_FALSE(DataSet->GetFiltered());
    EXPECT_TRUE(DataSet->GetFilter().empty());
}

TEST_F(SmartEditSearchTest, DownListsAllEntersTheGridAndUpOnTheFirstRecordLeavesIt) {
    Focus();
    WS.PressKey(VK_DOWN);
    ASSERT_TRUE(Open()) << "Down in an empty box lists every record";
    EXPECT_EQ(DataSet->RecordCount(), static_cast<int>(Names.size()));
    EXPECT_EQ(Search->GetItemIndex(), -1) << "the combo's own item stepping never ran";
    EXPECT_FALSE(Search->GridEntered());
    // The first Down opened the list; this second one moves into the grid on record 1.
    WS.PressKey(VK_DOWN);
    EXPECT_TRUE(Search->GridEntered());
    EXPECT_EQ(DataSet->GetRecNo(), 1) << "entering the grid keeps the first record";
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_DOWN);
    EXPECT_EQ(DataSet->GetRecNo(), 3);
    // Page Down moves on from record 3.
    WS.PressKey(VK_NEXT);
    EXPECT_GT(DataSet->GetRecNo(), 3);
    // Starting from record 2, Up only steps to record 1 and stays in the grid.
    DataSet->SetRecNo(2);
    WS.PressKey(VK_UP);
    EXPECT_EQ(DataSet->GetRecNo(), 1);
    EXPECT_TRUE(Search->GridEntered());
    WS.TypeText(u"O");
    EXPECT_EQ(Search->GetText(), u"O") << "typing goes on in the box";
    // Typing O rebuilt the list, so this Down enters the grid again on record 1. Up from the first
    // record then hands the caret back to the box at the end of the text.
    WS.PressKey(VK_DOWN);  // the filter rebuilt the list: back into the grid
    WS.PressKey(VK_UP);
    EXPECT_FALSE(Search->GridEntered()) << "Up on the first record returns to the box";
    EXPECT_TRUE(Search->Focused());
    EXPECT_EQ(Search->GetSelStart(), 1);
    EXPECT_TRUE(Open());
}

// The filter leaves AliPersian and AliArabic. The first Down enters the grid on record 1 and the
// second moves to record 2, so Enter picks AliArabic.
TEST_F(SmartEditSearchTest, EnterInTheGridPicksRaisesChangeAndExitAndCloses) {
    Focus();
    WS.TypeText(TypedAli);
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_DOWN);
    Log.clear();
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(Search->GetText(), AliArabic);
    // The pick raises Change and then Exit, in that order.
    EXPECT_THAT(Log, ElementsAre("Change", "Exit"));
    EXPECT_FALSE(Open());
    EXPECT_EQ(Closer->Tag(), 0);
    EXPECT_FALSE(DataSet->GetFiltered());
    EXPECT_TRUE(Search->Focused());
    EXPECT_EQ(Search->GetEditText(), AliArabic);
}

TEST_F(SmartEditSearchTest, ASecondSearchAfterAPickOpensClosesAndPicksAgain) {
    Focus();
    WS.TypeText(TypedAli);
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_RETURN);
    ASSERT_EQ(Search->GetText(), AliArabic);
    // Ctrl+A selects the picked text, so Backspace clears all of it before the retyping.
    WS.PressKey('A', TShiftState{ssCtrl});
    WS.PressKey(VK_BACK);
    WS.TypeText(TypedAli);
    ASSERT_TRUE(Open());
    WS.PressKey(VK_ESCAPE);
    EXPECT_FALSE(Open());
    // Backspace removes the last yeh. Typing it again must reopen the list after Esc closed it.
    WS.PressKey(VK_BACK);
    WS.TypeText(u"\u06CC");
    ASSERT_TRUE(Open());
    TDBGrid* grid = Search->Grid();
    // The click lands 10 px into row 2, which holds the second match, AliArabic.
    WS.DblClick(grid, 100, grid->RowRect(2).Top + 10);
    EXPECT_EQ(Search->GetText(), AliArabic);
    EXPECT_FALSE(Open());
}

TEST_F(SmartEditSearchTest, EnterInTheBoxPicksTheFirstMatchAndADoubleClickPicksItsRow) {
    Focus();
    // Only x' or '1'='1 holds x', so Enter in the box picks that first and only match.
    WS.TypeText(u"x'");
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(Search->GetText(), u"x' or '1'='1");
    EXPECT_FALSE(Open());

    // Clearing the text from code brings back an empty, unfiltered box without opening the list.
    Search->SetEditText(String());
    WS.PressKey(VK_DOWN);
    ASSERT_TRUE(Open());
    TDBGrid* grid = Search->Grid();
    // Row 3 lists the third name, Maryam, because the empty box listed every record.
    WS.DblClick(grid, 100, grid->RowRect(3).Top + 10);
    EXPECT_EQ(Search->GetText(), Maryam);
    EXPECT_FALSE(Open());
}

TEST_F(SmartEditSearchTest, EscClosesAndUnfiltersTheFooterShowsTheCurrentRecord) {
    Focus();
    WS.TypeText(u"O'Neil");
    ASSERT_TRUE(Open());
    const THeadlessCanvas& canvas = WS.Paint(Search->DropDownHost().Form());
    // The footer shows the City of O'Neil's record as set up in the fixture: City followed by "
    // O'".
    EXPECT_NE(canvas.FindText(City + u" O'"), nullptr) << "the footer shows the City of the current record";
    WS.PressKey(VK_ESCAPE);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Search->ListVisible);
    EXPECT_EQ(Closer->Tag(), 0);
    EXPECT_FALSE(DataSet->GetFiltered());
    EXPECT_EQ(Search->GetText(), u"O'Neil") << "Esc keeps the text";
}

TEST_F(SmartEditSearchTest, LeavingTheBoxClosesAndRestoresThePlaceholder) {
    // Unfocused, the box shows the placeholder in a grey font with height -11, while its edit text
    // stays empty.
    EXPECT_EQ(Search->GetText(), TSmartEditSearch_ZEL::Placeholder);
    EXPECT_EQ(Search->GetEditText(), String());
    EXPECT_EQ(Search->GetFont()->GetName(), u"IRYekan");
    EXPECT_EQ(Search->GetFont()->GetHeight(), -11);
    EXPECT_EQ(Search->GetFont()->GetColor(), clSilver);
    EXPECT_EQ(Search->GetFont()->GetStyle(), TFontStyles{});
    EXPECT_FALSE(DataSet->GetFiltered()) << "the placeholder is no search";
    // Focusing clears the placeholder and switches the box to the bold black search font.
    Focus();
    EXPECT_EQ(Search->GetText(), String());
    EXPECT_EQ(Search->GetFont()->GetName(), u"ZelanNum");
    EXPECT_EQ(Search->GetFont()->GetHeight(), -14);
    EXPECT_EQ(Search->GetFont()->GetStyle(), TFontStyles{fsBold});
    EXPECT_EQ(Search->GetFont()->GetColor(), clBlack);
    WS.PressKey(VK_DOWN);
    ASSERT_TRUE(Open());
    // Tab moves the focus away, which closes the list and brings back the placeholder and the
    // hidden list form.
    WS.PressKey(VK_TAB);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Search->ListVisible);
    EXPECT_EQ(Closer->Tag(), 0);
    EXPECT_EQ(Search->GetText(), TSmartEditSearch_ZEL::Placeholder);
    EXPECT_FALSE(Search->DropDownHost().Form()->GetVisible());
}

TEST_F(SmartEditSearchTest, EditTextSetsTheTextWithoutThePlaceholder) {
    Search->SetEditText(u"O'Neil");
    EXPECT_EQ(Search->GetText(), u"O'Neil");
    EXPECT_EQ(Search->GetFont()->GetName(), u"ZelanNum");
    // The box is not focused, so setting its text from code does not open the list.
    EXPECT_FALSE(Open()) << "a text set by code opens no list in an unfocused box";
    Search->SetEditText(String());
    EXPECT_EQ(Search->GetText(), TSmartEditSearch_ZEL::Placeholder);
    EXPECT_FALSE(DataSet->GetFiltered());
}

TEST_F(SmartEditSearchTest, NearTheScreensBottomTheListOpensAbove) {
    WS.SetScreenSize(TSize{1024, 768});
    // The host starts 100 px above the bottom of a 768 px screen, which is too close for the list
    // to drop below the box.
    Host->SetTop(768 - 100);
    Host->SetLeft(0);
    Focus();
    WS.PressKey(VK_DOWN);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Search->DropDownHost().DroppedAbove());
    const TPoint top = Search->ClientToScreen(TPoint{0, 0});
    // Dropped above, the list's bottom edge sits on the box's top edge in screen coordinates.
    EXPECT_EQ(Search->DropDownHost().Bounds().Bottom, top.Y);
}

TEST_F(SmartEditSearchTest, WithoutADataSetNothingIsFilteredAndNothingFails) {
    // With the source detached, typing, Enter and Esc must still leave the typed text in place.
    dynamic_cast<TDataSource*>(Host->FindComponent(u"Source"))->SetDataSet(nullptr);
    Focus();
    WS.TypeText(u"abc");
    EXPECT_FALSE(Open());
    WS.PressKey(VK_RETURN);
    WS.PressKey(VK_ESCAPE);
    EXPECT_EQ(Search->GetText(), u"abc");
}

TEST_F(SmartEditSearchTest, TheDropDownEventAndBtnClickToggle) {
    Focus();
    int clicks = 0;
    Search->SetOnClickBtn([&](TObject*) { ++clicks; });
    // BtnClick toggles the list and calls OnClickBtn each time, hence two clicks after opening and
    // closing.
    Search->BtnClick(Search);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Closer->Tag(), 1);
    Search->BtnClick(Search);
    EXPECT_FALSE(Open());
    EXPECT_EQ(clicks, 2);
    // DropDown_CB toggles the list the same way. CloseList closes it directly and resets
    // ListVisible.
    Search->DropDown_CB(Search);
    EXPECT_TRUE(Open());
    Search->DropDown_CB(Search);
    EXPECT_FALSE(Open());
    Search->DropDown_CB(Search);
    EXPECT_TRUE(Open());
    Search->CloseList();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Search->ListVisible);
}

}  // namespace
}  // namespace zelan::ui_test
