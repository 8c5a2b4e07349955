#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <bit>

// What the parts of the ASCII import share.
namespace tv::exchange::asciiImport {

// The child tables of the forms that have them, in the order their sections follow.
inline const QHash<QString, QStringList>& childTables()
{
    static const QHash<QString, QStringList> map{
        {"INFANTFUNDING", {"InfantFundingAllocation", "InfantFundingTransfer"}},
        {"ATTCSBGCOE", {"AttCsBgCoeAda"}},
        {"ATTCOE", {"AeCoe"}},
    };
    return map;
}

// Whether two values are the same value of the same kind; false for kinds not compared here.
// The rows read from a file hold no typed nulls.
inline bool sameKeyValue(const QVariant& last, const QVariant& v)
{
    const int type = v.typeId();
    if (last.typeId() != type)
        return false;
    switch (type) {
    case QMetaType::UnknownType:
        return true;  // no value: an empty text
    case QMetaType::QString: {
        const QString &x = *static_cast<const QString*>(last.constData()), &y = *static_cast<const QString*>(v.constData());
        // The reader shares a text that repeats the line before.
        return (x.constData() == y.constData() && x.size() == y.size()) || x == y;
    }
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(last.constData()) == *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Double:
        return std::bit_cast<quint64>(*static_cast<const double*>(last.constData()))
               == std::bit_cast<quint64>(*static_cast<const double*>(v.constData()));
    default:
        return false;
    }
}

} // namespace tv::exchange::asciiImport
