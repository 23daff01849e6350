// Sub-menus of pop-up menus: keys that open and close them (mirrored under
// right-to-left reading), their place beside their item, the pointer opening
// them after a pause or at a click, a choice closing every level, a press
// outside closing them all, and nested items in form data; where a menu pops
// up within the work area.

#include "framework/ui/Menus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/classes/FormData.h"
#include "framework/ui/Forms.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

using ::testing::ElementsAre;

// Shared fixture for every menu test except the PlacePopup one. The constructor builds the tree
// once, so each test starts with the menu closed and left to right. Tests that change the reading
// direction set it again on each pass.
class MenusTest : public UiTest {
protected:
    // File > (New, -, Recent > (One, Two)), Locked > (Hidden) disabled, Close.
    MenusTest() {
        // The order of the AddItem calls fixes the indexes the FormData test reads back. Top
        // level: File 0, Locked 1, Close 2. Inside File: New 0, the separator 1, Recent 2.
        Menu = new TPopupMenu(Form);
        File = AddItem(Menu->Items(), u"File", u"&File");
        New = AddItem(File, u"New", u"&New");
        // A "-" caption makes a separator. No field keeps it, and the keyboard test expects Down
        // to step over it from New to Recent.
        AddItem(File, u"Line", u"-");
        Recent = AddItem(File, u"Recent", u"&Recent");
        One = AddItem(Recent, u"One", u"One");
        Two = AddItem(Recent, u"Two", u"Two");
        Locked = AddItem(Menu->Items(), u"Locked", u"Locked");
        AddItem(Locked, u"Hidden", u"Hidden");
        // Disabled after its child is added, so Locked still holds one item. It draws an arrow and
        // is written with that child, yet must open nothing.
        Locked->SetEnabled(false);
        Close = AddItem(Menu->Items(), u"Close", u"&Close");
    }

    // Each item's OnClick appends "Click <name>" to Log, which is how tests tell a choice from a
    // mere opening or closing. The lambda keeps the raw name pointer, and every call here passes a
    // string literal.
    TMenuItem* AddItem(TMenuItem* parent, const char16_t* name, const char16_t* caption) {
        auto* item = new TMenuItem(Form);
        item->SetName(name);
        item->SetCaption(caption);
        item->SetOnClick([this, name](TObject*) { Log.push_back("Click " + Utf8(name)); });
        parent->Add(item);
        return item;
    }

    // Rests the pointer on `item` of `level`'s window.
    void Hover(int level, TMenuItem* item) {
        // ItemRect is taken in the client coordinates of the window that shows the item, so
        // `level` must be the level that holds `item`.
        const TPoint centre = CenterPoint(Menu->ItemRect(item));
        WS.MouseMove(Menu->MenuForm(level), centre.X, centre.Y);
    }
    // Unlike Hover, a click opens an item's sub-menu at once, with no pause.
    void ClickItem(int level, TMenuItem* item) {
        const TPoint centre = CenterPoint(Menu->ItemRect(item));
        WS.Click(Menu->MenuForm(level), centre.X, centre.Y);
    }

    // The items' OnClick calls logged, in order.
    std::vector<std::string> Clicks() const {
        // The rfind at position 0 is a starts-with test. It drops any other Log entries the shared
        // support may record.
        std::vector<std::string> clicks;
        for (const std::string& entry : Log)
            if (entry.rfind("Click ", 0) == 0) clicks.push_back(entry);
        return clicks;
    }

    TPopupMenu* Menu;
    TMenuItem* File;
    TMenuItem* New;
    TMenuItem* Recent;
    TMenuItem* One;
    TMenuItem* Two;
    TMenuItem* Locked;
    TMenuItem* Close;
};

