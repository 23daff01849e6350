/*
 * Browses a PostgreSQL query through libpq with a server-side scrolling cursor. Opening connects,
 * learns the field types from a LIMIT 0 run, and declares the cursor inside a read-only
 * repeatable-read transaction. The filter becomes a WHERE condition whose parameters follow the
 * SQL's own. FetchPage pulls PageSize rows into FPages, keyed by page number. Every statement goes
 * through Run, where Fail disconnects, closes an open dataset and raises.
 */
#include "framework/data/PgDataSet.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>

#include "framework/classes/ClassRegistry.h"
#include "framework/data/FilterSql.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TPgDataSet)

// A PGresult freed on every path.
class TPgDataSet::TResult {
public:
    // Takes ownership; moving nulls the source, so each result is cleared once.
    explicit TResult(PGresult* r) : FResult(r) {}
    TResult(TResult&& other) noexcept : FResult(std::exchange(other.FResult, nullptr)) {}
    TResult& operator=(TResult&&) = delete;
    ~TResult() { PQclear(FResult); }
    PGresult* Get() const { return FResult; }

private:
    PGresult* FResult;
};

namespace {

// When this many pages are held, FetchPage drops the whole cache before adding one.
constexpr int MaxCachedPages = 64;

// Types not listed become ftUnknown, and ReadValue keeps their values as text.
TFieldType TypeOfOid(Oid oid) {
    switch (oid) {
        case 20: case 21: case 23: case 26: return ftInteger;     // int8, int2, int4, oid
        case 700: case 701: case 1700: return ftFloat;            // float4, float8, numeric
        case 18: case 19: case 25: case 1042: case 1043: return ftString;  // char, name, text, bpchar, varchar
        default: return ftUnknown;
    }
}

// Results come in text form; integer and float text is parsed, and anything that fails to parse or
// has another type stays a string. With ftInteger, "42" becomes 42.
TFieldValue ReadValue(PGresult* r, int row, int col, TFieldType type) {
    if (PQgetisnull(r, row, col)) return std::monostate{};
    const char* text = PQgetvalue(r, row, col);
    const int length = PQgetlength(r, row, col);
    if (type == ftInteger) {
        std::int64_t i = 0;
        if (std::from_chars(text, text + length, i).ec == std::errc{}) return i;
    } else if (type == ftFloat) {
        double d = 0;
        if (std::from_chars(text, text + length, d).ec == std::errc{}) return d;
    }
    return Utf8ToString(std::string_view(text, static_cast<std::size_t>(length)));
}

}  // namespace

TPgDataSet::~TPgDataSet() { Close(); }

void TPgDataSet::DefineProperties(TPropertyDefiner<TPgDataSet>& p) {
    p.Property(u"ConnectionString", &TPgDataSet::GetConnectionString, &TPgDataSet::SetConnectionString)
        .Default(String());
    p.Property(u"SQL", &TPgDataSet::GetSQL, &TPgDataSet::SetSQL).Default(String());
    p.Property(u"PageSize", &TPgDataSet::GetPageSize, &TPgDataSet::SetPageSize).Default(200);
}

void TPgDataSet::CheckInactive() const {
    if (GetActive()) throw EDatabaseError(u"Cannot change the query of an open dataset; close it first");
}

void TPgDataSet::SetConnectionString(const String& value) {
    CheckInactive();
    FConnectionString = value;
}

void TPgDataSet::SetSQL(const String& value) {
    CheckInactive();
    FSQL = value;
}

void TPgDataSet::SetPageSize(int value) {
    // A page size of 0 or less becomes 1; cached pages are dropped because page numbers change
    // meaning.
    FPageSize = std::max(1, value);
    FPages.clear();
}

int TPgDataSet::BackendPid() const { return FConn != nullptr ? PQbackendPID(FConn) : 0; }

// ---- Connection -------------------------------------------------------------------------------

