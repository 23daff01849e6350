// The setting manager: its records' values after construction, what form
// data stores of it and reads back, copying records, and how a styled
// control holds the manager and applies it (style/StyledControl.h).

#include "style/SmartSettingManager_ZEL_UNT.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormData.h"
#include "framework/rtl/Exceptions.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/Forms.h"
#include "framework/stdctrls/Label.h"
#include "style/StyledControl.h"

namespace zelan {
namespace {

using namespace SmartSettingManager_ZEL_UNT;

// The default Solar month names (Arabic yeh), as the date edit uses them.
const TStringArray SolarMonths = {u"فروردين", u"ارديبهشت", u"خرداد", u"تير",  u"مرداد", u"شهريور",
                                  u"مهر",     u"آبان",     u"آذر",   u"دي",   u"بهمن",  u"اسفند"};

// Reads form data into a new component tree with no owner, and the caller takes ownership.
// designing sets the read option for loading in the form designer.
std::unique_ptr<TComponent> Read(const std::string& data, bool designing = false) {
    TReadOptions options;
    options.Designing = designing;
    return std::unique_ptr<TComponent>(ReadComponent(data, nullptr, options));
}

// Returns the root only if it is a manager; otherwise read frees the tree on return and null comes
// back.
std::unique_ptr<TSmartSettingManager_ZEL> ReadManager(const std::string& data) {
    std::unique_ptr<TComponent> read = Read(data);
    auto* manager = dynamic_cast<TSmartSettingManager_ZEL*>(read.get());
    if (manager == nullptr) return nullptr;
    // Ownership is released only after the cast succeeded, so the tree is freed exactly once on
    // either path.
    read.release();
    return std::unique_ptr<TSmartSettingManager_ZEL>(manager);
}

// ---- The manager and its records ---------------------------------------------------------

TEST(SettingManager, NewManagerHoldsTheHouseLook) {
    // A manager with no owner, checked through dotted property paths into its records.
    TSmartSettingManager_ZEL manager(nullptr);
    const struct {
        const char16_t* Path;
        const char16_t* Expected;
    } cases[] = {
        {u"EditStyle.Color", u"clWindow"},
        {u"EditStyle.FocusedColor", u"clYellow"},
        {u"EditStyle.CalculatorMode", u"cmCurrency"},
        {u"EditStyle.PrecisionCurrency", u"0"},
        {u"EditStyle.PrecisionNumeric", u"0"},
        {u"LabelStyle.Font.Charset", u"178"},
        {u"LabelStyle.Font.Color", u"clWindowText"},
        {u"LabelStyle.Font.Height", u"-13"},
        {u"LabelStyle.Font.Name", u"'Zelan'"},
        {u"LabelStyle.Font.Style", u"[fsBold]"},
        {u"DBLabelStyle.Font.Charset", u"178"},
        {u"DBLabelStyle.Font.Color", u"clWindowText"},
        {u"DBLabelStyle.Font.Height", u"-16"},
        {u"DBLabelStyle.Font.Name", u"'Rorura'"},
        {u"DBLabelStyle.Font.Style", u"[fsBold]"},
        {u"DateEdit.CalendarType", u"ctSolar"},
        {u"DateEdit.CalendarResultType", u"ctSolar"},
        {u"DateEdit.CalendarButton", u"True"},
        {u"GridStyle.SelectorColor", u"clHighlight"},
        {u"GridStyle.SelectorColorText", u"clHighlightText"},
        {u"GridStyle.OddRowColor", u"clWindow"},
        {u"GridStyle.EvenRowColor", u"$00FAFAFA"},
        {u"GridStyle.Font.Size", u"11"},
        {u"GridStyle.Font.Name", u"'Zelan'"},
        {u"GridStyle.TitleFont.Size", u"11"},
        {u"GridStyle.TitleFont.Name", u"'Rorura'"},
        {u"GridStyle.FooterFont.Size", u"11"},
        {u"GridStyle.FooterFont.Name", u"'ZelanNum'"},
        {u"GridStyle.FooterFont.Charset", u"178"},
        {u"GridStyle.FooterFont.Style", u"[fsBold]"},
        {u"FormStyle.HeaderColor", u"clBlack"},
        {u"FormStyle.ContentColor", u"clBlack"},
        {u"FormStyle.FooterColor", u"clBlack"},
    };
    // GetPropText gives each value as form data spells it, with quoted font names, set brackets
    // and colour identifiers.
    for (const auto& c : cases) EXPECT_EQ(GetPropText(&manager, c.Path), c.Expected) << StringToUtf8(c.Path);
    // Both month name lists start empty.
    EXPECT_EQ(manager.GetDateEdit()->GetSolarMonthNames()->Count(), 0);
    EXPECT_EQ(manager.GetDateEdit()->GetGregorianMonthNames()->Count(), 0);
}

// Published order and stored rules: only EditStyle has defaults left out
// (CalculatorMode excepted); every font attribute is written, since the
// records' fonts do not start from TFont's defaults.
TEST(SettingManager, FormDataOfANewManager) {
    // The expected text is compared exactly, so both the property order and which defaults are
    // omitted are fixed. EditStyle's Color, FocusedColor and precisions equal their defaults and
    // are absent, and the empty month lists write nothing.
    TSmartSettingManager_ZEL manager(nullptr);
    manager.SetName(u"Styles");
    EXPECT_EQ(WriteComponent(&manager),
              "object Styles: TSmartSettingManager_ZEL\n"
              "  EditStyle.CalculatorMode = cmCurrency\n"
              "  LabelStyle.Font.Charset = 178\n"
              "  LabelStyle.Font.Color = clWindowText\n"
              "  LabelStyle.Font.Height = -13\n"
              "  LabelStyle.Font.Name = 'Zelan'\n"
              "  LabelStyle.Font.Style = [fsBold]\n"
              "  DBLabelStyle.Font.Charset = 178\n"
              "  DBLabelStyle.Font.Color = clWindowText\n"
              "  DBLabelStyle.Font.Height = -16\n"
              "  DBLabelStyle.Font.Name = 'Rorura'\n"
              "  DBLabelStyle.Font.Style = [fsBold]\n"
              "  GridStyle.SelectorColor = clHighlight\n"
              "  GridStyle.SelectorColorText = clHighlightText\n"
              "  GridStyle.OddRowColor = clWindow\n"
              "  GridStyle.EvenRowColor = $00FAFAFA\n"
              "  GridStyle.Font.Charset = 178\n"
              "  GridStyle.Font.Color = clWindowText\n"
              "  GridStyle.Font.Height = -15\n"
              "  GridStyle.Font.Name = 'Zelan'\n"
              "  GridStyle.Font.Style = [fsBold]\n"
              "  GridStyle.TitleFont.Charset = 178\n"
              "  GridStyle.TitleFont.Color = clWindowText\n"
              "  GridStyle.TitleFont.Height = -15\n"
              "  GridStyle.TitleFont.Name = 'Rorura'\n"
              "  GridStyle.TitleFont.Style = [fsBold]\n"
              "  GridStyle.FooterFont.Charset = 178\n"
              "  GridStyle.FooterFont.Color = clWindowText\n"
              "  GridStyle.FooterFont.Height = -15\n"
              "  GridStyle.FooterFont.Name = 'ZelanNum'\n"
              "  GridStyle.FooterFont.Style = [fsBold]\n"
              "  FormStyle.HeaderColor = clBlack\n"
              "  FormStyle.ContentColor = clBlack\n"
              "  FormStyle.FooterColor = clBlack\n"
              "  DateEdit.CalendarType = ctSolar\n"
              "  DateEdit.CalendarResultType = ctSolar\n"
              "  DateEdit.CalendarButton = True\n"
              "end\n");
}

// Changed values, among them values that equal TFont's own defaults (Tahoma,
// no style, default character set), survive a write and a read.
TEST(SettingManager, ChangedManagerRoundTripsThroughFormData) {
    std::string months;
    // Builds the multi-line list syntax, one quoted name per line inside the parentheses.
    for (const String& name : SolarMonths) months += "\n    '" + StringToUtf8(name) + "'";
    const std::string data = "object Styles: TSmartSettingManager_ZEL\n"
                             "  EditStyle.FocusedColor = clAqua\n"
                             "  EditStyle.CalculatorMode = cmDefualt\n"
                             "  EditStyle.PrecisionCurrency = 2\n"
                             "  LabelStyle.Font.Style = []\n"
                             "  LabelStyle.Font.Charset = 1\n"
                             "  GridStyle.Font.Name = 'Tahoma'\n"
                             "  GridStyle.EvenRowColor = $00102030\n"
                             "  FormStyle.ContentColor = clWhite\n"
                             "  DateEdit.CalendarType = ctGregorian\n"
                             "  DateEdit.CalendarButton = False\n"
                             "  DateEdit.SolarMonthNames.Strings = (" +
                             months + ")\n"
                             "  DateEdit.GregorianMonthNames.Strings = ('Jan' 'Feb')\n"
                             "end\n";
    // Read, write, read again and write again. The second write must equal the first, so nothing
    // is lost or invented along the way.
    auto first = ReadManager(data);
    ASSERT_NE(first, nullptr);
    const std::string written = WriteComponent(first.get());
    auto second = ReadManager(written);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(WriteComponent(second.get()), written);

    EXPECT_EQ(second->GetEditStyle()->GetFocusedColor(), clAqua);
    // A property absent from the data keeps the new-manager default.
    EXPECT_EQ(second->GetEditStyle()->GetColor(), clWindow);
    EXPECT_EQ(second->GetEditStyle()->GetCalculatorMode(), cmDefualt);
    EXPECT_EQ(second->GetEditStyle()->GetPrecisionCurrency(), 2);
    EXPECT_TRUE(second->GetLabelStyle()->GetFont()->GetStyle().Empty());
    // The written Charset = 1 reads back equal to DEFAULT_CHARSET, a value that must still be
    // written because the record's default charset is 178.
    EXPECT_EQ(second->GetLabelStyle()->GetFont()->GetCharset(), DEFAULT_CHARSET);
    EXPECT_EQ(second->GetLabelStyle()->GetFont()->GetName(), u"Zelan");
    EXPECT_EQ(second->GetGridStyle()->GetFont()->GetName(), u"Tahoma");
    // $00102030 in form data is the number 0x102030.
    EXPECT_EQ(second->GetGridStyle()->GetEvenRowColor(), 0x102030);
    EXPECT_EQ(second->GetFormStyle()->GetContentColor(), clWhite);
    EXPECT_EQ(second->GetFormStyle()->GetHeaderColor(), clBlack);
    EXPECT_EQ(second->GetDateEdit()->GetCalendarType(), Sharing_UNT::ctGregorian);
    // CalendarResultType was not in the data, so it stays ctSolar even though CalendarType
    // changed.
    EXPECT_EQ(second->GetDateEdit()->GetCalendarResultType(), Sharing_UNT::ctSolar);
    EXPECT_FALSE(second->GetDateEdit()->GetCalendarButton());
    EXPECT_EQ(second->GetDateEdit()->GetSolarMonthNames()->GetStrings(), SolarMonths);
    EXPECT_EQ(second->GetDateEdit()->GetGregorianMonthNames()->GetStrings(), (TStringArray{u"Jan", u"Feb"}));
}

// A source whose every value differs from a new manager's.
std::unique_ptr<TSmartSettingManager_ZEL> ChangedManager() {
    // Every field of every record is changed, including the name, height and style of all five
    // fonts, so a copy that leaves anything behind shows up as different text.
    auto m = std::make_unique<TSmartSettingManager_ZEL>(nullptr);
    TEditStyle* e = m->GetEditStyle();
    e->SetColor(clRed);
    e->SetFocusedColor(clLime);
    e->SetCalculatorMode(cmBoth);
    e->SetPrecisionCurrency(3);
    e->SetPrecisionNumeric(4);
    for (TFont* f : {m->GetLabelStyle()->GetFont(), m->GetDBLabelStyle()->GetFont(), m->GetGridStyle()->GetFont(),
                     m->GetGridStyle()->GetTitleFont(), m->GetGridStyle()->GetFooterFont()}) {
        f->SetName(u"Other");
        f->SetHeight(-20);
        f->SetStyle(fsItalic);
    }
    TDateEditSetting* d = m->GetDateEdit();
    d->SetCalendarType(Sharing_UNT::ctGregorian);
    d->SetCalendarResultType(Sharing_UNT::ctGregorian);
    d->SetCalendarButton(false);
    d->GetSolarMonthNames()->SetStrings(SolarMonths);
    d->GetGregorianMonthNames()->SetStrings({u"Jan"});
    TGridStyle* g = m->GetGridStyle();
    g->SetSelectorColor(clNavy);
    g->SetSelectorColorText(clWhite);
    g->SetOddRowColor(clSilver);
    g->SetEvenRowColor(clGray);
    SmartSettingManager_ZEL_UNT::TFormStyle* f = m->GetFormStyle();
    f->SetHeaderColor(clMaroon);
    f->SetContentColor(clOlive);
    f->SetFooterColor(clTeal);
    return m;
}

// Everything form data says about one record of `m` ("EditStyle.Color = ...").
std::string RecordText(TSmartSettingManager_ZEL& m, const std::string& record) {
    std::string text;
    const std::string all = WriteComponent(&m);
    std::size_t at = 0;
    // The leading two spaces anchor the match at the start of a property line, so "LabelStyle."
    // does not also match inside "DBLabelStyle.".
    while ((at = all.find("  " + record + ".", at)) != std::string::npos) {
        const std::size_t end = all.find('\n', at);
        // Keeps the line with its newline. A multi-line value such as a month list contributes
        // only its first line, so list contents are checked separately.
        text += all.substr(at, end - at + 1);
        at = end;
    }
    return text;
}

// The manager's writers copy a record as Assign does; only the grid style
// keeps its fonts. The source may go afterwards: nothing refers to it.
TEST(SettingManager, WritersCopyRecordsAndTheGridStyleKeepsItsFonts) {
    TSmartSettingManager_ZEL target(nullptr);
    {
        // The source lives only in this block, so every check after it shows that target holds its
        // own copies.
        auto source = ChangedManager();
        target.SetEditStyle(source->GetEditStyle());
        target.SetLabelStyle(source->GetLabelStyle());
        target.SetDBLabelStyle(source->GetDBLabelStyle());
        target.SetDateEdit(source->GetDateEdit());
        target.SetGridStyle(source->GetGridStyle());
        target.SetFormStyle(source->GetFormStyle());
        // GridStyle is left out here because its fonts are meant to differ.
        for (const char* record : {"EditStyle", "LabelStyle", "DBLabelStyle", "DateEdit", "FormStyle"})
            EXPECT_EQ(RecordText(target, record), RecordText(*source, record)) << record;
        // The month names are copies: changing the source's lists changes nothing here.
        source->GetDateEdit()->GetSolarMonthNames()->Clear();
    }
    // Clearing the source's list before it was freed left target's copy intact.
    EXPECT_EQ(target.GetDateEdit()->GetSolarMonthNames()->GetStrings(), SolarMonths);

    TGridStyle* grid = target.GetGridStyle();
    EXPECT_EQ(grid->GetSelectorColor(), clNavy);
    EXPECT_EQ(grid->GetSelectorColorText(), clWhite);
    EXPECT_EQ(grid->GetOddRowColor(), clSilver);
    EXPECT_EQ(grid->GetEvenRowColor(), clGray);
    TSmartSettingManager_ZEL fresh(nullptr);
    // Each grid font still equals a fresh manager's font, so SetGridStyle copied colours but no
    // font.
    for (const auto& [font, initial] :
         {std::pair{grid->GetFont(), fresh.GetGridStyle()->GetFont()},
          std::pair{grid->GetTitleFont(), fresh.GetGridStyle()->GetTitleFont()},
          std::pair{grid->GetFooterFont(), fresh.GetGridStyle()->GetFooterFont()}})
        EXPECT_TRUE(font->SameAs(*initial)) << StringToUtf8(font->GetName());
}

TEST(SettingManager, FontAndListWritersCopyTheirArgument) {
    TSmartSettingManager_ZEL manager(nullptr);
    {
        // The font and the list die at the end of the block, so the checks after it show that the
        // setters copied values rather than kept pointers.
        TFont font;
        font.SetName(u"IRYekan");
        font.SetSize(14);
        manager.GetGridStyle()->SetTitleFont(&font);
        manager.GetLabelStyle()->SetFont(&font);
        TStringList names;
        names.SetStrings({u"a", u"b"});
        // Filled first, so the check can show that the old content was replaced, not appended to.
        manager.GetDateEdit()->GetGregorianMonthNames()->SetStrings({u"old"});
        manager.GetDateEdit()->SetGregorianMonthNames(&names);
    }
    EXPECT_EQ(manager.GetGridStyle()->GetTitleFont()->GetName(), u"IRYekan");
    EXPECT_EQ(manager.GetGridStyle()->GetTitleFont()->GetSize(), 14);
    EXPECT_EQ(manager.GetLabelStyle()->GetFont()->GetName(), u"IRYekan");
    EXPECT_EQ(manager.GetDateEdit()->GetGregorianMonthNames()->GetStrings(), (TStringArray{u"a", u"b"}));
}

// Assign from an object of another class (a sibling record included) raises
// the assignment error and leaves the record as it was.
TEST(SettingManager, AssignFromAnotherClassFailsAndChangesNothing) {
    // Each case pairs a record with a source of another class, and the last uses a null source.
    // Each failed Assign must raise EConvertError and leave the record's written text as it was.
    auto manager = ChangedManager();
    TSmartSettingManager_ZEL other(nullptr);
    TFont font;
    const struct {
        const char* Record;
        TPersistent* Target;
        TPersistent* Source;
    } cases[] = {
        {"EditStyle", manager->GetEditStyle(), other.GetFormStyle()},
        {"LabelStyle", manager->GetLabelStyle(), other.GetDBLabelStyle()},
        {"DBLabelStyle", manager->GetDBLabelStyle(), other.GetLabelStyle()},
        {"LabelStyle", manager->GetLabelStyle(), &font},
        {"DateEdit", manager->GetDateEdit(), other.GetDateEdit()->GetSolarMonthNames()},
        {"GridStyle", manager->GetGridStyle(), other.GetGridStyle()->GetFont()},
        {"FormStyle", manager->GetFormStyle(), nullptr},
    };
    for (const auto& c : cases) {
        const std::string before = RecordText(*manager, c.Record);
        EXPECT_THROW(c.Target->Assign(c.Source), EConvertError) << c.Record;
        EXPECT_EQ(RecordText(*manager, c.Record), before) << c.Record;
    }
}

// ---- Styled controls ---------------------------------------------------------------------

using TLog = std::vector<std::string>;

// A windowed styled control that logs its hooks and the host's focus events
// into one log and takes its colours from the manager's EditStyle.
class TStyledEdit : public TStyledControl<TEdit> {
    ZELAN_COMPONENT(TStyledEdit, TStyledControl<TEdit>)

public:
    // The host's own focus handlers log too, so host events and style hooks interleave in one log.
    explicit TStyledEdit(TComponent* AOwner) : inherited(AOwner) {
        SetOnEnter([this](TObject*) { Note("OnEnter"); });
        SetOnExit([this](TObject*) { Note("OnExit"); });
    }
    // Publishes the SettingManager property, so form data can name a manager.
    static void DefineProperties(TPropertyDefiner<TStyledEdit>& p) { PublishSettingManager(p); }

