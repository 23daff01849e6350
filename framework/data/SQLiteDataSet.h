#pragma once
// The embedded dataset: a query on a SQLite database (a file, or
// ":memory:"), with bound parameters, whose result is held in memory
// (TMemDataSet) so that filtering never goes back to the database.
//
// Field types come from the declared column types (INT... integer;
// REAL, FLOA..., DOUB..., NUMERIC, DECIMAL float; anything else text) or,
// for expressions, from the first record's values. A value keeps its stored
// type, as SQLite keeps it.

#include <memory>
#include <string>
#include <vector>

#include "framework/data/MemDataSet.h"

struct sqlite3;

namespace zelan {

// One SQLite connection, shared by datasets and by the program's own
// statements (creating tables, filling them).
class TSQLiteDatabase {
public:
    // Opens or creates `path` (":memory:" for a private in-memory database).
    // Raises EDatabaseError with SQLite's message.
    explicit TSQLiteDatabase(const String& path);
    ~TSQLiteDatabase();
    TSQLiteDatabase(const TSQLiteDatabase&) = delete;
    TSQLiteDatabase& operator=(const TSQLiteDatabase&) = delete;

    // Runs one statement with `params` bound to ?1..?n; returns the rows it
    // changed. Raises EDatabaseError with SQLite's message.
    int Execute(const String& sql, const std::vector<TFieldValue>& params = {});
    // Runs a script of statements without parameters.
    void ExecuteScript(const String& sql);
    // Runs a query and returns its field definitions and columns of values.
    void Query(const String& sql, const std::vector<TFieldValue>& params, std::vector<TFilterField>& fields,
               std::vector<std::vector<TFieldValue>>& columns);

    sqlite3* Handle() const { return FDb; }

private:
    [[noreturn]] void Fail(const String& what) const;

    sqlite3* FDb = nullptr;
};

class TSQLiteDataSet : public TMemDataSet {
    ZELAN_COMPONENT(TSQLiteDataSet, TMemDataSet)

public:
    explicit TSQLiteDataSet(TComponent* AOwner) : TMemDataSet(AOwner) {}
    ~TSQLiteDataSet() override;
    // DatabaseName and SQL. Form data opens an Active dataset once loaded,
    // so the order of the properties does not matter.
    static void DefineProperties(TPropertyDefiner<TSQLiteDataSet>& p);

    // The file to open, or ":memory:". Ignored while a Connection is set.
    const String& GetDatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const String& value);
    const String& GetSQL() const { return FSQL; }
    void SetSQL(const String& value);
    // Values bound to ?1..?n of the SQL when the dataset opens or refreshes.
    const std::vector<TFieldValue>& Params() const { return FParams; }
    void SetParams(std::vector<TFieldValue> value) { FParams = std::move(value); }
    // A connection the program opened (for ":memory:" databases it filled
    // itself); null to open DatabaseName.
    void SetConnection(std::shared_ptr<TSQLiteDatabase> value);
    const std::shared_ptr<TSQLiteDatabase>& Connection() const { return FConnection; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalRefresh() override;

private:
    void ReadRecords();
    void CheckInactive() const;

    String FDatabaseName;
    String FSQL;
    std::vector<TFieldValue> FParams;
    std::shared_ptr<TSQLiteDatabase> FConnection;
    std::shared_ptr<TSQLiteDatabase> FOwnConnection;
};

}  // namespace zelan
