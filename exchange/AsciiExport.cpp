/*
 * Writes one form's rows for a list of LEAs as CSV lines to a text file and builds the log text of
 * the run. ExportAsciiFile checks the period, turns the LEA codes into numbers, opens a read
 * snapshot and a QSaveFile, and prepares one query per table that is bound anew for each LEA. Rows
 * pass from SQLite through writeColumn into one csv::Writer buffer, which is flushed to the file
 * in pieces. Child tables follow only when the form's own table gave a row. The file is committed
 * last, so a failed run does not replace an existing one.
 */
#include "exchange/AsciiExport.h"

#include "core/DateOnly.h"

#include "core/CsvFile.h"
#include "exchange/AsciiImportShared.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "platform/VbFormat.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <sqlite3.h>
#include <stdexcept>

namespace tv::exchange {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
// Written to the file whenever this much has gathered.
constexpr qsizetype kFlushBytes = 1 << 20;

// Carries a message out of any helper to the one catch in ExportAsciiFile, which turns it into the
// result's error text.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool upperIn(const QString& name, std::initializer_list<const char*> names)
{
    const QString upper = name.toUpper();
    for (const char* n : names)
        if (upper == QLatin1String(n))
            return true;
    return false;
}

// These tables differ in the log only: a school code is shown in parentheses, and a closing note
// explains that sign.
bool selpaTable(const QString& table)
{
    return upperIn(table, {"INFANTFUNDING", "SENPSLCI", "SECOSTPOOL"});
}

// For these tables the main query leaves out the school condition. The first group matches in any
// case, the second only in the exact spelling listed.
bool districtKeyed(const QString& table)
{
    if (upperIn(table, {"GATE", "SPEDTAXALLOC", "SELPAADAALLOC", "ROCPSCHOOL"}))
        return true;
    for (const char* exact : {"BRL_SD_CSP_NEW", "GATE_ALL", "BRL_SD_NSCHS_ADA", "BRL_SD_NSHS_ADA", "BRL_SD_NSES_ADA"})
        if (table == QLatin1String(exact))
            return true;
    return false;
}

// Tables whose rows follow the form's own in the same file, in the order listed here, each block
// with its own header line.
QStringList childTables(const QString& table)
{
    const QString upper = table.toUpper();
    if (upper == QLatin1String("ATTCSBGCOE"))
        return {QStringLiteral("AttCsBgCoeAda")};
    if (upper == QLatin1String("INFANTFUNDING"))
        return {QStringLiteral("InfantFundingAllocation"), QStringLiteral("InfantFundingTransfer")};
    if (upper == QLatin1String("ATTCOE"))
        return {QStringLiteral("AeCoe")};
    return {};
}

// Columns that keep their own name in the header line even when the form's layout has a line name
// for them.
bool identificationColumn(const QString& column)
{
    for (const char* exact : {"TYPE", "FORM_NO", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "COUNTY_ID",
                              "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"})
        if (column == QLatin1String(exact))
            return true;
    return upperIn(column, {"SELPALOCATION", "CODE", "LCILICENSENUMBER", "NPSNPATYPEID", "LICENSENUMBER", "ROP",
                            "ROP_DISTRICT"});
}

// The lists columns, types and days run in parallel: index i in each describes column i of the
// SELECT that RowQuery builds, so they must grow together.
struct Table {
    QString name;  // as the database spells it
    QString label; // the table name the lines carry
    QStringList columns;
    QVector<FieldType> types;
    QVector<bool> days;  // date-only columns, written "MM/dd/yyyy" whatever spelling they are stored in
    QStringList key;
};

Table tableOf(Connection& connection, const QString& name)
{
    if (!connection.tableExists(name))
        throw Failure("The table " + name.toStdString() + " is not in the database.");
    Table t;
    t.name = connection.canonicalTable(name);
    t.label = name;
    for (const ColumnInfo& c : connection.columns(t.name)) {
        t.columns << c.name;
        t.types << fieldTypeFromDeclared(c.declaredType);
        t.days << isDateOnlyColumn(c.name, c.declaredType);
    }
    t.key = connection.primaryKey(t.name);
    return t;
}

// A Double as vb::CStr writes it (15 significant digits, fixed notation while it fits, else
// d.dddE+XX), made in a buffer without going through QVariant and QString: the export writes
// millions of them.
qsizetype doubleText(double value, char* out)
{
    char* o = out;
    // Negative zero compares equal too and is written without a sign. Other values must be finite,
    // which writeColumn checks, because the parsing below looks for an exponent after an 'e'.
    if (value == 0.0) {
        *o++ = '0';
        return o - out;
    }
    char buf[48];
    // Fourteen decimals after the leading digit make 15 significant digits: 1234.5 becomes
    // "1.23450000000000e+03".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const char* e = std::find(buf, res.ptr, 'e');
    char digits[20];
    int len = 0;
    for (const char* p = buf; p != e; ++p)
        if (*p != '.')
            digits[len++] = *p;
    const char* ep = e + 1;
    // std::from_chars accepts no leading plus, so the sign is read and skipped by hand.
    const bool negativeExponent = *ep == '-';
    if (*ep == '+' || *ep == '-')
        ++ep;
    int exponent = 0;
    std::from_chars(ep, res.ptr, exponent);
    if (negativeExponent)
        exponent = -exponent;
    // Drops the padding, so 1234.5 is left with the digits 12345; one digit stays in any case.
    while (len > 1 && digits[len - 1] == '0')
        --len;
    // The number of digits before the decimal point: 4 for 1234.5 and -1 for 0.0123, whose point
    // is followed by one zero before the digits 123.
    const int point = exponent + 1;
    if (value < 0)
        *o++ = '-';
    // Fixed notation holds up to 15 digits before the point, or up to 15 decimals for a value
    // below 1. So 1e14 is written out in full, while 1e15 has point 16 and becomes "1E+15".
    const bool fixed = point > 0 ? point <= 15 : len - point <= 15;
    if (fixed) {
        if (point >= len) {
            o = std::copy(digits, digits + len, o);
            o = std::fill_n(o, point - len, '0');
        } else if (point > 0) {
            o = std::copy(digits, digits + point, o);
            *o++ = '.';
            o = std::copy(digits + point, digits + len, o);
        } else {
            *o++ = '0';
            *o++ = '.';
            o = std::fill_n(o, -point, '0');
            o = std::copy(digits, digits + len, o);
        }
    } else {
        *o++ = digits[0];
        if (len > 1) {
            *o++ = '.';
            o = std::copy(digits + 1, digits + len, o);
        }
        const int shown = point - 1;
        *o++ = 'E';
        *o++ = shown < 0 ? '-' : '+';
        // The exponent gets at least two digits, as in "1.23456789012345E-05", which would need 19
        // decimals in fixed notation.
        const int magnitude = std::abs(shown);
        if (magnitude < 10)
            *o++ = '0';
        o = std::to_chars(o, o + 8, magnitude).ptr;
    }
    return o - out;
}

// Answers -1 at the first character that is no digit, a value the range checks of the caller turn
// down.
int digitsAt(const char* p, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        n = n * 10 + (p[i] - '0');
    }
    return n;
}

