#pragma once
// Form data: components and their published properties as UTF-8 text in the
// `object Name: TClass ... end` shape (docs/FORM_DATA.md has the grammar).
//
// Reading creates every component through the class registry, owned by the
// root, sets csLoading|csReading on each, applies properties in file order,
// then binds component references and event handlers, calls Loaded on every
// component in creation order and finally clears the loading state. A
// reference "Root.Name" to a root that is not loaded yet waits for it; the end
// of every read sets the waiting references the read's root completes
// (GlobalRoots.h). Any error raises EReadError "line L, column C: ..." and
// leaves nothing of the read behind.

#include <string>
#include <string_view>

#include "framework/classes/Component.h"
#include "framework/classes/HandlerTable.h"

namespace zelan {

struct TReadOptions {
    // The handlers the data names. A name that is not in the table (or any
    // name, without a table) is a read error, except in a designing read,
    // which keeps the names it cannot bind so they are written back.
    const THandlerTable* Handlers = nullptr;
    // Makes the root, and so every component read into it, csDesigning.
    bool Designing = false;
};

// Creates the component the data describes, owned by `owner`, with
// everything inside it. Raises EReadError for malformed data, an unknown
// class, property, component or handler, a value of the wrong kind or range,
// or a name that is invalid or taken.
TComponent* ReadComponent(std::string_view data, TComponent* owner = nullptr, const TReadOptions& options = {});
// Reads into an existing root, whose class must be the data's. On error the
// components the read added are freed again; properties already applied to
// `root` itself keep their new values.
void ReadComponentInto(TComponent* root, std::string_view data, const TReadOptions& options = {});

// The data of `root` and its tree: properties in published order, those equal
// to their default left out, sub-objects under dotted names, events by the
// handler names bound to them, children as GetChildren gives them. A reference
// to a component of another registered root is written "Root.Name"
// (GlobalRoots.h); one the reader could not find again (unnamed, or owned by
// no registered root) is left out. Raises EWriteError for a float that is not
// finite.
std::string WriteComponent(TComponent* root);

// A property of `component` ("Color", "EditStyle.FocusedColor") as form data
// writes it ("clWindow"); for an event, the bound handler name. Raises
// EPropertyError when there is no such property.
String GetPropText(TComponent* component, StringView path);
// Sets a property from its form-data text; a component reference is looked
// up among the components of `component`'s owner (and the owner itself).
// Raises EPropertyError for an unknown property and EConvertError for text
// that is no valid value of it.
void SetPropText(TComponent* component, StringView path, StringView text);
// Binds an event property to the handler `handlerName` of `handlers` and
// remembers the name for the writer; an empty name clears the event. Raises
// EPropertyError when the handler is missing or of another type.
void BindEvent(TComponent* component, StringView path, StringView handlerName, const THandlerTable& handlers);

}  // namespace zelan
