/*
 * Keeps a query's rows in memory, lets a caller walk, filter, sort and edit them, and writes the
 * edits back to one base table. Stored rows sit in m_rows; m_view lists the indices of the rows
 * shown, and m_pos is a place in that list, so filtering and sorting never move a stored row.
 * Edited rows are listed in m_pending, from which writeBack() has writeRows() run inserts, updates
 * and deletes in one transaction before acceptChanges() settles them. A live recordset writes
 * single rows through update() and deleteCurrent() instead.
 */
#include "platform/Recordset.h"
#include "platform/RowSetOrder.h"

#include "platform/Connection.h"
#include "platform/PreparedStatement.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace tv {

// The size is cut off before matching, so "VARCHAR(50)" is looked up as "VARCHAR" and
// "decimal(10,2)" as "DECIMAL". An empty name, or one outside the lists, gives Unknown.
FieldType fieldTypeFromDeclared(const QString& declared)
{
    const QString t = declared.section('(', 0, 0).trimmed().toUpper();
    if (t.isEmpty())
        return FieldType::Unknown;
    static const QStringList integers{"INTEGER", "INT", "SMALLINT", "TINYINT", "BYTE", "LONG", "BIGINT", "COUNTER",
                                      "AUTOINCREMENT", "SHORT"};
    static const QStringList doubles{"DOUBLE", "REAL", "FLOAT", "SINGLE", "NUMERIC", "DECIMAL", "NUMBER"};
    static const QStringList texts{"TEXT", "VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "STRING"};
    if (integers.contains(t))
        return FieldType::Integer;
    // The prefix test takes in names such as "DOUBLE PRECISION", which the exact list lacks.
    if (doubles.contains(t) || t.startsWith(QLatin1String("DOUBLE")))
        return FieldType::Double;
    if (t == QLatin1String("CURRENCY") || t == QLatin1String("MONEY"))
        return FieldType::Currency;
    if (texts.contains(t))
        return FieldType::Text;
    if (t == QLatin1String("MEMO") || t == QLatin1String("LONGTEXT") || t == QLatin1String("CLOB"))
        return FieldType::Memo;
    if (t == QLatin1String("DATETIME") || t == QLatin1String("DATE") || t == QLatin1String("TIMESTAMP")
        || t == QLatin1String("TIME"))
        return FieldType::Date;
    if (t == QLatin1String("YESNO") || t == QLatin1String("BIT") || t == QLatin1String("BOOLEAN")
        || t == QLatin1String("LOGICAL"))
        return FieldType::YesNo;
    if (t == QLatin1String("BLOB") || t == QLatin1String("BINARY") || t == QLatin1String("IMAGE")
        || t == QLatin1String("LONGBINARY"))
        return FieldType::Blob;
    return FieldType::Unknown;
}

namespace {

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// The number a variant of type T holds, read in place (as toDouble gives it, without the lookup of
// a conversion).
template <class T>
double held(const QVariant& v)
{
    // T must be exactly the type v stores, since the pointer is cast without a check. asNumber()
    // therefore calls this only under the matching type id.
    return double(*static_cast<const T*>(v.constData()));
}

// Whether an ASCII letter can stand in a number the parser takes: an exponent's e, "inf", "nan".
bool numberLetter(char16_t u)
{
    // Setting bit 0x20 folds an ASCII capital into its small letter: 'E' (0x45) becomes 'e'
    // (0x65).
    switch (u | 0x20) {
    case u'e':
    case u'i':
    case u'n':
    case u'f':
    case u'a':
        return true;
    default:
        return false;
    }
}

// `type` is v's type id.
bool asNumber(const QVariant& v, int type, double* out)
{
    switch (type) {
    case QMetaType::Int: *out = held<int>(v); return true;
    case QMetaType::UInt: *out = held<uint>(v); return true;
    case QMetaType::LongLong: *out = held<qlonglong>(v); return true;
    case QMetaType::ULongLong: *out = held<qulonglong>(v); return true;
    case QMetaType::Double: *out = held<double>(v); return true;
    case QMetaType::Float: *out = held<float>(v); return true;
    case QMetaType::Short: *out = held<short>(v); return true;
    case QMetaType::UShort: *out = held<ushort>(v); return true;
    case QMetaType::Bool: *out = held<bool>(v); return true;
    case QMetaType::QString: {
        // A letter that no number, exponent, "inf" or "nan" holds says no at once, before the parser
        // (codes and names are most of the text sorted).
        const QString& text = *static_cast<const QString*>(v.constData());
        // Plain digits, as codes and ids mostly are, are read at once; the parser gives the same.
        if (const qsizetype n = text.size(); n > 0 && n < 16) {
            // At most 15 digits reach this buffer, so the value stays below 10^15 and a double
            // holds it exactly. No terminator is needed, as from_chars is given the end.
            char digits[16];
            bool plain = true;
            for (qsizetype i = 0; i < n && plain; ++i) {
                const char16_t u = text[i].unicode();
                plain = u >= u'0' && u <= u'9';
                digits[i] = char(u);
            }
            // Leading zeros are lost in this reading: "007" gives 7, so it compares equal to "7".
            if (plain) {
                std::from_chars(digits, digits + n, *out);
                return true;
            }
        }
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            // "B12" is turned away at its first letter, while "1e5" passes on to the parser and
            // reads as 100000.
            if ((u | 0x20) >= u'a' && (u | 0x20) <= u'z' && !numberLetter(u))
                return false;
        }
        bool ok = false;
        *out = text.trimmed().toDouble(&ok);
        // Empty or blank text fails to parse, so it is ordered as text and not as zero.
        return ok;
    }
    default:
        return false;
    }
}

bool asNumber(const QVariant& v, double* out)
{
    return asNumber(v, v.typeId(), out);
}

// A date without a time counts as the start of its day, so that it can be compared with a
// date-time. Text is not parsed here; compareValues() does that once it knows the other side is a
// date.
bool asDate(const QVariant& v, QDateTime* out)
{
    if (v.typeId() == QMetaType::QDateTime) {
        *out = v.toDateTime();
        return true;
    }
    if (v.typeId() == QMetaType::QDate) {
        *out = v.toDate().startOfDay();
        return true;
    }
    return false;
}

// A value as compareValues sees it, worked out once per sort rather than on every comparison.
// Small and plain, as a sort holds one for every key of every row; dates are kept aside.
struct SortValue {
    // The address of the caller's variant, not a copy: the value must stay in place for as long as
    // the sort runs.
    const QVariant* value = nullptr;
    const QString* text = nullptr;     // the text a text value holds, compared in place
    const QDateTime* date = nullptr;   // a date value's, in the sort's own store
    double number = 0;
    bool null = false;
    bool isNumber = false;
};

// The result keeps the address of v and, for text, of the string inside it. The functions that
// hand values to the sort therefore answer references into stored rows; a temporary would leave
// these pointers dangling.
SortValue decodeForSort(const QVariant& v, std::deque<QDateTime>& dates)
{
    SortValue s;
    s.value = &v;
    s.null = isNullValue(v);
    if (s.null)
        return s;
    const int type = v.typeId();
    if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
        // A deque keeps its elements in place when more are pushed at the back, which s.date
        // relies on. A growing vector would move them and break the pointers already handed out.
        dates.push_back(type == QMetaType::QDateTime ? v.toDateTime() : v.toDate().startOfDay());
        s.date = &dates.back();
        return s;
    }
    // Text that reads as a number gets both forms: it is compared by value with another number and
    // as text with anything else that is not a date.
    s.isNumber = asNumber(v, type, &s.number);
    if (type == QMetaType::QString)
        s.text = static_cast<const QString*>(v.constData());
    return s;
}

