#pragma once
// An invoice entry form made in code: a customer, an amount with its
// calculator, a date, and a button that saves the record into SQLite.

#include <sqlite3.h>

#include <string>

#include "controls/SmartComboBox_ZEL_UNT.h"
#include "controls/SmartDateEdit_ZEL_UNT.h"
#include "controls/SmartEdit_ZEL_UNT.h"
#include "framework/stdctrls/Button.h"
#include "framework/stdctrls/Label.h"
#include "framework/ui/Forms.h"

namespace invoice {

class TInvoiceForm : public zelan::TForm {
public:
    // Opens (or creates) the invoices table of the database at `path`.
    TInvoiceForm(zelan::TComponent* owner, const std::string& path);
    ~TInvoiceForm() override;

    zelan::SmartComboBox_ZEL_UNT::TSmartComboBox_ZEL* Customer = nullptr;
    zelan::SmartEdit_ZEL_UNT::TSmartEdit* Amount = nullptr;
    zelan::SmartDateEdit_ZEL_UNT::TDateEdit* Date = nullptr;
    zelan::TButton* Save = nullptr;

    // Writes the entered invoice as a new row; false (with a message box)
    // when a field is missing or the database refuses it.
    bool SaveInvoice();

private:
    zelan::TLabel* AddLabel(const char16_t* caption, int top);
    void Exec(const char* sql);

    sqlite3* FDatabase = nullptr;
};

}  // namespace invoice
