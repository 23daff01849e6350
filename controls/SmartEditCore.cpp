/*
 * Implements an edit for text, numbers or currency amounts that reads right to left and can carry,
 * at its left edge, either spin buttons or a button that drops down a calculator. Attach hands
 * over the spin settings, extra captions, calculator look and calculator button, and SetEditRect
 * does nothing until the button and spin settings are present. The value travels as text: GetValue
 * parses it and SetValue rounds it, clamps it and writes it back. OnEditValueChange is raised when
 * the text differs from FOldValue, which DoEnter records and each raise updates. While the
 * drop-down is open, KeyDown and KeyPress send keys to it; otherwise KeyPress filters keys by
 * read-only state, range checking, the calculator engine and the number rules.
 */
#include "controls/SmartEditCore.h"

#include <algorithm>
#include <cmath>

#include "controls/HouseFont.h"
#include "core/Alphabetic_ZEL_UNT.h"
#include "core/Sharing_UNT.h"
#include "framework/classes/Resources.h"
#include "framework/rtl/Character.h"
#include "framework/rtl/CodePage.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Input.h"
#include "framework/ui/SystemMetrics.h"
#include "framework/ui/VirtualKeys.h"
#include "style/Message_ZEL_UNT.h"

namespace zelan {
namespace {

using Sharing_UNT::AddComma;
using Sharing_UNT::DeleteComma;

// Switching to a numeric or currency kind sets these as the maximum length only when the length is
// 0, and switching back to String clears the length only while it still equals one of them.
constexpr int NumericMaxLength = 15;
constexpr int CurrencyMaxLength = 19;
constexpr int SpinButtonWidth = 15;
constexpr int SpinButtonHeight = 17;
constexpr int TextGap = 3;  // between a child button and the text
// The display time passed to every balloon, with the colour passed as its background.
constexpr unsigned BalloonTime = 3000;
constexpr TColor BalloonColor = 0xC0C0C0;
constexpr StringView CalcGlyphName = u"Calc";

// `v` kept to `precision` decimals, an exact tie going to the even neighbour.
Extended RoundTo(Extended v, int precision) {
    // Example: v = 2.125 and precision 2 give a scale of 100 and a scaled value of 212.5. In the
    // default rounding mode nearbyint sends the tie to the even 212, so the result is 2.12.
    const Extended scale = std::pow(10.0L, precision);
    const Extended scaled = v * scale;
    // Beyond 2^64 every long double is already an integer.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 1.8e19L) return v;
    return std::nearbyint(scaled) / scale;
}

}  // namespace

// ---- TSpinSettings, TExtraCaptions ----------------------------------------------

void TSpinSettings::Assign(TPersistent* Source) {
    // A source of any other class, including a derived one, is ignored without error.
    auto* source = dynamic_cast<TSpinSettings*>(Source);
    if (source == nullptr || source->ClassType() != ClassType()) return;
    FIncrement = source->FIncrement;
    FVisible = source->FVisible;
    FMinValue = source->FMinValue;
    FMaxValue = source->FMaxValue;
    FValidateRange = source->FValidateRange;
}

void TSpinSettings::SetVisible(bool Value) {
    // The owning edit then reparents the spin button and recomputes the text rectangle.
    FVisible = Value;
    FControl.SpinVisibilityChanged();
}

Extended TSpinSettings::CheckValue(Extended x) const {
    // Equal limits mean no range. For example, with limits 0..10, 12 gives 10 and -1 gives 0.
    if (FMinValue == FMaxValue) return x;
    if (x < FMinValue) return FMinValue;
    if (x > FMaxValue) return FMaxValue;
    return x;
}

void TExtraCaptions::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TExtraCaptions*>(Source);
    if (source == nullptr || source->ClassType() != ClassType()) return;
    fExtra1 = source->fExtra1;
    fExtra2 = source->fExtra2;
    fExtra3 = source->fExtra3;
    fExtra4 = source->fExtra4;
}

// ---- Construction ---------------------------------------------------------------

