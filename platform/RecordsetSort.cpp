#include "platform/Recordset.h"

#include "platform/OrderKey.h"
#include "platform/RecordsetInternal.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <string_view>
#include <vector>

namespace tv {

using recordset::isNullValue;

namespace {

// Whether an ASCII letter can stand in a number the parser takes: an exponent's e, "inf", "nan".
bool numberLetter(char16_t u)
{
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

}  // namespace

bool sortReadsAsNumber(QStringView text, double* out)
{
    // Plain digits, as codes and ids mostly are, are read at once; the parser gives the same.
    if (const qsizetype n = text.size(); n > 0 && n < 16) {
        char digits[16];
        bool plain = true;
        for (qsizetype i = 0; i < n && plain; ++i) {
            const char16_t u = text[i].unicode();
            plain = u >= u'0' && u <= u'9';
            digits[i] = char(u);
        }
        if (plain) {
            std::from_chars(digits, digits + n, *out);
            return true;
        }
    }
    // A letter that no number, exponent, "inf" or "nan" holds says no at once, before the parser
    // (codes and names are most of the text sorted).
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if ((u | 0x20) >= u'a' && (u | 0x20) <= u'z' && !numberLetter(u))
            return false;
    }
    bool ok = false;
    *out = text.trimmed().toDouble(&ok);
    return ok;
}

namespace {

// The number a variant of type T holds, read in place (as toDouble gives it, without the lookup of
// a conversion).
template <class T>
double held(const QVariant& v)
{
    return double(*static_cast<const T*>(v.constData()));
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
    case QMetaType::QString:
        return sortReadsAsNumber(*static_cast<const QString*>(v.constData()), out);
    default:
        return false;
    }
}

bool asNumber(const QVariant& v, double* out)
{
    return asNumber(v, v.typeId(), out);
}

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
    const QVariant* value = nullptr;
    const QString* text = nullptr;     // the text a text value holds, compared in place
    const QDateTime* date = nullptr;   // a date value's, in the sort's own store
    double number = 0;
    bool null = false;
    bool isNumber = false;
};

SortValue decodeForSort(const QVariant& v, std::deque<QDateTime>& dates)
{
    SortValue s;
    s.value = &v;
    s.null = isNullValue(v);
    if (s.null)
        return s;
    const int type = v.typeId();
    if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
        dates.push_back(type == QMetaType::QDateTime ? v.toDateTime() : v.toDate().startOfDay());
        s.date = &dates.back();
        return s;
    }
    s.isNumber = asNumber(v, type, &s.number);
    if (type == QMetaType::QString)
        s.text = static_cast<const QString*>(v.constData());
    return s;
}

