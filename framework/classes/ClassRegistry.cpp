#include "framework/classes/ClassRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

struct TRegistryStorage {
    // Upper-cased name -> classes of that name, the first registered in front.
    std::unordered_map<String, std::vector<TClass>> Classes;
    std::vector<TPalettePage> Palette;
};

// Made on first use and freed once nothing is registered and nothing is on the
// palette, never by a static destructor: at process exit a library that was
// not closed takes its classes off the palette in its detach code, which runs
// after every C++ static object is gone. A plain pointer is still readable then.
TRegistryStorage* Storage = nullptr;

TRegistryStorage& Store() {
    if (Storage == nullptr) Storage = new TRegistryStorage;
    return *Storage;
}

// The last user gone, the storage goes too.
void FreeIfUnused() {
    if (Storage != nullptr && Storage->Classes.empty() && Storage->Palette.empty()) {
        delete Storage;
        Storage = nullptr;
    }
}

bool OnPalette(TComponentClass cls) {
    const auto& pages = Store().Palette;
    return std::any_of(pages.begin(), pages.end(), [cls](const TPalettePage& page) {
        return std::find(page.Classes.begin(), page.Classes.end(), cls) != page.Classes.end();
    });
}

}  // namespace

void RegisterClass(TClass cls) {
    auto& list = Store().Classes[UpperCase(cls->ClassName())];
    if (std::find(list.begin(), list.end(), cls) == list.end()) list.push_back(cls);
}

void UnRegisterClass(TClass cls) {
    if (Storage == nullptr) return;
    auto& classes = Storage->Classes;
    const auto it = classes.find(UpperCase(cls->ClassName()));
    if (it == classes.end()) return;
    std::erase(it->second, cls);
    if (it->second.empty()) classes.erase(it);
    FreeIfUnused();
}

TClass GetClass(StringView name) {
    if (Storage == nullptr) return nullptr;
    const auto it = Storage->Classes.find(UpperCase(name));
    return it == Storage->Classes.end() ? nullptr : it->second.front();
}

TClass FindClass(StringView name) {
    TClass cls = GetClass(name);
    if (cls == nullptr) throw EClassNotFound(u"Class " + String(name) + u" not found");
    return cls;
}

void RegisterComponents(const String& page, std::span<const TComponentClass> classes) {
    for (TComponentClass cls : classes)
        if (cls->IsAbstract())
            throw EComponentError(u"Cannot register abstract class " + cls->ClassName() + u" on the palette");
    auto& pages = Store().Palette;
    auto it = std::find_if(pages.begin(), pages.end(), [&](const TPalettePage& p) { return p.Name == page; });
    if (it == pages.end()) it = pages.insert(pages.end(), TPalettePage{page, {}});
    for (TComponentClass cls : classes) {
        RegisterClass(cls);
        if (!OnPalette(cls)) it->Classes.push_back(cls);
    }
    if (it->Classes.empty()) pages.erase(it);
}

void RegisterComponents(const String& page, std::initializer_list<TComponentClass> classes) {
    RegisterComponents(page, std::span<const TComponentClass>(classes.begin(), classes.size()));
}

void UnregisterComponents(std::span<const TComponentClass> classes) {
    if (Storage == nullptr) return;
    auto& pages = Storage->Palette;
    for (TPalettePage& page : pages)
        std::erase_if(page.Classes, [&](TComponentClass c) {
            return std::find(classes.begin(), classes.end(), c) != classes.end();
        });
    std::erase_if(pages, [](const TPalettePage& p) { return p.Classes.empty(); });
    FreeIfUnused();
}

void UnregisterComponents(std::initializer_list<TComponentClass> classes) {
    UnregisterComponents(std::span<const TComponentClass>(classes.begin(), classes.size()));
}

const std::vector<TPalettePage>& PalettePages() { return Store().Palette; }

}  // namespace zelan