TCustomSmartEdit::TCustomSmartEdit(TComponent* AOwner, const TSmartEditDialect& dialect)
    : TStyledControl<TCustomEdit>(AOwner), FDialect(dialect), FEngine(*this, dialect.Calculator) {
    // Multi-line from the start, as CreateParams makes the window: the
    // formatting rectangle applies before any window exists.
    SetDefaultLines(TEditLines::Multi);
    // The caption is never taken from the name, so text starts empty.
    SetBiDiMode(bdRightToLeft);
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
    SetHouseFont(*this, u"ZelanNum", -14);
    // The spin button exists from construction but stays hidden and unparented until spin
    // visibility or SetEditRect parents it. It focuses the edit before its clicks run.
    FSpinButton = new SmartSpin_ZEL_UNT::TSpinButton(this);
    FSpinButton->SetBounds(0, 0, SpinButtonWidth, SpinButtonHeight);
    FSpinButton->SetVisible(false);
    FSpinButton->SetFocusControl(this);
    FSpinButton->SetOnUpClick([this](TObject* Sender) { UpClick(Sender); });
    FSpinButton->SetOnDownClick([this](TObject* Sender) { DownClick(Sender); });
}

void TCustomSmartEdit::Attach(TSpinSettings* spin, TExtraCaptions* extras, TCalculatorLookBase* look,
                              TDropButton* button) {
    // The spin settings, extra captions and look become owned here and replace any earlier ones.
    // The button itself stays an owned component of the form.
    FSpinButtons.reset(spin);
    FExtraButtons.reset(extras);
    FCalculatorLook.reset(look);
    FButton = button;
    FButton->SetVisible(false);
    FButton->SetFocusControl(this);
    FButton->SetMargin(0);
    FButton->SetSpacing(0);
    FButton->SetShowHint(true);
    FButton->SetHint(String(CalculatorHint));
    FButton->SetCaption(String());
    FButton->SetOnClick([this](TObject* Sender) { BtnClick(Sender); });
    // The button starts with the built-in calculator glyph, and HasBuiltInGlyph compares against
    // that same glyph.
    LoadResource(CalcGlyphName);
}

TCustomSmartEdit::~TCustomSmartEdit() {
    // The children are owned components; the inherited destruction frees them.
    FButton = nullptr;
    // Nulling these lets the guarded layout code skip the children during the inherited teardown.
    FSpinButton = nullptr;
}

// The child buttons are reported to nobody, so they are never streamed as separate components.
void TCustomSmartEdit::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

void TCustomSmartEdit::LoadResource(StringView Name) {
    TBitmap glyph;
    glyph.LoadFromResourceName(ThisModule(), Name);
    FButton->SetGlyph(&glyph);
}

bool TCustomSmartEdit::HasBuiltInGlyph() const {
    // The glyph counts as built in only when it matches a fresh load of the resource in width,
    // height and every pixel.
    TBitmap builtIn;
    builtIn.LoadFromResourceName(ThisModule(), CalcGlyphName);
    const TBitmap& glyph = *FButton->GetGlyph();
    return glyph.GetWidth() == builtIn.GetWidth() && glyph.GetHeight() == builtIn.GetHeight() &&
           glyph.Pixels() == builtIn.Pixels();
}

// ---- Value and text ---------------------------------------------------------------

Char TCustomSmartEdit::DecimalPoint() const {
    // Grouping keeps only ".", so a currency amount uses it whatever the locale says.
    return FEditType == TEditKind::Currency ? u'.' : FormatSettings().DecimalSeparator;
}

Extended TCustomSmartEdit::GetValue() const {
    Extended value = 0;
    // Text that cannot be read gives 0. Currency text is read with "." whatever the locale says.
    return TryReadFloat(Ungrouped(GetText(), DecimalPoint()), value, DecimalPoint()) ? value : 0;
}

void TCustomSmartEdit::SetValue(Extended v) {
    // Rounding happens before clamping, so a clamped limit is written as it stands. The reference
    // guards against handlers of OnChange destroying the control during SetText.
    Extended r = RoundTo(v, FPrecision);
    if (FSpinButtons->Checking()) r = CheckValue(r);
    TControlRef<TCustomSmartEdit> self(this);
    SetText(FloatToStr(r, DecimalPoint()));
    // The event fires only when the text differs from the last reported one. FireEditValueChange
    // records the text first, so an identical second SetValue stays silent.
    if (self && FOnEditValueChange && GetText() != FOldValue) FireEditValueChange();
}

void TCustomSmartEdit::FireEditValueChange() {
    FOldValue = GetText();
    FOnEditValueChange(this);
}

