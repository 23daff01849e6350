#pragma once
// References across roots. Forms and data modules are roots: each reads its
// own form data and owns what it reads. A component property may name a
// component of another root as "Root.Name" (a data module's setting manager,
// "Shared.Styles"); the form data of a reference to another root itself is
// just the root's name.
//
// A root registers itself while it exists (TDataModule and TCustomForm do),
// and a read resolves such a name through the registered roots. A reference
// whose root is not loaded yet waits: it is set when a read of that root
// completes. One that can never resolve is reported: at once, as the read's
// error, when its root is loaded but lacks the component; through the
// unresolved-reference handler when its root loads later without it.
//
// Everything here is for the user-interface thread.

#include <functional>
#include <vector>

#include "framework/classes/Component.h"
#include "framework/classes/Properties.h"

namespace zelan {

// Makes `root` findable by its name (its current one, at each look-up) until
// it is unregistered; registering twice is registering once.
void RegisterGlobalRoot(TComponent* root);
void UnRegisterGlobalRoot(TComponent* root);
// The registered root of that name (letter case ignored), or null; the
// first registered wins when two share a name.
TComponent* FindGlobalComponent(StringView name);

// The component a reference in the form data of `root` names: "Name" is
// `root` itself, a component `root` owns or else a registered root; in
// "A.B.C" the first part is found so and each further part among the
// components the previous one owns. Null when any part finds nothing.
TComponent* FindNestedComponent(TComponent* root, StringView path);

// How form data writes a reference from inside `root` to `target`: its name
// when it is `root` or owned by it; "Root.Name" when a registered root owns
// it; a registered root's own name. Empty when the reader could not find
// the target again (unnamed, or owned by no registered root).
String ComponentReferenceText(const TComponent* root, const TComponent* target);

// A reference read but not set: still waiting for its root, or (with a
// Problem) one whose root has loaded without it.
struct TPendingReference {
    TComponent* Holder;  // the component whose property it is
    String Property;     // the property's path, "SettingManager"
    String Name;         // as the data wrote it, "Shared.Styles"
    String Problem;      // "" while waiting; else why it cannot resolve
};

// The references read and not set, in the order they were read: those still
// waiting, and those that can no longer resolve while no handler took them.
// A holder that is destroyed takes its references along.
std::vector<TPendingReference> PendingReferences();

// Called for a waiting reference that can no longer resolve: its root has
// loaded without the component, or with one of another class. The
// reference's Problem says which, e.g. "Form1.Edit1.SettingManager: Shared
// has no component Styles". Returns true when it reported the reference;
// false keeps it in PendingReferences. The application installs one that
// shows it in a message box while a window system is installed.
using TUnresolvedReferenceHandler = std::function<bool(const TPendingReference& reference)>;
// Installs the handler (empty: none) and gives back the one it replaces.
TUnresolvedReferenceHandler SetUnresolvedReferenceHandler(TUnresolvedReferenceHandler handler);

namespace detail {
// For the form reader: the reference `name` of `holder`'s property `path`
// (`target` found on `holder`) waits for its root.
void AddPendingReference(TComponent* holder, const TPropPath& target, const String& path, const String& name);
// For the form reader, at the end of every read: sets each waiting reference
// whose root is now registered and loaded, and reports those that cannot
// resolve.
void ResolvePendingReferences();
}  // namespace detail

}  // namespace zelan
