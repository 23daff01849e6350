#pragma once
// Metrics of the window system that the classic controls size themselves by:
// the width of a window border, the system font and the character height of
// a font. The framework draws its frames flat, one pixel wide, inside the
// controls' bounds; there are no three-dimensional client edges.

#include "framework/graphics/GraphicsObjects.h"

namespace zelan {

// Indexes of GetSystemMetrics (the classic numbers).
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;

// The metric `index` names: 1 for SM_CXBORDER and SM_CYBORDER (a border is
// one pixel); 0 for an index the framework does not define.
int GetSystemMetrics(int index);

// The font the window system writes its own texts in (the classic system
// font): the framework's default font.
const TFont& SystemFont();

// The character cell height of `font` (ascent plus descent, the classic
// text metric's height) as the installed window system measures it. Raises
// EInvalidOperation when no window system is installed.
int CharacterHeight(const TFont& font);

}  // namespace zelan
