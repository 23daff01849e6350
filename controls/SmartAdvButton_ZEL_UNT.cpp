/*
 * Builds a borderless panel button out of child controls: a TShape outline, a right-aligned
 * Persian caption label, a left-aligned English caption label and a right-docked picture, whose
 * clicks all go to DoClick. The enabled, disabled and border colours are kept in fields and
 * applied together by SetEnabled, which Loaded calls once the stored values have been read. Focus
 * switches the outline between a 1-pixel pen and a 3-pixel pen. Enter clicks on key-down; Space
 * clicks on key-up, and only when it was pressed while the button had the focus.
 */
#include "controls/SmartAdvButton_ZEL_UNT.h"

#include <utility>

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan::SmartAdvButton_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TSmartAdvButton_ZEL)

namespace {

constexpr TColor CaptionFontColor = 0x542E3F;

// A caption font: `size` points in CaptionFontColor, the rest TFont's.
std::unique_ptr<TFont> CaptionFont(const String& name, int size, TNotifyEvent onChange) {
    auto font = std::make_unique<TFont>();
    font->SetName(name);
    font->SetSize(size);
    font->SetColor(CaptionFontColor);
    font->SetOnChange(std::move(onChange));
    return font;
}

// Two spaces on each side keep the captions away from the edges.
String Padded(const String& caption) { return u"  " + caption + u"  "; }

}  // namespace

TSmartAdvButton_ZEL::TSmartAdvButton_ZEL(TComponent* AOwner)
    : inherited(AOwner),
      FPicture(std::make_unique<TPicture>()),
      FFont_Caption(CaptionFont(u"IRYekan", 8, [this](TObject* Sender) { ChangeFont_Caption(Sender); })),
      FFont_Caption_EN(CaptionFont(u"Tahoma", 10, [this](TObject* Sender) { ChangeFont_Caption_EN(Sender); })) {
    SetCaption(String());
    SetTabStop(true);
    SetParentBackground(false);
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    SetBorderStyle(bsNone);
    inherited::SetColor(FEnableColor);  // ParentColor goes off with it
    SetCursor(crHandPoint);
    SetShowCaption(false);
    GetMargins()->SetBounds(7, 0, 0, 0);
    SetWidth(100);
    // The children must exist before the caption setters below, which write straight into FLabel
    // and FLabel_EN.
    CreateChildren();
    SetCaption_FA(DefaultCaption_FA);
    SetCaption_EN(u"F1");
}

void TSmartAdvButton_ZEL::CreateChildren() {
    FBorder = new TShape(this);
    FBorder->SetParent(this);
    FBorder->SetBounds(0, 0, GetWidth(), GetHeight());
    // Anchored on all four sides so the outline follows resizes; the clear brush leaves the inside
    // unpainted.
    FBorder->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    FBorder->GetBrush()->SetStyle(bsClear);
    SetBorder(FBorderColor, 1);

    // The Persian caption reads right to left but stays at the right edge in
    // any form.
    FLabel = NewCaption(alClient, taRightJustify, *FFont_Caption);
    FLabel->SetAutoSize(false);
    FLabel->SetBiDiMode(bdRightToLeftNoAlign);
    FLabel_EN = NewCaption(alLeft, taCenter, *FFont_Caption_EN);

    FImage = new TImage(this);
    FImage->SetParent(this);
    FImage->SetAlign(alRight);
    FImage->SetCenter(true);
    FImage->SetAutoSize(true);
    // Zero width until a picture is shown, so no empty strip takes room.
    FImage->SetWidth(0);
    FImage->SetOnClick([this](TObject* Sender) { DoClick(Sender); });
}

TLabel* TSmartAdvButton_ZEL::NewCaption(TAlign align, TAlignment alignment, TFont& font) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetAlign(align);
    label->SetAlignment(alignment);
    label->SetLayout(tlCenter);
    // Transparent, so the border under it shows.
    label->SetTransparent(true);
    label->SetFont(&font);
    label->SetOnClick([this](TObject* Sender) { DoClick(Sender); });
    return label;
}

void TSmartAdvButton_ZEL::DefineProperties(TPropertyDefiner<TSmartAdvButton_ZEL>& p) {
    using T = TSmartAdvButton_ZEL;
    p.Object(u"Picture", &T::GetPicture);
    // Color_Button is stored only when it is not clWhite, and is read back through SetColor.
    p.Color(u"Color_Button", &T::GetColor_Button, &T::SetColor).Default(clWhite);
    p.Color(u"BorderColor", &T::GetBorderColor, &T::SetBorderColor);
    p.Color(u"BorderColor_Focused", &T::GetBorderColor_Focused, &T::SetBorderColor_Focused);
    p.Object(u"Font_Caption", &T::GetFont_Caption);
    p.Object(u"Font_Caption_EN", &T::GetFont_Caption_EN);
    p.Property(u"Caption_FA", &T::GetCaption_FA, &T::SetCaption_FA);
    p.Property(u"Caption_EN", &T::GetCaption_EN, &T::SetCaption_EN);
    PublishSettingManager(p);
}

// ---- Settings

