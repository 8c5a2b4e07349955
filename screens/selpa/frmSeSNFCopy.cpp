/*
 * Supplies the SeSNF part of the shared two-list dialog frmTaxCopy. snfCopy() returns a
 * description with the captions, a load function and a copy function, and the constructor passes
 * it to the base. Loading lists the prior period's facilities with a four-part key per item;
 * copySnfRows() takes such keys and copies the matching rows into the current period. Both sides
 * depend on the order of kRowKey, which also sets the order of the placeholders.
 */
#include "screens/selpa/frmSeSNFCopy.h"

#include "core/FormStatus.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/Connection.h"

#include <QDateTime>

namespace {

const QString kTable = QStringLiteral("SeSNF");

// What tells a facility row apart within the LEA's rows of a period.
const char* const kRowKey[] = {"NpsNpaTypeID", "SelpaLocation", "SNFName", "SNFLicenseNumber"};

// Yields nine placeholders: five fixed columns, then the four of kRowKey in array order. The
// values built in copySnfRows() have to follow the same sequence.
QString rowCondition()
{
    QString where = QStringLiteral("COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? "
                                   "AND SCHOOL_ID = ?");
    for (const char* column : kRowKey)
        where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
    return where;
}

// Answers false when no row was copied, and then leaves the period's record untouched by skipping
// recordCopy().
bool copySnfRows(clsGlobalParam& g, const QVariantList& keys)
{
    bool any = false;
    for (const QVariant& key : keys) {
        const QVariantList facility = key.toList();
        // A key of another length would not match the number of placeholders, so it is passed over
        // and does not count as copied.
        if (facility.size() != int(std::size(kRowKey)))
            continue;
        // Source and target parameters differ in the period alone: in period 2 the source list
        // carries 1 and the target list 2.
        const auto params = [&](int period) {
            return QVariantList{g.CountyID, g.DistrictID, g.ReportYear, period, g.SchoolId} + facility;
        };
        if (frmTaxCopy::copyRowToPeriod(kTable, QStringLiteral(" WHERE ") + rowCondition(), params(g.ReportPeriod - 1),
                                        params(g.ReportPeriod), g.ReportPeriod))
            any = true;
    }
    if (!any)
        return false;
    // Read after the loop, so the set given to recordCopy() holds the copied rows together with
    // those the period already had.
    tv::Recordset period = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM SeSNF WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                       "AND PERIOD_ID = ? AND SCHOOL_ID = ?"),
        {g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod, g.SchoolId});
    frmTaxCopy::recordCopy(g, kTable, period, false, false);
    return true;
}

} // namespace

PriorPeriodCopy frmSeSNFCopy::snfCopy()
{
    PriorPeriodCopy c;
    c.module = QStringLiteral("frmSeSNFCopy");
    c.title = QStringLiteral("Copy SNF Data");
    c.leftCaption = QStringLiteral("SNF Data Captured from Prior Period");
    c.rightCaption = QStringLiteral("SNF Data to Copy to Current Period");
    c.copyCaption = QStringLiteral("&Copy SNF Data");
    c.closeQuestion = QStringLiteral("Do you want to save the data?");
    c.closeAsksWhenEmptied = true;
    c.nothingCopied = QStringLiteral("Nothing was copied: the facilities chosen are no longer in the prior period.");
    c.failureLead = QStringLiteral("Copying the SNF data failed. ");
    c.failureTail = QStringLiteral("\n\nNothing was copied; the current period's rows are as they were.");
    c.lockedWhenEmpty = true;
    c.load = [](const clsGlobalParam& g) {
        tv::Recordset rows = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM SeSNF WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                           "AND PERIOD_ID = ? AND SCHOOL_ID = ?"),
            {g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod - 1, g.SchoolId});
        QVector<QPair<QString, QVariant>> items;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            // The key keeps the column values as variants, apart from the display text, so they
            // can go back into the query unchanged.
            QVariantList key;
            for (const char* column : kRowKey)
                key << rows.value(QLatin1String(column));
            items.append({rows.value(QStringLiteral("SNFName")).toString() + QChar(0x00A0) +
                              rows.value(QStringLiteral("SNFLicenseNumber")).toString(),
                          key});
        }
        return items;
    };
    c.copy = &copySnfRows;
    return c;
}

frmSeSNFCopy::frmSeSNFCopy(const clsGlobalParam& context, QWidget* parent) : frmTaxCopy(context, snfCopy(), parent) {}
