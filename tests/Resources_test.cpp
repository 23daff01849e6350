/*
 * Tests the per-module resource registry, module handle lookup, and the BMP and icon decoders.
 * Registry tests register a TResourceEntry array under a made-up HMODULE, then query it through
 * FindResource, LoadResourceData, LoadResString and LoadResourceBitmap; the fixture's TearDown
 * unregisters both handles so no table outlives its test. The image tests build BMP files, packed
 * DIBs and icon files in memory from a Picture description, decode them with TBmpImage and
 * ReadIconImages, and compare the result with colours computed from the same Picture. Malformed
 * inputs come from overwriting one field of a valid stream or from cutting it short.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/classes/BmpImage.h"
#include "framework/classes/Resources.h"
#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Views the characters of text as bytes without copying, so the span is valid only while the
// text's storage lives.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The entry points at data's bytes rather than owning them, so data must stay alive for every
// lookup made through the entry; its third field is always 0.
TResourceEntry Entry(StringView name, TResourceType type, std::string_view data) {
    auto bytes = AsBytes(data);
    return {name, type, 0, bytes.data(), bytes.size()};
}

// Two made-up modules; the handles only have to differ.
constexpr HMODULE ModuleA{0x1000};
constexpr HMODULE ModuleB{0x2000};

class ResourceRegistry : public testing::Test {
protected:
    // Lookups return pointers into the registered arrays, which live on a test body's stack, so
    // both handles are dropped after every test whether or not it used them.
    void TearDown() override {
        UnregisterModuleResources(ModuleA);
        UnregisterModuleResources(ModuleB);
    }
};

// Name matching ignores letter case but type matching is exact: CALC under rtBitmap finds nothing
// although a CALC exists, and a prefix such as CAL is no match. The result is the address of the
// registered element itself, not a copy.
TEST_F(ResourceRegistry, FindsANameInAnyLetterCaseButOnlyOfItsType) {
    const TResourceEntry table[] = {Entry(u"CALC", TResourceType::rtRCData, "calc"),
                                    Entry(u"SpinUp", TResourceType::rtBitmap, "up")};
    RegisterModuleResources(ModuleA, table);
    for (StringView name : {u"CALC", u"Calc", u"calc", u"cAlC"})
        EXPECT_EQ(FindResource(ModuleA, name, TResourceType::rtRCData), &table[0]) << StringToUtf8(name);
    for (StringView name : {u"SPINUP", u"SpinUp", u"spinup"})
        EXPECT_EQ(FindResource(ModuleA, name, TResourceType::rtBitmap), &table[1]) << StringToUtf8(name);
    EXPECT_EQ(FindResource(ModuleA, u"CALC", TResourceType::rtBitmap), nullptr);
    EXPECT_EQ(FindResource(ModuleA, u"CAL", TResourceType::rtRCData), nullptr);
}

// Tables are kept per handle, so an equal name in another module's table never leaks across. An
// unregistered handle such as 0x3000 finds nothing, and unregistering one module leaves the
// other's table in place.
TEST_F(ResourceRegistry, EachModuleSeesOnlyItsOwnTable) {
    const TResourceEntry tableA[] = {Entry(u"CALC", TResourceType::rtRCData, "from A")};
    const TResourceEntry tableB[] = {Entry(u"CALC", TResourceType::rtRCData, "from B"),
                                     Entry(u"ONLYB", TResourceType::rtRCData, "b")};
    RegisterModuleResources(ModuleA, tableA);
    RegisterModuleResources(ModuleB, tableB);
    EXPECT_EQ(FindResource(ModuleA, u"calc", TResourceType::rtRCData), &tableA[0]);
    EXPECT_EQ(FindResource(ModuleB, u"calc", TResourceType::rtRCData), &tableB[0]);
    EXPECT_EQ(FindResource(ModuleA, u"ONLYB", TResourceType::rtRCData), nullptr);
    EXPECT_EQ(FindResource(HMODULE{0x3000}, u"CALC", TResourceType::rtRCData), nullptr);

    UnregisterModuleResources(ModuleA);
    EXPECT_EQ(FindResource(ModuleA, u"CALC", TResourceType::rtRCData), nullptr);
    EXPECT_EQ(FindResource(ModuleB, u"CALC", TResourceType::rtRCData), &tableB[0]);

    // Registering again replaces the table instead of adding a second one.
    RegisterModuleResources(ModuleB, tableA);
    EXPECT_EQ(FindResource(ModuleB, u"CALC", TResourceType::rtRCData), &tableA[0]);
    EXPECT_EQ(FindResource(ModuleB, u"ONLYB", TResourceType::rtRCData), nullptr);
}

// LoadResourceData resolves names case-insensitively like FindResource and returns the entry's
// bytes, 4 for "calc". A missing name, or a module with no table at all, raises EResNotFound, and
// the message uses the name as the caller spelled it.
TEST_F(ResourceRegistry, AMissingNameRaisesResNotFound) {
    const TResourceEntry table[] = {Entry(u"CALC", TResourceType::rtRCData, "calc")};
    RegisterModuleResources(ModuleA, table);
    EXPECT_EQ(LoadResourceData(ModuleA, u"Calc", TResourceType::rtRCData).size(), 4u);
    try {
        LoadResourceData(ModuleA, u"Calculator", TResourceType::rtRCData);
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), u"Resource Calculator not found");
    }
    EXPECT_THROW(LoadResourceData(ModuleB, u"CALC", TResourceType::rtRCData), EResNotFound);
}

// Every rtString entry of the module is read as id=text lines. Text is everything after the first
// '=', so "7=a=b" gives "a=b", and a CRLF ending leaves no '\r' behind. Lines with no '=', an
// empty id or a non-numeric id such as 12x are skipped. Entries of other types are never read, so
// 9 exists only as raw data. An id with no line gives an empty string instead of raising.
TEST_F(ResourceRegistry, LoadResStringReadsIdLinesOfEveryStringTable) {
    const TResourceEntry table[] = {
        Entry(u"FIRST", TResourceType::rtString, "65520=No room\r\nbroken line\n=no id\n12x=bad id\n7=a=b"),
        Entry(u"SECOND", TResourceType::rtString, "8=\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\n65521=Second"),
        Entry(u"NOTSTRINGS", TResourceType::rtRCData, "9=raw")};
    RegisterModuleResources(ModuleA, table);
    EXPECT_EQ(LoadResString(ModuleA, 65520), u"No room");
    EXPECT_EQ(LoadResString(ModuleA, 65521), u"Second");
    EXPECT_EQ(LoadResString(ModuleA, 7), u"a=b");
    // The entry holds UTF-8 bytes, and the result comes back as UTF-16.
    EXPECT_EQ(LoadResString(ModuleA, 8), u"\u0633\u0644\u0627\u0645");
    EXPECT_EQ(LoadResString(ModuleA, 9), u"");
    EXPECT_EQ(LoadResString(ModuleA, 12), u"");
    EXPECT_EQ(LoadResString(ModuleB, 65520), u"");
}

// Exists so that its address lies inside the test program's own module.
void FunctionOfTheTest() {}

// ModuleFromAddress maps an address to the module that contains it. A local function gives this
// executable, and SameText gives the runtime library. Both file names are checked only for a
// substring.
TEST(ModuleHandle, NamesTheModuleThatHoldsAnAddress) {
    HMODULE program = ModuleFromAddress(reinterpret_cast<const void*>(&FunctionOfTheTest));
    HMODULE rtl = ModuleFromAddress(reinterpret_cast<const void*>(&SameText));
    ASSERT_NE(program, HMODULE{});
    ASSERT_NE(rtl, HMODULE{});
    EXPECT_NE(program, rtl);
    EXPECT_NE(ModuleFileName(rtl).find("libzelan_rtl"), std::string::npos) << ModuleFileName(rtl);
    EXPECT_NE(ModuleFileName(program).find("Resources_test"), std::string::npos) << ModuleFileName(program);

    // Code of this program asking for its own module gets the program.
    EXPECT_EQ(ThisModule(), program);

    // A null address has no module, and a null handle has no file name.
    EXPECT_EQ(ModuleFromAddress(nullptr), HMODULE{});
    EXPECT_EQ(ModuleFileName(HMODULE{}), "");
    // An address inside a module is not its handle.
    EXPECT_EQ(ModuleFileName(HMODULE{static_cast<std::uintptr_t>(rtl) + 1}), "");
}

// ---------------------------------------------------------------- BMP data

void Put(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
    // Writes the low size bytes of value at offset at, least significant first, because BMP and
    // ICO fields are little-endian; for example 0x1234 with size 2 gives 0x34, 0x12. The vector
    // must already reach at + size.
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Grows the vector by size bytes and writes value into the new tail.
void Append(Bytes& bytes, std::uint32_t value, int size) {
    bytes.resize(bytes.size() + size);
    Put(bytes, bytes.size() - size, value, size);
}

// A picture to encode: `values` holds palette indices (bits 1, 4, 8) or
// 0xRRGGBB colours (bits 24), top row first.
struct Picture {
    int width;
    int height;
    int bits;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::vector<std::uint32_t> values;
};

// Encodes the picture as BMP pixel rows padded to 4 bytes, with the bottom row first unless
// topDown is set. Values must fit in bits, or they spill into neighbouring pixels.
Bytes Pixels(const Picture& p, bool topDown) {
    Bytes out;
    // Rounds each row up to whole 32-bit words. Olive4 has 5 pixels × 4 bits = 20 bits, so
    // (20+31)/32×4 = 4 bytes. Colour24 has 3 × 24 = 72 bits, so the row takes 12 bytes, 9 of them
    // used.
    std::size_t stride = (static_cast<std::size_t>(p.width) * p.bits + 31) / 32 * 4;
    for (int r = 0; r < p.height; ++r) {
        // In bottom-up order, file row r holds picture row height−1−r.
        int y = topDown ? r : p.height - 1 - r;
        Bytes row(stride, 0);
        for (int x = 0; x < p.width; ++x) {
            std::uint32_t v = p.values[y * p.width + x];
            if (p.bits == 24) {
                // Writing 0xRRGGBB low byte first stores it as B, G, R.
                Put(row, 3 * x, v, 3);  // B, G, R
            } else {
                std::size_t bit = static_cast<std::size_t>(x) * p.bits;
                // The first pixel goes in the top bits. At 4 bits, x=0 shifts by 8−4−0 = 4 into
                // the high nibble of byte 0, and x=1 has bit 4 and shift 0, so it fills the low
                // nibble.
                row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - p.bits - bit % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// BITMAPINFOHEADER, palette and pixels; `heightField` is what the header says.
Bytes Dib(const Picture& p, std::int32_t heightField) {
    // A negative height field marks top-down rows, so the pixel order follows its sign.
    Bytes pixels = Pixels(p, heightField < 0);
    Bytes out;
    // The header begins with its own size 40, then the width and the height field, which is two's
    // complement when negative.
    for (std::uint32_t v : {40u, static_cast<std::uint32_t>(p.width), static_cast<std::uint32_t>(heightField)})
        Append(out, v, 4);
    // One plane, then the bit count.
    Append(out, 1, 2);
    Append(out, p.bits, 2);
    // These are compression 0 (none), the pixel byte count, 2835 pixels per metre both ways, a
    // colours-used count equal to the palette size, and 0 important colours.
    for (std::uint32_t v : {0u, static_cast<std::uint32_t>(pixels.size()), 2835u, 2835u,
                            static_cast<std::uint32_t>(p.palette.size()), 0u})
        Append(out, v, 4);
    // Each 0xRRGGBB palette colour becomes B, G, R, 0 in the stream.
    for (std::uint32_t colour : p.palette) Append(out, colour, 4);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Prepends the 14-byte file header: signature, total size, a reserved zero and the pixel offset.
// The offset is 14 + 40 + 4 bytes per palette colour; Olive4's 3 colours give 66.
Bytes BmpFile(const Picture& p, bool topDown = false) {
    Bytes dib = Dib(p, topDown ? -p.height : p.height);
    Bytes out{'B', 'M'};
    Append(out, static_cast<std::uint32_t>(14 + dib.size()), 4);
    Append(out, 0, 4);
    Append(out, static_cast<std::uint32_t>(14 + 40 + 4 * p.palette.size()), 4);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

// The ARGB values a decoder should yield: full alpha plus either the 24-bit value itself or the
// palette colour the index selects.
std::vector<std::uint32_t> Expected(const Picture& p) {
    std::vector<std::uint32_t> argb;
    for (std::uint32_t v : p.values) argb.push_back(0xFF000000u | (p.bits == 24 ? v : p.palette[v]));
    return argb;
}

// Odd widths, so rows need padding and the last byte of a row is half used.
const Picture Colour24{3, 2, 24, {}, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000}};
// Only three palette colours, so the pixel byte 0x33 (two index 3 pixels) lies beyond the palette;
// BrokenBmp relies on this.
const Picture Olive4{5, 3, 4, {0x000000, 0x808000, 0xFF00FF},
                     {1, 1, 0, 1, 1, 1, 0, 0, 0, 1, 2, 2, 2, 2, 2}};
const Picture Grey8{3, 2, 8, {0x000000, 0x404040, 0x808080, 0xC0C0C0}, {3, 2, 1, 0, 1, 2}};
// Width 9 at 1 bit needs 2 of the row's 4 bytes, and the second byte holds just one pixel.
const Picture Mono1{9, 2, 1, {0x000000, 0xFFFFFF}, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1}};

struct DecodeCase {
    const char* name;
    const Picture* picture;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class BmpDecode : public testing::TestWithParam<DecodeCase> {};

// Each depth must decode to the same top-row-first pixels from bottom-up and top-down files, and
// from a packed DIB, which has no file header and puts the pixels right after the palette.
TEST_P(BmpDecode, GivesThePixelsTopRowFirstInEitherRowOrder) {
    const Picture& p = *GetParam().picture;
    for (bool topDown : {false, true}) {
        TBmpImage image = TBmpImage::FromBmpFile(BmpFile(p, topDown));
        EXPECT_EQ(image.Width(), p.width);
        EXPECT_EQ(image.Height(), p.height);
        EXPECT_EQ(image.BitCount(), p.bits);
        EXPECT_EQ(image.Pixels(), Expected(p)) << (topDown ? "top-down" : "bottom-up");
    }
    EXPECT_EQ(TBmpImage::FromDib(Dib(p, p.height)).Pixels(), Expected(p)) << "packed DIB";
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpDecode,
                         testing::Values(DecodeCase{"bits24", &Colour24}, DecodeCase{"bits4", &Olive4},
                                         DecodeCase{"bits8", &Grey8}, DecodeCase{"bits1", &Mono1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixel takes the column, then the row. (2,1) is Colour24's last value, black. A column equal to
// the width, or a negative row, raises instead of reading outside.
TEST(BmpImage, PixelOutsideTheImageRaises) {
    TBmpImage image = TBmpImage::FromBmpFile(BmpFile(Colour24));
    EXPECT_EQ(image.Pixel(2, 1), 0xFF000000u);
    EXPECT_THROW(image.Pixel(3, 0), EArgumentOutOfRangeException);
    EXPECT_THROW(image.Pixel(0, -1), EArgumentOutOfRangeException);
}

// One field of a valid 4-bit file set to a value that makes it malformed.
struct Broken {
    const char* name;
    std::size_t at;
    std::uint32_t value;
    int size;
};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class BrokenBmp : public testing::TestWithParam<Broken> {};

// Each case starts from an intact Olive4 file, so exactly one field is wrong.
TEST_P(BrokenBmp, RaisesInvalidGraphic) {
    Bytes file = BmpFile(Olive4);
    Put(file, GetParam().at, GetParam().value, GetParam().size);
    EXPECT_THROW(TBmpImage::FromBmpFile(file), EInvalidGraphic);
}

// Offsets in the file: 10 pixel offset, 14 header size, 18 width, 22 height,
// 26 planes, 28 bits, 30 compression, 46 colours used, 66 first pixel byte.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenBmp,
    testing::Values(Broken{"signature", 0, 'X', 1}, Broken{"offset_before_headers", 10, 4, 4},
                    Broken{"offset_inside_palette", 10, 14 + 40 + 4, 4}, Broken{"offset_past_end", 10, 0xFFFFFFF0u, 4},
                    Broken{"core_header", 14, 12, 4}, Broken{"header_past_end", 14, 0x7FFFFFFF, 4},
                    Broken{"zero_width", 18, 0, 4}, Broken{"negative_width", 18, 0xFFFFFFFFu, 4},
                    Broken{"huge_width", 18, 0x7FFFFFFF, 4}, Broken{"zero_height", 22, 0, 4},
                    Broken{"huge_height", 22, 0x7FFFFFFF, 4}, Broken{"huge_top_down_height", 22, 0x80000000u, 4},
                    Broken{"two_planes", 26, 2, 2}, Broken{"bits16", 28, 16, 2}, Broken{"bits32", 28, 32, 2},
                    Broken{"rle4", 30, 2, 4}, Broken{"too_many_colours", 46, 17, 4},
                    Broken{"palette_past_end", 46, 16, 4}, Broken{"index_beyond_palette", 66, 0x33, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each prefix is copied into a buffer of exactly its size, so a read past the
// end is caught by AddressSanitizer as well as by the decoder.
template <typename Decode>
void EveryTruncationRaises(const Bytes& whole, Decode decode) {
    // The loop stops before whole.size(), so every proper prefix is tried, the empty one included,
    // and the full stream is not.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        Bytes prefix(whole.begin(), whole.begin() + size);
        EXPECT_THROW(decode(prefix), EInvalidGraphic) << "first " << size << " bytes";
    }
}

TEST(BmpImage, EveryTruncationRaises) {
    // Covers 24-, 4- and 1-bit files.
    for (const Picture* p : {&Colour24, &Olive4, &Mono1})
        EveryTruncationRaises(BmpFile(*p), [](const Bytes& b) { return TBmpImage::FromBmpFile(b); });
    // The packed DIB path is cut short the same way, through FromDib.
    EveryTruncationRaises(Dib(Olive4, Olive4.height), [](const Bytes& b) { return TBmpImage::FromDib(b); });
}

// ---------------------------------------------------------------- ICO data

// An icon file with one 24-bit image per picture; `outside` marks the pixels
// (x + y * width) the mask leaves out.
Bytes IconFile(const std::vector<Picture>& pictures, const std::vector<int>& outside = {}) {
    std::vector<Bytes> images;
    for (const Picture& p : pictures) {
        // An icon image's height field is doubled because the colour rows are followed by the mask
        // rows.
        Bytes image = Dib(p, 2 * p.height);
        // The mask is a 1-bit picture of the same size. It is all 0 except the indices in outside,
        // which are set to 1.
        Picture mask{p.width, p.height, 1, {}, std::vector<std::uint32_t>(p.width * p.height, 0)};
        for (int i : outside) mask.values[i] = 1;
        // Mask rows are bottom-up and padded to 4 bytes, like the colour rows.
        Bytes maskRows = Pixels(mask, false);
        image.insert(image.end(), maskRows.begin(), maskRows.end());
        images.push_back(image);
    }
    Bytes out;
    // Directory header: reserved 0, type 1, then the image count.
    for (std::uint32_t v : {0u, 1u, static_cast<std::uint32_t>(images.size())}) Append(out, v, 2);
    // Each directory entry is 16 bytes, so the first image follows the 6-byte header and all
    // entries; two images start at 38.
    std::uint32_t offset = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Width and height take one byte each, followed by a two-byte zero, then planes 1, bits
        // 24, and the image's size and offset.
        Append(out, pictures[i].width, 1);
        Append(out, pictures[i].height, 1);
        Append(out, 0, 2);
        Append(out, 1, 2);
        Append(out, 24, 2);
        Append(out, static_cast<std::uint32_t>(images[i].size()), 4);
        Append(out, offset, 4);
        offset += images[i].size();
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

const Picture Small24{2, 2, 24, {}, {0x112233, 0x445566, 0x778899, 0xAABBCC}};

TEST(IconImages, EachImageWithItsMaskAsAlpha) {
    // Both pictures share outside {1}, which is pixel (1,0) in each.
    auto images = ReadIconImages(IconFile({Colour24, Small24}, {1}));
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].Width(), 3);
    EXPECT_EQ(images[0].Height(), 2);
    EXPECT_EQ(images[1].Width(), 2);
    EXPECT_EQ(images[1].BitCount(), 24);
    EXPECT_EQ(images[1].Pixel(0, 0), 0xFF112233u);
    // The mask sets alpha only: this pixel keeps its colour but gets alpha 0, while mask-0 pixels
    // get 0xFF.
    EXPECT_EQ(images[1].Pixel(1, 0), 0x00445566u);  // left out by the mask
    EXPECT_EQ(images[1].Pixel(0, 1), 0xFF778899u);
}

class BrokenIcon : public testing::TestWithParam<Broken> {};

TEST_P(BrokenIcon, RaisesInvalidGraphic) {
    // A one-image Small24 icon; after the 6-byte header and one 16-byte entry, its DIB begins at
    // 22.
    Bytes file = IconFile({Small24});
    Put(file, GetParam().at, GetParam().value, GetParam().size);
    EXPECT_THROW(ReadIconImages(file), EInvalidGraphic);
}

// Offsets: 0 reserved, 2 type, 4 count, 14 image size, 18 image offset; the
// image starts at 22 (its height at 30).
INSTANTIATE_TEST_SUITE_P(Fields, BrokenIcon,
                         testing::Values(Broken{"reserved", 0, 1, 2}, Broken{"cursor_type", 2, 2, 2},
                                         Broken{"no_images", 4, 0, 2}, Broken{"count_too_high", 4, 2, 2},
                                         Broken{"size_past_end", 14, 0x10000, 4},
                                         Broken{"offset_past_end", 18, 0xFFFFFFF0u, 4},
                                         Broken{"odd_height", 30, 5, 4}, Broken{"top_down", 30, 0xFFFFFFFCu, 4},
                                         Broken{"png_image", 22, 0x474E5089u, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IconImages, EveryTruncationRaises) {
    // Every prefix of a two-image icon raises, including prefixes that end inside the second
    // image.
    EveryTruncationRaises(IconFile({Colour24, Small24}), [](const Bytes& b) { return ReadIconImages(b); });
}

// LoadResourceBitmap finds a name as rtBitmap or as rtRCData and decodes the bytes as a BMP file.
// An unknown name raises EResNotFound, and data that merely starts with BM raises EInvalidGraphic.
TEST_F(ResourceRegistry, LoadResourceBitmapTakesABitmapOrRawDataResource) {
    Bytes olive = BmpFile(Olive4);
    Bytes colour = BmpFile(Colour24);
    // The entries point into olive and colour, which stay alive through the whole test body.
    std::string_view oliveData(reinterpret_cast<const char*>(olive.data()), olive.size());
    std::string_view colourData(reinterpret_cast<const char*>(colour.data()), colour.size());
    const TResourceEntry table[] = {Entry(u"SPINUP", TResourceType::rtBitmap, oliveData),
                                    Entry(u"CALC", TResourceType::rtRCData, colourData),
                                    Entry(u"BROKEN", TResourceType::rtRCData, "BM not really")};
    RegisterModuleResources(ModuleA, table);
    EXPECT_EQ(LoadResourceBitmap(ModuleA, u"SpinUp").Pixels(), Expected(Olive4));
    EXPECT_EQ(LoadResourceBitmap(ModuleA, u"Calc").Pixels(), Expected(Colour24));
    EXPECT_THROW(LoadResourceBitmap(ModuleA, u"SpinDown"), EResNotFound);
    EXPECT_THROW(LoadResourceBitmap(ModuleA, u"Broken"), EInvalidGraphic);
}

}  // namespace
}  // namespace zelan
