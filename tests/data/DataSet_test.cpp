// Datasets held in memory and read from SQLite: moving, fields, filters
// applied and refused, OnFilterRecord, data source notification and form data.

#include "framework/data/DataSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/classes/FormData.h"
#include "framework/data/MemDataSet.h"
#include "framework/data/SQLiteDataSet.h"

namespace zelan {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The two spellings of Ali differ only in their last code unit, U+064A against U+06CC. The filter
// tests use them to show that text is compared by exact code points, with no folding of one letter
// into the other.
const String ArabicYehAli = u"\u0639\u0644\u064A";   // علي
const String PersianYehAli = u"\u0639\u0644\u06CC";  // علی
const String Reza = u"\u0631\u0636\u0627";           // رضا

// Four records are built and the dataset is returned closed, so each test decides whether its
// filter is set before Open or applied afterwards. Record 2 has a null Weight and record 3 a null
// Age. Record 4 holds an apostrophe, which filters must write doubled ('it''s').
std::unique_ptr<TMemDataSet> People() {
    auto ds = std::make_unique<TMemDataSet>(nullptr);
    ds->DefineFields({{u"Name", ftString}, {u"Age", ftInteger}, {u"Weight", ftFloat}});
    ds->AppendRecord({ArabicYehAli, std::int64_t{30}, 70.5});
    ds->AppendRecord({PersianYehAli, std::int64_t{12}, std::monostate{}});
    ds->AppendRecord({Reza, std::monostate{}, 80.0});
    ds->AppendRecord({String(u"it's"), std::int64_t{45}, 60.0});
    return ds;
}

// The loop runs from First until Eof, so it returns every record the current filter lets through
// and leaves the cursor at the end. It asks for "name" in lower case while the field is defined as
// "Name", so it depends on field lookup ignoring case.
std::vector<String> Names(TDataSet& ds) {
    std::vector<String> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(u"name").AsString());
    return out;
}

TEST(DataSet, MovingFollowsTheClassicRules) {
    auto ds = People();
    EXPECT_EQ(ds->RecordCount(), 0) << "closed";
    EXPECT_THROW(ds->Next(), EDatabaseError);
    ds->Open();
    EXPECT_EQ(ds->RecordCount(), 4);
    // Record numbers start at 1, and Open places the cursor on record 1 with Bof already true.
    EXPECT_EQ(ds->GetRecNo(), 1);
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    // Prior on the first record does not move the cursor, and Bof stays true.
    ds->Prior();
    EXPECT_TRUE(ds->Bof());
    EXPECT_EQ(ds->GetRecNo(), 1);
    // MoveBy returns the number of steps actually taken. From record 1, moving by 2 reaches record
    // 3 and returns 2.
    EXPECT_EQ(ds->MoveBy(2), 2);
    EXPECT_EQ(ds->GetRecNo(), 3);
    EXPECT_FALSE(ds->Bof());
    // From record 3 only one step remains, so MoveBy(10) returns 1 and sets Eof. The cursor rests
    // on record 4 rather than past it.
    EXPECT_EQ(ds->MoveBy(10), 1);
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->GetRecNo(), 4);
    // Moving to a record inside the range clears both Bof and Eof.
    ds->SetRecNo(2);
    EXPECT_FALSE(ds->Eof());
    EXPECT_FALSE(ds->Bof());
    // A record number beyond the end is clamped: 99 lands on record 4.
    ds->SetRecNo(99);
    EXPECT_EQ(ds->GetRecNo(), 4);
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    ds->First();
    EXPECT_TRUE(ds->Bof());
    EXPECT_THAT(Names(*ds), ElementsAre(ArabicYehAli, PersianYehAli, Reza, u"it's"));
    // Close drops the field list as well as the position, so nothing can be read until the dataset
    // is opened again.
    ds->Close();
    EXPECT_EQ(ds->GetRecNo(), 0);
    EXPECT_EQ(ds->FieldCount(), 0);
}

