#pragma once
// The start-up and shut-down walk over a unit table. Every unit counts its
// uses, so a unit shared by several loaders starts on its first use and shuts
// down on its last release: each kind of work runs once per start-up cycle,
// however the calls are nested.

#include <span>

#include "package/ZelanPackage.h"

namespace zelan::package {

// Counts one use of each unit, first to last; a unit's start-up runs as its
// count leaves 0. A start-up that raises leaves that unit and the rest uncounted.
void StartUnits(std::span<ZelanUnitEntry> units);

// Releases one use of each unit, last to first; a unit's shut-down runs as its
// count returns to 0. A unit with no use left is passed over, so a release
// without a matching start-up never runs shut-down work twice.
void StopUnits(std::span<ZelanUnitEntry> units);

}  // namespace zelan::package
