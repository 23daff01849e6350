#pragma once
// Small values shared by the framework: geometry, lists of strings, bytes.

#include <cstdint>
#include <vector>

#include "framework/rtl/UString.h"

namespace zelan {

using TStringArray = std::vector<String>;
using TBytes = std::vector<std::uint8_t>;

struct TPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

// Left and Top inside, Right and Bottom just outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace zelan
