#pragma once
// The search edit: a one-line box bound to a dataset. Each change of the
// text filters the dataset on SearchDataField and shows the matches in a
// grid that hangs below the box (above it when the screen has no room
// below), through the framework's drop-down host: the keyboard focus and
// the caret stay in the box, so typing goes on while the list shows.
//
// The filter. For the typed text T the dataset's Filter becomes
//     F Like '%T1%' or F Like '%T%'
// with T1 = T with Persian yeh (U+06CC) written as Arabic yeh (U+064A), so
// names stored with either letter are found. Both patterns are string
// literals of the filter language (quotes doubled) and the field is a
// quoted field reference: nothing typed (quotes, %, brackets, keywords,
// control characters) changes the filter's structure, and the datasets
// never paste it into SQL. With NormalizeKaf the patterns also match Arabic
// kaf (U+0643) for Persian kaf (U+06A9) and the reverse, and Persian or
// Arabic-Indic digits for ASCII ones, through more alternatives of the same
// form. A % or _ typed is a wildcard of the pattern, as in every Like.
//
// Keys in the box. Down opens the list (every record when the box is empty)
// and, with the list open, enters the grid; in the grid Down, Up, Page Up
// and Page Down move the current record, and Up on the first record leaves
// the grid again. Enter picks the current record (doSelect), Esc closes,
// Tab leaves the box and closes. A double-click on a row picks it.
//
// Picking puts the record's SearchDataField value into the box, runs
// Change (OnChange; the dataset is filtered on the picked text) and DoExit
// (OnExit), then closes the list and focuses the box.
//
// Every way the list closes (Esc, a pick, focus loss, a press outside,
// CloseList) goes through HideDropDown: the dataset is left unfiltered and
// CloseLabel's Tag returns to 0. Without a data source or dataset the steps
// that need one are skipped.
//
// The empty, unfocused box shows the placeholder (grey, 11 pixels,
// "IRYekan"); it is the control's text then, and EditText hides it.

#include "controls/SmartDateEdit_ZEL_UNT.h"
#include "framework/data/DBGrids.h"
#include "framework/stdctrls/ComboBox.h"
#include "framework/stdctrls/Label.h"
#include "framework/ui/DropDown.h"
#include "style/StyledControl.h"

namespace zelan::SmartEditSearch_ZEL_UNT {

// The unit's drop button is the date edit's: the same class (the search
// edit makes none itself).
using TDropButton = SmartDateEdit_ZEL_UNT::TDropButton;

class TSmartEditSearch_ZEL : public TStyledControl<TCustomComboBox> {
    ZELAN_COMPONENT(TSmartEditSearch_ZEL, TStyledControl<TCustomComboBox>)

public:
    static constexpr int DropDownHeight = 155;
    static const String Placeholder;

    explicit TSmartEditSearch_ZEL(TComponent* AOwner);
    ~TSmartEditSearch_ZEL() override;
    static void DefineProperties(TPropertyDefiner<TSmartEditSearch_ZEL>& p);

    // The filter for `text` on `field` (see the top of the file).
    static String FilterFor(const String& field, const String& text, bool normalizeKaf);

    bool ListVisible = false;

    void CloseList();

    void SetBiDiMode(TBiDiMode Value) override;
    TDataSource* GetSearchDataSource() const { return FSearchDataSource.Get(); }
    void SetSearchDataSource(TDataSource* Value);
    TLabel* GetCloseLabel() const { return FCloseLabel.Get(); }
    void SetCloseLabel(TLabel* Value) { FCloseLabel.Set(Value); }
    const String& GetSearchDataField() const { return FSearchDataField; }
    void SetSearchDataField(const String& Value) { FSearchDataField = Value; }
    const String& GetFooterDataField() const { return FFooterDataField; }
    void SetFooterDataField(const String& Value) { FFooterDataField = Value; }
    // The text without the placeholder.
    String GetEditText() const;
    void SetEditText(const String& Value);
    bool GetShowRowNo() const { return FShowRowNo; }
    void SetShowRowNo(bool Value) { FShowRowNo = Value; }
    bool GetNormalizeKaf() const { return FNormalizeKaf; }
    void SetNormalizeKaf(bool Value) { FNormalizeKaf = Value; }
    const TNotifyEvent& GetOnClickBtn() const { return FOnClickBtn; }
    void SetOnClickBtn(TNotifyEvent Value) { FOnClickBtn = std::move(Value); }

    TDBGrid* Grid() const { return FListDBGrid; }
    TDropDown& DropDownHost() { return FDropDown; }
    // True while the arrow keys move the grid's record (Down with the list open).
    bool GridEntered() const { return FGridEntered; }

    // Toggle the list (the inherited drop-down event, a press on a button).
    void DropDown_CB(TObject* Sender);
    void CloseUp_CB(TObject* Sender);
    // Nothing in the control calls it: a host's button toggles the list through it.
    virtual void BtnClick(TObject* Sender);

protected:
    void doFilter();
    void ClearFilter();
    void doSelect();
    void ShowDropDown();
    void HideDropDown(TObject* Sender);
    void SetGridOptions();
    void Set_Empty(bool Flag);
    void DblClick(TObject* Sender);

    void Change() override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Loaded() override;
    void ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) override;

private:
    TDataSet* SearchDataSet() const;
    // The keys of the open list, handed over by the box; true when used.
    bool FormKeyDown(Word Key, TShiftState Shift);
    // The list closed, however: the bookkeeping of HideDropDown.
    void ListClosed();
    void CaretToEnd();

    TDropDown FDropDown;
    TDBGrid* FListDBGrid = nullptr;
    TComponentRef<TDataSource> FSearchDataSource{this};
    TComponentRef<TLabel> FCloseLabel{this};
    String FSearchDataField;
    String FFooterDataField;
    bool FDropDownClosed = true;
    TBiDiMode FBiDiMode = bdLeftToRight;
    TNotifyEvent FOnClickBtn;
    String FEditText;
    bool FShowRowNo = false;
    bool FNormalizeKaf = false;
    bool FGridEntered = false;
};

}  // namespace zelan::SmartEditSearch_ZEL_UNT
