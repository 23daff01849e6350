/*
 * Implements the panel's settings, its frame and its painting. Each setter stores its value
 * through UpdateField and acts only when the value changed. Caption settings repaint. Frame
 * settings go through FrameChanged, which also realigns the children, because AdjustClientRect
 * shrinks their area by FrameWidth. Paint draws the frame from the outside in with Frame3D, and
 * each call leaves r inside what it drew. The caption is then drawn in what remains.
 */
#include "framework/stdctrls/Panel.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TCustomPanel)
ZELAN_IMPLEMENT_CLASS(TPanel)

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // Parent background is on from the start, so a new panel paints no face of its own.
    SetControlStyle(ControlStyle() | TControlStyle{csAcceptsControls, csOpaque, csParentBackground});
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::DefineProperties(TPropertyDefiner<TCustomPanel>& p) {
    p.Property(u"Alignment", &TCustomPanel::GetAlignment, &TCustomPanel::SetAlignment).Default(taCenter);
    p.Property(u"BevelInner", &TCustomPanel::GetBevelInner, &TCustomPanel::SetBevelInner).Default(bvNone);
    p.Property(u"BevelOuter", &TCustomPanel::GetBevelOuter, &TCustomPanel::SetBevelOuter).Default(bvRaised);
    p.Property(u"BevelWidth", &TCustomPanel::GetBevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
    p.Property(u"BorderStyle", &TCustomPanel::GetBorderStyle, &TCustomPanel::SetBorderStyle).Default(bsNone);
    p.Property(u"BorderWidth", &TCustomPanel::GetBorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
    p.Property(u"Caption", &TCustomPanel::GetCaption, &TCustomPanel::SetCaption).Default(String());
    p.Republish<TColor>(u"Color").Default(clBtnFace);
    p.Property(u"ParentBackground", &TCustomPanel::GetParentBackground, &TCustomPanel::SetParentBackground)
        .Default(true);
    p.Property(u"ShowCaption", &TCustomPanel::GetShowCaption, &TCustomPanel::SetShowCaption).Default(true);
    p.Property(u"VerticalAlignment", &TCustomPanel::GetVerticalAlignment, &TCustomPanel::SetVerticalAlignment)
        .Default(taVerticalCenter);
}

// ---- Settings

void TCustomPanel::SetShowCaption(bool value) { if (UpdateField(FShowCaption, value)) Invalidate(); }

void TCustomPanel::SetAlignment(TAlignment value) { if (UpdateField(FAlignment, value)) Invalidate(); }

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment value) {
    if (UpdateField(FVerticalAlignment, value)) Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) { if (UpdateField(FBevelInner, value)) FrameChanged(); }

void TCustomPanel::SetBevelOuter(TBevelCut value) { if (UpdateField(FBevelOuter, value)) FrameChanged(); }

void TCustomPanel::SetBevelWidth(int value) {
    // Negative widths are stored as 0. Setting -3 when the width is already 0 is no change and
    // triggers nothing.
    value = std::max(value, 0);
    if (UpdateField(FBevelWidth, value)) FrameChanged();
}

void TCustomPanel::SetBorderWidth(int value) {
    value = std::max(value, 0);
    if (UpdateField(FBorderWidth, value)) FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
    // Every value other than bsNone is stored as bsSingle before the comparison.
    value = value == bsNone ? bsNone : bsSingle;
    if (UpdateField(FBorderStyle, value)) FrameChanged();
}

void TCustomPanel::SetParentBackground(bool value) {
    // This setting is kept in the control style, not in a field, so the flag is switched in a copy
    // of the style and the copy is set back.
    if (GetParentBackground() == value) return;
    TControlStyle style = ControlStyle();
    if (value)
        style.Include(csParentBackground);
    else
        style.Exclude(csParentBackground);
    SetControlStyle(style);
    Invalidate();
}

void TCustomPanel::FrameChanged() {
    // Realign comes first because the children's area depends on FrameWidth.
    Realign();
    Invalidate();
}

// ---- Layout and painting

int TCustomPanel::FrameWidth() const {
    // bsSingle, BorderWidth 2, two bevels that are not bvNone and BevelWidth 1 give 1 + 2 + 1 + 1
    // = 5.
    int width = (FBorderStyle == bsNone ? 0 : 1) + FBorderWidth;
    if (FBevelOuter != bvNone) width += FBevelWidth;
    if (FBevelInner != bvNone) width += FBevelWidth;
    return width;
}

void TCustomPanel::AdjustClientRect(TRect& Rect) const {
    inherited::AdjustClientRect(Rect);
    const int frame = FrameWidth();
    // With a frame of 5, a 185 x 41 client area leaves 175 x 31 for the children.
    InflateRect(Rect, -frame, -frame);
}

void TCustomPanel::Paint() {
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    const TColor face = GetColor();
    // The border is one pixel of clWindowFrame on all four sides.
    if (FBorderStyle != bsNone) Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
    if (FBevelOuter != bvNone) {
        const TBevelColors outer = BevelColors(FBevelOuter, face);
        Frame3D(canvas, r, outer.TopLeft, outer.BottomRight, FBevelWidth);
    }
    // The border width is the panel's own face, like the area inside.
    if (GetParentBackground())
        InflateRect(r, -FBorderWidth, -FBorderWidth);
    else
        Frame3D(canvas, r, face, face, FBorderWidth);
    if (FBevelInner != bvNone) {
        const TBevelColors inner = BevelColors(FBevelInner, face);
        Frame3D(canvas, r, inner.TopLeft, inner.BottomRight, FBevelWidth);
    }
    // r now lies inside the inner bevel. It is filled only when the panel paints its own
    // background.
    if (!GetParentBackground()) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(face);
        canvas.FillRect(r);
    }
    if (!FShowCaption || GetCaption().empty()) return;
    // Indexed by the enum's ordinal, so the array follows that order: top, bottom, centre.
    static constexpr TTextFormat vertical[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
    // Horizontal placement comes from Alignment, always on one line, with the flags mirrored for
    // right-to-left.
    const TTextFormat flags = DrawTextBiDiModeFlags(
        *this, AlignmentToFlags(FAlignment) | vertical[FVerticalAlignment] | DT_SINGLELINE);
    PrepareCaption(canvas, *this);
    canvas.DrawText(GetCaption(), r, flags);
}

}  // namespace zelan
