#include "platform/Recordset.h"

#include "platform/Connection.h"

#include <algorithm>
#include <atomic>

namespace tv {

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

QVariant RowRef::value(const QString& field) const
{
    const int index = m_rs.fieldIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("The field %1 is not in the recordset.").arg(field));
    return m_rs.m_rows[m_row].values[index];
}

QVariant RowRef::value(int field) const
{
    return m_rs.m_rows[m_row].values.value(field);
}

namespace {

// The stamps of edits, one count for every recordset.
std::atomic<quint64> g_editStamps{0};

quint64 nextEditStamp()
{
    return g_editStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

Recordset::Recordset() = default;

Recordset::Recordset(QVector<FieldInfo> fields) : m_fields(std::move(fields)) {}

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
    if (!m_rows.isEmpty())
        throw DbError(QStringLiteral("Fields can only be added to an empty recordset."));
    m_fields.append(info);
}

void Recordset::noteReadIn(const Connection& connection)
{
    m_readConnection = &connection;
    m_readTransaction = connection.currentTransaction();
    m_readStamp = nextEditStamp();
}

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
    m_pos = m_view.isEmpty() ? 0 : int(m_view.size()) - 1;
}

void Recordset::moveNext()
{
    if (m_live)
        update();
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
    if (r.touched.size() != m_fields.size())
        r.touched.resize(m_fields.size());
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

bool Recordset::editedSince(quint64 mark) const
{
    return m_rows[requireCurrent("Reading the row's edits")].edited > mark;
}

void Recordset::addNew()
{
    if (m_live)
        update();
    Row row;
    row.values.resize(m_fields.size());
    row.original.resize(m_fields.size());
    row.edited = nextEditStamp();
    m_rows.append(row);
    setState(int(m_rows.size()) - 1, RowState::Added);
    // A new row stays visible whatever the filter says until the view is rebuilt, as in ADO.
    m_view.append(int(m_rows.size()) - 1);
    m_pos = int(m_view.size()) - 1;
}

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
    setState(row, RowState::Unchanged);
}

void Recordset::cancelUpdate()
{
    const int row = currentRow();
    if (row < 0)
        return;
    Row& r = m_rows[row];
    if (r.state == RowState::Added) {
        removeRow(row);
        rebuildView();
        return;
    }
    r.values = r.stored();
    setState(row, RowState::Unchanged);
}

void Recordset::deleteCurrent()
{
    const int row = requireCurrent("Deleting a record");
    Row& r = m_rows[row];
    bool removed = false;
    if (m_live) {
        if (r.state != RowState::Added) {
            const RowState before = r.state;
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
    const int pos = m_pos;
    if (m_filter || !m_sort.trimmed().isEmpty()) {
        rebuildView();
    } else {
        // Without a filter or sort the view is every row in order: drop the one entry, so that
        // deleting many rows does not rebuild the view each time.
        m_view.remove(pos);
        if (removed)
            for (int& index : m_view)
                if (index > row)
                    --index;
    }
    m_pos = qMin(pos, int(m_view.size()));
}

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
    setFilter(parseFilter(expression));
}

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

bool Recordset::find(const QString& criteria, int skip, bool forward)
{
    const auto predicate = parseFilter(criteria);
    int pos = m_pos + (forward ? skip : -skip);
    while (pos >= 0 && pos < m_view.size()) {
        if (predicate(RowRef(*this, m_view[pos]))) {
            m_pos = pos;
            return true;
        }
        pos += forward ? 1 : -1;
    }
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
    if (newCurrent < 0)
        m_pos = qMin(pos, int(m_view.size()));
}

} // namespace tv