    // Shared by the edits of a test; while it is null, Note records nothing.
    TLog* Log = nullptr;

protected:
    // Called once the form has loaded, with the manager the control refers to, and sets the
    // unfocused colour.
    void ApplyLoadedStyle(TSmartSettingManager_ZEL& m) override {
        Note("loaded");
        SetColor(m.GetEditStyle()->GetColor());
    }
    void ApplyFocusedStyle(TSmartSettingManager_ZEL& m) override {
        Note("focused");
        SetColor(m.GetEditStyle()->GetFocusedColor());
    }
    void ApplyUnfocusedStyle(TSmartSettingManager_ZEL& m) override {
        Note("unfocused");
        SetColor(m.GetEditStyle()->GetColor());
    }

private:
    void Note(const char* what) const {
        // Entries read Name.what, for example Amount.focused.
        if (Log != nullptr) Log->push_back(StringToUtf8(Name()) + "." + what);
    }
};
ZELAN_IMPLEMENT_CLASS(TStyledEdit)

// A windowless styled control that takes the label font, in the form designer too.
class TStyledCaption : public TStyledControl<TLabel> {
    ZELAN_COMPONENT(TStyledCaption, TStyledControl<TLabel>)

public:
    using inherited::inherited;
    static void DefineProperties(TPropertyDefiner<TStyledCaption>& p) { PublishSettingManager(p); }

protected:
    // Opts into styling while designing; TStyledEdit does not, so it stays unstyled in the
    // designer.
    bool StyleWhileDesigning() const override { return true; }
    // Takes the manager's label font at load.
    void ApplyLoadedStyle(TSmartSettingManager_ZEL& m) override { SetFont(m.GetLabelStyle()->GetFont()); }
};
ZELAN_IMPLEMENT_CLASS(TStyledCaption)

const std::string StyledForm = R"(object Host: TForm
  object Amount: TStyledEdit
    Width = 80
    Height = 20
    TabOrder = 0
    SettingManager = Styles
  end
  object Other: TStyledEdit
    Top = 30
    Width = 80
    Height = 20
    TabOrder = 1
    SettingManager = Styles
  end
  object Plain: TStyledEdit
    Top = 60
    Width = 80
    Height = 20
    TabOrder = 2
  end
  object Caption: TStyledCaption
    Top = 90
    SettingManager = Styles
  end
  object Styles: TSmartSettingManager_ZEL
    EditStyle.Color = clAqua
    EditStyle.FocusedColor = clFuchsia
    LabelStyle.Font.Name = 'IRYekan'
  end
end
)";

class StyledControlTest : public ::testing::Test {
protected:
    // Reads the form and finds its components by name. The log is attached before Show, so the
    // focus events Show causes are recorded.
    void Load(bool designing = false) {
        Root = Read(StyledForm, designing);
        Form = dynamic_cast<TForm*>(Root.get());
        ASSERT_NE(Form, nullptr);
        Amount = Find<TStyledEdit>(u"Amount");
        Other = Find<TStyledEdit>(u"Other");
        Plain = Find<TStyledEdit>(u"Plain");
        Caption = Find<TStyledCaption>(u"Caption");
        Styles = Find<TSmartSettingManager_ZEL>(u"Styles");
        for (TStyledEdit* e : {Amount, Other, Plain}) e->Log = &Log;
        // Showing the form focuses its first control, Amount.
        if (!designing) Form->Show();
    }
    template <class T>
    T* Find(StringView name) const {
        return dynamic_cast<T*>(Root->FindComponent(name));
    }

