// The check combos: the delimited selection text, ticks and the bit-sum
// value, the room and limit refusals (flags, text and value always agree),
// focus events and colours, the drop-down through the framework's host
// (size, toggling by press and keys, the focus kept on the face), the
// reading direction, form data, and the second class's own string entry.

#include <gtest/gtest.h>

#include <string>

#include "controls/SmartCheckComboBox_ZEL_UNT.h"
#include "controls/SmartSearchCheckComboBox_ZEL_UNT.h"
#include "framework/classes/Resources.h"
#include "framework/ui/VirtualKeys.h"
#include "resources/PackageResources.h"
#include "tests/SmartTestSupport.h"

namespace zelan::ui_test {
namespace {

using SmartCheckComboBox_ZEL_UNT::TSmartCheckComboBox_ZEL;
using SmartSearchCheckComboBox_ZEL_UNT::TSmartSearchCheckComboBox_ZEL;

// The combos' own strings, as the package registers them for its module.
struct PackageStrings {
    // Registering in the constructor and unregistering in the destructor tie the package strings
    // to each test's lifetime, so strings the combos load from this module are present, such as
    // the message read in the last test.
    PackageStrings() { RegisterModuleResources(ThisModule(), resources::PackageResources()); }
    ~PackageStrings() { UnregisterModuleResources(ThisModule()); }
};

class CheckComboTest : public UiTest {
protected:
    CheckComboTest() {
        // The combo is owned by the fixture's Form. Later checks rely on its size: the drop-down's
        // client width of 150, and clicks at y = 14, which is half the height of 28.
        Combo = new TSmartCheckComboBox_ZEL(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(100, 100, 150, 28);
        // Edits counts the edit-value event and Changes counts OnChange, so tests can tell how
        // often each one ran.
        Combo->SetOnEditValueChanged([this](TObject*) { ++Edits; });
        Combo->SetOnChange([this](TObject*) { ++Changes; });
    }

    // Items are copied in through a temporary list. Edits is zeroed afterwards so that whatever
    // loading the items raises is not counted, while Changes is left as it is.
    void SetItems(std::initializer_list<const char16_t*> items) {
        TStringList list;
        for (const char16_t* item : items) list.Add(item);
        Combo->SetItems(&list);
        Edits = 0;
    }
    // The user ticks or unticks entry `index` in the list.
    void Toggle(int index) {
        // Imitates a user's tick: the row becomes current and its check flips in the list box.
        // Only the ToggleOnOff call, with the list box as sender, brings the combo's text, value
        // and count into line.
        Combo->ListBox()->SetItemIndex(index);
        Combo->ListBox()->SetChecked(index, !Combo->ListBox()->GetChecked(index));
        Combo->ToggleOnOff(Combo->ListBox());
    }
    // Converted to UTF-8 so it compares with plain string literals.
    std::string Text() const { return Utf8(Combo->GetText()); }

    // Declared first among the members, so it is built before the constructor body creates the
    // combo.
    PackageStrings Strings;
    TSmartCheckComboBox_ZEL* Combo;
    int Edits = 0;
    int Changes = 0;
};

// Each tick appends its item after the delimiter, in the order ticked. An untick drops just that
// part. With nothing left, the text is empty while the face shows the default placeholder.
TEST_F(CheckComboTest, TicksAppendAndUnticksRemoveKeepingOrder) {
    SetItems({u"a", u"bb", u"c"});
    EXPECT_EQ(Combo->FaceLabel()->GetCaption(), TSmartCheckComboBase::DefaultEmptySelection());
    Toggle(0);
    Toggle(1);
    Toggle(2);
    EXPECT_EQ(Text(), "a|bb|c");
    Toggle(1);
    EXPECT_EQ(Text(), "a|c");
    EXPECT_EQ(Combo->GetCheckedCount(), 2);
    Toggle(0);
    Toggle(2);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Combo->FaceLabel()->GetCaption(), TSmartCheckComboBase::DefaultEmptySelection());
    EXPECT_EQ(Edits, 6);    // every toggle writes the text
    EXPECT_EQ(Changes, 6);  // and raises OnChange
    EXPECT_EQ(Combo->GetCheckedCount(), 0);
}

// Only the separator between parts changes: with ',' the two ticks give "x,y" instead of "x|y".
TEST_F(CheckComboTest, DelimiterSetBeforeTheFirstChoice) {
    SetItems({u"x", u"y"});
    Combo->SetDlimiter(u',');
    Toggle(0);
    Toggle(1);
    EXPECT_EQ(Text(), "x,y");
}

TEST_F(CheckComboTest, RemovePartTakesOnlyAWholePart) {
    struct Case {
        const char16_t* list;
        const char16_t* result;
    };
    // Only a part equal to the whole of "bb" is removed. "a|bbb" stays as it is, and in
    // "bbb|bb|bb" one of the two equal parts goes while the other is kept.
    for (const Case& c : {Case{u"a|bb|c", u"a|c"}, Case{u"a|bb", u"a"}, Case{u"bb|c", u"c"}, Case{u"bb", u""},
                          Case{u"a|bbb", u"a|bbb"}, Case{u"bbb|bb|bb", u"bbb|bb"}}) {
        EXPECT_EQ(Utf8(Combo->RemovePart(u"bb", c.list)), Utf8(c.result)) << Utf8(c.list);
    }
    // PartExist likewise matches whole parts, so "b" is not found inside "bb".
    EXPECT_TRUE(Combo->PartExist(u"bb", u"a|bb|c"));
    EXPECT_FALSE(Combo->PartExist(u"b", u"a|bb|c"));
}

TEST_F(CheckComboTest, TickOfAnItemAlreadyInTheTextChangesNothing) {
    // The text already holds both names, so ticking p adds nothing and the checked count stays at
    // 0. Writing the placeholder as text yields an empty text.
    SetItems({u"p", u"q"});
    Combo->SetText(u"p|q");
    EXPECT_FALSE(Combo->GetChecked(0));  // writing Text ticks nothing
    Toggle(0);
    EXPECT_EQ(Text(), "p|q");
    EXPECT_EQ(Combo->GetCheckedCount(), 0);
    Combo->SetText(TSmartCheckComboBase::DefaultEmptySelection());
    EXPECT_EQ(Text(), "");
}

TEST_F(CheckComboTest, AFullTextRefusesAnItemAndTakesItsTickBack) {
    // A refused tick shows one message box, is taken back in the list, and leaves value, count and
    // text as they were. A SetChecked call from code is refused the same way, with a second box.
    // Item 1 is bit 1, so once it fits the value is 2. Together the two sums show the text holds
    // at most 255 characters.
    const String five = u"vwxyz";
    SetItems({u"vwxyz", u"four"});
    Combo->SetText(String(250, u'k'));
    Toggle(0);  // 250 + 5 + 1 = 256: no room
    ASSERT_EQ(WS.MessageBoxes().size(), 1u);
    EXPECT_EQ(WS.MessageBoxes()[0].Text, u"There is no room for Selected");
    EXPECT_FALSE(Combo->GetChecked(0));
    EXPECT_EQ(Combo->GetValue(), 0);
    EXPECT_EQ(Combo->GetCheckedCount(), 0);
    EXPECT_EQ(Combo->GetText(), String(250, u'k'));

    Combo->SetChecked(0, true);  // the same from code
    EXPECT_FALSE(Combo->GetChecked(0));
    EXPECT_EQ(WS.MessageBoxes().size(), 2u);

    Toggle(1);  // 250 + 4 + 1 = 255 fits
    EXPECT_TRUE(Combo->GetChecked(1));
    EXPECT_EQ(Combo->GetValue(), 2);
    EXPECT_EQ(Combo->GetText(), String(250, u'k') + u"|four");
}

TEST_F(CheckComboTest, ATooLongItemIsNeverAdded) {
    // Add refuses a 255-character item even into an empty list: the list stays empty and one
    // message box is shown.
    const String item(255, u'x');
    String list;
    EXPECT_FALSE(Combo->Add(item, list));
    EXPECT_EQ(list, u"");
    EXPECT_EQ(WS.MessageBoxes().size(), 1u);
}

TEST_F(CheckComboTest, ValueIsTheBitSumOfTheTicks) {
    // Item i stands for 2 to the power i. Ticking A (1) and C (4) gives 5, SetValue(2) leaves only
    // B, and 7 ticks all three.
    SetItems({u"A", u"B", u"C"});
    Toggle(0);
    Toggle(2);
    EXPECT_EQ(Combo->GetValue(), 5);
    Combo->SetValue(2);
    EXPECT_EQ(Text(), "B");
    Combo->SetValue(5);
    EXPECT_TRUE(Combo->GetChecked(2));
    EXPECT_FALSE(Combo->GetChecked(1));
    EXPECT_TRUE(Combo->GetChecked(0));
    EXPECT_EQ(Text(), "C|A");  // built from the highest index down
    Combo->SetValue(7);
    EXPECT_EQ(Text(), "C|B|A");
    Combo->SetValue(1.5L);  // the fraction is ignored
    EXPECT_EQ(Text(), "A");
    Combo->SetValue(-3);  // clears every flag
    EXPECT_EQ(Combo->GetValue(), 0);
}

TEST_F(CheckComboTest, ValueBeyondTheLimitIsRefusedWithNothingChanged) {
    // 8 is bit 3, but three items reach only 7, so the write throws. The earlier value 5, its text
    // and the event count stay untouched.
    SetItems({u"A", u"B", u"C"});
    Combo->SetValue(5);
    Edits = 0;
    try {
        Combo->SetValue(8);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"\u0645\u0642\u062F\u0627\u0631 \u0648\u0627\u0631\u062F\u0647 "
                               u"\u0628\u06CC\u0634\u062A\u0631 \u0627\u0632 \u062D\u062F "
                               u"\u0645\u062C\u0627\u0632 \u0627\u0633\u062A");
    }
    EXPECT_EQ(Text(), "C|A");
    EXPECT_EQ(Combo->GetValue(), 5);
    EXPECT_EQ(Edits, 0);

