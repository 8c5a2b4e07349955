#include "exchange/import/ImportChecks.h"

#include "core/DateOnly.h"
#include "core/EntryBoxLimits.h"
#include "core/modCOE.h"
#include "exchange/import/Certificates.h"
#include "exchange/import/LogonRules.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <QLocale>
#include <QVarLengthArray>
#include <sqlite3.h>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>

namespace tv::import {

namespace {

const QStringList kLea{"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"};

struct Check {
    const char* name;
    std::function<void(CheckScope&)> run;
};

[[noreturn]] void refuse(const QString& table, const QVariant& rowKey, const QString& why)
{
    if (table.isEmpty())
        throw Refusal(why);
    if (rowKey.isNull())
        throw Refusal(table + QStringLiteral(": ") + why);
    throw Refusal(QStringLiteral("%1, row %2: %3").arg(table, rowKey.toString(), why));
}

// The check's query yields (row key, reason) for faulty rows: the first one refuses.
void refuseFirst(CheckScope& s, const QString& table, const QString& sql, const QVariantList& params = {})
{
    Recordset rs = s.working.query(sql + QStringLiteral(" LIMIT 1"), params);
    if (rs.recordCount() < 1)
        return;
    rs.moveFirst();
    refuse(table, rs.value(0), rs.value(1).toString());
}

bool isNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Double || type == FieldType::Currency || type == FieldType::YesNo;
}

// The form a table's rows belong to: itself, or the parent of a child table.
QString formOf(const QString& table)
{
    const QString upper = table.toUpper();
    const QString parent = parentOf(upper);
    return parent.isEmpty() ? upper : parent;
}

bool isFormTable(CheckScope& s, const QString& table) { return s.forms.contains(formOf(table)); }

// A figure in the plain form a box is typed in (no exponent), for the refusal's text.
QString plainFigure(const QVariant& v)
{
    if (v.typeId() != QMetaType::Double)
        return v.toString();
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buffer[400];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, done.ptr - buffer);
    return text.size() > 40 ? QString::number(d, 'g', QLocale::FloatingPointShortest) : text;
}

// A date column's text as stored, or as older rows and files spell it.
bool readsAsDate(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODate).isValid() || readDay(text).isValid()
           || QDateTime::fromString(text, QStringLiteral("M/d/yyyy H:mm:ss")).isValid()
           || QDateTime::fromString(text, QStringLiteral("M/d/yyyy h:mm:ss AP")).isValid();
}

// A start date's text as a day, or as no date at all.
bool readsAsDay(const QString& text) { return isNoDayText(text) || readDay(text).isValid(); }

// What SQL cannot read by itself, for the column tests: 1 when the text reads.
template <bool (*reads)(const QString&)>
void readsFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_int(ctx, reads(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))) ? 1 : 0);
}

struct ColumnTest;

// A column of a file's table, as the tests of its values see it.
struct Column {
    QString name;
    FieldType type;
    bool dateOnly;
    bool boxed;  // a figure typed into a box of the form's entry screen
    EntryBoxLimit box;
    bool key;    // a key column of a table whose rows carry no key checks of their own
    double bound = 0;  // ten to the power of the box's digits
    int at = -1;       // its value in the statement that reads the rows
    int dateAt = -1;   // what SQLite reads of a date: 1 when the text is no date (dated columns)
    int dayAt = -1;    // 1 when a start date's text is no day (start dates)
    QVector<const ColumnTest*> tests = {};  // those that apply, in order
};

bool keyed(const Column& c) { return c.key; }
bool numeric(const Column& c) { return isNumeric(c.type); }
bool textual(const Column& c) { return c.type == FieldType::Text || c.type == FieldType::Memo; }
bool dated(const Column& c) { return c.type == FieldType::Date; }
bool notNumeric(const Column& c) { return !isNumeric(c.type); }
bool dateOnly(const Column& c) { return c.dateOnly; }
bool unboxed(const Column& c) { return isNumeric(c.type) && !c.boxed; }
bool boxed(const Column& c) { return c.boxed; }
bool boxedPositive(const Column& c) { return c.boxed && !c.box.allowNegative; }
bool boxedTyped(const Column& c) { return c.boxed && c.box.typed; }