void TCustomSmartEdit::PostEditValue() {
    // Unlike FireEditValueChange, this raises the event even when the text has not changed.
    FOldValue = GetText();
    if (FOnEditValueChange) FOnEditValueChange(this);
}

void TCustomSmartEdit::SetEditKind(TEditKind t) {
    // Number kinds need a readable text, so leaving String replaces whatever was typed with "0".
    if (t != TEditKind::String && FEditType == TEditKind::String) SetText(u"0");
    FEditType = t;
    SetNumericLayout(t != TEditKind::String);
    switch (t) {
        case TEditKind::String:
            SetCalculator(false);
            FSpinButtons->SetVisible(false);
            // A String edit loses the calculator and the spin buttons, because both work on
            // numbers.
            if (GetMaxLength() == NumericMaxLength || GetMaxLength() == CurrencyMaxLength) SetMaxLength(0);
            break;
        case TEditKind::Numeric:
            if (GetMaxLength() == 0) SetMaxLength(NumericMaxLength);
            SetText(DeleteComma(GetText()));
            break;
        case TEditKind::Currency:
            if (GetMaxLength() == 0) SetMaxLength(CurrencyMaxLength);
            SetText(AddComma(GetText()));
            break;
    }
}

void TCustomSmartEdit::SetValueKind(TValueKind t) {
    // Only a number edit going from Float to Int rewrites its text.
    if (IsNumberEdit() && t == TValueKind::Int && FValueType == TValueKind::Float) {
        // Cut toward zero, kept inside the 64-bit range.
        const Extended v = std::clamp(std::trunc(GetValue()), -9.2e18L, 9.2e18L);
        SetText(IntToStr(static_cast<std::int64_t>(v)));
    }
    FValueType = t;
}

void TCustomSmartEdit::Change() {
    // Grouping only runs once the control has a parent and the text is longer than three
    // characters.
    if (Parent() != nullptr && FEditType == TEditKind::Currency && GetText().size() > 3) {
        const int caret = GetSelStart();
        const int length = static_cast<int>(GetText().size());
        TControlRef<TCustomSmartEdit> self(this);
        SetText(AddComma(Sharing_UNT::StringToFloatSkipping(GetText())));
        if (!self) return;
        const int grown = static_cast<int>(GetText().size()) - length;
        // The caret moves by the number of characters grouping added. For example, "1234" with the
        // caret at 4 becomes "1,234", which has grown by 1, so the caret goes to 5, still after
        // the 4.
        SetSelStart(std::clamp(caret + grown, 0, static_cast<int>(GetText().size())));
    }
    TStyledControl<TCustomEdit>::Change();
}

bool TCustomSmartEdit::IsEmpty() const {
    // A number edit holding only "0" counts as empty.
    return GetText().empty() || (GetText() == u"0" && IsNumberEdit());
}

void TCustomSmartEdit::Clear() {
    TStyledControl<TCustomEdit>::Clear();
    // A cleared number edit reads "0", never an empty text.
    if (IsNumberEdit()) SetText(u"0");
}

String TCustomSmartEdit::Alphabetic() const {
    if (!IsNumberEdit()) return String();
    String words = Alphabetic_ZEL_UNT::Num2Alphabetic(DeleteComma(GetText()));
    if (words.empty()) return words;
    if (FAmountUnit == TAmountKind::Rial) words += RialSuffix;
    if (FAmountUnit == TAmountKind::Toman) words += TomanSuffix;
    return words;
}

// ---- Properties -------------------------------------------------------------------

void TCustomSmartEdit::SetCalculator(bool Value) {
    // The exception leaves the flag and the buttons unchanged.
    if (Value && FEditType == TEditKind::String) throw EInvalidOperation(String(CalculatorNeedsNumberText));
    FCalculator = Value;
    if (Value) {
        FButton->SetParent(this);
        // The calculator and the spin buttons share the left edge, so enabling the calculator
        // unparents the spin button.
        FSpinButton->SetParent(nullptr);
    } else {
        FButton->SetParent(nullptr);
    }
    FButton->SetVisible(Value);
    SetEditRect();
    Invalidate();
}

void TCustomSmartEdit::SetEditorEnabled(bool Value) {
    FEditorEnabled = Value;
    // Disabling the editor makes the edit read-only, and IsValidChar then lets only control keys
    // other than Backspace through.
    SetReadOnly(!Value);
}