// Each pass ends with Esc at the first level, closing the menu (OpenLevels 0), so the next reading
// direction starts from a closed menu.
TEST_F(MenusTest, KeysOpenAndCloseSubMenusMirroredUnderRightToLeft) {
    struct Case {
        const char* Name;
        TBiDiMode BiDi;
        Word Open, Back;
    };
    const Case cases[] = {
        {"left to right", bdLeftToRight, VK_RIGHT, VK_LEFT},
        {"right to left", bdRightToLeft, VK_LEFT, VK_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Menu->SetBiDiMode(c.BiDi);
        Menu->Popup(500, 300);
        ASSERT_EQ(Menu->OpenLevels(), 1);
        // Nothing is highlighted just after Popup, so the first Down lands on File.
        WS.PressKey(VK_DOWN);
        EXPECT_EQ(Menu->Highlighted(0), File);
        WS.PressKey(c.Back);
        EXPECT_EQ(Menu->OpenLevels(), 1) << "the first level has nothing to go back to";
        WS.PressKey(c.Open);
        ASSERT_EQ(Menu->OpenLevels(), 2);
        EXPECT_EQ(Menu->Highlighted(1), New) << "opened from the keyboard: its first item";
        EXPECT_EQ(Screen->ActiveForm(), Menu->MenuForm(0)) << "a sub-menu never takes the activation";
        WS.PressKey(c.Back);
        EXPECT_EQ(Menu->OpenLevels(), 1);
        EXPECT_EQ(Menu->Highlighted(0), File) << "back on its item";

        WS.PressKey(VK_RETURN);  // Enter opens it too, and runs no OnClick
        ASSERT_EQ(Menu->OpenLevels(), 2);
        // New is highlighted when the sub-menu opens from the keyboard. One Down passes the
        // separator and lands on Recent.
        WS.PressKey(VK_DOWN);
        EXPECT_EQ(Menu->Highlighted(1), Recent) << "over the separator";
        WS.PressKey(c.Open);
        ASSERT_EQ(Menu->OpenLevels(), 3);
        EXPECT_EQ(Menu->Highlighted(2), One);
        WS.PressKey(c.Open);
        EXPECT_EQ(Menu->OpenLevels(), 3) << "One holds nothing";
        WS.PressKey(VK_ESCAPE);
        EXPECT_EQ(Menu->OpenLevels(), 2) << "Esc closes one level";
        WS.PressKey(VK_ESCAPE);
        EXPECT_EQ(Menu->OpenLevels(), 1);
        WS.PressKey(VK_DOWN);
        EXPECT_EQ(Menu->Highlighted(0), Locked);
        // Both the open-direction key and Enter are tried on the disabled Locked. Neither may add
        // a level.
        WS.PressKey(c.Open);
        WS.PressKey(VK_RETURN);
        EXPECT_EQ(Menu->OpenLevels(), 1) << "a disabled item opens nothing";
        WS.PressKey(VK_ESCAPE);
        EXPECT_EQ(Menu->OpenLevels(), 0);
        EXPECT_TRUE(Clicks().empty());
    }
}

// Typed letters go to the deepest open level. "f" matches &File in level 0, then "r" matches
// &Recent in level 1. One is highlighted on opening, so Down reaches Two before Return.
TEST_F(MenusTest, AcceleratorsWorkInTheDeepestLevelAndAChoiceClosesEveryLevel) {
    Menu->Popup(500, 300);
    WS.TypeText(u"f");
    ASSERT_EQ(Menu->OpenLevels(), 2) << "File's accelerator opens it";
    WS.TypeText(u"r");
    ASSERT_EQ(Menu->OpenLevels(), 3);
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_RETURN);
    EXPECT_EQ(Menu->OpenLevels(), 0);
    // Closed levels report no window, so a stale pointer to a destroyed sub-menu would show up
    // here.
    EXPECT_EQ(Menu->MenuForm(1), nullptr);
    EXPECT_EQ(Menu->MenuForm(2), nullptr);
    EXPECT_THAT(Clicks(), ElementsAre("Click Two"));
}

