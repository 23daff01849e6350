/*
 * Holds records column by column and filters them in memory. The store is filled while closed,
 * either through DefineFields and AppendRecord or through HoldRecords, and opening publishes FDefs
 * and applies the filter. Select compiles the active filter against FDefs and runs it over every
 * held row. It can then ask OnFilterRecord through AcceptRecord, with FTesting naming the row
 * under test. FView maps visible indexes to held rows and stays null when nothing filters.
 */
#include "framework/data/MemDataSet.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TMemDataSet)

TMemDataSet::~TMemDataSet() { Close(); }

void TMemDataSet::DefineFields(const std::vector<TFilterField>& fields) {
    if (GetActive()) throw EDatabaseError(u"Cannot change the fields of an open dataset");
    // One empty column per field, so FHeldCount becomes 0 and any view or text cache is dropped:
    // three fields give three empty columns.
    HoldRecords(fields, std::vector<std::vector<TFieldValue>>(fields.size()));
}

void TMemDataSet::AppendRecord(std::vector<TFieldValue> values) {
    if (GetActive()) throw EDatabaseError(u"Cannot append to an open dataset");
    if (values.size() != FDefs.size())
        throw EDatabaseError(u"A record needs one value per field");
    for (std::size_t f = 0; f < values.size(); ++f) FColumns[f].push_back(std::move(values[f]));
    ++FHeldCount;
    // The cached text columns no longer match the rows; MakeTexts rebuilds them on the next
    // filtering.
    FTexts.clear();
}

void TMemDataSet::HoldRecords(std::vector<TFilterField> fields, std::vector<std::vector<TFieldValue>> columns) {
    FDefs = std::move(fields);
    FColumns = std::move(columns);
    // The count comes from the first column, so every column must hold the same number of rows;
    // with no fields it is 0.
    FHeldCount = FColumns.empty() ? 0 : static_cast<int>(FColumns[0].size());
    // Old view indexes would point into the replaced columns.
    FView.reset();
    FTexts.clear();
}

void TMemDataSet::ReleaseRecords() { HoldRecords({}, {}); }

void TMemDataSet::InternalOpen() {
    SetFieldDefs(FDefs);
    InternalApplyFilter();
}

void TMemDataSet::InternalClose() { FView.reset(); }

void TMemDataSet::InternalRefresh() { InternalApplyFilter(); }

void TMemDataSet::MakeTexts() {
    // Built once, then kept until AppendRecord or HoldRecords clears it.
    if (!FTexts.empty()) return;
    FTexts.resize(FColumns.size());
    for (std::size_t f = 0; f < FColumns.size(); ++f)
        if (FDefs[f].Type == ftString) FTexts[f] = MakeTextColumn(FColumns[f]);
}

std::vector<int> TMemDataSet::Select() {
    std::unique_ptr<TCompiledFilter> compiled;
    if (ActiveFilter() != nullptr) {
        compiled = std::make_unique<TCompiledFilter>(*ActiveFilter(), FDefs);
        MakeTexts();
    }
    const bool ask = FilterRecordActive();
    std::vector<int> view;
    for (int row = 0; row < FHeldCount; ++row) {
        // Filter runs before OnFilterRecord, so the handler only sees rows the Filter accepted.
        if (compiled && !compiled->Matches(FColumns, row, FTexts)) continue;
        if (ask) {
            // No view index exists yet, so CurrentValue reads this held row through FTesting; it
            // is reset on both the normal and the exception path.
            FTesting = row;
            bool accept = false;
            try {
                accept = AcceptRecord();
            } catch (...) {
                FTesting = -1;
                throw;
            }
            FTesting = -1;
            if (!accept) continue;
        }
        view.push_back(row);
    }
    return view;
}

void TMemDataSet::InternalApplyFilter() {
    // With nothing filtering, no row list is built and indexes map straight to held rows.
    if (ActiveFilter() == nullptr && !FilterRecordActive()) {
        FView.reset();
        return;
    }
    FView = std::make_unique<std::vector<int>>(Select());
}

int TMemDataSet::InternalRecordCount() { return FView ? static_cast<int>(FView->size()) : FHeldCount; }

const TFieldValue& TMemDataSet::InternalValue(int index, int field) {
    // With a view of {2, 5, 9}, index 1 reads held row 5.
    const int row = FView ? (*FView)[static_cast<std::size_t>(index)] : index;
    return FColumns[static_cast<std::size_t>(field)][static_cast<std::size_t>(row)];
}

const TFieldValue& TMemDataSet::CurrentValue(int field) {
    if (FTesting < 0) return TDataSet::CurrentValue(field);
    if (field < 0 || field >= static_cast<int>(FColumns.size()))
        throw EDatabaseError(u"Field " + IntToStr(field) + u" out of range");
    return FColumns[static_cast<std::size_t>(field)][static_cast<std::size_t>(FTesting)];
}

}  // namespace zelan
