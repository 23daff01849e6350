/*
 * Implements the string-list base and its vector-backed list. TStrings builds name=value lookup,
 * text splitting and joining, copying and comparison only from Get, GetObject, Count,
 * InsertObject, Delete and Clear. It brackets bulk changes in BeginUpdate and EndUpdate, which
 * call SetUpdateState only for the outermost pair. TStringList stores string and object pairs and
 * deletes owned objects when they leave the list. It raises OnChanging before each edit and
 * OnChange after it, but inside an update block it sends OnChanging once and a single OnChange
 * when the block ends, if anything changed.
 */
#include "framework/classes/Strings.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TStrings)
ZELAN_IMPLEMENT_CLASS(TStringList)

void TStrings::DefineProperties(TPropertyDefiner<TStrings>& p) {
    // The whole list is published as one string-array property, which the writer leaves out when
    // the list is empty.
    p.Property(u"Strings", &TStrings::GetStrings, &TStrings::SetStrings).Default(TStringArray{});
}

void TStrings::Put(int index, const String& s) {
    // The object is read before Delete so the replacement line keeps it, and the update bracket
    // makes the two steps one change.
    TObject* object = GetObject(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, s, object);
    EndUpdate();
}

int TStrings::AddObject(const String& s, TObject* object) {
    // Inserting at Count() puts the line last, and the returned index is its position.
    const int index = Count();
    InsertObject(index, s, object);
    return index;
}

void TStrings::AddStrings(const TStrings* source) {
    BeginUpdate();
    for (int i = 0; i < source->Count(); ++i) AddObject(source->Get(i), source->GetObject(i));
    EndUpdate();
}

int TStrings::IndexOf(StringView s) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), s)) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

namespace {

// "name=value" split at the first "="; a line without one has no name.
struct TNameValue {
    StringView Name;
    StringView Value;
    bool HasName;
};

TNameValue SplitNameValue(StringView line) {
    const auto eq = line.find(u'=');
    // A line without "=" gets an empty name and value, so Names and ValueFromIndex give "" for it.
    if (eq == StringView::npos) return {{}, {}, false};
    // Only the first "=" splits: "a=b=c" has name "a" and value "b=c".
    return {line.substr(0, eq), line.substr(eq + 1), true};
}

}  // namespace

int TStrings::IndexOfName(StringView name) const {
    for (int i = 0; i < Count(); ++i) {
        // Get returns a copy held for this pass, and the split views point into it.
        const String line = Get(i);
        const TNameValue nv = SplitNameValue(line);
        if (nv.HasName && SameText(nv.Name, name)) return i;
    }
    return -1;
}

// The view into Get's temporary is copied into a String before the temporary ends.
String TStrings::Names(int index) const { return String(SplitNameValue(Get(index)).Name); }

String TStrings::ValueFromIndex(int index) const { return String(SplitNameValue(Get(index)).Value); }

String TStrings::Values(StringView name) const {
    const int index = IndexOfName(name);
    return index < 0 ? String() : ValueFromIndex(index);
}

void TStrings::SetValue(StringView name, const String& value) {
    const int index = IndexOfName(name);
    // An empty value removes the name instead of storing "name=".
    if (value.empty()) {
        if (index >= 0) Delete(index);
        return;
    }
    const String line = String(name) + u"=" + value;
    if (index < 0)
        Add(line);
    else
        Put(index, line);
}

String TStrings::Text() const {
    String text;
    // Every line, the last one included, is followed by the break: lines "a" and "b" with a CRLF
    // break give "a\r\nb\r\n".
    for (int i = 0; i < Count(); ++i) text += Get(i) + FLineBreak;
    return text;
}

void TStrings::SetText(StringView text) {
    BeginUpdate();
    Clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of(u"\r\n", start);
        if (end == StringView::npos) {
            Add(String(text.substr(start)));
            break;
        }
        Add(String(text.substr(start, end - start)));
        // CR LF counts as one break, and a lone CR or LF as one: "a\r\nb\nc" gives a, b and c. A
        // final break adds no empty line, but "a\n\n" gives "a" and one empty line.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    EndUpdate();
}

TStringArray TStrings::GetStrings() const {
    TStringArray lines;
    lines.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i) lines.push_back(Get(i));
    return lines;
}

void TStrings::SetStrings(const TStringArray& lines) {
    BeginUpdate();
    Clear();
    for (const String& line : lines) Add(line);
    EndUpdate();
}

void TStrings::BeginUpdate() {
    // Only the first of nested BeginUpdate calls enters the update state.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // An unmatched EndUpdate at zero is ignored, so the count never goes below zero.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TStrings*>(Source);
    if (source == nullptr) return inherited::Assign(Source);
    // Assigning a list to itself returns early, because Clear would otherwise empty the source
    // before it is copied.
    if (source == this) return;
    BeginUpdate();
    Clear();
    FLineBreak = source->FLineBreak;
    AddStrings(source);
    EndUpdate();
}

bool TStrings::Equals(const TStrings* other) const {
    // Compares case-sensitively and ignores objects, unlike IndexOf.
    if (other->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other->Get(i)) return false;
    return true;
}

void TStrings::IndexError(int index) const {
    throw EStringListError(u"List index out of bounds (" + IntToStr(index) + u")");
}

TStringList::~TStringList() {
    for (const TItem& item : FItems) Release(item.Object);
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

void TStringList::Release(TObject* object) const {
    if (FOwnership == loOwnsObjects) delete object;
}

String TStringList::Get(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].S;
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].Object;
}

void TStringList::Put(int index, const String& s) {
    CheckIndex(index);
    Changing();
    FItems[static_cast<std::size_t>(index)].S = s;
    Changed();
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    TObject*& slot = FItems[static_cast<std::size_t>(index)].Object;
    // Setting the same object again keeps it; a different one releases the old object first.
    if (slot != object) Release(slot);
    slot = object;
    Changed();
}

void TStringList::InsertObject(int index, const String& s, TObject* object) {
    // Insertion accepts index == Count(), which appends.
    if (index < 0 || index > Count()) IndexError(index);
    Changing();
    FItems.insert(FItems.begin() + index, TItem{s, object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    // The object is taken before the erase and released after it, so the list no longer holds it
    // when it is deleted.
    TObject* object = FItems[static_cast<std::size_t>(index)].Object;
    FItems.erase(FItems.begin() + index);
    Release(object);
    Changed();
}

void TStringList::Clear() {
    if (FItems.empty()) return;
    Changing();
    std::vector<TItem> old;
    // The items are swapped out first, so the list is already empty while owned objects are
    // deleted.
    old.swap(FItems);
    for (const TItem& item : old) Release(item.Object);
    Changed();
}

void TStringList::SetUpdateState(bool updating) {
    // Entering an update does nothing. Leaving one resets both flags and sends the deferred
    // OnChange once.
    if (updating) return;
    const bool changed = FChangePending;
    FChangingSent = false;
    FChangePending = false;
    if (changed && FOnChange) FOnChange(this);
}

void TStringList::Changing() {
    if (FChangingSent) return;
    // Inside an update the flag suppresses further OnChanging until the block ends. Outside one it
    // stays false, so every edit notifies.
    FChangingSent = UpdateCount() > 0;
    if (FOnChanging) FOnChanging(this);
}

void TStringList::Changed() {
    // Inside an update, OnChange is deferred until EndUpdate.
    if (UpdateCount() > 0) {
        FChangePending = true;
        return;
    }
    if (FOnChange) FOnChange(this);
}

}  // namespace zelan
