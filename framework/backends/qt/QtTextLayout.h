#pragma once
// The text-layout service on Qt: HarfBuzz shaping and the Unicode bidi
// algorithm through QTextLayout, so Persian letters join, ligatures form and
// mixed Persian and Latin runs are ordered as the reader expects.
//
// Fonts. A TFont becomes a QFont by family name (fontconfig maps the
// controls' families, see QtEnvironment.h), style and pixel size: a negative
// Height is the character height, which is Qt's pixel size; a positive one is
// the whole cell (ascent + descent), scaled to the pixel size that gives that
// cell. Metrics come from the resolved font: ascent, descent and, as internal
// leading, what the cell has above the character height.
//
// Lines. Each line is laid out once per font, text and direction without
// wrapping, left-aligned at x = 0, and kept in a small cache, because painting
// asks for the same lines again and again (width, caret positions, drawing).
// Widths and caret positions are rounded to whole pixels. Caret positions
// come from QTextLine::cursorToX; an index inside a cluster repeats the x of
// the cluster's start (IsCaretStop decides what a cluster is, so Qt and the
// headless backend agree on which indices a caret may take).

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include <list>
#include <memory>
#include <optional>
#include <unordered_map>

#include "framework/graphics/TextLayout.h"
#include "framework/graphics/Types.h"

class QPainter;

namespace zelan {

class TQtTextLayout final : public ITextLayout {
public:
    TQtTextLayout();
    ~TQtTextLayout() override;
    TQtTextLayout(const TQtTextLayout&) = delete;
    TQtTextLayout& operator=(const TQtTextLayout&) = delete;

    TFontMetrics Metrics(const TFont& font) override;
    int TextWidth(const TFont& font, StringView run) override;
    std::vector<int> CaretPositions(const TFont& font, StringView line, TReadingDirection direction) override;
    // One position, one question to Qt.
    int CaretX(const TFont& font, StringView line, TReadingDirection direction, std::size_t index) override;

    // Draws `run` as one line whose box has its top-left corner at `at`, with
    // the baseline Metrics(font).Ascent below it, in the painter's pen.
    void Draw(QPainter& painter, TPoint at, StringView run, const TFont& font, TReadingDirection direction);

    // The Qt font `font` is drawn with.
    const QFont& QtFont(const TFont& font);

    // Forgets the cached fonts and lines (before Qt's font machinery goes).
    void Clear();

private:
    struct TFontEntry {
        QFont Font;
        TFontMetrics Metrics;
    };
    struct TLineEntry {
        QTextLayout Layout;
        int Width = 0;
        // The line's glyphs, taken once a long line is drawn in part.
        std::optional<QList<QGlyphRun>> Glyphs;
    };
    using TLineList = std::list<std::pair<String, std::unique_ptr<TLineEntry>>>;

    TFontEntry& FontEntry(const TFont& font);
    // The cached layout of `text` in `font` and `direction`, made when missing.
    TLineEntry& Line(const TFont& font, StringView text, TReadingDirection direction);
    // Draws the glyphs of a long line that may reach `clip`, and no others.
    static void DrawGlyphsNear(QPainter& painter, TLineEntry& entry, QPointF origin, const QRectF& clip);

    std::unordered_map<String, TFontEntry> FFonts;
    TLineList FLines;  // most recently used first
    std::unordered_map<String, TLineList::iterator> FLineIndex;
};

}  // namespace zelan
