/*
 * Tests the component layer: ownership and freeing, insert and remove notifications,
 * FreeNotification links, TComponentRef clearing, name validity and the owner's case-insensitive
 * name index, freeing order, the designing state, Assign between unrelated classes, and the class
 * registry and palette. TProbe records each notification together with whether its Ref had already
 * let go, and can flag its own destruction. TNameLooker and TOrderRecorder observe their owner
 * from inside their own destructors, which shows the owner's state while it frees its components.
 */
#include "framework/classes/Component.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/Strings.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"
#include "tests/ClassesTestTypes.h"

namespace zelan {
namespace {

using classes_test::TTestAbstract;
using classes_test::TTestButton;
using classes_test::TTestItem;
using classes_test::TTestStyle;

// Records the notifications it receives and flags its own destruction.
class TProbe : public TComponent {
    ZELAN_COMPONENT(TProbe, TComponent)

public:
    // The optional flag lets a test see that an owner freed the probe without touching the freed
    // object.
    explicit TProbe(TComponent* AOwner, bool* destroyed = nullptr) : TComponent(AOwner), FDestroyed(destroyed) {}
    ~TProbe() override {
        if (FDestroyed != nullptr) *FDestroyed = true;
    }

    struct TEvent {
        TComponent* Component;
        TOperation Operation;
        bool RefWasCleared;
    };
    std::vector<TEvent> Events;
    // Both references are held by this probe, so tests can point two of them at one target and
    // check the link survives until both let go.
    TComponentRef<TComponent> Ref{this};
    TComponentRef<TComponent> OtherRef{this};

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        // RefWasCleared is true whenever Ref does not point at the component at that moment, which
        // is also the case when Ref never pointed at it.
        Events.push_back({AComponent, Operation, Ref.Get() != AComponent});
    }

private:
    bool* FDestroyed;
};

ZELAN_IMPLEMENT_CLASS(TProbe)

int Count(const std::vector<TProbe::TEvent>& events, const TComponent* c, TOperation op) {
    int n = 0;
    for (const auto& e : events) n += e.Component == c && e.Operation == op;
    return n;
}

TEST(ComponentOwnership, OwnerFreesWhatItOwnsAtAnyDepth) {
    bool childGone = false, grandchildGone = false;
    auto* root = new TComponent(nullptr);
    auto* child = new TProbe(root, &childGone);
    // Owned only by child, so root still counts one component.
    new TProbe(child, &grandchildGone);
    EXPECT_EQ(root->ComponentCount(), 1);
    EXPECT_EQ(child->Owner(), root);
    delete root;
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(grandchildGone);
}

TEST(ComponentOwnership, DeletingAnOwnedComponentRemovesItFromItsOwner) {
    TComponent root(nullptr);
    auto* a = new TProbe(&root);
    auto* b = new TProbe(&root);
    auto* c = new TProbe(&root);
    // Freeing b shifts c down from index 2 to index 1.
    delete b;
    ASSERT_EQ(root.ComponentCount(), 2);
    EXPECT_EQ(root.Components(0), a);
    EXPECT_EQ(root.Components(1), c);
    EXPECT_EQ(c->ComponentIndex(), 1);
    // An index past the end raises EListError rather than giving null.
    EXPECT_THROW(root.Components(2), EListError);
}

TEST(ComponentOwnership, InsertComponentMovesOwnershipAndRefusesCycles) {
    TComponent first(nullptr), second(nullptr);
    auto* moved = new TProbe(&first);
    // Taking a component in removes it from its previous owner.
    second.InsertComponent(moved);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(moved->Owner(), &second);
    auto* inner = new TComponent(moved);
    // inner is owned by moved, so making moved owned by inner would form a loop; a component
    // owning itself is refused the same way.
    EXPECT_THROW(inner->InsertComponent(moved), EComponentError);
    EXPECT_THROW(moved->InsertComponent(moved), EComponentError);
}

TEST(ComponentNotification, SiblingsHearInsertAndRemove) {
    TComponent root(nullptr);
    auto* watcher = new TProbe(&root);
    auto* other = new TProbe(&root);
    EXPECT_EQ(Count(watcher->Events, other, opInsert), 1);
    delete other;
    EXPECT_EQ(Count(watcher->Events, other, opRemove), 1);
}

// Only classes that declare Notification are asked; a hearer stays reachable
// through silent owners at any depth, and stops hearing once moved away.
TEST(ComponentNotification, HearersBelowSilentOwnersHearTheTree) {
    TComponent root(nullptr);
    auto* silent = new TComponent(&root);
    // deep sits two owners below root, under silent and an unnamed TComponent, neither of which
    // declares Notification.
    auto* deep = new TProbe(new TComponent(silent));
    auto* sibling = new TTestItem(&root);
    EXPECT_EQ(Count(deep->Events, sibling, opInsert), 1);
    delete sibling;
    EXPECT_EQ(Count(deep->Events, sibling, opRemove), 1);

    TComponent elsewhere(nullptr);
    // Moving deep away must stop it hearing root's tree and start it hearing elsewhere's.
    elsewhere.InsertComponent(deep);
    deep->Events.clear();  // a new component may take a freed one's address
    auto* late = new TTestItem(&root);
    EXPECT_EQ(Count(deep->Events, late, opInsert), 0);
    auto* nearby = new TTestItem(&elsewhere);
    EXPECT_EQ(Count(deep->Events, nearby, opInsert), 1);
    // The silent owners left on the old path no longer carry anything.
    delete silent;
    deep->Events.clear();
    auto* after = new TTestItem(&root);
    EXPECT_EQ(Count(deep->Events, after, opInsert), 0);
}

TEST(ComponentNotification, FreeNotificationReachesComponentsOfOtherOwners) {
    TComponent formA(nullptr), formB(nullptr);
    auto* target = new TProbe(&formA);
    auto* listener = new TProbe(&formB);
    target->FreeNotification(listener);
    target->FreeNotification(listener);  // asking twice is asking once
    delete target;
    EXPECT_EQ(Count(listener->Events, target, opRemove), 1);
}

// A component many listen to: asking again, from either side of a link,
// adds no second one.
TEST(ComponentNotification, AskingAgainFromEitherSideIsAskingOnce) {
    // Target and listeners have no owner; the vector frees the listeners after target is deleted.
    auto* target = new TProbe(nullptr);
    std::vector<std::unique_ptr<TProbe>> listeners;
    for (int i = 0; i < 4; ++i) {
        listeners.push_back(std::make_unique<TProbe>(nullptr));
        target->FreeNotification(listeners.back().get());
    }
    target->FreeNotification(listeners[1].get());
    // Asked from the listener's side; the test expects this to count as the same link, so listener
    // 2 still hears one removal.
    listeners[2]->FreeNotification(target);
    delete target;
    for (const auto& listener : listeners) EXPECT_EQ(Count(listener->Events, target, opRemove), 1);
}

TEST(ComponentNotification, LinkIsDroppedWhenTheListenerGoesFirst) {
    // If the target kept the dead listener, its destructor would touch freed
    // memory; AddressSanitizer makes that fail.
    auto target = std::make_unique<TProbe>(nullptr);
    // The listener is freed first; the target's later destruction must not reach it.
    auto* listener = new TProbe(nullptr);
    target->FreeNotification(listener);
    delete listener;
    target.reset();
    SUCCEED();
}

TEST(ComponentNotification, RemoveFreeNotificationStopsTheMessage) {
    TProbe listener(nullptr);
    auto* target = new TProbe(nullptr);
    target->FreeNotification(&listener);
    // Removing the link before the target goes means no opRemove reaches the listener.
    target->RemoveFreeNotification(&listener);
    delete target;
    EXPECT_EQ(Count(listener.Events, target, opRemove), 0);
}

// Holder and target have different owners, so the reference is the only thing that links them.
TEST(ComponentRef, ReadsNullAfterTheTargetIsFreed) {
    TComponent formA(nullptr), formB(nullptr);
    auto* holder = new TProbe(&formA);
    auto* target = new TProbe(&formB);
    holder->Ref = target;
    EXPECT_EQ(holder->Ref.Get(), target);
    delete target;
    EXPECT_EQ(holder->Ref.Get(), nullptr);
    // The holder heard of it once, after its reference had let go.
    ASSERT_EQ(Count(holder->Events, target, opRemove), 1);
    EXPECT_TRUE(holder->Events.back().RefWasCleared);
}

TEST(ComponentRef, SurvivesTargetInTheSameOwnerAndDestructionOrder) {
    // Owner destroys the target first, then the holder, and the reverse.
    for (bool holderFirst : {false, true}) {
        auto* root = new TComponent(nullptr);
        TProbe* holder = nullptr;
        TProbe* target = nullptr;
        if (holderFirst) {
            holder = new TProbe(root);
            target = new TProbe(root);
        } else {
            target = new TProbe(root);
            holder = new TProbe(root);
        }
        // Both references point at one target; freeing root in either order must not touch a freed
        // component.
        holder->Ref = target;
        holder->OtherRef = target;
        delete root;
    }
    SUCCEED();
}

TEST(ComponentRef, StaysLinkedWhileEitherSideChangesOwner) {
    TComponent formA(nullptr), formB(nullptr);
    auto* holder = new TProbe(&formA);
    auto* target = new TProbe(&formA);
    holder->Ref = target;
    // Moving the holder to another owner keeps the reference.
    formB.InsertComponent(holder);
    EXPECT_EQ(holder->Ref.Get(), target);  // moving is no destruction
    formB.InsertComponent(target);
    formA.InsertComponent(holder);
    EXPECT_EQ(holder->Ref.Get(), target);
    // After the moves, freeing the target still clears the reference.
    delete target;
    EXPECT_EQ(holder->Ref.Get(), nullptr);
}

TEST(ComponentRef, ChangingTheTargetDropsTheOldLinkOnlyWhenUnused) {
    TComponent formA(nullptr), formB(nullptr);
    auto* holder = new TProbe(&formA);
    auto* first = new TProbe(&formB);
    auto* second = new TProbe(&formB);
    holder->Ref = first;
    holder->OtherRef = first;
    holder->Ref = second;  // OtherRef still uses `first`
    delete first;
    // OtherRef kept the link to first, so the holder still heard of its freeing.
    EXPECT_EQ(holder->OtherRef.Get(), nullptr);
    EXPECT_EQ(Count(holder->Events, first, opRemove), 1);
    // Dropping the last reference to second removes the link, so its freeing sends the holder
    // nothing.
    holder->Ref = nullptr;
    delete second;
    EXPECT_EQ(Count(holder->Events, second, opRemove), 0);
}

TEST(ComponentRef, NeedsAHolder) {
    // A reference must have a holder to notify; a null holder is refused at construction.
    EXPECT_THROW(TComponentRef<TComponent>(nullptr), EArgumentException);
}

struct TNameCase {
    const char16_t* Name;
    bool Valid;
};

TEST(ComponentName, OnlyIdentifiersAreValid) {
    const TNameCase cases[] = {
        {u"Edit1", true},  {u"_x", true},    {u"a_b_9", true}, {u"", true},
        {u"1Edit", false}, {u"Ed it", false}, {u"Ed-1", false}, {u"\u0645\u0628\u0644\u063A", false},
        // Names are kept a byte a character: a unit whose low byte is a letter is still refused.
        {u"\u0141dit", false}, {u"TotalAmountOfTheInvoiceLine", true},
    };
    for (const auto& c : cases) {
        TComponent component(nullptr);
        if (c.Valid) {
            EXPECT_NO_THROW(component.SetName(c.Name)) << StringToUtf8(c.Name);
            EXPECT_EQ(component.Name(), c.Name);
        } else {
            EXPECT_THROW(component.SetName(c.Name), EComponentError) << StringToUtf8(c.Name);
            // A refused name leaves the old name, here empty, in place.
            EXPECT_EQ(component.Name(), u"");
        }
    }
}

TEST(ComponentName, UniqueAmongTheOwnersComponentsIgnoringCase) {
    TComponent root(nullptr);
    auto* a = new TComponent(&root);
    auto* b = new TComponent(&root);
    a->SetName(u"Amount");
    // The clash is found ignoring case, and the refused name is not applied.
    EXPECT_THROW(b->SetName(u"AMOUNT"), EComponentError);
    EXPECT_EQ(b->Name(), u"");
    a->SetName(u"AMOUNT");  // a case change of its own name is fine
    EXPECT_EQ(root.FindComponent(u"amount"), a);
    EXPECT_EQ(root.FindComponent(u"\u0141MOUNT"), nullptr);  // low byte 'A', not 'A'
    a->SetName(u"Total");
    EXPECT_EQ(root.FindComponent(u"Amount"), nullptr);
    b->SetName(u"Amount");
    EXPECT_EQ(root.FindComponent(u"amount"), b);
    // A component that would clash cannot move in.
    TComponent other(nullptr);
    auto* clash = new TComponent(&other);
    clash->SetName(u"total");
    // The moved component's name would clash with Total in root, so the move is refused and it
    // stays with its old owner.
    EXPECT_THROW(root.InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), &other);
}

