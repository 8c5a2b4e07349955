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
#include <sqlite3.h>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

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

// A column of a file's table, as the tests of its values see it.
struct Column {
    QString name;
    FieldType type;
    bool dateOnly;
    bool boxed;  // a figure typed into a box of the form's entry screen
    EntryBoxLimit box;
    bool key;    // a key column of a table whose rows carry no key checks of their own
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

// One test of a column's values: the SQL condition a faulty value meets (%1 the value, %2 ten to
// the power of the box's digits, %3 its decimals) and the reason told after the row's key, in
// which {table} and {column} stand for their names, {value} for the value as the file holds it,
// {figure} for it in the plain form a box is typed in, {digits} and {decimals} for the box's.
// A row's columns are tested one after another, each column's values by its tests in this order.
// A test that `refines` is asked only of a value that fails one of its column's later tests,
// before that test's own reason: every value it finds fails one of them (infinity lies beyond
// every box and range, and so does any text or blob in a column of figures), so a sound value
// pays only for the later tests. A value's kind is told by a test of its own: a file may declare
// a column of numbers as text, and its texts then compare with figures as texts.
struct ColumnTest {
    bool (*applies)(const Column&);
    const char* condition;
    const char* reason;
    bool refines = false;
};

const ColumnTest kColumnTests[] = {
    // A row without a key value cannot be told from another, nor found again.
    {keyed, "%1 IS NULL", ": the key column {column} is empty"},
    // Values of a kind their column does not take, told by SQLite's order of kinds (numbers <
    // text < blobs).
    {numeric, "%1 >= ''", ": {table}.{column} holds a value unfit for its type", true},
    {textual, "%1 >= x''", ": {table}.{column} holds a value unfit for its type"},
    {dated, "(%1 < '' OR %1 >= x'')", ": {table}.{column} holds a value unfit for its type"},
    // SQLite reads the stored spelling (date() is NULL for a text that reads as no date) and rolls
    // a day past its month's end over: only the other texts are read as older rows spell them.
    {dated, "date(%1) IS NOT substr(%1, 1, 10) AND NOT tv_import_reads_as_date(%1)",
     ": {table}.{column} holds a value that is no date"},
    // Text that is not valid UTF-8 would come in as U+FFFD without a word.
    {notNumeric, "typeof(%1) = 'text' AND NOT tv_valid_utf8(%1)", ", column {column}: the text is not valid UTF-8"},
    // Start dates that are days (a day as stored reads as itself), and figures within the limits
    // of the boxes they would be typed into, or of what the program keeps (a currency column ends
    // near 9.2e14).
    {dateOnly, "%1 IS NOT NULL AND date(%1) IS NOT %1 AND NOT tv_import_reads_as_day(%1)",
     ": the {column} \"{value}\" is no date (yyyy-MM-dd)"},
    {numeric, "(%1 > 1.7976931348623157e308 OR %1 < -1.7976931348623157e308)",
     ", column {column}: \"{figure}\" is not a finite figure", true},
    {boxedPositive, "%1 < 0", ", column {column}: \"{figure}\" is negative, and the form's box takes no negative figures"},
    // A range is two comparisons of the bare value (+ drops the file column's affinity, so a
    // text stays a text whatever its column is declared), and a text or blob fails the upper one.
    {boxed, "NOT (+%1 > -%2 AND +%1 < %2)",
     ", column {column}: \"{figure}\" has more than the {digits} digits before the point the form's box takes"},
    // A whole number keeps its value when rounded: round() is asked of fractions only.
    {boxedTyped, "%1 <> CAST(%1 AS INTEGER) AND round(%1, %3) <> %1",
     ", column {column}: \"{figure}\" has more than the {decimals} decimals the form's box takes"},
    {unboxed, "NOT (+%1 > -1e15 AND +%1 < 1e15)",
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

// Every value of a table against the tests of its column, in one pass over the table's rows: the
// query answers the first faulty row's key, which test of which column it fails, and the value.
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
        QVector<Column> columns;
        for (const ColumnInfo& col : s.working.columns(working)) {
            const FieldType type = fieldTypeFromDeclared(col.declaredType);
            const auto box = boxes.constFind(col.name.toUpper());
            const bool boxed = box != boxes.cend() && isNumeric(type) && type != FieldType::YesNo;
            columns.append({col.name, type, isDateOnlyColumn(col.name, col.declaredType), boxed,
                            boxed ? box.value() : EntryBoxLimit{}, keysTested && keys.contains(col.name, Qt::CaseInsensitive)});
        }
        // Each (test, column) a row may fail, in the order a row meets them, as the WHEN of a CASE
        // that answers the first one's index.
        QVector<QPair<const ColumnTest*, const Column*>> faults;
        QVector<QString> conditions;
        QStringList which;
        for (const Column& col : columns) {
            QStringList refining;
            for (const ColumnTest& test : kColumnTests) {
                if (!test.applies(col))
                    continue;
                const int index = int(faults.size());
                faults.append({&test, &col});
                conditions.append(QString::fromLatin1(test.condition)
                                      .replace(QLatin1String("%2"), QString::number(std::pow(10.0, col.box.integerDigits), 'g', 17))
                                      .replace(QLatin1String("%3"), QString::number(col.box.decimals))
                                      .replace(QLatin1String("%1"), QStringLiteral("r.") + quoteIdentifier(col.name)));
                const QString when = QStringLiteral("WHEN %1 THEN %2").arg(conditions.last()).arg(index);
                if (test.refines)
                    refining << when;
                else if (refining.isEmpty())
                    which << when;
                else
                    which << QStringLiteral("WHEN %1 THEN CASE %2 ELSE %3 END")
                                 .arg(conditions.last(), refining.join(QLatin1Char(' ')))
                                 .arg(index);
            }
        }
        // The row keys are made in the same pass; what they find is told in its turn, after the
        // checks between.
        std::optional<RowKeyCheck> rowKeys;
        if (!fixedTables().contains(table.toUpper()))
            rowKeys.emplace(s.working, s.file, table, working, s.ctx.countyId);
        if (rowKeys && !rowKeys->keyed())
            rowKeys.reset();
        if (faults.isEmpty() && !rowKeys)
            return;
        // Each row's first fault, and beside it the row's values where its key is made; else only
        // the first faulty row (the inner query, kept apart by its LIMIT, tests each row once).
        const QString t = QStringLiteral("tv_file.") + quoteIdentifier(table);
        const QString fault = faults.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("CASE %1 END").arg(which.join(QLatin1Char(' ')));
        const QString sql =
            rowKeys ? QStringLiteral("SELECT r.rowid, %1, %2 FROM %3 r").arg(fault, keyList(rowKeys->columns(), QStringLiteral("r")), t)
                    : QStringLiteral("SELECT * FROM (SELECT r.rowid, %1 AS fault FROM %2 r LIMIT -1) WHERE fault IS NOT NULL "
                                     "LIMIT 1")
                          .arg(fault, t);
        RowRead read(s.working, sql);
        sqlite3_stmt* row = read.statement();
        QString keyFault;
        qint64 faulty = 0;
        int failed = -1;
        while (read.next()) {
            if (sqlite3_column_type(row, 1) != SQLITE_NULL) {
                faulty = sqlite3_column_int64(row, 0);
                failed = sqlite3_column_int(row, 1);
                break;
            }
            if (keyFault.isEmpty())
                keyFault = rowKeys->fault(row, 2);
        }
        if (failed < 0) {
            if (!keyFault.isEmpty())
                s.keyFaults.insert(table, keyFault);
            return;
        }
        const auto& [test, col] = faults[failed];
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
                                     "form_no INTEGER, gate_own INTEGER, has INTEGER DEFAULT 0, prior INTEGER DEFAULT 0)"));
    // A form's rows find their import row by its LEA.
    s.working.execute(QStringLiteral("CREATE INDEX temp.tv_import_rows_lea ON tv_import_rows (county, district, school)"));
    // The rows, in the order of the table's key (its year and period are one by now, which needs
    // no sort), for the run; the same rows, in the same order, listed for the queries of the
    // checks and the write. The temporary list is the connection's own, so writing it takes no
    // lock on the working database.
    const QString order = QStringLiteral("FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID");
    PreparedStatement read(s.file, QStringLiteral("SELECT FORM_GROUP_NAME, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                                  "FISCAL_YEAR, PERIOD_ID, CERTIFICATE FROM EXPORT_FILE_INFO ORDER BY %1")
                                       .arg(order));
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
        }
        s.rows.append(row);
    });
    s.working.execute(QStringLiteral(
        "INSERT INTO temp.tv_import_rows (idx, grp, upper, county, district, school, year, period, gate_own) SELECT "
        "row_number() OVER (ORDER BY %1) - 1, FORM_GROUP_NAME, upper(FORM_GROUP_NAME), COUNTY_ID, SCHOOL_DISTRICT_ID, "
        "SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, upper(FORM_GROUP_NAME) = 'GATE' AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
        "FROM tv_file.EXPORT_FILE_INFO").arg(order),
        {s.ctx.countyId, s.ctx.districtId});
    // Each group: a catalogue form whose table the file holds.
    for (int i = 0; i < s.rows.size(); ++i) {
        const ImportRow& row = s.rows[i];
        if (row.table.isEmpty() || (i > 0 && s.rows[i - 1].group == row.group))
            continue;
        s.working.execute(QStringLiteral("UPDATE temp.tv_import_rows SET form_no = ? WHERE grp = ?"), {row.formNo, row.group});
        if (!s.file.tableExists(row.table))
            refuse(info, {}, QStringLiteral("It names the form %1, but the file holds no table %1").arg(row.group));
    }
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
