// A host that loads the package, puts every class on the palette and exits
// without Finalize or dlclose, as a program ended by its user does. Run under
// valgrind, the exit must touch no freed memory: the package's detach code
// takes its classes off the palette after the host's static objects are gone.

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "framework/classes/ClassRegistry.h"
#include "package/ZelanPackage.h"

int main() {
    void* package = dlopen(ZELAN_PACKAGE_FILE, RTLD_NOW | RTLD_LOCAL);
    if (package == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    using TGetTable = const ZelanPackageInfoTable* (*)();
    auto table = reinterpret_cast<TGetTable>(dlsym(package, "GetPackageInfoTable"))();
    reinterpret_cast<ZelanUnitProc>(dlsym(package, "Initialize"))();
    for (int i = 0; i < table->UnitCount; ++i) {
        std::string name = std::string(table->Units[i].Name) + "_Register";
        if (auto proc = reinterpret_cast<ZelanUnitProc>(dlsym(package, name.c_str()))) proc();
    }
    if (zelan::PalettePages().empty()) {
        std::fprintf(stderr, "the package put nothing on the palette\n");
        return 3;
    }
    return 0;
}
