#include "InvoiceForm.h"

#include <cmath>
#include <cstdint>
#include <vector>

using namespace zelan;

namespace invoice {

namespace {

// Sample customers for a new database. One name was stored by an older
// program with the Arabic yeh and kaf (U+064A, U+0643): the search finds it
// when it is typed with the Persian letters too.
struct TSampleCustomer {
    const char16_t* Name;
    const char16_t* City;
};
const TSampleCustomer SampleCustomers[] = {
    {u"شرکت بازرگانی آریا", u"تهران"},
    {u"فروشگاه کوثر", u"شیراز"},
    {u"علی رضایی", u"اصفهان"},
    {u"\u0639\u0644\u064A \u0643\u0631\u064A\u0645\u064A", u"تبریز"},
    {u"مریم کاظمی", u"مشهد"},
};

// A Persian (U+06F0..) or Arabic-Indic (U+0660..) digit as its ASCII
// digit; any other character as it is.
Char AsciiDigit(Char c) {
    if (c >= u'\u06F0' && c <= u'\u06F9') return static_cast<Char>(u'0' + (c - u'\u06F0'));
    if (c >= u'\u0660' && c <= u'\u0669') return static_cast<Char>(u'0' + (c - u'\u0660'));
    return c;
}

}  // namespace

TInvoiceForm::TInvoiceForm(TComponent* owner, const String& path)
    : TForm(owner), FDatabase(std::make_shared<TSQLiteDatabase>(path)) {
    CreateTables();

    SetCaption(u"ثبت فاکتور");
    SetBiDiMode(bdRightToLeft);
    SetBounds(200, 150, 440, 250);

    Customers = new TSQLiteDataSet(this);
    Customers->SetConnection(FDatabase);
    Customers->SetSQL(u"SELECT id, name, city FROM customers ORDER BY name");
    Customers->Open();
    auto* source = new TDataSource(this);
    source->SetDataSet(Customers);

    AddLabel(u"مشتری:", 22);
    Customer = new SmartEditSearch_ZEL_UNT::TSmartEditSearch_ZEL(this);
    Customer->SetParent(this);
    Customer->SetBounds(20, 16, 280, 29);
    Customer->SetSearchDataField(u"name");
    Customer->SetFooterDataField(u"city");
    Customer->SetSearchDataSource(source);

    AddLabel(u"مبلغ (ریال):", 64);
    Amount = new SmartEdit_ZEL_UNT::TSmartEdit(this);
    Amount->SetParent(this);
    Amount->SetBounds(20, 58, 280, 28);
    Amount->SetEditType(SmartEdit_ZEL_UNT::etCurrency);
    Amount->SetValueType(SmartEdit_ZEL_UNT::vtInt);
    Amount->SetCalculator(true);

    AddLabel(u"تاریخ:", 106);
    Date = new SmartDateEdit_ZEL_UNT::TDateEdit(this);
    Date->SetParent(this);
    Date->SetBounds(20, 100, 280, 28);
    // The date edit takes ASCII digits only; the number row of a Persian
    // keyboard gives Persian digits, so they are handed on as ASCII ones.
    Date->SetOnKeyPress([](TObject*, Char& key) { key = AsciiDigit(key); });

    Save = new TButton(this);
    Save->SetParent(this);
    Save->SetBounds(20, 150, 120, 30);
    Save->SetCaption(u"ذخیره");
    Save->SetOnClick([this](TObject*) { SaveInvoice(); });

    Status = new TLabel(this);
    Status->SetParent(this);
    Status->SetBounds(20, 196, 400, 20);
}

void TInvoiceForm::AddLabel(const String& caption, int top) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetBounds(310, top, 110, 20);
    label->SetCaption(caption);
}

void TInvoiceForm::CreateTables() {
    FDatabase->ExecuteScript(
        u"CREATE TABLE IF NOT EXISTS customers (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, city TEXT);"
        u"CREATE TABLE IF NOT EXISTS invoices (id INTEGER PRIMARY KEY, "
        u"customer_id INTEGER NOT NULL REFERENCES customers(id), customer TEXT NOT NULL, "
        u"amount INTEGER NOT NULL, date TEXT NOT NULL);");
    std::vector<TFilterField> fields;
    std::vector<std::vector<TFieldValue>> columns;
    FDatabase->Query(u"SELECT count(*) FROM customers", {}, fields, columns);
    if (std::get<std::int64_t>(columns[0][0]) > 0) return;
    for (const TSampleCustomer& c : SampleCustomers)
        FDatabase->Execute(u"INSERT INTO customers (name, city) VALUES (?1, ?2)", {String(c.Name), String(c.City)});
}

std::int64_t TInvoiceForm::CustomerId(const String& name) {
    std::vector<TFilterField> fields;
    std::vector<std::vector<TFieldValue>> columns;
    FDatabase->Query(u"SELECT id FROM customers WHERE name = ?1", {name}, fields, columns);
    return columns.empty() || columns[0].empty() ? 0 : std::get<std::int64_t>(columns[0][0]);
}

bool TInvoiceForm::SaveInvoice() {
    // The box holds what was typed until a customer is picked from the list.
    const String customer = Customer->GetEditText();
    const std::int64_t id = customer.empty() ? 0 : CustomerId(customer);
    const auto amount = static_cast<std::int64_t>(std::llround(static_cast<double>(Amount->GetValue())));
    if (id == 0 || amount <= 0) {
        Application->MessageBox(id == 0 ? u"مشتری را از فهرست جستجو انتخاب کنید." : u"مبلغ را وارد کنید.",
                                GetCaption(), MB_OK | MB_ICONWARNING | MB_RIGHT | MB_RTLREADING);
        return false;
    }
    // Every value goes in as a bound parameter, never as SQL text.
    try {
        FDatabase->Execute(u"INSERT INTO invoices (customer_id, customer, amount, date) VALUES (?1, ?2, ?3, ?4)",
                           {id, customer, amount, Date->GetText()});
    } catch (const EDatabaseError& error) {
        Application->MessageBox(error.Message(), GetCaption(), MB_OK | MB_ICONERROR | MB_RIGHT | MB_RTLREADING);
        return false;
    }
    Status->SetCaption(u"ذخیره شد: " + customer + u"، " + Amount->GetText() + u"، " + Date->GetText());
    Customer->SetEditText(String());
    Amount->SetValue(0);
    Customer->SetFocus();
    return true;
}

}  // namespace invoice
