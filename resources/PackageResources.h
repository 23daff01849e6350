#pragma once
// The resources compiled into the package library (generated from
// resources/resources.list by embed.cmake). Only the package's module start-up
// reads this table; everything else finds resources through the module handle.

#include <span>

#include "framework/classes/Resources.h"

namespace zelan::resources {

std::span<const TResourceEntry> PackageResources();

}  // namespace zelan::resources
