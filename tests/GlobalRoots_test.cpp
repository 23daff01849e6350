// References across roots: a form's component naming a data module's
// component as "Module.Name", resolved when the module is loaded before or
// after the form, reported when it can never resolve, written back the same
// way; and the data module as a root.

#include "framework/classes/GlobalRoots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/classes/DataModule.h"
#include "framework/classes/FormData.h"
#include "framework/rtl/Exceptions.h"
#include "tests/ClassesTestTypes.h"

namespace zelan {
namespace {

using namespace classes_test;

// The shared module, with a referable item and one of another class.
constexpr std::string_view SharedData = R"(object Shared: TDataModule
  object Styles: TTestItem
    Count = 7
  end
  object Plain: TComponent
  end
end
)";

// A form-like root whose item refers into the module twice: a component
// property and one in a sub-object.
std::string FormData(const std::string& name, const std::string& target) {
    return "object " + name + ": TDataModule\n  object Item: TTestItem\n    Buddy = " + target +
           "\n    Style.Link = " + target + "\n  end\nend\n";
}

// Read owns the root that ReadComponent returns, so a reset or the end of scope destroys it; the
// tests use this to unload a module while a form still refers into it.
std::unique_ptr<TComponent> Read(std::string_view data) { return std::unique_ptr<TComponent>(ReadComponent(data)); }

// The result is null both when no component has that name and when it is not a TTestItem, so
// callers ASSERT on it before dereferencing.
TTestItem* Item(TComponent* root, StringView name) { return dynamic_cast<TTestItem*>(root->FindComponent(name)); }

class GlobalRoots : public ::testing::Test {
protected:
    // The handlers the tests install capture their locals by reference (reported, form), so the
    // handler is cleared after each test; otherwise a later test's loads could call a lambda whose
    // captures are gone.
    ~GlobalRoots() override { SetUnresolvedReferenceHandler(nullptr); }
};

// The module is read first here, so both references resolve during the form's own read and nothing
// is queued.
TEST_F(GlobalRoots, AReferenceToALoadedModuleResolvesAtOnceAndIsWrittenBackQualified) {
    auto shared = Read(SharedData);
    auto form = Read(FormData("Form1", "Shared.Styles"));
    TTestItem* styles = Item(shared.get(), u"Styles");
    TTestItem* item = Item(form.get(), u"Item");
    EXPECT_EQ(item->GetBuddy(), styles);
    EXPECT_EQ(item->GetStyle()->GetLink(), styles);
    EXPECT_TRUE(PendingReferences().empty());
    // LateReferences holds the properties a holder is told of after its load has finished; it is
    // empty because both targets were set while the form was still being read.
    EXPECT_TRUE(item->LateReferences().empty()) << "set while loading: Loaded saw them";

    // Both the writer and GetPropText give the qualified "Module.Name" form rather than the bare
    // name, so a written form reads back to the same target.
    const std::string written = WriteComponent(form.get());
    EXPECT_NE(written.find("Buddy = Shared.Styles\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Style.Link = Shared.Styles\n"), std::string::npos) << written;
    EXPECT_EQ(GetPropText(item, u"Buddy"), u"Shared.Styles");
    // Clearing through the text "nil" and then setting the qualified text again goes through the
    // same cross-root lookup as reading.
    SetPropText(item, u"Buddy", u"nil");
    SetPropText(item, u"Buddy", u"Shared.Styles");
    EXPECT_EQ(item->GetBuddy(), styles) << "text sets cross-root references too";

    // The module goes: the references let go, and nothing is written for them.
    shared.reset();
    // Destroying the module clears the holder's pointer, and the next write contains no "Shared"
    // anywhere, so neither property is written for a target that is gone.
    EXPECT_EQ(item->GetBuddy(), nullptr);
    EXPECT_EQ(WriteComponent(form.get()).find("Shared"), std::string::npos);
}

TEST_F(GlobalRoots, AReferenceWaitsForAModuleLoadedLater) {
    // The module is not loaded yet, so both references are queued in the order they appear in the
    // text, Buddy before Style.Link.
    auto form = Read(FormData("Form1", "Shared.Styles"));
    TTestItem* item = Item(form.get(), u"Item");
    EXPECT_EQ(item->GetBuddy(), nullptr);
    const auto pending = PendingReferences();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].Holder, item);
    EXPECT_EQ(pending[0].Property, u"Buddy");
    EXPECT_EQ(pending[0].Name, u"Shared.Styles");
    // Problem stays empty while a reference is only waiting; it gets text only once a load has
    // been tried and failed.
    EXPECT_EQ(pending[0].Problem, u"");
    EXPECT_EQ(pending[1].Property, u"Style.Link");

    auto other = Read(FormData("Form2", "Shared.Styles"));  // another form waits too
    // The second form adds its own two entries: 2 + 2 = 4.
    ASSERT_EQ(PendingReferences().size(), 4u);

    // This single load resolves all four waiting references across both forms and empties the
    // list.
    auto shared = Read(SharedData);
    TTestItem* styles = Item(shared.get(), u"Styles");
    EXPECT_EQ(item->GetBuddy(), styles);
    EXPECT_EQ(item->GetStyle()->GetLink(), styles);
    EXPECT_EQ(Item(other.get(), u"Item")->GetBuddy(), styles);
    EXPECT_TRUE(PendingReferences().empty());
    // Each holder hears of each of its late references once.
    EXPECT_EQ(item->LateReferences(), (std::vector<String>{u"Buddy", u"Style.Link"}));
    EXPECT_EQ(Item(other.get(), u"Item")->LateReferences(), (std::vector<String>{u"Buddy", u"Style.Link"}));
}

