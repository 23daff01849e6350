// The combo box: its three styles, the drop-down list (opening keys, picks by
// mouse and keys, closing, placement, the colour request), the face's keys,
// ItemIndex and the text, items with objects, and form data.

#include "framework/stdctrls/ComboBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "framework/classes/FormData.h"
#include "framework/graphics/Canvas.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {
namespace {

using ::testing::ElementsAre;

// Non-ASCII item texts, so the item, text and form-data checks run over UTF-16 strings beyond
// ASCII.
const String Tehran = u"\u062A\u0647\u0631\u0627\u0646";  // تهران
const String Shiraz = u"\u0634\u06CC\u0631\u0627\u0632";  // شیراز

// Counts the writes of ItemIndex that reach the virtual setter.
class TCountingCombo : public TComboBox {
public:
    using TComboBox::TComboBox;
    // Counts only the writes that reach this override. The combo's own index changes that do not
    // go through the virtual setter leave it alone, and ItemIndexAndTheText relies on that.
    int Writes = 0;
    // Counts before forwarding, so a write still counts when the base clamps the value. Writing 7
    // on four items ends at -1 but adds one.
    void SetItemIndex(int value) override {
        ++Writes;
        TComboBox::SetItemIndex(value);
    }
};

// Builds combos on the fixture's Form and records their events as strings in Log. Each test then
// compares the exact order of DropDown, CloseUp, Click, Select and Change.
class ComboTest : public UiTest {
protected:
    // Bounds and parent are set before the style, then four items are added in a fixed order. The
    // tests rely on apple 0, banana 1, cherry 2, blueberry 3, and on two items starting with b for
    // the first-letter search. The default bounds make the combo 145 x 21 at (10, 10) in the
    // form's client area.
    template <class T = TComboBox>
    T* AddCombo(TComboBoxStyle style = csDropDown, TRect bounds = TRect{10, 10, 155, 31}) {
        auto* combo = new T(Form);
        combo->SetBoundsRect(bounds);
        combo->SetParent(Form);
        combo->SetStyle(style);
        for (const char16_t* item : {u"apple", u"banana", u"cherry", u"blueberry"}) combo->GetItems()->Add(item);
        return combo;
    }

    // Logs the combo's events into Log.
    void Watch(TComboBox* combo) {
        // The DropDown entry gains "+list" only if the list form already exists while the handler
        // runs. The tests expect a plain "DropDown", which shows the event fires before the list
        // is built.
        combo->SetOnDropDown([this, combo](TObject*) {
            Log.push_back(std::string("DropDown") + (combo->ListForm() != nullptr ? "+list" : ""));
        });
        combo->SetOnCloseUp([this](TObject*) { Log.push_back("CloseUp"); });
        combo->SetOnClick([this](TObject*) { Log.push_back("Click"); });
        combo->SetOnSelect([this](TObject*) { Log.push_back("Select"); });
        // Records the text at the moment of the event, so each typed character leaves its own
        // entry, such as "Change:ch".
        combo->SetOnChange([this, combo](TObject*) { Log.push_back("Change:" + Utf8(combo->GetText())); });
    }

