#pragma once
// The setting manager: one non-visual component per form or data module that
// holds the house look in six style records (edit colours and calculator
// defaults, label fonts, date-edit calendar settings, grid colours and fonts,
// form colours). Controls keep a non-owning reference to it and copy what
// they need after loading and at focus entry and exit (style/StyledControl.h);
// the manager never tells them about a change.
//
// Every object-valued property copies what it is given: the manager's writers
// copy a record's values (as Assign), the font writers copy attributes, the
// month-name writers copy lines. The caller keeps what it passes.

#include <cstdint>
#include <memory>

#include "core/Sharing_UNT.h"
#include "framework/classes/Component.h"
#include "framework/classes/Properties.h"
#include "framework/classes/Strings.h"
#include "framework/graphics/GraphicsObjects.h"

namespace zelan::SmartSettingManager_ZEL_UNT {

using Sharing_UNT::TCalendarType;

// Which numeric edits get the drop-down calculator when they load;
// cmDefualt leaves each edit's own setting.
ZELAN_ENUM(TCalculatorMode, std::uint8_t, cmNone, cmCurrency, cmNumeric, cmBoth, cmDefualt)

// The font of a style record. Its values after construction are the record's,
// not TFont's, so form data carries every attribute: an attribute left out
// because it equals TFont's default would read back as the record's value.
class TStyleFont : public TFont {
    ZELAN_CLASS(TStyleFont, TFont)

public:
    // Character set 178 (Arabic), clWindowText, bold, the given family;
    // `height` in pixels as TFont::SetHeight.
    TStyleFont(const String& name, int height);
    static void DefineProperties(TPropertyDefiner<TStyleFont>& p);
};

// Edit colours and the numeric edits' calculator and precision defaults.
class TEditStyle : public TPersistent {
    ZELAN_CLASS(TEditStyle, TPersistent)

public:
    // clWindow, clYellow when focused, cmCurrency, both precisions 0.
    TEditStyle() = default;
    static void DefineProperties(TPropertyDefiner<TEditStyle>& p);

    // Copies every value of another TEditStyle; any other source raises
    // EConvertError and changes nothing.
    void Assign(TPersistent* Source) override;

    // Background of an edit without the focus.
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    // Background of an edit with the focus.
    TColor GetFocusedColor() const { return FFocusedColor; }
    void SetFocusedColor(TColor Value) { FFocusedColor = Value; }
    TCalculatorMode GetCalculatorMode() const { return FCalculatorMode; }
    void SetCalculatorMode(TCalculatorMode Value) { FCalculatorMode = Value; }
    // Decimals of a currency (numeric) edit whose own precision is 0.
    std::uint8_t GetPrecisionCurrency() const { return FPrecisionCurrency; }
    void SetPrecisionCurrency(std::uint8_t Value) { FPrecisionCurrency = Value; }
    std::uint8_t GetPrecisionNumeric() const { return FPrecisionNumeric; }
    void SetPrecisionNumeric(std::uint8_t Value) { FPrecisionNumeric = Value; }

private:
    TColor FColor = clWindow;
    TColor FFocusedColor = clYellow;
    TCalculatorMode FCalculatorMode = cmCurrency;
    std::uint8_t FPrecisionCurrency = 0;
    std::uint8_t FPrecisionNumeric = 0;
};

// The two label styles: one owned font, copied by Assign only from a record
// of the same class (`Self`).
template <class Self>
class TFontRecord : public TPersistent {
public:
    static void DefineProperties(TPropertyDefiner<Self>& p) { p.Object(u"Font", &Self::GetFont); }

    // Copies the font of another record of class `Self`; any other source
    // raises EConvertError and changes nothing.
    void Assign(TPersistent* Source) override {
        auto* source = dynamic_cast<Self*>(Source);
        if (source == nullptr) return TPersistent::Assign(Source);
        SetFont(source->GetFont());
    }

