#pragma once
// The numeric and currency edit, shared by the two numeric-edit units
// (SmartEdit_ZEL_UNT and SmartEdit_ZEL_UNT_ZEL). Each unit declares its edit
// and its own companion types with ZELAN_SMART_EDIT_UNIT; the units differ
// only in their TSmartEditDialect.
//
// Content. The displayed text is the only store of the content: Value parses
// it on reading (Persian and Arabic-Indic digits read as digits; text that is
// no number reads 0) and writes it back in the general number format, kept to
// Precision decimals (ties to even). A currency edit groups its integer part
// with "," after every change of the text, keeping the caret at its distance
// from the end, and its decimal point is always "." (a typed locale separator
// is inserted as "."); numeric and text edits use the locale's separator.
// The edit's own actions never leave a numeric or currency edit empty.
//
// Key filter (KeyPress), in this order; a refused key beeps and goes no further:
//   read-only: refused; Enter in a text edit: dropped silently;
//   with spin range checking (SpinButtons.Visible or ValidateRange): only
//     digits, signs, space, the decimal point and control keys but Enter;
//   calculator mode: the calculator's edit keys act (the key then goes on,
//     and the filter refuses those that are no number, as the classic edit did);
//   text edit: the inherited handling (OnKeyPress, insertion);
//   the decimal point of an integer edit or one with Precision 0 is dropped;
//   anything but a digit of any script, the decimal point and Backspace: refused;
//   a digit after a full fraction (caret after the point, Precision digits
//     there): refused;
//   a digit on "0" or after a calculator result replaces the text; Backspace
//     on one character leaves "0"; the decimal point after one character is
//     appended; a second decimal point: refused;
//   otherwise the inherited handling (OnKeyPress, insertion).
//
// Focus. Entry: AutoSelect (not with the left button down), OnEnter, the
// setting manager's focused colour, the text recorded. Exit: OnExit, the
// unfocused colour, clamping to the spin range, then OnEditValueChange when
// the text differs from the one recorded. SetValue and PostEditValue report
// and record too.
//
// Children. At the left end the edit shows either the calculator's drop
// button (Calculator True; it wins) or the library's spin button pair
// (SpinButtons.Visible); the text's formatting rectangle starts after it.
//
// Calculator. It drops down on the framework's drop-down host, under the
// edit or above it, with a new panel each time; the focus stays in the edit.
// While it is open the characters typed go to the calculator (its window
// keys), as do Enter, Backspace and Insert; Esc, a press elsewhere and focus
// loss close it. The drop button toggles it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "controls/CalculatorEngine.h"
#include "controls/CalculatorPopup.h"
#include "controls/SmartSpin_ZEL_UNT.h"
#include "framework/classes/Enums.h"
#include "framework/classes/Properties.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/DropDown.h"
#include "style/StyledControl.h"

namespace zelan {

class TCustomSmartEdit;

// The edit types, value types and amount units; each unit has its own
// enumerations with these ordinals.
enum class TEditKind : std::uint8_t { String, Numeric, Currency };
enum class TValueKind : std::uint8_t { Int, Float };
enum class TAmountKind : std::uint8_t { None, Rial, Toman };

// (Sender, idx, value): an extra calculator key; the handler may change value.
using TSmartEditExtraEvent = std::function<void(TObject* Sender, int idx, Extended& value)>;

// Where the two numeric edits differ.
struct TSmartEditDialect {
    TCalculatorDialect Calculator;
    // Insert opens the calculator (and, closing it too, toggles it); otherwise Ctrl+F12 opens it.
    bool InsertOpensCalculator;
};
// TSmartEdit's: Ctrl+F12, "000", Space types the zeros, Enter continues the entry.
inline constexpr TSmartEditDialect SmartEditDialect{ThreeZerosDialect, false};
// TSmartEdit_ZEL's: Insert, "00", no Space shortcut, Enter leaves a result to replace.
inline constexpr TSmartEditDialect TwinEditDialect{TwoZerosDialect, true};

// The spin settings: a step and a range that the edit enforces while the
// spin buttons show or range validation is on. MinValue equal to MaxValue
// means no range.
class TSpinSettings : public TPersistent {
public:
    // Increment 1, range 1 to 999999, hidden, no validation.
    explicit TSpinSettings(TCustomSmartEdit& control) : FControl(control) {}

    // From settings of the same class: the five values as plain values (a
    // changed Visible shows at the edit's next layout); others are ignored.
    void Assign(TPersistent* Source) override;

