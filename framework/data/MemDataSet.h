#pragma once
// A dataset whose records are held in memory, column by column, and
// filtered there: the filter is compiled once and run over the held
// records, so a new filter costs no trip to a database. TMemDataSet takes
// its records from the program (SetFieldDefs, AppendRecord); the SQLite
// dataset fills the same store from a query.

#include <vector>

#include "framework/data/DataSet.h"

namespace zelan {

class TMemDataSet : public TDataSet {
    ZELAN_COMPONENT(TMemDataSet, TDataSet)

public:
    explicit TMemDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
    ~TMemDataSet() override;

    // The program's own records: define the fields, then append. Defining
    // fields clears the records; both raise EDatabaseError while open.
    void DefineFields(const std::vector<TFilterField>& fields);
    // One value per field, in field order.
    void AppendRecord(std::vector<TFieldValue> values);

    // The held records, filtered or not.
    int HeldCount() const { return FHeldCount; }
    const TFieldValue& CurrentValue(int field) override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalRefresh() override;
    void InternalApplyFilter() override;
    int InternalRecordCount() override;
    const TFieldValue& InternalValue(int index, int field) override;

    // For subclasses that read records from elsewhere: replace the store.
    void HoldRecords(std::vector<TFilterField> fields, std::vector<std::vector<TFieldValue>> columns);
    void ReleaseRecords();

private:
    // The held records that pass the filter, as indexes into the columns.
    std::vector<int> Select();
    void MakeTexts();

    std::vector<TFilterField> FDefs;
    std::vector<std::vector<TFieldValue>> FColumns;
    // The text fields' strings end to end, made on the first filtering.
    std::vector<TTextColumn> FTexts;
    int FHeldCount = 0;
    // Null while everything passes.
    std::unique_ptr<std::vector<int>> FView;
    // The held record OnFilterRecord is asked about, -1 outside filtering.
    int FTesting = -1;
};

}  // namespace zelan
