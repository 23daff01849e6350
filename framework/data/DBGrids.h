#pragma once
// The data grid: the records of a data source's dataset in rows, one column
// per TColumn, read only.
//
// Layout, from the top: the title row (dgTitles), the data rows, and a
// footer row when some column names a FooterFieldName, which shows that
// field's value in the current record. The indicator column (dgIndicator)
// shows each record's number. Columns run from the left edge, or from the
// right edge when the grid's alignment is right to left; the indicator
// comes first and the vertical scroll bar sits at the far side.
//
// The current row is the dataset's RecNo, both ways: a move of the dataset
// scrolls the row into view, and a press on a row or a key moves the
// dataset. Keys: Up, Down, Page Up, Page Down, Ctrl+Home (first record),
// Ctrl+End (last record), Home / End (the same in whole-row selection, else
// the first and last column), Left / Right (the column, without whole-row
// selection) and Enter (OnChooseRecord). A double-click on a data row raises
// OnDblClick. The wheel and the scroll bar (its track pages, its thumb
// drags) scroll the rows without moving the dataset. Only the visible rows
// are read and painted.
//
// A grid in a drop-down whose owner keeps the focus: set TabStop off (a
// press then does not take the focus) and hand the owner's keys to
// KeyNavigate.

#include <cstdint>
#include <vector>

#include "framework/data/DataSet.h"
#include "framework/stdctrls/ControlTypes.h"
#include "framework/ui/Controls.h"

namespace zelan {

ZELAN_ENUM(TDBGridOption, std::uint8_t, dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect)
using TDBGridOptions = TSet<TDBGridOption>;

class TDBGrid;

// One column of a grid. Form data stores columns as objects inside their
// grid; the form owns them.
class TColumn : public TComponent {
    ZELAN_COMPONENT(TColumn, TComponent)

public:
    explicit TColumn(TComponent* AOwner) : TComponent(AOwner) {}
    ~TColumn() override;
    // FieldName, Title, Width (64), Alignment (taLeftJustify), FooterFieldName.
    static void DefineProperties(TPropertyDefiner<TColumn>& p);

    TDBGrid* Grid() const { return FGrid; }
    // Moves the column to the end of `grid`'s columns (null: out of any grid).
    void SetGrid(TDBGrid* grid);

    const String& GetFieldName() const { return FFieldName; }
    void SetFieldName(const String& value);
    // The title row's text; the field name when empty.
    const String& GetTitle() const { return FTitle; }
    void SetTitle(const String& value);
    int GetWidth() const { return FWidth; }
    // At least 0.
    void SetWidth(int value);
    // Mirrored in right-to-left alignment, as all text alignment is.
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // The field whose value in the current record the footer shows under
    // this column; empty for none.
    const String& GetFooterFieldName() const { return FFooterFieldName; }
    void SetFooterFieldName(const String& value);

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    // Raises EComponentError for anything but a grid.
    void SetParentComponent(TComponent* Value) override;

private:
    friend class TDBGrid;
    void Changed();

    TDBGrid* FGrid = nullptr;
    String FFieldName;
    String FTitle;
    int FWidth = 64;
    TAlignment FAlignment = taLeftJustify;
    String FFooterFieldName;
};

class TDBGrid : public TCustomControl, private TDataLink {
    ZELAN_COMPONENT(TDBGrid, TCustomControl)

public:
    static constexpr int ScrollBarWidth = 17;

    // 320 x 160, tab stop, window colour, single border, rows 30 pixels high,
    // titles, indicator, row and column lines.
    explicit TDBGrid(TComponent* AOwner);
    ~TDBGrid() override;
    static void DefineProperties(TPropertyDefiner<TDBGrid>& p);

    TDataSource* GetDataSource() const { return TDataLink::GetDataSource(); }
    void SetDataSource(TDataSource* value) { TDataLink::SetDataSource(value); }
    TDataSet* DataSet() const { return TDataLink::DataSet(); }

    TDBGridOptions GetOptions() const { return FOptions; }
    void SetOptions(TDBGridOptions value);
    // The height of every row (title and footer too), at least 1.
    int GetDefaultRowHeight() const { return FRowHeight; }
    void SetDefaultRowHeight(int value);
    int GetIndicatorWidth() const { return FIndicatorWidth; }
    void SetIndicatorWidth(int value);
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // The background of the title, indicator and footer cells.
    TColor GetFixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor value);
    // Enter on the grid (or handed to KeyNavigate).
    const TNotifyEvent& GetOnChooseRecord() const { return FOnChooseRecord; }
    void SetOnChooseRecord(TNotifyEvent value) { FOnChooseRecord = std::move(value); }

    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    // Raises EListError outside 0..ColumnCount()-1.
    TColumn* Columns(int index) const;
    // A new column for `fieldName`, owned by the grid's owner.
    TColumn* AddColumn(const String& fieldName, int width = 64);
    // Every column freed.
    void ClearColumns();
    // The column with the current cell (whole-row selection ignores it).
    int GetSelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int value);

    // The record shown in the first data row (from 1), 0 with no records.
    int GetTopRow() const { return FTopRow; }
    // Scrolls without moving the dataset; clamped so the last page is full.
    void SetTopRow(int value);
    // Whole data rows that fit.
    int VisibleRowCount() const;
    // The record under client point `p`, 0 for none.
    int RecordAtPos(TPoint p) const;
    // The data row of record `recNo` (client coordinates; it may lie outside the view).
    TRect RowRect(int recNo) const;
    // Column `index`'s cell in row `row` (-1: the indicator).
    TRect CellRect(int index, const TRect& row) const;
    TRect ScrollBarRect() const;
    TRect ThumbRect() const;
    bool ScrollBarShown() const;
    bool HasFooter() const;

    // What the grid does with `key`, as if it had the focus; true when the
    // key means something to it (the caller then consumes it).
    bool KeyNavigate(Word key, TShiftState shift);

protected:
    void DataEvent(TDataEvent event) override;
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
    void DefaultHandler(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Paint() override;
    void Resize() override;

private:
    friend class TColumn;

    int RecordCount() const;
    TRect Inner() const;
    TRect Body() const;
    TRect DataArea() const;
    // Scrolls so that the dataset's current record is in view.
    void FollowRecNo();
    void ClampTopRow();
    void MoveRecord(int distance);
    int TopRowAtThumb(int thumbTop) const;
    void PaintTitles(TCanvas& canvas);
    void PaintRows(TCanvas& canvas);
    void PaintFooter(TCanvas& canvas);
    void PaintLines(TCanvas& canvas, const TRect& row) const;
    void PaintCell(TCanvas& canvas, const TRect& cell, const String& text, TAlignment alignment) const;

    std::vector<TColumn*> FColumns;
    TDBGridOptions FOptions;
    int FRowHeight = 30;
    int FIndicatorWidth = 48;
    TBorderStyle FBorderStyle = bsSingle;
    TColor FFixedColor = static_cast<TColor>(0xF5F5F5);
    int FTopRow = 0;
    int FSelectedIndex = 0;
    // While the thumb is dragged: the press's distance from the thumb's top.
    int FThumbGrab = -1;
    TNotifyEvent FOnChooseRecord;
};

}  // namespace zelan
