#pragma once
// The advanced button: a flat push button built from a panel. From left to
// right it shows a short caption (Caption_EN, typically the shortcut key,
// "F1" by default), the Persian caption (Caption_FA) filling the rest and
// aligned to the right, and an optional picture at the right edge; a border
// shape over the whole button is 1 pixel wide, and 3 pixels in
// BorderColor_Focused while the button has the focus.
//
// Clicking any part of it, or Enter while it has the focus, focuses the
// button and raises OnClick once. Enabling and disabling switch the whole
// colour scheme: background, border, both captions and the picture's
// visibility.
//
// Event order: DoEnter / DoExit raise OnEnter / OnExit first and change the
// border afterwards; KeyDown clicks on Enter before OnKeyDown runs. Space
// clicks when it is released, as on every push button (a Space pressed
// before the button had the focus, or released after it left, clicks
// nothing).
//
// Its setting manager is only stored.

#include <memory>

#include "framework/graphics/Bitmap.h"
#include "framework/stdctrls/Image.h"
#include "framework/stdctrls/Label.h"
#include "framework/stdctrls/Panel.h"
#include "framework/stdctrls/Shape.h"
#include "style/StyledControl.h"

namespace zelan::SmartAdvButton_ZEL_UNT {

class TSmartAdvButton_ZEL : public TStyledControl<TPanel> {
    ZELAN_COMPONENT(TSmartAdvButton_ZEL, TStyledControl<TPanel>)

public:
    // The Persian caption a new button shows.
    static constexpr const char16_t* DefaultCaption_FA = u"دکمه";

    // 100 pixels wide, white, a tab stop with a hand cursor, no bevels, the
    // panel's own caption hidden; border $DDCAD3 one pixel wide; captions
    // DefaultCaption_FA in "IRYekan" 8 pt and "F1" in "Tahoma" 10 pt, both
    // $542E3F; no picture.
    explicit TSmartAdvButton_ZEL(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TSmartAdvButton_ZEL>& p);

    // Writing copies the given picture into Picture and the image, and
    // repaints; an empty picture leaves the image zero-wide. Null instead
    // makes the image zero-wide and keeps Picture.
    TPicture* GetPicture() const { return FPicture.get(); }
    void SetPicture(TPicture* Value);

    // Color_Button: the background while enabled. A disabled button keeps its
    // disabled background and shows the new colour when enabled again. (The
    // name hides TControl::SetColor here, as Color_Button is this class's
    // colour; Color remains the panel's current background.)
    TColor GetColor_Button() const { return FEnableColor; }
    void SetColor(TColor Value);
    // The border colour of an enabled button without the focus; written, it
    // shows at once in any state.
    TColor GetBorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    // The border colour while focused, from the next focus entry on.
    TColor GetBorderColor_Focused() const { return FBorderColor_Focused; }
    void SetBorderColor_Focused(TColor Value) { FBorderColor_Focused = Value; }

    // The captions' fonts. Writing copies the given font; every change
    // reaches the caption at once, whose colour stays silver while the
    // button is disabled.
    TFont* GetFont_Caption() const { return FFont_Caption.get(); }
    void SetFont_Caption(TFont* Value) { FFont_Caption->Assign(Value); }
    TFont* GetFont_Caption_EN() const { return FFont_Caption_EN.get(); }
    void SetFont_Caption_EN(TFont* Value) { FFont_Caption_EN->Assign(Value); }

    // The captions as given; each shows with two spaces on either side.
    const String& GetCaption_FA() const { return FCaption_FA; }
    void SetCaption_FA(const String& Value);
    const String& GetCaption_EN() const { return FCaption_EN; }
    void SetCaption_EN(const String& Value);

    // The control's state, then its colour scheme (also when the state does
    // not change).
    void SetEnabled(bool Value) override;

    // Focuses the button (when it can take the focus), then raises OnClick.
    void Click() override;

protected:
    void Loaded() override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    // The panel's answer with DLGC_WANTARROWS added.
    void WMGetDlgCode(TMessage& Message) override;

private:
    // The image shows Picture, sized to it; an empty picture gives width 0.
    void ShowPicture();
    friend class TSmartAdvButton_ZEL_TestApi;

    // A click on a child is a click on the button.
    void DoClick(TObject* Sender) { Click(); }
    // Copy a caption font to its label.
    void ChangeFont_Caption(TObject* Sender) { ApplyCaptionFont(*FLabel, *FFont_Caption); }
    void ChangeFont_Caption_EN(TObject* Sender) { ApplyCaptionFont(*FLabel_EN, *FFont_Caption_EN); }
    // The label gets a copy of `font`, in silver while the button is disabled.
    void ApplyCaptionFont(TLabel& label, TFont& font);
    // A caption's colour: its font's while enabled, silver while disabled.
    TColor CaptionColor(const TFont& font) const { return GetEnabled() ? font.GetColor() : FDisableLableColor; }
    void SetBorder(TColor color, int width);
    // The border shape, the two caption labels and the image.
    void CreateChildren();
    // A caption label in `font`, vertically centred, whose clicks are the button's.
    TLabel* NewCaption(TAlign align, TAlignment alignment, TFont& font);

    bool FSpaceDown = false;
    TShape* FBorder = nullptr;
    TLabel* FLabel = nullptr;
    TLabel* FLabel_EN = nullptr;
    TImage* FImage = nullptr;
    std::unique_ptr<TPicture> FPicture;
    std::unique_ptr<TFont> FFont_Caption;
    std::unique_ptr<TFont> FFont_Caption_EN;
    TColor FBorderColor = 0xDDCAD3;
    TColor FBorderColor_Focused = 0x65354B;
    TColor FBorderColor_Disabled = 0xF2F2F2;
    TColor FDisableLableColor = clSilver;
    TColor FEnableColor = clWhite;
    TColor FDiableColor = 0xF9F9F9;
    String FCaption_FA;
    String FCaption_EN;
};

}  // namespace zelan::SmartAdvButton_ZEL_UNT
