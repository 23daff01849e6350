/*
 * Implements the grid's columns and the grid itself: geometry, scrolling, input and painting. A
 * column joins or leaves a grid through SetGrid, which keeps the grid's FColumns list and selected
 * column in step. All geometry starts from Inner; DataArea sets how many rows fit, and that count
 * decides whether the scroll bar shows, which then narrows Body. FTopRow is the one piece of
 * scroll state: FollowRecNo and ClampTopRow pull it toward the dataset's RecNo, while the wheel
 * and the scroll bar move it directly. Paint draws titles, rows and footer clipped to Body, then
 * the bar and thumb over the fill.
 */
#include "framework/data/DBGrids.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/rtl/SysUtils.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TColumn)
ZELAN_IMPLEMENT_CLASS(TDBGrid)

namespace {
// Pixels trimmed from each side of a cell before its text is drawn.
constexpr int TextMargin = 4;
// Smallest thumb height in pixels, unless the whole track is shorter.
constexpr int MinThumb = 8;
// Rows scrolled per WHEEL_DELTA of wheel turn.
constexpr int WheelRows = 3;
constexpr TColor LineColor = static_cast<TColor>(0xE5E5E5);
}  // namespace

// ---- TColumn ----------------------------------------------------------------------------------

TColumn::~TColumn() { SetGrid(nullptr); }

// The defaults given here match the fields' initializers in the header.
void TColumn::DefineProperties(TPropertyDefiner<TColumn>& p) {
    p.Property(u"FieldName", &TColumn::GetFieldName, &TColumn::SetFieldName).Default(String());
    p.Property(u"Title", &TColumn::GetTitle, &TColumn::SetTitle).Default(String());
    p.Property(u"Width", &TColumn::GetWidth, &TColumn::SetWidth).Default(64);
    p.Property(u"Alignment", &TColumn::GetAlignment, &TColumn::SetAlignment).Default(taLeftJustify);
    p.Property(u"FooterFieldName", &TColumn::GetFooterFieldName, &TColumn::SetFooterFieldName).Default(String());
}

// Leaving the old grid re-clamps its FSelectedIndex to the columns left. For example, selected 2
// of 3 columns drops to 1 once one column leaves, and to 0 when none remain. Passing the current
// grid again moves the column to the end. The destructor calls this with null, which is what takes
// a deleted column out of FColumns.
void TColumn::SetGrid(TDBGrid* grid) {
    if (FGrid != nullptr) {
        // std::erase removes every occurrence of this column from the old grid's list.
        std::erase(FGrid->FColumns, this);
        FGrid->FSelectedIndex = std::clamp(FGrid->FSelectedIndex, 0, std::max(0, FGrid->ColumnCount() - 1));
        FGrid->Invalidate();
    }
    FGrid = grid;
    if (grid != nullptr) {
        grid->FColumns.push_back(this);
        grid->Invalidate();
    }
}

TComponent* TColumn::GetParentComponent() const { return FGrid; }

// Null detaches the column. Any other non-grid value throws before the column changes.
void TColumn::SetParentComponent(TComponent* Value) {
    auto* grid = dynamic_cast<TDBGrid*>(Value);
    if (Value != nullptr && grid == nullptr) throw EComponentError(u"A column belongs in a TDBGrid");
    SetGrid(grid);
}

// Only a repaint is needed. Column changes alter what is drawn, not FTopRow or the row count.
void TColumn::Changed() {
    if (FGrid != nullptr) FGrid->Invalidate();
}

void TColumn::SetFieldName(const String& value) {
    FFieldName = value;
    Changed();
}
void TColumn::SetTitle(const String& value) {
    FTitle = value;
    Changed();
}
// A negative width becomes 0.
void TColumn::SetWidth(int value) {
    FWidth = std::max(0, value);
    Changed();
}
void TColumn::SetAlignment(TAlignment value) {
    FAlignment = value;
    Changed();
}
void TColumn::SetFooterFieldName(const String& value) {
    FFooterFieldName = value;
    Changed();
}

// ---- TDBGrid: properties ----------------------------------------------------------------------

