#include "exchange/import/ImportChecks.h"

#include "certification/frmQuestions.h"
#include "core/DateOnly.h"
#include "core/modCOE.h"
#include "exchange/ColumnValue.h"
#include "exchange/import/Certificates.h"
#include "exchange/import/LogonRules.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <sqlite3.h>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

namespace tv::import {

namespace {

const QStringList kLea{"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"};
const QStringList kStatusCounts{"NUM_RECORD", "NUM_ERROR", "NUM_WARNING"};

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

// A kind as the refusal quotes it, what cannot be seen written out.
QString shownKind(const QVariant& kind)
{
    QString shown;
    for (const QChar c : kind.toString()) {
        if (c == QLatin1Char('\t'))
            shown += QStringLiteral("\\t");
        else if (c == QChar(0))
            shown += QStringLiteral("\\0");
        else if (c.isSpace() && c != QLatin1Char(' '))
            shown += QStringLiteral("\\u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        else
            shown += c;
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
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

// An LEA note's kind as a user tells kinds apart: without regard to case, to white space after
// it (a tab, a no-break space) or to NUL bytes there.
QString foldedKind(QString kind)
{
    while (!kind.isEmpty() && (kind.back().isSpace() || kind.back() == QChar(0)))
        kind.chop(1);
    return kind.toUpper();
}

void foldedFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = foldedKind(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

struct ColumnTest;

// A column of a file's table, as the tests of its values see it.
struct Column {
    QString name;
    FieldType type;
    bool dateOnly;
    exchange::FigureRule figures;  // what its figures are held to, as on every way in
    bool key;    // a key column of a table whose rows carry no key checks of their own
    bool wholeKey;  // a key column of whole numbers
    bool count;     // a count of a status row
    int at = -1;       // its value in the statement that reads the rows
    int dateAt = -1;   // what SQLite reads of a date: 1 when the text is no date (dated columns)
    int dayAt = -1;    // 1 when a start date's text is no day (start dates)
    QVector<const ColumnTest*> tests = {};  // those that apply, in order
    bool reasonCode = false;      // a status row's correction reason
    QVector<qint64> offered = {};  // the reasons the program offers, its "none" among them
};

bool keyed(const Column& c) { return c.key; }
bool numeric(const Column& c) { return isNumeric(c.type); }
bool textual(const Column& c) { return c.type == FieldType::Text || c.type == FieldType::Memo; }
bool dated(const Column& c) { return c.type == FieldType::Date; }
bool notNumeric(const Column& c) { return !isNumeric(c.type); }
bool dateOnly(const Column& c) { return c.dateOnly; }
bool wholeKey(const Column& c) { return c.wholeKey; }
bool counted(const Column& c) { return c.count; }
bool reasonCode(const Column& c) { return c.reasonCode; }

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
};

// One test of a column's values: whether a value is faulty, and the reason told after the row's
// key, in which {table} and {column} stand for their names, {value} for the value as the file
// holds it, {figure} for it written exactly, and {rule} for why the figure rule refuses it. A
// row's columns are tested one after another, each column's values by its tests in this order.
// A test that `refines` is asked only of a value that fails one of its column's later tests,
// before that test's own reason: every value it finds fails one of them (infinity lies beyond
// every box and range, and so does any text or blob in a column of figures). A value's kind is
// told by a test of its own: a file may declare a column of numbers as text.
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
    // SQLite reads the stored spelling, a day past its month's end as a day of the next month
    // once it reckons with the date (told in the statement that reads the rows); only the other
    // texts are read as older rows spell them.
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
    // Start dates that are days (a day as stored reads as itself).
    {dateOnly, [](const Cell& v) { return sqlite3_column_int(v.row, v.col.dayAt) != 0; },
     ": the {column} \"{value}\" is no date (yyyy-MM-dd)"},
    {numeric,
     [](const Cell& v) {
         return v.text() || v.blob() || (v.kind == SQLITE_FLOAT && std::isinf(v.real));
     },
     ", column {column}: \"{figure}\" is not a finite figure", true},
    // A row set reads a key of whole numbers as its whole part: a fraction would make the row's
    // place among its group's rows, and so the certificate, depend on the order they are read.
    {wholeKey, [](const Cell& v) { return v.kind == SQLITE_FLOAT && std::trunc(v.real) != v.real; },
     ", column {column}: the key \"{figure}\" is no whole number"},
    // A status row counts rows and errors; it may leave a count empty.
    {counted,
     [](const Cell& v) {
         return (v.kind == SQLITE_INTEGER && v.whole < 0)
                || (v.kind == SQLITE_FLOAT && (v.real < 0 || std::trunc(v.real) != v.real));
     },
     ", column {column}: \"{figure}\" is no count"},
    // Figures within the limits of the boxes they would be typed into, or of what the program
    // keeps: the rule the ASCII import holds them to. A text or blob lies beyond every figure.
    {numeric,
     [](const Cell& v) {
         return v.text() || v.blob()
                || (v.kind == SQLITE_INTEGER && !exchange::figureTaken(v.col.figures, qint64(v.whole)))
                || (v.kind == SQLITE_FLOAT && !exchange::figureTaken(v.col.figures, v.real));
     },
     ", column {column}: {rule}"},
    // A status row's correction reason is one the correction dialog offers, or none: any other
    // would stand on the form's row with no reason to show.
    {reasonCode,
     [](const Cell& v) {
         if (v.kind == SQLITE_INTEGER)
             return !v.col.offered.contains(v.whole);
         return v.kind == SQLITE_FLOAT && (std::trunc(v.real) != v.real || !v.col.offered.contains(qint64(v.real)));
     },
     ", column {column}: \"{figure}\" is no correction reason the program offers"},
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
    sqlite3_create_function_v2(db, "tv_import_folded", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldedFunction,
                               nullptr, nullptr, nullptr);
    QVector<qint64> offered;
    PreparedStatement reasons(s.working, QStringLiteral("SELECT PY_REASON_CODE FROM main.PY_CORRECTION_REASON WHERE "
                                                        "typeof(PY_REASON_CODE) = 'integer'"));
    reasons.forEachStep({}, [&](sqlite3_stmt* r) { offered << sqlite3_column_int64(r, 0); });
    eachTable(s, [&](const QString& table, const QString& working) {
        const QVector<ColumnInfo> workingColumns = s.working.columns(working);
        QVector<exchange::FileColumn> fileColumns;
        for (const ColumnInfo& col : workingColumns)
            fileColumns.append({col.name, fieldTypeFromDeclared(col.declaredType), 0, false});
        // Figures of tables outside the forms are held to the program's range alone.
        const QHash<QString, exchange::FigureRule> rules =
            exchange::figureRules(isFormTable(s, table) ? formOf(table) : QString(), isFormTable(s, table) ? table : QString(),
                                  fileColumns);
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
        for (const ColumnInfo& col : workingColumns) {
            const FieldType type = fieldTypeFromDeclared(col.declaredType);
            const bool inKey = keys.contains(col.name, Qt::CaseInsensitive);
            Column c{col.name, type, isDateOnlyColumn(col.name, col.declaredType), rules.value(col.name.toUpper()),
                     keysTested && inKey, inKey && type == FieldType::Integer,
                     !keysTested && kStatusCounts.contains(col.name, Qt::CaseInsensitive)
                         && table.compare(QLatin1String("LEA_FORMS_STATUS"), Qt::CaseInsensitive) == 0};
            c.at = readAt(read, col.name);
            if (col.name.compare(QLatin1String("PY_REASON_CODE"), Qt::CaseInsensitive) == 0
                && table.compare(QLatin1String("LEA_FORMS_STATUS"), Qt::CaseInsensitive) == 0) {
                c.reasonCode = true;
                c.offered = offered;
            }
            const QString v = QStringLiteral("r.") + quoteIdentifier(col.name);
            if (dated(c)) {
                c.dateAt = 1 + int(read.size() + dates.size());
                dates << QStringLiteral("CASE WHEN date(%1, '+0 days') IS NOT substr(%1, 1, 10) AND NOT "
                                        "tv_import_reads_as_date(%1) THEN 1 ELSE 0 END")
                             .arg(v);
            }
            if (c.dateOnly) {
                c.dayAt = 1 + int(read.size() + dates.size());
                dates << QStringLiteral("CASE WHEN %1 IS NOT NULL AND date(%1, '+0 days') IS NOT %1 AND NOT "
                                        "tv_import_reads_as_day(%1) THEN 1 ELSE 0 END")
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
        // What the checks after this one ask of the rows is kept in the same pass.
        auto& kept = s.passed[table.toUpper()];
        kept = std::make_unique<TableRows>(table, read);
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
            kept->take(row, kinds.data());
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
        const QString figure = exchange::exactFigureText(v);
        QString rule;
        if (v.typeId() == QMetaType::LongLong)
            rule = exchange::figureRefusal(col->figures, qint64(v.toLongLong()), figure);
        else if (v.typeId() == QMetaType::Double)
            rule = exchange::figureRefusal(col->figures, v.toDouble(), figure);
        if (rule.isEmpty())  // a text or blob
            rule = QStringLiteral("\"%1\" is not a figure").arg(figure);
        const QString reason = QString::fromLatin1(test->reason)
                                   .replace(QLatin1String("{table}"), table)
                                   .replace(QLatin1String("{column}"), col->name)
                                   .replace(QLatin1String("{value}"), v.toString())
                                   .replace(QLatin1String("{figure}"), figure)
                                   .replace(QLatin1String("{rule}"), rule);
        const QVariant key = told.value(0);
        throw Refusal(key.isNull() ? table + reason : QStringLiteral("%1, row %2%3").arg(table, key.toString(), reason));
    });
}

TableRows* passOf(CheckScope& s, const QString& table)
{
    const auto it = s.passed.find(table.toUpper());
    return it == s.passed.end() ? nullptr : it->second.get();
}

// Text key columns naming a note's form or an answer's kind, which the exporting installations
// compare without regard to case or trailing blanks (an answer's kind, as a user reads it, also
// without regard to other white space or NUL bytes after the word): two rows alike by that
// comparison are one key. (An import row's group is one of the catalogue's, found without regard
// to case: the import rows tell a group twice.)
struct FoldedKey {
    const char* table;
    const char* column;
    const char* folded;  // %1 the column
};
const FoldedKey kFoldedKeys[] = {
    {"VELK_FORM_NOTES", "FORM_NAME", "upper(rtrim(%1))"},
    // An LEA's note of a kind is one note for the screens and reports, whatever follows the word.
    {"VELKLEANOTES", "TYPE", "tv_import_folded(%1)"},
};

// Each key once, as GROUP BY tells keys apart (NULLs alike, figures by value, texts by the key
// column's collation, which the file may declare, or as the program compares them): the first
// key held more than once is named with its count.
void uniqueKeys(CheckScope& s)
{
    eachTable(s, [&](const QString& table, const QString& working) {
        const QStringList keys = s.working.primaryKey(working);
        if (keys.isEmpty())
            return;
        QStringList grouped;
        for (const QString& key : keys) {
            QString term = QStringLiteral("r.") + quoteIdentifier(key);
            for (const FoldedKey& folded : kFoldedKeys)
                if (table.compare(QLatin1String(folded.table), Qt::CaseInsensitive) == 0
                    && key.compare(QLatin1String(folded.column), Qt::CaseInsensitive) == 0)
                    term = QString::fromLatin1(folded.folded).arg(term);
            grouped << term;
        }
        refuseFirst(s, table, QStringLiteral("SELECT %1, 'the file holds this key ' || count(*) || ' times' FROM tv_file.%2 r "
                                             "GROUP BY %3 HAVING count(*) > 1")
                                  .arg(rowKeySql(keys), quoteIdentifier(table), grouped.join(QStringLiteral(", "))));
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
    // No form was checked after the file was made: a later check date is no check the sender
    // made. The pass kept the latest check date and the file's export date.
    const TableRows* status = passOf(s, QStringLiteral("LEA_FORMS_STATUS"));
    const TableRows* info = passOf(s, QStringLiteral("EXPORT_FILE_INFO"));
    if (status && info && !info->earliestExport.isEmpty() && status->latestCheck > info->earliestExport)
        refuseFirst(s, QStringLiteral("LEA_FORMS_STATUS"),
                    QStringLiteral("SELECT %1, 'its check date ' || ? || ' is after the file''s export date ' || ? FROM "
                                   "tv_file.LEA_FORMS_STATUS r WHERE rowid = ?")
                        .arg(rowKeySql(kStatusKey)),
                    {QString::fromLatin1(status->latestCheck), QString::fromLatin1(info->earliestExport),
                     status->latestCheckRow});
}

// An LEA's answers of a kind are one note: the screens and reports ask for the kind by its word,
// so two notes whose kinds differ only by case, white space after the word or NUL bytes would
// stand for one (the file's own were told apart with its keys). A note beside a stored one of
// its LEA so alike is refused, as is a kind the program does not make.
void leaNotes(CheckScope& s)
{
    for (const auto& [table, working] : s.tables) {
        if (table.compare(QLatin1String("VELKLEANOTES"), Qt::CaseInsensitive) != 0 || working.isEmpty())
            continue;
        const QString t = QStringLiteral("tv_file.") + quoteIdentifier(table);
        const QString key = rowKeySql(s.working.primaryKey(working));
        PreparedStatement twins(s.working,
                                QStringLiteral("SELECT %1, r.COUNTY_ID, r.SCHOOL_DISTRICT_ID, r.SCHOOL_ID, r.TYPE, w.TYPE FROM "
                                               "%2 r JOIN main.%3 w ON w.FISCAL_YEAR = r.FISCAL_YEAR AND w.PERIOD_ID = "
                                               "r.PERIOD_ID AND w.COUNTY_ID = r.COUNTY_ID AND w.SCHOOL_DISTRICT_ID = "
                                               "r.SCHOOL_DISTRICT_ID AND w.SCHOOL_ID = r.SCHOOL_ID AND w.TYPE COLLATE "
                                               "BINARY IS NOT r.TYPE AND tv_import_folded(w.TYPE) = "
                                               "tv_import_folded(r.TYPE) ORDER BY r.rowid, w.rowid")
                                    .arg(key, t, quoteIdentifier(working)));
        QVariantList twin;
        twins.forEachRow({}, [&](const QVariantList& v) {
            // Only a note the import writes, of an LEA in the logon's scope, would stand beside it.
            if (twin.isEmpty() && s.rules.inScope(v[1].toLongLong(), v[2].toLongLong(), v[3].toLongLong()))
                twin = v;
        });
        if (!twin.isEmpty())
            refuse(table, twin[0],
                   QStringLiteral("the LEA's note of the kind %1 would stand beside its stored note of the kind %2, "
                                  "which the screens take for the same")
                       .arg(shownKind(twin[4]), shownKind(twin[5])));
        QStringList marks;
        QVariantList kinds;
        for (const QString& kind : frmQuestions::kindWords()) {
            marks << QStringLiteral("?");
            kinds << kind;
        }
        PreparedStatement unknown(s.working, QStringLiteral("SELECT %1, r.TYPE FROM %2 r WHERE r.TYPE COLLATE BINARY NOT IN "
                                                            "(%3) ORDER BY r.rowid LIMIT 1")
                                                 .arg(key, t, marks.join(QStringLiteral(", "))));
        QVariantList found;
        unknown.forEachRow(kinds, [&](const QVariantList& v) { found = v; });
        if (!found.isEmpty())
            refuse(table, found[0],
                   QStringLiteral("a note of the kind %1, which the program does not make (it makes %2)")
                       .arg(shownKind(found[1]), frmQuestions::kindWords().join(QStringLiteral(", "))));
    }
}

const QStringList kImportKey{"FORM_GROUP_NAME", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"};

enum Place { Group, County, District, School, Year, Period };

// The import row's LEA as the list stores it (its numbers as the file holds them).
LeaKey leaOf(const InfoRow& info)
{
    return {info.cells[County].figure(), info.cells[Year].figure(), info.cells[Period].figure(),
            info.cells[District].figure(), info.cells[School].figure(), Figure{}};
}

// The part of an LEA a form's rows are matched by: the district's for district-level forms.
LeaKey matchedPart(LeaKey lea, bool bySchool)
{
    if (!bySchool)
        lea[4] = Figure{};
    return lea;
}

bool allKnown(const LeaKey& lea, bool bySchool)
{
    for (int i = 0; i < (bySchool ? 5 : 4); ++i)
        if (!lea[i].known())
            return false;
    return true;
}

// The LEAs a form's rows in the file name, for an import row to be told whether the file holds
// rows of its LEA, as leaMatch tells it.
class RowLeas {
public:
    RowLeas(const QString& upper, const QSet<LeaKey>& rows, const RunContext& ctx)
        : m_gate(upper == QLatin1String("GATE")), m_bySchool(!districtLevel(upper) && !m_gate), m_ctx(ctx)
    {
        for (const LeaKey& r : rows) {
            if (allKnown(r, m_bySchool))
                m_rows.insert(matchedPart(r, m_bySchool));
            if (m_gate && r[3].known() && r[4].known() && !r[4].equals(wholeFigure(0)))
                m_schoolRows << r;
        }
    }
    bool holds(const LeaKey& l) const
    {
        if (allKnown(l, m_bySchool) && m_rows.contains(matchedPart(l, m_bySchool)))
            return true;
        if (!m_gate || !l[0].equals(wholeFigure(m_ctx.countyId)) || !l[3].equals(wholeFigure(m_ctx.districtId)))
            return false;
        for (const LeaKey& r : m_schoolRows)
            if (r[0].equals(l[0]) && r[1].equals(l[1]) && r[2].equals(l[2]) && !r[3].equals(l[3]))
                return true;
        return false;
    }

private:
    bool m_gate, m_bySchool;
    const RunContext& m_ctx;
    QSet<LeaKey> m_rows;
    QVector<LeaKey> m_schoolRows;
};

// The charged charters' basic aid the logon rules gave the district's own code again, in the
// pass's rows as in the copy.
void followTheMove(CheckScope& s)
{
    if (!s.rules.movedBasicAid())
        return;
    const Figure office = wholeFigure(s.rules.officeDistrict());
    const Figure own = wholeFigure(s.ctx.districtId);
    if (TableRows* status = passOf(s, QStringLiteral("LEA_FORMS_STATUS")))
        for (LeaKey& lea : status->status)
            if (lea[5].equals(wholeFigure(50)) && lea[3].equals(office))
                lea[3] = own;
    if (TableRows* rows = passOf(s, QStringLiteral("CS_BA"))) {
        QSet<LeaKey> moved;
        for (LeaKey lea : std::as_const(rows->leas)) {
            if (lea[3].equals(office))
                lea[3] = own;
            moved.insert(lea);
        }
        rows->leas = moved;
    }
    if (TableRows* info = passOf(s, QStringLiteral("EXPORT_FILE_INFO")))
        for (InfoRow& row : info->info)
            if (sqliteUpper(row.cells[Group]) == QLatin1String("CS_BA") && row.cells[District].figure().equals(office)) {
                row.cells[District] = StoredCell{SQLITE_INTEGER, s.ctx.districtId, 0, {}};
                row.row.district = s.ctx.districtId;
            }
}

QVariant boundValue(const StoredCell& cell)
{
    switch (cell.kind) {
    case SQLITE_INTEGER: return qlonglong(cell.whole);
    case SQLITE_FLOAT: return cell.real;
    case SQLITE_TEXT: return QString::fromUtf8(cell.bytes);
    case SQLITE_BLOB: return cell.bytes;
    default: return {};
    }
}

// The import rows, in the order of their groups and LEAs: each of a catalogue form whose table
// the file holds, of the report year and period, with its status row in the file. They are the
// rows the pass read. A row lacking a key value or of another year or period is told and named
// by its query alone (the first in the order SQLite reads them); a row of no form or without its
// status row by the rows in their order.
void importRows(CheckScope& s)
{
    const QString info = QStringLiteral("EXPORT_FILE_INFO");
    TableRows* pass = passOf(s, info);
    if (!pass)
        throw Refusal(QStringLiteral("The file has no %1").arg(info));
    followTheMove(s);
    refuseFirst(s, info, QStringLiteral("SELECT %1, 'An import row lacks a key value' FROM tv_file.EXPORT_FILE_INFO r WHERE %2")
                             .arg(rowKeySql(kImportKey), kImportKey.join(QStringLiteral(" IS NULL OR ")) + QStringLiteral(" IS NULL")));
    refuseFirst(s, info, QStringLiteral("SELECT %1, 'An import row is of another period or year' FROM tv_file.EXPORT_FILE_INFO r "
                                        "WHERE FISCAL_YEAR <> ? OR PERIOD_ID <> ?")
                             .arg(rowKeySql(kImportKey)),
                {s.ctx.reportYear, s.ctx.reportPeriod});
    // In the order of the table's key (its year and period are one by now), as SQLite orders it.
    const QString order = QStringLiteral("FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID");
    const int collation = columnCollation(s.working.handle(), info, QStringLiteral("FORM_GROUP_NAME"));
    if (collation < 0)  // a collation only the file names: the database says what it makes of it
        PreparedStatement(s.file, QStringLiteral("SELECT 1 FROM EXPORT_FILE_INFO ORDER BY %1").arg(order)).execute({});
    s.info = std::move(pass->info);
    const auto before = [&](const InfoRow& a, const InfoRow& b) {
        for (const Place p : {Group, Year, Period, County, District, School})
            if (const int c = compareStored(a.cells[p], b.cells[p], p == Group ? std::max(collation, 0) : 0); c != 0)
                return c < 0;
        return false;
    };
    // An export writes them in this order already.
    if (!std::is_sorted(s.info.begin(), s.info.end(), before))
        std::stable_sort(s.info.begin(), s.info.end(), before);
    s.rows.clear();
    for (InfoRow& info : s.info) {
        ImportRow& row = info.row;
        if (const auto form = s.forms.constFind(row.upper); form != s.forms.cend()) {
            row.formNo = form->first;
            row.table = form->second;
        }
        s.rows.append(row);
    }
    // Each group: a catalogue form whose table the file holds.
    for (int i = 0; i < s.rows.size(); ++i) {
        const ImportRow& row = s.rows[i];
        if (row.table.isEmpty() || (i > 0 && s.rows[i - 1].group == row.group))
            continue;
        if (!s.file.tableExists(row.table))
            refuse(info, {}, QStringLiteral("It names the form %1, but the file holds no table %1").arg(row.group));
    }
    makeImportRowList(s.working);
    // What the write makes of each import row, for its status row.
    s.working.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tv_import_made"));
    s.working.execute(QStringLiteral("CREATE TEMP TABLE tv_import_made (idx INTEGER PRIMARY KEY, certificate INTEGER, count "
                                     "INTEGER, prior INTEGER)"));
    // The same rows, in the same order, listed for the queries of the checks and the write, each
    // with its form's number and whether the file holds rows of its LEA (found among the LEAs the
    // pass over the form's table kept). The temporary list is the connection's own, so writing it
    // takes no lock on the working database.
    PreparedStatement list(s.working,
                           QStringLiteral("INSERT INTO temp.tv_import_rows (idx, grp, upper, county, district, school, year, "
                                          "period, gate_own, form_no, has) VALUES (?1, ?2, upper(?2), ?3, ?4, ?5, ?6, ?7, "
                                          "upper(?2) = 'GATE' AND ?3 = ?8 AND ?4 = ?9, ?10, ?11)"));
    std::map<QString, RowLeas> held;  // by form: the LEAs its table's rows name
    QSet<LeaKey> status;
    if (const TableRows* rows = passOf(s, QStringLiteral("LEA_FORMS_STATUS")))
        for (const LeaKey& lea : rows->status)
            status.insert(lea);
    // The first import row of no catalogue form (true), or without its status row (false).
    std::optional<std::pair<int, bool>> unlisted;
    std::optional<int> twice;  // the first import row of a form and LEA an earlier one names
    static const QSet<LeaKey> none;
    // One transaction of the temporary database alone for all the rows, not one each; it is
    // deferred, so it locks nothing of the working database.
    list.bind(8, s.ctx.countyId);
    list.bind(9, s.ctx.districtId);
    s.working.execute(QStringLiteral("SAVEPOINT tv_import_list"));
    struct Ending {
        Connection& c;
        bool done = false;
        ~Ending()
        {
            if (done)
                return;
            try {
                c.execute(QStringLiteral("ROLLBACK TO tv_import_list"));
                c.execute(QStringLiteral("RELEASE tv_import_list"));
            } catch (const std::exception&) {
                // the run refuses the file and drops the list
            }
        }
    } ending{s.working};
    for (int i = 0; i < s.info.size(); ++i) {
        const InfoRow& info = s.info[i];
        const ImportRow& row = s.rows[i];
        const LeaKey lea = leaOf(info);
        bool has = false;
        if (!row.table.isEmpty()) {
            auto it = held.find(row.upper);
            if (it == held.end()) {
                const TableRows* rows = passOf(s, row.table);
                it = held.emplace(row.upper, RowLeas(row.upper, rows ? rows->leas : none, s.ctx)).first;
            }
            has = it->second.holds(lea);
            LeaKey key = lea;
            key[5] = wholeFigure(row.formNo);
            if (!unlisted && (!allKnown(key, true) || !key[5].known() || !status.contains(key)))
                unlisted = {i, false};
            if (s.exported.contains(key)) {
                if (!twice)
                    twice = i;
            } else {
                s.exported.insert(key);
            }
        } else if (!unlisted) {
            unlisted = {i, true};
        }
        list.bind(1, i);
        const Place places[] = {Group, County, District, School, Year, Period};
        for (int p = 0; p < 6; ++p)
            list.bind(2 + p, boundValue(info.cells[places[p]]));
        list.bind(10, row.table.isEmpty() ? QVariant() : QVariant(row.formNo));
        list.bind(11, has ? 1 : 0);
        list.execute();
    }
    s.working.execute(QStringLiteral("RELEASE tv_import_list"));
    ending.done = true;
    // A form's rows find their import row by its LEA: the index is made once over the whole list.
    s.working.execute(QStringLiteral("CREATE INDEX temp.tv_import_rows_lea ON tv_import_rows (county, district, school)"));
    // Each import row: of a catalogue form, with its status row in the file (the loop above found
    // the first that is not).
    if (unlisted) {
        const ImportRow& row = s.rows[unlisted->first];
        const QVariant key = rowKeyText(kImportKey, {row.group, row.county, row.district, row.school, row.year, row.period});
        refuse(info, key, unlisted->second ? QStringLiteral("The group %1 is no form of the catalogue").arg(row.group)
                                           : QStringLiteral("The import row of %1 has no status row").arg(row.group));
    }
    // Each form and LEA once: a group is found in the catalogue without regard to case.
    if (twice) {
        const ImportRow& row = s.rows[*twice];
        const QVariant key = rowKeyText(kImportKey, {row.group, row.county, row.district, row.school, row.year, row.period});
        refuse(info, key, QStringLiteral("Another import row names the form %1 and this LEA, its group in another case")
                              .arg(row.upper));
    }
    // Each import row's LEA is an open one of the report year in the LEA list: the rows of any
    // other would be stored where no list or screen shows them.
    Recordset notListed = s.working.query(QStringLiteral(
        "SELECT idx FROM temp.tv_import_rows l WHERE NOT EXISTS (SELECT 1 FROM main.qor_leas q WHERE q.FISCAL_YEAR = l.year "
        "AND q.COUNTY_ID = l.county AND q.SCHOOL_DISTRICT_ID = l.district AND q.SCHOOL_ID = l.school AND q.STAT_TYPE = "
        "'OPEN') ORDER BY idx LIMIT 1"));
    if (notListed.recordCount() > 0) {
        notListed.moveFirst();
        const ImportRow& row = s.rows.value(notListed.value(0).toInt());
        const QVariant key = rowKeyText(kImportKey, {row.group, row.county, row.district, row.school, row.year, row.period});
        refuse(info, key, QStringLiteral("The LEA of county %1, district %2, school %3 is not an open LEA of %4 in the LEA "
                                         "list; no screen would show its rows")
                              .arg(row.county)
                              .arg(row.district)
                              .arg(row.school)
                              .arg(row.year));
    }
}

// Whether each LEA a form's rows name is one an import row of the form names, as leaMatch (or
// childMatch, by `matched`, the form whose match a child table follows) finds it: false where
// one may not be.
class NamedLeas {
public:
    NamedLeas(const CheckScope& s, const QString& form, const QString& matched)
        : m_gate(matched == QLatin1String("GATE")), m_bySchool(!districtLevel(matched) && !m_gate)
    {
        const Figure county = wholeFigure(s.ctx.countyId), district = wholeFigure(s.ctx.districtId);
        for (const InfoRow& info : s.info) {
            if (sqliteUpper(info.cells[Group]) != form)
                continue;
            const LeaKey lea = leaOf(info);
            if (allKnown(lea, m_bySchool))
                m_leas.insert(matchedPart(lea, m_bySchool));
            if (m_gate && lea[0].equals(county) && lea[3].equals(district))
                m_gateOwn << lea;
        }
    }
    bool named(const LeaKey& r) const
    {
        if (allKnown(r, m_bySchool) && m_leas.contains(matchedPart(r, m_bySchool)))
            return true;
        // The school rows of the county's other districts, for GATE of the logon's own district.
        const auto differs = [](const Figure& a, const Figure& b) { return a.known() && b.known() && !a.equals(b); };
        for (const LeaKey& l : m_gateOwn)
            if (r[0].equals(l[0]) && r[1].equals(l[1]) && r[2].equals(l[2]) && differs(r[3], l[3])
                && differs(r[4], wholeFigure(0)))
                return true;
        return false;
    }

private:
    bool m_gate, m_bySchool;
    QSet<LeaKey> m_leas;
    QVector<LeaKey> m_gateOwn;
};

// Every row of the report year and period. A form's rows only of the LEAs its import rows name,
// and a child table's only of LEAs its parent table holds rows of (the write takes them with
// those alone). Form notes only of LEAs in the logon's scope, each of a form the file exports
// for its LEA, found as the write finds it. LEA answers only of open LEAs of the LEA list that
// the file exports or names as a contact. The LEAs the pass over a table kept tell whether its
// rows may fail the tests of their year and period or of their import rows; each test's query
// then tells and names the first row that fails it, in the order SQLite reads the rows.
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
        const TableRows* pass = passOf(s, table);
        const auto every = [&](const auto& holds) {
            return pass && std::all_of(pass->leas.cbegin(), pass->leas.cend(), holds);
        };
        const Figure year = wholeFigure(s.ctx.reportYear), period = wholeFigure(s.ctx.reportPeriod);
        if (!every([&](const LeaKey& l) { return l[1].equals(year) && l[2].equals(period); }))
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'a row of another period or year' FROM %2 r WHERE FISCAL_YEAR IS "
                                                 "NOT ? OR PERIOD_ID IS NOT ?")
                                      .arg(key, t),
                        {s.ctx.reportYear, s.ctx.reportPeriod});
        const QString ofLea = QStringLiteral("l.county = r.COUNTY_ID AND l.district = r.SCHOOL_DISTRICT_ID AND l.school = "
                                             "r.SCHOOL_ID");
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
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'A form note of no form the file exports for its LEA' FROM %2 r "
                                                 "WHERE NOT EXISTS (SELECT 1 FROM temp.tv_import_rows l WHERE %3 AND l.year = "
                                                 "r.FISCAL_YEAR AND l.period = r.PERIOD_ID AND r.FOrm_Name = l.grp COLLATE "
                                                 "NOCASE)")
                                      .arg(key, t, ofLea));
            return;
        }
        if (upper == QLatin1String("VELKLEANOTES")) {
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'Answers of an LEA that is not an open LEA of the LEA list' FROM "
                                                 "%2 r WHERE NOT EXISTS (SELECT 1 FROM main.qor_leas q WHERE q.FISCAL_YEAR = "
                                                 "r.FISCAL_YEAR AND q.COUNTY_ID = r.COUNTY_ID AND q.SCHOOL_DISTRICT_ID = "
                                                 "r.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = r.SCHOOL_ID AND q.STAT_TYPE = 'OPEN')")
                                      .arg(key, t));
            const QString contacts = schemaHolds(s.working, QStringLiteral("tv_file"), QStringLiteral("ImportContactInfo"))
                                         ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tv_file.ImportContactInfo c WHERE "
                                                          "c.COUNTY_ID = r.COUNTY_ID AND c.SCHOOL_DISTRICT_ID = "
                                                          "r.SCHOOL_DISTRICT_ID AND c.SCHOOL_ID = r.SCHOOL_ID)")
                                         : QString();
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'Answers of an LEA the file exports no form of' FROM %2 r WHERE "
                                                 "NOT EXISTS (SELECT 1 FROM temp.tv_import_rows l WHERE %3)%4")
                                      .arg(key, t, ofLea, contacts));
            return;
        }
        if (fixedTables().contains(upper))
            return;  // county model and contacts: left out of the import when out of scope, and said so
        const QString form = formOf(table);
        QString matched = form;
        bool child = false;
        for (const ChildTable& c : childTables(form))
            if (c.table == upper) {
                matched = matchedAs(form, c);
                child = true;
            }
        const QString match = leaMatch(matched, QStringLiteral("r"), QStringLiteral("l"));
        const NamedLeas named(s, form, matched);
        if (!every([&](const LeaKey& l) { return named.named(l); }))
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'a row of an LEA no import row names' FROM %2 r WHERE NOT EXISTS "
                                                 "(SELECT 1 FROM temp.tv_import_rows l WHERE l.upper = ? AND %3)")
                                      .arg(key, t, match),
                        {form});
        if (child)
            refuseFirst(s, table, QStringLiteral("SELECT %1, 'a row of an LEA the file holds no %4 row of' FROM %2 r WHERE NOT "
                                                 "EXISTS (SELECT 1 FROM temp.tv_import_rows l WHERE l.upper = ? AND l.has AND "
                                                 "%3)")
                                      .arg(key, t, match, form),
                        {form});
    });
}

