#include "framework/backends/headless/HeadlessTextLayout.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "framework/graphics/GraphicsObjects.h"

namespace zelan {
namespace {

struct TSizes {
    int Em;
    int InternalLeading;
};

TSizes SizesOf(const TFont& font) {
    int height = font.GetHeight() != 0 ? font.GetHeight() : TFont::DefaultHeight;
    if (height < 0) return TSizes{-height, -height / 5};
    return TSizes{height - height / 6, height / 6};
}

bool IsZeroWidth(UChar32 c) {
    auto category = u_charType(c);
    return category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR;
}

// Advances of the code units of `text` from its start: element i is where
// code unit i begins. A trailing surrogate repeats its leading one's start.
std::vector<int> Offsets(const TFont& font, StringView text) {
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

}  // namespace

int THeadlessTextLayout::Advance(const TFont& font) { return std::max(1, MulDiv(7, SizesOf(font).Em, 11)); }

TFontMetrics THeadlessTextLayout::Metrics(const TFont& font) {
    TSizes sizes = SizesOf(font);
    int lineHeight = sizes.Em + sizes.InternalLeading;
    int descent = lineHeight / 5;
    return TFontMetrics{lineHeight - descent, descent, sizes.InternalLeading};
}

int THeadlessTextLayout::TextWidth(const TFont& font, StringView run) { return Offsets(font, run).back(); }

std::vector<int> THeadlessTextLayout::CaretPositions(const TFont& font, StringView line,
                                                    TReadingDirection direction) {
    std::vector<int> carets = Offsets(font, line);
    // A caret inside a cluster stands where the cluster starts.
    for (std::size_t i = 1; i < line.size(); ++i)
        if (!IsCaretStop(line, i)) carets[i] = carets[i - 1];
    if (direction == TReadingDirection::RightToLeft) {
        int width = carets.back();
        for (int& x : carets) x = width - x;
    }
    return carets;
}

}  // namespace zelan
