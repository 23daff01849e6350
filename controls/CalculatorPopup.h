#pragma once
// The parts of the numeric edits' drop-down calculator: its look settings,
// its keys, the panel that holds them, and the drop button that opens it.
// Each numeric-edit unit derives its own named types from these (see
// SmartEditCore.h); the calculator's arithmetic is CalculatorEngine.h.
//
// Layout. The panel holds a grid of 5 columns and 4 rows of keys, each key
// BW x BH pixels with a 2-pixel gap, and a sixth column of up to four extra
// keys when any extra caption is set:
//
//       7    8    9    /    C    [Extra1]
//       4    5    6    -    %    [Extra2]
//       1    2    3    *   +/-   [Extra3]
//       0   000   .    +    =    [Extra4]
//
// The panel is n x (BW + 2) + 4 wide (n = 5 or 6) and 4 x (BH + 2) + 4 high.
// The decimal-point key is left out of an integer edit; its cell stays.

#include <array>
#include <memory>

#include "controls/CalculatorEngine.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/GraphicsObjects.h"
#include "framework/stdctrls/SpeedButton.h"
#include "framework/ui/Controls.h"

namespace zelan {

// The look of the calculator: key size and colours, the panel's colour, the
// keys' font and flat style, and an optional background bitmap for the keys.
// Form data always carries all seven values.
class TCalculatorLookBase : public TPersistent {
public:
    // Keys 24 x 24 in clBtnFace, white panel, "ZelanNum" -12 bold Arabic, not flat.
    TCalculatorLookBase();
    ~TCalculatorLookBase() override;

    // Copies all seven values from a look of the same class; any other
    // source is ignored.
    void Assign(TPersistent* Source) override;

    TBitmap* GetButtonBkg() const { return FButtonBkg.get(); }
    void SetButtonBkg(TBitmap* Value) { FButtonBkg->Assign(Value); }
    int GetButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value) { FButtonWidth = Value; }
    int GetButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int Value) { FButtonHeight = Value; }
    TColor GetButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor Value) { FButtonColor = Value; }
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TFont* GetFont() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool GetFlat() const { return FFlat; }
    void SetFlat(bool Value) { FFlat = Value; }

    // Publishes ButtonWidth, ButtonHeight, ButtonColor, Color, Flat, Font,
    // ButtonBkg, in that order, none with a stored default.
    template <class T>
    static void PublishLook(TPropertyDefiner<T>& p) {
        p.Property(u"ButtonWidth", &T::GetButtonWidth, &T::SetButtonWidth);
        p.Property(u"ButtonHeight", &T::GetButtonHeight, &T::SetButtonHeight);
        p.Property(u"ButtonColor", &T::GetButtonColor, &T::SetButtonColor);
        p.Property(u"Color", &T::GetColor, &T::SetColor);
        p.Property(u"Flat", &T::GetFlat, &T::SetFlat);
        p.Object(u"Font", &T::GetFont);
        p.Object(u"ButtonBkg", &T::GetButtonBkg);
    }

private:
    std::unique_ptr<TBitmap> FButtonBkg;
    int FButtonWidth = 24;
    int FButtonHeight = 24;
    TColor FButtonColor = clBtnFace;
    TColor FColor = clWhite;
    std::unique_ptr<TFont> FFont;
    bool FFlat = false;
};

// A calculator key: a speed button whose own caption stays empty; Caption is
// drawn centred over the face, 4 pixels right of the middle (2 more right
// and down while pressed). Its Tag is its CalcKey.
class TCalculatorKey : public TSpeedButton {
public:
    explicit TCalculatorKey(TComponent* AOwner) : TSpeedButton(AOwner) {}

    const String& GetCaption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }

protected:
    void Paint() override;

private:
    String FCaption;
};

// The content of the drop-down: the keys on a grey-framed panel whose key
// cells are filled in ButtonColor. It takes Tab and the arrows as ordinary
// keys; its characters and key-downs go to the engine of the edit that
// opened it.
class TCalculatorPanel : public TCustomControl {
public:
    explicit TCalculatorPanel(TComponent* AOwner);

    int GetButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value) { FButtonWidth = Value; }
    int GetButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int Value) { FButtonHeight = Value; }
    TColor GetButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor Value) { FButtonColor = Value; }
    // Whether extra key n (1 to 4) exists; other n read false and are not stored.
    bool GetEx(int n) const { return n >= 1 && n <= 4 && FEx[n - 1]; }
    void SetEx(int n, bool b) {
        if (n >= 1 && n <= 4) FEx[n - 1] = b;
    }

    // Makes the keys with `newKey` (the unit's key class, owned by this
    // panel), binds their clicks to `engine` and sizes the panel (see the top
    // of this file). `extras` are the four extra captions; `fraction` keeps
    // the decimal-point key; `zeros` is what the zeros key appends.
    void Build(const std::function<TCalculatorKey*(TComponent*)>& newKey, const TCalculatorLookBase& look,
               const std::array<String, 4>& extras, bool fraction, StringView zeros, TCalculatorEngine& engine);
    // The key with tag `tag` (CalcKey), or null for an extra key that is not there.
    TCalculatorKey* GetKey(int tag) const { return tag >= 0 && tag < CalcKey::Count ? sp[tag] : nullptr; }

    // The engine the panel's keys and keystrokes drive (set by Build).
    TCalculatorEngine* Engine() const { return FEngine; }

protected:
    void Paint() override;
    // Characters to the engine's window form (CalcChange first).
    void KeyPress(Char& Key) override;
    // Tab and Insert close, Backspace removes the last character, Enter is
    // the Enter character.
    void KeyDown(Word& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void CMWantSpecialKey(TMessage& Message) override;

private:
    TCalculatorKey* AddKey(const std::function<TCalculatorKey*(TComponent*)>& newKey, const TCalculatorLookBase& look,
                           int tag, const String& caption, int column, int row);

    int FButtonWidth = 24;
    int FButtonHeight = 24;
    TColor FButtonColor = clBtnFace;
    std::array<bool, 4> FEx{};
    std::array<TCalculatorKey*, CalcKey::Count> sp{};  // by tag; owned as components
    TCalculatorEngine* FEngine = nullptr;
};

// The drop button at the edit's left end. A click first focuses
// FocusControl when it can take the focus and lacks it, then clicks.
class TDropButton : public TSpeedButton {
public:
    // Arrow cursor.
    explicit TDropButton(TComponent* AOwner);

    TWinControl* GetFocusControl() const { return FFocusControl.Get(); }
    void SetFocusControl(TWinControl* Value) { FFocusControl = Value; }

protected:
    void Click() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TComponentRef<TWinControl> FFocusControl{this};
};

}  // namespace zelan
