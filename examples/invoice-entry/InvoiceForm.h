#pragma once
// An invoice entry form made in code: a customer found by searching the
// customers table, an amount with its calculator, a date, and a button that
// saves the invoice into the same SQLite file.

#include <memory>

#include "controls/SmartDateEdit_ZEL_UNT.h"
#include "controls/SmartEditSearch_ZEL_UNT.h"
#include "controls/SmartEdit_ZEL_UNT.h"
#include "framework/data/DataSet.h"
#include "framework/data/SQLiteDataSet.h"
#include "framework/stdctrls/Button.h"
#include "framework/stdctrls/Label.h"
#include "framework/ui/Forms.h"

namespace invoice {

class TInvoiceForm : public zelan::TForm {
public:
    // Opens (or creates) the database at `path` with its customers and
    // invoices tables; an empty customers table gets a few sample customers.
    // Raises EDatabaseError when the file cannot be opened.
    TInvoiceForm(zelan::TComponent* owner, const zelan::String& path);

    zelan::SmartEditSearch_ZEL_UNT::TSmartEditSearch_ZEL* Customer = nullptr;
    zelan::SmartEdit_ZEL_UNT::TSmartEdit* Amount = nullptr;
    zelan::SmartDateEdit_ZEL_UNT::TDateEdit* Date = nullptr;
    zelan::TButton* Save = nullptr;
    zelan::TLabel* Status = nullptr;
    // The customers the search box filters.
    zelan::TSQLiteDataSet* Customers = nullptr;

    // Writes the entered invoice as a new row and clears the form for the
    // next one. False, with a message box and nothing written, when the
    // customer is not one of the table's or the amount is not positive.
    bool SaveInvoice();

private:
    void AddLabel(const zelan::String& caption, int top);
    void CreateTables();
    // The id of the customer named exactly `name`, or 0.
    std::int64_t CustomerId(const zelan::String& name);

    std::shared_ptr<zelan::TSQLiteDatabase> FDatabase;
};

}  // namespace invoice
