/*
 * Filters a dataset by the box's text and lists the matches in a drop-down grid while focus and
 * caret stay in the box. Change runs doFilter, which builds a Like filter through FilterFor, and
 * then opens or hides the list. Every close ends in ListClosed, which unfilters the dataset,
 * resets CloseLabel's Tag and marks the drop-down closed. KeyDown passes the open list's keys to
 * FormKeyDown, where FGridEntered decides whether the arrows move the grid's record. The
 * placeholder is the text of the empty unfocused box, and GetEditText reads it as empty.
 */
#include "controls/SmartEditSearch_ZEL_UNT.h"

#include <algorithm>
#include <vector>

#include "framework/classes/ClassRegistry.h"
#include "framework/data/Filter.h"
#include "framework/ui/Forms.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan::SmartEditSearch_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartEditSearch_ZEL)

const String TSmartEditSearch_ZEL::Placeholder = u"    V     \u062C\u0633\u062A\u062C\u0648 ...";

namespace {

constexpr Char PersianYeh = u'\u06CC';
constexpr Char ArabicYeh = u'\u064A';
constexpr Char PersianKaf = u'\u06A9';
constexpr Char ArabicKaf = u'\u0643';
constexpr TColor GridTextColor = static_cast<TColor>(0x313131);
constexpr TColor GridFixedColor = static_cast<TColor>(0xF5F5F5);
constexpr TFontCharset ArabicCharset = 178;
// More alternatives than this and the remaining letters match as typed: each
// alternative is one more Like per record.
constexpr std::size_t MaxAlternatives = 64;

// The text arrives by value, so the caller's string is untouched and every occurrence of `from`
// becomes `to`.
String Replaced(String text, Char from, Char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// The spellings a letter stands for under NormalizeKaf (itself first).
std::vector<Char> Spellings(Char c) {
    // Either kaf gives itself and then the other kaf: Persian kaf yields {Persian kaf, Arabic
    // kaf}.
    if (c == PersianKaf || c == ArabicKaf) return {c, c == PersianKaf ? ArabicKaf : PersianKaf};
    int digit = -1;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    if (c >= u'\u06F0' && c <= u'\u06F9') digit = c - u'\u06F0';
    if (c >= u'\u0660' && c <= u'\u0669') digit = c - u'\u0660';
    // A letter that is neither a kaf nor a digit of the three families has only itself.
    if (digit < 0) return {c};
    std::vector<Char> all{c};
    // The same digit value in the other two families is added: Arabic-Indic three (U+0663) gives
    // digit 3 and yields {U+0663, '3', U+06F3}.
    for (Char zero : {u'0', u'\u06F0', u'\u0660'})
        if (static_cast<Char>(zero + digit) != c) all.push_back(static_cast<Char>(zero + digit));
    return all;
}

// Adds every spelling of `text` to `out` (no repeats), letter by letter,
// while the count stays within MaxAlternatives.
void AddSpellings(const String& text, std::vector<String>& out) {
    // Starts from the text itself, so a text with no alternative letters adds just that text.
    std::vector<String> forms{text};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::vector<Char> letters = Spellings(text[i]);
        // A letter is left as typed when expanding would pass 64 forms. For example, four digits
        // give 3, then 9, then 27 forms, and 27 × 3 = 81 leaves the fourth digit unchanged.
        if (letters.size() == 1 || forms.size() * letters.size() > MaxAlternatives) continue;
        std::vector<String> next;
        for (const String& form : forms)
            for (Char letter : letters) {
                String variant = form;
                // Each swap replaces one character, so position i is the same letter in every
                // form.
                variant[i] = letter;
                next.push_back(std::move(variant));
            }
        forms = std::move(next);
    }
    // `out` may already hold the first pass's forms. When the text has no Persian yeh, both passes
    // produce the same forms, and the repeats are dropped here.
    for (String& form : forms)
        if (std::find(out.begin(), out.end(), form) == out.end()) out.push_back(std::move(form));
}

}  // namespace

