#pragma once
// What the Qt backend's tests share: one offscreen Qt window system for the
// whole test program (made before the first test, removed after the last)
// and a few questions about rendered images.

#include <QImage>
#include <QRect>

#include "framework/backends/qt/QtWindowSystem.h"

namespace zelan::qttest {

TQtWindowSystem& System();

// Lets Qt deliver what is queued (activation, paints, posted messages, due
// timers) for at least `ms` milliseconds.
void ProcessEvents(int ms = 0);

// True when `pixel` differs from `background` by more than antialiasing noise.
bool IsInk(QRgb pixel, QRgb background);
// How many pixels of `area` are ink on `background`.
int InkCount(const QImage& image, const QRect& area, QRgb background);
// The x of the rightmost ink pixel in `area`, or -1 when there is none.
int RightmostInk(const QImage& image, const QRect& area, QRgb background);
int LeftmostInk(const QImage& image, const QRect& area, QRgb background);

}  // namespace zelan::qttest
