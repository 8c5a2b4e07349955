#include "core/clsMyCollection.h"

#include "platform/VbFormat.h"

#include <QDateTime>

namespace {

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Same value ignoring case: both as text, upper-cased. Null never matches.
bool sameIgnoringCase(const QVariant& a, const QVariant& b)
{
    if (isNull(a) || isNull(b))
        return false;
    return vb::CStr(a).toUpper() == vb::CStr(b).toUpper();
}

enum class Kind { Text, Number, Date, Other };

Kind kindOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return Kind::Text;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Number;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return Kind::Date;
    default:
        return Kind::Other;
    }
}

// A date, a time of day or both as one moment: a time alone lies on the day dates count from.
QDateTime moment(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default:
        return v.toDateTime();
    }
}

// Plain equality by type: text exactly, numbers by value (a yes as -1), dates as moments; values
// of two kinds never equal.
bool sameValue(const QVariant& a, const QVariant& b)
{
    const Kind kind = kindOf(a);
    if (kind != kindOf(b))
        return false;
    switch (kind) {
    case Kind::Text:
        return a.toString() == b.toString();
    case Kind::Number: {
        const auto number = [](const QVariant& v) {
            return v.typeId() == QMetaType::Bool ? (v.toBool() ? -1.0 : 0.0) : v.toDouble();
        };
        const bool whole = a.typeId() != QMetaType::Double && a.typeId() != QMetaType::Float &&
                           b.typeId() != QMetaType::Double && b.typeId() != QMetaType::Float &&
                           a.typeId() != QMetaType::Bool && b.typeId() != QMetaType::Bool;
        // Whole numbers exactly: a double holds no more than 53 bits of one.
        return whole ? a.toLongLong() == b.toLongLong() : number(a) == number(b);
    }
    case Kind::Date:
        return moment(a) == moment(b);
    case Kind::Other:
        return a == b;
    }
    return false;
}

} // namespace

void clsMyCollection::Add(const QVariant& aData)
{
    m_items.append(aData);
}

void clsMyCollection::AddUnique(const QVariant& aData)
{
    if (!ContainData(aData))
        Add(aData);
}

bool clsMyCollection::ContainData(const QVariant& aData) const
{
    for (const QVariant& item : m_items)
        if (sameIgnoringCase(item, aData))
            return true;
    return false;
}

void clsMyCollection::removeAll()
{
    m_items.clear();
}

QString clsMyCollection::Join(const QString& Seperator) const
{
    QStringList parts;
    for (const QVariant& item : m_items)
        parts << vb::CStr(item);
    return parts.join(Seperator);
}

clsMyCollection clsMyCollection::Union(const clsMyCollection& aColl) const
{
    clsMyCollection out;
    for (const QVariant& item : m_items)
        out.AddUnique(item);
    for (const QVariant& item : aColl.m_items)
        out.AddUnique(item);
    return out;
}

QVariant clsMyCollection::Item(int position) const
{
    if (position < 1 || position > Count())
        return QVariant();
    return m_items[position - 1];
}

void clsMyCollection::setItem(int position, const QVariant& aData)
{
    if (position < 1)
        return;
    if (position > Count())
        m_items.append(aData);
    else
        m_items[position - 1] = aData;
}

clsMyCollection clsMyCollection::Intersect(const clsMyCollection& aColl) const
{
    clsMyCollection out;
    for (const QVariant& item : aColl.m_items)
        if (ContainData(item))
            out.AddUnique(item);
    return out;
}

clsMyCollection clsMyCollection::Subtract(const clsMyCollection& aColl) const
{
    clsMyCollection out;
    for (const QVariant& item : m_items)
        if (!aColl.ContainData(item))
            out.AddUnique(item);
    return out;
}

bool clsMyCollection::SameData(const clsMyCollection& aColl) const
{
    if (Count() != aColl.Count())
        return false;
    for (const QVariant& item : m_items)
        if (!aColl.ContainData(item))
            return false;
    return true;
}

bool clsMyCollection::SameDataAndOrder(const clsMyCollection& aColl) const
{
    if (Count() != aColl.Count())
        return false;
    for (int i = 0; i < Count(); ++i) {
        const QVariant& a = m_items[i];
        const QVariant& b = aColl.m_items[i];
        if (isNull(a) || isNull(b))
            continue;
        if (!sameValue(a, b))
            return false;
    }
    return true;
}

QStringList clsMyCollection::toStringList() const
{
    QStringList out;
    for (const QVariant& item : m_items)
        out << vb::CStr(item);
    return out;
}
