#include "package/UnitTable.h"

namespace zelan::package {

void StartUnits(std::span<ZelanUnitEntry> units) {
    for (auto& unit : units) {
        if (unit.UseCount == 0 && unit.StartUp != nullptr) unit.StartUp();
        ++unit.UseCount;
    }
}

void StopUnits(std::span<ZelanUnitEntry> units) {
    // Reverse iterators rather than a reversed view: clang 14 cannot use
    // libstdc++ 12's ranges, and the fuzz build compiles this with clang.
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        if (unit->UseCount == 0) continue;
        if (--unit->UseCount == 0 && unit->ShutDown != nullptr) unit->ShutDown();
    }
}

}  // namespace zelan::package
