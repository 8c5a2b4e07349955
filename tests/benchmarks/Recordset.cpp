// Loading and writing back rows through tv::Recordset, each figure against the raw SQLite work
// it stands for: the same SELECT stepped with sqlite3_step, and the same UPDATEs prepared once
// and run in one transaction. Prints each ratio beside its goal (1.5x or better in the median
// elapsed time; the time the write-back adds flat in the rows held, within 1 ms from 2,500 to
// 40,000) and ends non-zero when one is missed.
#include "Goals.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <variant>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kAmounts = 20;  // an entry table is keys, a few dozen figures and its certification key
constexpr int kRepeats = 21;
volatile long long sink;  // keeps the loads from being optimised away

QString amountName(int i)
{
    return QStringLiteral("AMOUNT_%1").arg(i + 1);
}

void createTable(tv::Connection& db, int rows)
{
    QString columns;
    for (int i = 0; i < kAmounts; ++i)
        columns += QStringLiteral(", %1 DOUBLE").arg(amountName(i));
    db.execute(QStringLiteral("DROP TABLE IF EXISTS ENTRY"));
    db.execute(QStringLiteral("CREATE TABLE ENTRY (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
                              "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER%1, NOTE TEXT(50), CERT_KEY INTEGER, "
                              "PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID))")
                   .arg(columns));
    QString marks;
    for (int i = 0; i < kAmounts; ++i)
        marks += QStringLiteral(", ?");
    tv::Transaction tx(db);
    const QString insert = QStringLiteral("INSERT INTO ENTRY VALUES (2003, 2, 57, ?, ?%1, ?, ?)").arg(marks);
    for (int r = 0; r < rows; ++r) {
        QVariantList values{72630 + r / 1000, r};
        for (int i = 0; i < kAmounts; ++i)
            values << (r * 31 + i) % 9973 / 4.0;
        values << QStringLiteral("School %1").arg(r) << r * 7919;
        db.execute(insert, values);
    }
    tx.commit();
}

// One timed run: elapsed time, and the thread's own processor time, which other programs
// running on a busy machine do not inflate.
struct Run {
    double wall = 0;
    double cpu = 0;
};
using Runs = std::vector<Run>;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

Run timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    const double cpu = threadCpuMs();
    t.start();
    work();
    return {double(t.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
}

double median(const Runs& runs, double Run::*figure)
{
    std::vector<double> v;
    for (const Run& r : runs)
        v.push_back(r.*figure);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double best(const Runs& runs, double Run::*figure)
{
    double out = runs.front().*figure;
    for (const Run& r : runs)
        out = std::min(out, r.*figure);
    return out;
}

void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s failed: %s\n", sql, err ? err : "?");
        sqlite3_free(err);
        std::exit(2);
    }
}

// A cell as a plain program would keep it: null, integer, real, or text (blobs as bytes).
using RawCell = std::variant<std::monostate, long long, double, std::string>;
using RawRow = std::vector<RawCell>;

