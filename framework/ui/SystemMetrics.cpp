/*
 * Answers classic metric queries: fixed values by index, one default font built on first use and
 * shared, and line heights from the window system's text layout.
 */
#include "framework/ui/SystemMetrics.h"

#include "framework/ui/Platform.h"
#include "framework/graphics/TextLayout.h"

namespace zelan {

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        default: return 0;
    }
}

const TFont& SystemFont() {
    static const TFont font;
    return font;
}

int CharacterHeight(const TFont& font) { return WindowSystem().TextLayout().Metrics(font).LineHeight(); }

}  // namespace zelan
