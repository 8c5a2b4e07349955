#pragma once

struct sqlite3;
struct sqlite3_value;

namespace tv {

// Registers the Jet functions the system's queries use and SQLite lacks:
// Nz, Format, CStr, Val, Mid, Str (with its leading blank), Left, Right, Len, UCase, LCase, Trim;
// and the program's own: tv_same_as_read, tv_valid_utf8, tv_order_key.
void registerSqlFunctions(sqlite3* db);

} // namespace tv
