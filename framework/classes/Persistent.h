#pragma once
// Objects that can copy another object's values: components and the
// sub-objects they own (fonts, style records, string lists).

#include "framework/classes/Object.h"

namespace zelan {

class TPersistent : public TObject {
    ZELAN_CLASS(TPersistent, TObject)

public:
    // Copies the values of `Source` into this object. The default asks the
    // source (AssignTo), so either class may know how to copy into the other;
    // when neither does, raises EConvertError "Cannot assign a TSource to a
    // TDest" and leaves this object unchanged. A null source raises the same
    // error with "nil". An override handles the classes it knows and calls
    // inherited::Assign for the rest.
    virtual void Assign(TPersistent* Source);

protected:
    // Copies this object into `Dest`; the default raises the assignment error.
    virtual void AssignTo(TPersistent* Dest);
    // Raises EConvertError "Cannot assign a <Source class> to a <this class>".
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

}  // namespace zelan
