#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// Ordered list of values at positions 1..Count; membership ignores letter case.
class clsMyCollection {
public:
    void Add(const QVariant& aData);
    void AddUnique(const QVariant& aData);
    bool ContainData(const QVariant& aData) const;
    void removeAll();
    QString Join(const QString& Seperator) const;
    clsMyCollection Union(const clsMyCollection& aColl) const;
    int Count() const { return int(m_items.size()); }
    // Null (invalid QVariant) outside 1..Count.
    QVariant Item(int position) const;
    // Replaces the element; a position above Count appends instead. Below 1 changes nothing.
    void setItem(int position, const QVariant& aData);
    clsMyCollection Intersect(const clsMyCollection& aColl) const;
    clsMyCollection Subtract(const clsMyCollection& aColl) const;
    bool SameData(const clsMyCollection& aColl) const;
    bool SameDataAndOrder(const clsMyCollection& aColl) const;
    int i1() const { return 1; }
    int i2() const { return Count(); }

    QStringList toStringList() const;

private:
    QVector<QVariant> m_items;
};
