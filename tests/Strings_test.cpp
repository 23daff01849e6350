/*
 * Checks TStringList: the OnChanging and OnChange events and how BeginUpdate and EndUpdate batch
 * them, splitting and joining text at line breaks, name=value lookups, objects carried with their
 * lines and freed when owned, and range errors on bad indices. The StringListEvents fixture hooks
 * both events in SetUp, so its tests only edit the list and compare the two counters.
 */
#include "framework/classes/Strings.h"

#include <gtest/gtest.h>

#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

// Counts the change events of a list.
class StringListEvents : public ::testing::Test {
protected:
    // Runs before every test body, so the counters see every edit; each handler also checks that
    // the sender is the list itself.
    void SetUp() override {
        List.SetOnChanging([this](TObject* sender) {
            EXPECT_EQ(sender, &List);
            ++Changing;
        });
        List.SetOnChange([this](TObject* sender) {
            EXPECT_EQ(sender, &List);
            ++Changes;
        });
    }
    TStringList List;
    int Changing = 0;
    int Changes = 0;
};

// Trace: Add gives [a], Insert(0) gives [b, a], Put(1) gives [b, c], Delete(0) gives [c]; Text
// ends even the last line with the default \r\n.
TEST_F(StringListEvents, EachEditOutsideAnUpdateIsOneChange) {
    List.Add(u"a");
    List.Insert(0, u"b");
    List.Put(1, u"c");
    List.Delete(0);
    EXPECT_EQ(Changing, 4);
    EXPECT_EQ(Changes, 4);
    EXPECT_EQ(List.Text(), u"c\r\n");
}

// Inside the outer batch only the first edit fires OnChanging, and OnChange waits for the
// outermost EndUpdate; the inner EndUpdate fires nothing.
TEST_F(StringListEvents, NestedUpdatesGiveOneChangeAtTheEnd) {
    List.BeginUpdate();
    List.Add(u"a");
    List.BeginUpdate();
    List.Add(u"b");
    List.EndUpdate();
    List.Delete(0);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Changing, 1);
    List.EndUpdate();
    EXPECT_EQ(Changes, 1);
    // A batch that changed nothing says nothing.
    List.BeginUpdate();
    List.EndUpdate();
    EXPECT_EQ(Changes, 1);
}

TEST_F(StringListEvents, TextAndAssignAreOneChangeEach) {
    List.SetText(u"a\nb\nc");
    EXPECT_EQ(Changes, 1);
    TStringList other;
    other.Add(u"x");
    List.Assign(&other);
    EXPECT_EQ(Changes, 2);
    EXPECT_TRUE(List.Equals(&other));
}

struct TTextCase {
    const char16_t* Text;
    TStringArray Lines;
};

// A trailing break adds no empty line, a lone \r\n is one empty line, and \r followed by \r\n is
// two breaks, so an empty line sits between a and b.
TEST(StringList, TextSplitsAtCrLfAndCrLf) {
    const TTextCase cases[] = {
        {u"", {}},
        {u"a", {u"a"}},
        {u"a\r\nb\r\n", {u"a", u"b"}},
        {u"a\nb\rc", {u"a", u"b", u"c"}},
        {u"a\n\nb", {u"a", u"", u"b"}},
        {u"\r\n", {u""}},
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"\u0633\u0644\u0627\u0645\n\u062F\u0646\u06CC\u0627", {u"\u0633\u0644\u0627\u0645", u"\u062F\u0646\u06CC\u0627"}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetText(c.Text);
        EXPECT_EQ(list.GetStrings(), c.Lines) << StringToUtf8(c.Text);
    }
}

// Text writes the break after every line, the empty one and the last included; SetLineBreak
// changes which break is written.
TEST(StringList, TextEndsEveryLineWithTheLineBreak) {
    TStringList list;
    list.SetStrings({u"a", u"", u"b"});
    EXPECT_EQ(list.Text(), u"a\r\n\r\nb\r\n");
    list.SetLineBreak(u"\n");
    EXPECT_EQ(list.Text(), u"a\n\nb\n");
}

// The name is the text before the first '='; a line without one has an empty name, and lookups by
// name ignore case.
TEST(StringList, NamesAndValues) {
    TStringList list;
    list.SetStrings({u"Width=10", u"plain", u"Title=a=b", u"Empty="});
    EXPECT_EQ(list.Names(0), u"Width");
    EXPECT_EQ(list.Names(1), u"");
    EXPECT_EQ(list.Values(u"width"), u"10");
    EXPECT_EQ(list.Values(u"Title"), u"a=b");
    EXPECT_EQ(list.Values(u"Missing"), u"");
    EXPECT_EQ(list.IndexOfName(u"EMPTY"), 3);
    // SetValue rewrites an existing line in place and appends a missing name at the end.
    list.SetValue(u"Width", u"20");
    list.SetValue(u"Height", u"5");
    EXPECT_EQ(list.GetStrings(), (TStringArray{u"Width=20", u"plain", u"Title=a=b", u"Empty=", u"Height=5"}));
    // An empty value removes the line rather than leaving Title=.
    list.SetValue(u"Title", u"");
    EXPECT_EQ(list.IndexOfName(u"Title"), -1);
    EXPECT_EQ(list.IndexOf(u"PLAIN"), 1);
}

// Objects move with their lines on Insert and Delete, Put replaces only the text, and Assign
// copies the object pointers.
TEST(StringList, ObjectsTravelWithTheirLines) {
    TStringList list;
    TStringList a, b;
    list.AddObject(u"a", &a);
    list.Insert(0, u"none");
    list.AddObject(u"b", &b);
    list.Delete(0);
    EXPECT_EQ(list.Objects(0), &a);
    EXPECT_EQ(list.Objects(1), &b);
    EXPECT_EQ(list.IndexOfObject(&b), 1);
    list.Put(0, u"A");
    EXPECT_EQ(list.Objects(0), &a);
    TStringList copy;
    copy.Assign(&list);
    EXPECT_EQ(copy.Objects(1), &b);
}

// With loOwnsObjects, Delete frees the deleted line's object and PutObject frees the one it
// replaces.
TEST(StringList, OwnedObjectsAreFreedWithTheirLines) {
    // Leaks or double frees show under AddressSanitizer.
    TStringList list(loOwnsObjects);
    list.AddObject(u"a", new TStringList);
    list.AddObject(u"b", new TStringList);
    list.AddObject(u"c", new TStringList);
    list.Delete(0);
    list.PutObject(0, new TStringList);
    EXPECT_EQ(list.Count(), 2);
}

TEST(StringList, IndexOutOfRangeRaises) {
    TStringList list;
    list.Add(u"a");
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_THROW(list.Strings(-1), EStringListError);
    EXPECT_THROW(list.Delete(1), EStringListError);
    EXPECT_THROW(list.Put(5, u"x"), EStringListError);
    // Insert takes any index from 0 to Count, Count itself appending; reads, Put and Delete take
    // only 0 to Count - 1.
    EXPECT_THROW(list.Insert(2, u"x"), EStringListError);
    EXPECT_NO_THROW(list.Insert(1, u"x"));
    try {
        list.Objects(7);
        FAIL() << "no error";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), u"List index out of bounds (7)");
    }
}

}  // namespace
}  // namespace zelan