    int GetIncrement() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }
    int GetMinValue() const { return FMinValue; }
    void SetMinValue(int Value) { FMinValue = Value; }
    int GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value) { FMaxValue = Value; }
    bool GetVisible() const { return FVisible; }
    // Shows or hides the spin buttons now (the drop button keeps priority).
    void SetVisible(bool Value);
    bool GetValidateRange() const { return FValidateRange; }
    void SetValidateRange(bool Value) { FValidateRange = Value; }
    // Visible or ValidateRange: the edit keeps to the range.
    bool Checking() const { return FVisible || FValidateRange; }
    // `x` clamped to the range; unchanged when MinValue equals MaxValue.
    Extended CheckValue(Extended x) const;

    template <class T>
    static void PublishSpin(TPropertyDefiner<T>& p) {
        p.Property(u"Increment", &T::GetIncrement, &T::SetIncrement).Default(1);
        p.Property(u"MaxValue", &T::GetMaxValue, &T::SetMaxValue);
        p.Property(u"MinValue", &T::GetMinValue, &T::SetMinValue);
        p.Property(u"Visible", &T::GetVisible, &T::SetVisible);
        p.Property(u"ValidateRange", &T::GetValidateRange, &T::SetValidateRange).Default(false);
    }

private:
    TCustomSmartEdit& FControl;
    int FIncrement = 1;
    int FMinValue = 1;
    int FMaxValue = 999999;
    bool FVisible = false;
    bool FValidateRange = false;
};

// The captions of the four extra calculator keys; an empty caption, no key.
class TExtraCaptions : public TPersistent {
public:
    // From captions of the same class; others are ignored.
    void Assign(TPersistent* Source) override;

    const String& GetExtra1() const { return fExtra1; }
    void SetExtra1(const String& Value) { fExtra1 = Value; }
    const String& GetExtra2() const { return fExtra2; }
    void SetExtra2(const String& Value) { fExtra2 = Value; }
    const String& GetExtra3() const { return fExtra3; }
    void SetExtra3(const String& Value) { fExtra3 = Value; }
    const String& GetExtra4() const { return fExtra4; }
    void SetExtra4(const String& Value) { fExtra4 = Value; }
    std::array<String, 4> Captions() const { return {fExtra1, fExtra2, fExtra3, fExtra4}; }

    template <class T>
    static void PublishCaptions(TPropertyDefiner<T>& p) {
        p.Property(u"Extra1", &T::GetExtra1, &T::SetExtra1).Default(String());
        p.Property(u"Extra2", &T::GetExtra2, &T::SetExtra2).Default(String());
        p.Property(u"Extra3", &T::GetExtra3, &T::SetExtra3).Default(String());
        p.Property(u"Extra4", &T::GetExtra4, &T::SetExtra4).Default(String());
    }

private:
    String fExtra1;
    String fExtra4;
    String fExtra2;
    String fExtra3;
};

// The " ریال" and " تومان" an amount unit appends to the amount in words.
inline constexpr StringView RialSuffix = u" \u0631\u06CC\u0627\u0644";
inline constexpr StringView TomanSuffix = u" \u062A\u0648\u0645\u0627\u0646";
// The error of Calculator := True on a text edit.
inline constexpr StringView CalculatorNeedsNumberText =
    u"\u0627\u06CC\u0646 \u062E\u0635\u06CC\u0635\u0647 \u0641\u0642\u0637 \u0628\u0631\u0627\u06CC \u062D\u0627\u0644\u062A "
    u"\u0639\u062F\u062F\u06CC \u0642\u0627\u0628\u0644 \u0627\u0633\u062A\u0641\u0627\u062F\u0647 \u0627\u0633\u062A";
// The drop button's hint, "calculator".
inline constexpr StringView CalculatorHint = u"\u0645\u0627\u0634\u06CC\u0646 \u062D\u0633\u0627\u0628";

// The shared implementation. See the top of this file.
class TCustomSmartEdit : public TStyledControl<TCustomEdit>, private ICalculatorHost {
    friend class TSpinSettings;
    friend class TSmartEditTestApi;

public:
    ~TCustomSmartEdit() override;

    // The text as a number (see the top of this file).
    Extended GetValue() const;
    // Kept to Precision decimals (ties to even), clamped to the spin range
    // while it is checked, written in the general number format; then
    // OnEditValueChange when the text differs from the one last recorded,
    // which it becomes.
    void SetValue(Extended v);