TEST(DataSet, FieldsConvertAndRefuse) {
    auto ds = People();
    ds->Open();
    // Field lookup ignores case, so "AGE" finds the Age field.
    TField& age = ds->FieldByName(u"AGE");
    EXPECT_EQ(age.DataType(), ftInteger);
    EXPECT_EQ(age.AsInteger(), 30);
    EXPECT_EQ(age.AsString(), u"30");
    EXPECT_DOUBLE_EQ(ds->FieldByName(u"Weight").AsFloat(), 70.5);
    // A float is not truncated to an integer, and text is not parsed as a number; both conversions
    // throw instead.
    EXPECT_THROW(ds->FieldByName(u"Weight").AsInteger(), EDatabaseError) << "a fraction is no integer";
    EXPECT_THROW(ds->FieldByName(u"Name").AsInteger(), EDatabaseError);
    EXPECT_THROW(ds->FieldByName(u"Name").AsFloat(), EDatabaseError);
    // Record 2 has a null Weight. A null reads as an empty string and as 0.0 without throwing, and
    // only IsNull tells it apart.
    ds->SetRecNo(2);
    EXPECT_TRUE(ds->FieldByName(u"Weight").IsNull());
    EXPECT_EQ(ds->FieldByName(u"Weight").AsString(), u"");
    EXPECT_EQ(ds->FieldByName(u"Weight").AsFloat(), 0.0);
    // FindField reports an unknown name as nullptr, while FieldByName throws with the name in its
    // message.
    EXPECT_EQ(ds->FindField(u"Nothing"), nullptr);
    try {
        ds->FieldByName(u"Nothing");
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Field 'Nothing' not found"));
    }
    // No record holds the name 'nobody', so the filtered dataset is empty. RecNo then drops to 0,
    // and reading a field throws because there is no current record.
    ds->SetFilter(u"Name = 'nobody'");
    ds->SetFiltered(true);
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_EQ(ds->GetRecNo(), 0);
    EXPECT_THROW(ds->FieldByName(u"Name").AsString(), EDatabaseError) << "no current record";
}

TEST(DataSet, FilterSelectsExactlyAndKeepsTheOldOneOnError) {
    auto ds = People();
    ds->SetFilter(u"Name like '%\u064A%' or Name = 'it''s'");
    ds->SetFiltered(true);
    ds->Open();
    EXPECT_THAT(Names(*ds), ElementsAre(ArabicYehAli, u"it's"));
    // Bad syntax: raised on writing; the filter in force stays.
    EXPECT_THROW(ds->SetFilter(u"Name like"), EFilterError);
    EXPECT_EQ(ds->GetFilter(), u"Name like '%\u064A%' or Name = 'it''s'");
    // A field the dataset lacks: raised on applying; the filter in force stays.
    EXPECT_THROW(ds->SetFilter(u"Surname = 'x'"), EFilterError);
    // After the refused filter, the two records chosen by the old filter are still the ones in
    // view.
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->GetFilter(), u"Name like '%\u064A%' or Name = 'it''s'");
    // While filtering is on, a valid filter applies at once. Reza fails Age >= 12 because a null
    // age gives unknown, and PersianYehAli fails because its weight is null, so the same two
    // records remain.
    ds->SetFilter(u"Age >= 12 and not Weight is null");
    EXPECT_THAT(Names(*ds), ElementsAre(ArabicYehAli, u"it's"));
    ds->SetFiltered(false);
    EXPECT_EQ(ds->RecordCount(), 4);
    // Turning a filter with a bad field on fails and leaves it off.
    ds->SetFilter(u"Surname = 'x'");
    EXPECT_THROW(ds->SetFiltered(true), EFilterError);
    EXPECT_FALSE(ds->GetFiltered());
    EXPECT_EQ(ds->RecordCount(), 4);
    // And opening with it fails, leaving the dataset closed.
    ds->Close();
    ds->SetFilter(u"Surname = 'x'");
    // On a closed dataset, turning filtering on is accepted, and the bad field is reported only by
    // Open.
    ds->SetFiltered(true);
    EXPECT_THROW(ds->Open(), EFilterError);
    EXPECT_FALSE(ds->GetActive());
}

TEST(DataSet, OnFilterRecordSeesEachRecordTheTextLetsThrough) {
    auto ds = People();
    std::vector<String> asked;
    // The handler logs every record it is asked about and accepts a weight above 65.
    // PersianYehAli's null weight reads as 0.0, so it is rejected.
    ds->SetOnFilterRecord([&](TDataSet* d, bool& accept) {
        asked.push_back(d->FieldByName(u"Name").AsString());
        accept = d->FieldByName(u"Weight").AsFloat() > 65;
    });
    ds->SetFilter(u"Name <> 'it''s'");
    ds->SetFiltered(true);
    ds->Open();
    // "it's" never reaches the handler, because the text filter rejects it first. The handler then
    // keeps ArabicYehAli (70.5) and Reza (80) and rejects PersianYehAli (null, read as 0).
    EXPECT_THAT(asked, ElementsAre(ArabicYehAli, PersianYehAli, Reza));
    EXPECT_THAT(Names(*ds), ElementsAre(ArabicYehAli, Reza));
    // An empty filter text clears only the text part. Filtering stays on, so the handler still
    // rejects "it's" (weight 60).
    ds->SetFilter(String());
    EXPECT_EQ(ds->RecordCount(), 2) << "the handler alone filters";
    // A new handler is tried at once by filtering the records again. When it throws, the error
    // reaches the caller and the previous handler stays in place.
    EXPECT_THROW(ds->SetOnFilterRecord([](TDataSet*, bool&) { throw EDatabaseError(u"handler failed"); }),
                 EDatabaseError);
    EXPECT_EQ(ds->RecordCount(), 2) << "a failing handler is not installed";
    ds->Refresh();
    EXPECT_EQ(ds->RecordCount(), 2) << "the old handler still filters";
}

