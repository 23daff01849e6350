// Module attach and detach: the library records its own handle and lends its
// resource table to the module registry for as long as it is loaded.

#include "package/Package.h"
#include "resources/PackageResources.h"

namespace zelan::package {
namespace {

// Trivially destructible on purpose: it is read by the detach code, which runs
// after the library's C++ static objects may already be gone.
HINSTANCE Instance{};

// Priority 101 runs this before the package's other static initialisation, so
// anything constructed during load already finds the package's resources.
__attribute__((constructor(101))) void AttachModule() {
    Instance = ThisModule();
    RegisterModuleResources(Instance, resources::PackageResources());
}

__attribute__((destructor(101))) void DetachModule() {
    WithdrawAllClasses();
    UnregisterModuleResources(Instance);
}

}  // namespace
}  // namespace zelan::package
