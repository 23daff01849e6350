#pragma once
// The root of the object model and its metaclass.
//
// Every class of the model declares itself in its class body and implements
// the declaration in its .cpp:
//
//     class TSmartLabel_ZEL : public TLabel {
//         ZELAN_COMPONENT(TSmartLabel_ZEL, TLabel)
//     public:
//         explicit TSmartLabel_ZEL(TComponent* AOwner);
//         static void DefineProperties(TPropertyDefiner<TSmartLabel_ZEL>& p);  // only when it publishes some
//         ...
//     };
//
//     ZELAN_IMPLEMENT_CLASS(TSmartLabel_ZEL)   // in the .cpp, see ClassRegistry.h
//
// The implementation registers the class name, so form data can create it.

#include <memory>
#include <type_traits>

#include "framework/rtl/UString.h"

namespace zelan {

class TComponent;
class TClassInfo;
class TPropList;
template <class T>
class TPropertyDefiner;

using TClass = const TClassInfo*;

namespace detail {
// Marks a component whose class declares Notification as one that hears its
// owner's tree; ZELAN_COMPONENT puts one in every component class.
struct TOwnerTreeHook {
    TOwnerTreeHook(TComponent* component, bool declaresNotification);
};
}  // namespace detail
// Kept apart from TClass for readability where only component classes make sense.
using TComponentClass = const TClassInfo*;

// What the model knows about one class: its name, its parent, how to create
// an instance and which properties it publishes. One per class, for the life
// of the module that holds the class.
class TClassInfo {
public:
    using TFactory = TComponent* (*)(TComponent* owner);
    using TDefiner = void (*)(TPropList& list);

    // `factory` is null for a class that cannot be created from form data
    // (abstract classes and everything that is no component); `definer` adds
    // the class's own published properties, or is null when it has none.
    TClassInfo(String name, TClass parent, TFactory factory, TDefiner definer);
    ~TClassInfo();
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const String& ClassName() const { return FName; }
    TClass ClassParent() const { return FParent; }
    // True when Create cannot make an instance.
    bool IsAbstract() const { return FFactory == nullptr; }
    // A new instance owned by `owner`. Raises EComponentError for an abstract class.
    TComponent* Create(TComponent* owner) const;
    // True for this class and every class derived from it.
    bool InheritsFrom(TClass ancestor) const;
    // The published properties: the parent's first, in their order, then this
    // class's own in declaration order; a republished property keeps the place
    // it had in the parent. Built on first use.
    const TPropList& Properties() const;

private:
    String FName;
    TClass FParent;
    TFactory FFactory;
    TDefiner FDefiner;
    mutable std::unique_ptr<TPropList> FProperties;
};

// Objects of the model are handled by pointer and never copied; sub-objects
// copy values with TPersistent::Assign.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    // The most derived class that declared itself with ZELAN_CLASS.
    virtual TClass ClassType() const { return StaticClass(); }
    const String& ClassName() const;
    bool InheritsFrom(TClass ancestor) const;
};

}  // namespace zelan

// Declares class Name, derived from Base, to the model. Put it first in the
// class body; like the access default of a class, what follows it is private.
#define ZELAN_CLASS(Name, Base)                                                         \
public:                                                                                 \
    using inherited = Base;                                                             \
    static ::zelan::TClass StaticClass();                                               \
    ::zelan::TClass ClassType() const override {                                        \
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(*this)>, Name>,       \
                      "ZELAN_CLASS names another class than the one it is declared in"); \
        return StaticClass();                                                           \
    }                                                                                   \
                                                                                        \
private:

// The same for a component class; reads as the classic declaration. A class
// that declares its own Notification is told of insertions into and removals
// from its owner's tree (Component.h); the others are never asked, so a
// large form costs no more per component than a small one.
#define ZELAN_COMPONENT(Name, Base)                                                                     \
    ZELAN_CLASS(Name, Base)                                                                             \
    [[no_unique_address]] ::zelan::detail::TOwnerTreeHook zelanOwnerTreeHook{                          \
        this, std::is_same_v<decltype(&Name::Notification),                                            \
                             void (Name::*)(::zelan::TComponent*, ::zelan::TOperation)>};               \
                                                                                                        \
private:
