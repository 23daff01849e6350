/*
 * Keeps a bitmap as a row-major vector of 0xAARRGGBB pixels, top row first, and converts it to and
 * from BMP bytes through TBmpImage and a hand-written 24-bit writer. A picture optionally owns one
 * such bitmap. Setters go through SetField or Changed, and TPicture wires its bitmap's change
 * event to its own, so an edit to either one reaches the picture's listeners. Both classes store
 * themselves as the Data property by round-tripping those BMP bytes.
 */
#include "framework/graphics/Bitmap.h"

#include <algorithm>

#include "framework/classes/BmpImage.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/Exceptions.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TBitmap)
ZELAN_IMPLEMENT_CLASS(TPicture)

namespace {

constexpr std::uint32_t OpaqueWhite = 0xFFFFFFFFu;
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

// Writes the low 16 bits low byte first, the little-endian order that BMP header fields use.
void PutU16(TBytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(TBytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

}  // namespace

// System colours are resolved first, then the bytes are repacked and alpha forced opaque: TColor
// 0x00332211 (R 0x11, G 0x22, B 0x33) becomes 0xFF112233.
std::uint32_t ColorToArgb(TColor color) {
    TColor rgb = ColorToRGB(color);
    return 0xFF000000u | std::uint32_t(GetRValue(rgb)) << 16 | std::uint32_t(GetGValue(rgb)) << 8 |
           std::uint32_t(GetBValue(rgb));
}

TColor ArgbToColor(std::uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// ---- TBitmap

void TBitmap::DefineProperties(TPropertyDefiner<TBitmap>& p) {
    p.Property(u"Data", &TBitmap::GetData, &TBitmap::SetData).Default(TBytes{});
}

void TBitmap::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TBitmap*>(Source);
    if (source == nullptr) return inherited::Assign(Source);
    FWidth = source->FWidth;
    FHeight = source->FHeight;
    FPixels = source->FPixels;
    FTransparent = source->FTransparent;
    FTransparentMode = source->FTransparentMode;
    FTransparentColor = source->FTransparentColor;
    Changed();
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Returns early on an unchanged size, so no change event is raised and no pixels are
    // reallocated.
    if (width == FWidth && height == FHeight) return;
    // The new buffer starts all opaque white; only the overlap of the old and new sizes is copied.
    // For example, going from 4x3 to 2x5 copies the first 2 pixels of each of the 3 old rows and
    // leaves rows 3 and 4 white.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, OpaqueWhite);
    for (int y = 0; y < std::min(height, FHeight); ++y)
        std::copy_n(FPixels.begin() + IndexOf(0, y), std::min(width, FWidth),
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    FWidth = width;
    FHeight = height;
    FPixels = std::move(pixels);
    Changed();
}

std::size_t TBitmap::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        throw EArgumentOutOfRangeException(u"Pixel outside the bitmap");
    // Row-major: in a bitmap 4 wide, (2, 1) maps to 1 * 4 + 2 = 6.
    return static_cast<std::size_t>(y) * FWidth + x;
}

TColor TBitmap::GetPixel(int x, int y) const { return ArgbToColor(FPixels[IndexOf(x, y)]); }

void TBitmap::SetPixel(int x, int y, TColor color) { SetField(FPixels[IndexOf(x, y)], ColorToArgb(color)); }

void TBitmap::Take(const TBmpImage& image) {
    FWidth = image.Width();
    FHeight = image.Height();
    FPixels = image.Pixels();
    Changed();
}

void TBitmap::LoadFromBmpData(std::span<const std::uint8_t> data) { Take(TBmpImage::FromBmpFile(data)); }

TBytes TBitmap::SaveToBmpData() const {
    if (Empty()) return {};
    // Each row holds 3 bytes per pixel, padded to a multiple of 4: width 5 gives 15 bytes, so
    // stride 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(FWidth) * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(FHeight);
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize;
    TBytes out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    // File size is the 54 header bytes plus the pixel bytes, e.g. 54 + 16 * 2 = 86 for a 5x2
    // bitmap.
    PutU32(out, offset + imageSize);
    PutU32(out, 0);  // reserved
    PutU32(out, offset);
    PutU32(out, InfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(FWidth));
    PutU32(out, static_cast<std::uint32_t>(FHeight));  // positive: bottom row first
    PutU16(out, 1);                                     // planes
    PutU16(out, 24);                                    // bits per pixel
    PutU32(out, 0);                                     // uncompressed
    PutU32(out, imageSize);
    PutU32(out, 3780);  // 96 dpi in pixels per metre, both ways
    PutU32(out, 3780);
    PutU32(out, 0);  // colours used
    PutU32(out, 0);  // important colours
    // Rows go out bottom row first to match the positive height. Each pixel is written as its low
    // three bytes (blue, green, red), so alpha is dropped.
    for (int y = FHeight - 1; y >= 0; --y) {
        for (int x = 0; x < FWidth; ++x) {
            std::uint32_t argb = FPixels[IndexOf(x, y)];
            out.push_back(static_cast<std::uint8_t>(argb));
            out.push_back(static_cast<std::uint8_t>(argb >> 8));
            out.push_back(static_cast<std::uint8_t>(argb >> 16));
        }
        // Zero bytes pad the row up to the stride, e.g. 1 byte when the width is 5.
        out.resize(out.size() + (stride - static_cast<std::uint32_t>(FWidth) * 3), 0);
    }
    return out;
}

void TBitmap::LoadFromResourceName(HMODULE module, StringView name) { Take(LoadResourceBitmap(module, name)); }

void TBitmap::SetTransparent(bool value) { SetField(FTransparent, value); }

TColor TBitmap::GetTransparentColor() const {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    // Rows are stored top first, so the bottom-left pixel is (0, FHeight - 1).
    return Empty() ? clNone : GetPixel(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor value) {
    // The mode switches to tmFixed even when the colour equals the stored one.
    FTransparentMode = tmFixed;
    SetField(FTransparentColor, value);
}

void TBitmap::SetTransparentMode(TTransparentMode value) { SetField(FTransparentMode, value); }

void TBitmap::SetData(const TBytes& value) {
    if (!value.empty()) return LoadFromBmpData(value);
    // An empty value only shrinks the bitmap to 0x0; the transparency settings are kept.
    SetSize(0, 0);
}

// ---- TPicture

void TPicture::DefineProperties(TPropertyDefiner<TPicture>& p) {
    p.Property(u"Data", &TPicture::GetData, &TPicture::SetData).Default(TBytes{});
}

void TPicture::Assign(TPersistent* Source) {
    if (Source == nullptr) return SetBitmap(nullptr);
    if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) return SetBitmap(bitmap);
    // A picture without a bitmap yields null here, so assigning it empties this picture.
    if (auto* picture = dynamic_cast<TPicture*>(Source)) return SetBitmap(picture->Graphic());
    inherited::Assign(Source);
}

// Creates the bitmap lazily. Its OnChange lambda captures this; that is sound because FBitmap owns
// the bitmap and it cannot outlive the picture.
TBitmap& TPicture::Own() {
    if (!FBitmap) {
        FBitmap = std::make_unique<TBitmap>();
        FBitmap->SetOnChange([this](TObject*) { Changed(); });
    }
    return *FBitmap;
}

TBitmap* TPicture::Bitmap() { return &Own(); }

void TPicture::SetBitmap(TBitmap* value) {
    // Passing the picture's own bitmap only raises a change and never assigns the bitmap to
    // itself.
    if (value == FBitmap.get()) return Changed();
    if (value == nullptr) {
        FBitmap.reset();
        return Changed();
    }
    // The bitmap's own change event announces the copy.
    Own().Assign(value);
}

void TPicture::SetData(const TBytes& value) {
    if (value.empty()) return SetBitmap(nullptr);
    // Creates the bitmap if needed; the load's change event reaches the picture through the
    // handler set in Own.
    Own().LoadFromBmpData(value);
}

}  // namespace zelan
