// The component library's attach and detach: it lends the package's resource
// table to the module registry under its own handle while it is loaded.

#include "framework/classes/Resources.h"
#include "resources/PackageResources.h"

namespace zelan::components {
namespace {

// Before the library's other static initialisation, as the package does.
__attribute__((constructor(101))) void AttachModule() {
    RegisterModuleResources(ThisModule(), resources::PackageResources());
}

__attribute__((destructor(101))) void DetachModule() { UnregisterModuleResources(ThisModule()); }

}  // namespace
}  // namespace zelan::components
