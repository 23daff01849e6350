#pragma once
// Field values and fields. A value is null, a 64-bit integer, a double or a
// UTF-16 string; a TField reads the value of its column in its dataset's
// current record and converts it on request.

#include <cstdint>
#include <variant>

#include "framework/classes/Enums.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/UString.h"

namespace zelan {

// Every error of the data layer: a dataset not open, an unknown field, a
// database that refused, a connection lost, a bad filter.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

ZELAN_ENUM(TFieldType, std::uint8_t, ftUnknown, ftString, ftInteger, ftFloat)

using TFieldValue = std::variant<std::monostate, std::int64_t, double, String>;

inline bool IsNullValue(const TFieldValue& v) { return std::holds_alternative<std::monostate>(v); }
// Text of a value: empty for null, integers in decimal, doubles as FloatToStr.
String ValueToString(const TFieldValue& v);

class TDataSet;

class TField {
public:
    TField(TDataSet& dataSet, String name, TFieldType type, int index)
        : FDataSet(dataSet), FFieldName(std::move(name)), FDataType(type), FIndex(index) {}
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet& DataSet() const { return FDataSet; }
    const String& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    // Position among the dataset's fields, from 0.
    int Index() const { return FIndex; }

    // The value in the current record. Raise EDatabaseError when the dataset
    // is closed or has no current record.
    const TFieldValue& Value() const;
    bool IsNull() const { return IsNullValue(Value()); }
    // Null reads as "" and 0. AsInteger raises EDatabaseError for text that is
    // no integer and for a fraction; AsFloat for text that is no number.
    String AsString() const { return ValueToString(Value()); }
    std::int64_t AsInteger() const;
    double AsFloat() const;

private:
    TDataSet& FDataSet;
    String FFieldName;
    TFieldType FDataType;
    int FIndex;
};

}  // namespace zelan
