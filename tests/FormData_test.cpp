/*
 * Tests the text form-data format. WriteComponent turns a component tree into nested object Name:
 * Class ... end blocks, leaving out default values and writing sub-object properties as dotted
 * paths. ReadComponent and ReadComponentInto parse such text: they create classes by name, bind
 * event names through a THandlerTable, and resolve component references only after all objects
 * exist. Errors raise EReadError with the line and column, and a failed read must leave the owner
 * without the components it added. GetPropText and SetPropText read and write single properties in
 * the same value syntax.
 */
#include "framework/classes/FormData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/Exceptions.h"
#include "tests/ClassesTestTypes.h"

namespace zelan {
namespace {

using namespace classes_test;

// A component without the test properties, to be referred to wrongly.
class TPlain : public TComponent {
    // TPlain has none of the test properties but can still be created by name, so the Buddy = P
    // case reaches the type check instead of failing as an unknown class.
    ZELAN_COMPONENT(TPlain, TComponent)

public:
    using TComponent::TComponent;
};
ZELAN_IMPLEMENT_CLASS(TPlain)

std::unique_ptr<TComponent> Read(std::string_view data, const TReadOptions& options = {}) {
    // The root is read without an owner, so the unique_ptr is what frees it.
    return std::unique_ptr<TComponent>(ReadComponent(data, nullptr, options));
}

// Returns null when no component has that name or when it is not a TTestItem.
TTestItem* Item(TComponent* root, StringView name) { return dynamic_cast<TTestItem*>(root->FindComponent(name)); }

class FormData : public ::testing::Test {
protected:
    FormData() {
        // ItemChanged counts its calls and ItemKey zeroes the key, so a test can tell that a name
        // read from the text was bound to the right handler.
        Handlers.Add<TNotifyEvent>(u"ItemChanged", [this](TObject*) { ++Changes; });
        Handlers.Add<TKeyEvent>(u"ItemKey", [](TObject*, Word& key, TShiftState) { key = 0; });
    }
    THandlerTable Handlers;
    int Changes = 0;
};

TEST_F(FormData, WriterOmitsDefaultsAndUsesDottedNames) {
    TTestPanel form(nullptr);
    form.SetName(u"Form");
    form.SetCaption(u"It's\r\nok");
    form.SetStyles({isBold, isUnderline});
    form.SetData({0x00, 0xFF, 0x10});
    auto* button = new TTestButton(&form);
    button->SetName(u"Btn");
    button->SetColor(clWindow);  // TTestItem's default, but not the button's
    button->SetBuddy(&form);
    button->GetStyle()->SetFocusedColor(clRed);
    button->GetStyle()->GetNames()->SetStrings({u"a", u"b"});
    BindEvent(button, u"OnChange", u"ItemChanged", Handlers);
    auto* plain = new TTestButton(&form);  // every value at its default
    plain->SetName(u"Plain");

    // Quotes are doubled and control characters become #codes (#13#10). Data is hex in braces on
    // the next line, string lists go in parentheses, and events are written as handler names.
    // Style.Margin = 0 appears on every object, so 0 differs from Margin's default here.
    EXPECT_EQ(WriteComponent(&form),
              "object Form: TTestPanel\n"
              "  Caption = 'It''s'#13#10'ok'\n"
              "  Styles = [isBold, isUnderline]\n"
              "  Style.Margin = 0\n"
              "  Data = {\n"
              "    00FF10}\n"
              "  object Btn: TTestButton\n"
              "    Color = clWindow\n"
              "    Buddy = Form\n"
              "    Style.FocusedColor = clRed\n"
              "    Style.Margin = 0\n"
              "    Style.Names.Strings = (\n"
              "      'a'\n"
              "      'b')\n"
              "    OnChange = ItemChanged\n"
              "  end\n"
              "  object Plain: TTestButton\n"
              "    Style.Margin = 0\n"
              "  end\n"
              "end\n");
}

// Every kind of property, away from its default, survives a write and a read.
TEST_F(FormData, RoundTripKeepsEveryKindOfProperty) {
    // Persian text, so the round trip covers characters outside ASCII.
    const String persian = u"\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627";
    // A quote, control characters and a lone surrogate around Persian text.
    const String tricky = u"a'b\tc\u0001" + String(1, Char(0xD800)) + u"d" + persian;
    TTestPanel form(nullptr);
    form.SetName(u"Form");
    auto* first = new TTestItem(&form);
    first->SetName(u"First");
    auto* second = new TTestItem(&form);
    second->SetName(u"Second");
    // INT32_MIN must survive, since reading back its magnitude, 2147483648, would not fit in an
    // int.
    first->SetCount(-2147483647 - 1);
    // This is -(2^53 + 1), which a double cannot hold, so Big has to travel as an integer and not
    // through floating point.
    first->SetBig(-9007199254740993);
    // 0.1 has no exact binary form, so the writer must emit enough digits to read back the
    // identical double; the same holds for the long double below.
    first->SetRatio(0.1);
    first->SetPrecise(1.0L / 3);
    first->SetCaption(tricky);
    first->SetLetter(u'\'');
    first->SetEnabled(false);
    first->SetKind(ikCurrency);
    first->SetStyles({isItalic});
    first->SetColor(RGB(1, 2, 3));
    first->SetBuddy(second);  // a reference forward in the file
    first->GetStyle()->SetFocusedColor(clHighlight);
    first->GetStyle()->SetMargin(-5);
    first->GetStyle()->SetLink(&form);
    first->GetLines()->SetStrings({persian, u"", u"''"});
    first->SetItems({u"x", u"y"});
    first->SetData({0x42, 0x4D, 0x00, 0xFF});
    first->SetHint(u"h");
    first->SetTag(-7);
    BindEvent(first, u"OnChange", u"ItemChanged", Handlers);
    BindEvent(first, u"OnKey", u"ItemKey", Handlers);
    second->SetLetter(u'\u06F1');
    second->SetColor(SystemColor(40));  // a system colour without a name

    const std::string data = WriteComponent(&form);
    // The handler table lets the OnChange and OnKey names bind while reading.
    auto copy = Read(data, {.Handlers = &Handlers});
    // Writing the copy must give byte-for-byte the same text, so nothing changed or was lost in
    // the read.
    EXPECT_EQ(WriteComponent(copy.get()), data);

    TTestItem* a = Item(copy.get(), u"First");
    TTestItem* b = Item(copy.get(), u"Second");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetCount(), -2147483647 - 1);
    EXPECT_EQ(a->GetBig(), -9007199254740993);
    EXPECT_EQ(a->GetRatio(), 0.1);
    EXPECT_EQ(a->GetPrecise(), 1.0L / 3);
    EXPECT_EQ(a->GetCaption(), tricky);
    EXPECT_EQ(a->GetLetter(), u'\'');
    EXPECT_FALSE(a->GetEnabled());
    EXPECT_EQ(a->GetKind(), ikCurrency);
    EXPECT_EQ(a->GetStyles(), TItemStyles{isItalic});
    EXPECT_EQ(a->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(a->GetBuddy(), b);
    EXPECT_EQ(a->GetStyle()->GetFocusedColor(), clHighlight);
    EXPECT_EQ(a->GetStyle()->GetMargin(), -5);
    // A link to the written root resolves to the new root, not to the original form.
    EXPECT_EQ(a->GetStyle()->GetLink(), copy.get());
    EXPECT_EQ(a->GetLines()->GetStrings(), (TStringArray{persian, u"", u"''"}));
    EXPECT_EQ(a->GetItems(), (TStringArray{u"x", u"y"}));
    EXPECT_EQ(a->GetData(), (TBytes{0x42, 0x4D, 0x00, 0xFF}));
    EXPECT_EQ(a->GetHint(), u"h");
    EXPECT_EQ(a->Tag(), -7);
    EXPECT_EQ(b->GetLetter(), u'\u06F1');
    EXPECT_EQ(b->GetColor(), SystemColor(40));
    // Calling the bound events proves the names were bound to the fixture's handlers.
    a->GetOnChange()(a);
    EXPECT_EQ(Changes, 1);
    Word key = 65;
    a->GetOnKey()(a, key, {});
    EXPECT_EQ(key, 0);
}

TEST_F(FormData, PropertiesApplyInFileOrderWhileLoadingAndReferencesAfterwards) {
    std::vector<std::string> log;
    // CallLog is global, so it is reset to null before the local vector goes out of scope.
    CallLog = &log;
    auto form = Read(
        "object Form: TTestPanel\n"
        "  object A: TTestItem\n"
        "    Kind = ikNumeric\n"
        "    Buddy = B\n"
        "    Count = 3\n"
        "  end\n"
        "  object B: TTestItem\n"
        "    Caption = 'b'\n"
        "  end\n"
        "end\n");
    CallLog = nullptr;
    // Plain properties are applied in file order during loading, even across objects. Buddy, a
    // reference, waits until every object exists, and Loaded then runs on the root before its
    // children.
    const std::vector<std::string> expected = {
        "A.Kind (loading)",   "A.Count (loading)",  "B.Caption (loading)", "A.Buddy (loading)",
        "Form.Loaded (loading)", "A.Loaded (loading)", "B.Loaded (loading)",
    };
    EXPECT_EQ(log, expected);
    TTestItem* a = Item(form.get(), u"A");
    // The deferred reference is already set by the time Loaded runs.
    EXPECT_EQ(a->BuddyNameAtLoaded(), u"B");
    for (TComponent* c : {form.get(), form->Components(0), form->Components(1)}) {
        EXPECT_TRUE(dynamic_cast<TTestItem*>(c)->LoadedCalled());
        // The loading state is cleared from every component once the read ends.
        EXPECT_TRUE(c->ComponentState().Empty());
    }
}

TEST_F(FormData, ChildrenGetTheirParentAndAreWrittenInsideIt) {
    const std::string data =
        "object Form: TTestPanel\n"
        "  Style.Margin = 0\n"
        "  object Outer: TTestPanel\n"
        "    Style.Margin = 0\n"
        "    object Inner: TTestPanel\n"
        "      Style.Margin = 0\n"
        "    end\n"
        "  end\n"
        "  object Loose: TTestItem\n"
        "    Style.Margin = 0\n"
        "  end\n"
        "end\n";
    auto form = Read(data);
    auto* outer = dynamic_cast<TTestPanel*>(form->FindComponent(u"Outer"));
    auto* inner = dynamic_cast<TTestPanel*>(form->FindComponent(u"Inner"));
    EXPECT_EQ(outer->GetParentComponent(), form.get());
    EXPECT_EQ(inner->GetParentComponent(), outer);
    // The parent follows the nesting, while the owner of every component read is the root.
    EXPECT_EQ(inner->Owner(), form.get());
    // The root's own walk lists the loose component first, then its children.
    std::string written = WriteComponent(form.get());
    EXPECT_NE(written.find("object Inner"), std::string::npos);
    auto again = Read(written);
    // Reading the written text back and writing it again gives the same text, so the nesting is
    // kept.
    EXPECT_EQ(WriteComponent(again.get()), written);
}

TEST_F(FormData, DesigningReadMarksEveryComponentAndKeepsUnboundHandlerNames) {
    const std::string data =
        "object Form: TTestPanel\n"
        "  Style.Margin = 0\n"
        "  object A: TTestItem\n"
        "    Style.Margin = 0\n"
        "    OnChange = NotWrittenYet\n"
        "  end\n"
        "end\n";
    TComponent host(nullptr);
    // Designing reads leave an event unset when its handler name is unknown, but keep the name so
    // the writer reproduces it.
    TComponent* form = ReadComponent(data, &host, {.Designing = true});
    EXPECT_EQ(form->Owner(), &host);
    auto* a = Item(form, u"A");
    EXPECT_TRUE(form->ComponentState().Contains(csDesigning));
    EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
    EXPECT_FALSE(a->GetOnChange());
    EXPECT_EQ(WriteComponent(form), data);
    // Outside the designer the same name is an error.
    EXPECT_THROW(Read(data), EReadError);
}

TEST_F(FormData, HandlerTableDecidesWhatBinds) {
    const char* wrongType =
        "object Form: TTestPanel\n"
        "  OnKey = ItemChanged\n"
        "end\n";
    try {
        Read(wrongType, {.Handlers = &Handlers});
        FAIL() << "no error";
    } catch (const EReadError& e) {
        // The column points at the handler name, and the message names the event whose type it
        // does not fit.
        EXPECT_EQ(e.Message(), u"line 2, column 11: handler 'ItemChanged' does not fit event OnKey");
    }
    // Handler names are matched case-insensitively: itemchanged binds ItemChanged.
    auto form = Read("object Form: TTestPanel\n  OnChange = itemchanged\nend\n", {.Handlers = &Handlers});
    dynamic_cast<TTestItem*>(form.get())->GetOnChange()(form.get());
    EXPECT_EQ(Changes, 1);
}

struct TBadCase {
    // Malformed text and the exact message the reader must raise for it.
    const char* Data;
    const char16_t* Message;
};

// Each case is the body of a TTestPanel named Form that starts on line 1.
TEST_F(FormData, MalformedDataNamesLineAndColumnAndLeavesNothingBehind) {
    // Columns count from 1 and point at the offending token. A missing end reports where its
    // object began, and a duplicate name is found case-insensitively (A and a).
    const TBadCase cases[] = {
        {"object Form: TTestPanel\n  object A: TNope\n  end\nend", u"line 2, column 13: unknown class 'TNope'"},
        {"object Form: TTestPanel\n  Foo = 1\nend", u"line 2, column 3: unknown property 'Foo' of TTestPanel"},
        {"object Form: TTestPanel\n  Style.Foo = 1\nend",
         u"line 2, column 3: unknown property 'Style.Foo' of TTestStyle"},
        {"object Form: TTestPanel\n  Count = 'x'\nend", u"line 2, column 11: integer expected for property Count"},
        {"object Form: TTestPanel\n  Count 1\nend", u"line 2, column 9: '=' expected"},
        {"object Form: TTestPanel\n  Caption = 'abc\nend", u"line 2, column 13: unterminated string"},
        {"object Form: TTestPanel\n  Count = 1\n", u"line 1, column 1: 'end' expected for object Form"},
        {"object Form: TTestPanel\n  object A: TTestItem\n    Count = 1\n",
         u"line 2, column 3: 'end' expected for object A"},
        {"object Form: TTestPanel\n  Buddy = Ghost\nend", u"line 2, column 11: unknown component 'Ghost'"},
        {"object Form: TTestPanel\n  OnChange = Missing\nend", u"line 2, column 14: unknown handler 'Missing'"},
        {"object Form: TTestPanel\n  object A: TTestItem\n  end\n  object a: TTestItem\n  end\nend",
         u"line 4, column 10: A component named a already exists"},
        {"object Form: TTestPanel\n  Count = 12x\nend", u"line 2, column 11: invalid number '12x'"},
        {"object Form: TTestPanel\n  Ratio = 1.2.3\nend", u"line 2, column 11: invalid number '1.2.3'"},
        {"object Form: TTestPanel\n  Count = 99999999999\nend",
         u"line 2, column 11: Value 99999999999 out of range for property Count"},
        {"object Form: TTestPanel\n  Kind = ikNope\nend",
         u"line 2, column 10: unknown value 'ikNope' of TItemKind for property Kind"},
        {"object Form: TTestPanel\n  Styles = [isBold", u"line 2, column 12: unterminated set"},
        {"object Form: TTestPanel\n  Items = ('a'", u"line 2, column 11: unterminated list"},
        {"object Form: TTestPanel\n  Data = {4G}\nend", u"line 2, column 11: hexadecimal byte expected"},
        {"object Form: TTestPanel\n  Data = {ABC}\nend", u"line 2, column 13: hexadecimal byte expected"},
        {"object Form: TTestPanel\n  Data = {AB", u"line 2, column 10: unterminated binary data"},
        {"object Form: TTestPanel\n  Caption = '\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85'#99999\nend",
         u"line 2, column 19: invalid character code '#99999'"},
        {"object Form: TTestPanel\nend\nend", u"line 3, column 1: end of data expected"},
        {"object : TTestPanel\nend", u"line 1, column 8: identifier expected"},
        {"Form: TTestPanel\nend", u"line 1, column 1: 'object' expected"},
        {"object Form: TTestPanel\n  Style = 1\nend",
         u"line 2, column 3: property Style is a sub-object; set its properties as Style.Name"},
        {"object Form: TTestPanel\n  object P: TPlain\n  end\n  Buddy = P\nend",
         u"line 4, column 11: P is not a TTestItem"},
        {"object Form: TTestPanel\n  object A: TTestItem\n    object P: TTestPanel\n    end\n  end\nend",
         u"line 3, column 15: A TTestPanel goes inside a TTestPanel"},
        {"object Form: TTestPanel\n  Letter = 'ab'\nend", u"line 2, column 12: character expected for property Letter"},
        {"object Form: TTestPanel\n  Enabled = Yes\nend", u"line 2, column 13: True or False expected for property Enabled"},
        {"object Form: TTestPanel\n  Color = clNoSuchColour\nend", u"line 2, column 11: colour expected for property Color"},
        {"object Form: TTestPanel\n  Count = \xE2\x82\xAC\nend", u"line 2, column 11: unexpected character '\u20AC'"},
        {"object Form: TTestAbstract\nend", u"line 1, column 14: cannot create a TTestAbstract"},
        // A reference to it would be written as the root's name and read back as the root.
        {"object e: TTestPanel\n  object E: TTestItem\n  end\n  Buddy = E\nend",
         u"line 2, column 10: a component cannot have the name of its root, 'e'"},
    };
    for (const auto& c : cases) {
        // A fresh owner per case lets the check below show that a failed read removed every
        // component it had created.
        TComponent owner(nullptr);
        try {
            ReadComponent(c.Data, &owner, {.Handlers = &Handlers});
            ADD_FAILURE() << "no error for: " << c.Data;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.Data;
        }
        EXPECT_EQ(owner.ComponentCount(), 0) << c.Data;
    }
}

TEST_F(FormData, DeepNestingIsRefused) {
    std::string data;
    // 150 nested objects go beyond what the reader accepts, so it refuses the text instead of
    // recursing that deep.
    for (int i = 0; i < 150; ++i) data += "object TTestPanel\n";
    for (int i = 0; i < 150; ++i) data += "end\n";
    EXPECT_THROW(Read(data), EReadError);
}

TEST_F(FormData, ReadingIntoAnExistingRootAddsAndOnErrorRemovesAgain) {
    TTestPanel form(nullptr);
    form.SetName(u"Form");
    auto* existing = new TTestItem(&form);
    existing->SetName(u"Existing");

    // Reading into an existing root sets the root's own properties, adds new children and can
    // refer to components that were already there.
    ReadComponentInto(&form,
                      "object Form: TTestPanel\n"
                      "  Caption = 'read'\n"
                      "  object Added: TTestItem\n"
                      "    Buddy = Existing\n"
                      "  end\n"
                      "end\n");
    EXPECT_EQ(form.GetCaption(), u"read");
    ASSERT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(Item(&form, u"Added")->GetBuddy(), existing);
    EXPECT_TRUE(form.LoadedCalled());
    EXPECT_TRUE(form.ComponentState().Empty());

    EXPECT_THROW(ReadComponentInto(&form,
                                   "object Form: TTestPanel\n"
                                   "  object More: TTestItem\n"
                                   "  end\n"
                                   "  object Broken: TTestItem\n"
                                   "    Count = x\n"
                                   "  end\n"
                                   "end\n"),
                 EReadError);
    // The failing read removes More, which it had already added, and leaves Existing and Added in
    // place.
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(form.FindComponent(u"More"), nullptr);
    EXPECT_TRUE(form.ComponentState().Empty());

    // The root's class in the text must match the existing root's class.
    EXPECT_THROW(ReadComponentInto(&form, "object Form: TTestItem\nend\n"), EReadError);
}

TEST(PropertyText, ReadsAndWritesSingleValues) {
    TTestPanel form(nullptr);
    form.SetName(u"Form");
    auto* item = new TTestItem(&form);
    item->SetName(u"Item");
    // Each text is also the exact form the writer gives for a single value, spacing included, as
    // in "( 'a' 'b')" and "{ 0102}".
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Count", u"-12"},
        {u"Ratio", u"2.5"},
        {u"Caption", u"'a''b'#13"},
        {u"Letter", u"#9"},
        {u"Enabled", u"False"},
        {u"Kind", u"ikNumeric"},
        {u"Styles", u"[isBold, isItalic]"},
        {u"Color", u"clInfoBk"},
        {u"Color", u"$00ABCDEF"},
        {u"Buddy", u"Form"},
        {u"Style.FocusedColor", u"clLime"},
        {u"Items", u"( 'a' 'b')"},
        {u"Data", u"{ 0102}"},
    };
    for (const auto& [path, text] : cases) {
        SetPropText(item, path, text);
        EXPECT_EQ(GetPropText(item, path), text) << StringToUtf8(path);
    }
    // nil clears a reference.
    SetPropText(item, u"Buddy", u"nil");
    EXPECT_EQ(item->GetBuddy(), nullptr);
    // The last Color set in the loop was $00ABCDEF; clLime went to Style.FocusedColor.
    EXPECT_EQ(item->GetColor(), TColor(0x00ABCDEF));
    // Bad values raise EConvertError: trailing text, 2^32 for an integer and an unknown component.
    // An unknown property path raises EPropertyError instead.
    EXPECT_THROW(SetPropText(item, u"Count", u"1 2"), EConvertError);
    EXPECT_THROW(SetPropText(item, u"Count", u"4294967296"), EConvertError);
    EXPECT_THROW(SetPropText(item, u"Buddy", u"Nobody"), EConvertError);
    EXPECT_THROW(SetPropText(item, u"Nope", u"1"), EPropertyError);
}

TEST(PropertyText, WriterRefusesNonFiniteFloats) {
    TTestItem item(nullptr);
    item.SetRatio(std::nan(""));
    // A NaN has no text form, so the writer refuses it, and the component state is left empty
    // after the failure.
    EXPECT_THROW(WriteComponent(&item), EWriteError);
    EXPECT_TRUE(item.ComponentState().Empty());
}

}  // namespace
}  // namespace zelan