// The owner's name index follows a component through a move, a rename in
// its new owner and its freeing, and frees the name for another.
TEST(ComponentName, TheIndexFollowsMovesRenamesAndFreeing) {
    TComponent root(nullptr);
    TComponent other(nullptr);
    auto* amount = new TComponent(&root);
    amount->SetName(u"Amount");
    other.InsertComponent(amount);
    EXPECT_EQ(root.FindComponent(u"amount"), nullptr);
    EXPECT_EQ(other.FindComponent(u"AMOUNT"), amount);
    amount->SetName(u"TotalAmountOfTheInvoice");
    EXPECT_EQ(other.FindComponent(u"Amount"), nullptr);
    EXPECT_EQ(other.FindComponent(u"totalamountoftheinvoice"), amount);
    delete amount;
    EXPECT_EQ(other.FindComponent(u"TotalAmountOfTheInvoice"), nullptr);
    auto* next = new TComponent(&other);
    EXPECT_NO_THROW(next->SetName(u"TOTALAMOUNTOFTHEINVOICE"));
    EXPECT_EQ(other.FindComponent(u"TotalAmountOfTheInvoice"), next);
}

// Many names added, renamed and dropped in a scattered order, checked against
// a plain model after every step: the index's table grows, and dropping a
// name moves its neighbours back without losing any of them.
TEST(ComponentName, TheIndexMatchesTheOwnedComponentsThroughManyChanges) {
    TComponent root(nullptr);
    TComponent other(nullptr);
    std::vector<TComponent*> owned;
    // A fixed seed makes each run take the same steps.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        // A linear congruential step; the low bits of such generators repeat quickly, so the
        // result is taken from the higher bits.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    const auto check = [&] {
        // Looking names up in upper case checks that the index ignores case.
        for (const TComponent* c : owned) ASSERT_EQ(root.FindComponent(UpperCase(c->Name())), c) << StringToUtf8(c->Name());
    };
    int made = 0;
    for (int step = 0; step < 3000; ++step) {
        // Of five actions, 0 and 1 add, 2 renames, 3 frees and 4 moves to other; with nothing
        // owned, only adding is possible.
        const std::uint32_t action = owned.empty() ? 0 : next(5);
        if (action <= 1) {
            auto* c = new TComponent(&root);
            // The running counter keeps every name unique, so no step is refused for a clash.
            c->SetName(u"c" + IntToStr(made++));
            owned.push_back(c);
        } else {
            const std::size_t i = next(static_cast<std::uint32_t>(owned.size()));
            TComponent* c = owned[i];
            const String oldName = c->Name();
            if (action == 2) {
                c->SetName(u"R" + IntToStr(made++));
            } else {
                owned.erase(owned.begin() + static_cast<std::ptrdiff_t>(i));
                if (action == 3) delete c;
                else other.InsertComponent(c);
            }
            // After a rename, free or move, root must no longer find the old name.
            ASSERT_EQ(root.FindComponent(oldName), nullptr) << StringToUtf8(oldName);
        }
        // A full check every 97 steps keeps the run short while still catching a drifting index.
        if (step % 97 == 0) check();
    }
    check();
    // Every component still owned by root is in the model, and nothing else.
    EXPECT_EQ(root.ComponentCount(), static_cast<int>(owned.size()));
}

