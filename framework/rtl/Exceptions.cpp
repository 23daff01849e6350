/*
 * Builds an exception holding its message and a UTF-8 copy.
 */
#include "framework/rtl/Exceptions.h"

namespace zelan {

// FMessage is declared before FUtf8, so the conversion reads the moved-in member, not the
// moved-from parameter.
Exception::Exception(String message) : FMessage(std::move(message)), FUtf8(StringToUtf8(FMessage)) {}

}  // namespace zelan
