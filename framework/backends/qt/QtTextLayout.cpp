#include "framework/backends/qt/QtTextLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "framework/backends/qt/QtConvert.h"
#include "framework/graphics/GraphicsObjects.h"

namespace zelan {
namespace {

// Enough for every line a form shows at once, several times over.
constexpr std::size_t LineCacheSize = 512;

// Lines wider than this draw only the glyphs near the clip: Qt would
// rasterize every glyph of a long edit line to show the few that fit.
constexpr int LongLineWidth = 2048;

// The attributes that decide how text looks; colour is left to the pen.
String FontKey(const TFont& font) {
    String key;
    key += static_cast<Char>(font.GetStyle().Bits());
    key += static_cast<Char>(font.GetHeight() & 0xFFFF);
    key += font.GetName();
    return key;
}

QFont MakeQFont(const TFont& font, int pixelSize) {
    QFont result;
    result.setFamilies({ToQString(font.GetName())});
    result.setPixelSize(std::max(1, pixelSize));
    TFontStyles style = font.GetStyle();
    result.setBold(style.Contains(fsBold));
    result.setItalic(style.Contains(fsItalic));
    result.setUnderline(style.Contains(fsUnderline));
    result.setStrikeOut(style.Contains(fsStrikeOut));
    return result;
}

// The pixel size whose cell (ascent + descent) is `cell` pixels high.
int PixelSizeForCell(const TFont& font, int cell) {
    QFontMetrics probe(MakeQFont(font, cell));
    int probeCell = std::max(1, probe.ascent() + probe.descent());
    return std::max(1, static_cast<int>(std::lround(double(cell) * cell / probeCell)));
}

int PixelSize(const TFont& font) {
    int height = font.GetHeight() != 0 ? font.GetHeight() : TFont::DefaultHeight;
    return height < 0 ? -height : PixelSizeForCell(font, height);
}

}  // namespace

TQtTextLayout::TQtTextLayout() = default;
TQtTextLayout::~TQtTextLayout() = default;

void TQtTextLayout::Clear() {
    FLineIndex.clear();
    FLines.clear();
    FFonts.clear();
}

TQtTextLayout::TFontEntry& TQtTextLayout::FontEntry(const TFont& font) {
    String key = FontKey(font);
    auto found = FFonts.find(key);
    if (found != FFonts.end()) return found->second;
    int pixelSize = PixelSize(font);
    QFont qfont = MakeQFont(font, pixelSize);
    QFontMetrics metrics(qfont);
    int cell = metrics.ascent() + metrics.descent();
    TFontMetrics ours{metrics.ascent(), metrics.descent(), std::max(0, cell - pixelSize)};
    return FFonts.emplace(std::move(key), TFontEntry{qfont, ours}).first->second;
}

const QFont& TQtTextLayout::QtFont(const TFont& font) { return FontEntry(font).Font; }

TFontMetrics TQtTextLayout::Metrics(const TFont& font) { return FontEntry(font).Metrics; }

TQtTextLayout::TLineEntry& TQtTextLayout::Line(const TFont& font, StringView text, TReadingDirection direction) {
    String key = FontKey(font);
    key += direction == TReadingDirection::RightToLeft ? u'R' : u'L';
    key += u'\n';
    key += text;
    if (auto found = FLineIndex.find(key); found != FLineIndex.end()) {
        FLines.splice(FLines.begin(), FLines, found->second);
        return *found->second->second;
    }
    if (FLines.size() >= LineCacheSize) {
        FLineIndex.erase(FLines.back().first);
        FLines.pop_back();
    }

    auto entry = std::make_unique<TLineEntry>();
    QTextLayout& layout = entry->Layout;
    layout.setText(ToQString(text));
    layout.setFont(QtFont(font));
    QTextOption option;
    option.setTextDirection(direction == TReadingDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    // Absolute left alignment puts the line's box at x = 0 in both directions.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    // The advance, not the natural width: that adds the overhang of the last
    // glyph (a keheh's tail), which would put the box's edge past the caret.
    entry->Width = line.isValid() ? static_cast<int>(std::lround(line.horizontalAdvance())) : 0;

    FLines.emplace_front(key, std::move(entry));
    FLineIndex.emplace(std::move(key), FLines.begin());
    return *FLines.front().second;
}

int TQtTextLayout::TextWidth(const TFont& font, StringView run) {
    if (run.empty()) return 0;
    return Line(font, run, TReadingDirection::LeftToRight).Width;
}

std::vector<int> TQtTextLayout::CaretPositions(const TFont& font, StringView line, TReadingDirection direction) {
    std::vector<int> carets(line.size() + 1, 0);
    if (line.empty()) return carets;
    TLineEntry& entry = Line(font, line, direction);
    QTextLine qline = entry.Layout.lineAt(0);
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (!IsCaretStop(line, i)) {
            carets[i] = carets[i - 1];
            continue;
        }
        int x = static_cast<int>(std::lround(qline.cursorToX(static_cast<int>(i))));
        carets[i] = std::clamp(x, 0, entry.Width);
    }
    return carets;
}

int TQtTextLayout::CaretX(const TFont& font, StringView line, TReadingDirection direction, std::size_t index) {
    if (line.empty()) return 0;
    // Inside a cluster the caret stands at the cluster's start.
    while (index > 0 && !IsCaretStop(line, index)) --index;
    TLineEntry& entry = Line(font, line, direction);
    const int x = static_cast<int>(std::lround(entry.Layout.lineAt(0).cursorToX(static_cast<int>(index))));
    return std::clamp(x, 0, entry.Width);
}

void TQtTextLayout::Draw(QPainter& painter, TPoint at, StringView run, const TFont& font, TReadingDirection direction) {
    if (run.empty()) return;
    TLineEntry& entry = Line(font, run, direction);
    QTextLine line = entry.Layout.lineAt(0);
    // Fallback fonts (Latin inside Persian text) may make the line taller than
    // the font; the baseline stays where the font's metrics put it.
    const QPointF origin(at.X, at.Y + FontEntry(font).Metrics.Ascent - line.ascent());
    if (entry.Width > LongLineWidth && painter.hasClipping()) {
        DrawGlyphsNear(painter, entry, origin, painter.clipBoundingRect());
        return;
    }
    entry.Layout.draw(&painter, origin);
}

void TQtTextLayout::DrawGlyphsNear(QPainter& painter, TLineEntry& entry, QPointF origin, const QRectF& clip) {
    if (!entry.Glyphs) entry.Glyphs = entry.Layout.glyphRuns();
    for (const QGlyphRun& run : *entry.Glyphs) {
        // A glyph's ink may reach some ems beyond its origin either way.
        const double reach = 2.0 * run.rawFont().pixelSize() + 2.0;
        const double left = clip.left() - origin.x() - reach;
        const double right = clip.right() - origin.x() + reach;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> nearGlyphs;
        QList<QPointF> nearPositions;
        for (qsizetype i = 0; i < positions.size(); ++i) {
            if (positions[i].x() < left || positions[i].x() > right) continue;
            nearGlyphs.append(glyphs[i]);
            nearPositions.append(positions[i]);
        }
        if (nearGlyphs.isEmpty()) continue;
        QGlyphRun part = run;
        part.setGlyphIndexes(nearGlyphs);
        part.setPositions(nearPositions);
        painter.drawGlyphRun(origin, part);
    }
}

}  // namespace zelan
