#pragma once
// Conversions between the framework's value types and Qt's, shared by every
// file of the Qt backend. Both sides store text as UTF-16, so strings cross
// without re-encoding.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include "framework/rtl/Colors.h"
#include "framework/graphics/Types.h"

namespace zelan {

inline QString ToQString(StringView text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline String FromQString(const QString& text) {
    return String(reinterpret_cast<const Char*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

inline TRect FromQRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

inline TPoint FromQPoint(const QPoint& p) { return TPoint{p.x(), p.y()}; }

// System colours resolve through the current theme, as on the screen.
inline QColor ToQColor(TColor color) {
    TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace zelan