// The same order as compareValues.
int compareDecoded(const SortValue& a, const SortValue& b)
{
    // Two nulls are equal, and a null comes before any value. A descending key turns the answer
    // round, so there the nulls come last.
    if (a.null || b.null)
        return a.null == b.null ? 0 : (a.null ? -1 : 1);
    if (a.date || b.date) {
        const QDateTime da = a.date ? *a.date : QDateTime::fromString(a.value->toString(), Qt::ISODate);
        const QDateTime db = b.date ? *b.date : QDateTime::fromString(b.value->toString(), Qt::ISODate);
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    if (a.isNumber && b.isNumber)
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    // Letter case does not count: "abc" and "ABC" tie, and a stable sort then leaves them in the
    // order they had.
    const int c = a.text && b.text
                      ? QString::compare(*a.text, *b.text, Qt::CaseInsensitive)
                      : QString::compare(a.value->toString(), b.value->toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// Picks the reading by what the two sides hold: nulls first, then as dates if either side is a
// date, as numbers if both read as numbers, and otherwise as text without regard to case. The
// texts "10" and "9" compare as numbers, so "9" comes first; "10" and "9a" compare as text, so
// "10" does. Filters use this and sorts use compareDecoded(), so a change to the order has to be
// made in both.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    QDateTime da, db;
    if (asDate(a, &da) || asDate(b, &db)) {
        if (!asDate(a, &da))
            da = QDateTime::fromString(a.toString(), Qt::ISODate);
        if (!asDate(b, &db))
            db = QDateTime::fromString(b.toString(), Qt::ISODate);
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    double x = 0, y = 0;
    if (asNumber(a, &x) && asNumber(b, &y))
        return x < y ? -1 : (y < x ? 1 : 0);
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0
               ? -1
               : (QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) > 0 ? 1 : 0);
}

// An unknown name throws when a row is read. Parsing a filter checks no field names, so a misspelt
// one comes to light here, when the predicate is run on a row.
QVariant RowRef::value(const QString& field) const
{
    const int index = m_rs.fieldIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("The field %1 is not in the recordset.").arg(field));
    return m_rs.m_rows[m_row].values[index];
}

// A position outside the row answers an invalid variant, where the lookup by name throws.
QVariant RowRef::value(int field) const
{
    return m_rs.m_rows[m_row].values.value(field);
}

namespace {

// The stamps of edits, one count for every recordset.
std::atomic<quint64> g_editStamps{0};

// fetch_add answers the count before the addition, so the first stamp is 1. Relaxed ordering is
// enough because the stamps only need to be distinct and rising; no other data is published
// through them.
quint64 nextEditStamp()
{
    return g_editStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

Recordset::Recordset() = default;

Recordset::Recordset(QVector<FieldInfo> fields) : m_fields(std::move(fields)) {}

// A live recordset keeps the connection's address and writes through it later, so the connection
// must outlive that use. Otherwise edits wait until the caller hands a connection to writeBack().
Recordset Recordset::open(Connection& connection, const QString& sql, const QVariantList& params, bool live)
{
    Recordset rs = connection.query(sql, params);
    if (live)
        rs.m_live = &connection;
    return rs;
}

const FieldInfo& Recordset::field(int index) const
{
    if (index < 0 || index >= m_fields.size())
        throw DbError(QStringLiteral("Field position %1 is outside the recordset.").arg(index));
    return m_fields[index];
}

// Case does not count. When two fields share a name, as a join can yield, the first one wins and
// the other can be reached only by its position.
int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList Recordset::fieldNames() const
{
    QStringList names;
    for (const FieldInfo& f : m_fields)
        names << f.name;
    return names;
}

void Recordset::appendField(const FieldInfo& info)
{
    // Each stored row holds one value per field. A field added after the rows would leave them too
    // short for value(), which checks the position against the field list and not against the row.
    if (!m_rows.isEmpty())
        throw DbError(QStringLiteral("Fields can only be added to an empty recordset."));
    m_fields.append(info);
}

// Notes the connection and transaction the rows were read in; writeRows() compares both to decide
// whether a row must be checked against what was read. It has to run before the rows are appended,
// as appendStoredRow() gives each of them the stamp taken here. A mark taken after reading is then
// no lower than that stamp, and the rows do not count as edited since.
void Recordset::noteReadIn(const Connection& connection)
{
    m_readConnection = &connection;
    m_readTransaction = connection.currentTransaction();
    m_readStamp = nextEditStamp();
}

// The row enters the view without passing the filter or the sort, and it is not listed in
// m_pending, so it does not count as a change.
void Recordset::appendStoredRow(QVector<QVariant> values)
{
    Row row;
    row.values = std::move(values);
    row.edited = m_readStamp;
    // Resizing shared values would copy them; values of the recordset's width are kept as given.
    if (row.values.size() != m_fields.size())
        row.values.resize(m_fields.size());
    m_rows.append(std::move(row));
    m_view.append(int(m_rows.size()) - 1);
}

QVector<QVariant> Recordset::rowValues() const
{
    return m_rows[requireCurrent("Reading a row")].values;
}

// `row` is an index into the stored rows and not a place in the view, so the filter, the sort and
// the cursor have no effect here. A position out of range answers an invalid variant.
QVariant Recordset::storedValue(int row, int field) const
{
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return m_rows[row].values.value(field);
}

void Recordset::moveFirst()
{
    m_pos = 0;
}

void Recordset::moveLast()
{
    // In an empty view position 0 is already past the end, so currentRow() finds no row there.
    m_pos = m_view.isEmpty() ? 0 : int(m_view.size()) - 1;
}

void Recordset::moveNext()
{
    // The write comes before the step, so when the row is refused the exception leaves the cursor
    // still on it.
    if (m_live)
        update();
    // The cursor may stand one place outside the view at either end: with three rows shown it runs
    // from -1 (BOF) to 3 (EOF), and further steps leave it there.
    if (m_pos < int(m_view.size()))
        ++m_pos;
}

void Recordset::movePrevious()
{
    if (m_live)
        update();
    if (m_pos >= 0)
        --m_pos;
}

// Counts from 1, as setAbsolutePosition() does. The answer 0 means there is no current row, and
// setAbsolutePosition() refuses that number.
int Recordset::absolutePosition() const
{
    return (m_pos >= 0 && m_pos < m_view.size()) ? m_pos + 1 : 0;
}

void Recordset::setAbsolutePosition(int position)
{
    if (position < 1 || position > m_view.size())
        throw DbError(QStringLiteral("Position %1 is outside the recordset.").arg(position));
    m_pos = position - 1;
}

// Turns the cursor's place in the view into an index into m_rows. With m_view {4, 0, 2} and m_pos
// 1 the answer is 0, which is a real row; only a negative answer means there is none.
int Recordset::currentRow() const
{
    return (m_pos >= 0 && m_pos < m_view.size()) ? m_view[m_pos] : -1;
}

int Recordset::requireCurrent(const char* what) const
{
    const int row = currentRow();
    if (row < 0)
        throw DbError(QStringLiteral("%1: there is no current record (BOF or EOF).").arg(QLatin1String(what)));
    return row;
}

QVariant Recordset::value(int field) const
{
    const int row = requireCurrent("Reading a field");
    if (field < 0 || field >= m_fields.size())
        throw DbError(QStringLiteral("Field position %1 is outside the recordset.").arg(field));
    return m_rows[row].values[field];
}

QVariant Recordset::value(const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("The field %1 is not in the recordset.").arg(field));
    return value(index);
}

QVariant Recordset::originalValue(const QString& field) const
{
    const int row = requireCurrent("Reading an original value");
    const int index = fieldIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("The field %1 is not in the recordset.").arg(field));
    return m_rows[row].stored()[index];
}

void Recordset::setValue(int field, const QVariant& value)
{
    const int row = requireCurrent("Writing a field");
    if (field < 0 || field >= m_fields.size())
        throw DbError(QStringLiteral("Field position %1 is outside the recordset.").arg(field));
    Row& r = m_rows[row];
    if (r.state == RowState::Unchanged)
        setState(row, RowState::Modified);  // keeps the stored values before this one changes
    r.values[field] = value;
    r.edited = nextEditStamp();
    // The bit array gets its size at the first write to a row, so rows that are never edited carry
    // none.
    if (r.touched.size() != m_fields.size())
        r.touched.resize(m_fields.size());
    // The bit says the field was set, not that it differs. writeRows() looks at marked fields only
    // and compares each with its stored value, so setting a field back to what was read writes
    // nothing for it.
    r.touched.setBit(field);
}

void Recordset::setValue(const QString& field, const QVariant& value)
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("The field %1 is not in the recordset.").arg(field));
    setValue(index, value);
}