void TCustomSmartEdit::SetPasswordChar(Char Value) {
    if (Value == FPasswordChar) return;
    TStyledControl<TCustomEdit>::SetPasswordChar(Value);
    FPasswordChar = Value;
    // A password char needs a one-line window. ES_MULTILINE is fixed at creation (see
    // CreateParams), so an existing window is recreated.
    SetDefaultLines(Value == 0 ? TEditLines::Multi : TEditLines::Single);
    if (HandleAllocated()) RecreateWnd();
}

void TCustomSmartEdit::SetEnabled(bool Value) {
    TStyledControl<TCustomEdit>::SetEnabled(Value);
    FEnabled = Value;
    // Both child buttons follow the edit's enabled state.
    FButton->SetEnabled(Value);
    FSpinButton->SetEnabled(Value);
}

// ---- Keys -------------------------------------------------------------------------

bool TCustomSmartEdit::IsValidChar(Char Key) {
    // Persian and Arabic-Indic digits too: they read as the digits they are.
    const bool accepted = DigitValue(Key) >= 0 || Key == u'+' || Key == u'-' || Key == u' ' ||
                          Key == DecimalPoint() || Key == FormatSettings().DecimalSeparator ||
                          (Key < 32 && Key != 13);
    // Accepted keys are digits of any script, "+", "-", space, either decimal separator, and
    // control keys other than Enter.
    if (!accepted) return false;
    return FEditorEnabled || (Key < 32 && Key != 8);
}

bool TCustomSmartEdit::IsValidPrecision() const {
    const String& text = GetText();
    const size_t point = text.find(DecimalPoint());
    // A point at index 0, or no point at all, never blocks a digit.
    if (point == String::npos || point < 1) return false;
    const size_t after = text.size() - point - 1;
    // True means another digit after the point would exceed the precision. For example, "1.25"
    // with precision 2 and the caret at 4 has 2 decimals after the point at 1, so the digit is
    // refused. A caret before the point is never blocked.
    return GetSelStart() >= static_cast<int>(point + 1) && after >= FPrecision;
}

void TCustomSmartEdit::SetTextAndCaret(const String& text, int caret) {
    TControlRef<TCustomSmartEdit> self(this);
    SetText(text);
    // The caret is only set if SetText left the control alive.
    if (self) SetSelStart(caret);
}

void TCustomSmartEdit::KeyDown(Word& Key, TShiftState Shift) {
    // While the calculator shows, Backspace and Insert belong to it, and the edit sees them as
    // consumed.
    if (FDropDown.IsOpen() && (Key == VK_BACK || Key == VK_INSERT)) {
        TControlRef<TCustomSmartEdit> self(this);
        FDropDown.RouteKey(Key, Shift);
        if (!self) return;
        Key = 0;
    }
    TStyledControl<TCustomEdit>::KeyDown(Key, Shift);
}

void TCustomSmartEdit::KeyPress(Char& Key) {
    // Every character goes to the calculator while it shows.
    if (FDropDown.IsOpen()) {
        // The calculator's window keys; nothing reaches the text.
        FDropDown.RouteChar(Key);
        Key = 0;
        return;
    }
    if (GetReadOnly()) {
        Key = 0;
        Beep();
        return;
    }
    // Enter is swallowed in a text edit.
    if (!IsNumberEdit() && Key == 13) {
        Key = 0;
        return;
    }
    if (FSpinButtons->Checking() && !IsValidChar(Key)) {
        Key = 0;
        Beep();
        return;
    }
    // The calculator engine sees the key first and may change or consume it before the number
    // filter runs.
    if (FCalculator) {
        TControlRef<TCustomSmartEdit> self(this);
        FEngine.EditChar(Key);
        if (!self) return;
    }
    if (!IsNumberEdit()) return TStyledControl<TCustomEdit>::KeyPress(Key);
    FilterNumberKey(Key);
}

