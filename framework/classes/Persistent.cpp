/*
 * Assign hands the copy to the source's AssignTo, whose default raises the conversion error naming
 * both classes.
 */
#include "framework/classes/Persistent.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/Exceptions.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TPersistent)

void TPersistent::Assign(TPersistent* Source) {
    // AssignError never returns, so a null source never reaches AssignTo.
    if (Source == nullptr) AssignError(nullptr);
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* Source) const {
    const String source = Source != nullptr ? Source->ClassName() : String(u"nil");
    throw EConvertError(u"Cannot assign a " + source + u" to a " + ClassName());
}

}  // namespace zelan