// Steps the SELECT and keeps every column's value, read with its own getter, in a vector per
// row reserved to the column count: what a plain program that keeps its rows does, and the
// baseline the load is measured against.
std::vector<RawRow> rawLoadKept(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::vector<RawRow> rows;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        RawRow& row = rows.emplace_back();
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: row.emplace_back(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const char* data = static_cast<const char*>(sqlite3_column_blob(stmt, c));
                row.emplace_back(std::in_place_type<std::string>, data ? data : "",
                                 size_t(sqlite3_column_bytes(stmt, c)));
                break;
            }
            default: row.emplace_back(); break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Steps the SELECT and reads every column with its own getter, keeping nothing: a floor no
// load that keeps its rows can reach, shown for comparison.
long long rawLoadDropped(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    long long check = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: check += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: check += (long long)sqlite3_column_double(stmt, c); break;
            case SQLITE_TEXT: check += sqlite3_column_bytes(stmt, c) + *sqlite3_column_text(stmt, c); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return check;
}

// The changed rows: every `step`-th school, two figures each.
std::vector<int> changedSchools(int held, int changed)
{
    std::vector<int> out;
    const int step = held / changed;
    for (int i = 0; i < changed; ++i)
        out.push_back(i * step);
    return out;
}

// Prepared once, bound per row, one transaction.
Run rawUpdates(sqlite3* db, const std::vector<int>& schools, double value)
{
    return timed([&] {
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "UPDATE ENTRY SET AMOUNT_1 = ?, AMOUNT_2 = ? WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? "
                           "AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
                           -1, &stmt, nullptr);
        for (const int school : schools) {
            sqlite3_bind_double(stmt, 1, value + school);
            sqlite3_bind_double(stmt, 2, value - school);
            sqlite3_bind_int64(stmt, 3, 2003);
            sqlite3_bind_int64(stmt, 4, 2);
            sqlite3_bind_int64(stmt, 5, 57);
            sqlite3_bind_int64(stmt, 6, 72630 + school / 1000);
            sqlite3_bind_int64(stmt, 7, school);
            if (sqlite3_step(stmt) != SQLITE_DONE || sqlite3_changes(db) != 1) {
                std::fprintf(stderr, "raw update failed: %s\n", sqlite3_errmsg(db));
                std::exit(2);
            }
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        exec(db, "COMMIT");
    });
}

// Loads every row (not timed), changes two figures of the given schools, times the write-back.
Run recordsetWriteBack(tv::Connection& db, const std::vector<int>& schools, double value)
{
    tv::Recordset rs = db.query(QStringLiteral("SELECT * FROM ENTRY ORDER BY SCHOOL_ID"));
    const int a1 = rs.fieldIndex(QStringLiteral("AMOUNT_1"));
    const int a2 = rs.fieldIndex(QStringLiteral("AMOUNT_2"));
    for (const int school : schools) {
        rs.setAbsolutePosition(school + 1);
        rs.setValue(a1, value + school);
        rs.setValue(a2, value - school);
    }
    const Run run = timed([&] { rs.writeBack(db); });
    if (rs.hasPendingChanges()) {
        std::fprintf(stderr, "write-back left changes pending\n");
        std::exit(2);
    }
    return run;
}

bench::Goals goals;
constexpr double kRatioGoal = 1.5;
constexpr double kFlatMs = 1.0;

// Prints the four figures; `goal` checks the median elapsed ratio against kRatioGoal.
void printRatio(const char* what, const Runs& ours, const char* baseline, const Runs& raw, bool goal = true)
{
    const double ratio = median(ours, &Run::wall) / median(raw, &Run::wall);
    if (goal)
        std::printf("%s, against %s (goal %.1fx or better in the median elapsed time; %s)\n", what, baseline,
                    kRatioGoal, goals.check(ratio <= kRatioGoal));
    else
        std::printf("%s, against %s (a floor for comparison, no goal)\n", what, baseline);
    std::printf("  %-28s %9s %9s %9s\n", "", "Recordset", "raw", "ratio");
    const struct {
        const char* name;
        double (*pick)(const Runs&, double Run::*);
        double Run::*figure;
    } rows[] = {{"elapsed, median", median, &Run::wall},
                {"elapsed, best", best, &Run::wall},
                {"processor time, median", median, &Run::cpu},
                {"processor time, best", best, &Run::cpu}};
    for (const auto& row : rows) {
        const double a = row.pick(ours, row.figure);
        const double b = row.pick(raw, row.figure);
        std::printf("  %-28s %6.2f ms %6.2f ms %8.2fx\n", row.name, a, b, a / b);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    tv::Connection db(QDir(dir.path()).filePath(QStringLiteral("bench.db")));
    db.open(true);
    sqlite3* raw = db.handle();
    std::printf("SQLite %s, %d figure columns per row, %d runs of each\n\n", sqlite3_libversion(), kAmounts,
                kRepeats);

    createTable(db, 10000);
    const char* select = "SELECT * FROM ENTRY ORDER BY SCHOOL_ID";
    {
        Runs ours, kept, dropped;
        long long check = 0;
        // Each round runs the three in a different order, so none always follows another's frees.
        const std::function<void()> loads[] = {
            [&] { kept.push_back(timed([&] { check += (long long)rawLoadKept(raw, select).size(); })); },
            [&] { dropped.push_back(timed([&] { check += rawLoadDropped(raw, select); })); },
            [&] {
                ours.push_back(timed([&] {
                    const tv::Recordset rs = db.query(QString::fromLatin1(select));
                    check += rs.storedRowCount();
                }));
            }};
        for (int i = 0; i < kRepeats; ++i)
            for (int k = 0; k < 3; ++k)
                loads[(i + k) % 3]();
        printRatio("load 10,000 rows", ours,
                   "raw sqlite3_step over the same SELECT keeping every value (a std::vector of std::variant per row)",
                   kept);
        printRatio("load 10,000 rows", ours, "raw sqlite3_step over the same SELECT reading every value, keeping none",
                   dropped, false);
        sink = check;
    }
    {
        const std::vector<int> schools = changedSchools(10000, 1000);
        Runs ours, base;
        for (int i = 0; i < kRepeats; ++i) {
            base.push_back(rawUpdates(raw, schools, 1000.0 + i));
            ours.push_back(recordsetWriteBack(db, schools, 2000.0 + i));
        }
        printRatio("write back 1,000 changed rows of 10,000 held", ours, "raw prepared UPDATEs in one transaction",
                   base);
    }

    // The raw UPDATEs themselves grow with the table (a deeper tree, more pages to journal), so
    // what must stay flat is the time the recordset adds over them.
    std::printf("\nwrite back 100 changed rows by the number of rows held (elapsed, best of %d; goal: the time "
                "added by the recordset flat in the rows held)\n",
                kRepeats);
    double added[3] = {0, 0, 0};
    int at = 0;
    for (const int held : {2500, 10000, 40000}) {
        createTable(db, held);
        const std::vector<int> schools = changedSchools(held, 100);
        Runs ours, base;
        for (int i = 0; i < kRepeats; ++i) {
            base.push_back(rawUpdates(raw, schools, 1000.0 + i));
            ours.push_back(recordsetWriteBack(db, schools, 2000.0 + i));
        }
        const double a = best(ours, &Run::wall);
        const double b = best(base, &Run::wall);
        std::printf("  %6d held: Recordset %6.2f ms, raw prepared UPDATEs %6.2f ms, ratio %4.2fx, "
                    "added by the recordset %5.2f ms\n",
                    held, a, b, a / b, a - b);
        added[at++] = a - b;
    }
    std::printf("  added at 40,000 held against 2,500: %.2f ms (goal: flat, at most %.1f ms; %s)\n",
                added[2] - added[0], kFlatMs, goals.check(added[2] - added[0] <= kFlatMs));
    return goals.exitCode();
}