void TCustomSmartEdit::FilterNumberKey(Char& Key) {
    const Char point = DecimalPoint();
    // The locale's separator typed into a currency edit is its ".".
    if (FEditType == TEditKind::Currency && Key == FormatSettings().DecimalSeparator) Key = point;
    // A point is refused for integers and for zero precision. Key becomes 0 and falls into the
    // beep just below.
    if (Key == point && (FValueType == TValueKind::Int || FPrecision == 0)) Key = 0;
    const bool number = Key != 0 && IsNumber(Key);
    if (!number && Key != point && Key != 8) {
        Key = 0;
        return Beep();
    }
    // The precision limit only applies to typed characters, not to Backspace.
    if (FValueType == TValueKind::Float && Key != 8 && IsValidPrecision()) {
        Key = 0;
        return Beep();
    }
    const String& text = GetText();
    // A lone "0", or a number the engine marks as new, is replaced rather than extended. For
    // example, "0" and then '5' gives "5" with the caret at 1.
    if ((text == u"0" || FEngine.NewNumber()) && number) {
        const String typed(1, Key);
        Key = 0;
        FEngine.SetNewNumber(false);
        return SetTextAndCaret(typed, 1);
    }
    // Backspacing the last character leaves "0", so the text never goes empty.
    if (text.size() == 1 && Key == 8) {
        Key = 0;
        return SetTextAndCaret(u"0", 1);
    }
    // A point after a single character is appended whatever the caret position. For example, "7"
    // becomes "7." with the caret at 2.
    if (text.size() == 1 && Key == point) {
        Key = 0;
        return SetTextAndCaret(text + point, 2);
    }
    // A second decimal point is refused.
    if (Key == point && text.find(point) != String::npos) {
        Key = 0;
        return Beep();
    }
    TStyledControl<TCustomEdit>::KeyPress(Key);
}

void TCustomSmartEdit::WMKeyDown(TMessage& Message) {
    TControlRef<TCustomSmartEdit> self(this);
    // The inherited handling runs first, so Delete has already removed text by the time the check
    // on the last line sees it.
    TStyledControl<TCustomEdit>::WMKeyDown(Message);
    if (!self) return;
    const auto key = static_cast<Word>(Message.WParam);
    // The dialect decides whether Insert or Ctrl+F12 opens the calculator.
    const bool opens = FDialect.InsertOpensCalculator ? key == VK_INSERT
                                                      : key == VK_F12 && GetKeyState(VK_CONTROL) < 0;
    if (opens && FCalculator) ShowCalculator();
    // Deleting the whole text runs Clear, which puts "0" back in a number edit.
    if (self && key == VK_DELETE && GetText().empty()) Clear();
}

void TCustomSmartEdit::WMPaste(TMessage& Message) {
    // Pasting and cutting are allowed in text edits, and in number edits only with the editor
    // enabled. Both are refused while read-only.
    if ((!IsNumberEdit() || FEditorEnabled) && !GetReadOnly()) TStyledControl<TCustomEdit>::WMPaste(Message);
}

void TCustomSmartEdit::WMCut(TMessage& Message) {
    if ((!IsNumberEdit() || FEditorEnabled) && !GetReadOnly()) TStyledControl<TCustomEdit>::WMCut(Message);
}

// ---- Focus and style --------------------------------------------------------------

void TCustomSmartEdit::CMEnter(TMessage& Message) {
    // Multi-line only for its formatting rectangle: select as a one-line edit does.
    if (GetAutoSelect() && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
    TStyledControl<TCustomEdit>::CMEnter(Message);
}

void TCustomSmartEdit::DoEnter() {
    TControlRef<TCustomSmartEdit> self(this);
    TStyledControl<TCustomEdit>::DoEnter();
    // FOldValue is taken after the host's OnEnter, so text set in that handler does not count as a
    // change.
    if (self) FOldValue = GetText();
}

void TCustomSmartEdit::CMExit(TMessage& Message) {
    TControlRef<TCustomSmartEdit> self(this);
    TStyledControl<TCustomEdit>::CMExit(Message);
    if (!self) return;
    if (FSpinButtons->Checking()) {
        const Extended value = GetValue();
        // An out-of-range value is clamped on exit through SetValue. SetValue may raise the event
        // and update FOldValue, so the check below does not raise it a second time.
        if (CheckValue(value) != value) SetValue(value);
        if (!self) return;
    }
    if (FOnEditValueChange && GetText() != FOldValue) FOnEditValueChange(this);
}

void TCustomSmartEdit::ApplyLoadedStyle(TSmartSettingManager_ZEL& Manager) {
    const auto& style = *Manager.GetEditStyle();
    SetColor(style.GetColor());
    using enum SmartSettingManager_ZEL_UNT::TCalculatorMode;
    const bool currency = FEditType == TEditKind::Currency;
    const bool numeric = FEditType == TEditKind::Numeric;
    // cmDefualt leaves the calculator as it is. cmNone turns it off only for number edits.
    switch (style.GetCalculatorMode()) {
        case cmNone:
            if (IsNumberEdit()) SetCalculator(false);
            break;
        case cmCurrency:
            if (currency) SetCalculator(true);
            break;
        case cmNumeric:
            if (numeric) SetCalculator(true);
            break;
        case cmBoth:
            if (IsNumberEdit()) SetCalculator(true);
            break;
        case cmDefualt: break;
    }
    // A precision already set on the control wins over the style's.
    if (FPrecision != 0) return;
    if (currency) FPrecision = style.GetPrecisionCurrency();
    if (numeric) FPrecision = style.GetPrecisionNumeric();
}

void TCustomSmartEdit::ApplyFocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetFocusedColor());
}

