/*
 * Keeps a dataset's open or closed state, its current record number with Bof and Eof flags, its
 * field objects and its filter, and leaves record storage to a subclass through the Internal*
 * methods. Each open, close, refresh, filter change or move is announced through Notify to the
 * registered TDataSource objects. Each source passes the event to its TDataLink list and then to
 * its own handler. Datasets, sources and links hold two-sided registrations, FSources and FLinks
 * vectors on one side and component references on the other, and every setter and destructor here
 * updates both sides together.
 */
#include "framework/data/DataSet.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TDataSet)
ZELAN_IMPLEMENT_CLASS(TDataSource)

// ---- TDataSet ---------------------------------------------------------------------------------

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
    // Iterates a copy because SetDataSet(nullptr) erases the source from FSources during the loop.
    const std::vector<TDataSource*> sources = FSources;
    for (TDataSource* s : sources) s->SetDataSet(nullptr);
}

void TDataSet::DefineProperties(TPropertyDefiner<TDataSet>& p) {
    p.Property(u"Filter", &TDataSet::GetFilter, &TDataSet::SetFilter).Default(String());
    p.Property(u"Filtered", &TDataSet::GetFiltered, &TDataSet::SetFiltered).Default(false);
    // Last, so a dataset read from form data opens with everything else set.
    p.Property(u"Active", &TDataSet::GetActive, &TDataSet::SetActive).Default(false);
    p.Property(u"OnFilterRecord", &TDataSet::GetOnFilterRecord, &TDataSet::SetOnFilterRecord);
}

// While form data is read, SetActive only records the wish in FStreamedActive; the dataset opens
// here, once all streamed properties are set.
void TDataSet::Loaded() {
    TComponent::Loaded();
    if (FStreamedActive) {
        // Cleared before Open, so an Open that raises does not leave a pending open behind.
        FStreamedActive = false;
        Open();
    }
}

void TDataSet::SetActive(bool value) {
    // During loading Open is deferred, because the filter and the subclass's own properties may
    // not have been read yet.
    if (ComponentState().Contains(csLoading)) {
        FStreamedActive = value;
        return;
    }
    value ? Open() : Close();
}

// State turns to dsBrowse only after InternalOpen returns, so a dataset whose open failed still
// reports itself closed and sends no events.
void TDataSet::Open() {
    if (GetActive()) return;
    try {
        InternalOpen();
    } catch (...) {
        // Undoes whatever InternalOpen had read, including fields it had already declared through
        // SetFieldDefs, before the cause is raised again.
        InternalClose();
        FFields.clear();
        throw;
    }
    FState = dsBrowse;
    Rewind();
    // StateChanged goes out before DataSetChanged, so listeners learn that the dataset is open
    // before they reread its records.
    Notify(TDataEvent::StateChanged);
    Notify(TDataEvent::DataSetChanged);
}

// Shares its reset with ClosedByFailure, which sets the state, fields, record number and flags and
// raises StateChanged.
void TDataSet::Close() {
    if (!GetActive()) return;
    InternalClose();
    ClosedByFailure();
}

void TDataSet::ClosedByFailure() {
    FState = dsInactive;
    FFields.clear();
    FRecNo = 0;
    FBof = FEof = true;
    Notify(TDataEvent::StateChanged);
}

// Keeps RecNo within the new count. With keep 7 and a count of 5 RecNo becomes 5, with keep 0 and
// a count of 3 it becomes 1, and with a count of 0 it becomes 0 with Bof and Eof both set.
void TDataSet::Refresh() {
    CheckActive();
    const int keep = FRecNo;
    InternalRefresh();
    const int count = InternalRecordCount();
    FRecNo = std::min(std::max(keep, 1), count);
    FBof = FEof = count == 0;
    Notify(TDataEvent::DataSetChanged);
}

void TDataSet::CheckActive() const {
    if (!GetActive()) throw EDatabaseError(u"Cannot perform this operation on a closed dataset");
}

// Default test that counts all records; a subclass may override it to answer without counting.
bool TDataSet::InternalHasRecord(int index) { return index >= 0 && index < InternalRecordCount(); }

// RecNo becomes 1 if there is a record at index 0 and 0 otherwise; Eof is set only for an empty
// dataset.
void TDataSet::Rewind() {
    FRecNo = InternalHasRecord(0) ? 1 : 0;
    FBof = true;
    FEof = FRecNo == 0;
}

int TDataSet::RecordCount() { return GetActive() ? InternalRecordCount() : 0; }