// A component that looks its owner's components up by name while the owner
// frees them.
class TNameLooker : public TComponent {
    ZELAN_COMPONENT(TNameLooker, TComponent)

public:
    // The owner is kept as FRoot so the destructor can query it while it is being freed.
    TNameLooker(TComponent* AOwner, std::vector<const TComponent*>* seen) : TComponent(AOwner), FRoot(AOwner), FSeen(seen) {}
    ~TNameLooker() override {
        // Queried from inside the owner's freeing, so the results show which siblings the owner
        // still lists at that point.
        for (const char16_t* name : {u"first", u"LAST", u"Looker"}) FSeen->push_back(FRoot->FindComponent(name));
    }

private:
    TComponent* FRoot;
    std::vector<const TComponent*>* FSeen;
};

ZELAN_IMPLEMENT_CLASS(TNameLooker)

TEST(ComponentName, WhileTheOwnerIsFreedItsRemainingComponentsAreFoundByName) {
    std::vector<const TComponent*> seen;
    auto* root = new TComponent(nullptr);
    auto* first = new TComponent(root);
    first->SetName(u"First");
    (new TNameLooker(root, &seen))->SetName(u"Looker");
    (new TComponent(root))->SetName(u"Last");
    // Kept for comparison, since the component is still listed under this name while the looker is
    // freed.
    auto* last = root->FindComponent(u"Last");
    delete root;
    // First went before the looker, Last is still there, the looker itself is out.
    EXPECT_EQ(seen, (std::vector<const TComponent*>{nullptr, last, nullptr}));
}

