/*
 * Keeps the installed window system in one file-level pointer, hands it out on request, and tells
 * the application whenever it changes.
 */
#include "framework/ui/Platform.h"

#include "framework/ui/Forms.h"
#include "framework/rtl/Exceptions.h"

namespace zelan {

namespace {

IWindowSystem* Installed = nullptr;

}  // namespace

void SetWindowSystem(IWindowSystem* system) {
    Installed = system;
    // Runs after the store, so any WindowSystem() call it makes already gets the new system.
    Application->WindowSystemChanged();
}

IWindowSystem& WindowSystem() {
    if (Installed == nullptr) throw EInvalidOperation(u"No window system is installed");
    return *Installed;
}

bool WindowSystemInstalled() { return Installed != nullptr; }

}  // namespace zelan