// A stored "yyyy-MM-dd" or "yyyy-MM-ddTHH:mm:ss" as vb::CStr writes the date ("M/d/yyyy", and
// " h:mm:ss AM" when not midnight); 0 for any other text, which takes the general way.
qsizetype vbIsoDateText(const char* text, int bytes, char* out)
{
    // The length is settled first, because the fixed offsets below read up to the last of these
    // bytes without another check.
    if (bytes != 10 && bytes != 19)
        return 0;
    const int year = digitsAt(text, 4), month = digitsAt(text + 5, 2), day = digitsAt(text + 8, 2);
    if (text[4] != '-' || text[7] != '-' || year < 1900 || !QDate::isValid(year, month, day))
        return 0;
    int hour = 0, minute = 0, second = 0;
    if (bytes == 19) {
        hour = digitsAt(text + 11, 2);
        minute = digitsAt(text + 14, 2);
        second = digitsAt(text + 17, 2);
        if (text[10] != 'T' || text[13] != ':' || text[16] != ':' || hour < 0 || hour > 23 || minute < 0 || minute > 59
            || second < 0 || second > 59)
            return 0;
    }
    // "2024-03-05T13:07:09" comes out as "3/5/2024 1:07:09 PM": month, day and hour lose their
    // leading zeros, minutes and seconds keep theirs.
    char* o = out;
    o = std::to_chars(o, o + 4, month).ptr;
    *o++ = '/';
    o = std::to_chars(o, o + 4, day).ptr;
    *o++ = '/';
    o = std::to_chars(o, o + 6, year).ptr;
    if (hour || minute || second) {
        *o++ = ' ';
        // Hours 0 and 12 both show as 12; the letter written after the seconds tells them apart.
        o = std::to_chars(o, o + 4, hour % 12 == 0 ? 12 : hour % 12).ptr;
        for (int part : {minute, second}) {
            *o++ = ':';
            *o++ = char('0' + part / 10);
            *o++ = char('0' + part % 10);
        }
        *o++ = ' ';
        *o++ = hour < 12 ? 'A' : 'P';
        *o++ = 'M';
    }
    return o - out;
}

