/*
 * Implements the speed button. The mouse handlers track a left press in FDragging and turn it into
 * a state change, then a click on release. Grouped buttons latch through SetDown and
 * UpdateExclusive, which act directly on sibling buttons of the same parent. Paint draws the face,
 * then the glyph image picked for the state, then the caption, at the positions CalcButtonLayout
 * works out. FState holds only the press state being drawn, and State() replaces it with
 * bsDisabled while the button is disabled.
 */
#include "framework/stdctrls/SpeedButton.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/stdctrls/ControlTypes.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TSpeedButton)

// ---- Layout

TButtonContentLayout CalcButtonLayout(TSize client, TSize glyph, TSize text, TButtonLayout layout, int margin,
                                      int spacing) {
    // Work along the axis the glyph and caption follow each other on.
    const bool across = layout == blGlyphLeft || layout == blGlyphRight;
    // main measures along the glyph-caption axis and cross measures across it, so for blGlyphTop a
    // 16 x 20 size has main 20 and cross 16.
    const auto main = [across](TSize s) { return across ? s.cx : s.cy; };
    const auto cross = [across](TSize s) { return across ? s.cy : s.cx; };
    // With no caption or no glyph there is nothing to separate, so any spacing, -1 included,
    // becomes 0.
    if (text.cx == 0 || glyph.cx == 0) spacing = 0;
    const int room = main(client);
    if (margin == -1) {
        if (spacing == -1) {
            // Both -1: the free room is cut into three equal gaps. Room 75, glyph 16 and text 29
            // give margin and spacing 10, so the glyph sits at 10 and the caption at 36, ending at
            // 65 with 10 left over.
            margin = (room - main(glyph) - main(text)) / 3;
            spacing = margin;
        } else {
            // Only margin -1: glyph, spacing and text are centred as one block, and the odd pixel
            // goes to the leading gap. A 23-wide button with a 16-wide glyph and no caption gets
            // (23 - 16 + 1) / 2 = 4, leaving 3 on the far side.
            margin = (room - (main(glyph) + spacing + main(text)) + 1) / 2;
        }
    } else if (spacing == -1) {
        // Only spacing -1: what is left after the margin is split evenly between the gap before
        // the caption and the gap after it.
        spacing = (room - margin - main(glyph) - main(text)) / 2;
    }
    int glyphAt = margin;
    int textAt = margin + main(glyph) + spacing;
    // Right and bottom layouts measure the margin from the far edge and put the caption before the
    // glyph.
    if (layout == blGlyphRight || layout == blGlyphBottom) {
        glyphAt = room - margin - main(glyph);
        textAt = glyphAt - spacing - main(text);
    }
    // Each item is centred across the axis on its own, with the odd pixel above or left: a 13-high
    // caption in a 22-high button gets (22 - 13 + 1) / 2 = 5.
    const int glyphCross = (cross(client) - cross(glyph) + 1) / 2;
    const int textCross = (cross(client) - cross(text) + 1) / 2;
    if (across) return {Point(glyphAt, glyphCross), Point(textAt, textCross)};
    return {Point(glyphCross, glyphAt), Point(textCross, textAt)};
}

namespace {

TButtonLayout Mirrored(TButtonLayout layout) {
    if (layout == blGlyphLeft) return blGlyphRight;
    if (layout == blGlyphRight) return blGlyphLeft;
    return layout;
}

// Image `index` of `count` side by side in `strip`, drawn transparently.
std::unique_ptr<TBitmap> GlyphImage(const TBitmap& strip, int index, int count) {
    // Each image is the strip's width divided by count, and any remainder columns are never read.
    // A 64 x 16 strip with count 4 gives 16 x 16 images, and image 2 comes from columns 32 to 47.
    const int width = strip.GetWidth() / count;
    auto image = std::make_unique<TBitmap>();
    image->SetSize(width, strip.GetHeight());
    for (int y = 0; y < strip.GetHeight(); ++y)
        for (int x = 0; x < width; ++x) image->SetPixel(x, y, strip.GetPixel(index * width + x, y));
    image->SetTransparentColor(strip.GetTransparentColor());
    image->SetTransparent(true);
    return image;
}

// The disabled look of an image: every drawn pixel a light grey of its brightness.
void Grey(TBitmap& image) {
    const TColor transparent = image.GetTransparentColor();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const TColor c = image.GetPixel(x, y);
            if (c == transparent) continue;
            // Brightness weighs red, green and blue at 30, 59 and 11 percent; halving it and
            // adding 128 maps it into 128..255. Pure red gives luma 76 and grey 166, and white
            // stays 255.
            const int luma = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
            const int grey = 128 + luma / 2;
            image.SetPixel(x, y, RGB(grey, grey, grey));
        }
}

}  // namespace

