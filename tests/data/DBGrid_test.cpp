// The data grid: only visible rows read and painted, the current row and
// the dataset's RecNo following each other, keys, the scroll bar's thumb,
// right-to-left layout, title, indicator and footer, use from a drop-down
// owner, and columns in form data.

#include "framework/data/DBGrids.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/classes/FormData.h"
#include "framework/data/MemDataSet.h"
#include "framework/ui/VirtualKeys.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

using ::testing::HasSubstr;

// Counts the values the grid reads.
class TCountingDataSet : public TMemDataSet {
public:
    explicit TCountingDataSet(TComponent* owner) : TMemDataSet(owner) {}
    // Public so a test can zero it just before the step it measures.
    int Reads = 0;

protected:
    // Counts each call, then reads the stored value as usual.
    const TFieldValue& InternalValue(int index, int field) override {
        ++Reads;
        return TMemDataSet::InternalValue(index, field);
    }
};

String NameOf(int i) { return u"\u0645\u0634\u062A\u0631\u06CC " + IntToStr(i); }  // "customer i"

class DBGridTest : public UiTest {
protected:
    // At (10, 10), 300 x 200 inside a one-pixel border: the title row takes
    // y 1..31, five whole data rows of 30 follow (31..181), a sixth shows in part.
    TDBGrid* AddGrid(int records) {
        // Form is the owner of all three components made here.
        DataSet = new TCountingDataSet(Form);
        DataSet->DefineFields({{u"Id", ftInteger}, {u"Name", ftString}});
        // Records are numbered from 1 and each Id equals its record number, so RecNo, Id and the
        // indicator's number agree.
        for (int i = 1; i <= records; ++i) DataSet->AppendRecord({std::int64_t{i}, NameOf(i)});
        Source = new TDataSource(Form);
        Source->SetDataSet(DataSet);
        auto* grid = new TDBGrid(Form);
        grid->SetBoundsRect(TRect{10, 10, 310, 210});
        grid->SetParent(Form);
        // Name is column 0 at 150 pixels, Id is column 1 at 60, right aligned.
        grid->AddColumn(u"Name", 150);
        grid->AddColumn(u"Id", 60)->SetAlignment(taRightJustify);
        grid->SetDataSource(Source);
        // Opened last, after the grid is attached to the source.
        DataSet->Open();
        return grid;
    }
    // Vertical middle of a 0-based view row in grid coordinates: view row 0 gives 31 + 15 = 46,
    // view row 1 gives 76.
    static int RowY(int viewRow) { return 31 + 30 * viewRow + 15; }

    TCountingDataSet* DataSet = nullptr;
    TDataSource* Source = nullptr;
};

TEST_F(DBGridTest, PaintsAndReadsOnlyTheVisibleRows) {
    TDBGrid* grid = AddGrid(100000);
    EXPECT_EQ(grid->GetDefaultRowHeight(), 30);
    EXPECT_EQ(grid->VisibleRowCount(), 5);
    // Reset after setup so only the painting's reads count.
    DataSet->Reads = 0;
    const THeadlessCanvas& canvas = WS.Paint(Form);
    EXPECT_LE(DataSet->Reads, 6 * 2) << "six rows in view, two columns";
    for (int i = 1; i <= 6; ++i) EXPECT_NE(canvas.FindText(NameOf(i)), nullptr) << i;
    EXPECT_EQ(canvas.FindText(NameOf(7)), nullptr);
    EXPECT_NE(canvas.FindText(u"Name"), nullptr) << "the title row";
    int numbers = 0;
    // An indicator number is text ending at or left of x 59 (form offset 10, border 1, indicator
    // 48) that equals its top over 30: record 1's row starts at form y 41, and 41 / 30 = 1; record
    // 6's at 191 gives 6.
    for (const TDrawOp& op : canvas.Ops())
        if (op.Kind == TDrawOpKind::Text && op.Rect.Right <= 10 + 1 + 48 && op.Text == IntToStr(op.Rect.Top / 30)) ++numbers;
    EXPECT_EQ(numbers, 6) << "the indicator shows the record numbers of the six rows";
}

