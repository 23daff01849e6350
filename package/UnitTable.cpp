#include "package/UnitTable.h"

#include <ranges>

namespace zelan::package {

void StartUnits(std::span<ZelanUnitEntry> units) {
    for (auto& unit : units) {
        if (unit.UseCount == 0 && unit.StartUp != nullptr) unit.StartUp();
        ++unit.UseCount;
    }
}

void StopUnits(std::span<ZelanUnitEntry> units) {
    for (auto& unit : std::views::reverse(units)) {
        if (unit.UseCount == 0) continue;
        if (--unit.UseCount == 0 && unit.ShutDown != nullptr) unit.ShutDown();
    }
}

}  // namespace zelan::package
