#include "InvoiceForm.h"

#include <stdexcept>

#include "framework/rtl/UString.h"
#include "framework/stdctrls/Label.h"

using namespace zelan;

namespace invoice {

TInvoiceForm::TInvoiceForm(TComponent* owner, const std::string& path) : TForm(owner) {
    if (sqlite3_open(path.c_str(), &FDatabase) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path + ": " + sqlite3_errmsg(FDatabase));
    Exec("CREATE TABLE IF NOT EXISTS invoices (customer TEXT NOT NULL, code TEXT, amount REAL NOT NULL, "
         "date TEXT NOT NULL)");

    SetCaption(u"ثبت فاکتور");
    SetBiDiMode(bdRightToLeft);
    SetBounds(200, 150, 420, 230);

    AddLabel(u"مشتری:", 20);
    Customer = new SmartComboBox_ZEL_UNT::TSmartComboBox_ZEL(this);
    Customer->SetParent(this);
    Customer->SetBounds(20, 16, 260, 24);
    Customer->SetStyle(csDropDownList);
    Customer->InsertItem(u"شرکت بازرگانی آریا", u"C-101");
    Customer->InsertItem(u"فروشگاه کوثر", u"C-102");
    Customer->InsertItem(u"علی رضایی", u"C-103");

    AddLabel(u"مبلغ (ریال):", 60);
    Amount = new SmartEdit_ZEL_UNT::TSmartEdit(this);
    Amount->SetParent(this);
    Amount->SetBounds(20, 56, 260, 24);
    Amount->SetEditType(SmartEdit_ZEL_UNT::etCurrency);
    Amount->SetCalculator(true);

    AddLabel(u"تاریخ:", 100);
    Date = new SmartDateEdit_ZEL_UNT::TDateEdit(this);
    Date->SetParent(this);
    Date->SetBounds(20, 96, 260, 24);

    Save = new TButton(this);
    Save->SetParent(this);
    Save->SetBounds(20, 150, 120, 30);
    Save->SetCaption(u"ذخیره");
    Save->SetOnClick([this](TObject*) { SaveInvoice(); });
}

TInvoiceForm::~TInvoiceForm() { sqlite3_close(FDatabase); }

TLabel* TInvoiceForm::AddLabel(const char16_t* caption, int top) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetBounds(300, top, 100, 20);
    label->SetCaption(caption);
    return label;
}

void TInvoiceForm::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(FDatabase, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

bool TInvoiceForm::SaveInvoice() {
    const int index = Customer->GetItemIndex();
    if (index < 0 || Amount->GetValue() <= 0) {
        Application->MessageBox(u"مشتری و مبلغ را وارد کنید.", GetCaption(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Every value goes in as a bound parameter, never as SQL text.
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(FDatabase, "INSERT INTO invoices (customer, code, amount, date) VALUES (?, ?, ?, ?)", -1,
                       &insert, nullptr);
    const std::string customer = StringToUtf8(Customer->GetItems()->Strings(index));
    const std::string code = StringToUtf8(Customer->SelectedValue());
    const std::string date = StringToUtf8(Date->GetValue());
    sqlite3_bind_text(insert, 1, customer.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 3, static_cast<double>(Amount->GetValue()));
    sqlite3_bind_text(insert, 4, date.c_str(), -1, SQLITE_TRANSIENT);
    const bool saved = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_finalize(insert);
    if (!saved) Application->MessageBox(Utf8ToString(sqlite3_errmsg(FDatabase)), GetCaption(), MB_OK | MB_ICONERROR);
    return saved;
}

}  // namespace invoice