TSmartEditSearch_ZEL::TSmartEditSearch_ZEL(TComponent* AOwner) : inherited(AOwner), FDropDown(*this) {
    SetHeight(29);
    SetStyle(csSimple);
    SetUseListPopup(false);
    GetFont()->SetCharset(ArabicCharset);
    SetParentFont(false);
    // A click also runs CloseUp_CB, which sets FDropDownClosed, so the next drop-down event opens
    // the list.
    SetOnDropDown([this](TObject* sender) { DropDown_CB(sender); });
    SetOnCloseUp([this](TObject* sender) { CloseUp_CB(sender); });
    SetOnClick([this](TObject* sender) { CloseUp_CB(sender); });

    TCustomForm* form = FDropDown.Form();
    form->SetColor(clWindow);
    // The grid belongs to the drop-down's form and is created before any property can set its data
    // source.
    FListDBGrid = new TDBGrid(form);
    FListDBGrid->SetBiDiMode(bdRightToLeft);
    FListDBGrid->SetParentColor(true);
    FListDBGrid->SetTabStop(false);  // a press on the grid leaves the focus in the box
    FListDBGrid->SetBorderStyle(bsNone);
    FListDBGrid->SetOnDblClick([this](TObject* sender) { DblClick(sender); });
    FListDBGrid->SetOnChooseRecord([this](TObject*) { doSelect(); });
    FListDBGrid->SetOptions(TDBGridOptions{dgIndicator, dgRowLines, dgRowSelect});
    FListDBGrid->SetFixedColor(GridFixedColor);
    TFont* font = FListDBGrid->GetFont();
    FListDBGrid->SetParentFont(false);
    font->SetCharset(ArabicCharset);
    font->SetColor(GridTextColor);
    // A negative height gives the character height in pixels.
    font->SetHeight(-14);
    font->SetName(u"Zelan");
    font->SetStyle(TFontStyles{fsBold});
    FListDBGrid->SetDefaultRowHeight(30);
    FDropDown.SetContent(FListDBGrid);
    // Enter goes to the grid (OnChooseRecord picks), ahead of the form's
    // default button; the box hands the list its other keys itself
    // (FormKeyDown), as Down first enters the grid.
    FDropDown.SetRoutedKeys({VK_RETURN});
    // The host's close-up runs ListClosed whatever the reason, so a press outside resets the state
    // as Esc does.
    FDropDown.SetOnCloseUp([this](TDropDownCloseReason) { ListClosed(); });

    Set_Empty(true);
    // This call runs last because the override touches the form and the grid. FBiDiMode starts at
    // bdLeftToRight, so the call is not skipped.
    SetBiDiMode(bdRightToLeft);
}

TSmartEditSearch_ZEL::~TSmartEditSearch_ZEL() = default;

void TSmartEditSearch_ZEL::DefineProperties(TPropertyDefiner<TSmartEditSearch_ZEL>& p) {
    using T = TSmartEditSearch_ZEL;
    p.Property(u"SearchDataSource", &T::GetSearchDataSource, &T::SetSearchDataSource);
    p.Property(u"CloseLabel", &T::GetCloseLabel, &T::SetCloseLabel);
    p.Property(u"SearchDataField", &T::GetSearchDataField, &T::SetSearchDataField).Default(String());
    p.Property(u"FooterDataField", &T::GetFooterDataField, &T::SetFooterDataField).Default(String());
    PublishSettingManager(p);
    p.Property(u"EditText", &T::GetEditText, &T::SetEditText).Default(String());
    p.Property(u"ShowRowNo", &T::GetShowRowNo, &T::SetShowRowNo).Default(false);
    p.Property(u"NormalizeKaf", &T::GetNormalizeKaf, &T::SetNormalizeKaf).Default(false);
    p.Property(u"OnClickBtn", &T::GetOnClickBtn, &T::SetOnClickBtn);
    p.Republish<bool>(u"ParentColor").Default(false);
    p.Republish<bool>(u"TabStop").Default(true);
    p.Property(u"OnChange", &T::GetOnChange, &T::SetOnChange);
}

