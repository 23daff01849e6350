/*
 * Tests the reflected property lists of component classes and the generic access built on them.
 * Each class's list comes from its DefineProperties, with inherited properties first, and each
 * property's kind follows its getter's type. Mistakes in a definition raise EPropertyError when
 * the list is requested. SetPropValue and GetPropValue walk dotted paths through sub-objects, and
 * they refuse values of the wrong kind or range without changing the object. The last tests cover
 * defaults, the stored rule, typed event binding through a THandlerTable, and enum and set info.
 */
#include "framework/classes/Properties.h"

#include <gtest/gtest.h>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/HandlerTable.h"
#include "framework/rtl/Exceptions.h"
#include "tests/ClassesTestTypes.h"

namespace zelan {
namespace {

using namespace classes_test;

// Lists a class's property names in list order.
std::vector<String> Names(TClass cls) {
    std::vector<String> names;
    for (const TPropInfo* p : cls->Properties()) names.push_back(p->Name());
    return names;
}

TEST(PropertyList, InheritedFirstThenOwnInDeclarationOrder) {
    const std::vector<String> expected = {u"Tag",   u"Count",   u"Big",   u"Ratio", u"Precise", u"Caption",
                                          u"Letter", u"Enabled", u"Kind",  u"Styles", u"Color",  u"Buddy",
                                          u"Style", u"Lines",   u"Items", u"Data",  u"Hint",    u"OnChange",
                                          u"OnKey"};
    EXPECT_EQ(Names(TTestItem::StaticClass()), expected);
    // Republishing keeps the place and changes only the subclass's default.
    EXPECT_EQ(Names(TTestButton::StaticClass()), expected);
    // Find ignores letter case, as "color" and "COLOR" show.
    const TPropInfo* base = TTestItem::StaticClass()->Properties().Find(u"color");
    const TPropInfo* sub = TTestButton::StaticClass()->Properties().Find(u"COLOR");
    EXPECT_EQ(base->DefaultValue(), TPropValue(std::int64_t{clWindow}));
    // The subclass's entry carries its own default, while the base entry keeps clWindow.
    EXPECT_EQ(sub->DefaultValue(), TPropValue(std::int64_t{clBtnFace}));
    EXPECT_EQ(sub->Kind(), pkColor);
}

TEST(PropertyList, KindFollowsTheGettersType) {
    const std::pair<const char16_t*, TPropKind> cases[] = {
        {u"Count", pkInteger}, {u"Big", pkInt64},     {u"Ratio", pkFloat},   {u"Precise", pkExtended},
        {u"Caption", pkString}, {u"Letter", pkChar},  {u"Enabled", pkBoolean}, {u"Kind", pkEnumeration},
        {u"Styles", pkSet},    {u"Color", pkColor},   {u"Buddy", pkComponent}, {u"Style", pkObject},
        {u"Items", pkStrings}, {u"Data", pkBinary},   {u"OnKey", pkEvent},     {u"Tag", pkInt64},
    };
    for (const auto& [name, kind] : cases) {
        const TPropInfo* p = TTestItem::StaticClass()->Properties().Find(name);
        ASSERT_NE(p, nullptr) << StringToUtf8(name);
        EXPECT_EQ(p->Kind(), kind) << StringToUtf8(name);
    }
    // Name(2) is the third ordinal of the enum behind Kind.
    EXPECT_EQ(TTestItem::StaticClass()->Properties().Find(u"Kind")->EnumInfo()->Name(2), u"ikCurrency");
    // ValueClass is the class that a component-kind property accepts.
    EXPECT_EQ(TTestItem::StaticClass()->Properties().Find(u"Buddy")->ValueClass(), TTestItem::StaticClass());
}

// Defines Tag again although TComponent already has it, and this must be refused.
class BadTwice : public TComponent {
    ZELAN_COMPONENT(BadTwice, TComponent)

public:
    using TComponent::TComponent;
    static void DefineProperties(TPropertyDefiner<BadTwice>& p) {
        p.Property(u"Tag", &BadTwice::Tag, &BadTwice::SetTag);
    }
};
ZELAN_IMPLEMENT_CLASS(BadTwice)

class BadRepublish : public TComponent {
    ZELAN_COMPONENT(BadRepublish, TComponent)

public:
    using TComponent::TComponent;
    // Republishes the inherited Tag as a String, although Tag is an Int64 property, and this must
    // be refused.
    static void DefineProperties(TPropertyDefiner<BadRepublish>& p) { p.Republish<String>(u"Tag"); }
};
ZELAN_IMPLEMENT_CLASS(BadRepublish)

TEST(PropertyList, DefinitionMistakesAreReported) {
    // The error surfaces when the property list is asked for.
    EXPECT_THROW(BadTwice::StaticClass()->Properties(), EPropertyError);
    EXPECT_THROW(BadRepublish::StaticClass()->Properties(), EPropertyError);
}

class GenericAccess : public ::testing::Test {
protected:
    TComponent Root{nullptr};
    // Item is created with Root as its owner.
    TTestItem* Item = new TTestItem(&Root);
};

TEST_F(GenericAccess, ReadsAndWritesByPathThroughSubObjects) {
    SetPropValue(Item, u"Count", std::int64_t{42});
    // An integer written to the float Ratio is converted, so GetRatio gives 3.0.
    SetPropValue(Item, u"Ratio", std::int64_t{3});
    SetPropValue(Item, u"Style.FocusedColor", std::int64_t{clRed});
    // Path segments match in any letter case.
    SetPropValue(Item, u"style.names.strings", TStringArray{u"a", u"b"});
    // A set is written as its bit mask.
    SetPropValue(Item, u"Styles", std::int64_t{TItemStyles{isBold, isUnderline}.Bits()});
    EXPECT_EQ(Item->GetCount(), 42);
    EXPECT_EQ(Item->GetRatio(), 3.0);
    EXPECT_EQ(Item->GetStyle()->GetFocusedColor(), clRed);
    EXPECT_EQ(Item->GetStyle()->GetNames()->Count(), 2);
    EXPECT_EQ(Item->GetStyles(), (TItemStyles{isBold, isUnderline}));
    // An empty string list and an unset Caption read back as empty values and raise nothing.
    EXPECT_EQ(GetPropValue(Item, u"Lines.Strings"), TPropValue(TStringArray{}));
    EXPECT_EQ(GetPropValue(Item, u"Caption"), TPropValue(String()));
}

TEST_F(GenericAccess, ValuesOfTheWrongKindOrRangeLeaveTheObjectAlone) {
    // Each value is wrong for its property. 1<<40 does not fit Count, a String is not an integer,
    // 2 is not a boolean, 0x10000 does not fit a char16_t, 1<<32 exceeds a colour, a number is not
    // a Caption, and Root is not of Buddy's class.
    const std::pair<const char16_t*, TPropValue> cases[] = {
        {u"Count", TPropValue(std::int64_t{1} << 40)},
        {u"Count", TPropValue(String(u"7"))},
        {u"Kind", TPropValue(std::int64_t{3})},
        {u"Enabled", TPropValue(std::int64_t{2})},
        {u"Letter", TPropValue(std::int64_t{0x10000})},
        {u"Styles", TPropValue(std::int64_t{8})},
        {u"Color", TPropValue(std::int64_t{1} << 32)},
        {u"Caption", TPropValue(std::int64_t{1})},
        {u"Buddy", TPropValue(static_cast<TComponent*>(&Root))},
    };
    for (const auto& [path, value] : cases) {
        // The value is read first, so the check shows that a refused write changed nothing.
        const TPropValue before = GetPropValue(Item, path);
        EXPECT_THROW(SetPropValue(Item, path, value), EPropertyError) << StringToUtf8(path);
        EXPECT_EQ(GetPropValue(Item, path), before) << StringToUtf8(path);
    }
}

TEST_F(GenericAccess, UnknownPathsRaise) {
    // The paths cover an unknown name, a dot after a non-object property, an unknown sub-property,
    // a trailing dot and an empty path.
    for (const char16_t* path : {u"Nope", u"Count.Value", u"Style.Nope", u"Style.", u""})
        EXPECT_THROW(GetPropValue(Item, path), EPropertyError) << StringToUtf8(path);
    EXPECT_THROW(GetPropValue(Item, u"Style"), EPropertyError);  // a sub-object has no value
    // Events cannot be read through GetPropValue.
    EXPECT_THROW(GetPropValue(Item, u"OnChange"), EPropertyError);
}

TEST_F(GenericAccess, DefaultsAndStoredRule) {
    const TPropList& props = TTestItem::StaticClass()->Properties();
    // Ratio starts at its default, and any other value makes IsDefault false.
    EXPECT_TRUE(props.Find(u"Ratio")->IsDefault(Item));
    Item->SetRatio(2);
    EXPECT_FALSE(props.Find(u"Ratio")->IsDefault(Item));
    const TPropInfo* hint = props.Find(u"Hint");
    EXPECT_FALSE(hint->HasDefault());
    // Hint has no default and is not stored while it is empty; once it is set, it is stored.
    EXPECT_FALSE(hint->IsStored(Item));
    Item->SetHint(u"x");
    EXPECT_TRUE(hint->IsStored(Item));
    // No default: always stored, whatever the value.
    EXPECT_FALSE(TTestStyle::StaticClass()->Properties().Find(u"Margin")->IsDefault(Item->GetStyle()));
}

TEST_F(GenericAccess, EventsBindOnlyHandlersOfTheirOwnType) {
    THandlerTable handlers;
    int clicks = 0;
    // Each handler is registered under a name together with its event type.
    handlers.Add<TNotifyEvent>(u"Clicked", [&](TObject*) { ++clicks; });
    handlers.Add<TKeyEvent>(u"KeyDown", [](TObject*, Word& key, TShiftState) { key = 0; });
    const TPropInfo* onChange = TTestItem::StaticClass()->Properties().Find(u"OnChange");
    const TPropInfo* onKey = TTestItem::StaticClass()->Properties().Find(u"OnKey");

    // Find ignores case. Binding a key handler to a notify event returns false and leaves the
    // event unbound.
    EXPECT_FALSE(onChange->BindHandler(Item, handlers.Find(u"keydown")));
    EXPECT_FALSE(onChange->HasHandler(Item));
    EXPECT_TRUE(onChange->BindHandler(Item, handlers.Find(u"clicked")));
    Item->GetOnChange()(Item);
    EXPECT_EQ(clicks, 1);

    EXPECT_TRUE(onKey->BindHandler(Item, handlers.Find(u"KeyDown")));
    Word key = 13;
    Item->GetOnKey()(Item, key, {});
    EXPECT_EQ(key, 0);
    // Binding nullptr clears the event and still returns true.
    EXPECT_TRUE(onKey->BindHandler(Item, nullptr));
    EXPECT_FALSE(onKey->HasHandler(Item));
}

TEST(Enums, NamesAndSets) {
    const TEnumInfo& info = EnumInfo<TItemStyle>();
    EXPECT_EQ(info.TypeName(), u"TItemStyle");
    EXPECT_EQ(info.Count(), 3);
    // Ordinal ignores case and returns -1 for a name that is not in the enum. Name throws for an
    // ordinal past the last one.
    EXPECT_EQ(info.Ordinal(u"ISITALIC"), 1);
    EXPECT_EQ(info.Ordinal(u"isNone"), -1);
    EXPECT_THROW(info.Name(3), EArgumentOutOfRangeException);
    TItemStyles s = isBold | isUnderline;
    EXPECT_TRUE(s.Contains(isUnderline));
    EXPECT_FALSE(s.Contains(isItalic));
    s -= isBold;
    s |= isItalic;
    EXPECT_EQ(s, (TItemStyles{isItalic, isUnderline}));
    // Intersecting with a style that is not in the set gives an empty set.
    EXPECT_TRUE((s & isBold).Empty());
}

}  // namespace
}  // namespace zelan
