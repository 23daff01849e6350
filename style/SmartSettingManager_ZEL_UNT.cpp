/*
 * Registers the style classes and gives each record its defaults, its streamed properties and an
 * Assign that copies values between records of one class. The manager makes its six records in its
 * constructor and frees them in a set order. Each record's own members are fixed in their
 * constructors; form data reaches them through the getters that DefineProperties publishes. Assign
 * and the manager's writers change values inside the existing objects and never replace them.
 */
#include "style/SmartSettingManager_ZEL_UNT.h"

#include "framework/classes/ClassRegistry.h"

namespace zelan::SmartSettingManager_ZEL_UNT {

// One registration for each class that the header declares with ZELAN_CLASS or ZELAN_COMPONENT.
ZELAN_IMPLEMENT_CLASS(TStyleFont)
ZELAN_IMPLEMENT_CLASS(TEditStyle)
ZELAN_IMPLEMENT_CLASS(TLabelStyle)
ZELAN_IMPLEMENT_CLASS(TDBLabelStyle)
ZELAN_IMPLEMENT_CLASS(TDateEditSetting)
ZELAN_IMPLEMENT_CLASS(TGridStyle)
ZELAN_IMPLEMENT_CLASS(TFormStyle)
ZELAN_IMPLEMENT_CLASS(TSmartSettingManager_ZEL)

namespace {

// The grid's fonts are sized in points rather than pixels: 11 points.
std::unique_ptr<TStyleFont> GridFont(const String& name) {
    // The height given here does not last, since SetSize on the next line sets the size to 11
    // points in its place.
    auto font = std::make_unique<TStyleFont>(name, TFont::DefaultHeight);
    font->SetSize(11);
    return font;
}

}  // namespace

// ---- TStyleFont

TStyleFont::TStyleFont(const String& name, int height) {
    // These become the record's own values, which differ from a plain TFont's. For example, bold
    // and character set 178 are set where TFont has no style and its own default charset.
    SetCharset(ARABIC_CHARSET);
    SetColor(clWindowText);
    SetHeight(height);
    SetName(name);
    SetStyle(fsBold);
}

// NoDefault on each of the five attributes means none is left out of form data for matching a
// default. So a stored font reads back exactly, even when an attribute equals TFont's value.
void TStyleFont::DefineProperties(TPropertyDefiner<TStyleFont>& p) {
    p.Republish<TFontCharset>(u"Charset").NoDefault();
    p.Republish<TColor>(u"Color").NoDefault();
    p.Republish<int>(u"Height").NoDefault();
    p.Republish<String>(u"Name").NoDefault();
    p.Republish<TFontStyles>(u"Style").NoDefault();
}

// ---- TEditStyle

void TEditStyle::DefineProperties(TPropertyDefiner<TEditStyle>& p) {
    // Each Default here must equal the field's initializer. A value equal to the default is not
    // written, so on load the field keeps its initializer. CalculatorMode has no Default and so is
    // always written.
    p.Color(u"Color", &TEditStyle::GetColor, &TEditStyle::SetColor).Default(clWindow);
    p.Color(u"FocusedColor", &TEditStyle::GetFocusedColor, &TEditStyle::SetFocusedColor).Default(clYellow);
    p.Property(u"CalculatorMode", &TEditStyle::GetCalculatorMode, &TEditStyle::SetCalculatorMode);
    p.Property(u"PrecisionCurrency", &TEditStyle::GetPrecisionCurrency, &TEditStyle::SetPrecisionCurrency)
        .Default(0);
    p.Property(u"PrecisionNumeric", &TEditStyle::GetPrecisionNumeric, &TEditStyle::SetPrecisionNumeric).Default(0);
}

void TEditStyle::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TEditStyle*>(Source);
    // Any other class goes to the base Assign before a field is touched, so a failed copy leaves
    // this record as it was.
    if (source == nullptr) return inherited::Assign(Source);
    FColor = source->FColor;
    FFocusedColor = source->FFocusedColor;
    FPrecisionCurrency = source->FPrecisionCurrency;
    FCalculatorMode = source->FCalculatorMode;
    FPrecisionNumeric = source->FPrecisionNumeric;
}

// ---- The label styles

TLabelStyle::TLabelStyle() : TFontRecord(u"Zelan", -13) {}

// The negative height is passed to TFont::SetHeight unchanged, as TLabelStyle passes −13.
TDBLabelStyle::TDBLabelStyle() : TFontRecord(u"Rorura", -16) {}

// ---- TDateEditSetting

TDateEditSetting::TDateEditSetting()
    : FSolarMonthNames(std::make_unique<TStringList>()), FGregorianMonthNames(std::make_unique<TStringList>()) {}

TDateEditSetting::~TDateEditSetting() = default;

void TDateEditSetting::DefineProperties(TPropertyDefiner<TDateEditSetting>& p) {
    p.Property(u"CalendarType", &TDateEditSetting::GetCalendarType, &TDateEditSetting::SetCalendarType);
    p.Property(u"CalendarResultType", &TDateEditSetting::GetCalendarResultType,
               &TDateEditSetting::SetCalendarResultType);
    p.Object(u"GregorianMonthNames", &TDateEditSetting::GetGregorianMonthNames);
    p.Object(u"SolarMonthNames", &TDateEditSetting::GetSolarMonthNames);
    p.Property(u"CalendarButton", &TDateEditSetting::GetCalendarButton, &TDateEditSetting::SetCalendarButton);
}