// A value of the row being tested, as SQLite stores it: its kind (`kinds` holds those of the
// row's columns), and its figure where it is one.
struct Cell {
    Cell(sqlite3_stmt* r, const Column& c, const int* kinds) : row(r), col(c), kind(kinds[c.at])
    {
        if (kind == SQLITE_INTEGER)
            whole = sqlite3_column_int64(r, c.at);
        else if (kind == SQLITE_FLOAT)
            real = sqlite3_column_double(r, c.at);
    }
    sqlite3_stmt* row;
    const Column& col;
    int kind;
    sqlite3_int64 whole = 0;
    double real = 0;
    bool figure() const { return kind == SQLITE_INTEGER || kind == SQLITE_FLOAT; }
    bool text() const { return kind == SQLITE_TEXT; }
    bool blob() const { return kind == SQLITE_BLOB; }
    // Whether the figure lies strictly between -bound and bound, compared exactly as SQLite
    // compares a whole number with a double.
    bool within(double bound) const
    {
        if (kind == SQLITE_FLOAT)
            return real > -bound && real < bound;
        if (bound > 9.2e18)
            return true;
        const auto limit = static_cast<sqlite3_int64>(bound);  // a whole number here
        return whole > -limit && whole < limit;
    }
};

// A figure's decimals beyond `decimals`: what round(x, decimals) <> x tells in SQLite, which
// rounds by printing the figure with that many decimals and reading it back. A figure with no
// fraction, or too large to hold one, keeps its value.
bool roundsAway(double x, int decimals)
{
    if (x == std::trunc(x) || std::fabs(x) > 4503599627370496.0)
        return false;
    // The shortest text that reads back as x, as digits and an exponent.
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    const std::string_view text(buffer, done.ptr - buffer);
    const size_t e = text.find('e');
    int digits = 0;
    for (size_t i = 0; i < e; ++i)
        digits += text[i] >= '0' && text[i] <= '9';
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    if (digits - 1 - exponent > decimals)
        return true;
    if (digits <= 15)
        return false;
    // Digits past the printed precision: read back as SQLite prints it.
    char* printed = sqlite3_mprintf("%.*f", decimals, x);
    const double back = std::strtod(printed, nullptr);
    sqlite3_free(printed);
    return back != x;
}

// One test of a column's values: whether a value is faulty, and the reason told after the row's
// key, in which {table} and {column} stand for their names, {value} for the value as the file
// holds it, {figure} for it in the plain form a box is typed in, {digits} and {decimals} for the
// box's. A row's columns are tested one after another, each column's values by its tests in
// this order. A test that `refines` is asked only of a value that fails one of its column's later
// tests, before that test's own reason: every value it finds fails one of them (infinity lies
// beyond every box and range, and so does any text or blob in a column of figures). A value's
// kind is told by a test of its own: a file may declare a column of numbers as text.
struct ColumnTest {
    bool (*applies)(const Column&);
    bool (*fails)(const Cell&);
    const char* reason;
    bool refines = false;
};