    // Constructed before Root and, as an earlier member, destroyed after it, so the window system
    // outlives every control.
    THeadlessWindowSystem WS;
    std::unique_ptr<TComponent> Root;
    TForm* Form = nullptr;
    TStyledEdit* Amount = nullptr;
    TStyledEdit* Other = nullptr;
    TStyledEdit* Plain = nullptr;
    TStyledCaption* Caption = nullptr;
    TSmartSettingManager_ZEL* Styles = nullptr;
    TLog Log;
};

TEST_F(StyledControlTest, LoadedAppliesTheManagerOutsideTheDesigner) {
    // Other was never focused, so it shows the loaded colour, EditStyle.Color.
    Load();
    EXPECT_EQ(Other->GetSettingManager(), Styles) << "the reference is resolved by name";
    EXPECT_EQ(Other->GetColor(), clAqua);
    EXPECT_EQ(Plain->GetColor(), clWindow) << "no manager, nothing applied";
    EXPECT_EQ(Caption->GetFont()->GetName(), u"IRYekan");
    // Writing the form names the manager again, as read.
    EXPECT_NE(WriteComponent(Form).find("    SettingManager = Styles\n"), std::string::npos);
}

TEST_F(StyledControlTest, TheDesignerGetsOnlyWhatAControlAsksFor) {
    // In the designer, Show is not called, so no focus hook runs either.
    Load(/*designing=*/true);
    EXPECT_EQ(Amount->GetColor(), clWindow) << "edits take their colours only outside the designer";
    EXPECT_EQ(Caption->GetFont()->GetName(), u"IRYekan") << "the caption asks for its font while designing too";
}

// The host's OnEnter / OnExit come first, the style after them.
TEST_F(StyledControlTest, FocusRestylesAfterTheHostsEvent) {
    // Show focused Amount, so it already has FocusedColor.
    Load();
    EXPECT_EQ(Amount->GetColor(), clFuchsia);
    Other->SetFocus();
    EXPECT_EQ(Amount->GetColor(), clAqua);
    EXPECT_EQ(Other->GetColor(), clFuchsia);
    Plain->SetFocus();
    EXPECT_EQ(Plain->GetColor(), clWindow);
    // For each focus change the host event comes before its style hook. Plain has no manager, so
    // its OnEnter has no focused entry after it.
    EXPECT_EQ(Log, (TLog{"Amount.OnEnter", "Amount.focused", "Amount.OnExit", "Amount.unfocused", "Other.OnEnter",
                         "Other.focused", "Other.OnExit", "Other.unfocused", "Plain.OnEnter"}));
}

// Writing the manager's values (or the reference) reaches a control only at
// its next moment.
TEST_F(StyledControlTest, ChangesWaitForTheNextMoment) {
    Load();
    // Amount is already focused, so this call changes nothing.
    Amount->SetFocus();
    // Amount keeps its applied colour until a hook runs again. Losing focus then reads the new
    // Color.
    Styles->GetEditStyle()->SetColor(clLime);
    EXPECT_EQ(Amount->GetColor(), clFuchsia);
    // Setting the reference applies no colour; Plain picks up the manager's colour only at its
    // next focus change.
    Plain->SetSettingManager(Styles);
    EXPECT_EQ(Plain->GetColor(), clWindow) << "writing the reference applies nothing";
    Plain->SetFocus();
    EXPECT_EQ(Amount->GetColor(), clLime);
    EXPECT_EQ(Plain->GetColor(), clFuchsia);
}

TEST_F(StyledControlTest, AFreedManagerIsForgottenAndNeverRead) {
    // Deleting the manager clears the reference in every control that named it. Later focus
    // changes then log only host events, colours stay as last applied, and the written form names
    // no manager.
    Load();
    Amount->SetFocus();
    delete Styles;
    EXPECT_EQ(Amount->GetSettingManager(), nullptr);
    EXPECT_EQ(Caption->GetSettingManager(), nullptr);
    Log.clear();
    Other->SetFocus();
    Amount->SetFocus();
    EXPECT_EQ(Log, (TLog{"Amount.OnExit", "Other.OnEnter", "Other.OnExit", "Amount.OnEnter"}));
    EXPECT_EQ(Amount->GetColor(), clFuchsia) << "the colour of the last moment with a manager stays";
    EXPECT_EQ(WriteComponent(Form).find("SettingManager"), std::string::npos);
}

// A host handler may free the manager or the control itself; the style step
// after it then has nothing to read.
TEST_F(StyledControlTest, HandlersThatFreeTheManagerOrTheControl) {
    Load();
    Amount->SetFocus();
    // The manager disappears inside Amount's own OnExit, so the unfocused step that follows finds
    // no manager and Amount keeps its focused colour.
    Amount->SetOnExit([this](TObject*) { delete Styles; });
    Other->SetFocus();
    EXPECT_EQ(Amount->GetColor(), clFuchsia) << "no manager left to restyle from";
    EXPECT_EQ(Other->GetSettingManager(), nullptr);

    // TControlRef turns null when its control is freed, so the test can observe that Other is gone
    // without reading through the freed pointer.
    TControlRef<TStyledEdit> other(Other);
    // Other frees itself during its own OnExit, and focus must still arrive at Plain.
    Other->SetOnExit([this](TObject*) { delete Other; });
    Plain->SetFocus();
    EXPECT_EQ(other.Get(), nullptr);
    EXPECT_TRUE(Plain->Focused());
}

}  // namespace
}  // namespace zelan