// ---- TSpeedButton

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
    // The click comes from MouseUp; every press is a press of its own.
    TControlStyle style = ControlStyle();
    // MouseUp raises Click itself, and only when the button is released over it; with double
    // clicks excluded, two quick presses count as two clicks.
    style.Exclude(csClickEvents);
    style.Exclude(csDoubleClicks);
    SetControlStyle(style);
    // Changes to the owned bitmap that raise its change event reach GlyphChanged, which may reset
    // NumGlyphs and always repaints.
    FGlyph->SetOnChange([this](TObject*) { GlyphChanged(); });
    SetBounds(0, 0, 23, 22);
}

void TSpeedButton::DefineProperties(TPropertyDefiner<TSpeedButton>& p) {
    // AllowAllUp comes before GroupIndex because SetGroupIndex runs UpdateExclusive, which copies
    // this button's AllowAllUp to the rest of the group.
    p.Property(u"AllowAllUp", &TSpeedButton::GetAllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
    // GroupIndex before Down: a button is only Down inside a group.
    p.Property(u"GroupIndex", &TSpeedButton::GetGroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
    p.Property(u"Down", &TSpeedButton::GetDown, &TSpeedButton::SetDown).Default(false);
    p.Property(u"Caption", &TSpeedButton::GetCaption, &TSpeedButton::SetCaption).Default(String());
    p.Property(u"Flat", &TSpeedButton::GetFlat, &TSpeedButton::SetFlat).Default(false);
    // Registered with a getter only: the bitmap the button owns is used in place and never
    // replaced.
    p.Object(u"Glyph", &TSpeedButton::GetGlyph);
    p.Property(u"Layout", &TSpeedButton::GetLayout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
    p.Property(u"Margin", &TSpeedButton::GetMargin, &TSpeedButton::SetMargin).Default(-1);
    p.Property(u"NumGlyphs", &TSpeedButton::GetNumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
    p.Property(u"Spacing", &TSpeedButton::GetSpacing, &TSpeedButton::SetSpacing).Default(4);
    p.Property(u"Transparent", &TSpeedButton::GetTransparent, &TSpeedButton::SetTransparent).Default(true);
}

// ---- Settings

void TSpeedButton::SetGlyph(TBitmap* value) {
    // null empties the bitmap by sizing it to 0 x 0, so the pointer GetGlyph returns stays the
    // same.
    if (value != nullptr)
        FGlyph->Assign(value);
    else
        FGlyph->SetSize(0, 0);
}

void TSpeedButton::GlyphChanged() {
    const int width = FGlyph->GetWidth();
    const int height = FGlyph->GetHeight();
    // The width must be a whole multiple of the height: 64 x 16 gives 4 and 48 x 16 gives 3. A 40
    // x 16 or 16 x 32 bitmap, or one with zero height, gives 0, and 80 x 16 gives 5; both fail the
    // test below and leave NumGlyphs unchanged.
    const int ratio = height > 0 && width % height == 0 ? width / height : 0;
    if (!ComponentState().Contains(csLoading) && ratio >= 1 && ratio <= 4) FNumGlyphs = ratio;
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value) {
    // Out-of-range counts are clamped, not refused: 0 becomes 1 and 7 becomes 4. Invalidate runs
    // only when UpdateField returns true.
    value = std::clamp(value, 1, 4);
    if (UpdateField(FNumGlyphs, value)) Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) { if (UpdateField(FLayout, value)) Invalidate(); }

void TSpeedButton::SetMargin(int value) { if (UpdateField(FMargin, value)) Invalidate(); }

void TSpeedButton::SetSpacing(int value) { if (UpdateField(FSpacing, value)) Invalidate(); }

void TSpeedButton::SetFlat(bool value) { if (UpdateField(FFlat, value)) Invalidate(); }

void TSpeedButton::SetTransparent(bool value) { if (UpdateField(FTransparent, value)) Invalidate(); }

// ---- Down and groups

void TSpeedButton::SetDown(bool value) {
    // An ungrouped button can never latch, so a request for down turns into up, which the next
    // line then drops.
    if (FGroupIndex == 0) value = false;
    if (value == FDown) return;
    // The down button of a group without AllowAllUp will not go up, whether a click or code asks;
    // only another button going down lifts it, through UpdateExclusive.
    if (FDown && !FAllowAllUp) return;
    FDown = value;
    SetState(RestState());
    if (value) UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int value) { if (UpdateField(FGroupIndex, value)) UpdateExclusive(); }

void TSpeedButton::SetAllowAllUp(bool value) { if (UpdateField(FAllowAllUp, value)) UpdateExclusive(); }

void TSpeedButton::UpdateExclusive() {
    TWinControl* parent = Parent();
    if (FGroupIndex == 0 || parent == nullptr) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
        if (other == nullptr || other == this || other->FGroupIndex != FGroupIndex) continue;
        // A group shares one rule about all buttons being up.
        other->FAllowAllUp = FAllowAllUp;
        if (FDown && other->FDown) {
            // The fields are set directly rather than through other->SetDown, which would refuse
            // to lift a down button when AllowAllUp is false and would start UpdateExclusive again
            // from that button.
            other->FDown = false;
            other->SetState(bsUp);
        }
    }
}

// ---- State and the mouse

TButtonState TSpeedButton::State() const { return GetEnabled() ? FState : bsDisabled; }

void TSpeedButton::SetState(TButtonState value) { if (UpdateField(FState, value)) Invalidate(); }

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // self is tested after the inherited call, and the rest of the handler runs only while it
    // still refers to the button.
    TControlRef<TControl> self(this);
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self || Button != mbLeft || !GetEnabled()) return;
    // A latched button keeps showing bsExclusive while pressed; only an up button shows bsDown.
    if (!FDown) SetState(bsDown);
    FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TControlRef<TControl> self(this);
    inherited::MouseMove(Shift, X, Y);
    if (!self || !FDragging) return;
    const bool over = PtInRect(ClientRect(), Point(X, Y));
    SetState(over && !FDown ? bsDown : RestState());
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControlRef<TControl> self(this);
    inherited::MouseUp(Button, Shift, X, Y);
    if (!self || Button != mbLeft || !FDragging) return;
    FDragging = false;
    const bool clicked = PtInRect(ClientRect(), Point(X, Y));
    // A grouped button toggles. If SetDown refuses to lift the only down button, the button keeps
    // its bsExclusive look.
    if (FGroupIndex != 0 && clicked)
        SetDown(!FDown);
    else
        SetState(RestState());
    // Click comes after Down and the state are settled, so an OnClick handler reads the new Down.
    if (clicked) Click();
}

void TSpeedButton::Click() { inherited::Click(); }

void TSpeedButton::WMCancelMode(TMessage& Message) {
    // When the mouse is taken away mid-press, tracking ends and any bsDown look is dropped without
    // a click.
    FDragging = false;
    SetState(RestState());
    inherited::WMCancelMode(Message);
}

void TSpeedButton::CMEnabledChanged(TMessage& Message) {
    if (!GetEnabled()) {
        FDragging = false;
        // Assigned without a repaint: State() reports bsDisabled while the button is disabled, so
        // FState shows again only after it is re-enabled.
        FState = RestState();
    }
    inherited::CMEnabledChanged(Message);
}

void TSpeedButton::CMMouseEnter(TMessage& Message) {
    inherited::CMMouseEnter(Message);
    FMouseInControl = true;
    // Hovering changes only how a flat button looks, so only flat buttons repaint.
    if (FFlat) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& Message) {
    inherited::CMMouseLeave(Message);
    FMouseInControl = false;
    if (FFlat) Invalidate();
}

// ---- Painting

int TSpeedButton::GlyphIndex(TButtonState state, int numGlyphs) {
    switch (state) {
        case bsUp: return 0;
        // With one image the disabled look is the greyed up image (-1). With three images
        // bsExclusive borrows the down image 2, and with one or two images bsDown and bsExclusive
        // both show image 0.
        case bsDisabled: return numGlyphs >= 2 ? 1 : -1;
        case bsDown: return numGlyphs >= 3 ? 2 : 0;
        case bsExclusive: return numGlyphs >= 4 ? 3 : numGlyphs >= 3 ? 2 : 0;
    }
    return 0;
}

TSize TSpeedButton::CaptionSize() {
    // An empty caption measures 0 x 0, which makes CalcButtonLayout drop the spacing.
    if (GetCaption().empty()) return {};
    TCanvas& canvas = *Canvas();
    canvas.SetFont(GetFont());
    TRect r;
    // DT_CALCRECT fills r with the text's size without drawing; the font is set first so the size
    // matches the caption as drawn.
    canvas.DrawText(GetCaption(), r, DT_CALCRECT | DT_SINGLELINE);
    return TSize{r.Width(), r.Height()};
}

TButtonContentLayout TSpeedButton::ContentLayout() {
    // The size of one image: a 64 x 16 glyph with NumGlyphs 4 is laid out as 16 x 16, and an empty
    // glyph counts as no glyph.
    const TSize glyph = FGlyph->Empty() ? TSize{} : TSize{FGlyph->GetWidth() / FNumGlyphs, FGlyph->GetHeight()};
    const TButtonLayout layout = UseRightToLeftAlignment() ? Mirrored(FLayout) : FLayout;
    return CalcButtonLayout(TSize{GetWidth(), GetHeight()}, glyph, CaptionSize(), layout, FMargin, FSpacing);
}

void TSpeedButton::PaintFace(TCanvas& canvas, TButtonState state) {
    const TRect client = ClientRect();
    const bool pressed = state == bsDown || state == bsExclusive;
    // A non-flat button is always framed. A flat one is framed only when pressed, or hovered while
    // enabled, so a disabled flat button under the pointer stays bare.
    const bool framed = !FFlat || pressed || (FMouseInControl && state != bsDisabled);
    canvas.Brush()->SetStyle(bsSolid);
    if (pressed)
        canvas.Brush()->SetColor(cl3DLight);
    else if (framed)
        canvas.Brush()->SetColor(clBtnFace);
    else
        canvas.Brush()->SetColor(GetColor());
    // An unframed transparent button fills nothing, so the parent's painting shows behind the
    // glyph and caption.
    if (framed || !FTransparent) canvas.FillRect(client);
    if (!framed) return;
    canvas.Brush()->SetColor(clBtnShadow);
    canvas.FrameRect(client);
}

void TSpeedButton::PaintGlyph(TCanvas& canvas, TButtonState state, TPoint at) const {
    // A glyph narrower than NumGlyphs would give images zero pixels wide, so nothing is drawn.
    if (FGlyph->Empty() || FGlyph->GetWidth() < FNumGlyphs) return;
    const int index = GlyphIndex(state, FNumGlyphs);
    // Index -1 takes image 0 and greys it. Only the fresh copy is changed, so the stored strip
    // stays as it is.
    auto image = GlyphImage(*FGlyph, std::max(index, 0), FNumGlyphs);
    if (index < 0) Grey(*image);
    canvas.Draw(at.X, at.Y, *image);
}

void TSpeedButton::Paint() {
    TCanvas& canvas = *Canvas();
    const TButtonState state = State();
    PaintFace(canvas, state);
    TButtonContentLayout content = ContentLayout();
    if (state == bsDown || state == bsExclusive) {
        content.Glyph = Point(content.Glyph.X + 1, content.Glyph.Y + 1);
        content.Text = Point(content.Text.X + 1, content.Text.Y + 1);
    }
    PaintGlyph(canvas, state, content.Glyph);
    if (GetCaption().empty()) return;
    const TSize text = CaptionSize();
    TRect r = Bounds(content.Text.X, content.Text.Y, text.cx, text.cy);
    PrepareCaption(canvas, *this);
    canvas.DrawText(GetCaption(), r, DrawTextBiDiModeFlags(*this, DT_CENTER | DT_VCENTER | DT_SINGLELINE));
}

}  // namespace zelan