struct TEventLog : TDataLink {
    explicit TEventLog(TComponent* holder) : TDataLink(holder) {}
    std::vector<std::string> Events;
    // Each event is logged as a short string. A RecordMoved entry also records the RecNo at the
    // moment of the event, or -1 when the link has no dataset.
    void DataEvent(TDataEvent e) override {
        Events.push_back(e == TDataEvent::StateChanged   ? "state"
                         : e == TDataEvent::RecordMoved ? "moved:" + std::to_string(DataSet() ? DataSet()->GetRecNo() : -1)
                                                          : "data");
    }
};

TEST(DataSource, TellsLinksAndHandlersAboutEveryChange) {
    TComponent owner(nullptr);
    auto* ds = new TMemDataSet(&owner);
    ds->DefineFields({{u"Name", ftString}});
    for (const String& n : {ArabicYehAli, PersianYehAli, Reza}) ds->AppendRecord({n});
    auto* source = new TDataSource(&owner);
    source->SetDataSet(ds);
    auto* holder = new TComponent(&owner);
    TEventLog link(holder);
    link.SetDataSource(source);
    std::vector<std::string> handlers;
    source->SetOnStateChange([&](TObject*) { handlers.push_back("state"); });
    source->SetOnDataChange([&](TObject*) { handlers.push_back("data"); });
    source->SetOnRecordMoved([&](TObject*) { handlers.push_back("moved"); });
    // Open gives a state event and a data event, and the first two Nexts each give a moved event.
    // RecNo is already 2 and then 3 when they arrive. Setting the filter and turning it on
    // together produce a single data event, and Close gives a state event. The link's log begins
    // with one more "state" than the handlers', which were installed only after the link was
    // attached.
    ds->Open();
    ds->Next();
    ds->Next();
    ds->Next();  // at the end: no move
    ds->SetFilter(u"Name like '%\u06CC'");
    ds->SetFiltered(true);
    ds->Close();
    EXPECT_THAT(link.Events, ElementsAre("state", "state", "data", "moved:2", "moved:3", "data", "state"));
    EXPECT_THAT(handlers, ElementsAre("state", "data", "moved", "moved", "data", "state"));
    // A destroyed dataset leaves the source and its links without one.
    delete ds;
    EXPECT_EQ(source->GetDataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    delete source;
    EXPECT_EQ(link.GetDataSource(), nullptr);
}

// ---- SQLite ----------------------------------------------------------------------------------

std::shared_ptr<TSQLiteDatabase> Customers() {
    // The database lives only in memory, so each call builds a fresh one. The id column is INTEGER
    // PRIMARY KEY and numbers the rows 1 to 4. The note column has no declared type.
    auto db = std::make_shared<TSQLiteDatabase>(u":memory:");
    db->ExecuteScript(u"CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT, balance REAL, note);");
    const String names[] = {ArabicYehAli, PersianYehAli, Reza, u"O'Neil"};
    // Balances are 0, 1000.5, 2001 and 3001.5. The note is i for odd i and null otherwise, so only
    // id 2 (PersianYehAli) and id 4 (O'Neil) have a note.
    for (int i = 0; i < 4; ++i)
        db->Execute(u"INSERT INTO customers (name, balance, note) VALUES (?1, ?2, ?3)",
                    {names[i], 1000.5 * i, i % 2 ? TFieldValue(std::int64_t{i}) : TFieldValue(std::monostate{})});
    return db;
}

TEST(SQLiteDataSet, ReadsAQueryWithParametersAndTypes) {
    auto ds = std::make_unique<TSQLiteDataSet>(nullptr);
    ds->SetConnection(Customers());
    ds->SetSQL(u"SELECT id, name, balance, note, id * 2 AS twice FROM customers WHERE id >= ?1 ORDER BY id");
    // ?1 = 2 keeps ids 2, 3 and 4, so the first record is PersianYehAli and twice is 4.
    ds->SetParams({std::int64_t{2}});
    ds->Open();
    ASSERT_EQ(ds->FieldCount(), 5);
    EXPECT_EQ(ds->Fields(0).DataType(), ftInteger);
    EXPECT_EQ(ds->Fields(1).DataType(), ftString);
    EXPECT_EQ(ds->Fields(2).DataType(), ftFloat);
    EXPECT_EQ(ds->Fields(4).DataType(), ftInteger) << "an expression takes the first value's type";
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->FieldByName(u"name").AsString(), PersianYehAli);
    EXPECT_EQ(ds->FieldByName(u"twice").AsInteger(), 4);
    // The SQL cannot be changed while the dataset is open.
    EXPECT_THROW(ds->SetSQL(u"SELECT 1"), EDatabaseError) << "open";
    // O'Neil matches by name, and PersianYehAli matches by its non-null note, while Reza (id 3,
    // null note) is dropped.
    ds->SetFilter(u"name = 'O''Neil' or note is not null");
    ds->SetFiltered(true);
    EXPECT_THAT(Names(*ds), ElementsAre(PersianYehAli, u"O'Neil"));
    // Refresh runs the query again and keeps the filter.
    ds->Connection()->Execute(u"INSERT INTO customers (name) VALUES ('O''Neil')");
    ds->Refresh();
    EXPECT_EQ(ds->RecordCount(), 3);
}

