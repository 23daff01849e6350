/*
 * TSQLiteDatabase wraps one sqlite3 handle. Prepare compiles one statement and binds parameters by
 * position. Execute steps it to the end, and Query collects column names, types and values column
 * by column. TSQLiteDataSet runs its SQL on a program-supplied connection or one it opens from
 * DatabaseName. It hands the result to TMemDataSet through HoldRecords, so filtering happens on
 * the held records. Refresh re-reads the query, and close releases the records and its own
 * connection.
 */
#include "framework/data/SQLiteDataSet.h"

#include <sqlite3.h>

#include <memory>

#include "framework/classes/ClassRegistry.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TSQLiteDataSet)

namespace {

// A prepared statement, finalized on every path.
struct TStatement {
    sqlite3_stmt* Stmt = nullptr;
    // Also runs when prepare left Stmt null.
    ~TStatement() { sqlite3_finalize(Stmt); }
};

TFieldType TypeOfDeclaration(const char* decl) {
    // Expression columns have no declaration; Query settles their type from the first row.
    if (decl == nullptr) return ftUnknown;
    const String d = UpperCase(AsciiToString(decl));
    // Matched on the uppercased text: "BIGINT" is integer, "DOUBLE PRECISION" float, "VARCHAR(20)"
    // text.
    if (d.find(u"INT") != String::npos) return ftInteger;
    for (const char16_t* f : {u"REAL", u"FLOA", u"DOUB", u"NUMERIC", u"DECIMAL"})
        if (d.find(f) != String::npos) return ftFloat;
    return ftString;
}

TFieldValue ReadValue(sqlite3_stmt* stmt, int col) {
    // Goes by the value's stored type in this row, not the column's declared type; text and blobs
    // both take the default branch.
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(stmt, col));
        case SQLITE_FLOAT: return sqlite3_column_double(stmt, col);
        case SQLITE_NULL: return std::monostate{};
        default: {
            const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, col));
            const int bytes = sqlite3_column_bytes16(stmt, col);
            // The byte count halves to UTF-16 code units; a null pointer gives an empty string.
            return text == nullptr ? String() : String(text, static_cast<std::size_t>(bytes) / 2);
        }
    }
}

TFieldType TypeOfValue(const TFieldValue& v) {
    if (std::holds_alternative<std::int64_t>(v)) return ftInteger;
    if (std::holds_alternative<double>(v)) return ftFloat;
    return ftString;
}

}  // namespace

// ---- TSQLiteDatabase --------------------------------------------------------------------------

TSQLiteDatabase::TSQLiteDatabase(const String& path) {
    const int rc = sqlite3_open_v2(StringToUtf8(path).c_str(), &FDb,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A handle exists even on most failures, so the message comes from it before it is closed.
        const String message = FDb != nullptr ? Utf8ToString(sqlite3_errmsg(FDb)) : u"out of memory";
        sqlite3_close(FDb);
        FDb = nullptr;
        throw EDatabaseError(u"Cannot open SQLite database '" + path + u"': " + message);
    }
    // A file shared with another program waits a while for its lock instead of failing at once.
    sqlite3_busy_timeout(FDb, 5000);
}

TSQLiteDatabase::~TSQLiteDatabase() { sqlite3_close_v2(FDb); }

void TSQLiteDatabase::Fail(const String& what) const {
    throw EDatabaseError(what + u": " + Utf8ToString(sqlite3_errmsg(FDb)));
}

