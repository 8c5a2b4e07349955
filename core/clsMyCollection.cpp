#include "core/clsMyCollection.h"

#include "platform/VbFormat.h"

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

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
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
        // Plain equality: text exactly, numbers by value, a number never equals a text.
        if (isText(a) != isText(b))
            return false;
        if (isText(a) ? a.toString() != b.toString() : a.toDouble() != b.toDouble())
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