// The first two cases place the sub-menu on the reading side. The last two pop up near the
// opposite screen edge, where that side has no room, and expect it flipped. Matching edges mean
// the two windows touch without overlapping.
TEST_F(MenusTest, ASubMenuHangsBesideItsItemOnTheReadingSide) {
    struct Case {
        const char* Name;
        TBiDiMode BiDi;
        int X;           // where the menu pops up
        bool OnTheLeft;  // the sub-menu's side
    };
    WS.SetScreenSize(TSize{1024, 768});
    const Case cases[] = {
        {"left to right: on the right", bdLeftToRight, 300, false},
        {"right to left: on the left", bdRightToLeft, 700, true},
        {"left to right at the screen's right edge: on the left", bdLeftToRight, 950, true},
        {"right to left at the screen's left edge: on the right", bdRightToLeft, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Menu->SetBiDiMode(c.BiDi);
        Menu->Popup(c.X, 200);
        ClickItem(0, File);
        ASSERT_EQ(Menu->OpenLevels(), 2) << "a click opens it at once";
        const TRect menu = Menu->MenuForm(0)->BoundsRect();
        const TRect sub = Menu->MenuForm(1)->BoundsRect();
        if (c.OnTheLeft)
            EXPECT_EQ(sub.Right, menu.Left);
        else
            EXPECT_EQ(sub.Left, menu.Right);
        // Item rectangles are client coordinates of different windows, so both tops go to screen
        // coordinates before they are compared.
        const int itemTop = Menu->MenuForm(0)->ClientToScreen(TPoint{0, Menu->ItemRect(File).Top}).Y;
        const int firstTop = Menu->MenuForm(1)->ClientToScreen(TPoint{0, Menu->ItemRect(New).Top}).Y;
        EXPECT_EQ(firstTop, itemTop) << "its first row level with the item";
        Menu->CloseMenu();
    }

    // Near the screen's bottom it moves up to stay on it.
    WS.SetScreenSize(TSize{1024, 260});
    // On a 260-pixel screen only the bottoms are checked. A sub-menu may leave its item's row to
    // stay on screen.
    Menu->SetBiDiMode(bdLeftToRight);
    Menu->Popup(300, 150);
    ClickItem(0, File);
    ClickItem(1, Recent);
    ASSERT_EQ(Menu->OpenLevels(), 3);
    EXPECT_LE(Menu->MenuForm(1)->BoundsRect().Bottom, 260);
    EXPECT_LE(Menu->MenuForm(2)->BoundsRect().Bottom, 260);
}

TEST_F(MenusTest, AnItemWithASubMenuShowsAnArrowAtItsEnd) {
    for (TBiDiMode bidi : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(bidi == bdLeftToRight ? "left to right" : "right to left");
        Menu->SetBiDiMode(bidi);
        Menu->Popup(500, 300);
        const THeadlessCanvas& canvas = WS.Paint(Menu->MenuForm(0));
        std::vector<TRect> arrows;
        // Only polygons are counted, so text and separator drawing do not interfere. Exactly two
        // means nothing else in this menu draws one. Paint order is taken to follow row order,
        // File before Locked.
        for (const TDrawOp& op : canvas.Ops())
            if (op.Kind == TDrawOpKind::Polygon) arrows.push_back(op.Bounds);
        // The 14-pixel margin keeps each arrow within the last (or, right to left, first) 14
        // pixels of its row.
        ASSERT_EQ(arrows.size(), 2u) << "File and Locked hold items, Close none";
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            const TRect row = Menu->ItemRect(i == 0 ? File : Locked);
            EXPECT_TRUE(arrows[i].Top >= row.Top && arrows[i].Bottom <= row.Bottom);
            // At the row's end: its right end, its left end under right-to-left reading.
            if (bidi == bdLeftToRight)
                EXPECT_GT(arrows[i].Left, row.Right - 14);
            else
                EXPECT_LT(arrows[i].Right, row.Left + 14);
        }
        Menu->CloseMenu();
    }
}