TDBGrid::TDBGrid(TComponent* AOwner)
    : TCustomControl(AOwner), TDataLink(this),
      FOptions(TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines}) {
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    SetBounds(0, 0, 320, 160);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

// Columns owned by the form outlive the grid with FGrid null, so their own destructor's
// SetGrid(nullptr) touches no freed grid.
TDBGrid::~TDBGrid() {
    // Columns the grid owns itself are freed after this body; they must not
    // reach back into it.
    for (TColumn* c : FColumns) c->FGrid = nullptr;
}

// These defaults match what the constructor and the field initializers set.
void TDBGrid::DefineProperties(TPropertyDefiner<TDBGrid>& p) {
    p.Property(u"BorderStyle", &TDBGrid::GetBorderStyle, &TDBGrid::SetBorderStyle).Default(bsSingle);
    p.Property(u"DataSource", &TDBGrid::GetDataSource, &TDBGrid::SetDataSource);
    p.Property(u"DefaultRowHeight", &TDBGrid::GetDefaultRowHeight, &TDBGrid::SetDefaultRowHeight).Default(30);
    p.Color(u"FixedColor", &TDBGrid::GetFixedColor, &TDBGrid::SetFixedColor).Default(static_cast<TColor>(0xF5F5F5));
    p.Property(u"IndicatorWidth", &TDBGrid::GetIndicatorWidth, &TDBGrid::SetIndicatorWidth).Default(48);
    p.Property(u"Options", &TDBGrid::GetOptions, &TDBGrid::SetOptions)
        .Default(TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines});
    p.template Republish<bool>(u"ParentColor").Default(false);
    p.template Republish<bool>(u"TabStop").Default(true);
    p.Property(u"OnChooseRecord", &TDBGrid::GetOnChooseRecord, &TDBGrid::SetOnChooseRecord);
}

// Adding or removing dgTitles changes the DataArea height and so VisibleRowCount. ClampTopRow then
// keeps the last page full.
void TDBGrid::SetOptions(TDBGridOptions value) {
    if (!UpdateField(FOptions, value)) return;
    ClampTopRow();
    Invalidate();
}

// A new row height changes how many rows fit, so the current record is brought back into view
// before repainting.
void TDBGrid::SetDefaultRowHeight(int value) {
    if (!UpdateField(FRowHeight, std::max(1, value))) return;
    FollowRecNo();
    Invalidate();
}

void TDBGrid::SetIndicatorWidth(int value) {
    if (UpdateField(FIndicatorWidth, std::max(0, value))) Invalidate();
}

void TDBGrid::SetBorderStyle(TBorderStyle value) {
    if (UpdateField(FBorderStyle, value)) Invalidate();
}

void TDBGrid::SetFixedColor(TColor value) {
    if (UpdateField(FFixedColor, value)) Invalidate();
}

TColumn* TDBGrid::Columns(int index) const {
    if (index < 0 || index >= ColumnCount())
        throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return FColumns[static_cast<std::size_t>(index)];
}

// With no owner the grid owns the column itself. Field name and width are set before SetGrid,
// while FGrid is still null, so those setters trigger no repaint.
TColumn* TDBGrid::AddColumn(const String& fieldName, int width) {
    auto* column = new TColumn(Owner() != nullptr ? Owner() : this);
    column->SetFieldName(fieldName);
    column->SetWidth(width);
    column->SetGrid(this);
    return column;
}

// Each delete runs ~TColumn, whose SetGrid(nullptr) erases the column from FColumns. That erase is
// what lets this loop end.
void TDBGrid::ClearColumns() {
    while (!FColumns.empty()) delete FColumns.back();
}

// For example, 5 with 3 columns becomes 2, and any value becomes 0 when there are no columns.
void TDBGrid::SetSelectedIndex(int value) {
    if (UpdateField(FSelectedIndex, std::clamp(value, 0, std::max(0, ColumnCount() - 1)))) Invalidate();
}

// Only columns owned by `root` are reported, so streaming writes form-owned columns as children of
// the grid.
void TDBGrid::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    for (TColumn* c : FColumns)
        if (c->Owner() == root) proc(c);
    TCustomControl::GetChildren(proc, root);
}

bool TDBGrid::HasFooter() const {
    return std::any_of(FColumns.begin(), FColumns.end(), [](TColumn* c) { return !c->FFooterFieldName.empty(); });
}

// ---- Geometry ---------------------------------------------------------------------------------

int TDBGrid::RecordCount() const {
    // Zero without a dataset or while it is inactive, so every layout below treats that as an
    // empty grid.
    TDataSet* ds = DataSet();
    return ds != nullptr && ds->GetActive() ? ds->RecordCount() : 0;
}

