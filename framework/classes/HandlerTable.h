#pragma once
// Event handlers by name, as form data refers to them. The host fills a table
// with the handlers its forms name ("AmountChanged"); the form reader binds
// each event property to the handler of that name, provided the handler has
// the event's exact type (a TNotifyEvent handler cannot serve a TKeyEvent).

#include <any>
#include <functional>
#include <unordered_map>

#include "framework/classes/Events.h"
#include "framework/rtl/UString.h"

namespace zelan {

class THandlerTable {
public:
    // Adds the handler known as `name` (letter case ignored), replacing one of
    // the same name. Event is the event's std::function type:
    //     table.Add<TNotifyEvent>(u"AmountChanged", [&](TObject* Sender) { ... });
    template <class Event>
        requires detail::IsStdFunction<Event>
    void Add(StringView name, Event handler) {
        FHandlers[UpperCase(name)] = std::move(handler);
    }
    // The handler of that name, or null.
    const std::any* Find(StringView name) const {
        auto it = FHandlers.find(UpperCase(name));
        return it == FHandlers.end() ? nullptr : &it->second;
    }
    int Count() const { return static_cast<int>(FHandlers.size()); }

private:
    std::unordered_map<String, std::any> FHandlers;
};

}  // namespace zelan
