/*
 * Forwards each call to the overload of the same name in core/modCOE.h, putting the shared
 * connection in front. The four calls that take a recordset also get the logon's county, while the
 * three group keys are given the caller's context instead. The extra leading argument is what
 * picks the other overload: a group key wrapper that dropped it would call itself without end.
 */
#include "shell/CertKeys.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"

namespace {

// Nothing is kept here, so a county changed in the global parameters counts from the next call on.
qint64 logonCounty()
{
    return clsGlobalParam::global().CountyID;
}

} // namespace

QString fcnGetStringForCertKey(const QString& table, const tv::Recordset& rs)
{
    return fcnGetStringForCertKey(tv::sharedConnection(), table, rs, logonCounty());
}

QVector<qint32> certKeysOfRows(const QString& table, tv::Recordset& rs)
{
    return certKeysOfRows(tv::sharedConnection(), table, rs, logonCounty());
}

void SetCertKeysInRs(const QString& table, tv::Recordset& rs, bool currentOnly)
{
    SetCertKeysInRs(tv::sharedConnection(), table, rs, currentOnly, logonCounty());
}

void SetCertKeysOfEditedRows(const QString& table, tv::Recordset& rs, quint64 mark)
{
    SetCertKeysOfEditedRows(tv::sharedConnection(), table, rs, mark, logonCounty());
}

qint32 getAttCsBgCoeGroupCertKey(clsGlobalParam& context, bool mainTable)
{
    return getAttCsBgCoeGroupCertKey(tv::sharedConnection(), context, mainTable);
}

qint32 getAttCoeAeCoeGroupCertKey(clsGlobalParam& context, bool mainTable)
{
    return getAttCoeAeCoeGroupCertKey(tv::sharedConnection(), context, mainTable);
}

qint32 getSciCsGroupCertKey(clsGlobalParam& context)
{
    return getSciCsGroupCertKey(tv::sharedConnection(), context);
}

namespace tv {

StoredGroupKey storedGroupCertKey(const QString& table, const QStringList& columns, const QVariantList& values)
{
    return storedGroupCertKey(sharedConnection(), table, columns, values);
}

} // namespace tv
