/*
 * Publishes the scrolling container with a border. BorderSize tells the base class how wide the
 * border is, and PaintControl draws it over everything the base painted.
 */
#include "framework/stdctrls/ScrollBox.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TScrollBox)

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    SetControlStyle(ControlStyle() | TControlStyle{csAcceptsControls});
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::DefineProperties(TPropertyDefiner<TScrollBox>& p) {
    p.Property(u"BorderStyle", &TScrollBox::GetBorderStyle, &TScrollBox::SetBorderStyle).Default(bsSingle);
}

void TScrollBox::SetBorderStyle(TBorderStyle value) {
    value = value == bsNone ? bsNone : bsSingle;
    if (!UpdateField(FBorderStyle, value)) return;
    // Realign because BorderSize changes with the style.
    Realign();
    Invalidate();
}

void TScrollBox::PaintControl(TCanvas& canvas) {
    inherited::PaintControl(canvas);
    // The frame covers the whole control in its own coordinates, drawn in clBtnShadow.
    TRect frame = Bounds(0, 0, GetWidth(), GetHeight());
    Frame3D(canvas, frame, clBtnShadow, clBtnShadow, BorderSize());
}

}  // namespace zelan