    TFont* GetFont() const { return FFont.get(); }
    // Copies the attributes of `Value`.
    void SetFont(TFont* Value) { FFont->Assign(Value); }

protected:
    TFontRecord(const String& fontName, int fontHeight) : FFont(std::make_unique<TStyleFont>(fontName, fontHeight)) {}

private:
    std::unique_ptr<TStyleFont> FFont;
};

// The font of labels: "Zelan", −13 pixels, Arabic character set, bold.
class TLabelStyle : public TFontRecord<TLabelStyle> {
    ZELAN_CLASS(TLabelStyle, TFontRecord<TLabelStyle>)

public:
    TLabelStyle();
};

// The font of data-aware labels: "Rorura", −16 pixels, Arabic, bold.
class TDBLabelStyle : public TFontRecord<TDBLabelStyle> {
    ZELAN_CLASS(TDBLabelStyle, TFontRecord<TDBLabelStyle>)

public:
    TDBLabelStyle();
};

// Calendar settings of the date edits.
class TDateEditSetting : public TPersistent {
    ZELAN_CLASS(TDateEditSetting, TPersistent)

public:
    // Solar shown and result calendars, empty month-name lists, calendar button on.
    TDateEditSetting();
    ~TDateEditSetting() override;
    static void DefineProperties(TPropertyDefiner<TDateEditSetting>& p);

    // Copies another TDateEditSetting through the writers (the month names
    // line by line); any other source raises EConvertError and changes nothing.
    void Assign(TPersistent* Source) override;

    // The calendar date edits show their text in.
    TCalendarType GetCalendarType() const { return FCalendarType; }
    void SetCalendarType(TCalendarType Value) { FCalendarType = Value; }
    // The calendar of the date edits' result value.
    TCalendarType GetCalendarResultType() const { return FCalendarResultType; }
    void SetCalendarResultType(TCalendarType Value) { FCalendarResultType = Value; }
    // Persian month names, 12 lines when a date edit is to use them.
    TStrings* GetSolarMonthNames() const { return FSolarMonthNames.get(); }
    // Replaces the lines by those of `Value`.
    void SetSolarMonthNames(TStrings* Value) { FSolarMonthNames->Assign(Value); }
    TStrings* GetGregorianMonthNames() const { return FGregorianMonthNames.get(); }
    void SetGregorianMonthNames(TStrings* Value) { FGregorianMonthNames->Assign(Value); }
    // Whether date edits show their calendar button.
    bool GetCalendarButton() const { return FCalendarButton; }
    void SetCalendarButton(bool Value) { FCalendarButton = Value; }

private:
    TCalendarType FCalendarType = Sharing_UNT::ctSolar;
    std::unique_ptr<TStringList> FSolarMonthNames;
    std::unique_ptr<TStringList> FGregorianMonthNames;
    bool FCalendarButton = true;
    TCalendarType FCalendarResultType = Sharing_UNT::ctSolar;
};

// Colours and fonts offered to hosts for their data grids.
class TGridStyle : public TPersistent {
    ZELAN_CLASS(TGridStyle, TPersistent)

public:
    // clHighlight / clHighlightText selector, clWindow odd and RGB(250, 250,
    // 250) even rows; 11-point bold Arabic fonts "Zelan" (Font), "Rorura"
    // (TitleFont) and "ZelanNum" (FooterFont).
    TGridStyle();
    ~TGridStyle() override;
    static void DefineProperties(TPropertyDefiner<TGridStyle>& p);

    // Copies the four colours of another TGridStyle and leaves the fonts as
    // they are; any other source raises EConvertError and changes nothing.
    void Assign(TPersistent* Source) override;

