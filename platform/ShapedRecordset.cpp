/*
 * Builds nested and cross-tabulated row sets in memory by matching key values with linear scans. A
 * shape starts as one level copied from a recordset; grouping puts a new level on top and relating
 * adds the child's levels at the bottom, both on a new object, so the shape called on stays as it
 * was. Levels are tied together only by row indices into the level directly below, which is why
 * whole levels can be copied and stacked without renumbering. Grouping and pivoting share the same
 * key comparison and running sum. The pivot needs two passes, since its columns must be settled
 * before a cell can be added to.
 */
#include "platform/ShapedRecordset.h"

#include "platform/VbFormat.h"

#include <algorithm>

namespace tv {

namespace {

// Takes both a QVariant holding nothing and a typed one holding a null value as Null.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Goes by the stored type, not the number: a double 3.0 or the text "3" is not integral, so either
// turns a sum into a double.
bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A running sum that stays a whole number while every value added is one; Null until a
// value that is not Null is added.
class Adder {
public:
    // Whole numbers are summed in 64 bits until the first other value, which moves the total to a
    // double for good. Adding 2, 3 and then 0.5 gives m_whole 5, then m_real 5.0, then 5.5.
    void add(const QVariant& v)
    {
        // Leaves m_any alone, so a group of nothing but Nulls has the sum Null, not 0.
        if (isNull(v))
            return;
        if (isIntegral(v) && m_integral) {
            m_whole += v.toLongLong();
        } else {
            bool ok = false;
            const double d = vb::CDbl(v, &ok);
            // Throwing here ends the whole grouping or pivot; no partial result is returned.
            if (!ok)
                throw DbError(QStringLiteral("The value %1 cannot be added up.").arg(vb::CStr(v)));
            // The whole part is carried over once. From here on m_integral is false, so later
            // whole numbers also take this branch and m_whole is no longer read.
            if (m_integral) {
                m_real = double(m_whole);
                m_integral = false;
            }
            m_real += d;
        }
        m_any = true;
    }
    QVariant result() const
    {
        if (!m_any)
            return {};
        return m_integral ? QVariant(m_whole) : QVariant(m_real);
    }

private:
    bool m_any = false;
    bool m_integral = true;
    qint64 m_whole = 0;
    double m_real = 0;
};

FieldInfo computedField(const QString& name, FieldType type)
{
    FieldInfo f;
    f.name = name;
    f.type = type;
    return f;
}

// Compares over the length of a, so b must hold at least as many values. Two empty keys are equal,
// which puts all rows in one group when no key is given.
bool sameKeys(const QVector<QVariant>& a, const QVector<QVariant>& b)
{
    for (int i = 0; i < a.size(); ++i)
        if (compareValues(a[i], b[i]) != 0)
            return false;
    return true;
}

} // namespace

ShapedRecordset::ShapedRecordset(const Recordset& rows)
{
    Level level;
    level.fields = rows.fields();
    Recordset copy = rows;  // the caller's position stays where it was
    for (copy.moveFirst(); !copy.eof(); copy.moveNext()) {
        QVector<QVariant> values;
        values.reserve(level.fields.size());
        for (int i = 0; i < level.fields.size(); ++i)
            values.append(copy.value(i));
        level.rows.append(std::move(values));
    }
    // One empty chapter per row, so that relate can assign to children by row index.
    level.children.resize(level.rows.size());
    m_levels.push_back(std::move(level));
}

// A field's own name wins over the "table.column" reading, so a field whose name contains a dot is
// still found by it. Otherwise the text is split at its first dot: "Orders.Id" looks for base
// table Orders and column Id.
int ShapedRecordset::find(const Level& level, const QString& field)
{
    for (int i = 0; i < level.fields.size(); ++i)
        if (level.fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    const int dot = field.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString table = field.left(dot);
        const QString column = field.mid(dot + 1);
        for (int i = 0; i < level.fields.size(); ++i) {
            const FieldInfo& f = level.fields[i];
            // A field without a base column is matched by its own name.
            const QString origin = f.baseColumn.isEmpty() ? f.name : f.baseColumn;
            if (f.baseTable.compare(table, Qt::CaseInsensitive) == 0 && origin.compare(column, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

// The strict way to a level: a bad number throws, whereas rowCount, fieldIndex, children and
// chapter answer with an empty result or -1.
const ShapedRecordset::Level& ShapedRecordset::levelAt(int level) const
{
    if (level < 0 || level >= depth())
        throw DbError(QStringLiteral("The shape has no level %1.").arg(level));
    return m_levels[size_t(level)];
}

const QVector<FieldInfo>& ShapedRecordset::fields(int level) const
{
    return levelAt(level).fields;
}

int ShapedRecordset::rowCount(int level) const
{
    return level >= 0 && level < depth() ? int(m_levels[size_t(level)].rows.size()) : 0;
}

int ShapedRecordset::fieldIndex(int level, const QString& field) const
{
    return level >= 0 && level < depth() ? find(m_levels[size_t(level)], field) : -1;
}

QVariant ShapedRecordset::value(int level, int row, int field) const
{
    const Level& l = levelAt(level);
    // A row or field out of range gives an invalid value, and the lookup by name relies on this:
    // an unknown name arrives here as -1.
    if (row < 0 || row >= l.rows.size() || field < 0 || field >= l.fields.size())
        return {};
    return l.rows[row][field];
}

QVariant ShapedRecordset::value(int level, int row, const QString& field) const
{
    return value(level, row, fieldIndex(level, field));
}

const QVector<int>& ShapedRecordset::children(int level, int row) const
{
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const QVector<int> none;
    if (level < 0 || level >= depth())
        return none;
    const Level& l = m_levels[size_t(level)];
    return row >= 0 && row < l.children.size() ? l.children[row] : none;
}

QString ShapedRecordset::chapter(int level) const
{
    return level >= 0 && level + 1 < depth() ? m_levels[size_t(level)].chapter : QString();
}

Recordset ShapedRecordset::levelRows(int level) const
{
    const Level& l = levelAt(level);
    Recordset rs(l.fields);
    for (const QVector<QVariant>& row : l.rows)
        rs.appendStoredRow(row);
    // Appending comes first, then the rewind, so the caller starts reading at the first row.
    rs.moveFirst();
    return rs;
}

// Finds each row's group by comparing it with the groups so far, so the time grows with rows times
// groups. Keys A, B, A with values 2, 7, 3 give the rows (A, 5) and (B, 7) with chapters [0, 2]
// and [1].
ShapedRecordset ShapedRecordset::groupBy(const QStringList& keys, const QVector<Sum>& sums,
                                         const QString& chapterName) const
{
    // This means a shape with no level at all; one built from a recordset without rows has a level
    // and groups into no rows.
    if (m_levels.empty())
        throw DbError(QStringLiteral("An empty shape cannot be grouped."));
    const Level& top = m_levels.front();
    QVector<int> keyAt, sumAt;
    Level parent;
    for (const QString& k : keys) {
        const int i = find(top, k);
        if (i < 0)
            throw DbError(QStringLiteral("The key %1 is not in the rows to group.").arg(k));
        keyAt.append(i);
        parent.fields.append(top.fields[i]);
    }
    for (const Sum& s : sums) {
        const int i = find(top, s.column);
        if (i < 0)
            throw DbError(QStringLiteral("The column %1 is not in the rows to group.").arg(s.column));
        sumAt.append(i);
        // Any source type but Integer, Currency included, makes the sum field a Double.
        const FieldType t = top.fields[i].type == FieldType::Integer ? FieldType::Integer : FieldType::Double;
        parent.fields.append(computedField(s.name, t));
    }
    parent.chapter = chapterName;

    // Runs parallel to parent.rows: one list per group, one adder per sum.
    QVector<QVector<Adder>> adders;
    for (int r = 0; r < top.rows.size(); ++r) {
        QVector<QVariant> key;
        for (int i : keyAt)
            key.append(top.rows[r][i]);
        int group = -1;
        for (int g = 0; g < parent.rows.size() && group < 0; ++g)
            if (sameKeys(key, parent.rows[g].mid(0, key.size())))
                group = g;
        if (group < 0) {
            group = int(parent.rows.size());
            parent.rows.append(key);
            parent.children.append(QVector<int>());
            adders.append(QVector<Adder>(sumAt.size()));
        }
        parent.children[group].append(r);
        for (int s = 0; s < sumAt.size(); ++s)
            adders[group][s].add(top.rows[r][sumAt[s]]);
    }
    // Sums are appended only after all rows are grouped; until then a parent row holds just its
    // keys, in the order the fields were declared.
    for (int g = 0; g < parent.rows.size(); ++g)
        for (const Adder& a : adders[g])
            parent.rows[g].append(a.result());

    ShapedRecordset out;
    out.m_levels.push_back(std::move(parent));
    // The former top becomes level 1, which is what the new chapters' indices refer to; the links
    // further down still point one level below their own.
    out.m_levels.insert(out.m_levels.end(), m_levels.begin(), m_levels.end());
    return out;
}

// Compares every bottom row with every top row of the child. Parent keys 1, 2 against child keys
// 2, 1, 2 give the chapters [1] and [0, 2]; a parent without a match keeps its row with an empty
// chapter.
ShapedRecordset ShapedRecordset::relate(const ShapedRecordset& child, const QStringList& parentKeys,
                                        const QStringList& childKeys, const QString& chapterName) const
{
    if (m_levels.empty() || child.m_levels.empty())
        throw DbError(QStringLiteral("An empty shape cannot be related."));
    // Keys are paired by position, and without any pair every child row would match every parent.
    if (parentKeys.size() != childKeys.size() || parentKeys.isEmpty())
        throw DbError(QStringLiteral("A relation needs as many child keys as parent keys."));
    const Level& bottom = m_levels.back();
    const Level& childTop = child.m_levels.front();
    QVector<int> pk, ck;
    for (const QString& k : parentKeys) {
        const int i = find(bottom, k);
        if (i < 0)
            throw DbError(QStringLiteral("The field %1 is not in the parent rows.").arg(k));
        pk.append(i);
    }
    for (const QString& k : childKeys) {
        const int i = find(childTop, k);
        if (i < 0)
            throw DbError(QStringLiteral("The field %1 is not in the child rows.").arg(k));
        ck.append(i);
    }

    ShapedRecordset out = *this;
    Level& last = out.m_levels.back();
    last.chapter = chapterName;
    for (int p = 0; p < last.rows.size(); ++p) {
        QVector<int> matches;
        for (int c = 0; c < childTop.rows.size(); ++c) {
            bool match = true;
            for (int k = 0; k < pk.size() && match; ++k) {
                const QVariant& a = last.rows[p][pk[k]];
                const QVariant& b = childTop.rows[c][ck[k]];
                // Nulls are ruled out before comparing, unlike in sameKeys, which leaves them to
                // compareValues.
                match = !isNull(a) && !isNull(b) && compareValues(a, b) == 0;
            }
            if (match)
                matches.append(c);
        }
        last.children[p] = std::move(matches);
    }
    // The child's top level lands directly below the former bottom, so the indices just stored fit
    // it.
    out.m_levels.insert(out.m_levels.end(), child.m_levels.begin(), child.m_levels.end());
    return out;
}

// Rows (A, Jan, 2), (A, Feb, 3), (A, Jan, 4) become one row for A with 6 under Jan and 3 under
// Feb.
Recordset pivotRows(const Recordset& source, const QStringList& headings, const QString& pivotColumn,
                    const QString& valueColumn, const QStringList& requiredColumns)
{
    auto column = [&source](const QString& name) {
        const int i = source.fieldIndex(name);
        if (i < 0)
            throw DbError(QStringLiteral("The column %1 is not in the rows to pivot.").arg(name));
        return i;
    };
    QVector<int> headingAt;
    for (const QString& h : headings)
        headingAt.append(column(h));
    const int pivotAt = column(pivotColumn);
    const int valueAt = column(valueColumn);

    // The columns: each distinct pivot value once (by value), then the required names not met.
    struct PivotColumn {
        QVariant value;
        QString name;
    };
    std::vector<PivotColumn> columns;
    // Pivot values are matched by their text without regard to case, so values differing only in
    // case share a column, named as the first one met.
    auto columnOf = [&columns](const QString& name) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    // A copy to walk through twice, leaving the source's position alone.
    Recordset rows = source;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QVariant v = rows.value(pivotAt);
        if (!isNull(v) && columnOf(vb::CStr(v)) < 0)
            columns.push_back({v, vb::CStr(v)});
    }
    // A required name serves as its own sort value, so it is sorted in among the columns found
    // rather than put at the end.
    for (const QString& name : requiredColumns)
        if (columnOf(name) < 0)
            columns.push_back({name, name});
    // Must come before the second pass, because cells are addressed by column position.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const PivotColumn& a, const PivotColumn& b) { return compareValues(a.value, b.value) < 0; });

    QVector<FieldInfo> fields;
    for (int i : headingAt)
        fields.append(source.field(i));
    const FieldType valueType =
        source.field(valueAt).type == FieldType::Integer ? FieldType::Integer : FieldType::Double;
    for (const PivotColumn& c : columns)
        fields.append(computedField(c.name, valueType));

    QVector<QVector<QVariant>> keys;
    QVector<QVector<Adder>> cells;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QVector<QVariant> key;
        for (int i : headingAt)
            key.append(rows.value(i));
        int at = -1;
        for (int k = 0; k < keys.size() && at < 0; ++k)
            if (sameKeys(key, keys[k]))
                at = k;
        if (at < 0) {
            at = int(keys.size());
            keys.append(key);
            // Every row gets an adder for every column, so untouched cells come out Null and all
            // rows have the same width.
            cells.append(QVector<Adder>(int(columns.size())));
        }
        const QVariant p = rows.value(pivotAt);
        // The row's heading is already entered by now, so a Null pivot value leaves the heading
        // row in place. For other values columnOf finds a column, since the first pass went over
        // the same rows.
        if (!isNull(p))
            cells[at][columnOf(vb::CStr(p))].add(rows.value(valueAt));
    }

    Recordset out(fields);
    for (int k = 0; k < keys.size(); ++k) {
        // Headings first, then cells in column order, the same order as fields.
        QVector<QVariant> values = keys[k];
        for (const Adder& a : cells[k])
            values.append(a.result());
        out.appendStoredRow(std::move(values));
    }
    out.moveFirst();
    return out;
}

} // namespace tv
