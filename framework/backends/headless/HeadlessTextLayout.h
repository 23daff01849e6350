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
// Order. The Unicode bidirectional algorithm (ICU's ubidi) orders the code
// points of a line in its paragraph direction, as Qt does: in a right-to-left
// line Persian letters run leftwards while Latin words and numbers inside it
// run rightwards. The caret standing before code unit i stands at the leading
// edge of code point i (its left edge in a left-to-right run, its right edge in
// a right-to-left one), except where a run of a higher embedding level starts
// there (a number or a Latin word inside Persian text): that caret keeps to
// the run before, at the trailing edge of code point i - 1, as Qt places it.
// The caret after the whole line stands at the trailing edge of the last code
// point. So a pure left-to-right line has caret i at the sum of the advances
// before code unit i, and a pure right-to-left line at the line's width minus
// that.

#include "framework/graphics/TextLayout.h"

namespace zelan {

class THeadlessTextLayout : public ITextLayout {
public:
    TFontMetrics Metrics(const TFont& font) override;
    int TextWidth(const TFont& font, StringView run) override;
    std::vector<int> CaretPositions(const TFont& font, StringView line, TReadingDirection direction) override;

    // The advance of every code point that has one in `font`.
    static int Advance(const TFont& font);

    // Where each code point of `line` lands: its first code unit, its left
    // edge and its advance (0 for marks and format characters).
    struct TPlacedCodePoint {
        std::size_t Start = 0;
        int Left = 0;
        int Advance = 0;
    };
    std::vector<TPlacedCodePoint> Place(const TFont& font, StringView line, TReadingDirection direction);
};

}  // namespace zelan
