#pragma once

#include <QHash>
#include <QList>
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

// The periods a form is entered for where the import takes its rows in fewer than all three, and
// how a text names them ("the Annual period only"); no periods for every other form. The export
// writes no file of such a form in another period, as the import would refuse it.
struct PeriodsTaken {
    QList<int> periods;
    const char* named = "";
};

inline PeriodsTaken periodsTaken(const QString& upperTable)
{
    if (upperTable == QLatin1String("TAXMISC"))
        return {{3}, "the Annual period only"};
    if (upperTable == QLatin1String("EDS_CS"))
        return {{1, 2}, "P-1 and P-2 only"};
    if (upperTable == QLatin1String("BRL_SD_CSP_NEW"))
        return {{2}, "P-2 only"};
    return {};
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