Recordset::RowState Recordset::rowState() const
{
    return m_rows[requireCurrent("Reading the row state")].state;
}

quint64 Recordset::editMark()
{
    return g_editStamps.load(std::memory_order_relaxed);
}

// The caller takes editMark() first and asks later: with a mark of 7, an edit stamped 8 answers
// true. The counter is shared, so edits in other recordsets raise later marks but leave this row's
// stamp alone.
bool Recordset::editedSince(quint64 mark) const
{
    return m_rows[requireCurrent("Reading the row's edits")].edited > mark;
}

void Recordset::addNew()
{
    // The row being left is written first. If it is refused, the exception comes before the new
    // row exists.
    if (m_live)
        update();
    Row row;
    row.values.resize(m_fields.size());
    // setState() copies no stored values for an added row, so the nulls are laid out here, as wide
    // as the field list.
    row.original.resize(m_fields.size());
    row.edited = nextEditStamp();
    m_rows.append(row);
    // Follows the append because setState() looks the row up by its index and enters that index in
    // m_pending.
    setState(int(m_rows.size()) - 1, RowState::Added);
    // A new row stays visible whatever the filter says until the view is rebuilt, as in ADO.
    m_view.append(int(m_rows.size()) - 1);
    m_pos = int(m_view.size()) - 1;
}

// Does nothing on a recordset that is not live; its edits stay pending for writeBack().
void Recordset::update()
{
    if (!m_live)
        return;
    const int row = currentRow();
    if (row < 0 || m_rows[row].state == RowState::Unchanged)
        return;
    Transaction tx(*m_live);
    writeRows(*m_live, {row});
    tx.commit();
    // Only after the commit: writeRows() needs the state to choose its statement, and if the write
    // or the commit throws, the row must still count as changed.
    setState(row, RowState::Unchanged);
}

void Recordset::cancelUpdate()
{
    const int row = currentRow();
    if (row < 0)
        return;
    Row& r = m_rows[row];
    // A new row has no values as read to go back to, so it is taken out altogether. Rows behind it
    // then change their index, which is why the view is rebuilt.
    if (r.state == RowState::Added) {
        removeRow(row);
        rebuildView();
        return;
    }
    // Has to come before setState(), which clears the kept values once the row is Unchanged.
    r.values = r.stored();
    setState(row, RowState::Unchanged);
}

void Recordset::deleteCurrent()
{
    const int row = requireCurrent("Deleting a record");
    Row& r = m_rows[row];
    bool removed = false;
    if (m_live) {
        // An added row that was never written is not in the table, so there is nothing to delete
        // there and it only leaves memory.
        if (r.state != RowState::Added) {
            const RowState before = r.state;
            // The state is set first because writeRows() chooses between INSERT, UPDATE and DELETE
            // by it.
            setState(row, RowState::Deleted);
            try {
                Transaction tx(*m_live);
                writeRows(*m_live, {row});
                tx.commit();
            } catch (...) {
                setState(row, before);  // the refused row stays as it was, not half-deleted
                throw;
            }
        }
        removeRow(row);
        removed = true;
    } else if (r.state == RowState::Added) {
        removeRow(row);
        removed = true;
    } else {
        setState(row, RowState::Deleted);
    }
    // The place is kept because rebuildView() moves the cursor. Put back below, it falls on the
    // row that followed the deleted one, or past the end when the last row was deleted.
    const int pos = m_pos;
    if (m_filter || !m_sort.trimmed().isEmpty()) {
        rebuildView();
    } else {
        // Without a filter or sort the view is every row in order: drop the one entry, so that
        // deleting many rows does not rebuild the view each time.
        m_view.remove(pos);
        // Only a row taken out of m_rows shifts the ones behind it: with row 2 removed, a view of
        // {0, 1, 3, 4} becomes {0, 1, 2, 3}. A row merely marked Deleted keeps its index until
        // acceptChanges().
        if (removed)
            for (int& index : m_view)
                if (index > row)
                    --index;
    }
    m_pos = qMin(pos, int(m_view.size()));
}

// Keeps two rules: a row is listed in m_pending exactly while it is not Unchanged, and its values
// as read are copied at the moment it leaves Unchanged for anything but Added. A row going from
// Modified to Deleted keeps that first copy, so the delete still compares with what was read and
// not with the edits.
void Recordset::setState(int row, RowState state)
{
    Row& r = m_rows[row];
    if (r.state == state)
        return;
    if (r.state == RowState::Unchanged) {
        m_pending.append(row);
        if (state != RowState::Added)
            r.original = r.values;
    } else if (state == RowState::Unchanged) {
        m_pending.removeOne(row);
        r.original.clear();
        r.touched.clear();
    }
    r.state = state;
}

