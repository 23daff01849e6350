#pragma once
// Datasets: a table of records, one of them current, with the fields of the
// current record, a filter, and data sources that tell bound controls about
// every change.
//
// Records count from 1: RecNo is 1..RecordCount while the dataset is open
// and not empty, 0 otherwise. Moving follows the classic rules: Next on the
// last record stays there and sets Eof, Prior on the first sets Bof, First
// sets Bof, Last sets Eof, and any other move clears both; so
//     ds->First(); while (!ds->Eof()) { ...; ds->Next(); }
// visits every record once.
//
// Filter holds a text of the filter language (Filter.h) and Filtered turns
// it on. A syntax error raises EFilterError when Filter is written; a field
// the dataset lacks, or a type mismatch, when the filter is applied (on
// opening, or on writing Filter or Filtered while open). A failed write
// leaves the previous filter (and OnFilterRecord handler) in force.
// OnFilterRecord, when set and Filtered is on, is asked about each record
// the text lets through.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/classes/Component.h"
#include "framework/classes/Properties.h"
#include "framework/data/Field.h"
#include "framework/data/FilterEval.h"

namespace zelan {

ZELAN_ENUM(TDataSetState, std::uint8_t, dsInactive, dsBrowse)

class TDataSet;
class TDataSource;

// Accept starts true; the handler reads the record through the fields.
using TFilterRecordEvent = std::function<void(TDataSet* DataSet, bool& Accept)>;

enum class TDataEvent : std::uint8_t {
    DataSetChanged,  // opened, refreshed or filtered: records may all differ
    RecordMoved,     // RecNo changed
    StateChanged,    // opened or closed
};

class TDataSet : public TComponent {
    ZELAN_COMPONENT(TDataSet, TComponent)

public:
    explicit TDataSet(TComponent* AOwner);
    // Detaches the data sources. A subclass closes itself in its own
    // destructor, while its storage is still whole.
    ~TDataSet() override;
    // Active (opened after form data is loaded), Filter, Filtered and OnFilterRecord.
    static void DefineProperties(TPropertyDefiner<TDataSet>& p);

    // Opening an open dataset or closing a closed one does nothing. A failed
    // Open leaves the dataset closed and raises the cause.
    void Open();
    void Close();
    bool GetActive() const { return FState != dsInactive; }
    void SetActive(bool value);
    TDataSetState State() const { return FState; }
    // Reads the records again (runs the query again), keeping the filter and,
    // as far as there are records, RecNo.
    void Refresh();

    // The records that pass the filter; 0 when closed.
    int RecordCount();
    bool IsEmpty() { return RecordCount() == 0; }
    int GetRecNo() const { return FRecNo; }
    // Moves to record `value`, clamped to 1..RecordCount; clears Bof and Eof.
    // Raises EDatabaseError when closed.
    void SetRecNo(int value);
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves `distance` records, no further than the first or the last, and
    // returns how far it went. Trying to pass the last sets Eof, the first Bof.
    int MoveBy(int distance);
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    // Raise EListError outside 0..FieldCount()-1.
    TField& Fields(int index) const;
    // The field named `name` (letter case ignored), or null.
    TField* FindField(StringView name) const;
    // Raises EDatabaseError "Field 'x' not found" when there is none.
    TField& FieldByName(StringView name) const;

    const String& GetFilter() const { return FFilter; }
    void SetFilter(const String& value);
    bool GetFiltered() const { return FFiltered; }
    void SetFiltered(bool value);
    const TFilterRecordEvent& GetOnFilterRecord() const { return FOnFilterRecord; }
    void SetOnFilterRecord(TFilterRecordEvent value);

    // The value of field `field` in record `recNo` (from 1), for controls that
    // show many records at once. Raises EDatabaseError when closed or out of range.
    const TFieldValue& RecordValue(int recNo, int field);
    // The value of field `field` in the current record (TField::Value).
    virtual const TFieldValue& CurrentValue(int field);

protected:
    // Reads the records and declares the fields (SetFieldDefs) with the
    // current filter (ActiveFilter()) applied. Raises on failure.
    virtual void InternalOpen() = 0;
    // Frees the records; must not raise.
    virtual void InternalClose() = 0;
    virtual void InternalRefresh() = 0;
    // Applies ActiveFilter() (and OnFilterRecord) to the open dataset. On
    // failure it raises and keeps the records it had.
    virtual void InternalApplyFilter() = 0;
    virtual int InternalRecordCount() = 0;
    // Whether record `index` (from 0) exists; a dataset that counts slowly
    // answers without counting.
    virtual bool InternalHasRecord(int index);
    // `index` from 0, within InternalRecordCount().
    virtual const TFieldValue& InternalValue(int index, int field) = 0;