void TDataSet::SetRecNo(int value) {
    CheckActive();
    const int count = InternalRecordCount();
    // Out-of-range values clamp: with 5 records, 9 gives 5 and -2 gives 1. The flags are reset
    // even when RecNo stays the same, and RecordMoved is raised only on a real change.
    const int target = count == 0 ? 0 : std::clamp(value, 1, count);
    FBof = FEof = count == 0;
    if (target == FRecNo) return;
    FRecNo = target;
    Notify(TDataEvent::RecordMoved);
}

void TDataSet::First() {
    CheckActive();
    const int before = FRecNo;
    Rewind();
    if (FRecNo != before) Notify(TDataEvent::RecordMoved);
}

void TDataSet::Last() {
    CheckActive();
    const int before = FRecNo;
    // RecNo becomes the count, so an empty dataset gets 0, and Bof is set only in that case.
    FRecNo = InternalRecordCount();
    FEof = true;
    FBof = FRecNo == 0;
    if (FRecNo != before) Notify(TDataEvent::RecordMoved);
}

int TDataSet::MoveBy(int distance) {
    CheckActive();
    // An empty dataset has no current record, so any move returns 0 and leaves both flags set.
    if (FRecNo == 0) {
        FBof = FEof = true;
        return 0;
    }
    // Computed in long long, so that a large distance added to RecNo cannot overflow int.
    const long long wanted = static_cast<long long>(FRecNo) + distance;
    // A move that lands on a record needs no count (a server dataset counts slowly).
    const bool lands = wanted >= 1 && wanted <= 0x7FFFFFFF && InternalHasRecord(static_cast<int>(wanted) - 1);
    const int target = lands ? static_cast<int>(wanted)
                             : static_cast<int>(std::clamp<long long>(wanted, 1, InternalRecordCount()));
    // With RecNo 1, Prior gives wanted 0, which sets Bof and leaves Eof clear, because wanted is
    // not above 1; a move that lands on a record clears both flags.
    FBof = wanted < 1;
    FEof = !lands && wanted > 1;
    const int moved = target - FRecNo;
    FRecNo = target;
    // Only a real change notifies, so a blocked Next at the last record raises no event.
    if (moved != 0) Notify(TDataEvent::RecordMoved);
    return moved;
}

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return *FFields[static_cast<std::size_t>(index)];
}

TField* TDataSet::FindField(StringView name) const {
    // Linear search that ignores letter case; with duplicate names, the first field in order wins.
    for (const auto& f : FFields)
        if (SameText(f->FieldName(), name)) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(StringView name) const {
    TField* f = FindField(name);
    if (f == nullptr) throw EDatabaseError(u"Field '" + String(name) + u"' not found");
    return *f;
}

// Each field's Index is its position in defs. Clearing destroys the TField objects made before.
void TDataSet::SetFieldDefs(const std::vector<TFilterField>& defs) {
    FFields.clear();
    for (const TFilterField& d : defs)
        FFields.push_back(std::make_unique<TField>(*this, d.Name, d.Type, static_cast<int>(FFields.size())));
}

std::vector<TFilterField> TDataSet::FieldDefs() const {
    std::vector<TFilterField> defs;
    for (const auto& f : FFields) defs.push_back({f->FieldName(), f->DataType()});
    return defs;
}

const TFieldValue& TDataSet::RecordValue(int recNo, int field) {
    CheckActive();
    // recNo counts from 1 and is turned into a 0-based index. The record check goes through
    // InternalHasRecord, so a dataset that counts slowly is not counted here.
    if (field < 0 || field >= FieldCount() || !InternalHasRecord(recNo - 1))
        throw EDatabaseError(u"Record " + IntToStr(recNo) + u", field " + IntToStr(field) + u" out of range");
    return InternalValue(recNo - 1, field);
}

const TFieldValue& TDataSet::CurrentValue(int field) {
    CheckActive();
    // RecNo 0 on an open dataset means there are no records.
    if (FRecNo == 0) throw EDatabaseError(u"The dataset is empty: there is no current record");
    return RecordValue(FRecNo, field);
}

// ---- Filter -----------------------------------------------------------------------------------

void TDataSet::SetFilter(const String& value) {
    // Writing the text it already holds does nothing, so nothing is parsed or reapplied.
    if (value == FFilter) return;
    std::unique_ptr<TFilterNode> tree;
    // Parsing happens before any state changes, so a syntax error leaves the old filter in force.
    // Empty text gives a null tree, which means no filter.
    if (!value.empty()) tree = ParseFilter(value);
    String text = value;
    ChangeFilter(&tree, &text, FFiltered);
}

void TDataSet::SetFiltered(bool value) {
    if (value != FFiltered) ChangeFilter(nullptr, nullptr, value);
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent value) {
    // The new handler goes in first because InternalApplyFilter reads FOnFilterRecord; the old one
    // is kept for restoring.
    TFilterRecordEvent old = std::exchange(FOnFilterRecord, std::move(value));
    if (!GetActive() || !FFiltered) return;
    try {
        // Reapplied only while open and filtered, since a handler does not act otherwise.
        ChangeFilter(nullptr, nullptr, true);
    } catch (...) {
        // ChangeFilter restores only the tree, text and flag it swapped, so the handler is put
        // back here.
        FOnFilterRecord = std::move(old);
        throw;
    }
}

void TDataSet::ChangeFilter(std::unique_ptr<TFilterNode>* tree, String* text, bool filtered) {
    // The new tree and text trade places with the old ones, so a failure can trade back.
    auto trade = [&] {
        if (tree != nullptr) std::swap(FFilterTree, *tree);
        if (text != nullptr) std::swap(FFilter, *text);
        // After this swap `filtered` holds the previous flag and FFiltered the new one; swapping a
        // second time restores both.
        std::swap(FFiltered, filtered);
    };
    trade();
    // A text changed while the filter is off changes no record.
    if (!GetActive() || (!FFiltered && !filtered)) return;
    try {
        InternalApplyFilter();
    } catch (...) {
        trade();
        throw;
    }
    // The record set may be entirely different, so position returns to the first record.
    Rewind();
    Notify(TDataEvent::DataSetChanged);
}

bool TDataSet::AcceptRecord() {
    // The handler sees Accept as true and clears it to drop the record being read through
    // CurrentValue.
    bool accept = true;
    FOnFilterRecord(this, accept);
    return accept;
}

void TDataSet::Notify(TDataEvent event) {
    // Iterates a copy so a handler may attach or detach sources. The find skips any source removed
    // by an earlier handler in the same round.
    const std::vector<TDataSource*> sources = FSources;
    for (TDataSource* s : sources)
        if (std::find(FSources.begin(), FSources.end(), s) != FSources.end()) s->DataEvent(event);
}

// ---- TDataSource ------------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

// Leaves the dataset first, then detaches every link. It iterates a copy, because SetDataSource
// erases from FLinks.
TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* link : links) link->SetDataSource(nullptr);
}

