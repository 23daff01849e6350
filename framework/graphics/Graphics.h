#pragma once
// The painting API in one include: font, pen and brush, the canvas and its
// text-layout service, bitmaps and pictures.

#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/GraphicsObjects.h"
#include "framework/graphics/TextLayout.h"
