#pragma once
// The gallery's work, kept apart from main() so the tests and the painting
// benchmark use the very form and code the program shows.

#include <iosfwd>
#include <string>

#include "framework/classes/HandlerTable.h"
#include "framework/ui/Forms.h"

namespace zelan::gallery {

// apps/gallery/gallery.zfm: the form the gallery shows unless told otherwise.
std::string DefaultFormFile();

// The handlers the gallery's form data names: SaveClick (a message box that
// the invoice was saved) and CloseClick (closes the sender's form).
const THandlerTable& Handlers();

// Reads the form data in `path` into a new form owned by the application.
// Raises EReadError when the file cannot be read, when its data is malformed
// (the message names line and column) or when it describes no form.
TCustomForm* LoadForm(const std::string& path);

// Where libzelan.so is: beside the program when it is there, otherwise where
// the build put it.
std::string PackageFile();

// Loads the package at `path`, starts its units, calls every unit's
// Register routine in unit order and writes one line per palette page:
// "Zelan Components: TSmartEdit_ZEL TSmartSettingManager_ZEL ...". Then
// finalises and unloads it. Returns false (with a line on `errors`) when the
// package cannot be loaded or lacks its entry points.
bool PrintPalette(const std::string& path, std::ostream& out, std::ostream& errors);

}  // namespace zelan::gallery
