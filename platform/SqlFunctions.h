#pragma once

#include <string>

struct sqlite3;
struct sqlite3_value;

namespace tv {

// Registers the Jet functions the system's queries use and SQLite lacks:
// Nz, Format, CStr, Val, Mid, Str (with its leading blank), Left, Right, Len, UCase, LCase, Trim;
// and the program's own: tv_same_as_read, tv_valid_utf8, tv_order_key.
void registerSqlFunctions(sqlite3* db);

// Appends bytes to `key` whose order, compared as bytes (a key before a longer one it begins),
// is the order an ORDER BY gives `v` (a text by its bytes), or with `textKey` the order a row
// set's sort gives a text key: a text that reads as a number by the number (numbers, minus zero as
// zero, before every text), any other case-folded, by its UTF-16 units. Keys of several terms appended one after another order as the terms do.
void appendSortKey(std::string& key, sqlite3_value* v, bool textKey);

} // namespace tv