const ColumnTest kColumnTests[] = {
    // A row without a key value cannot be told from another, nor found again.
    {keyed, [](const Cell& v) { return v.kind == SQLITE_NULL; }, ": the key column {column} is empty"},
    // Values of a kind their column does not take.
    {numeric, [](const Cell& v) { return v.text() || v.blob(); }, ": {table}.{column} holds a value unfit for its type", true},
    {textual, [](const Cell& v) { return v.blob(); }, ": {table}.{column} holds a value unfit for its type"},
    {dated, [](const Cell& v) { return v.figure() || v.blob(); }, ": {table}.{column} holds a value unfit for its type"},
    // SQLite reads the stored spelling and rolls a day past its month's end over (told in the
    // statement that reads the rows); only the other texts are read as older rows spell them.
    {dated, [](const Cell& v) { return sqlite3_column_int(v.row, v.col.dateAt) != 0; },
     ": {table}.{column} holds a value that is no date"},
    // Text that is not valid UTF-8 would come in as U+FFFD without a word.
    {notNumeric,
     [](const Cell& v) {
         // Read as text: the database's own encoding hands the bytes over as stored.
         return v.text()
                && !QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(v.row, v.col.at)),
                                   sqlite3_column_bytes(v.row, v.col.at))
                        .isValidUtf8();
     },
     ", column {column}: the text is not valid UTF-8"},
    // Start dates that are days (a day as stored reads as itself), and figures within the limits
    // of the boxes they would be typed into, or of what the program keeps (a currency column ends
    // near 9.2e14).
    {dateOnly, [](const Cell& v) { return sqlite3_column_int(v.row, v.col.dayAt) != 0; },
     ": the {column} \"{value}\" is no date (yyyy-MM-dd)"},
    {numeric,
     [](const Cell& v) {
         return v.text() || v.blob() || (v.kind == SQLITE_FLOAT && std::isinf(v.real));
     },
     ", column {column}: \"{figure}\" is not a finite figure", true},
    {boxedPositive,
     [](const Cell& v) {
         return v.kind == SQLITE_INTEGER ? v.whole < 0 : v.kind == SQLITE_FLOAT && v.real < 0;
     },
     ", column {column}: \"{figure}\" is negative, and the form's box takes no negative figures"},
    // A text or blob lies beyond every figure.
    {boxed, [](const Cell& v) { return v.text() || v.blob() || (v.figure() && !v.within(v.col.bound)); },
     ", column {column}: \"{figure}\" has more than the {digits} digits before the point the form's box takes"},
    {boxedTyped,
     [](const Cell& v) {
         return v.kind == SQLITE_FLOAT && roundsAway(v.real, v.col.box.decimals);
     },
     ", column {column}: \"{figure}\" has more than the {decimals} decimals the form's box takes"},
    {unboxed, [](const Cell& v) { return v.text() || v.blob() || (v.figure() && !v.within(1e15)); },
     ", column {column}: \"{figure}\" is outside the range of figures the program keeps"},
};

void eachTable(CheckScope& s, const std::function<void(const QString& table, const QString& working)>& check)
{
    for (const auto& [table, working] : s.tables)
        check(table, working);
}

// ---- the checks

void onlyTables(CheckScope& s)
{
    refuseFirst(s, {}, QStringLiteral("SELECT NULL, 'The file holds a ' || type || ' ' || name FROM tv_file.sqlite_master "
                                      "WHERE type NOT IN ('table', 'index') AND name NOT LIKE 'sqlite_%'"));
}

void baseTables(CheckScope& s)
{
    for (const char* table : {"EXPORT_FILE_INFO", "LEA_FORMS_STATUS"})
        if (!s.file.tableExists(QLatin1String(table)))
            refuse({}, {}, QStringLiteral("The file has no %1").arg(QLatin1String(table)));
}

void knownTables(CheckScope& s)
{
    eachTable(s, [&](const QString& table, const QString& working) {
        if (!fixedTables().contains(table.toUpper()) && !isFormTable(s, table))
            refuse({}, {}, QStringLiteral("The file holds the foreign table %1").arg(table));
        if (working.isEmpty())
            refuse({}, {}, QStringLiteral("The working database has no table %1").arg(table));
    });
}

void knownColumns(CheckScope& s)
{
    eachTable(s, [&](const QString& table, const QString& working) {
        // Every column is vouched for: a row lacking one would leave the stored value beside the
        // file's, and its key and certificate would be made of nothing. The other table's names
        // are read once (NOT IN), not once per column (NOT EXISTS).
        refuseFirst(s, table, QStringLiteral("SELECT NULL, 'it lacks the column ' || w.name FROM pragma_table_info(?, "
                                             "'main') w WHERE w.name COLLATE NOCASE NOT IN (SELECT f.name FROM "
                                             "pragma_table_info(?, 'tv_file') f) ORDER BY w.cid"),
                    {working, table});
        refuseFirst(s, table, QStringLiteral("SELECT NULL, 'it holds the unknown column ' || f.name FROM pragma_table_info(?, "
                                             "'tv_file') f WHERE f.name COLLATE NOCASE NOT IN (SELECT w.name FROM "
                                             "pragma_table_info(?, 'main') w) ORDER BY f.cid"),
                    {table, working});
    });
}

