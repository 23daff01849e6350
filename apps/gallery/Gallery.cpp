#include "apps/gallery/Gallery.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormData.h"
#include "framework/data/DBGrids.h"
#include "framework/data/SQLiteDataSet.h"
#include "apps/gallery/CustomerData.h"
#include "framework/graphics/TextLayout.h"
#include "framework/ui/Hint.h"
#include "framework/ui/Input.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/CodePage.h"
#include "controls/SmartComboBox_ZEL_UNT.h"
#include "controls/SmartComboControl_ZEL_UNT.h"
#include "controls/SmartEdit_ZEL_UNT.h"
#include "framework/stdctrls/Edit.h"
#include "framework/stdctrls/Label.h"
#include "framework/stdctrls/RadioButton.h"
#include "controls/SmartAdvButton_ZEL_UNT.h"
#include "framework/ui/VirtualKeys.h"
#include "package/ZelanPackage.h"
#include "controls/SmartDateEdit_ZEL_UNT.h"
#include "style/Message_ZEL_UNT.h"

namespace zelan::gallery {
namespace {

// A folder opens like a file but fails on the first read; both come out as
// the library's own error.
std::string ReadFile(const std::string& path) {
    const String name = u"\"" + Utf8ToString(path) + u"\"";
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw EReadError(u"Cannot read " + name + u": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EReadError(u"Cannot open file " + name);
    try {
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        throw EReadError(u"Cannot read file " + name);
    }
}

std::filesystem::path ProgramDirectory() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// Text fit for the terminal.
std::string Out(StringView text) { return StringToUtf8(text); }

// The date edit's validation balloon under the invoice date: its title
// "تاريخ نامعتبر" in code page 1256 and a message about the latest date.
void ShowDateBalloon(TObject* sender) {
    TCustomForm* form = GetParentForm(dynamic_cast<TControl*>(sender));
    auto* date = form != nullptr ? dynamic_cast<TWinControl*>(form->FindComponent(u"InvoiceDate")) : nullptr;
    if (date == nullptr) return;
    const std::string title =
        StringToCp1256(u"\u062A\u0627\u0631\u064A\u062E \u0646\u0627\u0645\u0639\u062A\u0628\u0631");
    const String text = u"\u062A\u0627\u0631\u064A\u062E \u0648\u0627\u0631\u062F\u0647 \u0646\u0645\u064A "
                        u"\u062A\u0648\u0627\u0646\u062F \u0627\u0632 1404/12/29 "
                        u"\u0628\u0632\u0631\u06AF\u062A\u0631 \u0628\u0627\u0634\u062F";
    Message_ZEL_UNT::ShowTooltipMessage(date, Message_ZEL_UNT::mitWarning, title.c_str(), text);
}

// The invoice date in words, in the label beside it.
void ShowInvoiceDateInWords(TCustomForm& form) {
    auto* date = dynamic_cast<SmartDateEdit_ZEL_UNT::TDateEdit*>(form.FindComponent(u"InvoiceDate"));
    auto* words = dynamic_cast<TLabel*>(form.FindComponent(u"InvoiceDateWords"));
    if (date == nullptr || words == nullptr) return;
    try {
        words->SetCaption(date->Alphabetic());
    } catch (const EConvertError&) {
        // A half-typed date has no words yet.
        words->SetCaption(String());
    }
}

// The invoice total: the sum of the line amounts Price1, Price2 ... in the
// Total edit, and spoken in Persian words (with its unit) in TotalWords.
void UpdateTotal(TComponent* form) {
    using SmartEdit_ZEL_UNT::TSmartEdit;
    auto* total = dynamic_cast<TSmartEdit*>(form->FindComponent(u"Total"));
    auto* words = dynamic_cast<TLabel*>(form->FindComponent(u"TotalWords"));
    if (total == nullptr || words == nullptr) return;
    Extended sum = 0;
    for (int row = 1;; ++row) {
        auto* amount = dynamic_cast<TSmartEdit*>(form->FindComponent(u"Price" + IntToStr(row)));
        if (amount == nullptr) break;
        sum += amount->GetValue();
    }
    total->SetValue(sum);
    words->SetCaption(total->Alphabetic());
}

template <class T>
T* FormPart(TObject* sender, StringView name) {
    TCustomForm* form = GetParentForm(dynamic_cast<TControl*>(sender));
    return form != nullptr ? dynamic_cast<T*>(form->FindComponent(name)) : nullptr;
}

// The city's telephone code (its value string) beside the city.
void ShowCityCode(TObject* sender) {
    auto* city = dynamic_cast<SmartComboBox_ZEL_UNT::TSmartComboBox_ZEL*>(sender);
    auto* code = FormPart<TLabel>(sender, u"CityCode");
    if (city != nullptr && code != nullptr) code->SetCaption(city->SelectedValue());
}

// A delivery time picked in the combo control's drop-down. While it shows,
// the choices sit on the drop-down's own form: the combo is found through
// their owner, the gallery's form, not their parent form.
void PickDelivery(TObject* sender) {
    auto* choice = dynamic_cast<TRadioButton*>(sender);
    if (choice == nullptr || choice->Owner() == nullptr || !choice->GetChecked()) return;
    auto* delivery =
        dynamic_cast<SmartComboControl_ZEL_UNT::TSmartComboControl_ZEL*>(choice->Owner()->FindComponent(u"Delivery"));
    if (delivery == nullptr) return;
    delivery->SetText(choice->GetCaption());
    delivery->Deactivate();
}

constexpr const char16_t* InvoiceCaption = u"فاکتور فروش";

// What the user can change on a form: its form data less the line naming
// the focused control.
std::string EditableState(TCustomForm& form) {
    std::string data = WriteComponent(&form);
    constexpr std::string_view focus = "\n  ActiveControl = ";
    if (auto at = data.find(focus); at != std::string::npos) data.erase(at, data.find('\n', at + 1) - at);
    return data;
}

// Each open gallery form's state when it was loaded or last saved.
std::map<const TCustomForm*, std::string>& SavedStates() {
    static std::map<const TCustomForm*, std::string> states;
    return states;
}

void MarkSaved(TCustomForm& form) { SavedStates()[&form] = EditableState(form); }

// Closing a form with unsaved changes asks first: Yes saves and closes, No
// closes, Cancel keeps the form.
void AskBeforeClosing(TObject* sender, bool& canClose) {
    auto* form = dynamic_cast<TCustomForm*>(sender);
    if (form == nullptr) return;
    auto saved = SavedStates().find(form);
    if (saved == SavedStates().end() || saved->second == EditableState(*form)) return;
    // "تغییرات فاکتور ذخیره شود؟"
    const String question = u"\u062A\u063A\u06CC\u06CC\u0631\u0627\u062A \u0641\u0627\u06A9\u062A\u0648\u0631 "
                            u"\u0630\u062E\u06CC\u0631\u0647 \u0634\u0648\u062F\u061F";
    switch (Application->MessageBox(question, InvoiceCaption, MB_YESNOCANCEL | MB_ICONQUESTION | MB_RTLREADING)) {
        case IDYES: MarkSaved(*form); break;
        case IDNO: break;
        default: canClose = false; return;
    }
    SavedStates().erase(form);
}

// F2 presses the button whose caption promises it.
void PressShortcutButton(TObject* sender, Word& key, TShiftState shift) {
    if (key != VK_F2 || !shift.Empty()) return;
    auto* form = dynamic_cast<TCustomForm*>(sender);
    auto* button = form != nullptr ? dynamic_cast<SmartAdvButton_ZEL_UNT::TSmartAdvButton_ZEL*>(
                                         form->FindComponent(u"SaveSend"))
                                   : nullptr;
    if (button == nullptr || !button->GetEnabled() || !button->GetVisible()) return;
    key = 0;
    button->Click();
}

THandlerTable MakeHandlers() {
    THandlerTable table;
    // A Persian message in a right-to-left box, as the application would show it.
    table.Add<TNotifyEvent>(u"SaveClick", [](TObject* sender) {
        Application->MessageBox(u"اطلاعات فاکتور ذخیره شد.", InvoiceCaption,
                                MB_OK | MB_ICONINFORMATION | MB_RTLREADING);
        if (TCustomForm* form = GetParentForm(dynamic_cast<TControl*>(sender))) MarkSaved(*form);
    });
    table.Add<TCloseQueryEvent>(u"AskBeforeClosing", AskBeforeClosing);
    table.Add<TKeyEvent>(u"PressShortcutButton", PressShortcutButton);
    table.Add<TNotifyEvent>(u"CloseClick", [](TObject* sender) {
        if (TCustomForm* form = GetParentForm(dynamic_cast<TControl*>(sender))) form->Close();
    });
    table.Add<TNotifyEvent>(u"ShowBalloonClick", [](TObject* sender) { ShowDateBalloon(sender); });
    table.Add<TNotifyEvent>(u"InvoiceDateChange", [](TObject* sender) {
        if (TCustomForm* form = GetParentForm(dynamic_cast<TControl*>(sender))) ShowInvoiceDateInWords(*form);
    });
    table.Add<TNotifyEvent>(u"AmountChanged", [](TObject* sender) {
        // A change made while the form is read waits for LoadForm's own update.
        auto* control = dynamic_cast<TControl*>(sender);
        if (TCustomForm* form = GetParentForm(control); form != nullptr && !form->ComponentState().Contains(csLoading))
            UpdateTotal(form);
    });
    table.Add<TNotifyEvent>(u"CityChanged", [](TObject* sender) { ShowCityCode(sender); });
    table.Add<TNotifyEvent>(u"DeliveryPicked", [](TObject* sender) { PickDelivery(sender); });
    return table;
}

// A string as form data quotes it: "'" doubled, control characters as #N
// codes outside the quotes.
std::string Quoted(StringView text) {
    std::string out;
    size_t run = 0;
    auto closeRun = [&](size_t end) {
        if (end == run) return;
        out += '\'';
        for (char c : StringToUtf8(text.substr(run, end - run))) out += c == '\'' ? std::string("''") : std::string(1, c);
        out += '\'';
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 32) continue;
        closeRun(i);
        out += '#' + std::to_string(int(text[i]));
        run = i + 1;
    }
    closeRun(text.size());
    return out.empty() ? std::string("''") : out;
}

// The edit the line "  object Name: TClass" names, when its class does not
// publish Text.
TCustomEdit* EditWithoutText(TCustomForm& form, const std::string& line, size_t indent) {
    constexpr std::string_view object = "object ";
    const size_t colon = line.find(':', indent);
    if (line.compare(indent, object.size(), object) != 0 || colon == std::string::npos) return nullptr;
    const size_t name = indent + object.size();
    auto* edit = dynamic_cast<TCustomEdit*>(form.FindComponent(Utf8ToString(line.substr(name, colon - name))));
    return edit != nullptr && edit->ClassType()->Properties().Find(u"Text") == nullptr ? edit : nullptr;
}

template <class F>
F Symbol(void* library, const std::string& name) {
    return reinterpret_cast<F>(dlsym(library, name.c_str()));
}

// What form data does not hold, one "Name.Property = value" line each: every
// open dataset's current record (RecNo) and every data grid's first shown
// record (TopRow).
std::string RunTimeState(TCustomForm& form) {
    std::string out;
    auto line = [&out](TComponent* c, const char* property, int value) {
        out += StringToUtf8(c->Name()) + '.' + property + " = " + std::to_string(value) + '\n';
    };
    for (int i = 0; i < form.ComponentCount(); ++i) {
        TComponent* c = form.Components(i);
        auto* data = dynamic_cast<TDataSet*>(c);
        if (data != nullptr && data->GetActive()) line(c, "RecNo", data->GetRecNo());
        if (auto* grid = dynamic_cast<TDBGrid*>(c)) line(c, "TopRow", grid->GetTopRow());
    }
    return out;
}

}  // namespace

std::string DefaultFormFile() { return ZELAN_GALLERY_FORM_FILE; }

const THandlerTable& Handlers() {
    static const THandlerTable table = MakeHandlers();
    return table;
}

void UsePersianDigits() {
    SetNativeDigitShapes(true);
    Application->Input().SetNativeDigitInput(true);
}

// The cities of the form's list carry their telephone codes as value strings.
void AddCityCodes(TCustomForm& form) {
    auto* city = dynamic_cast<SmartComboBox_ZEL_UNT::TSmartComboBox_ZEL*>(form.FindComponent(u"City"));
    if (city == nullptr) return;
    static const char16_t* const codes[] = {u"021", u"031", u"071", u"041", u"051"};
    TStringList names;
    names.Assign(city->GetItems());
    const int index = city->GetItemIndex();
    city->GetItems()->Clear();
    for (int i = 0; i < names.Count(); ++i) city->InsertItem(names.Strings(i), i < 5 ? codes[i] : u"");
    city->SetItemIndex(index);
    ShowCityCode(city);
}

TCustomForm* LoadForm(const std::string& path) {
    TReadOptions options;
    options.Handlers = &Handlers();
    TComponent* read = ReadComponent(ReadFile(path), Application, options);
    if (auto* form = dynamic_cast<TCustomForm*>(read)) {
        OpenCustomers(*form);
        ShowInvoiceDateInWords(*form);
        UpdateTotal(form);
        AddCityCodes(*form);
        MarkSaved(*form);
        return form;
    }
    delete read;
    throw EReadError(u"The form file holds no form: " + Utf8ToString(path));
}

std::string StateData(TCustomForm& form) {
    std::istringstream data(WriteComponent(&form));
    std::string out, line;
    while (std::getline(data, line)) {
        out += line + '\n';
        const size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        if (TCustomEdit* edit = EditWithoutText(form, line, indent))
            out += std::string(indent + 2, ' ') + "Text = " + Quoted(edit->GetText()) + '\n';
    }
    int shown = 0;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        auto* balloon = dynamic_cast<Message_ZEL_UNT::TToolTipBalloon*>(Screen->Forms(i));
        if (balloon == nullptr || !balloon->GetVisible()) continue;
        out += "object Balloon" + std::to_string(++shown) + ": TToolTipBalloon\n";
        out += "  Title = " + Quoted(balloon->Content().Title) + '\n';
        out += "  Text = " + Quoted(balloon->Content().Text) + '\n';
        out += "end\n";
    }
    if (THintWindow* hint = Application->Hints().Window(); hint != nullptr && hint->GetVisible())
        out += "object Hint: THintWindow\n  Text = " + Quoted(hint->HintText()) + "\nend\n";
    return out + RunTimeState(form);
}

