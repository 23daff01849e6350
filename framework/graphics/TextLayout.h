#pragma once
// The text-layout service: how wide a run of text is, where the caret stands
// at each index of a line and which index a point hits. Every backend
// implements the small interface; line breaking, ellipsis and the other
// layout rules are shared helpers on top of it, so both backends lay text out
// the same way and differ only in their metrics and shaping.
//
// Positions are in pixels from the left edge of the line's box; a line's box
// is TextWidth wide whatever its reading direction.

#include <cstdint>
#include <vector>

#include "framework/rtl/UString.h"

namespace zelan {

class TFont;

enum class TReadingDirection : std::uint8_t { LeftToRight, RightToLeft };

struct TFontMetrics {
    int Ascent = 0;   // baseline below the top of the cell
    int Descent = 0;  // cell bottom below the baseline
    int InternalLeading = 0;
    // The height of one line of text: Ascent + Descent.
    int LineHeight() const { return Ascent + Descent; }
};

class ITextLayout {
public:
    virtual ~ITextLayout() = default;

    virtual TFontMetrics Metrics(const TFont& font) = 0;
    // The advance width of `run` drawn as one line.
    virtual int TextWidth(const TFont& font, StringView run) = 0;
    // text.size() + 1 values: element i is the x of the caret standing before
    // code unit i (the last one: after the whole line) when `line` is laid out
    // in `direction`. An index inside a cluster (a surrogate pair, a base letter
    // and its marks) repeats the x of the cluster's start.
    virtual std::vector<int> CaretPositions(const TFont& font, StringView line, TReadingDirection direction) = 0;
    // The caret index nearest to x, never inside a cluster; of equally near
    // indices the lowest. The default works on CaretPositions and IsCaretStop.
    virtual int HitTest(const TFont& font, StringView line, TReadingDirection direction, int x);
};

// True when the caret may stand before code unit `index` of `text` (0 and
// text.size() always): not inside a surrogate pair and not between a letter
// and the combining marks that follow it.
bool IsCaretStop(StringView text, std::size_t index);

// Visual caret movement on one laid-out line, from its CaretPositions
// (`carets`), so it follows the bidi order of whichever backend laid the line
// out. Caret stops are put in screen order: by x, and where two stand at one
// x (where runs of different direction meet) by index, so every stop can be
// reached. The stop next to `index` in that order, to the right or to the
// left; `index` itself when the caret is already at that end of the line.
int CaretStopBeside(StringView line, const std::vector<int>& carets, int index, bool toRight);
// The first or last caret stop of the line in screen order: its left or right end.
int CaretStopAtEdge(StringView line, const std::vector<int>& carets, bool right);

// Digit shapes. Persian desktops show ASCII digits with Persian shapes in
// right-to-left text. When this setting is on (it is off by default), every
// canvas paints the ASCII digits of right-to-left text as U+06F0..U+06F9 and
// text controls lay out what they show the same way; stored text is never
// changed. One code unit becomes one code unit of the same bidi class
// (European number), so caret indices and the visual order stay as they are.
bool NativeDigitShapes();
void SetNativeDigitShapes(bool value);
// `text` as it is shown in `direction`: its ASCII digits as Persian digits
// when NativeDigitShapes() is on and `direction` is right to left, else as it is.
String ShapeDigits(StringView text, TReadingDirection direction);

// One line of laid-out text: a slice of the source.
struct TTextLine {
    std::size_t Start = 0;
    std::size_t Length = 0;
    friend bool operator==(const TTextLine&, const TTextLine&) = default;
};

// Splits at hard line breaks (CR LF, CR or LF); the breaks belong to no line.
std::vector<TTextLine> SplitLines(StringView text);

// Word wrap: splits at hard breaks, then fills each line with as many words as
// fit in `width`. Lines break at spaces, which belong to no line (spaces that
// open a paragraph stay as its indentation); a word wider
// than `width` gets a line of its own and sticks out rather than being cut.
std::vector<TTextLine> WrapLines(ITextLayout& layout, const TFont& font, StringView text, int width);

// What EndEllipsis puts in place of the cut end.
inline constexpr StringView EllipsisText = u"...";

// `line` itself when it fits in `width`, else its longest start (cut at a
// caret stop) followed by "..." that fits; just "..." when nothing else does.
String EndEllipsis(ITextLayout& layout, const TFont& font, StringView line, int width);

}  // namespace zelan