TEST_F(DBGridTest, CurrentRowFollowsRecNoAndBack) {
    TDBGrid* grid = AddGrid(100);
    DataSet->SetRecNo(50);
    EXPECT_EQ(grid->GetTopRow(), 46) << "scrolled so record 50 is the last whole row";
    // With the top at 46, view row 1 is record 47.
    WS.Click(grid, 100, RowY(1));
    EXPECT_EQ(DataSet->GetRecNo(), 47);
    struct Step {
        Word Key;
        TShiftState Shift;
        int RecNo;
    };
    // Down and Up move one record, PageDown and PageUp five, the visible row count; Ctrl+End and
    // Ctrl+Home jump to the ends, where a further Down or Up stays put.
    const Step steps[] = {
        {VK_DOWN, {}, 48},      {VK_NEXT, {}, 53},       {VK_PRIOR, {}, 48}, {VK_UP, {}, 47},
        {VK_END, {ssCtrl}, 100}, {VK_DOWN, {}, 100},     {VK_HOME, {ssCtrl}, 1}, {VK_UP, {}, 1},
    };
    for (const Step& s : steps) {
        WS.PressKey(s.Key, s.Shift);
        EXPECT_EQ(DataSet->GetRecNo(), s.RecNo) << "key " << s.Key;
        // After each key the current record is still one of the visible rows.
        EXPECT_GE(DataSet->GetRecNo(), grid->GetTopRow());
        EXPECT_LT(DataSet->GetRecNo(), grid->GetTopRow() + grid->VisibleRowCount());
    }
    // The current cell moves with Left and Right; Home and End without Ctrl pick columns.
    WS.PressKey(VK_RIGHT);
    EXPECT_EQ(grid->GetSelectedIndex(), 1);
    // Without Ctrl, Home picks column 0 and leaves the record at 1.
    WS.PressKey(VK_HOME);
    EXPECT_EQ(grid->GetSelectedIndex(), 0);
    EXPECT_EQ(DataSet->GetRecNo(), 1);
}

TEST_F(DBGridTest, EnterChoosesAndADoubleClickIsReported) {
    TDBGrid* grid = AddGrid(10);
    std::vector<std::string> events;
    // Each event logs which record was current when it fired.
    grid->SetOnChooseRecord([&](TObject*) { events.push_back("choose:" + std::to_string(DataSet->GetRecNo())); });
    grid->SetOnDblClick([&](TObject*) { events.push_back("dbl:" + std::to_string(DataSet->GetRecNo())); });
    grid->SetFocus();
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_RETURN);
    // The top row is still 1, so view row 3 is record 4; the event log shows the double click
    // moved there before OnDblClick fired, and Enter fired only OnChooseRecord.
    WS.DblClick(grid, 100, RowY(3));
    EXPECT_EQ(events, (std::vector<std::string>{"choose:2", "dbl:4"}));
}

TEST_F(DBGridTest, TheThumbDragsAndTheTrackPagesWithoutMovingTheDataSet) {
    TDBGrid* grid = AddGrid(100);
    ASSERT_TRUE(grid->ScrollBarShown());
    const TRect bar = grid->ScrollBarRect();
    EXPECT_EQ(bar.Right, 299) << "at the right edge, inside the border";
    TRect thumb = grid->ThumbRect();
    EXPECT_EQ(thumb.Top, bar.Top);
    const int x = (thumb.Left + thumb.Right) / 2;
    // Dragging far past the bar's bottom clamps at the last page: 100 records less 5 visible plus
    // 1 is top row 96.
    WS.MouseDown(grid, x, thumb.Top + 2);
    WS.MouseMove(grid, x, bar.Bottom + 50);
    WS.MouseUp(grid, x, bar.Bottom + 50);
    EXPECT_EQ(grid->GetTopRow(), 96) << "dragged to the end: the last page";
    // Scrolling moves only the view; the current record stays 1.
    EXPECT_EQ(DataSet->GetRecNo(), 1);
    thumb = grid->ThumbRect();
    EXPECT_EQ(thumb.Bottom, bar.Bottom);
    WS.MouseDown(grid, x, thumb.Top + 2);
    WS.MouseMove(grid, x, (bar.Top + bar.Bottom) / 2);
    WS.MouseUp(grid, x, (bar.Top + bar.Bottom) / 2);
    EXPECT_NEAR(grid->GetTopRow(), 48, 3) << "half way";
    grid->SetTopRow(1);
    // From top row 1 a press on the track pages by the five visible rows to 6; the wheel notch
    // after it, with a negative delta, scrolls down 3 rows to 9.
    WS.Click(grid, x, bar.Bottom - 3);
    EXPECT_EQ(grid->GetTopRow(), 6) << "a press on the track below the thumb pages down";
    WS.Wheel(grid, 100, RowY(0), -WHEEL_DELTA);
    EXPECT_EQ(grid->GetTopRow(), 9);
}