// Moves the pending indices behind the row down by one: with row 2 removed, {1, 4} becomes {1, 3}.
// The view is left as it was, so the caller must rebuild it or shift it in the same way.
void Recordset::removeRow(int row)
{
    if (m_rows[row].state != RowState::Unchanged)
        m_pending.removeOne(row);
    m_rows.remove(row);
    for (int& index : m_pending)
        if (index > row)
            --index;
}

void Recordset::setFilter(const QString& expression)
{
    if (expression.trimmed().isEmpty()) {
        clearFilter();
        return;
    }
    // Parsing comes first, so an invalid expression throws while the old filter and view are still
    // in place.
    setFilter(parseFilter(expression));
}

// The predicate is kept and run again at each rebuild of the view, so whatever it refers to must
// live as long as the filter does.
void Recordset::setFilter(std::function<bool(const RowRef&)> predicate)
{
    m_filter = std::move(predicate);
    rebuildView();
    m_pos = 0;
}

void Recordset::clearFilter()
{
    m_filter = nullptr;
    rebuildView();
    m_pos = 0;
}

namespace {

struct SortKey {
    QString name;
    bool descending = false;
};

// "COL [ASC|DESC], ..." where a name may be "quoted" or [bracketed], as an ORDER BY text has it.
QVector<SortKey> parseSort(const QString& sort)
{
    // For example, Name, [Unit Price] desc gives two keys: Name ascending and Unit Price
    // descending. Blank text gives no keys, which the callers take as no sort.
    QVector<SortKey> keys;
    const int n = int(sort.size());
    int i = 0;
    auto skipSpace = [&] {
        while (i < n && sort[i].isSpace())
            ++i;
    };
    while (true) {
        skipSpace();
        if (i >= n)
            break;
        SortKey key;
        if (sort[i] == '"' || sort[i] == '[') {
            const QChar close = sort[i] == '"' ? QChar('"') : QChar(']');
            ++i;
            while (i < n) {
                if (sort[i] == close) {
                    // Inside quotes a doubled quote stands for one, so "a""b" names a"b. Brackets
                    // have no such escape, and the name ends at the first closing bracket.
                    if (close == '"' && i + 1 < n && sort[i + 1] == '"') {
                        key.name += close;
                        i += 2;
                        continue;
                    }
                    break;
                }
                key.name += sort[i++];
            }
            if (i >= n)
                throw DbError(QStringLiteral("The sort order \"%1\" has an unclosed name.").arg(sort));
            ++i;
        } else {
            while (i < n && !sort[i].isSpace() && sort[i] != ',')
                key.name += sort[i++];
        }
        skipSpace();
        QString word;
        while (i < n && !sort[i].isSpace() && sort[i] != ',')
            word += sort[i++];
        // Any other word, or none, means ascending; whatever else stands before the next comma is
        // skipped.
        key.descending = word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        while (i < n && sort[i] != ',')
            ++i;
        // Steps over the comma. At the end of the text this goes one past n, which the test at the
        // top of the loop allows for.
        ++i;
        // An entry without a name, as between two commas, is dropped.
        if (!key.name.isEmpty())
            keys.append(key);
    }
    return keys;
}

} // namespace

void Recordset::setSort(const QString& sort)
{
    // All names are checked before m_sort changes, so an unknown field leaves the old sort in
    // force. rebuildView() depends on this, as it uses the column positions without testing for
    // -1.
    for (const SortKey& key : parseSort(sort))
        if (fieldIndex(key.name) < 0)
            throw DbError(QStringLiteral("The sort field %1 is not in the recordset.").arg(key.name));
    m_sort = sort;
    // The stored index is remembered and looked up in the new order, so the cursor stays on the
    // same record although its position may change.
    const int keep = currentRow();
    rebuildView(keep);
}

namespace {

// Orders `rows` (indices into the stored rows) by the sort keys, keeping the order of rows equal
// in every key, as a stable sort does. `tied` tells whether any two rows are equal in every key
// (or may be: with a key whose values do not order plainly, it is always set).
template <class ValueAt>
void sortRowIndices(QVector<int>& rows, const QVector<SortKey>& keys, const QVector<int>& columns,
                    const ValueAt& valueAt, bool* tied)
{
    if (tied)
        *tied = false;
    if (keys.isEmpty() || rows.size() < 2)
        return;
    // Each key value is read (text parsed as a number or date) once, not on every comparison.
    const qsizetype width = keys.size();
    // One flat array, row after row: key k of the row at place v lies at v * width + k. With two
    // keys, the second key of the third row is at 2 * 2 + 1 = 5.
    std::vector<SortValue> decoded(size_t(rows.size() * width));
    std::deque<QDateTime> dateValues;
    // A key orders plainly when its values are all numbers, all dates or all other texts (nulls
    // aside) and no number is NaN: only then is "a before b" transitive. Numbers beside texts
    // compare by value with each other and as text with the rest, which can go round in a circle.
    bool plain = true;
    for (qsizetype k = 0; k < width; ++k) {
        bool numbers = false, dates = false, texts = false;
        for (qsizetype v = 0; v < rows.size(); ++v) {
            SortValue& d = decoded[size_t(v * width + k)];
            d = decodeForSort(valueAt(rows[v], columns[k]), dateValues);
            if (d.null)
                continue;
            if (d.date)
                dates = true;
            else if (d.isNumber)
                numbers = true, plain = plain && !std::isnan(d.number);
            else
                texts = true;
        }
        // An example of such a circle: 9 comes before 10 by value, 10 before "5x" as text, and
        // "5x" before 9 as text.
        plain = plain && int(numbers) + int(dates) + int(texts) <= 1;
    }
    // <0, 0 or >0 as the row at a comes before, with or after the row at b.
    const auto compare = [&](qsizetype a, qsizetype b) {
        // The first key that differs decides; a later key counts only while the ones before it
        // tie.
        for (qsizetype k = 0; k < width; ++k) {
            const int c = compareDecoded(decoded[size_t(a * width + k)], decoded[size_t(b * width + k)]);
            if (c != 0)
                return keys[k].descending ? -c : c;
        }
        return 0;
    };
    // Comparing neighbours proves the whole list is in order only if the order is transitive, so
    // the short cut is limited to plain keys.
    if (plain) {
        // Rows read in key order are common: one pass tells, and a stable sort would leave them so.
        bool ordered = true;
        bool equal = false;
        for (qsizetype v = 1; v < rows.size() && ordered; ++v) {
            const int c = compare(v - 1, v);
            ordered = c <= 0;
            equal = equal || c == 0;
        }
        if (ordered) {
            if (tied)
                *tied = equal;
            return;
        }
    }
    // `order` holds places in `rows`, because the decoded values are laid out by place. The sorted
    // places are then turned back into stored indices: rows {7, 3, 5} with order {1, 2, 0} become
    // {3, 5, 7}.
    std::vector<int> order(size_t(rows.size()));
    for (qsizetype v = 0; v < rows.size(); ++v)
        order[size_t(v)] = int(v);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    QVector<int> sorted;
    sorted.reserve(rows.size());
    for (const int v : order)
        sorted.append(rows[v]);
    if (tied) {
        // In a plain order rows equal in every key end up side by side.
        *tied = !plain;
        for (size_t v = 1; v < order.size() && !*tied; ++v)
            *tied = compare(order[v - 1], order[v]) == 0;
    }
    rows = std::move(sorted);
}

} // namespace

