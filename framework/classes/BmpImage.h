#pragma once
// Bitmaps decoded from BMP data into plain 32-bit pixels, for the glyphs the
// controls load from their module. BMP data is outside input: every size and
// offset is checked before it is used, and anything malformed raises
// EInvalidGraphic.

#include <cstdint>
#include <span>
#include <vector>

#include "framework/classes/Resources.h"
#include "framework/rtl/UString.h"

namespace zelan {

class TBmpImage {
public:
    TBmpImage() = default;
    // Raises EArgumentException unless pixels holds width * height values.
    TBmpImage(int width, int height, int bitCount, std::vector<std::uint32_t> pixels);

    // A complete BMP file: file header, BITMAPINFOHEADER (or a larger later
    // version of it), palette, then uncompressed pixels, bottom-up or top-down.
    // 1, 4 and 8 bits per pixel (palettised) and 24 bits are understood.
    static TBmpImage FromBmpFile(std::span<const std::uint8_t> data);
    // The same without the file header (a packed DIB): the pixels follow the palette.
    static TBmpImage FromDib(std::span<const std::uint8_t> data);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Bits per pixel of the data the image was decoded from.
    int BitCount() const { return FBitCount; }
    // The pixel in column x of row y (row 0 at the top) as 0xAARRGGBB. Raises
    // EArgumentOutOfRangeException outside the image.
    std::uint32_t Pixel(int x, int y) const;
    // Row by row, top row first.
    const std::vector<std::uint32_t>& Pixels() const { return FPixels; }

private:
    int FWidth = 0;
    int FHeight = 0;
    int FBitCount = 0;
    std::vector<std::uint32_t> FPixels;
};

// Every image of an ICO file, in directory order. Pixels that an image's mask
// leaves out get alpha 0. Images stored as PNG are not understood and raise
// EInvalidGraphic like any malformed data.
std::vector<TBmpImage> ReadIconImages(std::span<const std::uint8_t> data);

// The bitmap resource `name` of `module`: a bitmap-type resource of that name,
// else a raw-data one; both hold a complete BMP file. Raises EResNotFound when
// the module has neither and EInvalidGraphic when the data is malformed.
TBmpImage LoadResourceBitmap(HMODULE module, StringView name);

}  // namespace zelan