// The same order as compareValues.
int compareDecoded(const SortValue& a, const SortValue& b)
{
    if (a.null || b.null)
        return a.null == b.null ? 0 : (a.null ? -1 : 1);
    if (a.date || b.date) {
        const QDateTime da = a.date ? *a.date : QDateTime::fromString(a.value->toString(), Qt::ISODate);
        const QDateTime db = b.date ? *b.date : QDateTime::fromString(b.value->toString(), Qt::ISODate);
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    if (a.isNumber && b.isNumber)
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    const int c = a.text && b.text
                      ? QString::compare(*a.text, *b.text, Qt::CaseInsensitive)
                      : QString::compare(a.value->toString(), b.value->toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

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

namespace {

struct SortKey {
    QString name;
    bool descending = false;
};

// "COL [ASC|DESC], ..." where a name may be "quoted" or [bracketed], as an ORDER BY text has it.
QVector<SortKey> parseSort(const QString& sort)
{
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
        key.descending = word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        while (i < n && sort[i] != ',')
            ++i;
        ++i;
        if (!key.name.isEmpty())
            keys.append(key);
    }
    return keys;
}

} // namespace

void Recordset::setSort(const QString& sort)
{
    for (const SortKey& key : parseSort(sort))
        if (fieldIndex(key.name) < 0)
            throw DbError(QStringLiteral("The sort field %1 is not in the recordset.").arg(key.name));
    m_sort = sort;
    const int keep = currentRow();
    rebuildView(keep);
}

namespace {

// Orders `rows` (indices into the stored rows) by the sort keys as a list on screen shows them,
// keeping the order of rows equal in every key, as a stable sort does.
template <class ValueAt>
void sortRowIndices(QVector<int>& rows, const QVector<SortKey>& keys, const QVector<int>& columns,
                    const ValueAt& valueAt)
{
    if (keys.isEmpty() || rows.size() < 2)
        return;
    // Each key value is read (text parsed as a number or date) once, not on every comparison.
    const qsizetype width = keys.size();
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
        plain = plain && int(numbers) + int(dates) + int(texts) <= 1;
    }
    // <0, 0 or >0 as the row at a comes before, with or after the row at b.
    const auto compare = [&](qsizetype a, qsizetype b) {
        for (qsizetype k = 0; k < width; ++k) {
            const int c = compareDecoded(decoded[size_t(a * width + k)], decoded[size_t(b * width + k)]);
            if (c != 0)
                return keys[k].descending ? -c : c;
        }
        return 0;
    };
    if (plain) {
        // Rows read in key order are common: one pass tells, and a stable sort would leave them so.
        bool ordered = true;
        for (qsizetype v = 1; v < rows.size() && ordered; ++v)
            ordered = compare(v - 1, v) <= 0;
        if (ordered)
            return;
    }
    std::vector<int> order(size_t(rows.size()));
    for (qsizetype v = 0; v < rows.size(); ++v)
        order[size_t(v)] = int(v);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    QVector<int> sorted;
    sorted.reserve(rows.size());
    for (const int v : order)
        sorted.append(rows[v]);
    rows = std::move(sorted);
}

} // namespace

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
                       [&stored](int row, int column) -> const QVariant& { return stored[row].values[column]; });
    }
    m_pos = 0;
    if (keepRow >= 0) {
        const int at = int(m_view.indexOf(keepRow));
        if (at >= 0)
            m_pos = at;
    }
}

QVector<int> Recordset::certificateRows(const QString& keys, bool* tied) const
{
    QVector<int> columns;
    for (const SortKey& key : parseSort(keys)) {
        const int column = fieldIndex(key.name);
        if (column < 0)
            throw DbError(QStringLiteral("The sort field %1 is not in the recordset.").arg(key.name));
        if (key.descending)
            throw DbError(QStringLiteral("A certificate takes its rows by ascending keys, not by \"%1\".").arg(keys));
        columns.append(column);
    }
    QVector<int> rows = shownRows();
    if (tied)
        *tied = false;
    if (columns.isEmpty() || rows.size() < 2)
        return rows;
    // Each row's key written once, the rows then ordered by their keys' bytes.
    std::deque<QString> texts;
    std::vector<OrderValue> values(size_t(columns.size()));
    std::vector<QByteArray> rowKeys(size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype k = 0; k < columns.size(); ++k)
            values[size_t(k)] = orderValueOf(m_rows[rows[r]].values[columns[k]], texts);
        QByteArray& key = rowKeys[size_t(r)];
        key.resize(mostOrderKeyBytes(values.data(), qsizetype(values.size())));
        key.truncate(writeOrderKey(key.data(), values.data(), qsizetype(values.size())) - key.constData());
    }
    const auto before = [&rowKeys](int a, int b) {
        return std::string_view(rowKeys[size_t(a)].constData(), size_t(rowKeys[size_t(a)].size()))
               < std::string_view(rowKeys[size_t(b)].constData(), size_t(rowKeys[size_t(b)].size()));
    };
    std::vector<int> order(size_t(rows.size()));
    for (qsizetype v = 0; v < rows.size(); ++v)
        order[size_t(v)] = int(v);
    std::stable_sort(order.begin(), order.end(), before);
    QVector<int> sorted;
    sorted.reserve(rows.size());
    for (size_t v = 0; v < order.size(); ++v) {
        sorted.append(rows[order[v]]);
        if (tied && v > 0 && !before(order[v - 1], order[v]))
            *tied = true;
    }
    return sorted;
}

} // namespace tv
