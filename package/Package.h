#pragma once
// The package's view of itself, for the package's own code.

#include "framework/classes/Resources.h"

namespace zelan::package {

// Takes off the palette every class the package has put there and not yet
// withdrawn. The library's detach calls it, so no palette entry outlives the
// code of its class even when a host unloads without Finalize.
void WithdrawAllClasses();

}  // namespace zelan::package