// Writes its tag into `order` when it goes.
class TOrderRecorder : public TComponent {
    ZELAN_COMPONENT(TOrderRecorder, TComponent)

public:
    TOrderRecorder(TComponent* AOwner, std::intptr_t tag, std::vector<std::intptr_t>* order) : TComponent(AOwner), FOrder(order) {
        // The tag is what the destructor records, so the order vector shows which component went
        // when.
        SetTag(tag);
    }
    ~TOrderRecorder() override { FOrder->push_back(Tag()); }

private:
    std::vector<std::intptr_t>* FOrder;
};

ZELAN_IMPLEMENT_CLASS(TOrderRecorder)

// An owner being freed frees its components as they were made; one that
// stays and frees them on request frees the last first, as removing them one
// by one would.
TEST(ComponentLife, OrderOfFreeingOwnedComponents) {
    for (const bool ownerGoes : {true, false}) {
        std::vector<std::intptr_t> order;
        auto* root = new TComponent(nullptr);
        // Seven recorders, tagged 1 to 7 in order of creation.
        for (std::intptr_t tag = 1; tag <= 7; ++tag) new TOrderRecorder(root, tag, &order);
        if (ownerGoes) {
            delete root;
            EXPECT_EQ(order, (std::vector<std::intptr_t>{1, 2, 3, 4, 5, 6, 7}));
        } else {
            // Frees the components while the owner stays; the last made goes first and the owner
            // ends empty.
            root->DestroyComponents();
            EXPECT_EQ(order, (std::vector<std::intptr_t>{7, 6, 5, 4, 3, 2, 1}));
            EXPECT_EQ(root->ComponentCount(), 0);
            delete root;
        }
    }
}

