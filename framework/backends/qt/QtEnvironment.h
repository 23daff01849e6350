#pragma once
// What has to be settled before Qt starts: which fonts the controls' family
// names resolve to, and whether windows go to a screen or stay in memory.

#include <cstdint>
#include <string>

namespace zelan {

enum class TQtDisplay : std::uint8_t {
    // A real screen when the machine has one (DISPLAY or WAYLAND_DISPLAY is
    // set), Qt's offscreen platform otherwise.
    ScreenIfAvailable,
    // Always the offscreen platform: screenshots and tests.
    Offscreen,
};

// True when a display server is named in the environment.
bool DisplayAvailable();

// The fontconfig file shipped beside this library (fonts/zelan-fonts.conf):
// the system configuration plus aliases for "Zelan", "Rorura", "ZelanNum",
// "IRYekan" and "Tahoma". Empty when it is missing.
std::string ZelanFontConfigFile();

// Must run before the QGuiApplication is created. Points fontconfig at
// ZelanFontConfigFile() unless FONTCONFIG_FILE is set already (the user's
// choice wins), and selects the offscreen platform as `display` says unless
// QT_QPA_PLATFORM is set already.
void PrepareQtEnvironment(TQtDisplay display);

}  // namespace zelan
