#include "exchange/DependentFormResets.h"

#include <QStringList>

namespace tv::exchange {

const QList<DependentFormReset>& dependentFormResets()
{
    static const QList<DependentFormReset> resets{
        {"ATT_SD", {}, {110, 111, 112, 95}, false, false},
        {"INFANTFUNDING", {1, 2}, {102}, true, true},
        {"ATT_CS_BG_U", {2}, {45}, true, true},
        {"ATT_CS_BG_U", {}, {50}, false, true},
        {"ATT_CS_RL", {2}, {41}, true, true},
        {"ATTCSBGCOE", {2}, {49}, true, true},
        {"ATTCOE", {}, {95, 88}, false, false},
        {"ATTCOECCSE", {}, {88}, false, false},
    };
    return resets;
}

namespace {
QString numbers(const QList<int>& values)
{
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return texts.join(QStringLiteral(", "));
}
} // namespace

QString dependentResetMatch(const DependentFormReset& reset, const QString& s, const QString& imported)
{
    QString match = QStringLiteral("%1.FORM_NO IN (%2)").arg(s, numbers(reset.forms));
    if (!reset.periods.isEmpty())
        match += QStringLiteral(" AND %1.period IN (%2)").arg(imported, numbers(reset.periods));
    match += reset.laterPeriods ? QStringLiteral(" AND %1.PERIOD_ID > %2.period AND %1.PERIOD_ID <= 3").arg(s, imported)
                                : QStringLiteral(" AND %1.PERIOD_ID = %2.period").arg(s, imported);
    if (reset.sameSchool)
        match += QStringLiteral(" AND %1.SCHOOL_ID = %2.school").arg(s, imported);
    return match;
}

} // namespace tv::exchange
