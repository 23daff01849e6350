#pragma once
// A filter tree as a PostgreSQL condition with parameters. Field names are
// checked against the dataset's fields and written as quoted identifiers of
// the server's spelling; every literal becomes a parameter ($n), so no text
// of the filter reaches the SQL itself.
//
// The condition keeps the in-memory meaning: Like is "LIKE $n ESCAPE ''"
// (no escape character: "%" and "_" are wildcards, "\" is a letter), and
// ordering comparisons of text use COLLATE "C", which on a UTF-8 database
// orders by code point.

#include <string>
#include <vector>

#include "framework/data/FilterEval.h"

namespace zelan {

struct TSqlCondition {
    std::string Sql;                  // UTF-8
    std::vector<std::string> Params;  // the values of $first.., as UTF-8 text
};

// Raises EFilterError as TCompiledFilter does, and for a string literal
// holding a NUL character, which PostgreSQL text cannot carry.
TSqlCondition FilterToPgSql(const TFilterNode& tree, std::span<const TFilterField> fields, int firstParam);

// A value as the text a parameter carries (integers in decimal, doubles in
// the shortest form that reads back exactly). Raises EDatabaseError for NUL.
std::string PgParamText(const TFieldValue& value);
// `name` as a quoted PostgreSQL identifier.
std::string PgQuoteIdent(StringView name);

}  // namespace zelan