    // The centre of item `index` of the open list, in the list's client coordinates.
    static TPoint ItemCentre(TComboBox* combo, int index) { return CenterPoint(combo->ListBox()->ItemRect(index)); }
};

// Each row says whether the style shows an arrow, keeps typed text and opens a list on F4. Typing
// "b" shows the difference: the editable styles keep "b" and match no item (-1), while
// csDropDownList jumps to banana, index 1, the first item starting with b.
TEST_F(ComboTest, TheThreeStyles) {
    struct Case {
        const char* Name;
        TComboBoxStyle Style;
        bool Arrow;
        bool Editable;
        bool List;
    };
    const Case cases[] = {
        {"csDropDown", csDropDown, true, true, true},
        {"csSimple", csSimple, false, true, false},
        {"csDropDownList", csDropDownList, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TComboBox* combo = AddCombo(c.Style);
        combo->SetFocus();
        // csSimple has no button, so its ArrowRect is empty.
        EXPECT_EQ(!IsRectEmpty(combo->ArrowRect()), c.Arrow);
        WS.TypeText(u"b");
        EXPECT_EQ(combo->GetText(), c.Editable ? u"b" : u"banana") << "csDropDownList picks by the first letter";
        EXPECT_EQ(combo->GetItemIndex(), c.Editable ? -1 : 1);
        WS.PressKey(VK_F4);
        EXPECT_EQ(combo->GetDroppedDown(), c.List);
        EXPECT_EQ(combo->ListForm() != nullptr && combo->ListForm()->GetVisible(), c.List);
        // The list is closed before the combo is deleted, so the next case starts with no list
        // open.
        if (c.List) WS.PressKey(VK_ESCAPE);
        delete combo;
    }
}

TEST_F(ComboTest, F4AndAltDownOpenTheListAfterOnDropDown) {
    TComboBox* combo = AddCombo();
    Watch(combo);
    combo->SetFocus();
    WS.PressKey(VK_F4);
    ASSERT_TRUE(combo->GetDroppedDown());
    EXPECT_THAT(Log, ElementsAre("DropDown")) << "the event comes before the list opens";
    // Checked while the list is open: the list form must not become the active form.
    EXPECT_EQ(Screen->ActiveForm(), Form) << "the list never takes the activation";
    EXPECT_TRUE(combo->Focused()) << "the keyboard stays in the combo";
    WS.PressKey(VK_F4);
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_THAT(Log, ElementsAre("DropDown", "CloseUp"));
    EXPECT_TRUE(combo->Focused()) << "the focus comes back to the combo";

    Log.clear();
    // Alt+Down opens and Alt+Up closes, with the same event pair as F4. Neither moves ItemIndex
    // from its starting -1.
    WS.PressKey(VK_DOWN, {ssAlt});
    EXPECT_TRUE(combo->GetDroppedDown());
    WS.PressKey(VK_UP, {ssAlt});
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_THAT(Log, ElementsAre("DropDown", "CloseUp"));
    EXPECT_EQ(combo->GetItemIndex(), -1) << "closing without a pick";
}

// With the list pop-up turned off, F4 still raises OnDropDown but no list form is made. CloseUp
// follows at once and the combo stays closed, so the next F4 opens again instead of toggling shut.
TEST_F(ComboTest, AHandlerCanTakeOverTheDropDown) {
    TComboBox* combo = AddCombo(csDropDownList);
    combo->SetUseListPopup(false);
    Watch(combo);
    combo->SetFocus();
    WS.PressKey(VK_F4);
    EXPECT_THAT(Log, ElementsAre("DropDown", "CloseUp"));
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_EQ(combo->ListForm(), nullptr);
    WS.PressKey(VK_F4);
    EXPECT_THAT(Log, ElementsAre("DropDown", "CloseUp", "DropDown", "CloseUp")) << "every F4 drops down again";
}

// A click on the arrow's area opens the list. The log is then cleared so only the pick's events
// are compared.
TEST_F(ComboTest, AClickOnAnItemPicksItAndCloses) {
    TComboBox* combo = AddCombo();
    Watch(combo);
    WS.Click(combo, combo->ArrowRect().Left + 5, 10);
    ASSERT_TRUE(combo->GetDroppedDown());
    Log.clear();
    const TPoint cherry = ItemCentre(combo, 2);
    // Hovering over cherry moves only the list's highlight. The click then writes index 2 and the
    // text, raises Click, Select and Change in that order, and closes last.
    WS.MouseMove(combo->ListBox(), cherry.X, cherry.Y);
    EXPECT_EQ(combo->ListBox()->GetItemIndex(), 2) << "the list follows the mouse";
    WS.Click(combo->ListBox(), cherry.X, cherry.Y);
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_EQ(combo->GetItemIndex(), 2);
    EXPECT_EQ(combo->GetText(), u"cherry");
    EXPECT_THAT(Log, ElementsAre("Click", "Select", "Change:cherry", "CloseUp"));
}

// Starting from apple (0), two Downs in the open list move only the highlight, to 2. Enter takes
// that highlight (cherry, 2); Esc keeps apple (0).
TEST_F(ComboTest, KeysInTheOpenList) {
    struct Case {
        const char* Name;
        Word Closing;
        int ExpectIndex;
    };
    const Case cases[] = {{"Enter picks", VK_RETURN, 2}, {"Esc cancels", VK_ESCAPE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TComboBox* combo = AddCombo(csDropDownList);
        combo->SetItemIndex(0);
        combo->SetFocus();
        WS.PressKey(VK_F4);
        WS.PressKey(VK_DOWN);
        WS.PressKey(VK_DOWN);
        EXPECT_EQ(combo->GetItemIndex(), 0) << "moving in the list picks nothing yet";
        WS.PressKey(c.Closing);
        EXPECT_FALSE(combo->GetDroppedDown());
        EXPECT_EQ(combo->GetItemIndex(), c.ExpectIndex);
        delete combo;
    }
}

// In csDropDown the edit keeps the keyboard while the list is open. From no selection, two Downs
// highlight 0 and then 1.
TEST_F(ComboTest, TheOpenListLeavesTheKeyboardInTheCombo) {
    TComboBox* combo = AddCombo();
    Watch(combo);
    combo->SetFocus();
    WS.PressKey(VK_F4);
    ASSERT_NE(combo->ListBox(), nullptr);
    WS.PressKey(VK_DOWN);
    WS.PressKey(VK_DOWN);
    EXPECT_EQ(combo->ListBox()->GetItemIndex(), 1) << "Up and Down move the list's highlight";
    EXPECT_EQ(combo->GetText(), u"") << "and pick nothing yet";
    // Each typed character raises its own Change, and the highlight tracks the item matching the
    // text, cherry at 2. Up then moves the highlight to 1, and Alt+Down takes banana, logging
    // Click, Select and Change before CloseUp.
    WS.TypeText(u"cherry");
    EXPECT_EQ(combo->GetText(), u"cherry") << "typing goes on in the combo";
    EXPECT_EQ(combo->ListBox()->GetItemIndex(), 2) << "the highlight follows the text";
    EXPECT_TRUE(combo->Focused());
    WS.PressKey(VK_UP);
    WS.PressKey(VK_DOWN, {ssAlt});
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_EQ(combo->GetText(), u"banana") << "Alt+Down closes with the highlighted item";
    EXPECT_THAT(Log, ElementsAre("DropDown", "Change:c", "Change:ch", "Change:che", "Change:cher", "Change:cherr",
                                 "Change:cherry", "Click", "Select", "Change:banana", "CloseUp"));
}

// Each case leaves the open list in a different way after a Down has moved its highlight. In every
// case the list form is freed, index 0 stays and only DropDown and CloseUp are logged; only Esc
// leaves the focus on the combo.
TEST_F(ComboTest, TheListClosesWithoutAPickWhenTheFocusOrTheActivationGoes) {
    struct Case {
        const char* Name;
        void (*Leave)(THeadlessWindowSystem& ws, TComboBox* other);
        bool ComboKeepsFocus;
    };
    const Case cases[] = {
        {"Esc", [](THeadlessWindowSystem& ws, TComboBox*) { ws.PressKey(VK_ESCAPE); }, true},
        {"Tab", [](THeadlessWindowSystem& ws, TComboBox*) { ws.PressKey(VK_TAB); }, false},
        {"a press on another control", [](THeadlessWindowSystem& ws, TComboBox* other) { ws.Click(other, 5, 5); }, false},
        {"the application deactivated", [](THeadlessWindowSystem& ws, TComboBox*) { ws.ClickOutside(TPoint{900, 700}); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TComboBox* combo = AddCombo(csDropDownList);
        TComboBox* other = AddCombo(csDropDown, TRect{10, 200, 155, 221});
        combo->SetItemIndex(0);
        Watch(combo);
        combo->SetFocus();
        WS.PressKey(VK_F4);
        WS.PressKey(VK_DOWN);
        c.Leave(WS, other);
        EXPECT_FALSE(combo->GetDroppedDown());
        EXPECT_EQ(combo->ListForm(), nullptr);
        EXPECT_EQ(combo->GetItemIndex(), 0) << "no pick";
        EXPECT_THAT(Log, ElementsAre("DropDown", "CloseUp"));
        EXPECT_EQ(combo->Focused(), c.ComboKeepsFocus);
        Log.clear();
        // Shows the form again before the next case, since the press outside deactivated it.
        Form->Show();
        delete combo;
        delete other;
    }
}

// A press on another control closes the list without a pick. A second press on the arrow while the
// list is open closes it, and that same press must not reopen it, so the log holds a single
// DropDown and CloseUp pair.
TEST_F(ComboTest, APressOutsideClosesAndAPressOnTheArrowToggles) {
    TComboBox* combo = AddCombo();
    TComboBox* other = AddCombo(csDropDown, TRect{10, 100, 155, 121});
    Watch(combo);
    WS.Click(combo, combo->ArrowRect().Left + 5, 10);
    ASSERT_TRUE(combo->GetDroppedDown());
    WS.Click(other, 5, 5);
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_FALSE(combo->ListForm() != nullptr);
    EXPECT_THAT(Log, ElementsAre("DropDown", "CloseUp"));

    Log.clear();
    WS.Click(combo, combo->ArrowRect().Left + 5, 10);
    ASSERT_TRUE(combo->GetDroppedDown());
    WS.Click(combo, combo->ArrowRect().Left + 5, 10);
    EXPECT_FALSE(combo->GetDroppedDown()) << "the second press closes the list and does not reopen it";
    EXPECT_THAT(Log, ElementsAre("DropDown", "CloseUp"));
}

// Worked placement: client origin (100, 50) plus combo (10, 10) gives left 110, and 50 + 10 + 21
// gives top 81. Each row is 16 pixels plus 2, so four items give 66 and DropDownCount 3 caps it at
// 50. With the combo at 100 on a 200-high screen, 171 + 66 overflows, so the list ends at screen
// top 150 and starts at 84.
TEST_F(ComboTest, TheListOpensBelowOrAboveTheCombo) {
    struct Case {
        const char* Name;
        int ScreenHeight;
        int DropDownCount;
        int ComboTop;    // in the form's client area
        TBiDiMode BiDi;
        TRect Expected;  // screen coordinates
    };
    // The form's client area lies at (100, 50); the combo at (10, ComboTop), 145 x 21.
    const Case cases[] = {
        {"below, four rows", 768, 8, 10, bdLeftToRight, Bounds(110, 81, 145, 4 * 16 + 2)},
        {"below, at most DropDownCount rows", 768, 3, 10, bdLeftToRight, Bounds(110, 81, 145, 3 * 16 + 2)},
        {"right to left: still under the combo", 768, 3, 10, bdRightToLeft, Bounds(110, 81, 145, 3 * 16 + 2)},
        {"above when the screen ends first", 200, 8, 100, bdLeftToRight, Bounds(110, 150 - 66, 145, 66)},
        {"room on neither side: the roomier, kept on the screen", 120, 8, 10, bdLeftToRight, Bounds(110, 0, 145, 66)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // On a 120-high screen the combo spans 60..81. That leaves 39 below and 60 above, so the
        // list opens above, is pushed to 0 to stay on the screen and keeps its 66.
        WS.SetScreenSize(TSize{1024, c.ScreenHeight});
        TComboBox* combo = AddCombo(csDropDown, Bounds(10, c.ComboTop, 145, 21));
        combo->SetBiDiMode(c.BiDi);
        combo->SetDropDownCount(c.DropDownCount);
        combo->SetDroppedDown(true);
        ASSERT_NE(combo->ListForm(), nullptr);
        EXPECT_EQ(combo->ListForm()->BoundsRect(), c.Expected);
        // The list box takes the combo's BiDiMode, yet the right-to-left row keeps the same left
        // edge under the combo.
        EXPECT_EQ(combo->ListBox()->GetBiDiMode(), c.BiDi);
        delete combo;
    }
}

// The list asks the combo for its colours with WM_CTLCOLORLISTBOX. By default the answer is the
// combo's Color and font colour, aqua and navy here. Item 3 is measured because it is unselected,
// so its fill is not the highlight.
TEST_F(ComboTest, TheListPaintsWithTheColoursTheComboAnswers) {
    TComboBox* combo = AddCombo();
    combo->SetColor(clAqua);
    combo->GetFont()->SetColor(clNavy);
    combo->SetDroppedDown(true);
    const TPoint inside = ItemCentre(combo, 3);  // an item that is not selected
    const THeadlessCanvas& plain = WS.Paint(combo->ListForm());
    EXPECT_EQ(plain.FillColorAt(inside), clAqua);
    EXPECT_EQ(plain.FindText(u"apple")->Font.Color, clNavy);
    // Closed first, so the next open builds a list that asks again through the replaced procedure.
    combo->SetDroppedDown(false);

    // A replaced window procedure answers the request differently.
    TControl::TWindowProc original = combo->WindowProc();
    HWND asked = NullHandle;
    // Runs the original procedure first so the default answer is filled in, then overrides both
    // colours and records which list handle asked. For this message LParam carries a
    // TCtlColorListBox.
    combo->SetWindowProc([&](TMessage& m) {
        original(m);
        if (m.Msg != WM_CTLCOLORLISTBOX) return;
        auto* request = reinterpret_cast<TCtlColorListBox*>(m.LParam);
        asked = request->List;
        request->Color = clYellow;
        request->TextColor = clRed;
    });
    combo->SetDroppedDown(true);
    const THeadlessCanvas& answered = WS.Paint(combo->ListForm());
    EXPECT_EQ(answered.FillColorAt(inside), clYellow);
    EXPECT_EQ(answered.FindText(u"apple")->Font.Color, clRed);
    EXPECT_EQ(asked, combo->ListBox()->Handle());
    // Restores the procedure, since the lambda captures locals by reference that end with the
    // test.
    combo->SetWindowProc(original);
}

// The text of a list item keeps 3 pixels from its row's ends (where the
// focus rectangle is drawn), and the face of csDropDownList keeps its text as
// far inside its highlight, on the side the text reads from.
TEST_F(ComboTest, ItemAndFaceTextKeepClearOfTheirEnds) {
    // EM_GETRECT gives the face's text rectangle in the combo's client coordinates. Offsetting it
    // by the combo's (10, 10) moves it into the form's coordinates, which the form's paint
    // reports. With item 1 selected and the focus on the combo, banana is drawn in the highlight
    // text colour.
    for (const TBiDiMode bidi : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(bidi == bdRightToLeft ? "right to left" : "left to right");
        TComboBox* combo = AddCombo(csDropDownList);
        combo->SetBiDiMode(bidi);
        combo->SetItemIndex(1);
        combo->SetFocus();
        const bool rtl = bidi == bdRightToLeft;
        TRect face;
        combo->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&face));
        face = Offset(face, 10, 10);
        const TDrawOp* shown = WS.Paint(Form).FindText(u"banana");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Font.Color, clHighlightText);
        if (rtl)
            EXPECT_EQ(shown->Bounds.Right, face.Right - 3);
        else
            EXPECT_EQ(shown->Bounds.Left, face.Left + 3);

        combo->SetDroppedDown(true);
        // Row 0 holds apple, which is unselected. Its drawn text is checked against the edge of
        // the row the text reads from.
        const TRect row = combo->ListBox()->ItemRect(0);
        const TDrawOp* item = WS.Paint(combo->ListForm()).FindText(u"apple");
        ASSERT_NE(item, nullptr);
        if (rtl)
            EXPECT_EQ(item->Bounds.Right, row.Right - 3);
        else
            EXPECT_EQ(item->Bounds.Left, row.Left + 3);
        combo->SetDroppedDown(false);
        delete combo;
    }
}

// From -1, three Downs pick 0, 1 and 2, and Up returns to 1. Each pick raises Click, Select and
// Change.
TEST_F(ComboTest, KeysOnTheFacePickItems) {
    TComboBox* combo = AddCombo(csDropDownList);
    Watch(combo);
    combo->SetFocus();
    for (Word key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}) WS.PressKey(key);
    EXPECT_EQ(combo->GetItemIndex(), 1);
    // Of the three Ups from banana, only the first moves, to apple. The log holds a single
    // Change:apple because the Ups at the first item raise nothing.
    for (Word key : {VK_UP, VK_UP, VK_UP}) WS.PressKey(key);
    EXPECT_EQ(combo->GetItemIndex(), 0) << "Up stops at the first item";
    WS.PressKey(VK_END);
    EXPECT_EQ(combo->GetText(), u"blueberry");
    // The first-letter search starts after the current item and wraps around. From blueberry (3)
    // it finds banana (1).
    WS.TypeText(u"b");  // after blueberry the next b is banana
    EXPECT_EQ(combo->GetText(), u"banana");
    EXPECT_THAT(Log, ElementsAre("Click", "Select", "Change:apple", "Click", "Select", "Change:banana", "Click",
                                 "Select", "Change:cherry", "Click", "Select", "Change:banana", "Click", "Select",
                                 "Change:apple", "Click", "Select", "Change:blueberry", "Click", "Select",
                                 "Change:banana"));
    // Delete and Ctrl+V on a list's face change nothing and raise no event.
    Log.clear();
    WS.PressKey(VK_DELETE);
    WS.PressKey('V', {ssCtrl});
    EXPECT_EQ(combo->GetText(), u"banana") << "the face of a list takes no editing";
    EXPECT_TRUE(Log.empty());
}

// Writing 2 shows cherry. Writing 7 is out of range and gives -1 with empty text. Neither write
// raises OnChange, yet both reach the counted setter.
TEST_F(ComboTest, ItemIndexAndTheText) {
    auto* combo = AddCombo<TCountingCombo>();
    int changes = 0;
    combo->SetOnChange([&](TObject*) { ++changes; });
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->GetText(), u"cherry");
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->GetItemIndex(), -1);
    EXPECT_EQ(combo->GetText(), u"");
    EXPECT_EQ(changes, 0) << "writing ItemIndex runs no event";
    EXPECT_EQ(combo->Writes, 2);