    // With no items even bit 0 is beyond the limit, while 0 is still accepted.
    SetItems({});
    EXPECT_THROW(Combo->SetValue(1), Exception);
    Combo->SetValue(0);  // only the placeholder
    EXPECT_EQ(Combo->FaceLabel()->GetCaption(), TSmartCheckComboBase::DefaultEmptySelection());
}

TEST_F(CheckComboTest, SetValueZeroClearsAndRaisesTheEventTwice) {
    // Going from 3 to 0 raises the edit-value event twice, not once, and leaves the face on the
    // placeholder.
    SetItems({u"A", u"B"});
    Combo->SetValue(3);
    Edits = 0;
    Combo->SetValue(0);
    EXPECT_EQ(Combo->GetValue(), 0);
    EXPECT_EQ(Combo->FaceLabel()->GetCaption(), TSmartCheckComboBase::DefaultEmptySelection());
    EXPECT_EQ(Edits, 2);
}

TEST_F(CheckComboTest, NewItemsClearFlagsAndTextButNotTheCount) {
    // Loading new items zeroes the value and the text, yet GetCheckedCount keeps the 1 from the
    // earlier tick.
    SetItems({u"A", u"B"});
    Toggle(0);
    SetItems({u"X", u"Y", u"Z"});
    EXPECT_EQ(Combo->GetValue(), 0);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Combo->GetCheckedCount(), 1);
    EXPECT_EQ(Combo->ListBox()->GetItems()->Count(), 3);
}

