#pragma once
// The drawing attributes a canvas and the controls share: font, pen and brush.
// Each is a persistent sub-object with a change event, so a control that owns
// one repaints (or copies it on) whenever it changes.

#include <cstdint>

#include "framework/classes/Enums.h"
#include "framework/classes/Events.h"
#include "framework/classes/Persistent.h"
#include "framework/rtl/Colors.h"
#include "framework/rtl/UString.h"

namespace zelan {

template <class T>
class TPropertyDefiner;

ZELAN_ENUM(TFontStyle, std::uint8_t, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;
using TFontCharset = std::uint8_t;

constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset ARABIC_CHARSET = 178;

ZELAN_ENUM(TPenStyle, std::uint8_t, psSolid, psDash, psDot, psClear)
ZELAN_ENUM(TBrushStyle, std::uint8_t, bsSolid, bsClear)

// The screen resolution fonts are sized for: one point is 96/72 pixels.
constexpr int ScreenPixelsPerInch = 96;

// a * b / c rounded half away from zero; the product is taken in 64 bits, so
// it cannot overflow. c must not be 0.
int MulDiv(int a, int b, int c);

// A persistent drawing attribute with a change event, raised once for every
// write that changes a value and once for every Assign.
class TGraphicsObject : public TPersistent {
    ZELAN_CLASS(TGraphicsObject, TPersistent)

public:
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

protected:
    TGraphicsObject() = default;
    void Changed();
    // Stores `value` and raises a change, unless the field holds it already.
    template <class V>
    void SetField(V& field, const V& value) {
        if (field == value) return;
        field = value;
        Changed();
    }

private:
    TNotifyEvent FOnChange;
};

class TFont : public TGraphicsObject {
    ZELAN_CLASS(TFont, TGraphicsObject)

public:
    static constexpr int DefaultHeight = -11;  // 8 points

    TFont() = default;
    static void DefineProperties(TPropertyDefiner<TFont>& p);

    // Copies every attribute of another font and raises one change event.
    // Raises EConvertError for a source that is no font.
    void Assign(TPersistent* Source) override;

    const String& GetName() const { return FName; }
    void SetName(const String& value);
    // In pixels. Negative: the character height without internal leading
    // (what a point size gives); positive: the height of the whole cell.
    int GetHeight() const { return FHeight; }
    void SetHeight(int value);
    // In points: -Height * 72 / 96, rounded. A font set by a positive cell
    // height therefore reports a negative size, as the classic font does.
    int GetSize() const;
    void SetSize(int value);
    TFontStyles GetStyle() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TFontCharset GetCharset() const { return FCharset; }
    void SetCharset(TFontCharset value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);

    // True when every attribute equals the other font's.
    bool SameAs(const TFont& other) const;

private:
    String FName = u"Tahoma";
    int FHeight = DefaultHeight;
    TFontStyles FStyle;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
};

class TPen : public TGraphicsObject {
    ZELAN_CLASS(TPen, TGraphicsObject)

public:
    TPen() = default;
    static void DefineProperties(TPropertyDefiner<TPen>& p);

    // Copies colour, width and style and raises one change event.
    void Assign(TPersistent* Source) override;

    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);
    // In pixels; values below 1 are stored as 1.
    int GetWidth() const { return FWidth; }
    void SetWidth(int value);
    TPenStyle GetStyle() const { return FStyle; }
    void SetStyle(TPenStyle value);

    // True when the pen draws nothing.
    bool IsClear() const { return FStyle == psClear; }

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
};

class TBrush : public TGraphicsObject {
    ZELAN_CLASS(TBrush, TGraphicsObject)

public:
    TBrush() = default;
    static void DefineProperties(TPropertyDefiner<TBrush>& p);

    // Copies colour and style and raises one change event.
    void Assign(TPersistent* Source) override;

    TColor GetColor() const { return FColor; }
    void SetColor(TColor value);
    TBrushStyle GetStyle() const { return FStyle; }
    void SetStyle(TBrushStyle value);

    bool IsClear() const { return FStyle == bsClear; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

}  // namespace zelan
