#pragma once
// The shared-server dataset: a query on PostgreSQL through libpq, for many
// desk clients on one database.
//
// Opening connects with ConnectionString (libpq's "key=value" or URI form),
// learns the fields from the query, and declares a scrolling cursor for
//     SELECT * FROM (<SQL>) AS zelan_q [WHERE <filter>]
// inside a read-only, repeatable-read transaction, so every page comes from
// the same snapshot and nothing is ever written. Rows are fetched PageSize
// at a time as they are read; RecordCount moves the cursor to the end once
// (the server counts, no rows travel). The filter is sent as a
// parameterised condition (FilterSql.h); the SQL's own parameters are $1..$n
// (Params), the filter's follow them.
//
// A lost connection (the server stopped, the session was ended) raises
// EDatabaseError "The connection to the PostgreSQL server was lost: ..."
// and leaves the dataset closed, its sources told; Open connects again.
// Any other server error while browsing closes it the same way.
// OnFilterRecord needs records in memory: Filtered with OnFilterRecord set
// raises EDatabaseError here.

#include <map>
#include <string>
#include <vector>

#include "framework/data/DataSet.h"

struct pg_conn;
struct pg_result;

namespace zelan {

class TPgDataSet : public TDataSet {
    ZELAN_COMPONENT(TPgDataSet, TDataSet)

public:
    explicit TPgDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
    ~TPgDataSet() override;
    static void DefineProperties(TPropertyDefiner<TPgDataSet>& p);

    const String& GetConnectionString() const { return FConnectionString; }
    void SetConnectionString(const String& value);
    // One SELECT (a trailing ";" is dropped).
    const String& GetSQL() const { return FSQL; }
    void SetSQL(const String& value);
    // Rows fetched at a time; at least 1, 200 by default.
    int GetPageSize() const { return FPageSize; }
    void SetPageSize(int value);
    const std::vector<TFieldValue>& Params() const { return FParams; }
    void SetParams(std::vector<TFieldValue> value) { FParams = std::move(value); }

    // The last statement sent for the cursor, for tests and logs: the
    // filter's values are never in it, only $n.
    const std::string& LastCursorSql() const { return FLastCursorSql; }
    // Pages fetched since opening.
    int PagesFetched() const { return FPagesFetched; }
    // The server process serving this dataset, 0 when not connected.
    int BackendPid() const;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalRefresh() override;
    void InternalApplyFilter() override;
    int InternalRecordCount() override;
    bool InternalHasRecord(int index) override;
    const TFieldValue& InternalValue(int index, int field) override;

private:
    class TResult;
    using TRow = std::vector<TFieldValue>;

    void CheckInactive() const;
    void Connect();
    void Disconnect();
    void Describe();
    // Ends the transaction (if any) and declares the cursor afresh.
    void StartCursor();
    // Runs `sql` with text parameters; raises (closing the dataset) on failure.
    TResult Run(const std::string& sql, const std::vector<std::string>& params = {});
    [[noreturn]] void Fail(const String& message);
    std::vector<std::string> BaseParams() const;
    std::string BaseSelect() const;
    void FetchPage(int page);
    // The held page of record `index`, fetched when missing.
    const std::vector<std::vector<TFieldValue>>& PageOf(int index);

    String FConnectionString;
    String FSQL;
    int FPageSize = 200;
    std::vector<TFieldValue> FParams;
    pg_conn* FConn = nullptr;
    bool FInTransaction = false;
    std::vector<TFilterField> FDefs;
    int FCount = -1;               // -1 until counted
    std::map<int, std::vector<TRow>> FPages;
    int FPagesFetched = 0;
    std::string FLastCursorSql;
};

}  // namespace zelan