// A single-pixel inset leaves room for the frame that Paint draws.
TRect TDBGrid::Inner() const {
    TRect r = ClientRect();
    if (FBorderStyle != bsNone) InflateRect(r, -1, -1);
    return r;
}

// VisibleRowCount measures DataArea, not Body, so this test does not depend on itself.
bool TDBGrid::ScrollBarShown() const { return RecordCount() > VisibleRowCount(); }

// When hidden, the result is an empty rectangle at the right edge. Its Width is 0, so ThumbRect
// yields empty too and Contains is false for every point.
TRect TDBGrid::ScrollBarRect() const {
    TRect r = Inner();
    if (!ScrollBarShown()) return TRect{r.Right, r.Top, r.Right, r.Top};
    if (UseRightToLeftAlignment())
        r.Right = r.Left + ScrollBarWidth;
    else
        r.Left = r.Right - ScrollBarWidth;
    return r;
}

TRect TDBGrid::Body() const {
    TRect r = Inner();
    if (!ScrollBarShown()) return r;
    if (UseRightToLeftAlignment())
        r.Left += ScrollBarWidth;
    else
        r.Right -= ScrollBarWidth;
    return r;
}

// Clamping Bottom keeps Height at least 0 when the title and footer rows take more than the whole
// height.
TRect TDBGrid::DataArea() const {
    // Not through Body(): whether the bar shows depends on this height.
    TRect r = Inner();
    if (FOptions.Contains(dgTitles)) r.Top += FRowHeight;
    if (HasFooter()) r.Bottom -= FRowHeight;
    r.Bottom = std::max(r.Top, r.Bottom);
    return r;
}

// For example, a 160-pixel client with border and titles: 158 - 30 = 128, and 128 / 30 gives 4
// rows. Even a zero-height area reports 1.
int TDBGrid::VisibleRowCount() const { return std::max(1, DataArea().Height() / FRowHeight); }

// For example, DataArea.Top 31, FTopRow 5, recNo 7: top = 31 + 2 * 30 = 91.
TRect TDBGrid::RowRect(int recNo) const {
    const TRect body = Body();
    const int top = DataArea().Top + (recNo - FTopRow) * FRowHeight;
    return TRect{body.Left, top, body.Right, top + FRowHeight};
}

// Columns start after the indicator only when dgIndicator is set. For example, indicator 48 with
// widths 64 and 80: column 1 spans 112..192 from the row's left, or from its right edge in
// right-to-left.
TRect TDBGrid::CellRect(int index, const TRect& row) const {
    int start = 0;
    int width = FIndicatorWidth;
    if (index >= 0) {
        start = FOptions.Contains(dgIndicator) ? FIndicatorWidth : 0;
        for (int i = 0; i < index; ++i) start += FColumns[static_cast<std::size_t>(i)]->FWidth;
        width = Columns(index)->FWidth;
    }
    if (UseRightToLeftAlignment()) return TRect{row.Right - start - width, row.Top, row.Right - start, row.Bottom};
    return TRect{row.Left + start, row.Top, row.Left + start + width, row.Bottom};
}

// Points on the title, footer, scroll bar or below the last record give 0, as does an empty grid
// (FTopRow 0).
int TDBGrid::RecordAtPos(TPoint p) const {
    const TRect area = DataArea();
    const TRect body = Body();
    if (FTopRow == 0 || p.Y < area.Top || p.Y >= area.Bottom || p.X < body.Left || p.X >= body.Right) return 0;
    const int recNo = FTopRow + (p.Y - area.Top) / FRowHeight;
    return recNo <= RecordCount() ? recNo : 0;
}

// For example, track 100, page 4, count 20: thumb = max(8, 100 * 4 / 20) = 20. FTopRow 9 gives
// offset MulDiv(80, 8, 16) = 40. The thumb is inset 2 pixels on each side.
TRect TDBGrid::ThumbRect() const {
    const TRect bar = ScrollBarRect();
    const int count = RecordCount();
    const int page = VisibleRowCount();
    if (bar.Width() <= 0 || count <= page) return TRect{bar.Left, bar.Top, bar.Left, bar.Top};
    const int track = bar.Height();
    const int thumb = std::min(track, std::max(MinThumb, MulDiv(track, page, count)));
    const int offset = MulDiv(track - thumb, FTopRow - 1, count - page);
    return TRect{bar.Left + 2, bar.Top + offset, bar.Right - 2, bar.Top + offset + thumb};
}