TEST(ComponentState, DesigningReachesEveryOwnedComponentAndNewOnes) {
    TComponent root(nullptr);
    auto* child = new TComponent(&root);
    auto* grandchild = new TComponent(child);
    // Setting the flag on root reaches the grandchild through child.
    root.SetDesigning(true);
    EXPECT_TRUE(grandchild->ComponentState().Contains(csDesigning));
    // A component created under a designing owner starts designing too.
    auto* later = new TComponent(child);
    EXPECT_TRUE(later->ComponentState().Contains(csDesigning));
    // Clearing the flag also reaches components added after it was set.
    root.SetDesigning(false);
    EXPECT_FALSE(later->ComponentState().Contains(csDesigning));
}

TEST(Persistent, AssignBetweenUnrelatedClassesRaisesAndChangesNothing) {
    TComponent holder(nullptr);
    TTestStyle style(&holder);
    style.SetMargin(7);
    TStringList list;
    list.Add(u"x");
    try {
        // The message names both the source and the destination class.
        style.Assign(&list);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"Cannot assign a TStringList to a TTestStyle");
    }
    // The failed Assign left the margin at 7.
    EXPECT_EQ(style.GetMargin(), 7);
    // The other direction is refused too and leaves the list's text unchanged.
    EXPECT_THROW(list.Assign(&style), EConvertError);
    EXPECT_EQ(list.Text(), u"x\r\n");
    try {
        style.Assign(nullptr);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"Cannot assign a nil to a TTestStyle");
    }
}

