#include "exchange/import/ImportChecksShared.h"

#include "core/DateOnly.h"
#include "core/NoteKinds.h"
#include "core/modCOE.h"
#include "exchange/ColumnValue.h"
#include "exchange/import/Certificates.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <sqlite3.h>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

namespace tv::import::checks {

namespace {

QString refusalText(const QString& table, const QVariant& rowKey, const QString& why)
{
    if (table.isEmpty())
        return why;
    if (rowKey.isNull())
        return table + QStringLiteral(": ") + why;
    return QStringLiteral("%1, row %2: %3").arg(table, rowKey.toString(), why);
}

} // namespace

[[noreturn]] void refuse(const QString& table, const QVariant& rowKey, const QString& why)
{
    throw Refusal(refusalText(table, rowKey, why));
}

void fault(CheckScope& s, const QString& table, const QVariant& rowKey, qint64 rowid, const QString& why, FaultKind kind)
{
    if (!s.tell || rowid < 0)
        refuse(table, rowKey, why);
    s.tell(table, rowid, kind, refusalText(table, rowKey, why));
}

void refuseFirst(CheckScope& s, const QString& table, const QString& sql, const QVariantList& params, FaultKind kind)
{
    Recordset rs = s.working.query(s.tell ? sql : sql + QStringLiteral(" LIMIT 1"), params);
    const bool rowids = rs.fieldCount() > 2;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        fault(s, table, rs.value(0), rowids && !rs.value(2).isNull() ? rs.value(2).toLongLong() : -1,
              rs.value(1).toString(), kind);
}

QString formOf(const QString& table)
{
    const QString upper = table.toUpper();
    const QString parent = parentOf(upper);
    return parent.isEmpty() ? upper : parent;
}

bool isFormTable(CheckScope& s, const QString& table) { return s.forms.contains(formOf(table)); }

void eachTable(CheckScope& s, const std::function<void(const QString& table, const QString& working)>& check)
{
    for (const auto& [table, working] : s.tables)
        check(table, working);
}

TableRows* passOf(CheckScope& s, const QString& table)
{
    const auto it = s.passed.find(table.toUpper());
    return it == s.passed.end() ? nullptr : it->second.get();
}

} // namespace tv::import::checks

namespace tv::import {

using namespace checks;

namespace {

const QStringList kStatusCounts{"NUM_RECORD", "NUM_ERROR", "NUM_WARNING"};

struct Check {
    const char* name;
    std::function<void(CheckScope&)> run;
};

bool isNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Double || type == FieldType::Currency || type == FieldType::YesNo;
}


// A date column's text as stored, or as older rows and files spell it.
bool readsAsDate(const QString& text) { return readMoment(text).isValid(); }

// A start date's text as a day, or as no date at all.
bool readsAsDay(const QString& text) { return isNoDayText(text) || readDay(text).isValid(); }

// What SQL cannot read by itself, for the column tests: 1 when the text reads.
template <bool (*reads)(const QString&)>
void readsFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_int(ctx, reads(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))) ? 1 : 0);
}

