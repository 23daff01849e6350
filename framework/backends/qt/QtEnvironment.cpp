#include "framework/backends/qt/QtEnvironment.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace zelan {
namespace {

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The directory this library was loaded from: the fonts file is copied next
// to it at build time, so the build tree and an installed copy both find it.
std::filesystem::path LibraryDirectory() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&LibraryDirectory), &info) == 0 || info.dli_fname == nullptr) return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

}  // namespace

bool DisplayAvailable() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }

std::string ZelanFontConfigFile() {
    std::filesystem::path file = LibraryDirectory() / "fonts" / "zelan-fonts.conf";
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file.string() : std::string();
}

void PrepareQtEnvironment(TQtDisplay display) {
    std::string fonts = ZelanFontConfigFile();
    if (!EnvSet("FONTCONFIG_FILE") && !fonts.empty()) setenv("FONTCONFIG_FILE", fonts.c_str(), 1);
    bool offscreen = display == TQtDisplay::Offscreen || !DisplayAvailable();
    if (offscreen && !EnvSet("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace zelan