TEST(SQLiteDataSet, OpensAFileAndReportsSQLiteErrors) {
    // The process id makes the file name unique, so separate test processes never share a file.
    // The inner block ends the writing connection's lifetime before the dataset opens the file by
    // name.
    const auto path = std::filesystem::temp_directory_path() / ("zelan-data-test-" + std::to_string(::getpid()) + ".db");
    {
        TSQLiteDatabase db(Utf8ToString(path.string()));
        db.ExecuteScript(u"CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1), (2);");
    }
    TSQLiteDataSet ds(nullptr);
    ds.SetDatabaseName(Utf8ToString(path.string()));
    ds.SetSQL(u"SELECT a FROM t");
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 2);
    ds.Close();
    // A missing column makes Open throw with SQLite's own message, and the dataset stays closed.
    ds.SetSQL(u"SELECT missing FROM t");
    try {
        ds.Open();
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("no such column: missing"));
    }
    EXPECT_FALSE(ds.GetActive());
    ds.SetSQL(u"SELECT a FROM t WHERE a = ?1");
    ds.SetParams({String(u"2")});
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 1) << "SQLite compares the text parameter by the column's affinity";
    std::filesystem::remove(path);
}

TEST(DataForm, ComponentsReadFromFormData) {
    const auto path = std::filesystem::temp_directory_path() / ("zelan-form-test-" + std::to_string(::getpid()) + ".db");
    {
        TSQLiteDatabase db(Utf8ToString(path.string()));
        db.ExecuteScript(u"CREATE TABLE t (name TEXT); INSERT INTO t VALUES ('a'), ('b'), ('ab');");
    }
    // Active = True comes before DatabaseName and SQL, yet the query opens with both, so opening
    // waits until the reader has finished. Source also names Query before Query appears, so the
    // reference is resolved after the whole form is read.
    const std::string form = "object Root: TComponent\n"
                             "  object Source: TDataSource\n"
                             "    DataSet = Query\n"
                             "  end\n"
                             "  object Query: TSQLiteDataSet\n"
                             "    Active = True\n"
                             "    DatabaseName = '" + path.string() + "'\n"
                             "    SQL = 'SELECT name FROM t'\n"
                             "    Filter = 'name like ''a%'''\n"
                             "    Filtered = True\n"
                             "  end\n"
                             "end\n";
    std::unique_ptr<TComponent> root(ReadComponent(form));
    auto* query = static_cast<TSQLiteDataSet*>(root->FindComponent(u"Query"));
    auto* source = static_cast<TDataSource*>(root->FindComponent(u"Source"));
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(query->GetActive());
    // The form's filter reads name like 'a%' once its quotes are undoubled, so it selects 'a' and
    // 'ab' and leaves 'b' out.
    EXPECT_EQ(query->RecordCount(), 2);
    EXPECT_EQ(source->GetDataSet(), query);
    // Writing the tree back doubles the quotes again and keeps Active = True.
    const std::string written = WriteComponent(root.get());
    EXPECT_THAT(written, HasSubstr("Filter = 'name like ''a%'''"));
    EXPECT_THAT(written, HasSubstr("Active = True"));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace zelan
