// invoice-entry [--db FILE]           the form in a window (Qt)
// invoice-entry --script [--db FILE]  a scripted entry on the headless window
//                                      system: exits 0 when the saved row reads back
#include <sqlite3.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "InvoiceForm.h"
#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/backends/qt/QtWindowSystem.h"
#include "framework/rtl/UString.h"
#include "framework/ui/VirtualKeys.h"

using namespace zelan;

namespace {

// The last saved row as "customer|code|amount|date", or "" when there is none.
std::string LastRow(const std::string& path) {
    sqlite3* db = nullptr;
    std::string row;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT customer, code, amount, date FROM invoices ORDER BY rowid DESC LIMIT 1", -1,
                           &query, nullptr);
        if (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
            for (int i = 0; i < 4; ++i) {
                if (i > 0) row += '|';
                row += reinterpret_cast<const char*>(sqlite3_column_text(query, i));
            }
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return row;
}

// What a user would do: pick the third customer, type an amount, take a
// date, press the save button.
int ScriptedEntry(const std::string& path) {
    THeadlessWindowSystem windows;
    auto form = std::make_unique<invoice::TInvoiceForm>(nullptr, path);
    form->Show();
    form->Customer->SetFocus();
    for (int i = 0; i < 3; ++i) windows.PressKey(VK_DOWN);
    form->Amount->SetFocus();
    windows.TypeText(u"1250000");
    form->Date->SetText(u"1405/09/26");
    windows.Click(form->Save, 10, 10);
    const std::string row = LastRow(path);
    std::cout << "saved: " << row << '\n';
    const std::string expected = StringToUtf8(form->Customer->GetItems()->Strings(2)) + "|C-103|1250000.0|" +
                                 StringToUtf8(form->Date->GetValue());
    if (row != expected) {
        std::cerr << "invoice-entry: expected the row " << expected << '\n';
        return 1;
    }
    return 0;
}

int WindowEntry(int argc, char** argv, const std::string& path) {
    TQtWindowSystem windows(argc, argv, TQtDisplay::ScreenIfAvailable);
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
        return script ? ScriptedEntry(path) : WindowEntry(argc, argv, path);
    } catch (const std::exception& error) {
        std::cerr << "invoice-entry: " << error.what() << '\n';
        return 1;
    }
}
