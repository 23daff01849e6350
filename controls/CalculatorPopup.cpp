/*
 * Builds and paints the calculator drop-down: a panel of speed-button keys on a grid of four rows.
 * The grid has five columns, or six when any of the four extra keys has a caption. Each key's
 * click passes its tag to the engine. The panel's own KeyPress and KeyDown pass typed characters
 * and keys to WindowChar and WindowKeyDown. TCalculatorLookBase carries the look that Build reads,
 * and TDropButton gives focus to its focus control before its click runs.
 */
#include "controls/CalculatorPopup.h"

#include "controls/HouseFont.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Messages.h"
#include "framework/ui/VirtualKeys.h"
#include "style/SmartSettingManager_ZEL_UNT.h"

namespace zelan {
namespace {

// Key positions are Gap + index × (size + Gap). With a width of 30, column 2 starts at 2 + 64 =
// 66.
constexpr int Gap = 2;           // between keys and around the grid
constexpr int CaptionShift = 4;  // the caption sits this far right of the middle
constexpr int PressedShift = 2;  // and moves this far right and down while pressed
constexpr int StandardColumns = 5;
constexpr int Rows = 4;

// The standard keys by row and column (see the header).
constexpr int KeyGrid[Rows][StandardColumns] = {
    {7, 8, 9, CalcKey::Divide, CalcKey::Clear},
    {4, 5, 6, CalcKey::Subtract, CalcKey::Percent},
    {1, 2, 3, CalcKey::Multiply, CalcKey::Sign},
    {0, CalcKey::Zeros, CalcKey::Point, CalcKey::Add, CalcKey::Equals},
};

// The caption of a standard key; the zeros key's comes from the dialect.
String StandardCaption(int tag, StringView zeros) {
    // Every caption carries trailing spaces, which together with CaptionShift keep the text off
    // the middle.
    if (tag >= 0 && tag <= 9) return String(1, static_cast<Char>(u'0' + tag)) + u"  ";
    switch (tag) {
        case CalcKey::Add: return u"+  ";
        case CalcKey::Subtract: return u"-  ";
        case CalcKey::Multiply: return u"*  ";
        case CalcKey::Divide: return u"/  ";
        case CalcKey::Sign: return u"+/-  ";
        case CalcKey::Point: return u".  ";
        case CalcKey::Clear: return u"C  ";
        case CalcKey::Equals: return u"=  ";
        case CalcKey::Percent: return u"%  ";
        default: break;
    }
    // "000 " with one space; the two-zeros key keeps two.
    return String(zeros) + (zeros.size() >= 3 ? u" " : u"  ");
}

}  // namespace

// ---- TCalculatorLookBase -------------------------------------------------------

TCalculatorLookBase::TCalculatorLookBase()
    : FButtonBkg(std::make_unique<TBitmap>()),
      FFont(std::make_unique<SmartSettingManager_ZEL_UNT::TStyleFont>(u"ZelanNum", -12)) {}

TCalculatorLookBase::~TCalculatorLookBase() = default;

void TCalculatorLookBase::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TCalculatorLookBase*>(Source);
    // Only a source of exactly the same class is copied; any other source leaves this look
    // unchanged.
    if (source == nullptr || source->ClassType() != ClassType()) return;
    SetButtonBkg(source->GetButtonBkg());
    FButtonWidth = source->FButtonWidth;
    FButtonHeight = source->FButtonHeight;
    FButtonColor = source->FButtonColor;
    FColor = source->FColor;
    SetFont(source->GetFont());
    FFlat = source->FFlat;
}

// ---- TCalculatorKey ------------------------------------------------------------

