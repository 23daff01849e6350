#pragma once
// Components: named objects with an owner that frees them, a loading and
// designing state, and free notification so that no reference to a destroyed
// component is ever read.
//
// Ownership is by raw pointer, as in the classic model: `new TFoo(owner)`
// makes `owner` responsible for the new component; deleting a component frees
// what it owns, removes it from its owner and tells every component that asked
// (FreeNotification) or that shares its owner (opRemove).
//
// Only components whose class declares Notification (with ZELAN_COMPONENT)
// hear of insertions and removals in their owner's tree; each owner keeps the
// short list of the owned components that hear or own hearers, so inserting
// or removing costs nothing per silent component.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/classes/Enums.h"
#include "framework/classes/LinkList.h"
#include "framework/classes/Persistent.h"
#include "framework/rtl/UString.h"

namespace zelan {

ZELAN_ENUM(TOperation, std::uint8_t, opInsert, opRemove)
ZELAN_ENUM(TComponentStateItem, std::uint8_t, csLoading, csReading, csWriting, csDesigning, csDestroying)
using TComponentState = TSet<TComponentStateItem>;

class TComponent;
class TComponentRefBase;
class TFormReader;
class TFormWriter;

namespace detail {
void ResolvePendingReferences();
}

// True for a valid component name: an ASCII letter or "_", then letters,
// digits or "_".
bool IsValidIdent(StringView name);

namespace detail {
// The owned components by name, ASCII letter case ignored, as FindComponent
// compares. One flat table of (hash, component) slots: no block per name and
// no copy of it, and dropping a component looks at its own slot's
// neighbours only, so freeing a large form does not wander over the heap.
class TNameIndex {
public:
    TNameIndex() = default;
    TNameIndex(const TNameIndex&) = delete;
    TNameIndex& operator=(const TNameIndex&) = delete;

    static std::size_t Hash(StringView name);
    // The component with that name, or null.
    TComponent* Find(StringView name) const;
    // `component` is not in the table and its name is not empty.
    void Insert(TComponent* component);
    // Drops `component`, found by its current name; nothing when absent.
    void Erase(const TComponent* component);
    // Drops every entry and the table.
    void Clear();

private:
    struct TSlot {
        std::size_t Hash;
        TComponent* Component;  // null: free
    };
    void Place(TSlot slot);

    std::unique_ptr<TSlot[]> FSlots;
    std::size_t FMask = 0;  // capacity - 1, a power of two less one; no table while 0
    std::size_t FCount = 0;
};

// What a component needs only when it owns others, has hearers below it, is
// linked for free notification or names event handlers. Most components of
// a large form do none of these and make none, which keeps them small.
struct TComponentLinks {
    TLinkList<TComponent> Components;
    TNameIndex NameIndex;
    TLinkList<TComponent> Hearing;  // owned components on the hearing path
    TLinkList<TComponent> FreeNotifies;
    std::vector<std::pair<String, String>> HandlerNames;
};
}  // namespace detail

class TComponent : public TPersistent {
    // Not ZELAN_COMPONENT: the base's empty Notification hears nothing.
    ZELAN_CLASS(TComponent, TPersistent)

public:
    // `AOwner` (may be null) takes ownership; a designing owner makes the new
    // component designing too.
    explicit TComponent(TComponent* AOwner);
    // Publishes Tag (default 0). The name is not a property: form data
    // carries it in the object's header.
    static void DefineProperties(TPropertyDefiner<TComponent>& p);
    // Frees the owned components in the order they were made, leaves the
    // owner and sends opRemove to everyone that asked. A component that needs
    // another of the same owner until its own end asks FreeNotification of
    // it. A subclass whose owned components reach back into it calls
    // DestroyComponents() first in its own destructor, while it is still
    // whole.
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return FLinks ? static_cast<int>(FLinks->Components.size()) : 0; }
    // Raises EListError outside 0..ComponentCount()-1.
    TComponent* Components(int index) const;
    // Position in the owner's list; -1 without an owner.
    int ComponentIndex() const;
    // The owned component with that name (letter case ignored), or null. An
    // empty name finds nothing.
    TComponent* FindComponent(StringView name) const;
    // Takes over `AComponent` from its current owner. Raises EComponentError
    // when its name is taken here. Sends opInsert to this component and all it owns.
    void InsertComponent(TComponent* AComponent);
    // Gives up ownership of `AComponent`, which stays alive. Sends opRemove to
    // this component and all it owns.
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, last first, each removal told as by
    // RemoveComponent. From TComponent's own destructor it frees them in the
    // order they were made instead, telling only those that asked.
    void DestroyComponents();

    String Name() const { return AsciiToString(FName); }
    // Raises EComponentError when `value` is not empty and not a valid
    // identifier, or when another component of the same owner has that name
    // (letter case ignored).
    virtual void SetName(const String& value);
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t value) { FTag = value; }

    TComponentState ComponentState() const { return FComponentState; }
    // Sets or clears csDesigning on this component and everything it owns, at
    // any depth; components inserted later inherit it from their owner.
    void SetDesigning(bool value);

    // Asks for Notification(this, opRemove) on `AComponent` when this
    // component is destroyed. The link is mutual: if `AComponent` goes first,
    // this component hears of it and the link is dropped. Asking twice is the
    // same as asking once.
    void FreeNotification(TComponent* AComponent);
    // Drops the link FreeNotification made, in both directions.
    void RemoveFreeNotification(TComponent* AComponent);

    // The parent hook. A component that lives inside a parent (a control in
    // its container) says so with HasParent; the form reader then hands it
    // the enclosing object with SetParentComponent, and the writer finds it
    // through its parent's GetChildren rather than through its owner.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* Value) {}
    // Calls `proc` for each component the writer stores inside this one when
    // `root` is written. The default gives the components `root` owns that
    // have no parent, when this component is `root`; containers add their
    // children.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

    // The handler name bound to an event property ("OnClick" or a dotted path
    // into a sub-object), as form data stores it; empty when none is bound.
    const String& EventHandlerName(StringView eventPath) const;
    // An empty name forgets the binding.
    void SetEventHandlerName(StringView eventPath, const String& handlerName);

