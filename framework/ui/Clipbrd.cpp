/*
 * Reads and writes clipboard text through the installed window system; with none installed, reads
 * give an empty string and writes do nothing.
 */
#include "framework/ui/Clipbrd.h"

#include "framework/ui/Platform.h"

namespace zelan {

String TClipboard::AsText() const { return WindowSystemInstalled() ? WindowSystem().ClipboardText() : String(); }

void TClipboard::SetAsText(const String& value) {
    if (WindowSystemInstalled()) WindowSystem().SetClipboardText(value);
}

TClipboard* Clipboard() {
    // Made on the first call and shared after that.
    static TClipboard clipboard;
    return &clipboard;
}

}  // namespace zelan