    std::uint8_t GetPrecision() const { return FPrecision; }
    // Only stored: it counts from the next key or SetValue.
    void SetPrecision(std::uint8_t Value) { FPrecision = Value; }
    bool GetCalculator() const { return FCalculator; }
    // True on a text edit raises EInvalidOperation with a Persian message and
    // changes nothing.
    void SetCalculator(bool Value);
    bool GetEditorEnabled() const { return FEditorEnabled; }
    // False makes the edit read-only.
    void SetEditorEnabled(bool Value);
    Char GetPasswordChar() const { return FPasswordChar; }
    // A password edit is single-line (its formatting rectangle is ignored).
    void SetPasswordChar(Char Value);
    // The edit and both child buttons.
    void SetEnabled(bool Value) override;
    TBitmap* GetButtonGlyph() const { return FButton->GetGlyph(); }
    void SetButtonGlyph(TBitmap* Value) { FButton->SetGlyph(Value); }

    // True for an empty text, and for "0" in a numeric or currency edit.
    bool IsEmpty() const;
    // Empty, then "0" in a numeric or currency edit.
    void Clear() override;
    // The amount in Persian words (empty for a text edit, or for a text that is
    // no plain number), followed by the amount unit's name when it has one.
    String Alphabetic() const;
    // Records the text and raises OnEditValueChange whether or not it changed.
    void PostEditValue();

    const TNotifyEvent& GetOnEditValueChange() const { return FOnEditValueChange; }
    void SetOnEditValueChange(TNotifyEvent Value) { FOnEditValueChange = std::move(Value); }
    const TNotifyEvent& GetOnClickBtn() const { return FOnClickBtn; }
    void SetOnClickBtn(TNotifyEvent Value) { FOnClickBtn = std::move(Value); }
    const TSmartEditExtraEvent& GetOnExtraButtonClick() const { return FOnExtraButtonClick; }
    void SetOnExtraButtonClick(TSmartEditExtraEvent Value) { FOnExtraButtonClick = std::move(Value); }

    // Opens the calculator under the edit (above it when there is no room);
    // nothing when it is open already.
    void ShowCalculator();
    bool CalculatorOpen() const { return FDropDown.IsOpen(); }
    // The calculator's panel (the last one made), or null.
    TCalculatorPanel* CalculatorPanel() const { return FCalcForm.Get(); }
    const TDropDown& CalculatorDropDown() const { return FDropDown; }
    const TCalculatorEngine& Calculator() const { return FEngine; }
    SmartSpin_ZEL_UNT::TSpinButton* SpinButton() const { return FSpinButton; }
    // The decimal point of this edit's text: "." for a currency edit, else
    // the locale's.
    Char DecimalPoint() const;
    // The least height: the font's character height plus a quarter of the
    // smaller of it and the system font's.
    int GetMinHeight() const;

    // Reads the package's bitmap resource `Name` into the drop button's glyph.
    void LoadResource(StringView Name);
    // True while the drop button shows the package's "Calc" glyph, which form
    // data then leaves out.
    bool HasBuiltInGlyph() const;

    // Reports nothing: the child buttons are parts of the edit, never written to form data.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

protected:
    TCustomSmartEdit(TComponent* AOwner, const TSmartEditDialect& dialect);
    // The unit's objects, made by TSmartEditT's constructor.
    void Attach(TSpinSettings* spin, TExtraCaptions* extras, TCalculatorLookBase* look, TDropButton* button);

    TEditKind EditKind() const { return FEditType; }
    void SetEditKind(TEditKind t);
    TValueKind ValueKind() const { return FValueType; }
    void SetValueKind(TValueKind t);
    TAmountKind AmountKind() const { return FAmountUnit; }
    void SetAmountKind(TAmountKind u) { FAmountUnit = u; }
    TSpinSettings* SpinSettings() const { return FSpinButtons.get(); }
    TExtraCaptions* ExtraCaptions() const { return FExtraButtons.get(); }
    TCalculatorLookBase* Look() const { return FCalculatorLook.get(); }
    TDropButton* DropButton() const { return FButton; }

    // The unit's key and panel classes.
    virtual TCalculatorKey* NewCalculatorKey(TComponent* AOwner) = 0;
    virtual TCalculatorPanel* NewCalculatorPanel(TComponent* AOwner) = 0;

