// A writer killed in the middle of a change: begins a write on the database, runs the statement
// given with a page cache so small that SQLite spills changed pages into the file itself before
// any commit, prints "spilled" and dies by SIGKILL, leaving a hot rollback journal beside the file.
//   SpillAndDie <database file> <statement>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: SpillAndDie <database file> <statement>\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    for (const char* sql : {"PRAGMA journal_mode = DELETE", "PRAGMA cache_size = 4", "BEGIN IMMEDIATE", static_cast<const char*>(argv[2])}) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
            sqlite3_close(db);
            return 1;
        }
    }
    std::printf("spilled\n");
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
    return 0;
}
