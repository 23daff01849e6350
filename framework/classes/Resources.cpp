/*
 * Keeps a process-wide registry of resource tables, keyed by module handle, and answers lookups
 * against it. A module handle is its load address, found through dladdr. Registering replaces any
 * table the module already had, and each lookup scans only the table of the given module. String
 * tables are parsed on every call, line by line, through views and without copying.
 */
#include "framework/classes/Resources.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

struct TModuleResources {
    HMODULE Module;
    std::span<const TResourceEntry> Table;
};

// Never destroyed: at process exit the detach code of libraries that were not
// closed runs after this library's static objects are gone, and it still
// withdraws its table.
std::vector<TModuleResources>& Registry() {
    static auto* registry = new std::vector<TModuleResources>;
    return *registry;
}

std::span<const TResourceEntry> TableOf(HMODULE module) {
    const auto& registry = Registry();
    auto it = std::find_if(registry.begin(), registry.end(),
                           [module](const TModuleResources& m) { return m.Module == module; });
    // An unregistered handle yields an empty span, so lookups find nothing.
    return it == registry.end() ? std::span<const TResourceEntry>{} : it->Table;
}

const void* AddressOf(HMODULE module) {
    // Reverses the handle encoding, since a handle's value is the module's base address.
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(module));
}

// The text of the line "id=text" for `id` in a string table, if present.
std::optional<std::string_view> FindString(std::string_view table, unsigned id) {
    while (!table.empty()) {
        auto end = table.find('\n');
        auto line = table.substr(0, end);
        // The last line may have no newline; the view is then emptied so the loop ends.
        table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
        // Accepts CRLF line ends.
        if (line.ends_with('\r')) line.remove_suffix(1);
        auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        unsigned lineId = 0;
        // The id must be decimal digits filling all the text before the "=": "12=Open" matches id
        // 12, but " 12=Open" and "12a=x" do not. An id too large for unsigned gives an error and
        // the line is skipped.
        auto [rest, error] = std::from_chars(line.data(), line.data() + equals, lineId);
        if (error == std::errc{} && rest == line.data() + equals && lineId == id)
            return line.substr(equals + 1);
    }
    return std::nullopt;
}

}  // namespace

HMODULE ModuleFromAddress(const void* address) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0) return HMODULE{};
    // dli_fbase is the base address of the loaded object that holds the address, and it becomes
    // the handle.
    return static_cast<HMODULE>(reinterpret_cast<std::uintptr_t>(info.dli_fbase));
}

std::string ModuleFileName(HMODULE module) {
    Dl_info info{};
    if (module == HMODULE{} || dladdr(AddressOf(module), &info) == 0) return {};
    // Only a module's own base address names it; any other address is not a handle.
    if (info.dli_fbase != AddressOf(module) || info.dli_fname == nullptr) return {};
    return info.dli_fname;
}

void RegisterModuleResources(HMODULE module, std::span<const TResourceEntry> table) {
    // Removing first keeps at most one entry per module, so registering again replaces the table.
    UnregisterModuleResources(module);
    Registry().push_back({module, table});
}

void UnregisterModuleResources(HMODULE module) {
    std::erase_if(Registry(), [module](const TModuleResources& m) { return m.Module == module; });
}

const TResourceEntry* FindResource(HMODULE module, StringView name, TResourceType type) {
    for (const auto& entry : TableOf(module))
        if (entry.Type == type && SameText(entry.Name, name)) return &entry;
    return nullptr;
}

std::span<const std::uint8_t> LoadResourceData(HMODULE module, StringView name, TResourceType type) {
    const auto* entry = FindResource(module, name, type);
    if (entry == nullptr) throw EResNotFound(u"Resource " + String(name) + u" not found");
    return entry->Bytes();
}

String LoadResString(HMODULE module, unsigned id) {
    for (const auto& entry : TableOf(module)) {
        if (entry.Type != TResourceType::rtString) continue;
        std::string_view table(reinterpret_cast<const char*>(entry.Data), entry.Size);
        // String tables are searched in table order, and the first one that holds the id wins; its
        // UTF-8 text is converted.
        if (auto text = FindString(table, id)) return Utf8ToString(*text);
    }
    return {};
}

}  // namespace zelan