// Painted after the footer's text: the track and the thumb must show in
// their own colours, not the grid's background.
TEST_F(DBGridTest, TheScrollBarShowsItsTrackAndThumbUnderAFooter) {
    TDBGrid* grid = AddGrid(100);
    grid->Columns(0)->SetFooterFieldName(u"Name");
    const TRect bar = grid->ScrollBarRect();
    const TRect thumb = grid->ThumbRect();
    ASSERT_LT(thumb.Bottom, bar.Bottom);
    // hrKeepPixels keeps a pixel image to sample; grid coordinates get the grid's offset of 10 to
    // become form coordinates.
    const THeadlessCanvas& canvas = WS.Paint(Form, hrKeepPixels);
    const int x = 10 + (thumb.Left + thumb.Right) / 2;
    EXPECT_EQ(canvas.Pixel(x, 10 + (thumb.Top + thumb.Bottom) / 2), ColorToRGB(clBtnShadow)) << "the thumb";
    EXPECT_EQ(canvas.Pixel(x, 10 + bar.Bottom - 2), ColorToRGB(clBtnFace)) << "the track below it";
}

TEST_F(DBGridTest, RightToLeftMirrorsColumnsIndicatorAndBar) {
    TDBGrid* grid = AddGrid(100);
    // Right to left, the scroll bar sits at x 1 inside the left border, and cells run from the
    // right edge at 299: indicator 48 wide, then Name ending at 251, then Id ending at 101.
    grid->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(grid->ScrollBarRect().Left, 1);
    const TRect row = grid->RowRect(1);
    EXPECT_EQ(grid->CellRect(-1, row).Right, 299 - 0) << "the indicator at the right edge";
    EXPECT_EQ(grid->CellRect(0, row).Right, 299 - 48);
    EXPECT_EQ(grid->CellRect(1, row).Right, 299 - 48 - 150);
    const THeadlessCanvas& canvas = WS.Paint(Form);
    const TDrawOp* name = canvas.FindText(NameOf(1));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Direction, TReadingDirection::RightToLeft);
    EXPECT_GT(name->Bounds.Left, 10 + 299 - 48 - 150) << "inside the first column, right of the second";
    // Left moves the current cell to the column on the left: the next one.
    grid->SetFocus();
    WS.PressKey(VK_LEFT);
    EXPECT_EQ(grid->GetSelectedIndex(), 1);
}

TEST_F(DBGridTest, WithoutTitlesWithFooterForTheSearchDropDown) {
    TDBGrid* grid = AddGrid(20);
    // Without dgTitles the title row goes; dgRowSelect highlights the whole current row.
    grid->SetOptions(TDBGridOptions{dgIndicator, dgRowSelect});
    grid->Columns(0)->SetFooterFieldName(u"Id");
    EXPECT_TRUE(grid->HasFooter());
    EXPECT_EQ(grid->RowRect(1).Top, 1) << "no title row";
    EXPECT_EQ(grid->VisibleRowCount(), 5) << "198 less the footer's 30: five rows";
    DataSet->SetRecNo(7);
    const THeadlessCanvas& canvas = WS.Paint(Form);
    EXPECT_EQ(canvas.FindText(u"Name"), nullptr);
    const TDrawOp* footer = canvas.FindText(u"7");
    ASSERT_NE(footer, nullptr);
    EXPECT_GE(footer->Bounds.Top, 10 + 199 - 30) << "the footer shows the current record's Id";
    EXPECT_EQ(canvas.FillColorAt(TPoint{10 + 100, 10 + grid->RowRect(7).Top + 5}), clHighlight)
        << "the whole current row is selected";
}

