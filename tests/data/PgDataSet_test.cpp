// The PostgreSQL dataset against a real server, which the test command
// starts (scripts/pg-test-server.sh) and names in ZELAN_PG_CONNECTION_FILE.
// Without a server these tests fail: they are never skipped.

#include "framework/data/PgDataSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "framework/data/MemDataSet.h"

namespace zelan {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string ConnectionString() {
    // Both an unset variable and an unreadable file yield an empty string, which SetUp rejects.
    const char* file = std::getenv("ZELAN_PG_CONNECTION_FILE");
    if (file == nullptr) return {};
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The test's own connection, for setting up tables and ending sessions.
class PgTest : public ::testing::Test {
protected:
    void SetUp() override {
        Conn = ConnectionString();
        ASSERT_FALSE(Conn.empty()) << "no PostgreSQL server: ZELAN_PG_CONNECTION_FILE is unset or empty";
        // ASSERT inside SetUp ends the test before its body runs.
        Admin = PQconnectdb(Conn.c_str());
        ASSERT_EQ(PQstatus(Admin), CONNECTION_OK) << PQerrorMessage(Admin);
        // Each test its own tables: CTest runs tests in parallel on one server.
        Table = std::string("t_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Dropping first clears a table left behind by an earlier run that was interrupted before
        // TearDown.
        Exec("DROP TABLE IF EXISTS " + Table);
    }
    void TearDown() override {
        // The drop is skipped when the connection never came up.
        if (Admin != nullptr && PQstatus(Admin) == CONNECTION_OK) Exec("DROP TABLE IF EXISTS " + Table);
        PQfinish(Admin);
    }
    void Exec(const std::string& sql) {
        PGresult* r = PQexec(Admin, sql.c_str());
        const auto status = PQresultStatus(r);
        // A failure is recorded with the SQL and the server's message, but the test goes on. The
        // result is cleared either way.
        EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << sql << ": " << PQresultErrorMessage(r);
        PQclear(r);
    }
    // The dataset is returned unopened so the test can set page size, parameters or a filter
    // first.
    std::unique_ptr<TPgDataSet> DataSet(const std::string& sql) {
        auto ds = std::make_unique<TPgDataSet>(nullptr);
        ds->SetConnectionString(Utf8ToString(Conn));
        ds->SetSQL(Utf8ToString(sql));
        return ds;
    }

    std::string Conn;
    std::string Table;
    PGconn* Admin = nullptr;
};

TEST_F(PgTest, FetchesPagesAsRecordsAreRead) {
    Exec("CREATE TABLE " + Table + " AS SELECT i AS id, 'name ' || i AS name FROM generate_series(1, 1000) i");
    auto ds = DataSet("SELECT id, name FROM " + Table + " ORDER BY id");
    ds->SetPageSize(100);
    ds->Open();
    EXPECT_EQ(ds->PagesFetched(), 1);
    EXPECT_EQ(ds->Fields(0).DataType(), ftInteger);
    EXPECT_EQ(ds->Fields(1).DataType(), ftString);
    EXPECT_EQ(ds->RecordCount(), 1000);
    EXPECT_EQ(ds->PagesFetched(), 1) << "counting moves the cursor, it fetches nothing";
    // With pages of 100, reaching record 950 fetches a second page. Last then needs no fetch,
    // since 1000 lies in the pages already held, and First reuses the page it kept.
    ds->SetRecNo(950);
    EXPECT_EQ(ds->FieldByName(u"id").AsInteger(), 950);
    EXPECT_EQ(ds->FieldByName(u"name").AsString(), u"name 950");
    EXPECT_EQ(ds->PagesFetched(), 2);
    ds->Last();
    EXPECT_EQ(ds->FieldByName(u"id").AsInteger(), 1000);
    ds->First();
    EXPECT_EQ(ds->FieldByName(u"id").AsInteger(), 1);
    EXPECT_EQ(ds->PagesFetched(), 2) << "the first page is still held";
}

// The same filters on the server and in memory select the same records.
TEST_F(PgTest, ServerFilterAgreesWithTheInMemoryFilter) {
    const char16_t* names[] = {u"\u0639\u0644\u064A", u"\u0639\u0644\u06CC", u"O'Neil", u"100%", u"a_b", u"axb",
                               u"Abc", u"abc", u"\\x", u"\xD83D\xDE00", u"\uFFFD"};
    Exec("CREATE TABLE " + Table + " (id serial, name text, age int, weight float8)");
    auto mem = std::make_unique<TMemDataSet>(nullptr);
    mem->DefineFields({{u"id", ftInteger}, {u"name", ftString}, {u"age", ftInteger}, {u"weight", ftFloat}});
    int id = 0;
    for (const char16_t* n : names) {
        ++id;
        // Age is null for every third id and id * 7 otherwise. Weight is id + 0.5. The name goes
        // in as $1, so it needs no quoting in the SQL.
        const bool nullAge = id % 3 == 0;
        const std::string nameUtf8 = StringToUtf8(n);
        const std::string age = nullAge ? "NULL" : std::to_string(id * 7);
        const std::string weight = std::to_string(id) + ".5";
        const char* params[] = {nameUtf8.c_str()};
        PGresult* r = PQexecParams(Admin,
                                   ("INSERT INTO " + Table + " (name, age, weight) VALUES ($1, " + age + ", " + weight +
                                    ")").c_str(),
                                   1, nullptr, params, nullptr, nullptr, 0);
        ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
        mem->AppendRecord({std::int64_t{id}, String(n), nullAge ? TFieldValue{} : TFieldValue(std::int64_t{id * 7}),
                           id + 0.5});
    }
    auto ds = DataSet("SELECT id, name, age, weight FROM " + Table + " ORDER BY id");
    ds->Open();
    mem->Open();
    const char16_t* filters[] = {
        u"name like '%''%'",
        u"name = '100%'",
        u"name like '100%'",
        u"name like 'a_b'",
        u"name like '%b'",
        u"name like 'A%'",
        u"name like '%\u064A'",
        u"name like '%\u06CC'",
        u"name like '\\%'",
        u"name like '_'",
        u"name > '\uFFFD'",
        u"name < 'a' and name >= 'A'",
        u"age > 20",
        u"not (age > 20)",
        u"age is null or weight < 3",
        u"weight = 4.5 or age = 14.0",
        u"name like '%' and not name like '%a%'",
    };
    // The server filters in SQL and the memory dataset through the evaluator. Each filter must
    // select the same ids in the same order, at least one of them, and a RecordCount equal to that
    // number.
    for (const char16_t* f : filters) {
        ds->SetFilter(f);
        ds->SetFiltered(true);
        mem->SetFilter(f);
        mem->SetFiltered(true);
        std::vector<std::int64_t> server, memory;
        for (ds->First(); !ds->Eof(); ds->Next()) server.push_back(ds->FieldByName(u"id").AsInteger());
        for (mem->First(); !mem->Eof(); mem->Next()) memory.push_back(mem->FieldByName(u"id").AsInteger());
        EXPECT_EQ(server, memory) << StringToUtf8(f);
        EXPECT_FALSE(server.empty()) << StringToUtf8(f) << " should select something";
        EXPECT_EQ(ds->RecordCount(), static_cast<int>(server.size()));
    }
}

TEST_F(PgTest, TypedTextReachesTheServerOnlyAsAParameter) {
    Exec("CREATE TABLE " + Table + " (name text)");
    // In SQL the doubled quotes make the second row the text a' OR '1'='1, the same text as the
    // typed value.
    Exec("INSERT INTO " + Table + " VALUES ('x'), ('a'' OR ''1''=''1')");
    auto ds = DataSet("SELECT name FROM " + Table);
    ds->Open();
    const String typed = u"a' OR '1'='1";
    ds->SetFilter(u"name = " + QuotedFilterString(typed));
    ds->SetFiltered(true);
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(u"name").AsString(), typed);
    // The cursor SQL holds only a placeholder; the typed text is sent as parameter $1.
    EXPECT_THAT(ds->LastCursorSql(), HasSubstr("WHERE (\"name\" = $1)"));
    EXPECT_THAT(ds->LastCursorSql(), Not(HasSubstr("OR '1'")));
}

TEST_F(PgTest, SqlParametersComeFirstAndAFilterErrorKeepsTheOldFilter) {
    Exec("CREATE TABLE " + Table + " AS SELECT i AS id, i % 10 AS digit FROM generate_series(1, 100) i");
    // The query's own $1 takes the first slot, so the filter literal becomes $2. ids 51 to 100
    // ending in 3 are 53, 63, 73, 83 and 93, which makes 5.
    auto ds = DataSet("SELECT id, digit FROM " + Table + " WHERE id > $1 ORDER BY id;");
    ds->SetParams({std::int64_t{50}});
    ds->SetFilter(u"digit = 3");
    ds->SetFiltered(true);
    ds->Open();
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_THAT(ds->LastCursorSql(), HasSubstr("(\"digit\" = $2::numeric)"));
    EXPECT_THROW(ds->SetFilter(u"colour = 'red'"), EFilterError);
    EXPECT_TRUE(ds->GetActive());
    EXPECT_EQ(ds->GetFilter(), u"digit = 3");
    EXPECT_EQ(ds->RecordCount(), 5);
    // Installing the handler fails, and the dataset stays open with its records unchanged.
    EXPECT_THROW(ds->SetOnFilterRecord([](TDataSet*, bool&) {}), EDatabaseError)
        << "OnFilterRecord needs the records in memory";
    EXPECT_TRUE(ds->GetActive());
    EXPECT_EQ(ds->RecordCount(), 5);
}

TEST_F(PgTest, ALostConnectionRaisesClosesAndTheDataSetReopens) {
    Exec("CREATE TABLE " + Table + " AS SELECT i AS id FROM generate_series(1, 500) i");
    auto ds = DataSet("SELECT id FROM " + Table + " ORDER BY id");
    // With pages of 50, record 400 lies beyond the first page, so reading it needs the ended
    // session. Clearing states after Open keeps only what follows the loss.
    ds->SetPageSize(50);
    TComponent owner(nullptr);
    auto* source = new TDataSource(&owner);
    std::vector<bool> states;
    source->SetOnStateChange([&](TObject*) { states.push_back(ds->GetActive()); });
    source->SetDataSet(ds.get());
    ds->Open();
    states.clear();
    Exec("SELECT pg_terminate_backend(" + std::to_string(ds->BackendPid()) + ")");
    try {
        ds->SetRecNo(400);
        ds->FieldByName(u"id").AsInteger();
        ADD_FAILURE() << "read from a terminated session";
    } catch (const EDatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("The connection to the PostgreSQL server was lost"));
    }
    EXPECT_FALSE(ds->GetActive());
    // The one state change arrives with GetActive already false.
    EXPECT_EQ(states, std::vector<bool>{false}) << "the source heard of the closing";
    ds->Open();
    ds->SetRecNo(400);
    EXPECT_EQ(ds->FieldByName(u"id").AsInteger(), 400);
    source->SetDataSet(nullptr);
}

TEST_F(PgTest, ConnectionAndQueryErrorsAreClear) {
    auto ds = DataSet("SELECT 1");
    // Nothing listens at that socket directory. connect_timeout=2 caps the wait in case connecting
    // stalls.
    ds->SetConnectionString(u"host=/nonexistent-zelan-socket-dir port=1 connect_timeout=2");
    try {
        ds->Open();
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Cannot connect to the PostgreSQL server"));
    }
    // SetUp dropped Table and this test never creates it, so the server reports that the relation
    // does not exist.
    auto bad = DataSet("SELECT nothing FROM " + Table);
    try {
        bad->Open();
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("does not exist"));
    }
    EXPECT_FALSE(bad->GetActive());
}

}  // namespace
}  // namespace zelan