TEST_F(GlobalRoots, AReferenceThatCannotResolveIsReported) {
    {
        // The module is loaded and lacks the component: the form's read fails.
        auto shared = Read(SharedData);
        // With the module already loaded, a name it lacks fails the form's read itself, and the
        // message points at the name's line and column, which are 3 and 13 as traced in FormData.
        try {
            Read(FormData("Form1", "Shared.Missing"));
            ADD_FAILURE() << "read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), u"line 3, column 13: unknown component 'Shared.Missing'");
        }
        // Plain exists but is a TComponent, while Buddy needs a TTestItem, so this read fails as
        // well.
        EXPECT_THROW(Read(FormData("Form1", "Shared.Plain")), EReadError) << "a component of another class";
    }
    // The module loads later without it: the handler hears of each, in order.
    std::vector<String> reported;
    SetUnresolvedReferenceHandler([&](const TPendingReference& r) {
        reported.push_back(r.Problem);
        return true;
    });
    auto missing = Read(FormData("Form1", "Shared.Missing"));
    auto plain = Read(FormData("Form2", "Shared.Plain"));
    auto shared = Read(SharedData);
    // Each reference is reported separately, Form1's two before Form2's, and each problem begins
    // with the holder's path, root.item.property.
    EXPECT_EQ(reported, (std::vector<String>{u"Form1.Item.Buddy: Shared has no component Missing",
                                             u"Form1.Item.Style.Link: Shared has no component Missing",
                                             u"Form2.Item.Buddy: Shared.Plain is not a TTestItem",
                                             u"Form2.Item.Style.Link: Shared.Plain is not a TTestItem"}));
    EXPECT_TRUE(PendingReferences().empty());
}

TEST_F(GlobalRoots, WithoutAHandlerTheUnresolvableStayListedWithTheirProblem) {
    auto form = Read(FormData("Form1", "Shared.Missing"));
    // With no handler, loading the module only records each entry's Problem text, and both entries
    // stay listed.
    auto shared = Read(SharedData);
    const auto pending = PendingReferences();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].Problem, u"Form1.Item.Buddy: Shared has no component Missing");
    // A handler declining keeps them listed too.
    SetUnresolvedReferenceHandler([](const TPendingReference&) { return false; });
    // Form1's two entries are still waiting when the module is reset. Form2 then adds two more,
    // and after the reload the declining handler leaves all four listed.
    shared.reset();
    auto again = Read(FormData("Form2", "Shared.Missing2"));
    shared = Read(SharedData);
    EXPECT_EQ(PendingReferences().size(), 4u);
    // Their holders take them along.
    form.reset();
    again.reset();
    EXPECT_TRUE(PendingReferences().empty());
}

TEST_F(GlobalRoots, AHolderDestroyedWhileWaitingLeavesNothingBehind) {
    auto form = Read(FormData("Form1", "Shared.Styles"));
    // Deleting the item directly drops its two entries at once, so the later module load finds
    // nothing to resolve.
    delete Item(form.get(), u"Item");
    EXPECT_TRUE(PendingReferences().empty());
    auto shared = Read(SharedData);  // resolves nothing, touches nothing freed
    EXPECT_TRUE(PendingReferences().empty());
}