// Rows marked Deleted are dropped before the filter is asked about them. The answer is in stored
// order, so rows that tie in the stable sort that follows keep the order they are stored in.
QVector<int> Recordset::shownRows() const
{
    QVector<int> rows;
    rows.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].state == RowState::Deleted)
            continue;
        if (m_filter && !m_filter(RowRef(*this, i)))
            continue;
        rows.append(i);
    }
    return rows;
}

// Filters first and then sorts what is left. keepRow is an index into m_rows, not a place in the
// view; the cursor goes to that row if it is still shown, and otherwise to the first row.
void Recordset::rebuildView(int keepRow)
{
    m_view = shownRows();
    const QVector<SortKey> sortKeys = parseSort(m_sort);
    if (!sortKeys.isEmpty()) {
        QVector<int> columns;
        for (const SortKey& key : sortKeys)
            columns.append(fieldIndex(key.name));
        const QVector<Row>& stored = m_rows;
        sortRowIndices(m_view, sortKeys, columns,
                       [&stored](int row, int column) -> const QVariant& { return stored[row].values[column]; },
                       nullptr);
    }
    m_pos = 0;
    if (keepRow >= 0) {
        const int at = int(m_view.indexOf(keepRow));
        if (at >= 0)
            m_pos = at;
    }
}

// Works out the order a sort would give without changing the view, the cursor or the sort in
// force. The current filter still applies, and the answer holds stored indices, as storedValue()
// takes them.
QVector<int> Recordset::sortedRows(const QString& sort, bool* tied) const
{
    const QVector<SortKey> keys = parseSort(sort);
    QVector<int> columns;
    for (const SortKey& key : keys) {
        const int column = fieldIndex(key.name);
        if (column < 0)
            throw DbError(QStringLiteral("The sort field %1 is not in the recordset.").arg(key.name));
        columns.append(column);
    }
    QVector<int> rows = shownRows();
    sortRowIndices(rows, keys, columns,
                   [this](int row, int column) -> const QVariant& { return m_rows[row].values[column]; }, tied);
    return rows;
}

// The values lie flat, `stride` to a row, and the first `width` columns of each row are its keys,
// all ascending. With stride 3 and width 2, row 4 has its keys at 12 and 13. `width` must not
// exceed `stride`, or keys would be read from the following row. A stride of 0 or less gives no
// rows.
QVector<int> rowSetOrder(const QVector<QVariant>& values, int stride, int width)
{
    QVector<int> rows(stride > 0 ? int(values.size() / stride) : 0);
    for (int r = 0; r < rows.size(); ++r)
        rows[r] = r;
    const QVector<SortKey> keys(width);
    QVector<int> columns(width);
    for (int k = 0; k < width; ++k)
        columns[k] = k;
    sortRowIndices(rows, keys, columns,
                   [&values, stride](int row, int column) -> const QVariant& { return values[qsizetype(row) * stride + column]; },
                   nullptr);
    return rows;
}

bool Recordset::find(const QString& criteria, int skip, bool forward)
{
    // Parsed before the cursor moves, so invalid criteria throw with the current row unchanged.
    const auto predicate = parseFilter(criteria);
    // With skip 0 the current row itself is tested; with skip 1 a search from place 5 starts at 6
    // going forward and at 4 going back.
    int pos = m_pos + (forward ? skip : -skip);
    while (pos >= 0 && pos < m_view.size()) {
        if (predicate(RowRef(*this, m_view[pos]))) {
            m_pos = pos;
            return true;
        }
        pos += forward ? 1 : -1;
    }
    // Without a match the cursor stands outside the view, at EOF after a forward search and at BOF
    // after a backward one, so there is no current row until it is moved.
    m_pos = forward ? int(m_view.size()) : -1;
    return false;
}

bool Recordset::hasPendingChanges() const
{
    return pendingCount() > 0;
}

int Recordset::pendingCount() const
{
    return int(m_pending.size());
}

void Recordset::acceptChanges()
{
    // Only changed rows are touched; the view is rebuilt only when rows go or a filter or sort
    // may place a changed row elsewhere, so accepting costs what changed.
    if (m_pending.isEmpty())
        return;
    int deleted = 0;
    const int current = currentRow();
    // Counts the deleted rows in front of the current one, because erasing them moves it down by
    // as many: current row 5 with rows 1 and 3 deleted becomes row 3. This holds because remove_if
    // keeps the remaining rows in their order.
    int currentShift = 0;
    for (const int i : std::as_const(m_pending)) {
        Row& r = m_rows[i];
        if (r.state == RowState::Deleted) {
            ++deleted;
            if (i < current)
                ++currentShift;
            continue;
        }
        r.original.clear();
        r.touched.clear();
        r.state = RowState::Unchanged;
    }
    // Cleared before the erase, after which its indices would point at other rows.
    m_pending.clear();
    if (deleted == 0 && !m_filter && m_sort.trimmed().isEmpty())
        return;
    if (deleted > 0)
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                    [](const Row& r) { return r.state == RowState::Deleted; }),
                     m_rows.end());
    const int newCurrent = current >= 0 ? current - currentShift : -1;
    const int pos = m_pos;
    rebuildView(newCurrent);
    // There was no current row before, so the old place is kept, cut to the new size. A cursor at
    // EOF thus stays at EOF and does not jump to the first row as rebuildView() leaves it.
    if (newCurrent < 0)
        m_pos = qMin(pos, int(m_view.size()));
}

namespace {

// What a write-back needs to know about its table, looked up once per write.
struct WritePlan {
    QString table;            // stored name, quoted
    QVector<int> fields;      // recordset fields that are columns of the table
    QStringList columns;      // their column names, quoted
    QStringList keyNames;     // key columns as stored, in key order
    QVector<int> keyFields;   // the field holding each key column, -1 when the recordset lacks it
};

} // namespace

