/*
 * Decodes uncompressed BMP files, packed DIBs and ICO images into TBmpImage, which holds
 * 0xAARRGGBB pixels with the top row first. Every read goes through TReader, which checks bounds
 * against its span and throws EInvalidGraphic with the message its caller chose. FromBmpFile
 * checks the file header and passes the rest to DecodeDib, with the pixel offset moved to count
 * from the info header. FromDib and ReadIconImages pass no offset, so their pixels follow the
 * palette. For icon images, DecodeDib halves the height and then uses the trailing 1-bit mask to
 * clear alpha.
 */
#include "framework/classes/BmpImage.h"

#include <optional>

#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

// Rgb sets this alpha byte on every pixel, and ApplyIconMask clears it again for masked pixels.
constexpr std::uint32_t Opaque = 0xFF000000u;
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

// Little-endian reads that never leave the data: a read past the end raises
// EInvalidGraphic with the message given for this kind of data.
class TReader {
public:
    TReader(std::span<const std::uint8_t> data, const char16_t* error) : FData(data), FError(error) {}

    std::uint16_t U16(std::uint64_t at) const {
        auto b = Bytes(at, 2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::uint32_t U32(std::uint64_t at) const {
        auto b = Bytes(at, 4);
        return b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t{b[3]} << 24;
    }
    std::int32_t I32(std::uint64_t at) const { return static_cast<std::int32_t>(U32(at)); }

    std::span<const std::uint8_t> Bytes(std::uint64_t at, std::uint64_t count) const {
        // Checking at against the size first and then count against what remains means at + count
        // is never computed, so huge header values cannot wrap around.
        if (at > FData.size() || count > FData.size() - at) Fail();
        return FData.subspan(at, count);
    }
    // `rows` blocks of `stride` bytes from `at`, refused before the product can overflow.
    std::span<const std::uint8_t> Rows(std::uint64_t at, std::uint64_t stride, std::uint64_t rows) const {
        // Stride of a positive width is at least 4, so the divisor is never zero. For example,
        // with size 100, at 20 and stride 8, at most 10 rows pass.
        if (at > FData.size() || rows > (FData.size() - at) / stride) Fail();
        return FData.subspan(at, stride * rows);
    }

    [[noreturn]] void Fail() const { throw EInvalidGraphic(FError); }

private:
    std::span<const std::uint8_t> FData;
    const char16_t* FError;
};

enum class TDibUse { Bitmap, IconImage };

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Opaque | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

// The palette index of pixel x in a row of 1, 4 or 8 bits per pixel; the
// leftmost pixel sits in the high bits of its byte.
unsigned PaletteIndex(std::span<const std::uint8_t> row, std::uint64_t x, unsigned bits) {
    auto bit = x * bits;
    // For example, bits 4 and x 3 give bit 12 and shift 8-4-4=0, which selects the low nibble of
    // byte 1.
    unsigned shift = 8 - bits - bit % 8;
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

// Rows are padded to whole 4-byte units. Width 5 at 4 bits is 20 bits, giving 4 bytes; width 3 at
// 24 bits is 72 bits, giving 12 bytes.
std::uint64_t Stride(std::uint64_t width, unsigned bits) { return (width * bits + 31) / 32 * 4; }

// Clears the alpha of every pixel that the icon's 1-bit mask marks as outside.
void ApplyIconMask(std::span<const std::uint8_t> mask, std::uint64_t stride, std::int64_t width,
                   std::int64_t rows, std::vector<std::uint32_t>& pixels) {
    for (std::int64_t y = 0; y < rows; ++y) {
        // Mask rows are stored bottom-up, so output row 0 reads the last mask row.
        auto row = mask.subspan((rows - 1 - y) * stride, stride);
        for (std::int64_t x = 0; x < width; ++x)
            if (PaletteIndex(row, x, 1) != 0) pixels[y * width + x] &= ~Opaque;
    }
}

// Decodes a packed DIB. `pixelOffset`, when given, places the pixels (counted
// from the start of the info header); otherwise they follow the palette.
TBmpImage DecodeDib(const TReader& dib, std::optional<std::uint64_t> pixelOffset, TDibUse use) {
    std::uint32_t headerSize = dib.U32(0);
    if (headerSize < InfoHeaderSize) dib.Fail();
    // This requires the whole declared header, including larger later versions, to be present
    // before the palette is read just after it.
    dib.Bytes(0, headerSize);
    std::int64_t width = dib.I32(4);
    std::int64_t height = dib.I32(8);
    unsigned bits = dib.U16(14);
    bool planesOk = dib.U16(12) == 1;
    bool uncompressed = dib.U32(16) == 0;
    // A negative height means top-down rows; a negative width is refused.
    if (width <= 0 || height == 0 || !planesOk || !uncompressed) dib.Fail();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) dib.Fail();

    bool topDown = height < 0;
    // rows is 64-bit, so negating the most negative 32-bit height does not overflow.
    std::int64_t rows = topDown ? -height : height;
    if (use == TDibUse::IconImage) {
        // An icon image's height counts its colour rows and its mask rows.
        if (topDown || rows % 2 != 0) dib.Fail();
        rows /= 2;
    }

    std::uint64_t colours = dib.U32(32);
    if (bits <= 8) {
        // A count of zero means a full palette, for example 256 entries at 8 bits. At 24 bits the
        // stated count is kept and its palette is skipped.
        std::uint64_t most = 1u << bits;
        if (colours == 0) colours = most;
        if (colours > most) dib.Fail();
    }
    auto palette = dib.Bytes(headerSize, colours * 4);
    std::uint64_t afterPalette = headerSize + colours * 4;
    std::uint64_t offset = pixelOffset.value_or(afterPalette);
    // A pixel offset that points into the header or palette is refused.
    if (offset < afterPalette) dib.Fail();

    std::uint64_t stride = Stride(width, bits);
    auto data = dib.Rows(offset, stride, rows);
    // Rows has already proved that rows * stride bytes exist, and stride is at least width * bits
    // / 8, so this product stays bounded.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * rows));
    for (std::int64_t y = 0; y < rows; ++y) {
        auto row = data.subspan((topDown ? y : rows - 1 - y) * stride, stride);
        for (std::int64_t x = 0; x < width; ++x) {
            std::uint32_t colour;
            if (bits == 24) {
                colour = Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                unsigned index = PaletteIndex(row, x, bits);
                // A palette shorter than the bit depth allows can be indexed past its end, so such
                // an index fails.
                if (index >= colours) dib.Fail();
                colour = Rgb(palette[4 * index + 2], palette[4 * index + 1], palette[4 * index]);
            }
            pixels[y * width + x] = colour;
        }
    }
    if (use == TDibUse::IconImage) {
        std::uint64_t maskStride = Stride(width, 1);
        // The mask starts right after the colour rows and has the same row count, but its own
        // 1-bit stride.
        ApplyIconMask(dib.Rows(offset + stride * rows, maskStride, rows), maskStride, width, rows,
                      pixels);
    }
    return TBmpImage(static_cast<int>(width), static_cast<int>(rows), static_cast<int>(bits),
                     std::move(pixels));
}

constexpr const char16_t* InvalidBitmap = u"Bitmap image is not valid";
constexpr const char16_t* InvalidIcon = u"Icon image is not valid";

}  // namespace

TBmpImage::TBmpImage(int width, int height, int bitCount, std::vector<std::uint32_t> pixels)
    : FWidth(width), FHeight(height), FBitCount(bitCount), FPixels(std::move(pixels)) {
    if (width < 0 || height < 0 ||
        FPixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw EArgumentException(u"Bitmap pixels do not match its size");
}

TBmpImage TBmpImage::FromBmpFile(std::span<const std::uint8_t> data) {
    TReader file(data, InvalidBitmap);
    auto signature = file.Bytes(0, 2);
    // This offset counts from the start of the file. Subtracting the file header size moves it to
    // count from the info header that DecodeDib sees.
    std::uint32_t pixelOffset = file.U32(10);
    if (signature[0] != 'B' || signature[1] != 'M' || pixelOffset < FileHeaderSize) file.Fail();
    // The reads above prove the file header is there.
    return DecodeDib(TReader(data.subspan(FileHeaderSize), InvalidBitmap), pixelOffset - FileHeaderSize,
                     TDibUse::Bitmap);
}

TBmpImage TBmpImage::FromDib(std::span<const std::uint8_t> data) {
    return DecodeDib(TReader(data, InvalidBitmap), std::nullopt, TDibUse::Bitmap);
}

std::uint32_t TBmpImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        throw EArgumentOutOfRangeException(u"Pixel outside the bitmap");
    // Pixels are stored row by row, so index y * width + x.
    return FPixels[static_cast<std::size_t>(y) * FWidth + x];
}

std::vector<TBmpImage> ReadIconImages(std::span<const std::uint8_t> data) {
    constexpr std::uint64_t DirectorySize = 6;
    constexpr std::uint64_t EntrySize = 16;
    TReader icon(data, InvalidIcon);
    std::uint16_t count = icon.U16(4);
    // The reserved word must be 0, the type must be 1, and there must be at least one image.
    if (icon.U16(0) != 0 || icon.U16(2) != 1 || count == 0) icon.Fail();
    std::vector<TBmpImage> images;
    for (std::uint64_t i = 0; i < count; ++i) {
        auto entry = DirectorySize + i * EntrySize;
        // Each 16-byte entry holds the image size at byte 8 and its file offset at byte 12. Each
        // image gets its own reader, so its reads count from the image start.
        auto image = icon.Bytes(icon.U32(entry + 12), icon.U32(entry + 8));
        images.push_back(DecodeDib(TReader(image, InvalidIcon), std::nullopt, TDibUse::IconImage));
    }
    return images;
}

TBmpImage LoadResourceBitmap(HMODULE module, StringView name) {
    const auto* bitmap = FindResource(module, name, TResourceType::rtBitmap);
    // A bitmap-type resource is preferred, and raw data under the same name is the fallback.
    return TBmpImage::FromBmpFile(bitmap != nullptr ? bitmap->Bytes()
                                                    : LoadResourceData(module, name, TResourceType::rtRCData));
}

}  // namespace zelan
