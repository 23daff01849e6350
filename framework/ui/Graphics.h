#pragma once
// The painting API in one include: font, pen and brush, the canvas and its
// text-layout service, bitmaps and pictures.

#include "framework/ui/Bitmap.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/GraphicsObjects.h"
#include "framework/ui/TextLayout.h"
