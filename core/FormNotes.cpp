/*
 * Reads, replaces and deletes notes in VELK_FORM_NOTES on the caller's connection. Reading and
 * deleting match the LEA, year and period exactly and the form name through formNoteNameMatches,
 * so saving, which deletes first, replaces just what reading would have found.
 */
#include "core/FormNotes.h"

#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QStringList>

namespace tv {

// Both arguments become SQL text, so a name's value must be passed as "?" and bound. NOCASE folds
// ASCII letters only.
QString formNoteNameMatches(const QString& stored, const QString& name)
{
    return QStringLiteral("%1 = %2 COLLATE NOCASE").arg(stored, name);
}

QString storedFormNote(Connection& connection, const FormNoteKey& key)
{
    Recordset notes = connection.query(
        QStringLiteral("SELECT FORM_NOTE FROM VELK_FORM_NOTES WHERE County_ID = ? AND School_District_ID = ? AND "
                       "SCHOOL_ID = ? AND Fiscal_Year = ? AND Period_ID = ? AND ")
            + formNoteNameMatches(QStringLiteral("FOrm_Name"), QStringLiteral("?")) + QStringLiteral(" ORDER BY rowid"),
        {key.countyId, key.districtId, key.schoolId, key.fiscalYear, key.periodId, key.formName});
    QStringList texts;
    // Empty notes are skipped so that they add no blank lines to the joined text.
    for (notes.moveFirst(); !notes.eof(); notes.moveNext())
        if (const QString text = notes.value(0).toString(); !text.isEmpty())
            texts << text;
    return texts.join(QLatin1Char('\n'));
}

void saveFormNote(Connection& connection, const FormNoteKey& key, const QString& text)
{
    Transaction tx(connection);
    // Without this delete the insert would leave the old note beside the new one, and
    // storedFormNote would return both texts joined.
    deleteFormNote(connection, key);
    connection.execute(QStringLiteral("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, "
                                      "School_District_ID, SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {key.fiscalYear, key.periodId, key.countyId, key.districtId, key.schoolId, key.formName, text});
    tx.commit();
}

void deleteFormNote(Connection& connection, const FormNoteKey& key)
{
    // The note dialog files a note under the catalogue's name ("GATE"), a screen deletes by its
    // table's ("Gate"): the names match as every finder of a form note matches them.
    connection.execute(QStringLiteral("DELETE FROM VELK_FORM_NOTES WHERE Fiscal_Year = ? AND Period_ID = ? AND "
                                      "County_ID = ? AND School_District_ID = ? AND SCHOOL_ID = ? AND ")
                           + formNoteNameMatches(QStringLiteral("FOrm_Name"), QStringLiteral("?")),
                       {key.fiscalYear, key.periodId, key.countyId, key.districtId, key.schoolId, key.formName});
}

} // namespace tv
