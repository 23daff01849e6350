#pragma once
// Bitmaps (32-bit pixels in memory, BMP files outside) and pictures, the
// optional bitmap an image or button shows. Both store themselves in form
// data as one binary property, Data: the bytes of a 24-bit BMP file.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/classes/Resources.h"
#include "framework/classes/Types.h"
#include "framework/graphics/GraphicsObjects.h"

namespace zelan {

class TBmpImage;

// How a bitmap picks the colour it leaves out when drawn transparently.
ZELAN_ENUM(TTransparentMode, std::uint8_t, tmAuto, tmFixed)

// Pixels are 0xAARRGGBB; TColor is 0x00BBGGRR. System colours resolve to the
// current theme's value.
std::uint32_t ColorToArgb(TColor color);
// The alpha is dropped.
TColor ArgbToColor(std::uint32_t argb);

class TBitmap : public TGraphicsObject {
    ZELAN_CLASS(TBitmap, TGraphicsObject)

public:
    TBitmap() = default;
    static void DefineProperties(TPropertyDefiner<TBitmap>& p);

    // Copies the pixels and the transparency settings of another bitmap and
    // raises one change.
    void Assign(TPersistent* Source) override;

    int GetWidth() const { return FWidth; }
    void SetWidth(int value) { SetSize(value, FHeight); }
    int GetHeight() const { return FHeight; }
    void SetHeight(int value) { SetSize(FWidth, value); }
    // Keeps the pixels that stay inside; new ones are white. Negative sizes
    // count as 0.
    void SetSize(int width, int height);
    bool Empty() const { return FWidth == 0 || FHeight == 0; }

    // Raise EArgumentOutOfRangeException outside the bitmap.
    TColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // Row by row, top row first, 0xAARRGGBB.
    const std::vector<std::uint32_t>& Pixels() const { return FPixels; }

    // A complete BMP file (1, 4, 8 or 24 bits per pixel, uncompressed).
    // Raises EInvalidGraphic for anything else and leaves the bitmap unchanged.
    void LoadFromBmpData(std::span<const std::uint8_t> data);
    // A 24-bit bottom-up BMP file; empty for an empty bitmap.
    TBytes SaveToBmpData() const;
    // The bitmap resource `name` of `module`. Raises EResNotFound when there
    // is none, EInvalidGraphic when it is malformed.
    void LoadFromResourceName(HMODULE module, StringView name);

    // When set, drawing leaves out the pixels of TransparentColor.
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // tmAuto: the bottom-left pixel's colour (clNone for an empty bitmap).
    // tmFixed: the colour last set here.
    TColor GetTransparentColor() const;
    // Also switches the mode to tmFixed.
    void SetTransparentColor(TColor value);
    TTransparentMode GetTransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode value);

    // The form-data form: SaveToBmpData, and LoadFromBmpData for a non-empty
    // value (an empty one empties the bitmap).
    TBytes GetData() const { return SaveToBmpData(); }
    void SetData(const TBytes& value);

private:
    // Raises EArgumentOutOfRangeException outside the bitmap.
    std::size_t IndexOf(int x, int y) const;
    // Replaces the pixels with the image's and raises a change.
    void Take(const TBmpImage& image);

    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint32_t> FPixels;
    bool FTransparent = false;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clNone;
};

class TPicture : public TGraphicsObject {
    ZELAN_CLASS(TPicture, TGraphicsObject)

public:
    TPicture() = default;
    static void DefineProperties(TPropertyDefiner<TPicture>& p);

    // Copies another picture or a bitmap; a null source empties the picture.
    // Raises one change.
    void Assign(TPersistent* Source) override;

    // The picture's bitmap, or null when it has none.
    TBitmap* Graphic() const { return FBitmap.get(); }
    // The picture's bitmap, an empty one made first when it has none.
    TBitmap* Bitmap();
    // Copies `value` (null: no bitmap).
    void SetBitmap(TBitmap* value);

    // 0 without a bitmap.
    int GetWidth() const { return FBitmap ? FBitmap->GetWidth() : 0; }
    int GetHeight() const { return FBitmap ? FBitmap->GetHeight() : 0; }

    // The bitmap's BMP bytes; empty without a bitmap or with an empty one.
    TBytes GetData() const { return FBitmap ? FBitmap->GetData() : TBytes{}; }
    void SetData(const TBytes& value);

private:
    // The bitmap, made and wired to this picture's change event when missing.
    TBitmap& Own();

    std::unique_ptr<TBitmap> FBitmap;
};

}  // namespace zelan