std::filesystem::path CustomerDatabaseFile() {
    const std::filesystem::path beside = ProgramDirectory();
    if (access(beside.c_str(), W_OK) == 0) return beside / "gallery-customers.db";
    return std::filesystem::temp_directory_path() / "zelan-gallery-customers.db";
}

void OpenCustomers(TCustomForm& form) {
    auto* customers = dynamic_cast<TSQLiteDataSet*>(form.FindComponent(u"Customers"));
    if (customers == nullptr || customers->GetActive()) return;
    if (customers->GetDatabaseName().empty())
        customers->SetDatabaseName(Utf8ToString(CustomerDatabaseFile().string()));
    EnsureCustomerDatabase(customers->GetDatabaseName(), CustomerCount);
    customers->Open();
}

std::string PackageFile() {
    std::filesystem::path beside = ProgramDirectory() / "libzelan.so";
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error)) return beside.string();
    return ZELAN_GALLERY_PACKAGE_FILE;
}

TPackage::TPackage(const std::string& path) : FLibrary(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (FLibrary == nullptr) throw EInvalidOperation(u"Cannot load the package: " + Utf8ToString(dlerror()));
    auto initialize = Symbol<void (*)()>(FLibrary, "Initialize");
    if (initialize == nullptr || Symbol<void (*)()>(FLibrary, "Finalize") == nullptr ||
        Symbol<void*>(FLibrary, "GetPackageInfoTable") == nullptr) {
        dlclose(FLibrary);
        throw EInvalidOperation(Utf8ToString(path) + u" is not the Zelan package");
    }
    initialize();
}

TPackage::~TPackage() {
    Symbol<void (*)()>(FLibrary, "Finalize")();
    dlclose(FLibrary);
}

void TPackage::RegisterUnits() {
    auto table = Symbol<const ZelanPackageInfoTable* (*)()>(FLibrary, "GetPackageInfoTable");
    const ZelanPackageInfoTable* info = table();
    for (int i = 0; i < info->UnitCount; ++i)
        if (auto reg = Symbol<ZelanUnitProc>(FLibrary, std::string(info->Units[i].Name) + "_Register")) reg();
}

bool PrintPalette(const std::string& path, std::ostream& out, std::ostream& errors) {
    try {
        TPackage package(path);
        package.RegisterUnits();
        for (const TPalettePage& page : PalettePages()) {
            out << Out(page.Name) << ':';
            for (TComponentClass cls : page.Classes) out << ' ' << Out(cls->ClassName());
            out << '\n';
        }
        return true;
    } catch (const Exception& error) {
        errors << "gallery: " << Out(error.Message()) << '\n';
        return false;
    }
}

}  // namespace zelan::gallery
