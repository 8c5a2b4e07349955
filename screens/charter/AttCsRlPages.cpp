#include "screens/charter/AttCsRlPages.h"

const QStringList& AttCsRlTrackPage::trackMembers()
{
    static const QStringList members{
        QStringLiteral("G1to3ADA"),  QStringLiteral("G1to3ClassADA"),  QStringLiteral("G4to6ADA"),
        QStringLiteral("G4to6ClassADA"), QStringLiteral("G7to8ADA"), QStringLiteral("G7to8ClassADA"),
        QStringLiteral("G9to12ADA"), QStringLiteral("G9to12ClassADA"), QStringLiteral("KADA"),
        QStringLiteral("KClassADA"), QStringLiteral("NumberOfSchDayMT")};
    return members;
}