void TDataSource::DefineProperties(TPropertyDefiner<TDataSource>& p) {
    p.Property(u"DataSet", &TDataSource::GetDataSet, &TDataSource::SetDataSet);
    p.Property(u"OnDataChange", &TDataSource::GetOnDataChange, &TDataSource::SetOnDataChange);
    p.Property(u"OnRecordMoved", &TDataSource::GetOnRecordMoved, &TDataSource::SetOnRecordMoved);
    p.Property(u"OnStateChange", &TDataSource::GetOnStateChange, &TDataSource::SetOnStateChange);
}

void TDataSource::SetDataSet(TDataSet* value) {
    TDataSet* old = FDataSet.Get();
    // The early return keeps a source from being listed twice in one dataset's FSources.
    if (old == value) return;
    if (old != nullptr) std::erase(old->FSources, this);
    FDataSet.Set(value);
    if (value != nullptr) value->FSources.push_back(this);
    // Raised even when the new dataset is null, so links recheck Active after any rebinding.
    DataEvent(TDataEvent::StateChanged);
}

void TDataSource::DataEvent(TDataEvent event) {
    // Same copy-and-recheck pattern as TDataSet::Notify, for links removed by another link's
    // handler.
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* link : links)
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) link->DataEvent(event);
    // The links are told first and the source's own handler after. DataSetChanged falls to
    // OnDataChange.
    const TNotifyEvent& handler = event == TDataEvent::StateChanged    ? FOnStateChange
                                  : event == TDataEvent::RecordMoved ? FOnRecordMoved
                                                                      : FOnDataChange;
    if (handler) handler(this);
}

// ---- TDataLink --------------------------------------------------------------------------------

TDataLink::~TDataLink() {
    // Unregisters so the source never calls a destroyed link.
    if (TDataSource* s = FSource.Get()) std::erase(s->FLinks, this);
}

// Mirrors TDataSource::SetDataSet: it unregisters from the old list, registers with the new one,
// then raises StateChanged on this link alone.
void TDataLink::SetDataSource(TDataSource* value) {
    TDataSource* old = FSource.Get();
    if (old == value) return;
    if (old != nullptr) std::erase(old->FLinks, this);
    FSource.Set(value);
    if (value != nullptr) value->FLinks.push_back(this);
    DataEvent(TDataEvent::StateChanged);
}

// Null when there is no source or the source has no dataset.
TDataSet* TDataLink::DataSet() const { return FSource.Get() != nullptr ? FSource->GetDataSet() : nullptr; }

bool TDataLink::Active() const {
    TDataSet* ds = DataSet();
    return ds != nullptr && ds->GetActive();
}

}  // namespace zelan