// Maps the fields to columns of the base table, works out the key and as-read conditions, then
// runs one statement for each changed row it is given. The caller opens and commits the
// transaction and settles the row states afterwards, so after a failure the rows still count as
// changed. The only thing altered in a row here is a null that the table replaced with its
// default.
void Recordset::writeRows(Connection& connection, const QVector<int>& rows)
{
    if (m_sourceTable.isEmpty())
        throw DbError(QStringLiteral("The recordset has no base table to write to."));
    const QString stored = connection.canonicalTable(m_sourceTable);
    if (stored.isEmpty())
        throw DbError(QStringLiteral("The table %1 does not exist; its rows cannot be written back.").arg(m_sourceTable));
    const QVector<ColumnInfo> schema = connection.columns(stored);

    WritePlan plan;
    plan.table = quoteIdentifier(stored);
    QVector<bool> defaulted;  // per planned column: the table gives it a value when an insert leaves it out
    // Rows built in memory for a named table carry no origins: every field is a column of it.
    const bool inMemory = std::all_of(m_fields.begin(), m_fields.end(),
                                      [](const FieldInfo& f) { return f.baseTable.isEmpty(); });
    for (int i = 0; i < m_fields.size(); ++i) {
        const FieldInfo& f = m_fields[i];
        if (!inMemory && f.baseTable.compare(m_sourceTable, Qt::CaseInsensitive) != 0)
            continue;  // a joined column or an expression
        // The base column differs from the field name when the query renamed it: for Name AS Title
        // the field is Title, but the write has to go to Name.
        QString column = (inMemory || f.baseColumn.isEmpty()) ? f.name : f.baseColumn;
        bool hasDefault = false;
        for (const ColumnInfo& c : schema)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                // The schema's spelling is taken over because the key columns are found further
                // down by exact comparison of the quoted names.
                column = c.name;
                hasDefault = !c.defaultValue.isNull() && !c.defaultValue.toString().isEmpty();
            }
        // This list, plan.fields and plan.columns grow together, so one index j means the same
        // column in all three. The indices in `compared`, `used` and `leftToDefault` are such j,
        // not field positions.
        defaulted << hasDefault;
        plan.fields << i;
        plan.columns << quoteIdentifier(column);
    }
    QVector<ColumnInfo> keys;
    for (const ColumnInfo& c : schema)
        if (c.primaryKeyPosition > 0)
            keys << c;
    if (keys.isEmpty())
        throw DbError(QStringLiteral("The table %1 has no primary key; its rows cannot be written back.")
                          .arg(m_sourceTable));
    std::sort(keys.begin(), keys.end(),
              [](const ColumnInfo& a, const ColumnInfo& b) { return a.primaryKeyPosition < b.primaryKeyPosition; });
    for (const ColumnInfo& key : keys) {
        // Stays -1 when the recordset did not read this key column. That becomes an error only for
        // a row to be updated or deleted, as an insert has no key condition.
        int field = -1;
        for (int j = 0; j < plan.fields.size() && field < 0; ++j)
            if (plan.columns[j] == quoteIdentifier(key.name))
                field = plan.fields[j];
        plan.keyNames << key.name;
        plan.keyFields << field;
    }
    QStringList keyTerms;
    for (const QString& key : plan.keyNames)
        keyTerms << quoteIdentifier(key) + QStringLiteral(" = ?");
    const QString keyWhere = keyTerms.join(QStringLiteral(" AND "));
    // Rows read before this transaction began may have been changed by anyone since: an update
    // or delete then also requires every column read to hold what was read, so that a row whose
    // other figures changed underneath is refused rather than completed from a stale copy. A row
    // read in this same transaction can only have been changed by this action itself.
    const bool guarded = !(m_readConnection == &connection && m_readTransaction != 0
                           && m_readTransaction == connection.currentTransaction());
    // The key terms already compare the key columns.
    QVector<int> compared;
    for (int j = 0; j < plan.fields.size(); ++j)
        if (!plan.keyFields.contains(plan.fields[j]))
            compared << j;
    // Each value as read is bound once, as parameter `first` onwards, and named twice.
    auto asReadTerms = [&](int first) {
        QString where = keyWhere;
        // IS is used and not =, because in SQL a null = null comparison is not true, and a column
        // that was read as null would then never match.
        for (const int j : compared)
            where += QStringLiteral(" AND (%1 IS ?%2 OR tv_same_as_read(%1, ?%2, %3))")
                         .arg(plan.columns[j])
                         .arg(first++)
                         .arg(int(m_fields[plan.fields[j]].type));
        return where;
    };

    // One prepared statement per kind and column set; freed before the caller ends its transaction.
    std::map<QByteArray, std::unique_ptr<PreparedStatement>> statements;
    auto reportedRow = [&](int rowIndex) {
        // Errors name a row by its place in the view, counted from 1. A row that is not in the
        // view is named by its place among the stored rows instead.
        const int position = int(m_view.indexOf(rowIndex)) + 1;
        return position > 0 ? position : rowIndex + 1;
    };

    QVariantList params;
    // The key under which a prepared statement is kept: a letter for the kind, the raw bytes of
    // each used column index, and 'G' when the as-read conditions are added. Rows of equal shape
    // share one SQL text, so whatever alters that text for a row must enter the shape too.
    QByteArray shape;
    QVector<int> used;
    QVector<int> leftToDefault;
    for (const int rowIndex : rows) {
        Row& row = m_rows[rowIndex];
        if (row.state == RowState::Unchanged)
            continue;
        params.clear();
        used.clear();
        shape.clear();
        if (row.state == RowState::Added) {
            leftToDefault.clear();
            for (int j = 0; j < plan.fields.size(); ++j) {
                // Nulls are left out of an insert, so that the table's own default can apply.
                // Columns that have one are noted, to be read back after the insert.
                if (!isNullValue(row.values[plan.fields[j]]))
                    used << j;
                else if (defaulted[j])
                    leftToDefault << j;
            }
            shape += 'I';
        } else if (row.state == RowState::Modified) {
            for (int j = 0; j < plan.fields.size(); ++j) {
                if (plan.fields[j] >= row.touched.size() || !row.touched.testBit(plan.fields[j]))
                    continue;  // never set, so still as read
                const QVariant& now = row.values[plan.fields[j]];
                const QVariant& was = row.stored()[plan.fields[j]];
                // A typed null can compare equal to an empty text although the table tells the two
                // apart, so being null is compared separately.
                if (!(now == was && isNullValue(now) == isNullValue(was)))
                    used << j;
            }
            // The fields that were set hold again what was read, so no statement is needed for
            // this row.
            if (used.isEmpty())
                continue;
            shape += 'U';
        } else {
            shape += 'D';
        }
        // Parameters must follow the order of the marks in the SQL: new values first, then the key
        // values, then the values as read.
        for (const int j : used) {
            shape.append(reinterpret_cast<const char*>(&j), sizeof j);
            params << row.values[plan.fields[j]];
        }
        if (row.state != RowState::Added) {
            for (int k = 0; k < plan.keyFields.size(); ++k) {
                if (plan.keyFields[k] < 0)
                    throw DbError(QStringLiteral("The key column %1 of %2 is not in the recordset.")
                                      .arg(plan.keyNames[k], m_sourceTable),
                                  {}, {}, reportedRow(rowIndex));
                // The key is bound as it was read, not as it is now. If it was edited from 5 to 8,
                // the statement sets 8 on the row whose key is still 5.
                params << row.stored()[plan.keyFields[k]];
            }
            if (guarded) {
                shape += 'G';
                for (const int j : compared)
                    params << row.stored()[plan.fields[j]];
            }
        }
        auto sqlText = [&] {
            QStringList names;
            for (const int j : used)
                names << plan.columns[j];
            switch (row.state) {
            case RowState::Added: {
                // When all the planned fields are null there are no names to list, and SQLite does
                // not accept an empty column list.
                if (names.isEmpty())
                    return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(plan.table);
                const QStringList marks(names.size(), QStringLiteral("?"));
                return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(plan.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            }
            case RowState::Modified:
                // The separator puts a mark after each name but the last, whose mark stands in the
                // text: A and B give A = ?, B = ?. The as-read parameters are numbered from the
                // first free place: with one changed column and one key column these take 1 and 2,
                // so the conditions start at ?3.
                return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                    .arg(plan.table, names.join(QStringLiteral(" = ?, ")),
                         guarded ? asReadTerms(int(used.size() + plan.keyNames.size()) + 1) : keyWhere);
            default:
                return QStringLiteral("DELETE FROM %1 WHERE %2")
                    .arg(plan.table, guarded ? asReadTerms(int(plan.keyNames.size()) + 1) : keyWhere);
            }
        };
        auto refused = [&](const QString& why, const QString& sql) {
            const int reported = reportedRow(rowIndex);
            return DbError(QStringLiteral("Record %1 of %2 was refused.").arg(reported).arg(m_sourceTable), why, sql,
                           reported);
        };
        int changed = 0;
        QString sql;
        try {
            // The SQL is built and prepared only for the first row of a shape. If 500 rows had
            // just their price changed, one UPDATE is prepared and run 500 times.
            auto found = statements.find(shape);
            if (found == statements.end())
                found = statements.emplace(shape, std::make_unique<PreparedStatement>(connection, sqlText())).first;
            sql = found->second->sql();
            changed = found->second->execute(params);
        } catch (const DbError& e) {
            // Passed on as it is, so that the caller can still tell it by its kind; the error made
            // by `refused` is not given that kind.
            if (e.kind() == DbError::Kind::InUse)
                throw;
            throw refused(e.databaseText(), e.sql());
        }
        // Nothing matched: another user or program changed or removed the row since it was read.
        if (changed != 1 && row.state != RowState::Added)
            throw DbError(rowChangedUnderneathText(), {}, sql, reportedRow(rowIndex), DbError::Kind::Conflict);
        if (changed != 1)
            throw refused(QStringLiteral("the row was not added"), sql);
        // The row holds what the table made of the columns it left out, so that a later write
        // finds it as read.
        if (row.state == RowState::Added && !leftToDefault.isEmpty()) {
            QStringList names;
            for (const int j : leftToDefault)
                names << plan.columns[j];
            // Has to be asked before another insert runs on the connection, as it answers for the
            // latest one. The lookup cannot miss, because this row has just run the statement of
            // this shape.
            const qint64 added = statements.find(shape)->second->lastInsertRowid();
            const Recordset made = connection.query(
                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(QStringLiteral(", ")), plan.table),
                {added});
            // Column k of the answer belongs to leftToDefault[k], as the names were listed in that
            // order. Unless exactly one row came back, the nulls stay.
            for (int k = 0; k < leftToDefault.size() && made.storedRowCount() == 1; ++k)
                row.values[plan.fields[leftToDefault[k]]] = made.storedValue(0, k);
        }
    }
}

