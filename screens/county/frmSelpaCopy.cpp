/*
 * Supplies the shared two-list dialog with its texts and two functions: one lists the prior
 * period's units, the other carries the chosen ones into the current period. The two meet in the
 * item data, a pair of district code and school id that must be packed and unpacked in the same
 * order. The prior period is taken as ReportPeriod - 1 within the same fiscal year.
 */
#include "screens/county/frmSelpaCopy.h"

#include "core/FormStatus.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/Connection.h"

#include <QDateTime>

namespace {

// 12.5 becomes 12.500000000%, with a decimal point whatever the user's locale. An empty percentage
// arrives as 0 and reads 0.000000000%.
QString percentText(double value)
{
    return QString::number(value, 'f', 9) + QLatin1Char('%');
}

// The chosen units' rows of the county office in the previous period go to the current one.
bool copySpEdTaxRows(clsGlobalParam& g, const QVariantList& keys)
{
    // In period 2 this is 1. In period 1 it would be 0, but the menu item that opens the dialog is
    // disabled then.
    const int from = g.ReportPeriod - 1;
    bool any = false;
    for (const QVariant& key : keys) {
        // Element 0 is the district code and element 1 the school id. A key of any other size is
        // passed over without stopping the rest.
        const QVariantList unit = key.toList();
        if (unit.size() != 2)
            continue;
        // Exactly the chosen unit: its district and school together.
        if (frmTaxCopy::copyRowToPeriod(
                QStringLiteral("SpEdTaxAlloc"),
                QStringLiteral(" WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? "
                               "AND RES_SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                {g.CountyID, g.DistrictID, g.ReportYear, from, unit.at(0), unit.at(1)},
                {g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod, unit.at(0), unit.at(1)}, g.ReportPeriod))
            any = true;
    }
    // One copied row is enough to go on. With none, the function ends before a copy is recorded.
    if (!any)
        return false;
    // Fetched after the loop, so the set holds the copied rows beside those already there. It
    // covers the LEA's whole current period, not just the chosen units.
    tv::Recordset period = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM SpEdTaxAlloc WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                       "AND PERIOD_ID = ?"),
        {g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod});
    frmTaxCopy::recordCopy(g, QStringLiteral("SpEdTaxAlloc"), period, false, false);
    return true;
}

} // namespace

PriorPeriodCopy frmSelpaCopy::spEdTaxCopy()
{
    PriorPeriodCopy c;
    c.module = QStringLiteral("frmSelpaCopy");
    c.title = QStringLiteral("Copy Tax Allocation Percentages");
    c.leftCaption = QStringLiteral("Tax Allocation Data Captured from Prior Period");
    c.rightCaption = QStringLiteral("Tax Allocation Data to Copy to Current Period");
    c.copyCaption = QStringLiteral("&Copy Tax Allocation Data");
    c.closeQuestion = QStringLiteral("Do you want to save the data?");
    c.closeAsksWhenEmptied = true;
    c.nothingCopied = QStringLiteral("Nothing was copied: the units chosen have no rows of this LEA in the prior period.");
    c.failureLead = QStringLiteral("Copying the tax allocation percentages failed. ");
    c.failureTail = QStringLiteral("\n\nNothing was copied; the current period's rows are as they were.");
    c.lockedWhenEmpty = true;
    // A unit can match several qor_leas rows; MIN and GROUP BY bring these down to one item per
    // unit and percentage.
    c.load = [](const clsGlobalParam& g) {
        // Only the county office's own rows: another LEA's rows would copy nothing.
        tv::Recordset rows = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT a.RES_SCHOOL_DISTRICT_ID, a.SCHOOL_ID, a.TaxPer, MIN(q.SCHOOL_DISTRICT_NAME) AS name "
                           "FROM SpEdTaxAlloc a INNER JOIN qor_leas q ON q.SCHOOL_DISTRICT_ID = a.RES_SCHOOL_DISTRICT_ID "
                           "AND q.SCHOOL_ID = a.SCHOOL_ID WHERE q.STAT_TYPE = 'OPEN' AND q.LEA_TYPE = 5 AND "
                           "a.PERIOD_ID = ? AND a.COUNTY_ID = ? AND a.SCHOOL_DISTRICT_ID = ? AND a.FISCAL_YEAR = ? "
                           "GROUP BY a.RES_SCHOOL_DISTRICT_ID, a.SCHOOL_ID, a.TaxPer ORDER BY name ASC"),
            {g.ReportPeriod - 1, g.CountyID, g.DistrictID, g.ReportYear});
        // Columns are read by position: 0 district, 1 school, 2 percentage, 3 name. Reordering the
        // SELECT would put wrong values in both the labels and the keys.
        QVector<QPair<QString, QVariant>> items;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            items.append({rows.value(0).toString() + QLatin1Char(' ') + rows.value(3).toString() +
                              QStringLiteral("     ") + percentText(rows.value(2).toDouble()),
                          QVariantList{rows.value(0), rows.value(1)}});
        return items;
    };
    c.copy = &copySpEdTaxRows;
    return c;
}

// spEdTaxCopy is static, so it can supply the base class's argument before this object is built.
frmSelpaCopy::frmSelpaCopy(const clsGlobalParam& context, QWidget* parent) : frmTaxCopy(context, spEdTaxCopy(), parent) {}
