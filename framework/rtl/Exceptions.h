#pragma once
// The exception hierarchy of the run-time layer. Every error the library raises
// is an Exception carrying a UTF-16 message, so Persian messages reach the user
// unchanged; what() gives the same message in UTF-8 for logs of the host.

#include <exception>
#include <string>

#include "framework/rtl/UString.h"

namespace zelan {

class Exception : public std::exception {
public:
    explicit Exception(String message);
    const String& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    String FMessage;
    std::string FUtf8;
};

#define ZELAN_EXCEPTION(Name, Base)                 \
    class Name : public Base {                      \
    public:                                         \
        using Base::Base;                           \
    }

ZELAN_EXCEPTION(EConvertError, Exception);
ZELAN_EXCEPTION(EArgumentException, Exception);
ZELAN_EXCEPTION(EArgumentOutOfRangeException, EArgumentException);
ZELAN_EXCEPTION(EInvalidOperation, Exception);
ZELAN_EXCEPTION(EInvalidPointer, Exception);
ZELAN_EXCEPTION(EListError, Exception);
ZELAN_EXCEPTION(EStringListError, EListError);
ZELAN_EXCEPTION(EComponentError, Exception);
ZELAN_EXCEPTION(EReadError, Exception);
ZELAN_EXCEPTION(EWriteError, Exception);
ZELAN_EXCEPTION(EPropertyError, Exception);
ZELAN_EXCEPTION(EClassNotFound, EReadError);
ZELAN_EXCEPTION(EResNotFound, Exception);
ZELAN_EXCEPTION(EInvalidGraphic, Exception);
ZELAN_EXCEPTION(EOutOfResources, Exception);

#undef ZELAN_EXCEPTION

}  // namespace zelan
