#pragma once
// The label: a windowless caption painted by its parent. It can size itself
// to its text, align and wrap it, mirror for right-to-left users, and name
// the windowed control it describes (FocusControl).

#include "framework/stdctrls/ControlTypes.h"
#include "framework/ui/Controls.h"

namespace zelan {

class TCustomLabel : public TGraphicControl {
    ZELAN_COMPONENT(TCustomLabel, TGraphicControl)

public:
    // 65 x 17, AutoSize on, left-justified, top layout, opaque.
    explicit TCustomLabel(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TCustomLabel>& p);

    const String& GetCaption() const { return GetText(); }
    void SetCaption(const String& value) { SetText(value); }

    // The horizontal place of the text; mirrored in right-to-left alignment.
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // The vertical place of the text block.
    TTextLayout GetLayout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    // While on, the label takes the size of its text whenever the text, font,
    // word wrap or accelerator setting changes. Without word wrap both sides
    // follow the text; a label whose text lies at its right edge (see
    // EffectiveAlignment) keeps that edge where it is and grows leftwards.
    // With word wrap the width stays and only the height follows. Without a
    // window system installed the label keeps its size.
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // "&x" underlines x instead of showing the "&" ("&&" shows one).
    bool GetShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    // A transparent label paints only its text; the parent shows around it.
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // The control the label describes; it reads as null once that control
    // is destroyed.
    TWinControl* GetFocusControl() const { return FFocusControl.Get(); }
    void SetFocusControl(TWinControl* value) { FFocusControl.Set(value); }

    // The size the text needs: the wrapped height at the current width with
    // word wrap, the extent of its lines without. An empty caption measures
    // as one blank, so an empty label keeps a line's height.
    TSize TextSize();

protected:
    void Paint() override;
    void Loaded() override;
    void Resize() override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;

    // Measures (DT_CALCRECT in `flags`) or draws the caption in `rect` with
    // the label's font; every measurement and the painting go through here.
    virtual void DoDrawText(TCanvas& canvas, TRect& rect, TTextFormat flags);
    // The DT_ flags of the label's settings, bidi mode included.
    TTextFormat TextFlags() const;
    // Applies AutoSize now (nothing while form data is read or with AutoSize off).
    void AdjustBounds();

private:
    void ApplyAutoSize();

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    bool FAdjusting = false;
    TComponentRef<TWinControl> FFocusControl{this};
};

class TLabel : public TCustomLabel {
    ZELAN_COMPONENT(TLabel, TCustomLabel)

public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

}  // namespace zelan