// Writes one column of the current row in its invariant text form. The column's kind is settled
// once per table (Table::types); here only the stored value's own type is looked at.
void writeColumn(csv::Writer& out, sqlite3_stmt* stmt, int i, FieldType type, bool day)
{
    // The longest texts made in it, a negative Double with a three-digit exponent and a date with
    // its time, take 22 characters.
    char buf[64];
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        out.plainField({});
        return;
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, i);
        // Any value other than 0 counts as True, so both 1 and -1 are written alike.
        if (type == FieldType::YesNo)
            out.plainField(v ? "True" : "False");
        else
            out.plainField(QByteArrayView(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
        return;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(stmt, i);
        if (std::isfinite(v))
            out.plainField(QByteArrayView(buf, doubleText(v, buf)));
        else
            out.field(vb::CStr(v));
        return;
    }
    default: {
        // The text is fetched before its length, since fetching may convert the value and the
        // count must be that of the converted UTF-8.
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        const int bytes = sqlite3_column_bytes(stmt, i);
        // The day test comes before the Date type, so a date-only column never shows a time once
        // its text is read as a day. A text readDay cannot read falls through and, if nothing
        // below reads it either, is written as stored.
        if (day) {
            const QDate d = readDay(QString::fromUtf8(text, bytes));
            if (d.isValid()) {
                // The format writes dates month/day/year, as the date box shows them.
                out.plainField(d.toString(QStringLiteral("MM/dd/yyyy")).toLatin1());
                return;
            }
        }
        if (type == FieldType::Date) {
            if (const qsizetype n = vbIsoDateText(text, bytes, buf)) {
                out.plainField(QByteArrayView(buf, n));
                return;
            }
            // Texts the quick way turned down, such as dates before 1900, get a second try here.
            const QDateTime when = QDateTime::fromString(QString::fromUtf8(text, bytes), Qt::ISODate);
            if (when.isValid()) {
                out.field(vb::CStr(when));
                return;
            }
        }
        out.fieldUtf8(QByteArrayView(text, bytes));
        return;
    }
    }
}