    // SetText that matches an item selects it (banana, 1). Typing "s" makes "bananas" with no
    // match, giving -1, and Backspace matches banana again. None of these go through the setter,
    // so Writes stays at 2 while three changes are counted.
    combo->SetText(u"banana");
    EXPECT_EQ(combo->GetItemIndex(), 1);
    combo->SetFocus();
    WS.PressKey(VK_END);
    WS.TypeText(u"s");
    EXPECT_EQ(combo->GetItemIndex(), -1) << "no item reads bananas";
    WS.PressKey(VK_BACK);
    EXPECT_EQ(combo->GetItemIndex(), 1);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(combo->Writes, 2) << "the user's edits do not go through the setter";

    // In csDropDownList, "CHERRY" matches item 2 regardless of case, and the text takes the item's
    // own spelling.
    combo->SetStyle(csDropDownList);
    combo->SetText(u"CHERRY");
    EXPECT_EQ(combo->GetItemIndex(), 2);
    EXPECT_EQ(combo->GetText(), u"cherry");
}

// ItemIndex follows its item, and each object travels with its string. Inserting at 0 moves index
// 1 to 2, deleting at 0 brings it back to 1, and renaming the selected item renames the text.
// Deleting the selected item leaves -1 and empty text; Clear also leaves -1.
TEST_F(ComboTest, ItemsCarryTheirObjectsAndItemIndexStaysOnItsItem) {
    TComboBox* combo = AddCombo(csDropDownList);
    // The marker combo serves only as a pointer stored as an item's object.
    TComboBox* marker = AddCombo();  // any object will do as an item's object
    combo->GetItems()->Clear();
    EXPECT_EQ(combo->GetItemIndex(), -1);
    combo->GetItems()->AddObject(Tehran, marker);
    combo->GetItems()->AddObject(Shiraz, combo);
    combo->SetItemIndex(1);
    combo->GetItems()->InsertObject(0, u"first", nullptr);
    EXPECT_EQ(combo->GetItemIndex(), 2);
    EXPECT_EQ(combo->GetItems()->Objects(2), combo);
    EXPECT_EQ(combo->GetItems()->Objects(1), marker);
    combo->GetItems()->Delete(0);
    EXPECT_EQ(combo->GetItemIndex(), 1);
    EXPECT_EQ(combo->GetText(), Shiraz);
    combo->GetItems()->Put(1, u"renamed");
    EXPECT_EQ(combo->GetText(), u"renamed");
    combo->GetItems()->Delete(1);
    EXPECT_EQ(combo->GetItemIndex(), -1);
    EXPECT_EQ(combo->GetText(), u"");
}

