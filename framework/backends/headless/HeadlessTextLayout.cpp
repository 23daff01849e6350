/*
 * Lays out text with fixed metrics for headless tests. Every size follows from the font height
 * alone: each visible code point gets the same advance, while marks and format characters get
 * none. ICU's bidi algorithm supplies embedding levels, and PlaceCodePoints reorders code points
 * into visual order and gives each its left edge. Place and CaretPositions build on that
 * placement, while TextWidth only sums logical advances, which gives the same total.
 */
#include "framework/backends/headless/HeadlessTextLayout.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

#include "framework/graphics/GraphicsObjects.h"

namespace zelan {
namespace {

struct TSizes {
    int Em;
    int InternalLeading;
};

// A zero height takes the default. A negative height is the em itself, plus a fifth as leading; a
// positive height is the whole cell, with a sixth as leading. Height 12 gives Em 10 and leading 2;
// height -12 gives Em 12 and leading 2.
TSizes SizesOf(const TFont& font) {
    int height = font.GetHeight() != 0 ? font.GetHeight() : TFont::DefaultHeight;
    if (height < 0) return TSizes{-height, -height / 5};
    return TSizes{height - height / 6, height / 6};
}

// Non-spacing and enclosing marks and format characters take no width.
bool IsZeroWidth(UChar32 c) {
    auto category = u_charType(c);
    return category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR;
}

// Advances of the code units of `text` from its start: element i is where
// code unit i begins. A trailing surrogate repeats its leading one's start.
std::vector<int> Offsets(const TFont& font, StringView text) {
    // With advance 7, "ab" gives {0, 7, 14}; a combining mark after "a" repeats 7.
    const int advance = THeadlessTextLayout::Advance(font);
    std::vector<int> offsets(text.size() + 1, 0);
    std::size_t i = 0;
    int x = 0;
    while (i < text.size()) {
        std::size_t start = i;
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        for (std::size_t k = start; k < i; ++k) offsets[k] = x;
        if (!IsZeroWidth(c)) x += advance;
    }
    offsets[text.size()] = x;
    return offsets;
}

struct TCodePoint {
    std::size_t Start = 0;  // first code unit
    int Advance = 0;
    UBiDiLevel Level = 0;
    int Left = 0;  // left edge once placed
};

struct TBidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// The embedding level of every code unit of `line`, in paragraph `direction`.
std::vector<UBiDiLevel> BidiLevels(StringView line, TReadingDirection direction) {
    const UBiDiLevel paragraph = direction == TReadingDirection::RightToLeft ? 1 : 0;
    std::vector<UBiDiLevel> levels(line.size(), paragraph);
    UErrorCode status = U_ZERO_ERROR;
    // If opening or setting the paragraph fails, every unit keeps the paragraph level, so the line
    // lays out in one direction.
    std::unique_ptr<UBiDi, TBidiCloser> bidi(ubidi_openSized(static_cast<int32_t>(line.size()), 0, &status));
    if (U_SUCCESS(status))
        ubidi_setPara(bidi.get(), line.data(), static_cast<int32_t>(line.size()), paragraph, nullptr, &status);
    if (U_FAILURE(status)) return levels;
    const UBiDiLevel* computed = ubidi_getLevels(bidi.get(), &status);
    if (U_SUCCESS(status) && computed != nullptr) levels.assign(computed, computed + line.size());
    return levels;
}

// The code points of `line` with their advances and levels, each given its
// left edge in visual order.
std::vector<TCodePoint> PlaceCodePoints(const TFont& font, StringView line, TReadingDirection direction) {
    const int advance = THeadlessTextLayout::Advance(font);
    const std::vector<UBiDiLevel> levels = BidiLevels(line, direction);
    std::vector<TCodePoint> points;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        UChar32 c;
        U16_NEXT(line.data(), i, line.size(), c);
        // A code point takes the level of its first code unit.
        points.push_back(TCodePoint{start, IsZeroWidth(c) ? 0 : advance, levels[start], 0});
    }
    std::vector<UBiDiLevel> pointLevels;
    for (const TCodePoint& p : points) pointLevels.push_back(p.Level);
    std::vector<int32_t> visualToLogical(points.size());
    // reorderVisual fills the array so that index = visual position and value = logical index; it
    // is skipped for an empty line.
    if (!points.empty())
        ubidi_reorderVisual(pointLevels.data(), static_cast<int32_t>(points.size()), visualToLogical.data());
    int x = 0;
    // Left edges grow in visual order. With two right-to-left letters at level 1, the second
    // letter in logical order gets Left 0 and the first gets Left = advance.
    for (int32_t logical : visualToLogical) {
        TCodePoint& p = points[static_cast<std::size_t>(logical)];
        p.Left = x;
        x += p.Advance;
    }
    return points;
}

// At odd (right-to-left) levels the leading edge is the right side, at Left + Advance.
int LeadingEdge(const TCodePoint& p) { return p.Level % 2 != 0 ? p.Left + p.Advance : p.Left; }
int TrailingEdge(const TCodePoint& p) { return p.Level % 2 != 0 ? p.Left : p.Left + p.Advance; }

}  // namespace

// An advance is 7/11 of the em, never less than one pixel: Em 11 gives 7.
int THeadlessTextLayout::Advance(const TFont& font) { return std::max(1, MulDiv(7, SizesOf(font).Em, 11)); }

// The line height is em plus leading, with a fifth of it below the baseline: height 12 gives a
// line of 12, 2 of them below the baseline.
TFontMetrics THeadlessTextLayout::Metrics(const TFont& font) {
    TSizes sizes = SizesOf(font);
    int lineHeight = sizes.Em + sizes.InternalLeading;
    int descent = lineHeight / 5;
    return TFontMetrics{lineHeight - descent, descent, sizes.InternalLeading};
}

// Sums logical advances without reordering; bidi order does not change the total.
int THeadlessTextLayout::TextWidth(const TFont& font, StringView run) { return Offsets(font, run).back(); }

std::vector<THeadlessTextLayout::TPlacedCodePoint> THeadlessTextLayout::Place(const TFont& font, StringView line,
                                                                          TReadingDirection direction) {
    std::vector<TPlacedCodePoint> placed;
    // The level is dropped; the start, left edge and advance are kept.
    for (const TCodePoint& p : PlaceCodePoints(font, line, direction)) placed.push_back({p.Start, p.Left, p.Advance});
    return placed;
}

std::vector<int> THeadlessTextLayout::CaretPositions(const TFont& font, StringView line,
                                                    TReadingDirection direction) {
    // Slots inside a code point stay 0 until the last pass copies into them; an empty line gives
    // {0}.
    std::vector<int> carets(line.size() + 1, 0);
    const std::vector<TCodePoint> points = PlaceCodePoints(font, line, direction);
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Where two runs meet, the caret keeps to the run of the lower level.
        const bool previousRun = k > 0 && points[k - 1].Level < points[k].Level;
        carets[points[k].Start] = previousRun ? TrailingEdge(points[k - 1]) : LeadingEdge(points[k]);
    }
    // The end caret sits at the trailing edge of the logically last code point.
    if (!points.empty()) carets[line.size()] = TrailingEdge(points.back());
    // A caret inside a cluster (a trailing surrogate, a mark) stands where the cluster starts.
    for (std::size_t i = 1; i < line.size(); ++i)
        if (!IsCaretStop(line, i)) carets[i] = carets[i - 1];
    return carets;
}

}  // namespace zelan