// One query's rows written as data lines; answers how many.
class RowQuery {
public:
    // The SELECT names the columns in the order of table.columns, which lets write use one index
    // for value, type and day flag. The parts `where` and `order` go in as SQL text; values come
    // in only through bound parameters.
    RowQuery(Connection& connection, const Table& table, const QString& where, const QString& order)
        : m_table(table)
    {
        QStringList select;
        for (const QString& c : table.columns)
            select << quoteIdentifier(c);
        const QString sql = QStringLiteral("SELECT ") + select.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                            + quoteIdentifier(table.name) + QStringLiteral(" WHERE ") + where + order;
        // When preparing fails, SQLite leaves the statement null, so throwing from the
        // constructor, which skips the destructor, leaks nothing.
        if (sqlite3_prepare_v2(connection.handle(), sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            throw Failure(sqliteErrorText(connection.handle()).toStdString());
        m_db = connection.handle();
    }
    ~RowQuery() { sqlite3_finalize(m_stmt); }

    // `lead` (the header line, for a child block the end line too) goes before the first row
    // while `leadDue` is set.
    int write(const QVector<qint64>& params, csv::Writer& out, QSaveFile& file, bool& leadDue,
              const QVector<QStringList>& lead)
    {
        // The reset lets one prepared statement serve LEA after LEA; without it the new values
        // could not be bound.
        sqlite3_reset(m_stmt);
        // Numbered parameters keep their index, so all five values are bound alike, even where a
        // district-keyed query does not mention ?3.
        for (int i = 0; i < params.size(); ++i)
            sqlite3_bind_int64(m_stmt, i + 1, params[i]);
        int rows = 0;
        const int columns = int(m_table.columns.size());
        const QByteArray label = m_table.label.toUtf8();
        int rc;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            // The lead waits for a real row, so a table without rows leaves no header behind. The
            // flag belongs to the caller and stays cleared for the LEAs that follow.
            if (leadDue) {
                for (const QStringList& line : lead) {
                    out.fields(line);
                    out.endLine();
                }
                leadDue = false;
            }
            out.fieldUtf8(label);
            for (int c = 0; c < columns; ++c)
                writeColumn(out, m_stmt, c, m_table.types[c], m_table.days[c]);
            out.endLine();
            ++rows;
            // Tested after a whole row, so the buffer may pass the limit by one line but memory
            // stays bounded however many rows come.
            if (out.data().size() >= kFlushBytes)
                flush(out, file);
        }
        // The loop also ends on an error; without this test a broken read would pass for a short
        // but complete export.
        if (rc != SQLITE_DONE)
            throw Failure(sqliteErrorText(m_db).toStdString());
        return rows;
    }

    // A short write counts as a failure, and the buffer is emptied only after all its bytes were
    // taken. ExportAsciiFile calls it once more for the remainder.
    static void flush(csv::Writer& out, QSaveFile& file)
    {
        const QByteArray& bytes = out.data();
        if (file.write(bytes) != bytes.size())
            throw Failure(file.errorString().toStdString());
        out.clear();
    }

private:
    // Held by reference, so the Table must outlive the query.
    const Table& m_table;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// One read transaction over the whole run: every LEA's rows come from the same state of the
// database, and the file is not locked and checked again for each query.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Connection& connection) : m_db(connection.handle())
    {
        // SQLite does not nest BEGIN. When the connection is already inside a transaction, that
        // one serves and m_own stays false, so the destructor does not end what it did not start.
        m_own = sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ReadSnapshot()
    {
        if (m_own)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // A copy would send a second COMMIT for the same transaction.
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    sqlite3* m_db;
    bool m_own = false;
};

// Gives each LEA's rows a repeatable order. The fallback to rowid works because SQLite lets a
// table go without one only when it declares a primary key.
QString orderByKey(const Table& table)
{
    if (table.key.isEmpty())
        return QStringLiteral(" ORDER BY rowid");
    QStringList key;
    for (const QString& k : table.key)
        key << quoteIdentifier(k);
    return QStringLiteral(" ORDER BY ") + key.join(QLatin1Char(','));
}

// With district "61234" and school "0012345" the line shows "61234-0012345", or "61234(12345)" for
// a selpa table, where the code is printed as a number. A school of 0 is left out, and a selpa
// line gets five spaces in its place.
QString logLine(const AsciiExportLea& lea, bool selpa, int count)
{
    const qint64 school = lea.school.toLongLong();
    QString line = QStringLiteral("\tLEA: ") + lea.district;
    QString result = count > 0 ? QStringLiteral(" -- Number of Records Exported = ") + QString::number(count)
                               : QStringLiteral(" -- No Record(s) to Export.");
    if (school == 0) {
        if (selpa)
            result.prepend(QString(5, QLatin1Char(' ')));
    } else if (selpa) {
        line += QLatin1Char('(') + QString::number(school) + QLatin1Char(')');
    } else {
        line += QLatin1Char('-') + lea.school;
    }
    return line + result + kLineEnd;
}

} // namespace

// Slashes and double quotes become spaces: "J-18/19" gives "J-18 19.txt".
QString proposedAsciiFileName(const QString& displayName)
{
    return QString(displayName).replace(QLatin1Char('/'), QLatin1Char(' ')).replace(QLatin1Char('"'), QLatin1Char(' '))
           + QStringLiteral(".txt");
}

// An empty choice stays empty rather than becoming ".txt". "a.TXT" is kept as it is, while "a.csv"
// becomes "a.csv.txt".
QString asciiExportPath(const QString& chosen)
{
    if (chosen.isEmpty() || chosen.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".txt");
}

namespace {
bool unfitInFileName(QChar c)
{
    return c.category() == QChar::Other_Control || QStringView(u"\\:*?\"<>|").contains(c);
}
} // namespace

// Lists each unfit character once, in order of first appearance: "a:b?c:" gives ":?".
QString unfitFileNameCharacters(const QString& name)
{
    QString found;
    for (const QChar c : name)
        if (unfitInFileName(c) && !found.contains(c))
            found += c;
    return found;
}

// Replaces one for one, so the length stays the same: "a:b" becomes "a b".
QString fittedFileName(const QString& name)
{
    QString fitted = name;
    for (QChar& c : fitted)
        if (unfitInFileName(c))
            c = QLatin1Char(' ');
    return fitted;
}

// Answers one label per entry of `columns`, in the same order, so the header lines up with the
// data. A field with line name "B-3" in layout column A is labelled "B-3-E" when the form uses
// column B anywhere, else plain "B-3".
QStringList asciiHeaderLabels(Connection& connection, int formNo, const QStringList& columns)
{
    struct Cell {
        QString column;
        QString line;
        QString field;
    };
    QVector<Cell> cells;
    bool twoColumns = false;
    const Recordset layout = connection.query(
        QStringLiteral("SELECT COLUMN_NO, LINE_NAME, FIELD_NAME FROM TABLE_INFO WHERE PAGE_NO = ? "
                       "ORDER BY LINE_ORDER, COLUMN_NO"),
        {formNo});
    // All layout rows are read before any label is made, because one B cell anywhere changes the
    // labels of the whole form.
    for (int r = 0; r < layout.storedRowCount(); ++r) {
        const Cell cell{layout.storedValue(r, 0).toString(), layout.storedValue(r, 1).toString(),
                        layout.storedValue(r, 2).toString()};
        twoColumns = twoColumns || cell.column == QLatin1String("B");
        cells << cell;
    }
    QStringList labels;
    for (const QString& column : columns) {
        const Cell* first = nullptr;
        // The first match wins, so a field placed twice takes the cell with the lowest line order,
        // then the lowest column.
        for (const Cell& cell : cells) {
            if (cell.field.compare(column, Qt::CaseInsensitive) == 0) {
                first = &cell;
                break;
            }
        }
        if (!first || first->line.isEmpty() || identificationColumn(column)) {
            labels << column;
            continue;
        }
        QString label = first->line;
        if (twoColumns)
            label += first->column == QLatin1String("A") ? QStringLiteral("-E") : QStringLiteral("-H");
        labels << label;
    }
    return labels;
}

// An empty answer lets the export go on: either the form has no list of periods or the period is
// in it.
QString asciiExportRefusal(const QString& formName, int formNo, int period)
{
    const asciiImport::PeriodsTaken taken = asciiImport::periodsTaken(formName.toUpper());
    if (taken.periods.isEmpty() || taken.periods.contains(period))
        return {};
    return QStringLiteral("form %1 travels as ASCII for %2").arg(formNo).arg(QLatin1String(taken.named));
}

AsciiExportResult ExportAsciiFile(Connection& connection, const AsciiExportRun& run)
{
    AsciiExportResult result;
    // A lambda, so that without a given finish time the clock is read when the log is put
    // together. The C locale keeps the month name in English on any system.
    const auto head = [&run] {
        const QDateTime finished = run.finished.isValid() ? run.finished : QDateTime::currentDateTime();
        return QStringLiteral("Export Date & Time: ") + QLocale::c().toString(finished.date(), QStringLiteral("MMM-dd-yyyy"))
               + QStringLiteral("  ") + run.started.time().toString(QStringLiteral("HH:mm:ss")) + kLineEnd + kLineEnd;
    };
    // A form its import takes in other periods only: no file, and the log says why; the chosen
    // group did not travel, so the run is not completed.
    if (const QString refusal = asciiExportRefusal(run.formName, run.formNo, run.period); !refusal.isEmpty()) {
        result.log = head() + QStringLiteral("Export Group: ") + run.displayName + kLineEnd
                     + QStringLiteral("\tNo file was written: ") + refusal + QLatin1Char('.') + kLineEnd + kLineEnd + kLineEnd
                     + QStringLiteral("Export Operation Not Completed: 1 group(s) not exported.");
        // A refusal is an orderly end with its reason in the log; the error text is kept for
        // exceptions.
        result.ok = true;
        return result;
    }
    try {
        const Table main = tableOf(connection, run.formName);

        const bool selpa = selpaTable(run.formName);
        const bool byDistrict = districtKeyed(run.formName);
        QVector<QVector<qint64>> leaKeys;
        // All codes are converted before the file is opened, so one unusable code ends the run
        // before anything is written. Text such as "0012" becomes 12, which is how the queries
        // compare it; an empty code fails.
        for (const AsciiExportLea& lea : run.leas) {
            bool ok = true;
            bool each = true;
            const qint64 county = lea.county.toLongLong(&each);
            ok = ok && each;
            const qint64 district = lea.district.toLongLong(&each);
            ok = ok && each;
            const qint64 school = lea.school.toLongLong(&each);
            ok = ok && each;
            if (!ok)
                throw Failure("The LEA " + lea.district.toStdString() + " has no usable county, district or school code.");
            // The order must match the parameters ?1 to ?5 of the queries below.
            leaKeys.append({county, district, school, run.year, run.period});
        }

        // Declared outside the blocks that hold the queries, so their statements are finalised
        // before its destructor sends COMMIT, also when an exception unwinds.
        ReadSnapshot snapshot(connection);
        // QSaveFile gathers the output apart from the target and replaces it only on commit.
        QSaveFile file(run.path);
        if (!file.open(QIODevice::WriteOnly))
            throw Failure(file.errorString().toStdString());
        csv::Writer out;
        // Runs parallel to run.leas; rows of the form and of its child tables add up in one count
        // per LEA.
        QVector<int> counts(run.leas.size(), 0);

        // Each LEA's own rows: district-keyed tables take every school of the district.
        // Parameters: ?1 county, ?2 district, ?3 school, ?4 year, ?5 period.
        const QString where = QStringLiteral("\"COUNTY_ID\" = ?1 AND \"SCHOOL_DISTRICT_ID\" = ?2 AND \"FISCAL_YEAR\" = ?4 "
                                             "AND \"PERIOD_ID\" = ?5");
        const QString schoolCondition = QStringLiteral(" AND \"SCHOOL_ID\" = ?3");
        // Also serves as the sign that a row was found: it is still true after the loop when no
        // LEA had any.
        bool headerDue = true;
        QStringList header{main.label};
        header += asciiHeaderLabels(connection, run.formNo, main.columns);
        {
            RowQuery rows(connection, main, where + (byDistrict ? QString() : schoolCondition), orderByKey(main));
            for (int i = 0; i < leaKeys.size(); ++i) {
                counts[i] += rows.write(leaKeys[i], out, file, headerDue, {header});
            }
        }
        // Without a row of the form itself nothing is exported, child rows included.
        const bool anyMainRow = !headerDue;
        for (const QString& childName : anyMainRow ? childTables(run.formName) : QStringList()) {
            const Table child = tableOf(connection, childName);
            bool leadDue = true;
            QStringList childHeader{child.label};
            childHeader += asciiHeaderLabels(connection, run.formNo, child.columns);
            RowQuery rows(connection, child, where + schoolCondition, orderByKey(child));
            // The flag is new for each child table, so its block opens once for all LEAs together:
            // an "End" line closing the block before, then the child's header.
            for (int i = 0; i < leaKeys.size(); ++i)
                counts[i] += rows.write(leaKeys[i], out, file, leadDue, {{QStringLiteral("End")}, childHeader});
        }

        QString body;
        for (int i = 0; i < run.leas.size(); ++i) {
            body += logLine(run.leas[i], selpa, counts[i]);
            result.rowsExported = result.rowsExported || counts[i] > 0;
        }

        if (result.rowsExported) {
            // Rows gathered since the last flush are still in memory, and commit would leave them
            // out.
            RowQuery::flush(out, file);
            if (!file.commit())
                throw Failure(file.errorString().toStdString());
        } else {
            // Drops the empty output, so a file already standing under that name is kept.
            file.cancelWriting();
        }

        QString log = head();
        if (result.rowsExported)
            log += QStringLiteral("ASCII Data FileName: ") + QDir::toNativeSeparators(run.path) + kLineEnd + kLineEnd;
        log += QStringLiteral("Export Group: ") + run.displayName + kLineEnd + body + kLineEnd + kLineEnd
               + (result.rowsExported ? QStringLiteral("Export Operation Completed.")
                                      : QStringLiteral("Export Operation Completed: nothing was exported."));
        if (result.rowsExported) {
            log += kLineEnd + kLineEnd + kLineEnd;
            if (selpa)
                log += QStringLiteral("LEA(s) represented with () Indicates Selpa AU.");
        }
        result.log = log;
        result.ok = true;
    } catch (const std::exception& e) {
        // Starts from a fresh result so that nothing set before the failure is reported along with
        // the error.
        result = AsciiExportResult();
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace tv::exchange