// 1 for an empty value and for a date as the program stores it, which the date test need not
// reckon (plainStoredDate).
void plainDateFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int kind = sqlite3_value_type(argv[0]);
    if (kind != SQLITE_TEXT) {
        sqlite3_result_int(ctx, kind == SQLITE_NULL ? 1 : 0);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_int(ctx, plainStoredDate(QByteArrayView(text, sqlite3_value_bytes(argv[0]))) ? 1 : 0);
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
// row's columns, `values` the values themselves), and its figure where it is one.
struct Cell {
    Cell(sqlite3_stmt* r, const Column& c, const int* kinds, sqlite3_value* const* values)
        : row(r), col(c), kind(kinds[c.at]), value(values[c.at])
    {
        if (kind == SQLITE_INTEGER)
            whole = sqlite3_value_int64(values[c.at]);
        else if (kind == SQLITE_FLOAT)
            real = sqlite3_value_double(values[c.at]);
    }
    sqlite3_stmt* row;
    const Column& col;
    int kind;
    sqlite3_value* value;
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

// A column as a line names it: an LEA note's answers and comments by the question the
// certification questions show them under (they ask the verification question first).
QString lineColumnName(const QString& table, const QString& column)
{
    static const QRegularExpression question(QStringLiteral("^Qn([1-4])(Comments)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = question.match(column);
    if (table.compare(QLatin1String("VelkLeaNotes"), Qt::CaseInsensitive) != 0 || !m.hasMatch())
        return column;
    return QStringLiteral("question %1's %2 (%3)")
        .arg(shownQuestionNumber(m.captured(1).toInt()))
        .arg(m.captured(2).isEmpty() ? QStringLiteral("answer") : QStringLiteral("comment"), column);
}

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
                && !QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(v.value)), sqlite3_value_bytes(v.value))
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
                                      std::pair{"tv_import_reads_as_day", &readsFunction<readsAsDay>},
                                      std::pair{"tv_import_plain_date", &plainDateFunction}})
        sqlite3_create_function_v2(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, reads, nullptr, nullptr,
                                   nullptr);
    QVector<qint64> offered;
    QStringList named;  // the reasons the dialog lists, by code and text
    PreparedStatement reasons(s.working, QStringLiteral("SELECT PY_REASON_CODE, PY_REASON_DESC FROM main.PY_CORRECTION_REASON "
                                                        "WHERE typeof(PY_REASON_CODE) = 'integer' ORDER BY PY_REASON_CODE"));
    reasons.forEachRow({}, [&](const QVariantList& r) {
        offered << r[0].toLongLong();
        if (r[0].toLongLong() != 0)
            named << QStringLiteral("%1 (%2)").arg(r[0].toLongLong()).arg(r[1].toString());
    });
    // This program's reasons are its own: the sender chooses one of them again.
    const QString reasonWayOn =
        QStringLiteral(". Nothing of the file was imported: this program offers the reasons %1. At the file's sender, "
                       "choose one of them again for that form in the Correction Reason window (in corrections mode, the "
                       "Corrected column of the forms grid), write its Correction Notes if they are blank and Save it, "
                       "then export it again")
            .arg(named.isEmpty() ? QStringLiteral("none") : named.join(QStringLiteral(", ")));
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
                dates << QStringLiteral("CASE WHEN tv_import_plain_date(%1) THEN 0 WHEN date(%1, '+0 days') IS NOT "
                                        "substr(%1, 1, 10) AND NOT tv_import_reads_as_date(%1) THEN 1 ELSE 0 END")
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
        const auto firstFault = [&](sqlite3_stmt* row, const int* kinds,
                                    sqlite3_value* const* values) -> std::pair<const ColumnTest*, const Column*> {
            for (const Column& col : columns) {
                const Cell v(row, col, kinds, values);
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
        // Each value and its kind are read once, before any test reads the value, for the tests and
        // the key.
        QVarLengthArray<int, 256> kinds(sqlite3_column_count(row));
        QVarLengthArray<sqlite3_value*, 256> values(kinds.size());
        // A faulty row's key and the reason its first failing test gives, the value told as stored
        // (+ hides the column's declared type): a figure too large for its kind would otherwise be
        // told as the number a conversion made of it.
        const auto faultOf = [&](qint64 faulty, const ColumnTest* test, const Column* col) {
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
            QString reason = QString::fromLatin1(test->reason);
            const QString column = lineColumnName(table, col->name);
            if (column != col->name)
                reason.replace(QLatin1String("{table}.{column}"), QLatin1String("{table}, {column},"))
                    .replace(QLatin1String("column {column}"), QLatin1String("{column}"));
            reason.replace(QLatin1String("{table}"), table)
                .replace(QLatin1String("{column}"), column)
                                       .replace(QLatin1String("{value}"), v.toString())
                                       .replace(QLatin1String("{figure}"), figure)
                                       .replace(QLatin1String("{rule}"), rule);
            const QVariant key = told.value(0);
            return key.isNull() ? table + reason : QStringLiteral("%1, row %2%3").arg(table, key.toString(), reason);
        };
        QString keyFault;
        while (rows.next()) {
            for (int i = 0; i < kinds.size(); ++i) {
                values[i] = sqlite3_column_value(row, i);
                kinds[i] = sqlite3_value_type(values[i]);
            }
            const auto [test, col] = firstFault(row, kinds.data(), values.data());
            if (test) {
                const QString why = faultOf(sqlite3_column_int64(row, 0), test, col);
                if (!s.tell)
                    throw Refusal(test->applies == reasonCode ? why + reasonWayOn : why);
                // Told, the row is kept as any other: the checks after this one tell their own faults.
                s.tell(table, sqlite3_column_int64(row, 0),
                       col->reasonCode        ? FaultKind::ReasonCode
                       : test->applies == keyed ? FaultKind::EmptyKey
                                              : FaultKind::Value,
                       why);
            }
            kept->take(row, kinds.data(), values.data());
            if (rowKeys && (keyFault.isEmpty() || s.tell)) {
                const QString fault = rowKeys->fault(row, 1, kinds.data(), values.data());
                if (!fault.isEmpty() && s.tell)
                    s.tell(table, sqlite3_column_int64(row, 0), FaultKind::RowKey, fault);
                else
                    keyFault = fault;
            }
        }
        if (!keyFault.isEmpty())
            s.keyFaults.insert(table, keyFault);
    });
}


// Text key columns naming a note's form, which the exporting installations compare without
// regard to case or trailing blanks: two rows alike by that comparison are one key. (An import
// row's group is one of the catalogue's, found without regard to case: the import rows tell a
// group twice. An LEA note's kind is compared byte for byte, as its key and the screens do.)
struct FoldedKey {
    const char* table;
    const char* column;
    const char* folded;  // %1 the column
};
const FoldedKey kFoldedKeys[] = {
    {"VELK_FORM_NOTES", "FORM_NAME", "upper(rtrim(%1))"},
};