void TCalculatorKey::Paint() {
    TSpeedButton::Paint();
    TRect r = Offset(ClientRect(), CaptionShift, 0);
    // The base paints first, then the caption is drawn over it 4 pixels right of centre, and a
    // further 2 right and 2 down while pressed.
    if (State() == bsDown) r = Offset(r, PressedShift, PressedShift);
    TCanvas& canvas = *Canvas();
    canvas.SetFont(GetFont());
    canvas.DrawText(FCaption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- TCalculatorPanel ----------------------------------------------------------

TCalculatorPanel::TCalculatorPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // Digits and operators read left to right, whatever the edit's direction.
    SetBiDiMode(bdLeftToRight);
    SetParentBiDiMode(false);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetTabStop(true);
}

TCalculatorKey* TCalculatorPanel::AddKey(const std::function<TCalculatorKey*(TComponent*)>& newKey,
                                         const TCalculatorLookBase& look, int tag, const String& caption, int column,
                                         int row) {
    TCalculatorKey* key = newKey(this);
    key->SetTag(tag);
    key->SetCaption(caption);
    // The panel is the key's owner.
    key->SetBounds(Gap + column * (FButtonWidth + Gap), Gap + row * (FButtonHeight + Gap), FButtonWidth,
                   FButtonHeight);
    key->SetFlat(look.GetFlat());
    key->SetFont(look.GetFont());
    key->SetParentFont(false);
    if (!look.GetButtonBkg()->Empty()) {
        key->SetGlyph(look.GetButtonBkg());
        // Example: a 40-pixel bitmap and a font size of 12 give a spacing of -20 - 6 = -26.
        key->SetSpacing(-(look.GetButtonBkg()->GetWidth() / 2) - (look.GetFont()->GetSize() / 2));
        key->SetMargin(0);
    }
    key->SetOnClick([this, key](TObject*) {
        // FEngine is checked at click time, so with no engine set a click does nothing.
        if (FEngine != nullptr) FEngine->KeyClicked(static_cast<int>(key->Tag()), key);
    });
    key->SetParent(this);
    return key;
}

void TCalculatorPanel::Build(const std::function<TCalculatorKey*(TComponent*)>& newKey, const TCalculatorLookBase& look,
                             const std::array<String, 4>& extras, bool fraction, StringView zeros,
                             TCalculatorEngine& engine) {
    // Only a pointer is kept, so the engine must stay alive while keys can be clicked.
    FEngine = &engine;
    FButtonWidth = look.GetButtonWidth();
    FButtonHeight = look.GetButtonHeight();
    // The cell colour is the button colour without a background bitmap, and the look's colour with
    // one.
    FButtonColor = look.GetButtonBkg()->Empty() ? look.GetButtonColor() : look.GetColor();
    bool anyExtra = false;
    for (int n = 1; n <= 4; ++n) {
        SetEx(n, !extras[n - 1].empty());
        anyExtra = anyExtra || GetEx(n);
    }
    const int columns = anyExtra ? StandardColumns + 1 : StandardColumns;
    // With width 30 and height 25, five columns give 5 × 32 + 4 = 164 by 4 × 27 + 4 = 112.
    SetBounds(GetLeft(), GetTop(), columns * (FButtonWidth + Gap) + 2 * Gap, Rows * (FButtonHeight + Gap) + 2 * Gap);

    // Extra key n goes in column index 5, row n - 1; sp is indexed by tag.
    for (int n = 1; n <= 4; ++n)
        if (GetEx(n))
            sp[CalcKey::Extra1 + n - 1] =
                AddKey(newKey, look, CalcKey::Extra1 + n - 1, extras[n - 1] + u" ", StandardColumns, n - 1);
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < StandardColumns; ++column) {
            const int tag = KeyGrid[row][column];
            sp[tag] = AddKey(newKey, look, tag, StandardCaption(tag, zeros), column, row);
        }
    // The point key is hidden in an edit that takes no fraction.
    sp[CalcKey::Point]->SetVisible(fraction);
}

void TCalculatorPanel::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.Pen()->SetColor(clGray);
    canvas.Brush()->SetColor(GetColor());
    canvas.Rectangle(ClientRect());
    canvas.Pen()->SetColor(FButtonColor);
    canvas.Brush()->SetColor(FButtonColor);
    for (int k = 1; k <= StandardColumns + 1; ++k)
        for (int j = 1; j <= Rows; ++j) {
            // No cell under the clear key, nor where an extra key is missing.
            if ((k == StandardColumns && j == 1) || (k == StandardColumns + 1 && !GetEx(j))) continue;
            // With width 30 and height 25, cell (1,1) spans (2,2) to (32,27): the key's own
            // rectangle.
            canvas.Rectangle((FButtonWidth + Gap) * (k - 1) + Gap, (FButtonHeight + Gap) * (j - 1) + Gap,
                             (FButtonWidth + Gap) * k, (FButtonHeight + Gap) * j);
        }
    // The brush is put back to the panel colour after the cells are drawn.
    canvas.Brush()->SetColor(GetColor());
}

void TCalculatorPanel::KeyPress(Char& Key) {
    TControlRef<TCalculatorPanel> self(this);
    TCustomControl::KeyPress(Key);
    // `self` is tested after the base handler, so the engine is not reached through a panel that
    // went away during it. A Key of 0 means the base consumed it.
    if (self && Key != 0 && FEngine != nullptr) FEngine->WindowChar(Key);
}

void TCalculatorPanel::KeyDown(Word& Key, TShiftState Shift) {
    TControlRef<TCalculatorPanel> self(this);
    TCustomControl::KeyDown(Key, Shift);
    if (!self || Key == 0 || FEngine == nullptr) return;
    // Enter reaches a drop-down's content as a key: it is the window's Enter character.
    if (Key == VK_RETURN)
        FEngine->WindowChar(13);
    else
        FEngine->WindowKeyDown(Key);
}

// Asking for Tab and the arrows lets Tab reach KeyDown instead of moving focus.
void TCalculatorPanel::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB; }

void TCalculatorPanel::CMWantSpecialKey(TMessage& Message) {
    const auto key = static_cast<Word>(Message.WParam);
    if (key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)
        Message.Result = 1;
    else
        TCustomControl::CMWantSpecialKey(Message);
}

// ---- TDropButton ---------------------------------------------------------------

TDropButton::TDropButton(TComponent* AOwner) : TSpeedButton(AOwner) { SetCursor(crArrow); }

void TDropButton::Click() {
    TWinControl* focusControl = FFocusControl.Get();
    TControlRef<TDropButton> self(this);
    // Focusing may run handlers, so `self` is checked before the base click.
    if (focusControl != nullptr && focusControl->CanFocus() && !focusControl->Focused()) focusControl->SetFocus();
    if (self) TSpeedButton::Click();
}

void TDropButton::Notification(TComponent* AComponent, TOperation Operation) {
    TSpeedButton::Notification(AComponent, Operation);
    // Clearing the reference keeps Click from using a removed control.
    if (Operation == opRemove && AComponent == FFocusControl.Get()) FFocusControl = nullptr;
}

}  // namespace zelan