// Inverse of ThumbRect. For example, a thumb top 40 below the bar with free 80 and span 16 gives 1
// + 40 * 16 / 80 = 9. The clamp makes drags past either end stop at the first or last page.
int TDBGrid::TopRowAtThumb(int thumbTop) const {
    const TRect bar = ScrollBarRect();
    const TRect thumb = ThumbRect();
    const int free = bar.Height() - thumb.Height();
    const int span = RecordCount() - VisibleRowCount();
    if (free <= 0 || span <= 0) return 1;
    return 1 + MulDiv(std::clamp(thumbTop - bar.Top, 0, free), span, free);
}

// ---- Scrolling and the current record ---------------------------------------------------------

void TDBGrid::ClampTopRow() {
    const int count = RecordCount();
    FTopRow = count == 0 ? 0 : std::clamp(FTopRow, 1, std::max(1, count - VisibleRowCount() + 1));
}

void TDBGrid::SetTopRow(int value) {
    const int before = FTopRow;
    FTopRow = value;
    ClampTopRow();
    if (FTopRow != before) Invalidate();
}

// For example, top 1 with 4 rows and record 6: 6 >= 5, so top becomes 3. With no current record
// only the clamp applies.
void TDBGrid::FollowRecNo() {
    TDataSet* ds = DataSet();
    const int recNo = ds != nullptr && ds->GetActive() ? ds->GetRecNo() : 0;
    if (recNo > 0) {
        const int rows = VisibleRowCount();
        if (FTopRow == 0 || recNo < FTopRow) FTopRow = recNo;
        if (recNo >= FTopRow + rows) FTopRow = recNo - rows + 1;
    }
    ClampTopRow();
}

// Any event other than a record move resets FTopRow to 0. FollowRecNo then puts the current record
// on the top row. For example, record 10 of 20 with 4 rows gives top 10, within the clamp 1..17.
void TDBGrid::DataEvent(TDataEvent event) {
    if (event != TDataEvent::RecordMoved) FTopRow = 0;
    FollowRecNo();
    Invalidate();
}

// A new height changes VisibleRowCount, so the current record is kept in view before the base
// handles the resize.
void TDBGrid::Resize() {
    FollowRecNo();
    TCustomControl::Resize();
}

void TDBGrid::MoveRecord(int distance) {
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->GetActive()) return;
    ds->MoveBy(distance);
}

// Without an active dataset every key returns false, leaving it to the caller. Page Up and Page
// Down move by the visible row count.
bool TDBGrid::KeyNavigate(Word key, TShiftState shift) {
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->GetActive()) return false;
    const bool ctrl = shift.Contains(ssCtrl);
    const bool rowSelect = FOptions.Contains(dgRowSelect);
    const int page = VisibleRowCount();
    // Left and Right move the current cell as they look: mirrored in right to left.
    const int towardsRight = UseRightToLeftAlignment() ? -1 : 1;
    switch (key) {
        case VK_UP: MoveRecord(-1); return true;
        case VK_DOWN: MoveRecord(1); return true;
        case VK_PRIOR: MoveRecord(-page); return true;
        case VK_NEXT: MoveRecord(page); return true;
        case VK_HOME:
            if (ctrl || rowSelect) ds->First(); else SetSelectedIndex(0);
            return true;
        case VK_END:
            if (ctrl || rowSelect) ds->Last(); else SetSelectedIndex(ColumnCount() - 1);
            return true;
        case VK_LEFT:
        case VK_RIGHT:
            if (rowSelect) return false;
            // SetSelectedIndex clamps, so a key at the first or last column leaves the selection
            // in place.
            SetSelectedIndex(FSelectedIndex + (key == VK_RIGHT ? towardsRight : -towardsRight));
            return true;
        case VK_RETURN:
            if (FOnChooseRecord) FOnChooseRecord(this);
            return true;
        default: return false;
    }
}

// ---- Input ------------------------------------------------------------------------------------