// Whether the file's table holds a unique index (not a partial one) over exactly these columns,
// each compared by its column's own collation: two rows alike in all of them can then only be
// rows with an empty one among them, which such an index tells apart and GROUP BY does not.
bool uniqueIndexOver(CheckScope& s, const QString& table, const QStringList& columns)
{
    sqlite3* db = s.working.handle();
    const QByteArray t = table.toUtf8();
    QHash<QString, QByteArray> collations;  // upper-case column -> its collation
    for (const QString& column : columns) {
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db, "tv_file", t.constData(), column.toUtf8().constData(), nullptr, &collation,
                                          nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
        collations.insert(column.toUpper(), QByteArray(collation ? collation : "BINARY").toUpper());
    }
    bool found = false;
    PreparedStatement indexes(s.working, QStringLiteral("SELECT name FROM pragma_index_list(?, 'tv_file') WHERE \"unique\" "
                                                        "AND NOT partial"));
    indexes.forEachRow({table}, [&](const QVariantList& index) {
        if (found)
            return;
        QHash<QString, QByteArray> over;
        PreparedStatement keyColumns(s.working, QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?, 'tv_file') WHERE "
                                                               "key"));
        bool plain = true;
        keyColumns.forEachRow({index[0]}, [&](const QVariantList& c) {
            if (c[0].isNull())  // an expression
                plain = false;
            else
                over.insert(c[0].toString().toUpper(), c[1].toString().toUpper().toUtf8());
        });
        found = plain && over == collations;
    });
    return found;
}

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
        bool folds = false;
        for (const QString& key : keys) {
            QString term = QStringLiteral("r.") + quoteIdentifier(key);
            for (const FoldedKey& folded : kFoldedKeys)
                if (table.compare(QLatin1String(folded.table), Qt::CaseInsensitive) == 0
                    && key.compare(QLatin1String(folded.column), Qt::CaseInsensitive) == 0) {
                    term = QString::fromLatin1(folded.folded).arg(term);
                    folds = true;
                }
            grouped << term;
        }
        // Where the file's own index keeps the key unique, only rows with an empty key value can
        // be alike: they alone are grouped.
        QString where;
        if (!folds && uniqueIndexOver(s, table, keys)) {
            QStringList empty;
            for (const QString& key : keys)
                empty << QStringLiteral("r.") + quoteIdentifier(key) + QStringLiteral(" IS NULL");
            where = QStringLiteral(" WHERE ") + empty.join(QStringLiteral(" OR "));
        }
        refuseFirst(s, table, QStringLiteral("SELECT %1, 'the file holds this key ' || count(*) || ' times', min(r.rowid) FROM "
                                             "tv_file.%2 r%4 GROUP BY %3 HAVING count(*) > 1")
                                  .arg(rowKeySql(keys), quoteIdentifier(table), grouped.join(QStringLiteral(", ")), where));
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
    s.counts.fill(0, s.rows.size());
    for (int first = 0; first < s.rows.size();) {
        int end = first + 1;
        while (end < s.rows.size() && s.rows[end].group == s.rows[first].group)
            ++end;
        const QHash<int, Certified> made = certificates(s.working, QStringLiteral("tv_file"), s.rows, first, end);
        for (int i = first; i < end; ++i) {
            const auto it = made.constFind(i);
            if (it == made.cend())
                continue;
            s.counts[i] = it->count;
            if (it->certificate == s.rows[i].certificate)
                continue;
            const ImportRow& row = s.rows[i];
            const QString why = QStringLiteral("%1, LEA %2: the rows do not match the certificate they were sent with (they "
                                               "give %3, the file's EXPORT_FILE_INFO row records %4)")
                                    .arg(row.group, cdsCode(row.district, row.school), certificateNumberText(it->certificate),
                                         certificateNumberText(row.certificate));
            if (!s.tell)
                throw CertificateRefusal(why);
            s.tell(QStringLiteral("EXPORT_FILE_INFO"), s.info[i].rowid, FaultKind::RowKey, why);
        }
        first = end;
    }
}

const QVector<Check>& allChecks()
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
        {"corrections alone", correctionsAlone},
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
    for (const Check& check : allChecks())
        check.run(scope);
}

QHash<QString, QPair<int, QString>> catalogueForms(Connection& working)
{
    QHash<QString, QPair<int, QString>> forms;
    Recordset catalogue = working.query(QStringLiteral(
        "SELECT f.FORM_NO, f.FORM_NAME, m.name FROM ZAV_VELK_FORMS f JOIN main.sqlite_master m ON m.type IN ('table', "
        "'view') AND m.name = f.FORM_NAME COLLATE NOCASE"));
    for (catalogue.moveFirst(); !catalogue.eof(); catalogue.moveNext()) {
        const QString form = catalogue.value(1).toString();
        if (!fixedTables().contains(form.toUpper()))
            forms.insert(form.toUpper(), {catalogue.value(0).toInt(), catalogue.value(2).toString()});
    }
    return forms;
}

QStringList checkNames()
{
    QStringList names;
    for (const Check& check : allChecks())
        names << QLatin1String(check.name);
    return names;
}

} // namespace tv::import