    // The spin range filter's characters (see the top of this file).
    virtual bool IsValidChar(Char Key);
    // The drop button: opens the calculator, or closes it when it is open,
    // then OnClickBtn.
    virtual void BtnClick(TObject* Sender);
    // Runs first at every calculator key click and window character; for descendants.
    virtual void CalcChange() override {}
    // Steps Value by Increment; a beep when read-only.
    void UpClick(TObject* Sender);
    void DownClick(TObject* Sender);
    Extended CheckValue(Extended x) const { return FSpinButtons->CheckValue(x); }

    void Change() override;
    void KeyPress(Char& Key) override;
    // While the calculator is open Backspace and Insert are its keys.
    void KeyDown(Word& Key, TShiftState Shift) override;
    void DoEnter() override;
    void CMEnter(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void WMKeyDown(TMessage& Message) override;
    void WMPaste(TMessage& Message) override;
    void WMCut(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) override;
    void ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) override;

private:
    // ICalculatorHost
    String CalcDisplay() const override { return GetText(); }
    void SetCalcDisplay(const String& text) override { SetText(text); }
    bool CalcIsCurrency() const override { return FEditType == TEditKind::Currency; }
    bool CalcTakesFraction() const override { return FValueType == TValueKind::Float; }
    Char CalcDecimalSeparator() const override { return DecimalPoint(); }
    void CalcNegativeAmount(const String& text) override;
    void CalcRefused() override;
    void CalcClose() override;
    void CalcCaretToEnd() override;
    void CalcExtraKey(TObject* key, int idx, Extended& value) override;

    bool IsNumberEdit() const { return FEditType != TEditKind::String; }
    // The caret after the decimal point with Precision digits behind it.
    bool IsValidPrecision() const;
    // The key filter after the calculator's keys; see the top of this file.
    void FilterNumberKey(Char& Key);
    // Sets the text and puts the caret at `caret` with nothing selected.
    void SetTextAndCaret(const String& text, int caret);
    // Places the children and the formatting rectangle (after window
    // creation, size changes and changes of Calculator or SpinButtons.Visible).
    void SetEditRect();
    void LayoutChildren();
    void SpinVisibilityChanged();
    // A balloon under the edit; `icon` as ShowTooltipMessageA's IconType.
    void ShowBalloon(int icon, StringView title, const String& text);
    // Makes the calculator's panel and keys.
    TCalculatorPanel* BuildCalculator();
    void FireEditValueChange();

    TSmartEditDialect FDialect;
    TCalculatorEngine FEngine;
    String FOldValue;
    SmartSpin_ZEL_UNT::TSpinButton* FSpinButton = nullptr;
    TDropButton* FButton = nullptr;
    bool FEditorEnabled = true;
    TNotifyEvent FOnClickBtn;
    TControlRef<TCalculatorPanel> FCalcForm;
    std::unique_ptr<TCalculatorLookBase> FCalculatorLook;
    std::unique_ptr<TExtraCaptions> FExtraButtons;
    TSmartEditExtraEvent FOnExtraButtonClick;
    bool FCalculator = false;
    TValueKind FValueType = TValueKind::Float;
    TEditKind FEditType = TEditKind::String;
    std::uint8_t FPrecision = 0;
    TNotifyEvent FOnEditValueChange;
    std::unique_ptr<TSpinSettings> FSpinButtons;
    bool FEnabled = true;
    Char FPasswordChar = 0;
    TAmountKind FAmountUnit = TAmountKind::None;
    // Last: it frees the pop-up, with the panel, while the edit still exists.
    TDropDown FDropDown{*this};
};

// The edit of one unit. `Unit` names the unit's companion types (declared by
// ZELAN_SMART_EDIT_UNIT) and its dialect.
template <class Unit>
class TSmartEditT : public TCustomSmartEdit {
public:
    using TEditType = typename Unit::EditType;
    using TValueType = typename Unit::ValueType;
    using TAmountUnit = typename Unit::AmountUnit;
    using TSpinButtons = typename Unit::SpinButtons;
    using TExtraButtons = typename Unit::ExtraButtons;
    using TCalculatorLook = typename Unit::CalculatorLook;
    using TDropCalculatorButton = typename Unit::DropCalculatorButton;

    // Right-to-left, "ZelanNum" 14 pixels bold, a text edit with a float
    // value type, Precision 0, no calculator, the drop button and the spin
    // button hidden and without a parent.
    explicit TSmartEditT(TComponent* AOwner) : TCustomSmartEdit(AOwner, Unit::Dialect) {
        Attach(new TSpinButtons(*this), new TExtraButtons, new TCalculatorLook, new TDropCalculatorButton(this));
    }

