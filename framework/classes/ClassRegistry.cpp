#include "framework/classes/ClassRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

// Upper-cased name -> classes of that name, the first registered in front.
std::unordered_map<String, std::vector<TClass>>& Classes() {
    static std::unordered_map<String, std::vector<TClass>> classes;
    return classes;
}

std::vector<TPalettePage>& Palette() {
    static std::vector<TPalettePage> pages;
    return pages;
}

bool OnPalette(TComponentClass cls) {
    return std::any_of(Palette().begin(), Palette().end(), [cls](const TPalettePage& page) {
        return std::find(page.Classes.begin(), page.Classes.end(), cls) != page.Classes.end();
    });
}

}  // namespace

void RegisterClass(TClass cls) {
    auto& list = Classes()[UpperCase(cls->ClassName())];
    if (std::find(list.begin(), list.end(), cls) == list.end()) list.push_back(cls);
}

void UnRegisterClass(TClass cls) {
    const auto it = Classes().find(UpperCase(cls->ClassName()));
    if (it == Classes().end()) return;
    std::erase(it->second, cls);
    if (it->second.empty()) Classes().erase(it);
}

TClass GetClass(StringView name) {
    const auto it = Classes().find(UpperCase(name));
    return it == Classes().end() ? nullptr : it->second.front();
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
    auto& pages = Palette();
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
    auto& pages = Palette();
    for (TPalettePage& page : pages)
        std::erase_if(page.Classes, [&](TComponentClass c) {
            return std::find(classes.begin(), classes.end(), c) != classes.end();
        });
    std::erase_if(pages, [](const TPalettePage& p) { return p.Classes.empty(); });
}

void UnregisterComponents(std::initializer_list<TComponentClass> classes) {
    UnregisterComponents(std::span<const TComponentClass>(classes.begin(), classes.size()));
}

const std::vector<TPalettePage>& PalettePages() { return Palette(); }

}  // namespace zelan