TEST_F(CheckComboTest, FocusExitRaisesTheEventOnlyAfterAChange) {
    // The first focus round trip has no change between entry and exit, so it raises no event.
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    SetItems({u"A", u"B"});
    Combo->SetFocus();
    other->SetFocus();
    EXPECT_EQ(Edits, 0);
    Combo->SetFocus();
    Toggle(1);
    other->SetFocus();
    EXPECT_EQ(Edits, 2);  // the tick, then the exit
}

TEST_F(CheckComboTest, NothingIsTypedOnTheFace) {
    // The face takes no typed characters, and Delete and Backspace do not clear it, so the text
    // stays as SetValue(1) set it.
    SetItems({u"A", u"B"});
    Combo->SetValue(1);
    Combo->SetFocus();
    WS.TypeText(u"zz");
    WS.PressKey(VK_DELETE);
    WS.PressKey(VK_BACK);
    EXPECT_EQ(Text(), "A");
}

TEST_F(CheckComboTest, DropDownHeightFollowsTheRowCountWithAtLeastFive) {
    SetItems({u"A", u"B"});
    // The heights fit 18 per row plus 4. A count of 3 is raised to five rows, giving 5 × 18 + 4 =
    // 94, then 8 × 18 + 4 = 148 and 12 × 18 + 4 = 220. The width copies the combo's 150. Each
    // DropDown_CB call toggles, so the second call closes the list.
    for (auto [count, height] : {std::pair{3, 94}, std::pair{8, 148}, std::pair{12, 220}}) {
        Combo->SetDropDownCount(count);
        Combo->DropDown_CB(Combo);
        ASSERT_TRUE(Combo->DropDownHost().IsOpen());
        EXPECT_EQ(Combo->DropDownHost().Form()->ClientHeight(), height) << count;
        EXPECT_EQ(Combo->DropDownHost().Form()->ClientWidth(), 150);
        Combo->DropDown_CB(Combo);
        EXPECT_FALSE(Combo->DropDownHost().IsOpen());
    }
}

TEST_F(CheckComboTest, APressOnTheFaceTogglesTheDropDown) {
    // x = 75 is mid-label. x = 5 lies in the 20-pixel left margin the label keeps in the default
    // reading direction.
    SetItems({u"A", u"B"});
    WS.Click(Combo, 75, 14);  // on the label
    EXPECT_TRUE(Combo->DropDownHost().IsOpen());
    WS.Click(Combo, 75, 14);  // closes, and the same press does not reopen it
    EXPECT_FALSE(Combo->DropDownHost().IsOpen());
    WS.Click(Combo, 5, 14);  // on the arrow's margin
    EXPECT_TRUE(Combo->DropDownHost().IsOpen());
    WS.Click(Combo, 5, 14);
    EXPECT_FALSE(Combo->DropDownHost().IsOpen());
}