    TColor GetSelectorColor() const { return FSelectorColor; }
    void SetSelectorColor(TColor Value) { FSelectorColor = Value; }
    TColor GetSelectorColorText() const { return FSelectorColorText; }
    void SetSelectorColorText(TColor Value) { FSelectorColorText = Value; }
    TColor GetOddRowColor() const { return FOddRowColor; }
    void SetOddRowColor(TColor Value) { FOddRowColor = Value; }
    TColor GetEvenRowColor() const { return FEvenRowColor; }
    void SetEvenRowColor(TColor Value) { FEvenRowColor = Value; }
    // The font writers copy the attributes of the given font.
    TFont* GetFont() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TFont* GetTitleFont() const { return FTitleFont.get(); }
    void SetTitleFont(TFont* Value) { FTitleFont->Assign(Value); }
    TFont* GetFooterFont() const { return FFooterFont.get(); }
    void SetFooterFont(TFont* Value) { FFooterFont->Assign(Value); }

private:
    TColor FSelectorColor = clHighlight;
    TColor FSelectorColorText = clHighlightText;
    TColor FOddRowColor = clWindow;
    TColor FEvenRowColor = 0xFAFAFA;
    std::unique_ptr<TStyleFont> FFooterFont;
    std::unique_ptr<TStyleFont> FFont;
    std::unique_ptr<TStyleFont> FTitleFont;
};

// Colours offered to hosts for the parts of their forms. All three are 0
// (black) until form data or code sets them.
class TFormStyle : public TPersistent {
    ZELAN_CLASS(TFormStyle, TPersistent)

public:
    TFormStyle() = default;
    static void DefineProperties(TPropertyDefiner<TFormStyle>& p);

    // Copies the three colours of another TFormStyle; any other source raises
    // EConvertError and changes nothing.
    void Assign(TPersistent* Source) override;

    TColor GetHeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor Value) { FHeaderColor = Value; }
    TColor GetContentColor() const { return FContentColor; }
    void SetContentColor(TColor Value) { FContentColor = Value; }
    TColor GetFooterColor() const { return FFooterColor; }
    void SetFooterColor(TColor Value) { FFooterColor = Value; }

private:
    TColor FFooterColor = 0;
    TColor FContentColor = 0;
    TColor FHeaderColor = 0;
};

class TSmartSettingManager_ZEL : public TComponent {
    ZELAN_COMPONENT(TSmartSettingManager_ZEL, TComponent)

public:
    // Creates the records after the component itself, in the order edit,
    // label, data-aware label, date edit, form, grid.
    explicit TSmartSettingManager_ZEL(TComponent* AOwner);
    // Frees the records in the order edit, label, data-aware label, date
    // edit, grid, form, before the component itself goes. Every control that
    // refers to this manager has forgotten it by then (TComponentRef).
    ~TSmartSettingManager_ZEL() override;
    static void DefineProperties(TPropertyDefiner<TSmartSettingManager_ZEL>& p);

    // The writers copy the given record's values into the owned one (Assign).
    TEditStyle* GetEditStyle() const { return FEditStyle.get(); }
    void SetEditStyle(TEditStyle* Value) { FEditStyle->Assign(Value); }
    TLabelStyle* GetLabelStyle() const { return FLabelStyle.get(); }
    void SetLabelStyle(TLabelStyle* Value) { FLabelStyle->Assign(Value); }
    TDBLabelStyle* GetDBLabelStyle() const { return FDBLabelStyle.get(); }
    void SetDBLabelStyle(TDBLabelStyle* Value) { FDBLabelStyle->Assign(Value); }
    TDateEditSetting* GetDateEdit() const { return FDateEdit.get(); }
    void SetDateEdit(TDateEditSetting* Value) { FDateEdit->Assign(Value); }
    TGridStyle* GetGridStyle() const { return FGridStyle.get(); }
    void SetGridStyle(TGridStyle* Value) { FGridStyle->Assign(Value); }
    TFormStyle* GetFormStyle() const { return FFormStyle.get(); }
    void SetFormStyle(TFormStyle* Value) { FFormStyle->Assign(Value); }

private:
    std::unique_ptr<TEditStyle> FEditStyle;
    std::unique_ptr<TLabelStyle> FLabelStyle;
    std::unique_ptr<TDBLabelStyle> FDBLabelStyle;
    std::unique_ptr<TDateEditSetting> FDateEdit;
    std::unique_ptr<TGridStyle> FGridStyle;
    std::unique_ptr<TFormStyle> FFormStyle;
};

}  // namespace zelan::SmartSettingManager_ZEL_UNT