void TDBGrid::DefaultHandler(TMessage& Message) {
    // Arrows are always wanted. All keys are asked for only when the key in question is Enter, so
    // Enter comes to the grid as WM_KEYDOWN.
    switch (Message.Msg) {
        case WM_GETDLGCODE:
            Message.Result = DLGC_WANTARROWS | (Message.WParam == VK_RETURN ? DLGC_WANTALLKEYS : 0);
            return;
        case WM_KEYDOWN: {
            TShiftState shift;
            // GetKeyState is negative while the key is down. Only Ctrl matters to KeyNavigate.
            if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
            // Keys KeyNavigate does not use go on to the base handler.
            if (KeyNavigate(static_cast<Word>(Message.WParam), shift)) return;
            break;
        }
        default: break;
    }
    TCustomControl::DefaultHandler(Message);
}

// Moving the dataset runs other code, so the base call happens only while `self` still refers to
// the grid.
void TDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlRef<TDBGrid> self(this);
    // The second press of a double-click is skipped here and reaches the base, which raises
    // OnDblClick.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        const TPoint p{X, Y};
        const TRect thumb = ThumbRect();
        if (thumb.Contains(p)) {
            FThumbGrab = Y - thumb.Top;
        } else if (ScrollBarRect().Contains(p)) {
            // Pages by the visible row count toward the side of the thumb that was pressed. The
            // dataset does not move.
            SetTopRow(FTopRow + (Y < thumb.Top ? -VisibleRowCount() : VisibleRowCount()));
        } else if (const int recNo = RecordAtPos(p)) {
            for (int i = 0; i < ColumnCount(); ++i)
                if (CellRect(i, RowRect(recNo)).Contains(p)) SetSelectedIndex(i);
            if (TDataSet* ds = DataSet()) ds->SetRecNo(recNo);
        }
    }
    if (self) TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TDBGrid::MouseMove(TShiftState Shift, int X, int Y) {
    // Keeps the press's offset inside the thumb while dragging.
    if (FThumbGrab >= 0) SetTopRow(TopRowAtThumb(Y - FThumbGrab));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Any button release ends a thumb drag.
    FThumbGrab = -1;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TDBGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    TControlRef<TDBGrid> self(this);
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!self) return false;
    // With a WheelDelta of 120 the top row moves 3 rows up. Integer division drops small deltas,
    // so a delta of 30 gives 90 / 120 = 0 rows.
    SetTopRow(FTopRow - WheelDelta * WheelRows / WHEEL_DELTA);
    return true;
}

// ---- Painting ---------------------------------------------------------------------------------

void TDBGrid::Paint() {
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(GetColor());
    canvas.FillRect(client);
    if (FBorderStyle != bsNone) {
        // In the highlight colour while focused, as an edit's.
        canvas.Brush()->SetColor(Focused() ? clHighlight : clBtnShadow);
        canvas.FrameRect(client);
    }
    // FTopRow is clamped again before anything is drawn from it.
    ClampTopRow();
    // Clipping to Body stops cells painting over the frame or the scroll bar.
    canvas.PushClipRect(Body());
    if (FOptions.Contains(dgTitles)) PaintTitles(canvas);
    PaintRows(canvas);
    if (HasFooter()) PaintFooter(canvas);
    canvas.PopClipRect();
    if (!ScrollBarShown()) return;
    const TRect bar = ScrollBarRect();
    // The cells' text left the brush clear.
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(bar);
    canvas.Brush()->SetColor(clBtnShadow);
    // The thumb is drawn over the filled track.
    canvas.FillRect(ThumbRect());
}

// A clear brush lets the text sit on whatever fill the row or cell already has.
void TDBGrid::PaintCell(TCanvas& canvas, const TRect& cell, const String& text, TAlignment alignment) const {
    TRect r = Inflated(cell, -TextMargin, 0);
    canvas.Brush()->SetStyle(bsClear);
    canvas.DrawText(text, r,
                    DrawTextBiDiModeFlags(*this, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignmentToFlags(alignment)));
}

// Row lines use the row's bottom pixel. Column lines sit on each cell's far edge: Right - 1 in
// left-to-right, Left in right-to-left. The indicator gets a line too (index -1).
void TDBGrid::PaintLines(TCanvas& canvas, const TRect& row) const {
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(LineColor);
    if (FOptions.Contains(dgRowLines)) canvas.FillRect(TRect{row.Left, row.Bottom - 1, row.Right, row.Bottom});
    if (!FOptions.Contains(dgColLines)) return;
    for (int i = FOptions.Contains(dgIndicator) ? -1 : 0; i < ColumnCount(); ++i) {
        const TRect cell = CellRect(i, row);
        const int x = UseRightToLeftAlignment() ? cell.Left : cell.Right - 1;
        canvas.FillRect(TRect{x, row.Top, x + 1, row.Bottom});
    }
}