void TPgDataSet::Connect() {
    FConn = PQconnectdb(StringToUtf8(FConnectionString).c_str());
    if (FConn == nullptr || PQstatus(FConn) != CONNECTION_OK) {
        // The message is read before Disconnect, since PQfinish frees the connection that holds
        // it.
        const String message = FConn != nullptr ? TrimRight(Utf8ToString(PQerrorMessage(FConn))) : u"out of memory";
        Disconnect();
        throw EDatabaseError(u"Cannot connect to the PostgreSQL server: " + message);
    }
    // Text values and parameters are then UTF-8, matching Utf8ToString and StringToUtf8.
    PQsetClientEncoding(FConn, "UTF8");
}

void TPgDataSet::Disconnect() {
    PQfinish(FConn);
    FConn = nullptr;
    // The transaction, cache and count all die with the connection.
    FInTransaction = false;
    FPages.clear();
    FCount = -1;
}

void TPgDataSet::Fail(const String& message) {
    // Judged before Disconnect, which nulls FConn.
    const bool lost = FConn == nullptr || PQstatus(FConn) == CONNECTION_BAD;
    Disconnect();
    if (GetActive()) ClosedByFailure();
    if (lost) throw EDatabaseError(u"The connection to the PostgreSQL server was lost: " + message);
    throw EDatabaseError(u"PostgreSQL: " + message);
}