// Every value of a table against the tests of its column, in one pass over the table's rows that
// also makes their keys: the first faulty row refuses the file, naming which test of which column
// it fails and the value.
void columnValues(CheckScope& s)
{
    sqlite3* db = s.working.handle();
    for (const auto& [name, reads] : {std::pair{"tv_import_reads_as_date", &readsFunction<readsAsDate>},
                                      std::pair{"tv_import_reads_as_day", &readsFunction<readsAsDay>}})
        sqlite3_create_function_v2(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, reads, nullptr, nullptr,
                                   nullptr);
    eachTable(s, [&](const QString& table, const QString& working) {
        const QHash<QString, EntryBoxLimit> boxes =
            isFormTable(s, table) ? entryBoxLimits(formOf(table)) : QHash<QString, EntryBoxLimit>();
        const QStringList keys = s.working.primaryKey(working);
        // The status and import rows' keys are told by checks of their own.
        const bool keysTested = table.compare(QLatin1String("EXPORT_FILE_INFO"), Qt::CaseInsensitive) != 0
                                && table.compare(QLatin1String("LEA_FORMS_STATUS"), Qt::CaseInsensitive) != 0;
        // The statement reads every column of the file's table, in its order, and after them what
        // SQLite reads of the dates (each a CASE, whose condition stops at its first false term:
        // the older spellings are read only of texts SQLite does not read as dates).
        QStringList read;
        for (const ColumnInfo& col : s.file.columns(table))
            read << col.name;
        QStringList dates;
        QVector<Column> columns;
        for (const ColumnInfo& col : s.working.columns(working)) {
            const FieldType type = fieldTypeFromDeclared(col.declaredType);
            const auto box = boxes.constFind(col.name.toUpper());
            const bool boxed = box != boxes.cend() && isNumeric(type) && type != FieldType::YesNo;
            Column c{col.name, type, isDateOnlyColumn(col.name, col.declaredType), boxed,
                     boxed ? box.value() : EntryBoxLimit{}, keysTested && keys.contains(col.name, Qt::CaseInsensitive)};
            c.bound = std::pow(10.0, c.box.integerDigits);
            for (int i = 0; i < read.size(); ++i)
                if (read[i].compare(col.name, Qt::CaseInsensitive) == 0)
                    c.at = 1 + i;
            const QString v = QStringLiteral("r.") + quoteIdentifier(col.name);
            if (dated(c)) {
                c.dateAt = 1 + int(read.size() + dates.size());
                dates << QStringLiteral("CASE WHEN date(%1) IS NOT substr(%1, 1, 10) AND NOT tv_import_reads_as_date(%1) THEN 1 "
                                        "ELSE 0 END")
                             .arg(v);
            }
            if (c.dateOnly) {
                c.dayAt = 1 + int(read.size() + dates.size());
                dates << QStringLiteral("CASE WHEN %1 IS NOT NULL AND date(%1) IS NOT %1 AND NOT tv_import_reads_as_day(%1) THEN "
                                        "1 ELSE 0 END")
                             .arg(v);
            }
            for (const ColumnTest& test : kColumnTests)
                if (test.applies(c))
                    c.tests.append(&test);
            if (c.at > 0 && !c.tests.isEmpty())
                columns.append(c);
        }
        // The row keys are made in the same pass; what they find is told in its turn, after the
        // checks between.
        std::optional<RowKeyCheck> rowKeys;
        if (!fixedTables().contains(table.toUpper()))
            rowKeys.emplace(s.working, s.file, table, working, s.ctx.countyId);
        if (rowKeys && !rowKeys->keyed())
            rowKeys.reset();
        if (columns.isEmpty() && !rowKeys)
            return;
        // A row's first fault: the first of its tests that fails, or a refining test before it.
        const auto firstFault = [&](sqlite3_stmt* row, const int* kinds) -> std::pair<const ColumnTest*, const Column*> {
            for (const Column& col : columns) {
                const Cell v(row, col, kinds);
                for (int i = 0; i < col.tests.size(); ++i) {
                    const ColumnTest* test = col.tests[i];
                    if (test->refines || !test->fails(v))
                        continue;
                    for (int j = 0; j < i; ++j)
                        if (col.tests[j]->refines && col.tests[j]->fails(v))
                            return {col.tests[j], &col};
                    return {test, &col};
                }
            }
            return {nullptr, nullptr};
        };
        const QString t = QStringLiteral("tv_file.") + quoteIdentifier(table);
        RowRead rows(s.working, QStringLiteral("SELECT r.rowid, %1%2 FROM %3 r")
                                    .arg(keyList(read, QStringLiteral("r")),
                                         dates.isEmpty() ? QString() : QStringLiteral(", ") + dates.join(QStringLiteral(", ")), t));
        sqlite3_stmt* row = rows.statement();
        // Each value's kind is read once, before any test reads the value, for the tests and the key.
        QVarLengthArray<int, 256> kinds(sqlite3_column_count(row));
        QString keyFault;
        qint64 faulty = 0;
        const ColumnTest* test = nullptr;
        const Column* col = nullptr;
        while (rows.next()) {
            for (int i = 0; i < kinds.size(); ++i)
                kinds[i] = sqlite3_column_type(row, i);
            std::tie(test, col) = firstFault(row, kinds.data());
            if (test) {
                faulty = sqlite3_column_int64(row, 0);
                break;
            }
            if (rowKeys && keyFault.isEmpty())
                keyFault = rowKeys->fault(row, 1, kinds.data());
        }
        if (!test) {
            if (!keyFault.isEmpty())
                s.keyFaults.insert(table, keyFault);
            return;
        }
        // The faulty row's key, and the value told, read as stored (+ hides the column's declared
        // type): a figure too large for its kind would otherwise be told as the number a
        // conversion made of it.
        Recordset told = s.working.query(QStringLiteral("SELECT %1, +r.%2 FROM %3 r WHERE r.rowid = ?")
                                             .arg(rowKeySql(keys), quoteIdentifier(col->name), t),
                                         {faulty});
        told.moveFirst();
        const QVariant v = told.value(1);
        const QString reason = QString::fromLatin1(test->reason)
                                   .replace(QLatin1String("{table}"), table)
                                   .replace(QLatin1String("{column}"), col->name)
                                   .replace(QLatin1String("{value}"), v.toString())
                                   .replace(QLatin1String("{figure}"), plainFigure(v))
                                   .replace(QLatin1String("{digits}"), QString::number(col->box.integerDigits))
                                   .replace(QLatin1String("{decimals}"), QString::number(col->box.decimals));
        const QVariant key = told.value(0);
        throw Refusal(key.isNull() ? table + reason : QStringLiteral("%1, row %2%3").arg(table, key.toString(), reason));
    });
}

