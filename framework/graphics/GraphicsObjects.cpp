/*
 * Implements the font, pen and brush attributes, plus a rounding MulDiv used for point/pixel
 * conversion. Every setter goes through SetField, which writes and calls Changed only when the
 * value differs, and Changed invokes the OnChange handler. DefineProperties registers each
 * attribute's getter, setter and default for streaming. Assign copies raw fields from a source of
 * the same type and then raises a single change.
 */
#include "framework/graphics/GraphicsObjects.h"

#include <algorithm>
#include <cstdint>

#include "framework/classes/ClassRegistry.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TGraphicsObject)
ZELAN_IMPLEMENT_CLASS(TFont)
ZELAN_IMPLEMENT_CLASS(TPen)
ZELAN_IMPLEMENT_CLASS(TBrush)

int MulDiv(int a, int b, int c) {
    // The product is formed in 64 bits, so two large ints cannot overflow before the division.
    std::int64_t n = std::int64_t{a} * b;
    std::int64_t d = c;
    // A negative divisor is moved onto the numerator, so the rounding below always works with a
    // positive d.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Adding or subtracting half the divisor before the truncating division rounds halves away
    // from zero: MulDiv(-11, 72, 96) gives (-792 - 48) / 96 = -8.
    return static_cast<int>((n >= 0 ? n + d / 2 : n - d / 2) / d);
}

// ---- TGraphicsObject

void TGraphicsObject::Changed() {
    // Nothing happens when no handler is set.
    if (FOnChange) FOnChange(this);
}

// ---- TFont

void TFont::DefineProperties(TPropertyDefiner<TFont>& p) {
    p.Property(u"Charset", &TFont::GetCharset, &TFont::SetCharset).Default(DEFAULT_CHARSET);
    p.Color(u"Color", &TFont::GetColor, &TFont::SetColor).Default(clWindowText);
    p.Property(u"Height", &TFont::GetHeight, &TFont::SetHeight).Default(DefaultHeight);
    p.Property(u"Name", &TFont::GetName, &TFont::SetName).Default(String(u"Tahoma"));
    // Height carries the same value in pixels; Size is read from older data only.
    p.Property(u"Size", &TFont::GetSize, &TFont::SetSize).Stored(false);
    p.Property(u"Style", &TFont::GetStyle, &TFont::SetStyle).Default(TFontStyles{});
}

void TFont::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TFont*>(Source);
    // Sources of another type go to the base class Assign.
    if (source == nullptr) return inherited::Assign(Source);
    // Fields are written directly rather than through the setters, so the whole copy calls Changed
    // once instead of once per differing field.
    FName = source->FName;
    FHeight = source->FHeight;
    FStyle = source->FStyle;
    FCharset = source->FCharset;
    FColor = source->FColor;
    // Assigning always announces itself once, even when nothing differed.
    Changed();
}

void TFont::SetName(const String& value) { SetField(FName, value); }
void TFont::SetHeight(int value) { SetField(FHeight, value); }
// Height -11 gives -MulDiv(-11, 72, 96) = -(-8) = 8 points.
int TFont::GetSize() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch); }
// Size 8 becomes Height -MulDiv(8, 96, 72) = -((768 + 36) / 72) = -11; going through SetHeight
// raises the change.
void TFont::SetSize(int value) { SetHeight(-MulDiv(value, ScreenPixelsPerInch, 72)); }
void TFont::SetStyle(TFontStyles value) { SetField(FStyle, value); }
void TFont::SetCharset(TFontCharset value) { SetField(FCharset, value); }
void TFont::SetColor(TColor value) { SetField(FColor, value); }

bool TFont::SameAs(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle &&
           FCharset == other.FCharset && FColor == other.FColor;
}

// ---- TPen

void TPen::DefineProperties(TPropertyDefiner<TPen>& p) {
    p.Color(u"Color", &TPen::GetColor, &TPen::SetColor).Default(clBlack);
    p.Property(u"Style", &TPen::GetStyle, &TPen::SetStyle).Default(psSolid);
    p.Property(u"Width", &TPen::GetWidth, &TPen::SetWidth).Default(1);
}

void TPen::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TPen*>(Source);
    if (source == nullptr) return inherited::Assign(Source);
    FColor = source->FColor;
    FWidth = source->FWidth;
    FStyle = source->FStyle;
    Changed();
}

void TPen::SetColor(TColor value) { SetField(FColor, value); }

void TPen::SetWidth(int value) {
    // Clamping happens before the comparison, so SetWidth(0) on a pen already 1 wide raises no
    // change.
    SetField(FWidth, std::max(value, 1));
}

void TPen::SetStyle(TPenStyle value) { SetField(FStyle, value); }

// ---- TBrush

void TBrush::DefineProperties(TPropertyDefiner<TBrush>& p) {
    p.Color(u"Color", &TBrush::GetColor, &TBrush::SetColor).Default(clWhite);
    p.Property(u"Style", &TBrush::GetStyle, &TBrush::SetStyle).Default(bsSolid);
}

void TBrush::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TBrush*>(Source);
    if (source == nullptr) return inherited::Assign(Source);
    FColor = source->FColor;
    FStyle = source->FStyle;
    Changed();
}

void TBrush::SetColor(TColor value) { SetField(FColor, value); }

void TBrush::SetStyle(TBrushStyle value) { SetField(FStyle, value); }

}  // namespace zelan
