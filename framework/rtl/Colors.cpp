/*
 * Maps colour names to values and back, resolves system colours through a writable theme table,
 * and formats or parses colours as text. kNames serves both directions of the name lookup by
 * linear scan. Theme() holds a copy of kDefaultTheme that SetSystemColor edits and
 * ResetSystemColors restores, and ColorToRGB reads that copy.
 */
#include "framework/rtl/Colors.h"

#include <array>

#include "framework/rtl/SysUtils.h"

namespace zelan {
namespace {

struct NamedColor {
    TColor color;
    const char16_t* name;
};

// Scanned in order, so if two entries share a value, ColorToIdent returns the first.
constexpr NamedColor kNames[] = {
    {clBlack, u"clBlack"}, {clMaroon, u"clMaroon"}, {clGreen, u"clGreen"}, {clOlive, u"clOlive"},
    {clNavy, u"clNavy"}, {clPurple, u"clPurple"}, {clTeal, u"clTeal"}, {clGray, u"clGray"},
    {clSilver, u"clSilver"}, {clRed, u"clRed"}, {clLime, u"clLime"}, {clYellow, u"clYellow"},
    {clBlue, u"clBlue"}, {clFuchsia, u"clFuchsia"}, {clAqua, u"clAqua"}, {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"}, {clSkyBlue, u"clSkyBlue"}, {clCream, u"clCream"}, {clMedGray, u"clMedGray"},
    {clNone, u"clNone"}, {clDefault, u"clDefault"},
    {clScrollBar, u"clScrollBar"}, {clBackground, u"clBackground"}, {clActiveCaption, u"clActiveCaption"},
    {clInactiveCaption, u"clInactiveCaption"}, {clMenu, u"clMenu"}, {clWindow, u"clWindow"},
    {clWindowFrame, u"clWindowFrame"}, {clMenuText, u"clMenuText"}, {clWindowText, u"clWindowText"},
    {clCaptionText, u"clCaptionText"}, {clActiveBorder, u"clActiveBorder"}, {clInactiveBorder, u"clInactiveBorder"},
    {clAppWorkSpace, u"clAppWorkSpace"}, {clHighlight, u"clHighlight"}, {clHighlightText, u"clHighlightText"},
    {clBtnFace, u"clBtnFace"}, {clBtnShadow, u"clBtnShadow"}, {clGrayText, u"clGrayText"},
    {clBtnText, u"clBtnText"}, {clInactiveCaptionText, u"clInactiveCaptionText"},
    {clBtnHighlight, u"clBtnHighlight"}, {cl3DDkShadow, u"cl3DDkShadow"}, {cl3DLight, u"cl3DLight"},
    {clInfoText, u"clInfoText"}, {clInfoBk, u"clInfoBk"}, {clHotLight, u"clHotLight"},
    {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"}, {clMenuHighlight, u"clMenuHighlight"},
    {clMenuBar, u"clMenuBar"},
};

// A flat light theme; index = the system colour's low byte.
constexpr std::array<TColor, 31> kDefaultTheme = {
    RGB(200, 200, 200), RGB(0, 99, 177),    RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240),
};

std::array<TColor, 31>& Theme() {
    // Initialised from the default on first use; later edits last for the rest of the process or
    // until reset.
    static std::array<TColor, 31> theme = kDefaultTheme;
    return theme;
}

}  // namespace

TColor ColorToRGB(TColor color) {
    // Non-negative colours are plain RGB values and pass through unchanged; negative ones are
    // system colours.
    if (color >= 0) return color;
    const int index = color & 0xFF;
    // A negative colour with low byte 5 returns Theme()[5]; low byte 40 lies past the 31 entries
    // and gives clBlack.
    return index < static_cast<int>(Theme().size()) ? Theme()[index] : clBlack;
}

void SetSystemColor(int index, TColor rgb) {
    // Indexes outside the table are ignored.
    if (index >= 0 && index < static_cast<int>(Theme().size())) Theme()[index] = rgb;
}

void ResetSystemColors() { Theme() = kDefaultTheme; }

std::optional<String> ColorToIdent(TColor color) {
    for (const auto& n : kNames)
        if (n.color == color) return String(n.name);
    return std::nullopt;
}

std::optional<TColor> IdentToColor(StringView ident) {
    for (const auto& n : kNames)
        if (SameText(ident, n.name)) return n.color;
    return std::nullopt;
}

String ColorToString(TColor color) {
    if (auto name = ColorToIdent(color)) return *name;
    static constexpr char kHex[] = "0123456789ABCDEF";
    String out = u"$";
    const auto u = static_cast<std::uint32_t>(color);
    // Eight hex digits are taken from the top nibble down out of the unsigned bits. An unnamed
    // 0x123456 prints as $00123456, and a negative value prints its full 32-bit pattern.
    for (int shift = 28; shift >= 0; shift -= 4) out.push_back(static_cast<Char>(kHex[(u >> shift) & 0xF]));
    return out;
}

TColor StringToColor(StringView text) {
    if (auto c = IdentToColor(text)) return *c;
    std::int64_t v = 0;
    // The accepted range covers both signed and unsigned 32-bit spellings; anything else, or text
    // TryStrToInt64 rejects, raises EConvertError.
    if (!TryStrToInt64(text, v) || v < INT32_MIN || v > UINT32_MAX)
        throw EConvertError(u"'" + String(text) + u"' is not a valid colour");
    // Going through uint32 lets an unsigned spelling above INT32_MAX land on the same bits as its
    // signed form.
    return static_cast<TColor>(static_cast<std::uint32_t>(v));
}

}  // namespace zelan