void TCustomSmartEdit::ApplyUnfocusedStyle(TSmartSettingManager_ZEL& Manager) {
    SetColor(Manager.GetEditStyle()->GetColor());
    Invalidate();
}

// ---- Spin buttons ---------------------------------------------------------------

void TCustomSmartEdit::UpClick(TObject*) {
    // In read-only mode the spin clicks beep and leave the value alone.
    if (GetReadOnly()) return Beep();
    // The result goes through SetValue, so it is rounded and, when checking is on, clamped to the
    // range.
    SetValue(GetValue() + FSpinButtons->GetIncrement());
}

void TCustomSmartEdit::DownClick(TObject*) {
    if (GetReadOnly()) return Beep();
    SetValue(GetValue() - FSpinButtons->GetIncrement());
}

void TCustomSmartEdit::SpinVisibilityChanged() {
    // Showing the spin buttons takes the left edge from the calculator button.
    if (FSpinButtons->GetVisible()) {
        FSpinButton->SetParent(this);
        FButton->SetParent(nullptr);
    } else {
        FSpinButton->SetParent(nullptr);
    }
    LayoutChildren();
    SetEditRect();
    Invalidate();
}

// ---- Layout -----------------------------------------------------------------------

void TCustomSmartEdit::CreateParams(TCreateParams& Params) {
    TStyledControl<TCustomEdit>::CreateParams(Params);
    // Children are clipped so the text does not paint over the buttons.
    Params.Style |= WS_CLIPCHILDREN;
    if (FPasswordChar == 0)
        Params.Style |= ES_MULTILINE;
    else
        Params.Style &= ~ES_MULTILINE;
}

void TCustomSmartEdit::CreateWnd() {
    TStyledControl<TCustomEdit>::CreateWnd();
    SetEditRect();
}

int TCustomSmartEdit::GetMinHeight() const {
    const int h = CharacterHeight(*GetFont());
    const int s = CharacterHeight(SystemFont());
    // Example: a font 20 high and a system font 16 high give 20 + 16 / 4 = 24.
    return h + std::min(h, s) / 4;
}

void TCustomSmartEdit::WMSize(TMessage& Message) {
    TControlRef<TCustomSmartEdit> self(this);
    TStyledControl<TCustomEdit>::WMSize(Message);
    if (!self) return;
    // A height below the minimum is raised and the rest of the layout skipped in this pass.
    if (GetHeight() < GetMinHeight()) return SetHeight(GetMinHeight());
    LayoutChildren();
    SetEditRect();
}

void TCustomSmartEdit::LayoutChildren() {
    // The framework draws the frame inside the client area and has no
    // three-dimensional edge: both children sit one pixel inside it.
    if (FSpinButton != nullptr)
        FSpinButton->SetBounds(1, 1, FSpinButton->GetWidth(), std::max(GetHeight() - 3, 0));
    if (FButton != nullptr) FButton->SetBounds(1, 1, FButton->GetWidth(), std::max(GetHeight() - 2, 0));
}