namespace {
void Prepare(TSQLiteDatabase& db, const String& sql, const std::vector<TFieldValue>& params, TStatement& st) {
    const std::string utf8 = StringToUtf8(sql);
    // Only the first statement is prepared; any text after it is not run.
    if (sqlite3_prepare_v2(db.Handle(), utf8.c_str(), static_cast<int>(utf8.size()), &st.Stmt, nullptr) != SQLITE_OK)
        throw EDatabaseError(u"SQLite cannot prepare the statement: " + Utf8ToString(sqlite3_errmsg(db.Handle())));
    // SQL that is empty or only comments prepares to OK with no statement.
    if (st.Stmt == nullptr) throw EDatabaseError(u"The SQL holds no statement");
    for (std::size_t i = 0; i < params.size(); ++i) {
        // Parameters number from 1: params[0] binds to ?1.
        const int n = static_cast<int>(i) + 1;
        const TFieldValue& v = params[i];
        int rc = SQLITE_OK;
        if (const auto* x = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(st.Stmt, n, *x);
        else if (const auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(st.Stmt, n, *d);
        else if (const auto* s = std::get_if<String>(&v))
            rc = sqlite3_bind_text16(st.Stmt, n, s->data(), static_cast<int>(s->size() * 2), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(st.Stmt, n);
        if (rc != SQLITE_OK)
            throw EDatabaseError(u"SQLite cannot bind parameter " + IntToStr(n) + u": " +
                                 Utf8ToString(sqlite3_errmsg(db.Handle())));
    }
}
}  // namespace

int TSQLiteDatabase::Execute(const String& sql, const std::vector<TFieldValue>& params) {
    TStatement st;
    Prepare(*this, sql, params, st);
    int rc = 0;
    // Rows are discarded; stepping continues until the statement is done.
    while ((rc = sqlite3_step(st.Stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(u"SQLite statement failed");
    // Rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
    return sqlite3_changes(FDb);
}

void TSQLiteDatabase::ExecuteScript(const String& sql) {
    char* error = nullptr;
    // Runs each statement in turn and stops at the first error.
    if (sqlite3_exec(FDb, StringToUtf8(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const String message = error != nullptr ? Utf8ToString(error) : u"unknown error";
        sqlite3_free(error);
        throw EDatabaseError(u"SQLite script failed: " + message);
    }
}

void TSQLiteDatabase::Query(const String& sql, const std::vector<TFieldValue>& params,
                            std::vector<TFilterField>& fields, std::vector<std::vector<TFieldValue>>& columns) {
    TStatement st;
    Prepare(*this, sql, params, st);
    const int n = sqlite3_column_count(st.Stmt);
    fields.clear();
    columns.assign(static_cast<std::size_t>(n), {});
    for (int c = 0; c < n; ++c) {
        const char* name = sqlite3_column_name(st.Stmt, c);
        fields.push_back({Utf8ToString(name != nullptr ? name : ""), TypeOfDeclaration(sqlite3_column_decltype(st.Stmt, c))});
    }
    int rc = 0;
    bool first = true;
    while ((rc = sqlite3_step(st.Stmt)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            TFieldValue v = ReadValue(st.Stmt, c);
            auto& def = fields[static_cast<std::size_t>(c)];
            // Only the first row decides: "SELECT count(*)" gets ftInteger, but a null first value
            // leaves the type for the fallback below.
            if (first && def.Type == ftUnknown && !IsNullValue(v)) def.Type = TypeOfValue(v);
            columns[static_cast<std::size_t>(c)].push_back(std::move(v));
        }
        first = false;
    }
    if (rc != SQLITE_DONE) Fail(u"SQLite query failed");
    for (auto& def : fields)
        if (def.Type == ftUnknown) def.Type = ftString;
}

// ---- TSQLiteDataSet ---------------------------------------------------------------------------

TSQLiteDataSet::~TSQLiteDataSet() { Close(); }

void TSQLiteDataSet::DefineProperties(TPropertyDefiner<TSQLiteDataSet>& p) {
    p.Property(u"DatabaseName", &TSQLiteDataSet::GetDatabaseName, &TSQLiteDataSet::SetDatabaseName)
        .Default(String());
    p.Property(u"SQL", &TSQLiteDataSet::GetSQL, &TSQLiteDataSet::SetSQL).Default(String());
}

void TSQLiteDataSet::CheckInactive() const {
    if (GetActive()) throw EDatabaseError(u"Cannot change the query of an open dataset; close it first");
}

void TSQLiteDataSet::SetDatabaseName(const String& value) {
    CheckInactive();
    FDatabaseName = value;
}

void TSQLiteDataSet::SetSQL(const String& value) {
    CheckInactive();
    FSQL = value;
}

void TSQLiteDataSet::SetConnection(std::shared_ptr<TSQLiteDatabase> value) {
    CheckInactive();
    FConnection = std::move(value);
}

void TSQLiteDataSet::ReadRecords() {
    // A program-supplied connection wins; the dataset's own one is opened on first use and kept
    // until close.
    std::shared_ptr<TSQLiteDatabase> db = FConnection ? FConnection : FOwnConnection;
    if (!db) {
        if (FDatabaseName.empty()) throw EDatabaseError(u"No database: set DatabaseName or a connection");
        FOwnConnection = std::make_shared<TSQLiteDatabase>(FDatabaseName);
        db = FOwnConnection;
    }
    if (Trim(FSQL).empty()) throw EDatabaseError(u"No SQL to run");
    std::vector<TFilterField> fields;
    std::vector<std::vector<TFieldValue>> columns;
    // Filled into locals, so a failing query leaves the held store unchanged.
    db->Query(FSQL, FParams, fields, columns);
    HoldRecords(std::move(fields), std::move(columns));
}

void TSQLiteDataSet::InternalOpen() {
    // Records come first, so the base publishes the query's fields.
    ReadRecords();
    TMemDataSet::InternalOpen();
}

void TSQLiteDataSet::InternalClose() {
    TMemDataSet::InternalClose();
    ReleaseRecords();
    // The next open reopens DatabaseName; a program-supplied connection is kept.
    FOwnConnection.reset();
}

void TSQLiteDataSet::InternalRefresh() {
    ReadRecords();
    // The base then reapplies the filter to the fresh rows.
    TMemDataSet::InternalRefresh();
}

}  // namespace zelan
