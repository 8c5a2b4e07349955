/*
 * Runs the validation component over a form's records and replaces the content of Error_Log with
 * what it finds. The findings are sorted, stored without repeats and counted by type; the counts
 * and the check time then go to both the caller's context and the global one. A database error or
 * a finding without a required number leaves by exception before either context is touched.
 */
#include "core/EditCheck.h"

#include "core/FormStatus.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modValidationCalculation.h"

#include <QApplication>
#include <QDateTime>

namespace tv {

namespace {

// Serves both as the sort order and, split at ", ", as the list of key fields, so the separator
// must stay exactly a comma and one blank.
const char* const kWriteOrder = "FiscalYear, PeriodID, CountyID, SchoolDistrictID, School_ID, Table_Name, FieldName, "
                                "Where_Clause";

// For the numbers a stored finding cannot do without: a missing one throws, which ends the whole
// check.
QVariant wholeNumber(const Recordset& rs, const char* field)
{
    const QVariant v = rs.value(QString::fromLatin1(field));
    if (v.isNull() || !v.isValid())
        throw DbError(QStringLiteral("The edit check gave a finding without %1.").arg(QLatin1String(field)));
    return v.toLongLong();
}

QVariant textOf(const Recordset& rs, const char* field)
{
    const QVariant v = rs.value(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString();
}

// Keeps a missing number apart from zero by passing on an empty value.
QVariant numberOrNull(const Recordset& rs, const char* field)
{
    const QVariant v = rs.value(QString::fromLatin1(field));
    return v.isNull() ? QVariant() : QVariant(v.toLongLong());
}

// Restores the cursor on every way out of the scope, a thrown error included.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

bool isErrorCountCapped(const QString& formName)
{
    return formName == QLatin1String("BRL_SD_NSES_ADA") || formName == QLatin1String("BRL_SD_NSHS_ADA");
}

EditCheckResult Validate(const QString& formName, Recordset& records, clsGlobalParam& context,
                         ComponentExtras* extras)
{
    BusyCursor busy;
    Connection& c = sharedConnection();
    // Comes before the component is created, so the log is emptied even when the check then cannot
    // run.
    c.execute(QStringLiteral("DELETE FROM Error_Log"));

    EditCheckResult result;
    QString why;
    std::unique_ptr<clsValidate> validator = CreateValidateObject(gValidateClassName, &why);
    if (!validator)
        return result;
    result.ran = true;
    QString name = formName;
    Recordset findings = validator->ValidateRecords(name, records, extras);
    result.findings = findings;

    int errors = 0;
    int warnings = 0;
    if (!findings.isEmpty()) {
        // Rows hidden by a filter would otherwise be neither stored nor counted.
        findings.clearFilter();
        findings.setSort(QString::fromLatin1(kWriteOrder));
        const QStringList keys = QString::fromLatin1(kWriteOrder).split(QStringLiteral(", "));
        QVariantList lastKeys;
        // Each row is compared only with the last one stored, which finds all repeats because the
        // sort puts equal keys side by side. Error_Type is not part of the key: three rows with
        // one key and the types E, W and E store one row but count two errors and one warning.
        for (findings.moveFirst(); !findings.eof(); findings.moveNext()) {
            QVariantList rowKeys;
            for (const QString& k : keys)
                rowKeys << findings.value(k);
            const QString type = findings.value(QStringLiteral("Error_Type")).toString();
            // A finding that repeats the one written last is shown in the report but stored once;
            // it still counts, under its own type.
            if (rowKeys != lastKeys) {
                lastKeys = rowKeys;
                // The values go in by position, so their order must match the order of Error_Log's
                // 18 columns.
                c.execute(QStringLiteral("INSERT INTO Error_Log VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                          {wholeNumber(findings, "FiscalYear"), wholeNumber(findings, "PeriodID"),
                           wholeNumber(findings, "CountyID"), wholeNumber(findings, "SchoolDistrictID"),
                           wholeNumber(findings, "School_ID"), textOf(findings, "Table_Name"),
                           textOf(findings, "FieldName"), textOf(findings, "Where_Clause"),
                           textOf(findings, "Error_Check"), numberOrNull(findings, "Form_No"), 0, 0,
                           textOf(findings, "Line_Name"), textOf(findings, "Error_Msg"), type,
                           textOf(findings, "Where_Clause_Description"), numberOrNull(findings, "Res_County_ID"),
                           numberOrNull(findings, "Res_School_District_ID")});
            }
            // A finding of another type is stored but counts as neither.
            if (type == QLatin1String("W"))
                ++warnings;
            else if (type == QLatin1String("E"))
                ++errors;
        }
    }

    // The form number goes from the caller's context to the global one even when nothing was
    // found.
    clsGlobalParam::global().FormNo = context.FormNo;
    // The cap touches the count only: five errors become 1, yet their rows stay in the log. As it
    // never gives 0, it cannot turn a failed check into a passed one.
    if (isErrorCountCapped(formName) && errors > 1)
        errors = 1;
    // Whole seconds, as stored, so the context and the status row hold the same moment.
    const QDateTime now = statusNow();
    context.LastModifiedDate = now;
    context.EditCheckDate = now;
    context.NumError = qint16(errors);
    context.NumWarning = qint16(warnings);
    clsGlobalParam::global().NumError = context.NumError;
    clsGlobalParam::global().NumWarning = context.NumWarning;
    clsGlobalParam::global().EditCheckDate = now;
    result.passed = errors == 0;
    return result;
}

} // namespace tv