void Recordset::writeBack(Connection& connection)
{
    // Only changed rows are visited; deletes go first, so a row deleted and re-added with the
    // same key does not collide.
    if (m_pending.isEmpty())
        return;
    // A sorted copy, so m_pending itself keeps its order while the rows are written.
    QVector<int> rows = m_pending;
    std::sort(rows.begin(), rows.end(), [this](int a, int b) {
        const bool aDeleted = m_rows[a].state == RowState::Deleted;
        const bool bDeleted = m_rows[b].state == RowState::Deleted;
        // Within each group the rows go in stored order: pending {4, 1, 3} with row 3 deleted is
        // written as 3, 1, 4.
        return aDeleted != bDeleted ? aDeleted : a < b;
    });
    Transaction tx(connection);
    writeRows(connection, rows);
    tx.commit();
    // Runs only after the commit. If a row is refused, the exception skips this step and all the
    // changed rows remain pending for another attempt.
    acceptChanges();
}

// ---- filter expressions -------------------------------------------------------------

namespace {

// For text, dates and bracketed names, `text` holds the content without the marks around it.
struct Token {
    enum Kind { Ident, Number, String, Date, Op, LParen, RParen, End } kind;
    QString text;
};

// A recursive descent parser with one method per level: OR binds loosest, then AND, then NOT, then
// a comparison or an expression in parentheses. A = 1 OR B = 2 AND C = 3 is thus read as A = 1 OR
// (B = 2 AND C = 3). Each method answers a predicate, and the levels above wrap it in their own.
class FilterParser {
public:
    explicit FilterParser(const QString& text) : m_text(text) { tokenize(); }

    std::function<bool(const RowRef&)> parse()
    {
        auto e = parseOr();
        // The whole text must be used up: A = 1 B parses as a comparison and then stops at B,
        // which is refused and not silently ignored.
        if (peek().kind != Token::End)
            fail(QStringLiteral("unexpected '%1'").arg(peek().text));
        return e;
    }

private:
    using Pred = std::function<bool(const RowRef&)>;

    [[noreturn]] void fail(const QString& why) const
    {
        throw DbError(QStringLiteral("The filter \"%1\" is not valid: %2.").arg(m_text, why));
    }