// An item's value, counting how many of them are alive.
class TValue : public TObject {
public:
    // Holds a reference to the caller's counter: it adds one on construction and takes one away on
    // destruction. The counter must outlive every value.
    explicit TValue(int& alive) : FAlive(alive) { ++FAlive; }
    ~TValue() override { --FAlive; }

private:
    int& FAlive;
};

// With loOwnsObjects the items delete their objects on Delete, on PutObject (the replaced one), on
// Clear, and when the combo goes. Worked: three added, Delete leaves 2, PutObject keeps 2, Clear
// leaves 0, and one more added is freed with the combo.
TEST_F(ComboTest, ItemsCanOwnTheirObjects) {
    TComboBox* combo = AddCombo();
    // A reference dynamic_cast throws std::bad_cast if the items are not TItemStrings.
    // SetOwnership is reached through that type.
    auto& items = dynamic_cast<TItemStrings&>(*combo->GetItems());
    items.Clear();
    items.SetOwnership(loOwnsObjects);
    int alive = 0;
    for (const String& city : {Tehran, Shiraz, String(u"Tabriz")}) items.AddObject(city, new TValue(alive));
    items.Delete(0);
    EXPECT_EQ(alive, 2);
    items.PutObject(0, new TValue(alive));
    EXPECT_EQ(alive, 2) << "the replaced object goes";
    items.Clear();
    EXPECT_EQ(alive, 0);
    items.AddObject(Tehran, new TValue(alive));
    delete combo;
    EXPECT_EQ(alive, 0) << "and those left go with the combo";
}

