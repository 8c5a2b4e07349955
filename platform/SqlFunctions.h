#pragma once

#include <string>

struct sqlite3;
struct sqlite3_value;

namespace tv {

// Registers the Jet functions the system's queries use and SQLite lacks:
// Nz, Format, CStr, Val, Mid, Str (with its leading blank), Left, Right, Len, UCase, LCase, Trim;
// and the program's own: tv_same_as_read, tv_valid_utf8, tv_sort_key.
void registerSqlFunctions(sqlite3* db);

// Appends bytes to `key` whose order, compared as bytes (a key before a longer one it begins),
// is the order an ORDER BY gives `v`: of tv_sort_key(v) with `textKey`, else of the value itself
// (a text as its bytes). Keys of several terms appended one after another order as the terms do.
void appendSortKey(std::string& key, sqlite3_value* v, bool textKey);

} // namespace tv