    void tokenize()
    {
        int i = 0;
        const int n = int(m_text.size());
        while (i < n) {
            const QChar c = m_text[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == '(') {
                m_tokens.append({Token::LParen, "("});
                ++i;
            } else if (c == ')') {
                m_tokens.append({Token::RParen, ")"});
                ++i;
            } else if (c == '\'' || c == '"') {
                QString s;
                ++i;
                while (true) {
                    if (i >= n)
                        fail(QStringLiteral("unterminated text"));
                    if (m_text[i] == c) {
                        // A doubled quote inside the text stands for one, so 'it''s' gives it's.
                        // Only the kind of quote that opened the text needs doubling.
                        if (i + 1 < n && m_text[i + 1] == c) {
                            s += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    s += m_text[i++];
                }
                m_tokens.append({Token::String, s});
            } else if (c == '#') {
                const int end = int(m_text.indexOf('#', i + 1));
                if (end < 0)
                    fail(QStringLiteral("unterminated date"));
                m_tokens.append({Token::Date, m_text.mid(i + 1, end - i - 1)});
                i = end + 1;
            } else if (c == '<' || c == '>' || c == '=' || c == '!') {
                QString op(c);
                if (i + 1 < n && (m_text[i + 1] == '=' || (c == '<' && m_text[i + 1] == '>')))
                    op += m_text[++i];
                ++i;
                m_tokens.append({Token::Op, op == "!=" ? QStringLiteral("<>") : op});
            } else if (c.isDigit() || ((c == '-' || c == '.') && i + 1 < n && m_text[i + 1].isDigit())) {
                // The scan is loose and would take 1.2.3 as one token; literal() then refuses it
                // as a bad number.
                int j = i + 1;
                while (j < n && (m_text[j].isDigit() || m_text[j] == '.' || m_text[j] == 'e' || m_text[j] == 'E'))
                    ++j;
                m_tokens.append({Token::Number, m_text.mid(i, j - i)});
                i = j;
            } else if (c == '[') {
                // Brackets admit names that hold spaces or signs, such as [Unit Price].
                const int end = int(m_text.indexOf(']', i + 1));
                if (end < 0)
                    fail(QStringLiteral("unterminated name"));
                m_tokens.append({Token::Ident, m_text.mid(i + 1, end - i - 1)});
                i = end + 1;
            } else if (c.isLetter() || c == '_') {
                int j = i + 1;
                // A point belongs to the name, so T.Price is one token and is looked up whole as a
                // field name.
                while (j < n && (m_text[j].isLetterOrNumber() || m_text[j] == '_' || m_text[j] == '.'))
                    ++j;
                m_tokens.append({Token::Ident, m_text.mid(i, j - i)});
                i = j;
            } else {
                fail(QStringLiteral("unexpected character '%1'").arg(c));
            }
        }
        // The end mark lets peek() and next() go without a bounds check. next() can consume it,
        // but the callers that may meet it there find the wrong kind and throw before reading on.
        m_tokens.append(Token{Token::End, QString()});
    }

    const Token& peek() const { return m_tokens[m_at]; }
    Token next() { return m_tokens[m_at++]; }
    // Steps on only when the word matches, so callers can try one keyword after another. Keywords
    // are ordinary Ident tokens and are told apart only here, by where the grammar expects them.
    bool keyword(const char* word)
    {
        if (peek().kind == Token::Ident && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            ++m_at;
            return true;
        }
        return false;
    }

    Pred parseOr()
    {
        Pred left = parseAnd();
        while (keyword("OR")) {
            Pred right = parseAnd();
            // The closure copies the old `left` before replacing it, so a OR b OR c becomes (a OR
            // b) OR c. The right side is not run on a row for which the left is already true.
            left = [left, right](const RowRef& r) { return left(r) || right(r); };
        }
        return left;
    }

    Pred parseAnd()
    {
        Pred left = parseNot();
        while (keyword("AND")) {
            Pred right = parseNot();
            left = [left, right](const RowRef& r) { return left(r) && right(r); };
        }
        return left;
    }

    Pred parseNot()
    {
        if (keyword("NOT")) {
            // NOT takes in just the comparison or parenthesis that follows it: NOT A = 1 AND B = 2
            // means (NOT A = 1) AND B = 2. Calling itself allows a repeated NOT.
            Pred inner = parseNot();
            return [inner](const RowRef& r) { return !inner(r); };
        }
        if (peek().kind == Token::LParen) {
            next();
            Pred inner = parseOr();
            if (next().kind != Token::RParen)
                fail(QStringLiteral("missing ')'"));
            return inner;
        }
        return parseComparison();
    }

    QVariant literal()
    {
        const Token t = next();
        switch (t.kind) {
        case Token::Number: {
            bool ok = false;
            const double d = t.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("bad number '%1'").arg(t.text));
            return d;
        }
        case Token::String: return t.text;
        case Token::Date: {
            QDateTime dt = QDateTime::fromString(t.text, Qt::ISODate);
            // ISO form is tried first, then month before day: 3/4 followed by a year is the fourth
            // of March.
            if (!dt.isValid())
                dt = QDateTime::fromString(t.text, QStringLiteral("M/d/yyyy"));
            if (!dt.isValid())
                fail(QStringLiteral("bad date '%1'").arg(t.text));
            return dt;
        }
        case Token::Ident:
            if (t.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return QVariant();
            // TRUE stands for the number -1, so compareValues() finds it equal to a stored -1 and
            // not to a 1.
            if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                return -1;
            if (t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
                return 0;
            // Any other name fails below: the right side of a comparison must be a literal, so two
            // fields cannot be compared with each other.
            break;
        default: break;
        }
        fail(QStringLiteral("a value was expected"));
    }

    Pred parseComparison()
    {
        const Token name = next();
        if (name.kind != Token::Ident)
            fail(QStringLiteral("a field name was expected"));
        const QString field = name.text;
        if (keyword("IS")) {
            const bool negate = keyword("NOT");
            if (!keyword("NULL"))
                fail(QStringLiteral("NULL was expected"));
            return [field, negate](const RowRef& r) { return isNullValue(r.value(field)) != negate; };
        }
        if (keyword("LIKE")) {
            const QVariant pattern = literal();
            // Escaping first makes the other signs stand for themselves; the wildcards are then
            // put back, * and % for any run of characters, ? and _ for a single one. A%.1 is
            // escaped to A\%\.1 and ends as A.*\.1. The underscore is replaced without a backslash
            // because escape() leaves it alone.
            QString rx = QRegularExpression::escape(pattern.toString());
            rx.replace(QLatin1String("\\*"), QLatin1String(".*"))
                .replace(QLatin1String("\\%"), QLatin1String(".*"))
                .replace(QLatin1String("_"), QLatin1String("."))
                .replace(QLatin1String("\\?"), QLatin1String("."));
            // Anchored, so the pattern must cover the whole value: LIKE 'ab' does not match "cab".
            // The expression is built once here and not for each row.
            const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                        QRegularExpression::CaseInsensitiveOption);
            return [field, re](const RowRef& r) {
                const QVariant v = r.value(field);
                // A null matches no pattern, not even a lone *.
                return !isNullValue(v) && re.match(v.toString()).hasMatch();
            };
        }
        const Token op = next();
        if (op.kind != Token::Op)
            fail(QStringLiteral("a comparison was expected after %1").arg(field));
        const QVariant value = literal();
        const QString o = op.text;
        return [field, o, value](const RowRef& r) {
            const QVariant v = r.value(field);
            // Nulls follow rules of their own here, unlike in SQL: = holds when both sides are
            // null, <> when exactly one is, and the ordering operators never hold against a null.
            if (isNullValue(v) || isNullValue(value))
                return o == "=" ? isNullValue(v) && isNullValue(value) : (o == "<>" && isNullValue(v) != isNullValue(value));
            const int c = compareValues(v, value);
            if (o == "=") return c == 0;
            if (o == "<>") return c != 0;
            if (o == "<") return c < 0;
            if (o == ">") return c > 0;
            if (o == "<=") return c <= 0;
            return c >= 0;
        };
    }

    QString m_text;
    QVector<Token> m_tokens;
    int m_at = 0;
};

} // namespace

std::function<bool(const RowRef&)> parseFilter(const QString& expression)
{
    // The parser lives only for this call. The closures in the predicate hold copies of their
    // field names and literals, so nothing in it refers back to the parser.
    FilterParser parser(expression);
    auto predicate = parser.parse();
    return predicate;
}

} // namespace tv