TEST(ClassRegistry, FindsClassesByNameIgnoringCase) {
    // GetClass ignores case and gives null for an unknown name, while FindClass raises
    // EClassNotFound.
    EXPECT_EQ(GetClass(u"ttestbutton"), TTestButton::StaticClass());
    EXPECT_EQ(FindClass(u"TTestItem"), TTestItem::StaticClass());
    EXPECT_EQ(GetClass(u"TNoSuchThing"), nullptr);
    try {
        FindClass(u"TNoSuchThing");
        FAIL() << "no error";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), u"Class TNoSuchThing not found");
    }
}

TEST(ClassRegistry, MetaclassKnowsItsAncestryAndCreatesInstances) {
    TComponent root(nullptr);
    // Creating through the metaclass gives the real subclass with the given owner.
    TComponent* made = TTestButton::StaticClass()->Create(&root);
    EXPECT_EQ(made->Owner(), &root);
    EXPECT_EQ(made->ClassName(), u"TTestButton");
    EXPECT_EQ(made->ClassType()->ClassParent(), TTestItem::StaticClass());
    EXPECT_TRUE(made->InheritsFrom(TComponent::StaticClass()));
    EXPECT_FALSE(made->InheritsFrom(TTestStyle::StaticClass()));
    EXPECT_NE(dynamic_cast<TTestButton*>(made), nullptr);
    EXPECT_TRUE(TTestAbstract::StaticClass()->IsAbstract());
    // An abstract class has no factory, so Create raises EComponentError.
    EXPECT_THROW(TTestAbstract::StaticClass()->Create(&root), EComponentError);
    // TTestStyle is not a component, so the component factory refuses it as well.
    EXPECT_THROW(TTestStyle::StaticClass()->Create(&root), EComponentError);
}

TEST(ClassRegistry, PaletteKeepsOrderAndForgetsUnregisteredClasses) {
    const TComponentClass item = TTestItem::StaticClass(), button = TTestButton::StaticClass(),
                          probe = TProbe::StaticClass();
    RegisterComponents(u"First", {button, item});
    RegisterComponents(u"Second", {probe});
    // Classes already on a page keep their place, and probe stays on Second rather than moving to
    // First.
    RegisterComponents(u"First", {item, probe});  // already on the palette: stay put
    ASSERT_EQ(PalettePages().size(), 2u);
    EXPECT_EQ(PalettePages()[0].Name, u"First");
    EXPECT_EQ(PalettePages()[0].Classes, (std::vector<TComponentClass>{button, item}));
    EXPECT_EQ(PalettePages()[1].Classes, (std::vector<TComponentClass>{probe}));
    // An abstract class cannot go on the palette.
    EXPECT_THROW(RegisterComponents(u"Third", {TTestAbstract::StaticClass()}), EComponentError);
    // Removing classes also removes any page left empty: Second disappears here.
    UnregisterComponents({probe, item});
    ASSERT_EQ(PalettePages().size(), 1u);
    EXPECT_EQ(PalettePages()[0].Classes, (std::vector<TComponentClass>{button}));
    // With its last class gone the palette is empty again, as the final check confirms.
    UnregisterComponents({button});
    EXPECT_TRUE(PalettePages().empty());
}

}  // namespace
}  // namespace zelan