    // The parsed filter to apply, or null when there is none (Filtered off or
    // the text empty).
    const TFilterNode* ActiveFilter() const { return FFiltered ? FFilterTree.get() : nullptr; }
    bool FilterRecordActive() const { return FFiltered && static_cast<bool>(FOnFilterRecord); }
    // Runs OnFilterRecord on the current values of CurrentValue; true to keep.
    bool AcceptRecord();
    // Replaces the fields; the dataset's order.
    void SetFieldDefs(const std::vector<TFilterField>& defs);
    std::vector<TFilterField> FieldDefs() const;
    // Marks the dataset closed after its connection failed, telling the
    // sources; the subclass has already let go of its storage.
    void ClosedByFailure();
    void Loaded() override;
    void Notify(TDataEvent event);

private:
    friend class TDataSource;

    void CheckActive() const;
    // After the records changed: RecNo to 1 (or 0) and Bof set.
    void Rewind();
    // Applies a new filter state (a null tree or text keeps the current
    // one), restoring the old state when applying raises.
    void ChangeFilter(std::unique_ptr<TFilterNode>* tree, String* text, bool filtered);

    TDataSetState FState = dsInactive;
    bool FStreamedActive = false;
    int FRecNo = 0;
    bool FBof = true;
    bool FEof = true;
    std::vector<std::unique_ptr<TField>> FFields;
    String FFilter;
    std::unique_ptr<TFilterNode> FFilterTree;
    bool FFiltered = false;
    TFilterRecordEvent FOnFilterRecord;
    std::vector<TDataSource*> FSources;
};

class TDataLink;

// Connects bound controls (through their TDataLink) to a dataset and raises
// events of its own: OnStateChange (opened or closed), OnDataChange (the
// records changed: opened, refreshed, filtered) and OnRecordMoved (RecNo
// changed).
class TDataSource : public TComponent {
    ZELAN_COMPONENT(TDataSource, TComponent)

public:
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;
    static void DefineProperties(TPropertyDefiner<TDataSource>& p);

    TDataSet* GetDataSet() const { return FDataSet.Get(); }
    void SetDataSet(TDataSet* value);

    const TNotifyEvent& GetOnDataChange() const { return FOnDataChange; }
    void SetOnDataChange(TNotifyEvent value) { FOnDataChange = std::move(value); }
    const TNotifyEvent& GetOnRecordMoved() const { return FOnRecordMoved; }
    void SetOnRecordMoved(TNotifyEvent value) { FOnRecordMoved = std::move(value); }
    const TNotifyEvent& GetOnStateChange() const { return FOnStateChange; }
    void SetOnStateChange(TNotifyEvent value) { FOnStateChange = std::move(value); }

private:
    friend class TDataSet;
    friend class TDataLink;

    void DataEvent(TDataEvent event);

    TComponentRef<TDataSet> FDataSet{this};
    std::vector<TDataLink*> FLinks;
    TNotifyEvent FOnDataChange;
    TNotifyEvent FOnRecordMoved;
    TNotifyEvent FOnStateChange;
};

// A control's connection to a data source; the control derives from it (or
// owns one) and hears every event of the source's dataset. The holder is the
// component the reference to the source belongs to.
class TDataLink {
public:
    explicit TDataLink(TComponent* holder) : FSource(holder) {}
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* GetDataSource() const { return FSource.Get(); }
    void SetDataSource(TDataSource* value);
    // The source's dataset, or null.
    TDataSet* DataSet() const;
    // True while the dataset is open.
    bool Active() const;

protected:
    friend class TDataSource;
    // Called for every event of the dataset, and with StateChanged when the
    // link gets or loses its source or the source its dataset.
    virtual void DataEvent(TDataEvent event) = 0;

private:
    TComponentRef<TDataSource> FSource;
};

}  // namespace zelan