String TSmartEditSearch_ZEL::FilterFor(const String& field, const String& text, bool normalizeKaf) {
    // A NUL cannot be stored in PostgreSQL text, and nothing stored holds one.
    String typed = text;
    typed.erase(std::remove(typed.begin(), typed.end(), u'\0'), typed.end());
    std::vector<String> patterns;
    // The form with Persian yeh written as Arabic yeh goes first, then the text as typed. Without
    // NormalizeKaf both are kept even when they are equal.
    for (const String& t : {Replaced(typed, PersianYeh, ArabicYeh), typed}) {
        if (normalizeKaf)
            AddSpellings(t, patterns);
        else
            patterns.push_back(t);
    }
    const String name = QuotedFilterField(field);
    String filter;
    for (const String& pattern : patterns) {
        if (!filter.empty()) filter += u" or ";
        filter += name + u" Like " + QuotedFilterString(u"%" + pattern + u"%");
    }
    return filter;
}

// Null when there is no source, or when the source has no dataset.
TDataSet* TSmartEditSearch_ZEL::SearchDataSet() const {
    TDataSource* source = GetSearchDataSource();
    return source != nullptr ? source->GetDataSet() : nullptr;
}

void TSmartEditSearch_ZEL::SetSearchDataSource(TDataSource* Value) {
    FSearchDataSource.Set(Value);
    // The grid shows the same source that SearchDataSet reads.
    FListDBGrid->SetDataSource(Value);
}

void TSmartEditSearch_ZEL::doFilter() {
    // Reads the grid's source, which matches FSearchDataSource after SetSearchDataSource or
    // SetGridOptions.
    TDataSource* source = FListDBGrid->GetDataSource();
    if (source == nullptr || source->GetDataSet() == nullptr) return;
    TDataSet* ds = source->GetDataSet();
    const String text = GetEditText();
    // An empty text, placeholder included, shows every record. The old Filter string stays but is
    // inactive.
    if (text.empty()) {
        ds->SetFiltered(false);
        return;
    }
    ds->SetFilter(FilterFor(FSearchDataField, text, FNormalizeKaf));
    ds->SetFiltered(true);
}

void TSmartEditSearch_ZEL::ClearFilter() {
    TDataSet* ds = SearchDataSet();
    if (ds == nullptr) return;
    ds->SetFiltered(false);
    // Unlike doFilter's empty case, the Filter string is cleared as well.
    ds->SetFilter(String());
}

void TSmartEditSearch_ZEL::Change() {
    // The inherited Change may run OnChange, which can destroy the control, so the weak reference
    // is checked after it.
    TControlRef<TSmartEditSearch_ZEL> self(this);
    inherited::Change();
    if (!self) return;
    // Filtering first means the IsEmpty test below sees the filtered records.
    doFilter();
    TDataSet* ds = SearchDataSet();
    if (ds == nullptr) return;
    // The placeholder is no search: it closes the list like an empty text.
    // Only the user's typing opens it: a text set by code on an unfocused
    // box neither pops up a list nor takes the focus.
    if (!ds->GetActive() || ds->IsEmpty() || GetEditText().empty())
        HideDropDown(FDropDown.Form());
    else if (!FDropDown.IsOpen() && Focused())
        ShowDropDown();
}

void TSmartEditSearch_ZEL::ShowDropDown() {
    // Columns are otherwise built by Loaded.
    if (FListDBGrid->ColumnCount() == 0) SetGridOptions();  // a box made in code, never loaded
    TCustomForm* form = FDropDown.Form();
    form->SetFont(GetFont());
    // Filtering again means Down in an empty box opens the list with every record.
    doFilter();
    // Set before Open and undone if Open fails.
    ListVisible = true;
    FGridEntered = false;
    // Example: width 200, indicator 11 and scroll bar 17 give a column of 172. A box narrower than
    // the indicator and scroll bar together gives 0.
    const int columnWidth = GetWidth() - FListDBGrid->GetIndicatorWidth() - TDBGrid::ScrollBarWidth;
    FListDBGrid->Columns(0)->SetWidth(std::max(columnWidth, 0));
    if (!FDropDown.Open(TSize{GetWidth(), DropDownHeight})) {
        ListVisible = false;
        return;
    }
    // Tag is 1 while the list is open and goes back to 0 in ListClosed.
    if (TLabel* label = GetCloseLabel()) label->SetTag(1);
    if (!Focused() && CanFocus()) SetFocus();
    // The caret goes to the end, so further typing appends.
    CaretToEnd();
}

// ListClosed runs in both branches: directly when nothing is open, or through the close-up
// otherwise.
void TSmartEditSearch_ZEL::HideDropDown(TObject* Sender) {
    if (FDropDown.IsOpen())
        FDropDown.Close(dcCancel);  // raises the close-up: ListClosed
    else
        ListClosed();
}

