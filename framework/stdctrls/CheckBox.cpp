/*
 * Paints check boxes and maps a click to the next state. TCheckControl places a MarkSize-square
 * mark and the caption in the client area according to Alignment and the bidi mode. It fills the
 * background, leaves the mark to the abstract PaintMark, draws the caption and puts the focus
 * rectangle around the caption or the mark. TCustomCheckBox holds the three-state value:
 * ButtonClicked calls Toggle, Toggle calls SetState, and SetState repaints and raises OnClick
 * except while loading.
 */
#include "framework/stdctrls/CheckBox.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TCheckControl)
ZELAN_IMPLEMENT_CLASS(TCustomCheckBox)
ZELAN_IMPLEMENT_CLASS(TCheckBox)

// ---- TCheckControl

TCheckControl::TCheckControl(TComponent* AOwner) : TButtonControl(AOwner) {}

void TCheckControl::DefineProperties(TPropertyDefiner<TCheckControl>& p) {
    p.Property(u"Alignment", &TCheckControl::GetAlignment, &TCheckControl::SetAlignment).Default(taRightJustify);
}

void TCheckControl::SetAlignment(TAlignment value) { if (UpdateField(FAlignment, value)) Invalidate(); }

TColor TCheckControl::PrepareMark(TCanvas& canvas) const {
    const bool enabled = GetEnabled();
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(enabled ? clBtnShadow : clGrayText);
    canvas.Brush()->SetStyle(bsSolid);
    // The face is lighter while the button is pushed, so a held mouse or Space press shows on the
    // mark.
    canvas.Brush()->SetColor(!enabled ? clBtnFace : Pressed() ? cl3DLight : clWindow);
    return enabled ? clWindowText : clGrayText;
}

// While form data is being read, setting Checked or State must not fire OnClick handlers.
bool TCheckControl::ClicksEnabled() const { return !ComponentState().Contains(csLoading); }

TCheckControl::TFaceLayout TCheckControl::FaceLayout() const {
    const TRect client = ClientRect();
    // Any value other than taLeftJustify, taCenter included, is treated as taRightJustify.
    const TAlignment captionSide = FAlignment == taLeftJustify ? taLeftJustify : taRightJustify;
    const bool markAtLeft = EffectiveAlignment(*this, captionSide) == taRightJustify;
    // Example: a 97 x 17 client gives top = (17 - 13) / 2 = 2. With the mark at the left, the mark
    // is Bounds(0, 2, 13, 13) and the text runs from x 17 to 97. Otherwise the mark starts at x 84
    // and the text is 0 to 80.
    const int top = (client.Height() - MarkSize) / 2;
    const int textWidth = client.Width() - MarkSize - MarkSpacing;
    if (markAtLeft) return {Bounds(0, top, MarkSize, MarkSize), Rect(MarkSize + MarkSpacing, 0, client.Right, client.Bottom)};
    return {Bounds(client.Right - MarkSize, top, MarkSize, MarkSize), Rect(0, 0, textWidth, client.Bottom)};
}

void TCheckControl::Paint() {
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(GetColor());
    canvas.FillRect(client);
    const TFaceLayout layout = FaceLayout();
    PaintMark(canvas, layout.Mark);
    // The caption hugs the mark; the bidi flags mirror this with the mark.
    const TTextFormat side = FAlignment == taLeftJustify ? DT_RIGHT : DT_LEFT;
    const TRect text = PaintCaption(canvas, layout.Text, side | DT_VCENTER | DT_SINGLELINE);
    if (!Focused()) return;
    // Without a caption (a linked label may show it elsewhere) the mark
    // carries the focus rectangle.
    const TRect around = IsRectEmpty(text) ? Inflated(layout.Mark, 2, 2) : Inflated(text, 1, 1);
    // Clipped to the client area, so a caption or mark near the edge still gets a visible, partial
    // focus rectangle.
    TRect focus;
    if (IntersectRect(focus, around, client)) canvas.DrawFocusRect(focus);
}

// ---- TCustomCheckBox

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TCheckControl(AOwner) { SetBounds(0, 0, 97, 17); }

// Checked is stored for the two-state values, and State is stored only for cbGrayed, which Checked
// cannot express.
void TCustomCheckBox::DefineProperties(TPropertyDefiner<TCustomCheckBox>& p) {
    p.Property(u"AllowGrayed", &TCustomCheckBox::GetAllowGrayed, &TCustomCheckBox::SetAllowGrayed).Default(false);
    // Checked and State say the same; each is written only where the other cannot.
    p.Property(u"Checked", &TCustomCheckBox::GetChecked, &TCustomCheckBox::SetChecked).Default(false);
    p.Property(u"State", &TCustomCheckBox::GetState, &TCustomCheckBox::SetState)
        .Default(cbUnchecked)
        .Stored([](const TCustomCheckBox& c) { return c.GetState() == cbGrayed; });
}

void TCustomCheckBox::SetState(TCheckBoxState value) {
    // Setting the same state again neither repaints nor raises OnClick.
    if (!UpdateField(FState, value)) return;
    Invalidate();
    if (ClicksEnabled()) Click();
}

void TCustomCheckBox::Toggle() {
    switch (FState) {
        // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it,
        // unchecked and checked alternate.
        case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::PaintMark(TCanvas& canvas, const TRect& r) {
    const TColor ink = PrepareMark(canvas);
    canvas.Rectangle(r);
    // The grayed mark is a square inset 3 pixels from the outline; the checked mark is a 2-pixel
    // tick whose points are offsets within the 13-pixel square.
    if (FState == cbGrayed) {
        canvas.Brush()->SetColor(ink);
        canvas.FillRect(Inflated(r, -3, -3));
    } else if (FState == cbChecked) {
        canvas.Pen()->SetColor(ink);
        canvas.Pen()->SetWidth(2);
        const TPoint tick[] = {Point(r.Left + 3, r.Top + 6), Point(r.Left + 5, r.Top + 9), Point(r.Left + 10, r.Top + 3)};
        canvas.Polyline(tick);
    }
}

}  // namespace zelan
