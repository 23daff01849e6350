#pragma once
// The gallery's work, kept apart from main() so the tests and the painting
// benchmark use the very form and code the program shows.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "framework/classes/HandlerTable.h"
#include "framework/ui/Forms.h"

namespace zelan::gallery {

// apps/gallery/gallery.zfm: the form the gallery shows unless told otherwise.
std::string DefaultFormFile();

// The handlers the gallery's form data names: SaveClick (a message box that
// the invoice was saved), CloseClick (closes the sender's form),
// ShowBalloonClick (the date edit's validation balloon under InvoiceDate),
// AskBeforeClosing (a form's OnCloseQuery: when its controls changed since
// it was loaded or saved, asks whether to save, and Cancel keeps it open),
// PressShortcutButton (a form's OnKeyDown with KeyPreview: F2 clicks
// SaveSend, the button captioned with it) and AmountChanged (the invoice
// total and its words follow the line amounts).
const THandlerTable& Handlers();

// Turns on the framework's Persian digit settings, as a Persian desktop
// would: ASCII digits shown with Persian shapes in right-to-left text, and
// Persian or Arabic-Indic digits typed as ASCII ones.
void UsePersianDigits();

// Reads the form data in `path` into a new form owned by the application,
// with its invoice total brought up to date.
// Raises EReadError when the file cannot be read, when its data is malformed
// (the message names line and column) or when it describes no form.
TCustomForm* LoadForm(const std::string& path);

// What a test driving the gallery's window reads back (gallery --state):
// the form data of `form` as WriteComponent writes it, with what a user sees
// but form data leaves out. Every edit whose class does not
// publish Text (the date edit) gets a "Text = '...'" line with its shown
// text. After the form, each balloon message showing comes as a block of its
// own, "object Balloon1: TToolTipBalloon" (Balloon2, ...) with its Title and
// Text. Last, one "Name.Property = value" line for each open dataset's
// current record (RecNo) and each data grid's first shown record (TopRow).
std::string StateData(TCustomForm& form);

// The customers in the grid: how many, and the SQLite file that holds them,
// made on the first run beside the program (in the temporary folder when
// that is not writable).
inline constexpr int CustomerCount = 3000;
std::filesystem::path CustomerDatabaseFile();
// Opens the form's "Customers" dataset, if it has one, on the customer
// file (making it first). LoadForm calls it.
void OpenCustomers(TCustomForm& form);

// Where libzelan.so is: beside the program when it is there, otherwise where
// the build put it.
std::string PackageFile();

// The component package, loaded and started for as long as this lives: the
// form reader knows its classes meanwhile, so a form file may use them. Free
// every component of the package's classes before this goes.
class TPackage {
public:
    // Loads the package at `path` and runs its Initialize. Raises
    // EInvalidOperation when it cannot be loaded or lacks its entry points.
    explicit TPackage(const std::string& path);
    // Finalize, then unload.
    ~TPackage();
    TPackage(const TPackage&) = delete;
    TPackage& operator=(const TPackage&) = delete;

    // Calls every unit's Register routine in unit order, as a form designer
    // does; the classes go on the palette.
    void RegisterUnits();

private:
    void* FLibrary;
};

// Loads the package at `path`, registers its units and writes one line per
// palette page: "Zelan Components: TSmartEdit_ZEL TSmartSettingManager_ZEL
// ...". Then finalises and unloads it. Returns false (with a line on
// `errors`) when the package cannot be loaded.
bool PrintPalette(const std::string& path, std::ostream& out, std::ostream& errors);

}  // namespace zelan::gallery
