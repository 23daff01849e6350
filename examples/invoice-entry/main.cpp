// invoice-entry [--db FILE]           the form in a window (Qt)
// invoice-entry --script [--db FILE]  a scripted entry on the headless window
//                                      system: exits 0 when the saved row reads back
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "InvoiceForm.h"
#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/backends/qt/QtEnvironment.h"
#include "framework/backends/qt/QtWindowSystem.h"
#include "framework/rtl/UString.h"
#include "framework/ui/VirtualKeys.h"

using namespace zelan;

namespace {

// The customer the script picks, stored with the Arabic yeh and kaf, and the
// one stored with the Persian yeh: typing "علی" with the Persian yeh finds both.
const String ArabicSpelled = u"\u0639\u0644\u064A \u0643\u0631\u064A\u0645\u064A";
const String PersianSpelled = u"\u0639\u0644\u06CC \u0631\u0636\u0627\u06CC\u06CC";
const String Typed = u"\u0639\u0644\u06CC";

class TChecks {
public:
    void Expect(bool ok, const std::string& what) {
        if (!ok) {
            std::cerr << "invoice-entry: " << what << '\n';
            ++FFailures;
        }
    }
    template <class T>
    void ExpectEqual(const T& actual, const T& expected, const std::string& what) {
        Expect(actual == expected, what + ": expected [" + Show(expected) + "], got [" + Show(actual) + "]");
    }
    int ExitCode() const { return FFailures == 0 ? 0 : 1; }

private:
    static std::string Show(const String& s) { return StringToUtf8(s); }
    static std::string Show(std::int64_t n) { return std::to_string(n); }
    static std::string Show(const std::vector<String>& list) {
        std::string out;
        for (const String& s : list) out += (out.empty() ? "" : ", ") + StringToUtf8(s);
        return out;
    }
    int FFailures = 0;
};

// The names the dataset holds now; its current record stays where it was
// (the list shows it).
std::vector<String> Names(TDataSet& ds) {
    const int current = ds.GetRecNo();
    std::vector<String> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(u"name").AsString());
    ds.SetRecNo(current);
    return out;
}

// What a user does: type part of a name, pick it from the list with Down
// and Enter, Tab to the amount and work it out on the calculator, Tab to
// the date and type it in Persian digits, press Save; then Save on the
// cleared form, which is refused. The invoices are read back from the file
// on a connection of their own.
int ScriptedEntry(const String& path) {
    TChecks checks;
    THeadlessWindowSystem windows;
    auto form = std::make_unique<invoice::TInvoiceForm>(nullptr, path);
    form->Show();
    windows.Click(form->Customer, 20, 10);
    windows.TypeText(Typed);
    checks.Expect(form->Customer->DropDownHost().IsOpen(), "typing opens the customer list");
    checks.ExpectEqual(Names(*form->Customers), {ArabicSpelled, PersianSpelled}, "the customers listed");
    windows.PressKey(VK_DOWN);
    windows.PressKey(VK_RETURN);
    checks.ExpectEqual(form->Customer->GetEditText(), ArabicSpelled, "the customer picked");

    windows.PressKey(VK_TAB);
    checks.Expect(form->Amount->Focused(), "Tab goes to the amount");
    windows.PressKey(VK_F12, TShiftState{ssCtrl});
    checks.Expect(form->Amount->CalculatorOpen(), "Ctrl+F12 opens the calculator");
    windows.TypeText(u"1250000+250000");
    windows.PressKey(VK_RETURN);
    checks.ExpectEqual(form->Amount->GetText(), String(u"1,500,000"), "the amount worked out");

    windows.PressKey(VK_TAB);
    checks.Expect(form->Date->Focused(), "Tab goes to the date");
    // Day, month, the year's last two digits, from a Persian keyboard's number row.
    windows.TypeText(u"\u06F2\u06F9\u06F1\u06F2\u06F0\u06F4");
    checks.ExpectEqual(form->Date->GetText(), String(u"1404/12/29"), "the date typed");
    windows.Click(form->Save, 10, 10);
    checks.Expect(windows.MessageBoxes().empty(), "the invoice saves without a message");
    checks.ExpectEqual(form->Customer->GetEditText(), String(), "the form clears for the next invoice");

    windows.Click(form->Save, 10, 10);
    checks.Expect(windows.MessageBoxes().size() == 1, "saving without a customer shows a message");
    form.reset();

    TSQLiteDataSet invoices(nullptr);
    invoices.SetDatabaseName(path);
    invoices.SetSQL(u"SELECT i.customer, i.amount, i.date, c.name FROM invoices i "
                    u"JOIN customers c ON c.id = i.customer_id ORDER BY i.id");
    invoices.Open();
    checks.ExpectEqual<std::int64_t>(invoices.RecordCount(), 1, "invoices saved");
    if (invoices.RecordCount() == 1) {
        invoices.First();
        std::cout << "saved: " << StringToUtf8(invoices.FieldByName(u"customer").AsString()) << " | "
                  << invoices.FieldByName(u"amount").AsInteger() << " | "
                  << StringToUtf8(invoices.FieldByName(u"date").AsString()) << '\n';
        checks.ExpectEqual(invoices.FieldByName(u"customer").AsString(), ArabicSpelled, "the saved customer");
        checks.ExpectEqual(invoices.FieldByName(u"name").AsString(), ArabicSpelled, "the saved customer id's name");
        checks.ExpectEqual<std::int64_t>(invoices.FieldByName(u"amount").AsInteger(), 1500000, "the saved amount");
        checks.ExpectEqual(invoices.FieldByName(u"date").AsString(), String(u"1404/12/29"), "the saved date");
    }
    return checks.ExitCode();
}

int WindowEntry(int argc, char** argv, const String& path) {
    if (!DisplayAvailable()) {
        std::cerr << "invoice-entry: no display; run it under xvfb-run, or run --script\n";
        return 1;
    }
    TQtWindowSystem windows(argc, argv, TQtDisplay::ScreenIfAvailable);
    SetWindowSystem(&windows);
    auto form = std::make_unique<invoice::TInvoiceForm>(nullptr, path);
    form->SetOnClose([](TObject*, TCloseAction&) { Application->Terminate(); });
    form->Show();
    windows.Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool script = false;
    std::string path = "invoices.db";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--script") == 0) script = true;
        else if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) path = argv[++i];
    }
    try {
        return script ? ScriptedEntry(Utf8ToString(path)) : WindowEntry(argc, argv, Utf8ToString(path));
    } catch (const std::exception& error) {
        std::cerr << "invoice-entry: " << error.what() << '\n';
        return 1;
    }
}
