/*
 * Implements the layout helpers shared by every ITextLayout: caret-stop rules from ICU character
 * data, hit testing and visual caret movement, line splitting, word wrap, end ellipsis and the
 * process-wide digit-shaping switch. Wrapping splits at hard breaks, then measures growing slices
 * through TextWidth. Caret movement uses only the backend's CaretPositions vector and IsCaretStop,
 * so it follows whatever order the backend produced.
 */
#include "framework/graphics/TextLayout.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstdlib>

namespace zelan {
namespace {

bool IsCombiningMark(StringView text, std::size_t index) {
    UChar32 c;
    // U16_GET reads the whole code point at index, so a mark outside the BMP is classified by its
    // full value rather than by a lone surrogate.
    U16_GET(text.data(), 0, index, text.size(), c);
    auto category = u_charType(c);
    return category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_COMBINING_SPACING_MARK;
}

bool IsBreak(Char c) { return c == u'\r' || c == u'\n'; }

// Appends the lines of one paragraph (no hard breaks inside) wrapped to `width`.
void WrapParagraph(ITextLayout& layout, const TFont& font, StringView text, TTextLine paragraph, int width,
                   std::vector<TTextLine>& lines) {
    std::size_t end = paragraph.Start + paragraph.Length;
    std::size_t lineStart = paragraph.Start;
    while (true) {
        // Grow the line word by word while it fits; the first word always goes in.
        std::size_t lineEnd = lineStart;
        std::size_t pos = lineStart;
        while (pos < end) {
            // Each measured slice runs from lineStart to this word's end, inner spaces included,
            // so a paragraph's leading spaces count towards its first line's width.
            std::size_t wordEnd = text.find(u' ', pos);
            if (wordEnd == StringView::npos || wordEnd > end) wordEnd = end;
            bool fits = layout.TextWidth(font, text.substr(lineStart, wordEnd - lineStart)) <= width;
            // A word that does not fit ends the line only when the line already holds one;
            // otherwise it is taken even if too wide. For "ab cd" where only "ab" fits, the lines
            // are {0,2} then {3,2}.
            if (!fits && lineEnd != lineStart) break;
            lineEnd = wordEnd;
            pos = wordEnd;
            while (pos < end && text[pos] == u' ') ++pos;
        }
        lines.push_back(TTextLine{lineStart, lineEnd - lineStart});
        // An empty paragraph still yields one empty line, since the push comes before this check.
        if (pos >= end) return;
        lineStart = pos;
    }
}

// Process-wide switch read by ShapeDigits; off until SetNativeDigitShapes turns it on.
bool DigitShapesOn = false;

}  // namespace

bool NativeDigitShapes() { return DigitShapesOn; }
void SetNativeDigitShapes(bool value) { DigitShapesOn = value; }

String ShapeDigits(StringView text, TReadingDirection direction) {
    String shown(text);
    if (!DigitShapesOn || direction != TReadingDirection::RightToLeft) return shown;
    for (Char& c : shown)
        if (c >= u'0' && c <= u'9') c = static_cast<Char>(c - u'0' + 0x06F0);
    return shown;
}

int ITextLayout::HitTest(const TFont& font, StringView line, TReadingDirection direction, int x) {
    auto carets = CaretPositions(font, line, direction);
    int best = 0;
    // -1 means no stop has been measured yet. The strict comparison keeps the lowest index on
    // ties: carets {0,10,20} with x 15 give 1.
    int bestDistance = -1;
    for (std::size_t i = 0; i < carets.size(); ++i) {
        if (!IsCaretStop(line, i)) continue;
        int distance = std::abs(carets[i] - x);
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

namespace {

// Caret stops in screen order: by x, and by index where two stand at one x.
bool ScreenBefore(const std::vector<int>& carets, int a, int b) {
    const int xa = carets[static_cast<std::size_t>(a)];
    const int xb = carets[static_cast<std::size_t>(b)];
    return xa != xb ? xa < xb : a < b;
}

}  // namespace

int CaretStopBeside(StringView line, const std::vector<int>& carets, int index, bool toRight) {
    // best stays equal to index until a stop beyond it is found, which is also the result at the
    // line's end. Carets {0,10,10,20}, moving right from index 1, give 2: the same x, higher
    // index.
    int best = index;
    for (std::size_t i = 0; i < carets.size(); ++i) {
        const int candidate = static_cast<int>(i);
        if (!IsCaretStop(line, i)) continue;
        const bool beyond = toRight ? ScreenBefore(carets, index, candidate) : ScreenBefore(carets, candidate, index);
        if (!beyond) continue;
        const bool nearer = toRight ? ScreenBefore(carets, candidate, best) : ScreenBefore(carets, best, candidate);
        if (best == index || nearer) best = candidate;
    }
    return best;
}

int CaretStopAtEdge(StringView line, const std::vector<int>& carets, bool right) {
    // Index 0 is always a caret stop, so it seeds the search and the loop starts at 1.
    int best = 0;
    for (std::size_t i = 1; i < carets.size(); ++i) {
        const int candidate = static_cast<int>(i);
        if (!IsCaretStop(line, i)) continue;
        if (right ? ScreenBefore(carets, best, candidate) : ScreenBefore(carets, candidate, best)) best = candidate;
    }
    return best;
}

bool IsCaretStop(StringView text, std::size_t index) {
    if (index == 0 || index >= text.size()) return true;
    if (U16_IS_TRAIL(text[index]) && U16_IS_LEAD(text[index - 1])) return false;
    return !IsCombiningMark(text, index);
}

std::vector<TTextLine> SplitLines(StringView text) {
    std::vector<TTextLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsBreak(text[i])) continue;
        lines.push_back(TTextLine{start, i - start});
        // A CR directly followed by LF is consumed as one break.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // The last line is always pushed, so empty text gives one empty line and a trailing break
    // gives a final empty one.
    lines.push_back(TTextLine{start, text.size() - start});
    return lines;
}

std::vector<TTextLine> WrapLines(ITextLayout& layout, const TFont& font, StringView text, int width) {
    std::vector<TTextLine> lines;
    for (TTextLine paragraph : SplitLines(text)) WrapParagraph(layout, font, text, paragraph, width, lines);
    return lines;
}

String EndEllipsis(ITextLayout& layout, const TFont& font, StringView line, int width) {
    if (layout.TextWidth(font, line) <= width) return String(line);
    // Since the whole line did not fit, trying starts one code unit shorter. keep 0 is a stop, so
    // "..." alone is also measured before the fallback.
    for (std::size_t keep = line.size(); keep-- > 0;) {
        if (!IsCaretStop(line, keep)) continue;
        String candidate = String(line.substr(0, keep)) + String(EllipsisText);
        if (layout.TextWidth(font, candidate) <= width) return candidate;
    }
    return String(EllipsisText);
}

}  // namespace zelan