void TSmartEditSearch_ZEL::CloseList() { HideDropDown(FDropDown.Form()); }

void TSmartEditSearch_ZEL::ListClosed() {
    ListVisible = false;
    FGridEntered = false;
    if (TLabel* label = GetCloseLabel()) label->SetTag(0);
    ClearFilter();
    // Setting FDropDownClosed makes the next drop-down event open the list again.
    CloseUp_CB(this);
}

void TSmartEditSearch_ZEL::doSelect() {
    TControlRef<TSmartEditSearch_ZEL> self(this);
    TDataSet* ds = SearchDataSet();
    if (ds != nullptr && ds->GetActive() && !ds->IsEmpty()) {
        // Takes the field from the dataset's current record, which is the grid's selected row.
        const String value = ds->FieldByName(FSearchDataField).AsString();
        // A new text runs Change by itself; the same text runs it here, so
        // OnChange fires once either way.
        if (GetText() != value)
            SetText(value);
        else
            Change();
        if (!self) return;
        // DoExit hides the list and turns an empty text into the placeholder.
        DoExit();
        if (!self) return;
    }
    // Also reached without a dataset. When the list is already closed, ListClosed runs again,
    // which only repeats its resets.
    HideDropDown(FDropDown.Form());
    if (CanFocus()) SetFocus();
}

void TSmartEditSearch_ZEL::CaretToEnd() {
    // Puts the caret after the last character with nothing selected.
    SetSelStart(static_cast<int>(GetText().size()));
    SetSelLength(0);
}

void TSmartEditSearch_ZEL::Set_Empty(bool Flag) {
    TFont* font = GetFont();
    if (Flag) {
        font->SetStyle(TFontStyles{});
        font->SetName(u"IRYekan");
        font->SetHeight(-11);
        font->SetColor(clSilver);
        // SetText runs Change. That sees an empty EditText and so unfilters the dataset and hides
        // the list.
        SetText(Placeholder);
    } else {
        font->SetStyle(TFontStyles{fsBold});
        font->SetName(u"ZelanNum");
        font->SetHeight(-14);
        font->SetColor(clBlack);
        // Only the placeholder is removed; a real text stays.
        if (GetText() == Placeholder) SetText(String());
    }
}

String TSmartEditSearch_ZEL::GetEditText() const {
    const String& text = GetText();
    // A text typed to equal the placeholder also reads as empty.
    return text == Placeholder ? String() : text;
}

void TSmartEditSearch_ZEL::SetEditText(const String& Value) {
    // Kept so that Loaded can decide between placeholder and typing font.
    FEditText = Value;
    SetText(Value);
    if (Value.empty())
        if (TDataSet* ds = SearchDataSet()) ds->SetFiltered(false);
    // A focused box keeps the typing font. An unfocused box shows the placeholder when the value
    // is empty, replacing the empty text just set.
    Set_Empty(Focused() ? false : FEditText.empty());
}

void TSmartEditSearch_ZEL::DoEnter() {
    TControlRef<TSmartEditSearch_ZEL> self(this);
    inherited::DoEnter();
    // The inherited DoEnter may run OnEnter, which can destroy the control; only a live box drops
    // the placeholder.
    if (self) Set_Empty(false);
}

void TSmartEditSearch_ZEL::DoExit() {
    TControlRef<TSmartEditSearch_ZEL> self(this);
    inherited::DoExit();
    if (!self) return;
    HideDropDown(FDropDown.Form());
    // Only an empty text becomes the placeholder, so a typed text survives losing focus.
    if (GetText().empty()) Set_Empty(true);
}

void TSmartEditSearch_ZEL::ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
}

void TSmartEditSearch_ZEL::ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) {
    // Focus uses the style's focused color; loading and unfocusing use its normal color.
    SetColor(Manager.GetEditStyle()->GetFocusedColor());
}

void TSmartEditSearch_ZEL::ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
}

void TSmartEditSearch_ZEL::Loaded() {
    inherited::Loaded();
    // The column is built here because SearchDataField and FooterDataField are only known once
    // form data is read.
    SetGridOptions();
    Set_Empty(FEditText.empty());
}