void TDateEditSetting::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TDateEditSetting*>(Source);
    if (source == nullptr) return inherited::Assign(Source);
    // Going through the writers means the month-name lists are copied line by line into this
    // record's own lists. The source's lists are never shared, so later changes to either side
    // stay apart.
    SetCalendarType(source->GetCalendarType());
    SetCalendarResultType(source->GetCalendarResultType());
    SetGregorianMonthNames(source->GetGregorianMonthNames());
    SetSolarMonthNames(source->GetSolarMonthNames());
    SetCalendarButton(source->GetCalendarButton());
}

// ---- TGridStyle

TGridStyle::TGridStyle()
    : FFooterFont(GridFont(u"ZelanNum")), FFont(GridFont(u"Zelan")), FTitleFont(GridFont(u"Rorura")) {}

TGridStyle::~TGridStyle() = default;

void TGridStyle::DefineProperties(TPropertyDefiner<TGridStyle>& p) {
    p.Color(u"SelectorColor", &TGridStyle::GetSelectorColor, &TGridStyle::SetSelectorColor);
    p.Color(u"SelectorColorText", &TGridStyle::GetSelectorColorText, &TGridStyle::SetSelectorColorText);
    p.Color(u"OddRowColor", &TGridStyle::GetOddRowColor, &TGridStyle::SetOddRowColor);
    p.Color(u"EvenRowColor", &TGridStyle::GetEvenRowColor, &TGridStyle::SetEvenRowColor);
    p.Object(u"Font", &TGridStyle::GetFont);
    p.Object(u"TitleFont", &TGridStyle::GetTitleFont);
    p.Object(u"FooterFont", &TGridStyle::GetFooterFont);
}

void TGridStyle::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TGridStyle*>(Source);
    if (source == nullptr) return inherited::Assign(Source);
    // The fonts stay: a grid style copies only its colours.
    FSelectorColor = source->FSelectorColor;
    FSelectorColorText = source->FSelectorColorText;
    FEvenRowColor = source->FEvenRowColor;
    FOddRowColor = source->FOddRowColor;
}

// ---- TFormStyle

void TFormStyle::DefineProperties(TPropertyDefiner<TFormStyle>& p) {
    p.Color(u"HeaderColor", &TFormStyle::GetHeaderColor, &TFormStyle::SetHeaderColor);
    p.Color(u"ContentColor", &TFormStyle::GetContentColor, &TFormStyle::SetContentColor);
    p.Color(u"FooterColor", &TFormStyle::GetFooterColor, &TFormStyle::SetFooterColor);
}

void TFormStyle::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TFormStyle*>(Source);
    if (source == nullptr) return inherited::Assign(Source);
    FHeaderColor = source->FHeaderColor;
    FContentColor = source->FContentColor;
    FFooterColor = source->FFooterColor;
}

// ---- TSmartSettingManager_ZEL

TSmartSettingManager_ZEL::TSmartSettingManager_ZEL(TComponent* AOwner) : TComponent(AOwner) {
    // Every record exists once the constructor returns. The getters and writers use these pointers
    // without a null check, so none may be reset before destruction.
    FEditStyle = std::make_unique<TEditStyle>();
    FLabelStyle = std::make_unique<TLabelStyle>();
    FDBLabelStyle = std::make_unique<TDBLabelStyle>();
    FDateEdit = std::make_unique<TDateEditSetting>();
    FFormStyle = std::make_unique<TFormStyle>();
    FGridStyle = std::make_unique<TGridStyle>();
}

TSmartSettingManager_ZEL::~TSmartSettingManager_ZEL() {
    // Members would go in the reverse of their declaration; the records go
    // in their own order instead.
    FEditStyle.reset();
    FLabelStyle.reset();
    FDBLabelStyle.reset();
    FDateEdit.reset();
    FGridStyle.reset();
    FFormStyle.reset();
}

void TSmartSettingManager_ZEL::DefineProperties(TPropertyDefiner<TSmartSettingManager_ZEL>& p) {
    // Each record is published read-only through its getter. Loading writes into the object the
    // manager already owns and does not call the Set writers.
    p.Object(u"EditStyle", &TSmartSettingManager_ZEL::GetEditStyle);
    p.Object(u"LabelStyle", &TSmartSettingManager_ZEL::GetLabelStyle);
    p.Object(u"DBLabelStyle", &TSmartSettingManager_ZEL::GetDBLabelStyle);
    p.Object(u"GridStyle", &TSmartSettingManager_ZEL::GetGridStyle);
    p.Object(u"FormStyle", &TSmartSettingManager_ZEL::GetFormStyle);
    p.Object(u"DateEdit", &TSmartSettingManager_ZEL::GetDateEdit);
}

}  // namespace zelan::SmartSettingManager_ZEL_UNT