void TCustomSmartEdit::SetEditRect() {
    // Before Attach there is nothing to lay out.
    if (FButton == nullptr || FSpinButtons == nullptr) return;
    TRect r{};
    Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    // The bottom edge runs one pixel past the client area.
    r.Bottom = ClientHeight() + 1;
    r.Left = TextGap;
    if (FCalculator) {
        FSpinButton->SetVisible(false);
        FSpinButton->SetParent(nullptr);
        FButton->SetVisible(true);
        FButton->SetParent(this);
        // The text starts three pixels right of the visible button. For example, a 20-pixel button
        // gives Left 23, and 21 without a border.
        r.Left = FButton->GetWidth() + TextGap;
    } else if (FSpinButtons->GetVisible()) {
        FButton->SetVisible(false);
        FButton->SetParent(nullptr);
        FSpinButton->SetVisible(true);
        FSpinButton->SetParent(this);
        r.Left = FSpinButton->GetWidth() + TextGap;
    }
    // Without a border the rectangle shifts two pixels left and widens to two pixels from the
    // right edge.
    if (GetBorderStyle() == bsNone) {
        r.Top = 2;
        r.Right = ClientWidth() - 2;
        r.Left -= 2;
    } else {
        r.Top = 1;
        r.Right = ClientWidth() - 4;
    }
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

// ---- Calculator -------------------------------------------------------------------

void TCustomSmartEdit::BtnClick(TObject* Sender) {
    TControlRef<TCustomSmartEdit> self(this);
    // A press on the edit's own button does not close the drop-down: the click does.
    if (FDropDown.IsOpen())
        FDropDown.Close(dcCancel);
    else
        ShowCalculator();
    // OnClickBtn runs in both cases, with the button as sender.
    if (self && FOnClickBtn) FOnClickBtn(Sender);
}

void TCustomSmartEdit::ShowBalloon(int icon, StringView title, const String& text) {
    const TPoint origin = ClientOrigin();
    // The title is sent in code page 1256 for the ANSI tooltip call.
    const std::string title1256 = StringToCp1256(title);
    // The balloon is placed at the edit's client origin, with the edit's height passed along.
    Message_ZEL_UNT::ShowTooltipMessageA(Handle(), ParentWindow(), BalloonTime, icon, title1256.c_str(), text,
                                         BalloonColor, clBlack, 255, static_cast<std::uint16_t>(origin.X),
                                         static_cast<std::uint16_t>(origin.Y),
                                         static_cast<std::uint16_t>(GetHeight()));
}

void TCustomSmartEdit::CalcNegativeAmount(const String& text) {
    ShowBalloon(Message_ZEL_UNT::mitNone, NegativeAmountTitle, text);
}

void TCustomSmartEdit::CalcRefused() {
    // The default beep, and a balloon that makes no sound of its own.
    Beep();
    // The balloon is silent, so only the beep sounds.
    ShowBalloon(Message_ZEL_UNT::mitNoSound, RefusedTitle, String(RefusedText));
}

TCalculatorPanel* TCustomSmartEdit::BuildCalculator() {
    // The panel is created on the drop-down's form, from the current look, captions, value kind,
    // zeros setting and shared engine.
    TCalculatorPanel* panel = NewCalculatorPanel(FDropDown.Form());
    panel->Build([this](TComponent* owner) { return NewCalculatorKey(owner); }, *FCalculatorLook,
                 FExtraButtons->Captions(), FValueType == TValueKind::Float, FDialect.Calculator.Zeros, FEngine);
    return panel;
}

void TCustomSmartEdit::ShowCalculator() {
    // Nothing opens while the drop-down is open or latched.
    if (FDropDown.IsOpen() || FDropDown.Latched()) return;
    // A new panel every time, so the keys follow the look and captions of now.
    if (TWinControl* old = FDropDown.Content()) {
        FDropDown.SetContent(nullptr);
        // The old panel is detached before it is freed, so the host never holds a deleted content.
        delete old;
    }
    TCalculatorPanel* panel = BuildCalculator();
    const TSize size{panel->GetWidth(), panel->GetHeight()};
    FDropDown.SetContent(panel);
    // Enter is routed to the calculator while it shows.
    FDropDown.SetRoutedKeys({VK_RETURN});
    FCalcForm = panel;
    FDropDown.Open(size);
}

// Closing from the calculator counts as accepted, unlike the button's cancel.
void TCustomSmartEdit::CalcClose() { FDropDown.Close(dcAccept); }

void TCustomSmartEdit::CalcCaretToEnd() { SetSelStart(static_cast<int>(GetText().size())); }

void TCustomSmartEdit::CalcExtraKey(TObject* key, int idx, Extended& value) {
    // The handler may change `value` in place.
    if (FOnExtraButtonClick) FOnExtraButtonClick(key, idx, value);
}

}  // namespace zelan
