/*
 * Turns the raw SQLite values of a file's rows into figures and cells that compare, hash and sort
 * as SQLite would have them, and gathers from one pass over a table what later checks ask. A
 * TableRows is built from the column names its statement reads, then given each row through
 * take(), which sorts it into import rows, status rows or a plain set of LEAs. The kinds handed in
 * must have been read before any value was converted, since a conversion can change what SQLite
 * reports. The date functions judge text by its spelling, and one of them is also offered to SQL.
 */
#include "exchange/import/FileRows.h"

#include "core/DateOnly.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/ValueBinding.h"

#include <QDateTime>
#include <QHashFunctions>
#include <sqlite3.h>
#include <bit>
#include <cmath>
#include <cstring>

namespace tv::import {

namespace {

// Two to the 63rd is exact as a double, while the largest qint64 is not and would round up to it;
// hence the strict upper bounds below.
constexpr double kTwo63 = 9223372036854775808.0;

// A real 5.0 becomes Whole 5 and so equals, and hashes like, the integer 5, while 5.5 keeps its
// bit pattern. Infinity and reals beyond the qint64 range stay Real, and the range test comes
// before the cast because casting such a value is undefined.
Figure realFigure(double d)
{
    if (std::trunc(d) == d && d >= -kTwo63 && d < kTwo63)
        return wholeFigure(qint64(d));
    return {Figure::Real, std::bit_cast<qint64>(d)};
}

// SQLite's order of kinds: NULL first, then integers and reals together, then text, then blobs.
int classOf(int kind)
{
    switch (kind) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return 1;
    case SQLITE_TEXT: return 2;
    default: return 3;
    }
}

// Compares without turning the integer into a double, which would round large ones. The bounds
// come first so that the cast stays defined.
int compareWholeReal(qint64 i, double r)
{
    if (r < -kTwo63)
        return 1;
    if (r >= kTwo63)
        return -1;
    const auto t = qint64(r);
    if (i != t)
        return i < t ? -1 : 1;
    if (std::trunc(r) == r)
        return 0;
    // The whole parts are equal, so the fraction decides: 3 against 3.5 gives -1, and -3 against
    // -3.5 gives 1, as the cast cuts towards zero.
    return r > 0 ? -1 : 1;
}

// Blanks alone are cut; a trailing tab or other white space still counts, as in SQLite's RTRIM.
QByteArray rtrimmed(QByteArray text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

unsigned char lower(char c)
{
    // Unsigned, so that bytes of 0x80 and above sort after ASCII.
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
}

// NOCASE as SQLite's own: ASCII letters folded, and the bytes compared only up to a NUL of the
// first text; texts alike so far are then told by their lengths.
int compareNocase(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(lower(a[i])) - int(lower(b[i]));
        if (d != 0)
            return d < 0 ? -1 : 1;
        if (a[i] == 0)
            break;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The shorter text sorts first when it begins the longer: "AB" before "ABC".
int compareBytes(const QByteArray& a, const QByteArray& b)
{
    const int n = int(std::min(a.size(), b.size()));
    const int c = n > 0 ? std::memcmp(a.constData(), b.constData(), size_t(n)) : 0;
    if (c != 0)
        return c < 0 ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The bytes are copied because SQLite's pointers do not outlast the row. A NULL sets nothing but
// its kind.
StoredCell storedOf(sqlite3_value* value, int kind)
{
    StoredCell cell;
    cell.kind = kind;
    if (kind == SQLITE_INTEGER)
        cell.whole = sqlite3_value_int64(value);
    else if (kind == SQLITE_FLOAT)
        cell.real = sqlite3_value_double(value);
    else if (kind == SQLITE_TEXT)
        cell.bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    else if (kind == SQLITE_BLOB)
        cell.bytes = QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    return cell;
}

// The numbers are those compareStored takes; -1 stands for a collation it cannot imitate.
int collationNamed(const QByteArray& named)
{
    const QByteArray name = named.toUpper();
    return name == "BINARY" ? 0 : name == "NOCASE" ? 1 : name == "RTRIM" ? 2 : -1;
}

} // namespace

Figure wholeFigure(qint64 v) { return {Figure::Whole, v}; }

Figure figureOf(sqlite3_value* value, int kind)
{
    if (kind == SQLITE_INTEGER)
        return wholeFigure(sqlite3_value_int64(value));
    if (kind == SQLITE_FLOAT)
        return realFigure(sqlite3_value_double(value));
    return {};
}

Figure StoredCell::figure() const
{
    if (kind == SQLITE_INTEGER)
        return wholeFigure(whole);
    if (kind == SQLITE_FLOAT)
        return realFigure(real);
    return {};
}

int readAt(const QStringList& read, const QString& name)
{
    // Column 0 is the rowid, so the first name read is column 1.
    for (int i = 0; i < read.size(); ++i)
        if (read[i].compare(name, Qt::CaseInsensitive) == 0)
            return 1 + i;
    return -1;
}

size_t qHash(const LeaKey& key, size_t seed)
{
    // One mix a place, its kind folded into the seed: keys that are equal hash alike.
    for (const Figure& f : key)
        seed = ::qHash(f.bits, seed ^ f.kind);
    return seed;
}

// Any `collation` other than 0 or 1 is compared as RTRIM, so a caller must deal with
// columnCollation's -1 beforehand.
int compareStored(const StoredCell& a, const StoredCell& b, int collation)
{
    const int ca = classOf(a.kind), cb = classOf(b.kind);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    switch (ca) {
    case 0: return 0;
    case 1:
        if (a.kind == SQLITE_INTEGER && b.kind == SQLITE_INTEGER)
            return a.whole == b.whole ? 0 : (a.whole < b.whole ? -1 : 1);
        if (a.kind == SQLITE_FLOAT && b.kind == SQLITE_FLOAT)
            return a.real == b.real ? 0 : (a.real < b.real ? -1 : 1);
        // compareWholeReal wants the integer first, so the swapped case turns its answer round.
        return a.kind == SQLITE_INTEGER ? compareWholeReal(a.whole, b.real) : -compareWholeReal(b.whole, a.real);
    case 2:
        return collation == 0   ? compareBytes(a.bytes, b.bytes)
               : collation == 1 ? compareNocase(a.bytes, b.bytes)
                                : compareBytes(rtrimmed(a.bytes), rtrimmed(b.bytes));
    default: return compareBytes(a.bytes, b.bytes);
    }
}

int columnCollation(sqlite3* db, const QString& table, const QString& column)
{
    const char* collation = nullptr;
    // A column SQLite cannot describe gives -1, the same as an unfamiliar collation.
    if (sqlite3_table_column_metadata(db, "tv_file", table.toUtf8().constData(), column.toUtf8().constData(), nullptr,
                                      &collation, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return -1;
    return collationNamed(collation ? QByteArray(collation) : QByteArray("BINARY"));
}

// An integer gives its digits; a real, blob or NULL gives a null string. Letters beyond ASCII are
// kept, so "café" becomes "CAFé", where QString::toUpper would change the last letter too.
QString sqliteUpper(const StoredCell& group)
{
    if (group.kind == SQLITE_INTEGER)
        return QString::number(group.whole);
    if (group.kind != SQLITE_TEXT)
        return {};
    QByteArray text = group.bytes;
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return QString::fromUtf8(text);
}

QDateTime readMoment(const QString& text)
{
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    // A day is its start, in no zone whose clocks could skip it.
    if (!when.isValid() && readDay(text).isValid())
        when = QDateTime(readDay(text), QTime(0, 0), Qt::UTC);
    // Month first, so 3/5 is the fifth of March. The validity test keeps whichever reading
    // succeeded earlier.
    for (const char* spelt : {"M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss AP"})
        if (!when.isValid())
            when = QDateTime::fromString(text, QLatin1String(spelt));
    return when;
}

bool plainStoredDate(QByteArrayView text)
{
    const qsizetype n = text.size();
    // Checks no bounds itself: the length must be known to cover the places asked for.
    const auto digits = [&](qsizetype at, int count, int& value) {
        value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second = 0;
    // The order matters: the length guards each index, and the month is checked before QDate is
    // asked for its days. 2023-02-29 fails because that month has 28 days, and year 0000 fails
    // because QDate has no such year and answers 0 days.
    if (!(n == 10 || n == 16 || n == 19) || !digits(0, 4, year) || text[4] != '-' || !digits(5, 2, month)
        || text[7] != '-' || !digits(8, 2, day) || month < 1 || month > 12 || day < 1
        || day > QDate(year, month, 1).daysInMonth())
        return false;
    if (n == 10)
        return true;
    // With 16 characters, as in "2024-02-29 23:59", the seconds are not read and keep their
    // initial 0. Hour 24 and second 60 are refused.
    return (text[10] == 'T' || text[10] == ' ') && digits(11, 2, hour) && text[13] == ':' && digits(14, 2, minute)
           && (n == 16 || (text[16] == ':' && digits(17, 2, second))) && hour < 24 && minute < 60 && second < 60;
}

bool storedMoment(QByteArrayView text)
{
    // Narrower than plainStoredDate: a blank in place of the T, or missing seconds, fails. The
    // length test comes first so that text[10] exists.
    return text.size() == 19 && text[10] == 'T' && plainStoredDate(text);
}

namespace {

// NULL, numbers and blobs answer 0 rather than NULL, so the result can be negated in SQL without a
// third outcome.
void storedMomentFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const bool text = sqlite3_value_type(argv[0]) == SQLITE_TEXT;
    const auto* bytes = text ? reinterpret_cast<const char*>(sqlite3_value_text(argv[0])) : nullptr;
    sqlite3_result_int(ctx, text && storedMoment(QByteArrayView(bytes, sqlite3_value_bytes(argv[0]))) ? 1 : 0);
}

} // namespace

// SQLite keeps functions by connection, so this must run on a connection before any statement
// there names the function.
void addStoredMomentFunction(sqlite3* db)
{
    sqlite3_create_function_v2(db, "tv_import_stored_moment", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               storedMomentFunction, nullptr, nullptr, nullptr);
}

TableRows::TableRows(const QString& table, const QStringList& read)
{
    m_infoTable = table.compare(QLatin1String("EXPORT_FILE_INFO"), Qt::CaseInsensitive) == 0;
    m_statusTable = table.compare(QLatin1String("LEA_FORMS_STATUS"), Qt::CaseInsensitive) == 0;
    // The order is LeaKey's, county, year, period, district, school; take() copies the places by
    // index.
    const char* lea[] = {"COUNTY_ID", "FISCAL_YEAR", "PERIOD_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
    for (int i = 0; i < 5; ++i)
        m_lea[i] = readAt(read, QLatin1String(lea[i]));
    m_form = readAt(read, QStringLiteral("FORM_NO"));
    m_group = readAt(read, QStringLiteral("FORM_GROUP_NAME"));
    m_certificate = readAt(read, QStringLiteral("CERTIFICATE"));
}

void TableRows::take(sqlite3_stmt* row, const int* kinds, sqlite3_value* const* values)
{
    // Declared types belong to the statement, not the row, so the first row settles them. An
    // expression column has none and is looked up as an empty type.
    if (m_types.isEmpty()) {
        const int columns = sqlite3_column_count(row);
        for (int c = 0; c < columns; ++c) {
            const char* declared = sqlite3_column_decltype(row, c);
            m_types << int(fieldTypeFromDeclared(declared ? QString::fromUtf8(declared) : QString()));
        }
    }
    // A column the table lacks gives None, which equals no figure under equals().
    const auto figure = [&](int c) { return c < 0 ? Figure{} : figureOf(values[c], kinds[c]); };
    LeaKey lea{};
    for (int i = 0; i < 5; ++i)
        lea[i] = figure(m_lea[i]);
    if (m_statusTable) {
        lea[5] = figure(m_form);
        // status and rowids grow together, so the same index in both means the same row; repeated
        // LEAs are kept.
        status << lea;
        rowids << sqlite3_column_int64(row, 0);
        return;
    }
    if (m_infoTable) {
        InfoRow info;
        // InfoRow orders its cells group, county, district, school, year, period, unlike m_lea,
        // hence the indices 0, 3, 4, 1, 2.
        const int columns[] = {m_group, m_lea[0], m_lea[3], m_lea[4], m_lea[1], m_lea[2]};
        for (int i = 0; i < 6; ++i)
            if (columns[i] >= 0)
                info.cells[i] = storedOf(values[columns[i]], kinds[columns[i]]);
            else
                info.cells[i].kind = SQLITE_NULL;
        const auto value = [&](int c) {
            return c < 0 ? QVariant() : readStoredValue(row, c, FieldType(m_types.value(c)));
        };
        // A code as a row set reads it, a whole number as it is stored without a value made of it.
        const auto whole = [&](int c) {
            return c < 0 ? 0 : readStoredInteger(row, c, FieldType(m_types.value(c))).value_or(0);
        };
        info.row.group = value(m_group).toString();
        // Upper case by Qt's rules, which also change letters beyond ASCII, unlike sqliteUpper.
        info.row.upper = info.row.group.toUpper();
        info.row.county = whole(m_lea[0]);
        info.row.district = whole(m_lea[3]);
        info.row.school = whole(m_lea[4]);
        info.row.year = value(m_lea[1]).toInt();
        info.row.period = value(m_lea[2]).toInt();
        info.row.certificate = qint32(whole(m_certificate));
        info.rowid = sqlite3_column_int64(row, 0);
        this->info << std::move(info);
        return;
    }
    // A set, so many rows of one LEA leave one entry; the form's place stays None.
    leas.insert(lea);
}

} // namespace tv::import
