#pragma once
// Text layout with fixed, documented metrics, so tests can state exact
// positions without a font engine.
//
// Size. Let em be the character height: -Height for a negative font height,
// Height - Height / 6 for a positive (cell) height; Height 0 is the default
// -11. Then
//     internal leading = em / 5 for a negative height, Height / 6 for a positive one
//     line height      = em + internal leading (13 for the default 8-point font)
//     descent          = line height / 5, ascent = line height - descent
//     advance          = MulDiv(7, em, 11), at least 1 (7 for the default font)
// Every code point advances by that much, except those of the general
// categories Mn, Me and Cf (combining marks, the zero-width non-joiner and
// joiner, direction marks), which advance 0. Name and style change nothing.
//
// Order. No bidi: a left-to-right line is laid out left to right and a
// right-to-left line right to left, code point after code point, whatever the
// characters (Latin letters and digits in a right-to-left line run leftwards
// too). Caret i of a left-to-right line stands at the sum of the advances
// before code unit i; of a right-to-left line at the line's width minus that.

#include "framework/graphics/TextLayout.h"

namespace zelan {

class THeadlessTextLayout : public ITextLayout {
public:
    TFontMetrics Metrics(const TFont& font) override;
    int TextWidth(const TFont& font, StringView run) override;
    std::vector<int> CaretPositions(const TFont& font, StringView line, TReadingDirection direction) override;

    // The advance of every code point that has one in `font`.
    static int Advance(const TFont& font);
};

}  // namespace zelan