TEST_F(GlobalRoots, AHandlerMayDestroyTheHolderItHearsOf) {
    // The form is a raw pointer here, because the handler deletes it and the test must not free it
    // a second time.
    TComponent* form = ReadComponent(FormData("Form1", "Shared.Missing"));
    int reports = 0;
    SetUnresolvedReferenceHandler([&](const TPendingReference&) {
        ++reports;
        delete form;  // the holder's other reference goes with it
        form = nullptr;
        return true;
    });
    auto shared = Read(SharedData);
    // The first report deletes the form, which removes the item's second entry as well, so the
    // handler runs once and not twice.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(form, nullptr);
    EXPECT_TRUE(PendingReferences().empty());
}

TEST_F(GlobalRoots, NamesFindTheRootItselfOwnComponentsFirstThenOtherRoots) {
    auto shared = Read(SharedData);
    auto form = Read(FormData("Form1", "Shared.Styles"));
    TComponent* styles = shared->FindComponent(u"Styles");
    // The lookup finds a root named "Shared" from "shared", so root names match regardless of
    // case.
    EXPECT_EQ(FindGlobalComponent(u"shared"), shared.get());
    // A name is first checked against the root itself, then against the root's own components, and
    // only then is its first part taken as another root's name.
    EXPECT_EQ(FindNestedComponent(form.get(), u"Form1"), form.get());
    EXPECT_EQ(FindNestedComponent(form.get(), u"Item"), form->FindComponent(u"Item"));
    EXPECT_EQ(FindNestedComponent(form.get(), u"Shared"), shared.get());
    EXPECT_EQ(FindNestedComponent(form.get(), u"Shared.Styles"), styles);
    // A third part does not resolve, and neither does an unknown root or an empty part before the
    // dot.
    EXPECT_EQ(FindNestedComponent(form.get(), u"Shared.Styles.Nothing"), nullptr);
    EXPECT_EQ(FindNestedComponent(form.get(), u"Nobody.Styles"), nullptr);
    EXPECT_EQ(FindNestedComponent(form.get(), u".Styles"), nullptr);

    // A component of the root itself gets its bare name, a component of another root gets
    // "Root.Name", and another root gets its own name.
    EXPECT_EQ(ComponentReferenceText(form.get(), form->FindComponent(u"Item")), u"Item");
    EXPECT_EQ(ComponentReferenceText(form.get(), styles), u"Shared.Styles");
    EXPECT_EQ(ComponentReferenceText(form.get(), shared.get()), u"Shared");
    TTestItem loose(nullptr);
    loose.SetName(u"Loose");
    // A component that belongs to no root gets empty text, as null does, so nothing is written for
    // it.
    EXPECT_EQ(ComponentReferenceText(form.get(), &loose), u"") << "owned by no root: not written";
    EXPECT_EQ(ComponentReferenceText(form.get(), nullptr), u"");
}

TEST(DataModule, IsARootFromCreationToDestructionWithItsEvents) {
    std::vector<std::string> log;
    auto* module = new TDataModule(nullptr);
    module->SetName(u"Data");
    // The module can be found as a root as soon as it is named, before any form data is read.
    EXPECT_EQ(FindGlobalComponent(u"Data"), module);
    // OnCreate is set before ReadFormData and fires during it, so the log's first entry is
    // "create".
    module->SetOnCreate([&](TObject* sender) { log.push_back(sender == module ? "create" : "?"); });
    module->ReadFormData("object Data: TDataModule\n  object Styles: TTestItem\n  end\nend\n");
    EXPECT_NE(module->FindComponent(u"Styles"), nullptr);
    module->SetOnDestroy([&](TObject*) {
        // OnDestroy is expected to run while the module can still be found under its name and
        // still owns its one component Styles, which the log records as "destroy, whole".
        log.push_back(FindGlobalComponent(u"Data") == module && module->ComponentCount() == 1 ? "destroy, whole"
                                                                                                  : "destroy, ?");
    });
    delete module;
    EXPECT_EQ(log, (std::vector<std::string>{"create", "destroy, whole"}));
    // After destruction the module is no longer found under its name.
    EXPECT_EQ(FindGlobalComponent(u"Data"), nullptr);
}

}  // namespace
}  // namespace zelan