// A csDropDownList combo writes no Text, and the reader restores the text (Shiraz) from ItemIndex
// 1. Writing the read copy must reproduce the same data byte for byte.
TEST_F(ComboTest, FormDataRoundTrip) {
    // Made with no owner, so the unique_ptr alone frees it.
    auto combo = std::make_unique<TComboBox>(nullptr);
    combo->SetName(u"City");
    combo->GetItems()->Add(Tehran);
    combo->GetItems()->Add(Shiraz);
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(1);
    combo->SetDropDownCount(12);
    const std::string data = WriteComponent(combo.get());
    EXPECT_EQ(data.find("Text ="), std::string::npos) << "a list's text follows its item";
    std::unique_ptr<TComponent> copy(ReadComponent(data));
    auto* read = dynamic_cast<TComboBox*>(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetStyle(), csDropDownList);
    EXPECT_TRUE(read->GetItems()->Equals(combo->GetItems()));
    EXPECT_EQ(read->GetItemIndex(), 1);
    EXPECT_EQ(read->GetText(), Shiraz);
    EXPECT_EQ(read->GetDropDownCount(), 12);
    EXPECT_EQ(WriteComponent(read), data);

    // In csDropDown the text matches no item, so it must be written and read back as it stands.
    combo->SetStyle(csDropDown);
    combo->SetText(u"typed");
    std::unique_ptr<TComponent> edited(ReadComponent(WriteComponent(combo.get())));
    EXPECT_EQ(dynamic_cast<TComboBox*>(edited.get())->GetText(), u"typed");
}

}  // namespace
}  // namespace zelan::ui_test