// Every status row is one of an import row: the write takes no other. The first other in the
// file's order is named.
void exportedStatus(CheckScope& s)
{
    const TableRows* rows = passOf(s, QStringLiteral("LEA_FORMS_STATUS"));
    if (!rows)
        return;
    for (int i = 0; i < rows->status.size(); ++i)
        if (!s.exported.contains(rows->status[i]))
            refuseFirst(s, QStringLiteral("LEA_FORMS_STATUS"),
                        QStringLiteral("SELECT %1, 'A status row of a form and LEA the file does not export' FROM "
                                       "tv_file.LEA_FORMS_STATUS r WHERE rowid = ?")
                            .arg(rowKeySql(kStatusKey)),
                        {rows->rowids[i]});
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
    const QVector<Uncertified> refused = uncertifiedRows(s.working, QStringLiteral("tv_file"), s.rows);
    if (refused.isEmpty())
        return;
    const ImportRow& row = s.rows[refused.first().row];
    throw CertificateRefusal(QStringLiteral("%1, LEA %2: the rows do not match the certificate they were sent with (they "
                                            "give %3, the file's EXPORT_FILE_INFO row records %4)")
                                 .arg(row.group, cdsCode(row.district, row.school),
                                      certificateNumberText(refused.first().made),
                                      certificateNumberText(row.certificate)));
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
        {"LEA notes", leaNotes},
        {"status rows and logon rules", statusRows},
        {"import rows", importRows},
        {"exported status rows", exportedStatus},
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