TPgDataSet::TResult TPgDataSet::Run(const std::string& sql, const std::vector<std::string>& params) {
    if (FConn == nullptr) Fail(u"not connected");
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    // Parameters are sent as text without types, so the server infers them; the trailing 0 asks
    // for text results.
    TResult r(PQexecParams(FConn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                           nullptr, 0));
    // A null result counts as a fatal error, and its message then comes from the connection.
    const ExecStatusType status = r.Get() != nullptr ? PQresultStatus(r.Get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        Fail(TrimRight(Utf8ToString(r.Get() != nullptr ? PQresultErrorMessage(r.Get()) : PQerrorMessage(FConn))));
    return r;
}

// ---- Query ------------------------------------------------------------------------------------

std::string TPgDataSet::BaseSelect() const {
    String sql = TrimRight(FSQL);
    while (!sql.empty() && sql.back() == u';') sql = TrimRight(sql.substr(0, sql.size() - 1));
    if (sql.empty()) throw EDatabaseError(u"No SQL to run");
    return "SELECT * FROM (" + StringToUtf8(sql) + ") AS zelan_q";
}

std::vector<std::string> TPgDataSet::BaseParams() const {
    std::vector<std::string> params;
    for (const TFieldValue& v : FParams) params.push_back(PgParamText(v));
    return params;
}

void TPgDataSet::Describe() {
    // LIMIT 0 returns the columns without rows.
    TResult r = Run(BaseSelect() + " LIMIT 0", BaseParams());
    FDefs.clear();
    for (int c = 0; c < PQnfields(r.Get()); ++c)
        FDefs.push_back({Utf8ToString(PQfname(r.Get(), c)), TypeOfOid(PQftype(r.Get(), c))});
}

void TPgDataSet::StartCursor() {
    // Raised before the transaction is touched.
    if (FilterRecordActive())
        throw EDatabaseError(u"OnFilterRecord needs the records in memory; filter a server dataset with Filter");
    std::string sql = BaseSelect();
    std::vector<std::string> params = BaseParams();
    if (const TFilterNode* filter = ActiveFilter()) {
        // Checked before the transaction is touched: a bad filter changes nothing.
        TSqlCondition condition = FilterToPgSql(*filter, FDefs, static_cast<int>(params.size()) + 1);
        sql += " WHERE " + condition.Sql;
        params.insert(params.end(), condition.Params.begin(), condition.Params.end());
    }
    if (FInTransaction) {
        // Cleared before COMMIT, so a failing COMMIT leaves no transaction claimed.
        FInTransaction = false;
        Run("COMMIT");
    }
    FPages.clear();
    FCount = -1;
    // The cursor lives in this transaction, and repeatable read gives every page the same
    // snapshot.
    Run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    FInTransaction = true;
    FLastCursorSql = "DECLARE zelan_cursor SCROLL CURSOR FOR " + sql;
    Run(FLastCursorSql, params);
}

void TPgDataSet::InternalOpen() {
    Connect();
    FPagesFetched = 0;
    // Describe must come before StartCursor, which checks the filter against FDefs.
    Describe();
    SetFieldDefs(FDefs);
    StartCursor();
    // The first page is fetched at once; a short one already fixes the count.
    FetchPage(0);
}

void TPgDataSet::InternalClose() {
    if (FConn != nullptr && FInTransaction && PQstatus(FConn) == CONNECTION_OK)
        PQclear(PQexec(FConn, "ROLLBACK"));
    Disconnect();
}

void TPgDataSet::InternalRefresh() { StartCursor(); }

void TPgDataSet::InternalApplyFilter() { StartCursor(); }

int TPgDataSet::InternalRecordCount() {
    if (FCount >= 0) return FCount;
    // The server counts while moving; "MOVE 1234" yields 1234. FetchPage always moves absolute, so
    // leaving the cursor at the end is harmless.
    Run("MOVE ABSOLUTE 0 IN zelan_cursor");
    TResult r = Run("MOVE FORWARD ALL IN zelan_cursor");
    const char* tuples = PQcmdTuples(r.Get());
    long long n = 0;
    std::from_chars(tuples, tuples + std::char_traits<char>::length(tuples), n);
    // Clamped to the int range.
    FCount = static_cast<int>(std::min<long long>(n, 0x7FFFFFFF));
    return FCount;
}

void TPgDataSet::FetchPage(int page) {
    if (static_cast<int>(FPages.size()) >= MaxCachedPages) FPages.clear();
    // Page 3 of 200 rows gives 600; MOVE ABSOLUTE 600 stands on the 600th row, so the FETCH
    // returns indexes 600 to 799.
    const long long first = static_cast<long long>(page) * FPageSize;
    Run("MOVE ABSOLUTE " + std::to_string(first) + " IN zelan_cursor");
    TResult r = Run("FETCH FORWARD " + std::to_string(FPageSize) + " FROM zelan_cursor");
    std::vector<TRow> rows;
    const int n = PQntuples(r.Get());
    const int fields = static_cast<int>(FDefs.size());
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        TRow row;
        row.reserve(static_cast<std::size_t>(fields));
        for (int c = 0; c < fields; ++c) row.push_back(ReadValue(r.Get(), i, c, FDefs[static_cast<std::size_t>(c)].Type));
        rows.push_back(std::move(row));
    }
    // A short page with rows (or an empty first page) tells where the end is.
    if (FCount < 0 && n < FPageSize && (n > 0 || first == 0)) FCount = static_cast<int>(first) + n;
    FPages[page] = std::move(rows);
    ++FPagesFetched;
}

const std::vector<std::vector<TFieldValue>>& TPgDataSet::PageOf(int index) {
    // Index 450 with 200 rows a page lies on page 2, slot 50.
    const int page = index / FPageSize;
    auto it = FPages.find(page);
    if (it == FPages.end()) {
        FetchPage(page);
        // Found again because FetchPage may have cleared the map.
        it = FPages.find(page);
    }
    return it->second;
}

bool TPgDataSet::InternalHasRecord(int index) {
    if (index < 0) return false;
    if (FCount >= 0) return index < FCount;
    // Before the count is known, the page is fetched; a slot past its rows lies beyond the end.
    return static_cast<std::size_t>(index % FPageSize) < PageOf(index).size();
}

const TFieldValue& TPgDataSet::InternalValue(int index, int field) {
    const auto& page = PageOf(index);
    const auto slot = static_cast<std::size_t>(index % FPageSize);
    if (slot >= page.size()) throw EDatabaseError(u"Record " + IntToStr(index + 1) + u" is gone from the server");
    return page[slot][static_cast<std::size_t>(field)];
}

}  // namespace zelan