// Two quick presses are a double-click to the window system: each still
// toggles, so the list opens and closes as with two slow clicks.
TEST_F(CheckComboTest, EachPressOfADoubleClickOnTheFaceToggles) {
    SetItems({u"A", u"B"});
    // After the double-click the list must be back where it started, closed, and the next two
    // single clicks at the same spot must still open and then close it.
    for (int x : {75, 5}) {  // the label, the arrow's margin
        WS.DblClick(Combo, x, 14);
        EXPECT_FALSE(Combo->DropDownHost().IsOpen()) << x;
        WS.Click(Combo, x, 14);
        EXPECT_TRUE(Combo->DropDownHost().IsOpen()) << x;
        WS.Click(Combo, x, 14);
        ASSERT_FALSE(Combo->DropDownHost().IsOpen()) << x;
    }
}

TEST_F(CheckComboTest, KeysTickInTheListWhileTheFocusStaysOnTheFace) {
    auto* next = new TEdit(Form);  // where Tab goes
    next->SetParent(Form);
    SetItems({u"A", u"B", u"C"});
    Combo->SetFocus();
    // F4 opens the list while the key focus stays on the face, so Down and Space act on the list's
    // rows without moving the focus. Escape and Tab both close the list, and Alt+Down reopens it.
    WS.PressKey(VK_F4);
    ASSERT_TRUE(Combo->DropDownHost().IsOpen());
    WS.PressKey(VK_DOWN);
    WS.TypeText(u" ");
    EXPECT_EQ(Screen->ActiveControl(), Combo);
    EXPECT_EQ(Text(), "B");
    EXPECT_EQ(Combo->GetCheckedCount(), 1);
    WS.PressKey(VK_ESCAPE);
    EXPECT_FALSE(Combo->DropDownHost().IsOpen());
    WS.PressKey(VK_DOWN, TShiftState{ssAlt});
    EXPECT_TRUE(Combo->DropDownHost().IsOpen());
    WS.PressKey(VK_TAB);
    EXPECT_FALSE(Combo->DropDownHost().IsOpen());
}

TEST_F(CheckComboTest, ReadingDirectionSwapsTheLabelMargins) {
    // By default the label keeps 20 pixels on the left, the side the earlier clicks at x = 5 treat
    // as the arrow's. Left-to-right swaps the two margins and passes the mode on to the list box.
    EXPECT_EQ(Combo->FaceLabel()->GetMargins()->GetLeft(), 20);
    EXPECT_EQ(Combo->FaceLabel()->GetMargins()->GetRight(), 5);
    Combo->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(Combo->FaceLabel()->GetMargins()->GetLeft(), 5);
    EXPECT_EQ(Combo->FaceLabel()->GetMargins()->GetRight(), 20);
    EXPECT_EQ(Combo->ListBox()->GetBiDiMode(), bdLeftToRight);
}

TEST_F(CheckComboTest, FormDataRoundTripKeepsItemsValueAndDelimiter) {
    // 6 is bits 1 and 2, so the text read back is "C,B": highest index first, joined by the stored
    // ',' delimiter. The name lets Named find the combo in the copy, which the test deletes
    // itself.
    SetItems({u"A", u"B", u"C"});
    Combo->SetName(u"Payments");
    Combo->SetDlimiter(u',');
    Combo->SetValue(6);
    const std::string data = WriteComponent(Form);
    TForm* copy = ReadForm(data);
    ASSERT_NE(copy, nullptr);
    auto* read = Named<TSmartCheckComboBox_ZEL>(copy, u"Payments");
    EXPECT_EQ(read->GetValue(), 6);
    EXPECT_EQ(read->GetText(), u"C,B");
    EXPECT_EQ(read->GetDlimiter(), u',');
    EXPECT_EQ(read->GetItems()->Count(), 3);
    delete copy;
}

TEST_F(CheckComboTest, TheSecondClassHasItsOwnStringEntryAndTheSameBehaviour) {
    // The second class with one item: 251 characters + 1 + 4 for "only" make 256, so the tick is
    // refused. Its message box shows the string loaded from this module by that resource id rather
    // than a literal.
    auto* search = new TSmartSearchCheckComboBox_ZEL(Form);
    search->SetParent(Form);
    TStringList items;
    items.Add(u"only");
    search->SetItems(&items);
    search->SetText(String(251, u'k'));
    search->SetChecked(0, true);
    ASSERT_EQ(WS.MessageBoxes().size(), 1u);
    EXPECT_EQ(WS.MessageBoxes()[0].Text, LoadResString(ThisModule(), 65521));
    EXPECT_FALSE(search->GetChecked(0));
}

}  // namespace
}  // namespace zelan::ui_test
