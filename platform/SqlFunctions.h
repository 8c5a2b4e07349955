#pragma once

#include <QtGlobal>

#include <string>

struct sqlite3;
struct sqlite3_value;

namespace tv {

// Registers the Jet functions the system's queries use and SQLite lacks:
// Nz, Format, CStr, Val, Mid, Str (with its leading blank), Left, Right, Len, UCase, LCase, Trim;
// and the program's own: tv_same_as_read, tv_valid_utf8, tv_order_key.
void registerSqlFunctions(sqlite3* db);

// Appends to `key` the order key tv_order_key makes of `values` (value i a text key where bit i of
// `folded` is set): keys compared as bytes order as the rows do.
void appendOrderKey(std::string& key, sqlite3_value* const* values, int n, quint64 folded);

} // namespace tv
