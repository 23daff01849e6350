#pragma once
// Named resources of loaded modules. A module (the package library, or a host
// program with resources of its own) registers its table under its handle when
// it is attached and withdraws it when it is detached. Controls look bitmaps
// and strings up through the handle of the module they belong to, so a host's
// resource of the same name never stands in for the package's.
//
// The registry is meant for the user-interface thread; it takes no locks.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "framework/rtl/UString.h"

namespace zelan {

// The handle of a loaded module: its load address.
enum class HMODULE : std::uintptr_t {};
using HINSTANCE = HMODULE;

enum class TResourceType : std::uint8_t {
    rtRCData,     // raw data; our bitmaps of this type are complete BMP files
    rtBitmap,     // a bitmap, also kept as a complete BMP file
    rtGroupIcon,  // an ICO file
    rtString,     // a string table: UTF-8 lines "id=text"
    rtVersion,    // the version record: UTF-8 lines "key=value"
};

// One resource. Tables of these are constant data of the module that owns them.
struct TResourceEntry {
    StringView Name;
    TResourceType Type;
    std::uint16_t Language;  // a Windows language id (1065 Persian, 1033 English, 0 neutral)
    const std::uint8_t* Data;
    std::size_t Size;

    std::span<const std::uint8_t> Bytes() const { return {Data, Size}; }
};

// The module that holds `address` (code or data of a loaded library or of the
// program), or HMODULE{} when no loaded module holds it.
HMODULE ModuleFromAddress(const void* address);

namespace {
// One per module that includes this header: ThisModule() below asks which
// module holds its copy.
const char ThisModuleAnchor = 0;

// The module whose code calls this: the package library for a control linked
// into the package, the program for one linked into a program. A control loads
// its own bitmaps and strings through it, e.g.
// LoadResourceBitmap(ThisModule(), u"Calc"), so it never names the package and
// never finds a host's resource of the same name instead of its own.
inline HINSTANCE ThisModule() { return ModuleFromAddress(&ThisModuleAnchor); }
}  // namespace

// The file the module was loaded from, or "" for an unknown handle.
std::string ModuleFileName(HMODULE module);

// Makes `table` the resources of `module`, replacing what it had. The table
// must outlive the registration.
void RegisterModuleResources(HMODULE module, std::span<const TResourceEntry> table);

// Forgets the resources of `module`; an unknown handle is ignored.
void UnregisterModuleResources(HMODULE module);

// The resource of `module` with that name (letter case ignored) and type, or
// nullptr when the module is unknown or has no such resource.
const TResourceEntry* FindResource(HMODULE module, StringView name, TResourceType type);

// The bytes of that resource. Raises EResNotFound ("Resource NAME not found")
// when FindResource would give nullptr.
std::span<const std::uint8_t> LoadResourceData(HMODULE module, StringView name, TResourceType type);

// The string with identifier `id` from the string tables of `module`; an
// identifier that no table holds (or an unknown module) gives "", as a classic
// string resource does.
String LoadResString(HMODULE module, unsigned id);

}  // namespace zelan