protected:
    // Called once on every component of a form-data read after all
    // properties, references and handlers are in place, in creation order.
    // csLoading is still set while it runs (csReading is not).
    virtual void Loaded() {}
    // Called on every component of a form-data read once all of them ran
    // Loaded, in creation order, csLoading still set: work held back while
    // the read loaded (a container's alignment) is done here, once.
    virtual void LoadCompleted() {}
    // A reference property of this component that form data named in another
    // root not loaded at the time ("Shared.Styles") has just been set, when
    // that root loaded: after this component's Loaded, outside loading.
    // `PropertyPath` is the property's path ("SettingManager"). A component
    // that acts on a reference in Loaded acts on a late one here.
    virtual void ReferenceResolved(StringView PropertyPath) {}
    // `AComponent` was inserted into or removed from this component's owner
    // tree, or (opRemove) is being destroyed and this component asked to be
    // told. When it is being destroyed, the TComponentRef members of this
    // component have already let go of it; it may be half destroyed, so
    // compare the pointer and nothing more. The same removal may be reported
    // more than once.
    virtual void Notification(TComponent* AComponent, TOperation Operation) {}

private:
    friend class TComponentRefBase;
    friend class detail::TNameIndex;
    friend struct detail::TOwnerTreeHook;
    friend class TFormReader;
    friend class TFormWriter;
    friend void detail::ResolvePendingReferences();

    void SetState(TComponentState flags, bool on) {
        FComponentState = on ? FComponentState | flags : FComponentState - flags;
    }
    // Tells this component and all it owns (any depth) about `AComponent`.
    void NotifyTree(TComponent* AComponent, TOperation Operation);
    void Receive(TComponent* AComponent, TOperation Operation);
    void Unlink(TComponent* AComponent);
    void Detach(TComponent* AComponent);
    // This component or something it owns (any depth) hears the owner tree.
    bool IsOnHearingPath() const { return FHearsOwnerTree || (FLinks && !FLinks->Hearing.empty()); }
    // Puts `child`, now on the hearing path, on this component's list and,
    // when this component was not on the path before, this one on its owner's.
    void AddHearing(TComponent* child);
    // Takes `child` off the list and this component off its owner's when
    // nothing hears below it any more.
    void RemoveHearing(TComponent* child);
    void ValidateName(StringView name, const TComponent* except) const;
    // The name index follows the owned components, except while this
    // component is being destroyed: its table is dropped at once then rather
    // than one entry per freed component, and FindComponent searches the list.
    bool IndexesNames() const { return !FComponentState.Contains(csDestroying); }

    // Made on first need.
    detail::TComponentLinks& Links();
    // The links, or an empty set while none were made.
    const detail::TComponentLinks& LinksOrNone() const;

    TComponent* FOwner = nullptr;
    std::unique_ptr<detail::TComponentLinks> FLinks;
    bool FHearsOwnerTree = false;
    TComponentRefBase* FRefs = nullptr;  // this component's references, newest first
    // A name is an ASCII identifier (IsValidIdent), kept a byte a character:
    // up to 15 characters then live inside the component, not in a block of
    // their own, which a large form would make and free once per component.
    std::string FName;
    std::intptr_t FTag = 0;
    TComponentState FComponentState;
};

// A non-owning reference from one component (the holder) to another that
// lets go by itself when the target is destroyed: reading it afterwards gives
// null, never a dangling pointer, whatever owners either has or changes to.
// Declare it as a member of the holder:
//     TComponentRef<TSmartSettingManager_ZEL> FSettingManager{this};
class TComponentRefBase {
public:
    TComponentRefBase(const TComponentRefBase&) = delete;
    TComponentRefBase& operator=(const TComponentRefBase&) = delete;

    TComponent* Holder() const { return FHolder; }

protected:
    // Raises EArgumentException for a null holder.
    explicit TComponentRefBase(TComponent* holder);
    ~TComponentRefBase();

    TComponent* Target() const { return FTarget; }
    // Links the holder to the new target with FreeNotification and drops the
    // link to the old one unless another reference of the holder still uses it.
    void SetTarget(TComponent* target);

private:
    friend class TComponent;

    // True when one of the list `refs` (linked by FNext) holds `target`.
    static bool AnyTargets(const TComponentRefBase* refs, const TComponent* target);

    TComponent* FHolder;
    TComponent* FTarget = nullptr;
    TComponentRefBase* FNext = nullptr;  // the holder's older reference
};

template <class T>
class TComponentRef : public TComponentRefBase {
public:
    explicit TComponentRef(TComponent* holder) : TComponentRefBase(holder) {}

    T* Get() const { return static_cast<T*>(Target()); }
    void Set(T* target) { SetTarget(target); }
    TComponentRef& operator=(T* target) {
        Set(target);
        return *this;
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
};

}  // namespace zelan