void TSmartEditSearch_ZEL::SetGridOptions() {
    FListDBGrid->SetDataSource(GetSearchDataSource());
    // Clearing first lets repeated calls leave a single column.
    FListDBGrid->ClearColumns();
    TColumn* column = FListDBGrid->AddColumn(FSearchDataField);
    column->SetFooterFieldName(FFooterDataField);
    FListDBGrid->SetOptions(TDBGridOptions{dgIndicator, dgRowLines, dgRowSelect});
}

void TSmartEditSearch_ZEL::KeyDown(Word& Key, TShiftState Shift) {
    TControlRef<TSmartEditSearch_ZEL> self(this);
    inherited::KeyDown(Key, Shift);
    // A Key of 0 means the inherited handler has already used the key.
    if (!self || Key == 0) return;
    // Keys used by the open list are zeroed so the combo box does not act on them too.
    if (FDropDown.IsOpen() && FormKeyDown(Key, Shift)) {
        Key = 0;
        return;
    }
    // Alt+Down is left to the inherited combo handling.
    if (Key == VK_DOWN && !Shift.Contains(ssAlt)) {
        // Down is the box's own: the combo's item stepping never runs.
        Key = 0;
        // Reached only when the list is closed or FormKeyDown declined, so here Down opens the
        // list.
        ShowDropDown();
    }
}

bool TSmartEditSearch_ZEL::FormKeyDown(Word Key, TShiftState Shift) {
    // Alt combinations never reach the list.
    if (Shift.Contains(ssAlt)) return false;
    TDataSet* ds = SearchDataSet();
    switch (Key) {
        case VK_F4:
            HideDropDown(FDropDown.Form());
            return true;
        case VK_DOWN:
            // The first Down only enters the grid without moving the record; later Downs move it.
            if (!FGridEntered)
                FGridEntered = true;
            else
                FListDBGrid->KeyNavigate(Key, Shift);
            return true;
        case VK_UP:
            if (!FGridEntered) return false;
            // Up on the first record, or with no dataset, leaves the grid and returns the caret to
            // the text.
            if (ds == nullptr || ds->GetRecNo() <= 1) {
                FGridEntered = false;
                CaretToEnd();
            } else {
                FListDBGrid->KeyNavigate(Key, Shift);
            }
            return true;
        case VK_PRIOR:
        case VK_NEXT:
            if (FGridEntered) FListDBGrid->KeyNavigate(Key, Shift);
            // Outside the grid, Page Up and Page Down stay with the box.
            return FGridEntered;
        default:
            // Enter reaches the grid through the host's routed keys; Esc and letters stay with the
            // box.
            return false;
    }
}

void TSmartEditSearch_ZEL::DblClick(TObject* Sender) { doSelect(); }

void TSmartEditSearch_ZEL::DropDown_CB(TObject* Sender) {
    // FDropDownClosed starts true, so the first event opens the list.
    if (FDropDownClosed) {
        ShowDropDown();
        FDropDownClosed = false;
    } else {
        HideDropDown(FDropDown.Form());
        // ListClosed has already set the flag through CloseUp_CB; setting it here keeps the toggle
        // correct either way.
        FDropDownClosed = true;
    }
}

void TSmartEditSearch_ZEL::CloseUp_CB(TObject* Sender) {
    FDropDownClosed = true;
    Invalidate();
}

void TSmartEditSearch_ZEL::BtnClick(TObject* Sender) {
    TControlRef<TSmartEditSearch_ZEL> self(this);
    if (FDropDown.IsOpen())
        HideDropDown(FDropDown.Form());
    else
        ShowDropDown();
    // The host's handler runs after the toggle, unless the control was destroyed during it.
    if (self && FOnClickBtn) FOnClickBtn(Sender);
}

void TSmartEditSearch_ZEL::SetBiDiMode(TBiDiMode Value) {
    // FBiDiMode tracks the last value applied. A repeated value skips the form, the grid and the
    // repaint.
    if (Value == FBiDiMode) return;
    inherited::SetBiDiMode(Value);
    FBiDiMode = Value;
    FDropDown.Form()->SetBiDiMode(Value);
    FListDBGrid->SetBiDiMode(Value);
    Invalidate();
}

}  // namespace zelan::SmartEditSearch_ZEL_UNT