void uniqueKeys(CheckScope& s)
{
    eachTable(s, [&](const QString& table, const QString& working) {
        const QStringList keys = s.working.primaryKey(working);
        if (keys.isEmpty())
            return;
        refuseFirst(s, table, QStringLiteral("SELECT %1, 'the file holds this key ' || count(*) || ' times' FROM tv_file.%2 r "
                                             "GROUP BY %3 HAVING count(*) > 1")
                                  .arg(rowKeySql(keys), quoteIdentifier(table), keyList(keys, QStringLiteral("r"))));
    });
}

const QStringList kStatusKey{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO"};

void statusRows(CheckScope& s)
{
    refuseFirst(s, QStringLiteral("LEA_FORMS_STATUS"),
                QStringLiteral("SELECT %1, 'A status row lacks a key value' FROM tv_file.LEA_FORMS_STATUS r WHERE %2")
                    .arg(rowKeySql(kStatusKey), kStatusKey.join(QStringLiteral(" IS NULL OR ")) + QStringLiteral(" IS NULL")));
    s.rules.check(s.file);
    // Corrections mode takes only corrected forms, outside it none.
    refuseFirst(s, QStringLiteral("LEA_FORMS_STATUS"),
                QStringLiteral("SELECT %1, 'A status row''s correction mark does not fit the corrections mode' FROM "
                               "tv_file.LEA_FORMS_STATUS r WHERE PY_FORMS_CORRECTED = ?")
                    .arg(rowKeySql(kStatusKey)),
                {s.ctx.corrections ? QStringLiteral("No") : QStringLiteral("Yes")});
}

const QStringList kImportKey{"FORM_GROUP_NAME", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"};

// The import rows, in the order of their groups and LEAs: each of a catalogue form whose table
// the file holds, of the report year and period, with its status row in the file.
void importRows(CheckScope& s)
{
    const QString info = QStringLiteral("EXPORT_FILE_INFO");
    refuseFirst(s, info, QStringLiteral("SELECT %1, 'An import row lacks a key value' FROM tv_file.EXPORT_FILE_INFO r WHERE %2")
                             .arg(rowKeySql(kImportKey), kImportKey.join(QStringLiteral(" IS NULL OR ")) + QStringLiteral(" IS NULL")));
    refuseFirst(s, info, QStringLiteral("SELECT %1, 'An import row is of another period or year' FROM tv_file.EXPORT_FILE_INFO r "
                                        "WHERE FISCAL_YEAR <> ? OR PERIOD_ID <> ?")
                             .arg(rowKeySql(kImportKey)),
                {s.ctx.reportYear, s.ctx.reportPeriod});
    s.rows.clear();
    s.working.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tv_import_rows"));
    s.working.execute(QStringLiteral("CREATE TEMP TABLE tv_import_rows (idx INTEGER PRIMARY KEY, grp TEXT, upper TEXT, "
                                     "county INTEGER, district INTEGER, school INTEGER, year INTEGER, period INTEGER, "
                                     "form_no INTEGER, gate_own INTEGER, has INTEGER)"));
    // A form's rows find their import row by its LEA.
    s.working.execute(QStringLiteral("CREATE INDEX temp.tv_import_rows_lea ON tv_import_rows (county, district, school)"));
    // What the write makes of each import row, for its status row.
    s.working.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tv_import_made"));
    s.working.execute(QStringLiteral("CREATE TEMP TABLE tv_import_made (idx INTEGER PRIMARY KEY, certificate INTEGER, count "
                                     "INTEGER, prior INTEGER)"));
    // The rows, in the order of the table's key (its year and period are one by now, which needs
    // no sort), for the run; the same rows, in the same order, listed for the queries of the
    // checks and the write, each with its form's number and whether the file holds rows of its
    // LEA. The temporary list is the connection's own, so writing it takes no lock on the working
    // database.
    const QString order = QStringLiteral("FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID");
    PreparedStatement read(s.file, QStringLiteral("SELECT FORM_GROUP_NAME, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                                  "FISCAL_YEAR, PERIOD_ID, CERTIFICATE FROM EXPORT_FILE_INFO ORDER BY %1")
                                       .arg(order));
    QVariantList forms;  // each group of a catalogue form, and its number
    read.forEachRow({}, [&](const QVariantList& v) {
        ImportRow row;
        row.group = v[0].toString();
        row.upper = row.group.toUpper();
        row.county = v[1].toLongLong();
        row.district = v[2].toLongLong();
        row.school = v[3].toLongLong();
        row.year = v[4].toInt();
        row.period = v[5].toInt();
        row.certificate = qint32(v[6].toLongLong());
        if (const auto form = s.forms.constFind(row.upper); form != s.forms.cend()) {
            row.formNo = form->first;
            row.table = form->second;
            if (s.rows.isEmpty() || s.rows.last().group != row.group)
                forms << row.group << row.formNo;
        }
        s.rows.append(row);
    });
    // Each group: a catalogue form whose table the file holds.
    for (int i = 0; i < s.rows.size(); ++i) {
        const ImportRow& row = s.rows[i];
        if (row.table.isEmpty() || (i > 0 && s.rows[i - 1].group == row.group))
            continue;
        if (!s.file.tableExists(row.table))
            refuse(info, {}, QStringLiteral("It names the form %1, but the file holds no table %1").arg(row.group));
    }
    // Each row's form number and whether the file holds rows of its LEA, by its group.
    QString formNo = QStringLiteral("NULL"), has = QStringLiteral("0");
    if (!forms.isEmpty()) {
        formNo = QStringLiteral("CASE grp");
        has = QStringLiteral("CASE grp");
        for (int i = 0, at = 0; i < forms.size(); i += 2) {
            formNo += QStringLiteral(" WHEN ?%1 THEN ?%2").arg(i + 3).arg(i + 4);
            while (s.rows[at].group != forms[i].toString())
                ++at;
            const ImportRow& row = s.rows[at];
            has += QStringLiteral(" WHEN ?%1 THEN EXISTS (SELECT 1 FROM tv_file.%2 f WHERE %3)")
                       .arg(i + 3)
                       .arg(quoteIdentifier(row.table), leaMatch(row.upper, QStringLiteral("f"), QStringLiteral("l")));
        }
        formNo += QStringLiteral(" END");
        has += QStringLiteral(" ELSE 0 END");
    }
    s.working.execute(QStringLiteral(
        "INSERT INTO temp.tv_import_rows (idx, grp, upper, county, district, school, year, period, gate_own, form_no, has) "
        "SELECT l.*, %2, %3 FROM (SELECT row_number() OVER (ORDER BY %1) - 1 AS idx, FORM_GROUP_NAME AS grp, "
        "upper(FORM_GROUP_NAME) AS upper, COUNTY_ID AS county, SCHOOL_DISTRICT_ID AS district, SCHOOL_ID AS school, "
        "FISCAL_YEAR AS year, PERIOD_ID AS period, upper(FORM_GROUP_NAME) = 'GATE' AND COUNTY_ID = ?1 AND "
        "SCHOOL_DISTRICT_ID = ?2 AS gate_own FROM tv_file.EXPORT_FILE_INFO) l").arg(order, formNo, has),
        QVariantList{s.ctx.countyId, s.ctx.districtId} + forms);
    // Each import row: of a catalogue form, with its status row in the file.
    Recordset first = s.working.query(QStringLiteral(
        "SELECT idx, form_no IS NULL FROM temp.tv_import_rows l WHERE form_no IS NULL OR NOT EXISTS (SELECT 1 FROM "
        "tv_file.LEA_FORMS_STATUS s WHERE s.FISCAL_YEAR = l.year AND s.PERIOD_ID = l.period AND s.COUNTY_ID = l.county AND "
        "s.SCHOOL_DISTRICT_ID = l.district AND s.SCHOOL_ID = l.school AND s.FORM_NO = l.form_no) ORDER BY idx LIMIT 1"));
    if (first.recordCount() > 0) {
        first.moveFirst();
        const ImportRow& row = s.rows.value(first.value(0).toInt());
        const QVariant key = rowKeyText(kImportKey, {row.group, row.county, row.district, row.school, row.year, row.period});
        refuse(info, key, first.value(1).toBool() ? QStringLiteral("The group %1 is no form of the catalogue").arg(row.group)
                                                  : QStringLiteral("The import row of %1 has no status row").arg(row.group));
    }
}

// Every row of the report year and period; a form's rows only of the LEAs its import rows name,
// form notes only of LEAs in the logon's scope.
void rowScope(CheckScope& s)
{
    eachTable(s, [&](const QString& table, const QString& working) {
        const QString upper = table.toUpper();
        if (upper == QLatin1String("EXPORT_FILE_INFO") || upper == QLatin1String("LEA_FORMS_STATUS"))
            return;
        const QString t = QStringLiteral("tv_file.") + quoteIdentifier(table);
        const QString key = rowKeySql(s.working.primaryKey(working));
        for (const QString& column : kLea)
            if (!schemaHolds(s.working, QStringLiteral("tv_file"), table, column)) {
                refuseFirst(s, table, QStringLiteral("SELECT NULL, 'it has rows without their LEA' FROM %1").arg(t));
                return;
            }
        refuseFirst(s, table, QStringLiteral("SELECT %1, 'a row of another period or year' FROM %2 r WHERE FISCAL_YEAR IS "
                                             "NOT ? OR PERIOD_ID IS NOT ?")
                                  .arg(key, t),
                    {s.ctx.reportYear, s.ctx.reportPeriod});
        if (upper == QLatin1String("VELK_FORM_NOTES")) {
            PreparedStatement notes(s.working, QStringLiteral("SELECT %1, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM %2 r")
                                                   .arg(key, t));
            QVariant outside;
            notes.forEachRow({}, [&](const QVariantList& v) {
                if (outside.isNull() && !s.rules.inScope(v[1].toLongLong(), v[2].toLongLong(), v[3].toLongLong()))
                    outside = v[0].isNull() ? QVariant(QString()) : v[0];
            });
            if (!outside.isNull())
                refuse(table, outside, QStringLiteral("A form note of an LEA outside the logon's scope"));
            return;
        }
        if (fixedTables().contains(upper))
            return;  // answers, county model and contacts: left out of the import when out of scope
        const QString form = formOf(table);
        QString match = leaMatch(form, QStringLiteral("r"), QStringLiteral("l"));
        for (const ChildTable& child : childTables(form))
            if (child.table == upper)
                match = childMatch(form, child, QStringLiteral("r"), QStringLiteral("l"));
        refuseFirst(s, table, QStringLiteral("SELECT %1, 'a row of an LEA no import row names' FROM %2 r WHERE NOT EXISTS "
                                             "(SELECT 1 FROM temp.tv_import_rows l WHERE l.upper = ? AND %3)")
                                  .arg(key, t, match),
                    {form});
    });
}

// Each row's CERT_KEY is the one its values give (made in the pass over the values).
void rowKeys(CheckScope& s)
{
    eachTable(s, [&](const QString& table, const QString&) {
        if (const auto fault = s.keyFaults.constFind(table); fault != s.keyFaults.cend())
            throw Refusal(*fault);
    });
}

// Each import row's certificate is the one its rows in the file give.
void fileCertificates(CheckScope& s)
{
    for (int first = 0; first < s.rows.size();) {
        int end = first + 1;
        while (end < s.rows.size() && s.rows[end].group == s.rows[first].group)
            ++end;
        const QHash<int, Certified> made = certificates(s.working, QStringLiteral("tv_file"), s.rows, first, end);
        for (int i = first; i < end; ++i) {
            const ImportRow& row = s.rows[i];
            const auto it = made.constFind(i);
            if (it == made.cend() || it->certificate == row.certificate)
                continue;
            refuse({}, {}, QStringLiteral("%1, LEA %2: the file's rows give the certificate %3, but its EXPORT_FILE_INFO row "
                                          "records %4")
                               .arg(row.group, cdsCode(row.district, row.school), certificateNumberText(it->certificate),
                                    certificateNumberText(row.certificate)));
        }
        first = end;
    }
}

const QVector<Check>& checks()
{
    static const QVector<Check> table{
        {"only tables", onlyTables},
        {"base tables", baseTables},
        {"known tables", knownTables},
        {"known columns", knownColumns},
        {"column values", columnValues},
        {"unique keys", uniqueKeys},
        {"status rows and logon rules", statusRows},
        {"import rows", importRows},
        {"row scope", rowScope},
        {"row keys", rowKeys},
        {"certificates", fileCertificates},
    };
    return table;
}

} // namespace

void runChecks(CheckScope& scope)
{
    // The file's tables, in the order they were made, each with the working table of its name.
    scope.tables.clear();
    for (const QString& table : scope.file.tables())
        scope.tables.append({table, scope.working.canonicalTable(table)});
    for (const Check& check : checks())
        check.run(scope);
}

QStringList checkNames()
{
    QStringList names;
    for (const Check& check : checks())
        names << QLatin1String(check.name);
    return names;
}

} // namespace tv::import