// PlacePopup is static, so placement is checked without any window. Worked cases: right to left at
// x 300 with width 150 gives left 300 - 150 = 150. Below at y 700 would end at 800 > 728, so the
// menu goes above to 600..700. At 628 it ends at exactly 728 and stays below. A 1200-wide
// right-to-left menu keeps its right end at 1024, so left = 1024 - 1200 = -176.
TEST(PopupMenuPlace, BesideThePointWithinTheWorkArea) {
    struct Case {
        const char* Name;
        TPoint At;
        TSize Size;
        bool RightToLeft;
        TRect Expected;
    };
    // A taskbar takes the bottom 40 pixels of a 1024 x 768 display.
    const TRect work{0, 0, 1024, 728};
    const Case cases[] = {
        {"left to right: top-left corner at the point", {300, 200}, {150, 100}, false, {300, 200, 450, 300}},
        {"right to left: top-right corner at the point", {300, 200}, {150, 100}, true, {150, 200, 300, 300}},
        {"no room below the work area's end: above", {300, 700}, {150, 100}, false, {300, 600, 450, 700}},
        {"exactly fits below", {300, 628}, {150, 100}, false, {300, 628, 450, 728}},
        {"left to right, no room on the right: left of the point", {950, 200}, {150, 100}, false,
         {800, 200, 950, 300}},
        {"right to left, no room on the left: right of the point", {60, 200}, {150, 100}, true,
         {60, 200, 210, 300}},
        {"room above and below neither: inside, against the top", {300, 500}, {150, 700}, false,
         {300, 0, 450, 700}},
        {"taller than the area: its top shows", {300, 500}, {150, 900}, false, {300, 0, 450, 900}},
        {"wider than the area, left to right: its left end shows", {500, 200}, {1200, 100}, false,
         {0, 200, 1200, 300}},
        {"wider than the area, right to left: its right end shows", {500, 200}, {1200, 100}, true,
         {-176, 200, 1024, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TPopupMenu::PlacePopup(c.At, c.Size, work, c.RightToLeft), c.Expected) << c.Name;
}

// Two displays. The first work area stops at 728, above a taskbar, while the second spans the full
// 768. The first Popup only measures the menu's height.
TEST_F(MenusTest, AMenuPopsUpWithinTheWorkAreaOfItsDisplay) {
    WS.SetScreenSize(TSize{2048, 768});
    WS.SetWorkAreas({TRect{0, 0, 1024, 728}, TRect{1024, 0, 2048, 768}});
    Menu->Popup(300, 0);
    const int height = Menu->MenuForm(0)->GetHeight();
    Menu->CloseMenu();
    // Room below on the screen, not above the taskbar.
    const int y = 728 - height + 1;
    Menu->Popup(300, y);
    EXPECT_EQ(Menu->MenuForm(0)->BoundsRect().Bottom, y) << "above the point, clear of the taskbar";
    Menu->CloseMenu();
    // Placed to the right, the menu would cross x 1024 into the second display's work area. So it
    // flips left, ending at 1020.
    Menu->Popup(1020, 200);
    EXPECT_EQ(Menu->MenuForm(0)->BoundsRect().Right, 1020) << "left of the point: the first display ends there";
}

TEST_F(MenusTest, ThePointerOpensASubMenuAfterAPause) {
    Menu->Popup(300, 200);
    Hover(0, File);
    // One tick short of the delay leaves the sub-menu shut, and the last tick opens it. This pins
    // the delay to exactly SubMenuDelay.
    WS.AdvanceTime(TPopupMenu::SubMenuDelay - 1);
    EXPECT_EQ(Menu->OpenLevels(), 1);
    WS.AdvanceTime(1);
    ASSERT_EQ(Menu->OpenLevels(), 2);
    EXPECT_EQ(Menu->Highlighted(1), nullptr) << "opened by the pointer: nothing highlighted yet";

    // Into the sub-menu past another item: the pause that item started ends
    // when the pointer arrives, and File stays highlighted.
    Hover(0, Close);
    Hover(1, Recent);
    EXPECT_EQ(Menu->Highlighted(0), File);
    WS.AdvanceTime(TPopupMenu::SubMenuDelay);
    ASSERT_EQ(Menu->OpenLevels(), 3) << "Recent's own pause opened it";

    // Resting on a plain item of the first level closes the others' sub-menus.
    Hover(0, Close);
    // Resting on Close closes the sub-menus only after the pause, not at once.
    EXPECT_EQ(Menu->OpenLevels(), 3);
    WS.AdvanceTime(TPopupMenu::SubMenuDelay);
    EXPECT_EQ(Menu->OpenLevels(), 1);
    Hover(0, Locked);
    WS.AdvanceTime(TPopupMenu::SubMenuDelay);
    EXPECT_EQ(Menu->OpenLevels(), 1) << "a disabled item's sub-menu stays shut";
    // A click on a disabled item neither opens its sub-menu nor runs OnClick.
    ClickItem(0, Locked);
    EXPECT_EQ(Menu->OpenLevels(), 1);
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(MenusTest, AClickInASubMenuChoosesAndAPressOutsideClosesThemAll) {
    // A control on the form, used as a press target outside the menu windows.
    auto* other = AddProbe(u"Other", nullptr, TRect{10, 10, 60, 30});
    Menu->Popup(300, 200);
    ClickItem(0, File);
    ClickItem(1, Recent);
    ASSERT_EQ(Menu->OpenLevels(), 3);
    EXPECT_EQ(Screen->ActiveForm(), Menu->MenuForm(0)) << "presses on sub-menus keep the menu active";
    // Choosing One closes all three levels. Only the chosen item's OnClick runs, not those of File
    // and Recent, which were clicked to open.
    ClickItem(2, One);
    EXPECT_EQ(Menu->OpenLevels(), 0);
    EXPECT_THAT(Clicks(), ElementsAre("Click One")) << "File and Recent ran no OnClick";

    Menu->Popup(300, 200);
    ClickItem(0, File);
    ASSERT_EQ(Menu->OpenLevels(), 2);
    // The coordinates are in `other`'s client area. A press there must close every level, not just
    // the deepest.
    WS.Click(other, 5, 5);
    EXPECT_EQ(Menu->OpenLevels(), 0);
    EXPECT_EQ(Menu->MenuForm(1), nullptr);
    Menu->Popup(300, 200);
    ClickItem(0, File);
    // A press at a screen point outside every window of this application also closes them all.
    WS.ClickOutside(TPoint{900, 700});
    EXPECT_EQ(Menu->OpenLevels(), 0);
    EXPECT_THAT(Clicks(), ElementsAre("Click One")) << "closing chose nothing";
}

TEST_F(MenusTest, FormDataWritesNestedItemsInsideTheirItem) {
    Menu->SetName(u"Main");
    // Offsets into the written text show nesting. File before Recent means Recent is inside File's
    // block, and Two before Locked means Recent's block ends before Locked's starts.
    const std::string data = WriteComponent(Form);
    const auto file = data.find("object File: TMenuItem");
    const auto recent = data.find("object Recent: TMenuItem");
    const auto two = data.find("object Two: TMenuItem");
    const auto locked = data.find("object Locked: TMenuItem");
    ASSERT_NE(file, std::string::npos) << data;
    EXPECT_LT(file, recent);
    EXPECT_LT(two, locked);
    // Indented one step deeper than the item holding it.
    auto indent = [&](std::size_t at) { return at - data.rfind('\n', at) - 1; };
    EXPECT_EQ(indent(recent), indent(file) + 2) << data;
    EXPECT_EQ(indent(two), indent(recent) + 2) << data;

    // The unique_ptr owns the read component and frees it at the end of the test.
    std::unique_ptr<TComponent> read(ReadComponent(data));
    auto* menu = dynamic_cast<TPopupMenu*>(read->FindComponent(u"Main"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items()->Count(), 3);
    const TMenuItem* readFile = menu->Items()->Items(0);
    ASSERT_EQ(readFile->Count(), 3);
    const TMenuItem* readRecent = readFile->Items(2);
    EXPECT_EQ(readRecent->GetCaption(), u"&Recent");
    ASSERT_EQ(readRecent->Count(), 2);
    EXPECT_EQ(readRecent->Items(1)->GetCaption(), u"Two");
    EXPECT_EQ(readRecent->Items(1)->Parent(), readRecent);
    // Locked, at index 1, comes back disabled and still holding its one child.
    EXPECT_FALSE(menu->Items()->Items(1)->GetEnabled());
    EXPECT_EQ(menu->Items()->Items(1)->Count(), 1);
    // Writing the read component again must reproduce the text exactly, so nothing is lost or
    // reordered in the round trip.
    EXPECT_EQ(WriteComponent(read.get()), data);
}

}  // namespace
}  // namespace zelan::ui_test
