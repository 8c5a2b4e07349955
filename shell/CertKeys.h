#pragma once

#include "core/modCOE.h"

// The certification keys of core/modCOE.h for the screens: through the program's shared
// connection, with the logon's county.

QString fcnGetStringForCertKey(const QString& table, const tv::Recordset& rs);
QVector<qint32> certKeysOfRows(const QString& table, tv::Recordset& rs);
void SetCertKeysInRs(const QString& table, tv::Recordset& rs, bool currentOnly);
void SetCertKeysOfEditedRows(const QString& table, tv::Recordset& rs, quint64 mark);
qint32 getAttCsBgCoeGroupCertKey(clsGlobalParam& context, bool mainTable);
qint32 getAttCoeAeCoeGroupCertKey(clsGlobalParam& context, bool mainTable);
qint32 getSciCsGroupCertKey(clsGlobalParam& context);

namespace tv {

StoredGroupKey storedGroupCertKey(const QString& table, const QStringList& columns, const QVariantList& values);

} // namespace tv
