#pragma once
// The speed button: a windowless button with a glyph and a caption, as
// toolbars and calculator keys use.
//
// Pressing. A left press draws the button down and captures the mouse; while
// the button stays pressed it is drawn down whenever the pointer is over it
// and up when it is not. Releasing over the button clicks it (OnClick, after
// OnMouseUp); releasing elsewhere clicks nothing.
//
// Latching. Buttons of one parent with the same GroupIndex (not 0) form a
// group in which at most one is Down: putting one down puts the others up.
// A click toggles a grouped button; the only down button of a group stays
// down unless AllowAllUp. A button with GroupIndex 0 is never Down.
//
// Glyph. The glyph bitmap holds NumGlyphs images of equal width side by
// side: up, disabled, down and latched down (bsUp, bsDisabled, bsDown,
// bsExclusive). A state without its own image shows: disabled, a greyed
// copy of the up image; down, the up image; latched, the down image when
// there is one, else the up image. Glyphs are drawn leaving out their
// transparent colour (the bottom-left pixel unless the bitmap fixes one).
// A glyph loaded whose width is 1 to 4 times its height sets NumGlyphs to
// that ratio (except while the button is loaded from form data, which
// carries NumGlyphs itself).
//
// Layout. The glyph takes the side Layout names, mirrored left and right in
// right-to-left alignment; the caption follows it. Margin is the gap from
// that edge to the glyph (-1: glyph and caption centred together); Spacing
// the gap between glyph and caption (-1: the free space shared evenly).
// A pressed button draws its content one pixel right and down.
//
// Subclasses: MouseDown, MouseUp and Paint are virtual, so a subclass can
// repeat clicks while the button is held (State() == bsDown and
// MouseCapture()) or draw over the inherited painting.

#include <memory>

#include "framework/graphics/Bitmap.h"
#include "framework/ui/Controls.h"

namespace zelan {

ZELAN_ENUM(TButtonLayout, std::uint8_t, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
ZELAN_ENUM(TButtonState, std::uint8_t, bsUp, bsDisabled, bsDown, bsExclusive)

// Where a button's glyph and caption go in its client area.
struct TButtonContentLayout {
    TPoint Glyph;  // the glyph image's top-left corner
    TPoint Text;   // the caption's top-left corner
};
// The classic glyph-and-caption arrangement (see Layout above) of a glyph and
// a caption of the given sizes in a client area of `client`.
TButtonContentLayout CalcButtonLayout(TSize client, TSize glyph, TSize text, TButtonLayout layout, int margin,
                                      int spacing);

class TSpeedButton : public TGraphicControl {
    ZELAN_COMPONENT(TSpeedButton, TGraphicControl)

public:
    // 23 x 22, no glyph, Margin -1, Spacing 4, transparent.
    explicit TSpeedButton(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TSpeedButton>& p);

    const String& GetCaption() const { return GetText(); }
    void SetCaption(const String& value) { SetText(value); }

    // Writing copies the given bitmap (null empties the glyph).
    TBitmap* GetGlyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* value);
    // 1 to 4; other values are clamped.
    int GetNumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    TButtonLayout GetLayout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int GetMargin() const { return FMargin; }
    void SetMargin(int value);
    int GetSpacing() const { return FSpacing; }
    void SetSpacing(int value);

    // A flat button shows its face and frame only while the pointer is over
    // it or it is pressed.
    bool GetFlat() const { return FFlat; }
    void SetFlat(bool value);
    // A flat button at rest paints no background, so its parent shows.
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool value);

    bool GetDown() const { return FDown; }
    void SetDown(bool value);
    int GetGroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool GetAllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);

    // The state the button shows: bsDisabled while disabled, else bsDown
    // while pressed over it, bsExclusive while Down, bsUp otherwise.
    TButtonState State() const;
    // True while the pointer is over the button.
    bool MouseInControl() const { return FMouseInControl; }

    // Which glyph image `state` shows with `numGlyphs` images: its own
    // index, or -1 for the greyed up image (see Glyph above).
    static int GlyphIndex(TButtonState state, int numGlyphs);
    // The glyph and caption positions of the button's current settings.
    TButtonContentLayout ContentLayout();

    // Raises OnClick, as a click on the button does.
    void Click() override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Paint() override;
    void WMCancelMode(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;

private:
    void GlyphChanged();
    // Puts the other buttons of the group up when this one is down.
    void UpdateExclusive();
    // The state the button rests in when not pressed.
    TButtonState RestState() const { return FDown ? bsExclusive : bsUp; }
    void SetState(TButtonState value);
    TSize CaptionSize();
    void PaintFace(TCanvas& canvas, TButtonState state);
    void PaintGlyph(TCanvas& canvas, TButtonState state, TPoint at) const;

    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FFlat = false;
    bool FTransparent = true;
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    TButtonState FState = bsUp;
    bool FDragging = false;
    bool FMouseInControl = false;
};

}  // namespace zelan
