#pragma once
// Geometry for painting and layout. TPoint and TRect themselves live in the
// classes layer (events carry them); this header adds the size type and the
// classic rectangle helpers the controls use.

#include <algorithm>
#include <span>

#include "framework/classes/Types.h"

namespace zelan {

struct TSize {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

constexpr TPoint Point(int x, int y) { return TPoint{x, y}; }
constexpr TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
constexpr TRect Bounds(int left, int top, int width, int height) {
    return TRect{left, top, left + width, top + height};
}

// True if p lies inside r: left/top edges are inside, right/bottom outside.
constexpr bool PtInRect(const TRect& r, TPoint p) { return r.Contains(p); }

// True if r encloses no pixel (zero or negative width or height).
constexpr bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// Grows r by dx on the left and right and dy on the top and bottom
// (negative values shrink it).
constexpr void InflateRect(TRect& r, int dx, int dy) {
    r.Left -= dx;
    r.Top -= dy;
    r.Right += dx;
    r.Bottom += dy;
}

constexpr void OffsetRect(TRect& r, int dx, int dy) {
    r.Left += dx;
    r.Top += dy;
    r.Right += dx;
    r.Bottom += dy;
}

constexpr TRect Inflated(TRect r, int dx, int dy) {
    InflateRect(r, dx, dy);
    return r;
}

constexpr TRect Offset(TRect r, int dx, int dy) {
    OffsetRect(r, dx, dy);
    return r;
}

// Stores the overlap of a and b in dst and returns true if it is not empty;
// an empty overlap is stored as the all-zero rectangle, as the classic call does.
constexpr bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (IsRectEmpty(r)) {
        dst = TRect{};
        return false;
    }
    dst = r;
    return true;
}

// The smallest rectangle enclosing both; an empty operand is ignored.
constexpr TRect UnionRect(const TRect& a, const TRect& b) {
    if (IsRectEmpty(a)) return b;
    if (IsRectEmpty(b)) return a;
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

// The pixels the points themselves cover; points must not be empty.
constexpr TRect PointsBounds(std::span<const TPoint> points) {
    TRect r{points[0].X, points[0].Y, points[0].X + 1, points[0].Y + 1};
    for (TPoint p : points) r = UnionRect(r, TRect{p.X, p.Y, p.X + 1, p.Y + 1});
    return r;
}

constexpr TPoint CenterPoint(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

}  // namespace zelan
