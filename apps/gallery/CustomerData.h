#pragma once
// The gallery's customers: generated Persian names, the same on every run,
// in a SQLite table the gallery makes on its first run. The benchmarks
// filter the same names.

#include <vector>

#include "framework/rtl/UString.h"

namespace zelan::gallery {

// `count` full names (first name, family name), drawn from fixed lists by a
// fixed sequence. Every seventh is written as many older texts are, with
// Arabic yeh (U+064A) and kaf (U+0643) for the Persian letters (U+06CC,
// U+06A9), so a search must find both spellings.
std::vector<String> PersianNames(int count);

// The cities of the customer table, one per name.
std::vector<String> CustomerCities(int count);

// Makes the table "customers" (id, name, city, balance) with `count`
// customers in the SQLite file `path`, unless it already holds it.
void EnsureCustomerDatabase(const String& path, int count);

}  // namespace zelan::gallery