    TEditType GetEditType() const { return static_cast<TEditType>(EditKind()); }
    // From a text edit to a number edit the text becomes "0"; MaxLength 0
    // becomes 15 (numeric) or 19 (currency), and back to text 15 or 19
    // becomes 0; the text is ungrouped or grouped; a text edit loses its
    // calculator and spin buttons.
    void SetEditType(TEditType Value) { SetEditKind(static_cast<TEditKind>(Value)); }
    TValueType GetValueType() const { return static_cast<TValueType>(ValueKind()); }
    // From float to integer a number edit's value is cut toward zero.
    void SetValueType(TValueType Value) { SetValueKind(static_cast<TValueKind>(Value)); }
    TAmountUnit GetAmountUnit() const { return static_cast<TAmountUnit>(AmountKind()); }
    void SetAmountUnit(TAmountUnit Value) { SetAmountKind(static_cast<TAmountKind>(Value)); }

    TSpinButtons* GetSpinButtons() const { return static_cast<TSpinButtons*>(SpinSettings()); }
    // Copies the values; the edit keeps its own object.
    void SetSpinButtons(TSpinButtons* Value) { SpinSettings()->Assign(Value); }
    TExtraButtons* GetExtraButtons() const { return static_cast<TExtraButtons*>(ExtraCaptions()); }
    void SetExtraButtons(TExtraButtons* Value) { ExtraCaptions()->Assign(Value); }
    TCalculatorLook* GetCalculatorLook() const { return static_cast<TCalculatorLook*>(Look()); }
    void SetCalculatorLook(TCalculatorLook* Value) { Look()->Assign(Value); }
    TDropCalculatorButton* GetButton() const { return static_cast<TDropCalculatorButton*>(DropButton()); }

    // Published in this order, then the edit's own.
    template <class T>
    static void PublishSmartEdit(TPropertyDefiner<T>& p) {
        p.Property(u"EditType", &T::GetEditType, &T::SetEditType);
        p.Property(u"ValueType", &T::GetValueType, &T::SetValueType).Default(TValueType::vtFloat);
        p.Property(u"Precision", &T::GetPrecision, &T::SetPrecision).Default(std::uint8_t{0});
        p.Property(u"Calculator", &T::GetCalculator, &T::SetCalculator);
        p.Property(u"EditorEnabled", &T::GetEditorEnabled, &T::SetEditorEnabled).Default(true);
        p.Property(u"PasswordChar", &T::GetPasswordChar, &T::SetPasswordChar);
        T::PublishSettingManager(p);
        p.Property(u"Text", &T::GetText, &T::SetText).Default(String());
        p.Object(u"CalculatorLook", &T::GetCalculatorLook);
        p.Object(u"SpinButtons", &T::GetSpinButtons);
        p.Object(u"ExtraButtons", &T::GetExtraButtons);
        p.Object(u"ButtonGlyph", &T::GetButtonGlyph).Stored([](const T& e) { return !e.HasBuiltInGlyph(); });
        p.Property(u"AmountUnit", &T::GetAmountUnit, &T::SetAmountUnit).Default(TAmountUnit::auNone);
        p.Property(u"OnEditValueChange", &T::GetOnEditValueChange, &T::SetOnEditValueChange);
        p.Property(u"OnClickBtn", &T::GetOnClickBtn, &T::SetOnClickBtn);
        p.Property(u"OnExtraButtonClick", &T::GetOnExtraButtonClick, &T::SetOnExtraButtonClick);
        DefineEditProperties(p);
        p.Property(u"AutoSelect", &T::GetAutoSelect, &T::SetAutoSelect).Default(true);
    }

protected:
    TCalculatorKey* NewCalculatorKey(TComponent* AOwner) override { return new typename Unit::CalculatorButton(AOwner); }
    TCalculatorPanel* NewCalculatorPanel(TComponent* AOwner) override { return new typename Unit::TabForm(AOwner); }
};

}  // namespace zelan