void TSmartAdvButton_ZEL::SetPicture(TPicture* Value) {
    // A null picture hides the strip but leaves FPicture's contents as they were.
    if (Value == nullptr) {
        FImage->SetWidth(0);
        return;
    }
    FPicture->Assign(Value);
    ShowPicture();
    Repaint();
}

void TSmartAdvButton_ZEL::ShowPicture() {
    FImage->SetPicture(FPicture.get());
    // The image's auto-size keeps its old size for an empty picture; the
    // button shows no strip for one.
    if (FPicture->GetWidth() == 0 || FPicture->GetHeight() == 0) FImage->SetWidth(0);
}

void TSmartAdvButton_ZEL::SetColor(TColor Value) {
    // While the button is disabled the colour is only remembered; SetEnabled applies it once the
    // button is enabled again.
    if (GetEnabled()) inherited::SetColor(Value);
    FEnableColor = Value;
}

void TSmartAdvButton_ZEL::SetBorderColor(TColor Value) {
    FBorder->GetPen()->SetColor(Value);
    // Kept so that SetEnabled and DoExit can restore this colour later.
    FBorderColor = Value;
}

void TSmartAdvButton_ZEL::SetCaption_FA(const String& Value) {
    FCaption_FA = Value;
    FLabel->SetCaption(Padded(Value));
}

void TSmartAdvButton_ZEL::SetCaption_EN(const String& Value) {
    FCaption_EN = Value;
    FLabel_EN->SetCaption(Padded(Value));
}

void TSmartAdvButton_ZEL::ApplyCaptionFont(TLabel& label, TFont& font) {
    label.SetFont(&font);
    // After the font is copied, its colour is replaced by CaptionColor of the source font.
    label.GetFont()->SetColor(CaptionColor(font));
}

void TSmartAdvButton_ZEL::SetBorder(TColor color, int width) {
    FBorder->GetPen()->SetColor(color);
    FBorder->GetPen()->SetWidth(width);
}

void TSmartAdvButton_ZEL::SetEnabled(bool Value) {
    TControlRef<TControl> self(this);
    inherited::SetEnabled(Value);
    if (!self) return;
    // The state is read back after the inherited call instead of taking Value. It picks the
    // background, the outline pen and both caption colours, and it hides the picture while the
    // button is disabled.
    const bool enabled = GetEnabled();
    inherited::SetColor(enabled ? FEnableColor : FDiableColor);
    FBorder->GetPen()->SetColor(enabled ? FBorderColor : FBorderColor_Disabled);
    FLabel->GetFont()->SetColor(CaptionColor(*FFont_Caption));
    FLabel_EN->GetFont()->SetColor(CaptionColor(*FFont_Caption_EN));
    FImage->SetVisible(enabled);
}

void TSmartAdvButton_ZEL::Loaded() {
    inherited::Loaded();
    ShowPicture();
    // The stored colours and state were read one by one; settle the scheme.
    SetEnabled(GetEnabled());
    Repaint();
}

// ---- Focus, clicks and keys

void TSmartAdvButton_ZEL::DoEnter() {
    TControlRef<TControl> self(this);
    inherited::DoEnter();
    // A focused button gets a 3-pixel outline in the focused colour.
    if (self) SetBorder(FBorderColor_Focused, 3);
}

void TSmartAdvButton_ZEL::DoExit() {
    // The armed Space is cleared first, so releasing it after the focus has moved away does not
    // click.
    FSpaceDown = false;
    TControlRef<TControl> self(this);
    inherited::DoExit();
    if (self) SetBorder(FBorderColor, 1);
}

void TSmartAdvButton_ZEL::Click() {
    TControlRef<TControl> self(this);
    // Focus is taken first; SetFocus can run enter handlers that free the button, hence the guard
    // before clicking.
    if (CanFocus()) SetFocus();
    if (self) inherited::Click();
}

void TSmartAdvButton_ZEL::KeyDown(Word& Key, TShiftState Shift) {
    TControlRef<TControl> self(this);
    // Space arms a click only while the button has the focus and Alt is not held; every Space
    // key-down sets the flag again.
    if (Key == VK_SPACE) FSpaceDown = Focused() && !Shift.Contains(ssAlt);
    // Enter clicks at once on key-down, before the inherited handler sees the key.
    if (Key == VK_RETURN && Focused()) Click();
    if (self) inherited::KeyDown(Key, Shift);
}

void TSmartAdvButton_ZEL::KeyUp(Word& Key, TShiftState Shift) {
    TControlRef<TControl> self(this);
    // std::exchange reads and clears the flag in one step, so one press gives at most one click;
    // the decision is taken before the inherited KeyUp runs.
    const bool click = Key == VK_SPACE && std::exchange(FSpaceDown, false) && Focused();
    inherited::KeyUp(Key, Shift);
    if (self && click) Click();
}

void TSmartAdvButton_ZEL::WMGetDlgCode(TMessage& Message) {
    inherited::WMGetDlgCode(Message);
    // Arrow keys are added to whatever code the inherited handler returned.
    Message.Result |= DLGC_WANTARROWS;
}

}  // namespace zelan::SmartAdvButton_ZEL_UNT
