#include "core/FormNotes.h"

#include "core/FormStatus.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Recordset.h"

#include <QStringList>

namespace tv {

QString formNoteNameMatches(const QString& stored, const QString& name)
{
    return QStringLiteral("%1 = %2 COLLATE NOCASE").arg(stored, name);
}

QString storedFormNote(const FormNoteKey& key)
{
    Recordset notes = sharedConnection().query(
        QStringLiteral("SELECT FORM_NOTE FROM VELK_FORM_NOTES WHERE County_ID = ? AND School_District_ID = ? AND "
                       "SCHOOL_ID = ? AND Fiscal_Year = ? AND Period_ID = ? AND ")
            + formNoteNameMatches(QStringLiteral("FOrm_Name"), QStringLiteral("?")) + QStringLiteral(" ORDER BY rowid"),
        {key.countyId, key.districtId, key.schoolId, key.fiscalYear, key.periodId, key.formName});
    QStringList texts;
    for (notes.moveFirst(); !notes.eof(); notes.moveNext())
        if (const QString text = notes.value(0).toString(); !text.isEmpty())
            texts << text;
    return texts.join(QLatin1Char('\n'));
}

void saveFormNote(const FormNoteKey& key, const QString& text)
{
    Transaction tx(sharedConnection());
    VelkNotesDeletion(key.fiscalYear, key.districtId, key.countyId, key.schoolId, key.formName, key.periodId);
    sharedConnection().execute(QStringLiteral("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, "
                                              "School_District_ID, SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (?, ?, ?, ?, ?, "
                                              "?, ?)"),
                               {key.fiscalYear, key.periodId, key.countyId, key.districtId, key.schoolId, key.formName,
                                text});
    tx.commit();
}

} // namespace tv