// The title row occupies the FRowHeight pixels just above DataArea.
void TDBGrid::PaintTitles(TCanvas& canvas) {
    const TRect body = Body();
    const TRect row{body.Left, body.Top, body.Right, body.Top + FRowHeight};
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(FFixedColor);
    canvas.FillRect(row);
    canvas.Font()->Assign(GetFont());
    for (int i = 0; i < ColumnCount(); ++i) {
        const TColumn* c = FColumns[static_cast<std::size_t>(i)];
        PaintCell(canvas, CellRect(i, row), c->FTitle.empty() ? c->FFieldName : c->FTitle, c->FAlignment);
    }
    PaintLines(canvas, row);
}

// Nothing is drawn without an active dataset or while FTopRow is 0.
void TDBGrid::PaintRows(TCanvas& canvas) {
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->GetActive() || FTopRow == 0) return;
    const int count = ds->RecordCount();
    const int current = ds->GetRecNo();
    const bool rowSelect = FOptions.Contains(dgRowSelect);
    // Each column's field, found once per paint.
    std::vector<int> fields;
    for (TColumn* c : FColumns) {
        const TField* f = ds->FindField(c->FFieldName);
        fields.push_back(f != nullptr ? f->Index() : -1);
    }
    const TRect area = DataArea();
    // Includes a partly visible last row. For example, height 125 gives (125 + 29) / 30 = 5 rows,
    // so last = FTopRow + 4, capped at the record count.
    const int last = std::min(count, FTopRow + (area.Height() + FRowHeight - 1) / FRowHeight - 1);
    // The clip keeps that partial row off the footer.
    canvas.PushClipRect(area);
    for (int recNo = FTopRow; recNo <= last; ++recNo) {
        const TRect row = RowRect(recNo);
        const bool isCurrent = recNo == current;
        canvas.Brush()->SetStyle(bsSolid);
        // With row selection the whole current row is highlighted. Otherwise only the selected
        // cell is, below.
        canvas.Brush()->SetColor(isCurrent && rowSelect ? clHighlight : GetColor());
        canvas.FillRect(row);
        if (FOptions.Contains(dgIndicator)) {
            const TRect cell = CellRect(-1, row);
            canvas.Brush()->SetColor(FFixedColor);
            canvas.FillRect(cell);
            canvas.Font()->Assign(GetFont());
            PaintCell(canvas, cell, IntToStr(recNo), taCenter);
        }
        for (int i = 0; i < ColumnCount(); ++i) {
            const TRect cell = CellRect(i, row);
            const bool selected = isCurrent && (rowSelect || i == FSelectedIndex);
            if (selected && !rowSelect) {
                canvas.Brush()->SetStyle(bsSolid);
                canvas.Brush()->SetColor(clHighlight);
                canvas.FillRect(cell);
            }
            // The font is reset per cell because a selected cell before it changed the colour.
            canvas.Font()->Assign(GetFont());
            if (selected) canvas.Font()->SetColor(clHighlightText);
            const int f = fields[static_cast<std::size_t>(i)];
            if (f >= 0) PaintCell(canvas, cell, ValueToString(ds->RecordValue(recNo, f)), Columns(i)->FAlignment);
        }
        PaintLines(canvas, row);
        if (isCurrent && Focused()) canvas.DrawFocusRect(row);
    }
    canvas.PopClipRect();
}

// The footer is the bottom FRowHeight of Inner. Values appear only while the dataset has a current
// record (RecNo > 0).
void TDBGrid::PaintFooter(TCanvas& canvas) {
    const TRect body = Body();
    const TRect row{body.Left, Inner().Bottom - FRowHeight, body.Right, Inner().Bottom};
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(FFixedColor);
    canvas.FillRect(row);
    canvas.Font()->Assign(GetFont());
    TDataSet* ds = DataSet();
    const bool hasRecord = ds != nullptr && ds->GetActive() && ds->GetRecNo() > 0;
    for (int i = 0; i < ColumnCount(); ++i) {
        const TColumn* c = FColumns[static_cast<std::size_t>(i)];
        if (c->FFooterFieldName.empty() || !hasRecord) continue;
        PaintCell(canvas, CellRect(i, row), ds->FieldByName(c->FFooterFieldName).AsString(), c->FAlignment);
    }
}

}  // namespace zelan