// Declares a numeric-edit unit in the current namespace: its companion types
// TEditType (etString, etNumeric, etCurrency), TValueType (vtInt, vtFloat),
// TAmountUnit (auNone, auRial, auToman), TExtraButtonClickEvent,
// TSpinButtons, TExtraButtons, TCalculatorLook, TCalculatorButton,
// TDropCalculatorButton, TTabForm; TSmartEditUnit, which names them and
// `dialect` for TSmartEditT; and the edit class `EditClass` itself, whose
// published properties are PublishSmartEdit's. ZELAN_IMPLEMENT_SMART_EDIT_UNIT
// goes in the unit's .cpp.
#define ZELAN_SMART_EDIT_UNIT(EditClass, dialect)                                                              \
    ZELAN_ENUM(TEditType, std::uint8_t, etString, etNumeric, etCurrency)                                       \
    ZELAN_ENUM(TValueType, std::uint8_t, vtInt, vtFloat)                                                       \
    ZELAN_ENUM(TAmountUnit, std::uint8_t, auNone, auRial, auToman)                                             \
    using TExtraButtonClickEvent = ::zelan::TSmartEditExtraEvent;                                              \
    class TSpinButtons : public ::zelan::TSpinSettings {                                                       \
        ZELAN_CLASS(TSpinButtons, ::zelan::TSpinSettings)                                                      \
    public:                                                                                                    \
        using ::zelan::TSpinSettings::TSpinSettings;                                                          \
        static void DefineProperties(::zelan::TPropertyDefiner<TSpinButtons>& p) { PublishSpin(p); }          \
    };                                                                                                         \
    class TExtraButtons : public ::zelan::TExtraCaptions {                                                     \
        ZELAN_CLASS(TExtraButtons, ::zelan::TExtraCaptions)                                                    \
    public:                                                                                                    \
        static void DefineProperties(::zelan::TPropertyDefiner<TExtraButtons>& p) { PublishCaptions(p); }     \
    };                                                                                                         \
    class TCalculatorLook : public ::zelan::TCalculatorLookBase {                                              \
        ZELAN_CLASS(TCalculatorLook, ::zelan::TCalculatorLookBase)                                             \
    public:                                                                                                    \
        static void DefineProperties(::zelan::TPropertyDefiner<TCalculatorLook>& p) { PublishLook(p); }       \
    };                                                                                                         \
    class TCalculatorButton : public ::zelan::TCalculatorKey {                                                 \
        ZELAN_COMPONENT(TCalculatorButton, ::zelan::TCalculatorKey)                                            \
    public:                                                                                                    \
        using ::zelan::TCalculatorKey::TCalculatorKey;                                                        \
    };                                                                                                         \
    class TDropCalculatorButton : public ::zelan::TDropButton {                                                \
        ZELAN_COMPONENT(TDropCalculatorButton, ::zelan::TDropButton)                                           \
    public:                                                                                                    \
        using ::zelan::TDropButton::TDropButton;                                                              \
    };                                                                                                         \
    class TTabForm : public ::zelan::TCalculatorPanel {                                                        \
        ZELAN_COMPONENT(TTabForm, ::zelan::TCalculatorPanel)                                                   \
    public:                                                                                                    \
        using ::zelan::TCalculatorPanel::TCalculatorPanel;                                                    \
    };                                                                                                         \
    struct TSmartEditUnit {                                                                                    \
        using EditType = TEditType;                                                                            \
        using ValueType = TValueType;                                                                          \
        using AmountUnit = TAmountUnit;                                                                        \
        using SpinButtons = TSpinButtons;                                                                      \
        using ExtraButtons = TExtraButtons;                                                                    \
        using CalculatorLook = TCalculatorLook;                                                                \
        using CalculatorButton = TCalculatorButton;                                                            \
        using DropCalculatorButton = TDropCalculatorButton;                                                    \
        using TabForm = TTabForm;                                                                              \
        static constexpr ::zelan::TSmartEditDialect Dialect = dialect;                                         \
    };                                                                                                         \
    class EditClass : public ::zelan::TSmartEditT<TSmartEditUnit> {                                            \
        ZELAN_COMPONENT(EditClass, ::zelan::TSmartEditT<TSmartEditUnit>)                                       \
    public:                                                                                                    \
        using ::zelan::TSmartEditT<TSmartEditUnit>::TSmartEditT;                                              \
        static void DefineProperties(::zelan::TPropertyDefiner<EditClass>& p) { PublishSmartEdit(p); }        \
    };

#define ZELAN_IMPLEMENT_SMART_EDIT_UNIT(EditClass)      \
    ZELAN_IMPLEMENT_CLASS(EditClass)                      \
    ZELAN_IMPLEMENT_CLASS(TSpinButtons)                   \
    ZELAN_IMPLEMENT_CLASS(TExtraButtons)                  \
    ZELAN_IMPLEMENT_CLASS(TCalculatorLook)                \
    ZELAN_IMPLEMENT_CLASS(TCalculatorButton)              \
    ZELAN_IMPLEMENT_CLASS(TDropCalculatorButton)          \
    ZELAN_IMPLEMENT_CLASS(TTabForm)