TEST_F(DBGridTest, InADropDownTheOwnerKeepsTheFocusAndHandsOverKeys) {
    TProbe* owner = AddProbe(u"SearchBox", Form, TRect{10, 220, 200, 240});
    TDBGrid* grid = AddGrid(30);
    // With TabStop off, a click selects a record without taking focus from the owner.
    grid->SetTabStop(false);
    owner->SetFocus();
    WS.Click(grid, 100, RowY(2));
    EXPECT_EQ(FocusedName(), "SearchBox");
    EXPECT_EQ(DataSet->GetRecNo(), 3);
    // KeyNavigate returns true for a key it handled, here PageDown from 3 to 8, and false for one
    // it leaves to the owner, such as F2.
    EXPECT_TRUE(grid->KeyNavigate(VK_NEXT, {}));
    EXPECT_EQ(DataSet->GetRecNo(), 8);
    EXPECT_FALSE(grid->KeyNavigate(VK_F2, {}));
}

TEST_F(DBGridTest, ColumnsLiveInFormData) {
    TDBGrid* grid = AddGrid(3);
    grid->SetName(u"Grid");
    Source->SetName(u"Source");
    grid->Columns(0)->SetName(u"ColName");
    grid->Columns(0)->SetTitle(u"\u0646\u0627\u0645");
    grid->Columns(1)->SetName(u"ColId");
    grid->Columns(1)->SetFooterFieldName(u"Id");
    grid->SetOptions(TDBGridOptions{dgIndicator, dgRowSelect});
    // WriteComponent writes each column as a child object of its grid, under its own name.
    const std::string data = WriteComponent(Form);
    EXPECT_THAT(data, HasSubstr("object ColName: TColumn"));
    EXPECT_THAT(data, HasSubstr("Options = [dgIndicator, dgRowSelect]"));
    EXPECT_THAT(data, HasSubstr("FooterFieldName = 'Id'"));
    // Read into a fresh grid on the same form: the columns come back in order.
    const std::string form = "object Form: TForm\n"
                             "  object Grid2: TDBGrid\n"
                             "    DataSource = Source\n"
                             "    Options = [dgTitles, dgRowSelect]\n"
                             "    object C1: TColumn\n"
                             "      FieldName = 'Id'\n"
                             "      Width = 40\n"
                             "      Alignment = taRightJustify\n"
                             "    end\n"
                             "    object C2: TColumn\n"
                             "      FieldName = 'Name'\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    // Reads the text into the existing form; DataSource = Source is resolved by name to the Source
    // component already there.
    ReadComponentInto(Form, form);
    auto* grid2 = static_cast<TDBGrid*>(Form->FindComponent(u"Grid2"));
    ASSERT_NE(grid2, nullptr);
    ASSERT_EQ(grid2->ColumnCount(), 2);
    EXPECT_EQ(grid2->Columns(0)->GetFieldName(), u"Id");
    EXPECT_EQ(grid2->Columns(0)->GetWidth(), 40);
    EXPECT_EQ(grid2->Columns(1)->GetFieldName(), u"Name");
    EXPECT_EQ(grid2->GetDataSource(), Source);
    // A freed column leaves its grid; a freed grid leaves its columns alone.
    delete grid2->Columns(0);
    EXPECT_EQ(grid2->ColumnCount(), 1);
    TColumn* survivor = grid2->Columns(0);
    delete grid2;
    // The surviving column is still readable after its grid is gone, and points to no grid.
    EXPECT_EQ(survivor->Grid(), nullptr);
}

}  // namespace
}  // namespace zelan::ui_test
