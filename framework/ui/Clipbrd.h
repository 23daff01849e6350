#pragma once
// The system clipboard, text only: what the controls copy, cut and paste.

#include "framework/rtl/UString.h"

namespace zelan {

class TClipboard {
public:
    // The clipboard's text ("" when it holds none or no window system is
    // installed).
    String AsText() const;
    void SetAsText(const String& value);
    bool HasText() const { return !AsText().empty(); }
    void Clear() { SetAsText(String()); }
};

// The process's clipboard object.
TClipboard* Clipboard();

}  // namespace zelan
