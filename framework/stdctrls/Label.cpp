#include "framework/stdctrls/Label.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/Platform.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TCustomLabel)
ZELAN_IMPLEMENT_CLASS(TLabel)

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() | TControlStyle{csOpaque});
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::DefineProperties(TPropertyDefiner<TCustomLabel>& p) {
    p.Property(u"Alignment", &TCustomLabel::GetAlignment, &TCustomLabel::SetAlignment).Default(taLeftJustify);
    p.Property(u"AutoSize", &TCustomLabel::GetAutoSize, &TCustomLabel::SetAutoSize).Default(true);
    p.Property(u"Caption", &TCustomLabel::GetCaption, &TCustomLabel::SetCaption).Default(String());
    p.Property(u"FocusControl", &TCustomLabel::GetFocusControl, &TCustomLabel::SetFocusControl);
    p.Property(u"Layout", &TCustomLabel::GetLayout, &TCustomLabel::SetLayout).Default(tlTop);
    p.Property(u"ShowAccelChar", &TCustomLabel::GetShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
    p.Property(u"Transparent", &TCustomLabel::GetTransparent, &TCustomLabel::SetTransparent).Default(false);
    p.Property(u"WordWrap", &TCustomLabel::GetWordWrap, &TCustomLabel::SetWordWrap).Default(false);
}

// ---- Settings

void TCustomLabel::SetAlignment(TAlignment value) { if (UpdateField(FAlignment, value)) Invalidate(); }

void TCustomLabel::SetLayout(TTextLayout value) { if (UpdateField(FLayout, value)) Invalidate(); }

void TCustomLabel::SetAutoSize(bool value) { if (UpdateField(FAutoSize, value)) AdjustBounds(); }

void TCustomLabel::SetWordWrap(bool value) {
    if (!UpdateField(FWordWrap, value)) return;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    if (!UpdateField(FShowAccelChar, value)) return;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
    if (!UpdateField(FTransparent, value)) return;
    // Only an opaque label covers its whole area; a transparent one lets the
    // parent paint underneath.
    TControlStyle style = ControlStyle();
    if (value)
        style.Exclude(csOpaque);
    else
        style.Include(csOpaque);
    SetControlStyle(style);
    Invalidate();
}

// ---- Size

TTextFormat TCustomLabel::TextFlags() const {
    TTextFormat flags = AlignmentToFlags(FAlignment);
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    return DrawTextBiDiModeFlags(*this, flags);
}

void TCustomLabel::DoDrawText(TCanvas& canvas, TRect& rect, TTextFormat flags) {
    PrepareCaption(canvas, *this);
    const String& caption = GetCaption();
    const bool blank = caption.empty() || (!(flags & DT_NOPREFIX) && caption == u"&");
    // An empty caption measures as a blank, so the label keeps a line's height.
    if (blank && !(flags & DT_CALCRECT)) return;
    canvas.DrawText(blank ? StringView(u" ") : StringView(caption), rect, flags);
}

TSize TCustomLabel::TextSize() {
    TRect r = ClientRect();
    if (!FWordWrap) r.Right = r.Left;
    DoDrawText(*Canvas(), r, TextFlags() | DT_CALCRECT);
    return TSize{r.Width(), r.Height()};
}

void TCustomLabel::AdjustBounds() {
    // Not while form data is read (Loaded sizes once for all of it), but from
    // Loaded on: a subclass that restyles itself there is sized by its new font.
    if (!ComponentState().Contains(csReading)) ApplyAutoSize();
}

void TCustomLabel::ApplyAutoSize() {
    // Without a window system there are no text metrics to size by.
    if (!FAutoSize || FAdjusting || !WindowSystemInstalled()) return;
    TFlagGuard adjusting(FAdjusting);
    const TSize size = TextSize();
    const int width = FWordWrap ? GetWidth() : size.cx;
    int left = GetLeft();
    if (EffectiveAlignment(*this, FAlignment) == taRightJustify) left += GetWidth() - width;
    SetBounds(left, GetTop(), width, size.cy);
}

void TCustomLabel::Loaded() {
    inherited::Loaded();
    // csLoading is still set here, and the loaded text and font need a size.
    ApplyAutoSize();
}

void TCustomLabel::Resize() {
    inherited::Resize();
    // A wrapped text reflows when the width changes, so its height follows.
    if (FWordWrap) AdjustBounds();
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
    inherited::CMTextChanged(Message);
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
    inherited::CMFontChanged(Message);
    AdjustBounds();
}

// ---- Painting

void TCustomLabel::Paint() {
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    if (!FTransparent) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(GetColor());
        canvas.FillRect(client);
    }
    TRect r = client;
    const TTextFormat flags = TextFlags();
    if (FLayout != tlTop) {
        TRect measured = client;
        DoDrawText(canvas, measured, flags | DT_CALCRECT);
        const int free = client.Height() - measured.Height();
        r.Top += FLayout == tlCenter ? free / 2 : free;
    }
    DoDrawText(canvas, r, flags);
}

}  // namespace zelan
