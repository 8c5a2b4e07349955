/*
 * Adds up a county office's attendance from two tables and carries it into the stored SELPA
 * allocation rows. refreshStoredRows writes the two office figures but not the saved Total, so the
 * two can drift apart; rowsWithUnsavedTotal finds such rows by running total() over the stored
 * lines again, and unsavedTotalRefusal words the message for them. The office queries share one
 * WHERE text and one key list, which must keep the same order.
 */
#include "screens/county/SelpaADAAllocFigures.h"

#include "core/FormStatus.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/Utilities.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "shell/CertKeys.h"

#include <QDateTime>
#include <QStringList>

namespace tv::selpaada {

namespace {

// Elementary and high columns in pairs. The names become part of the SQL text, since a column name
// cannot be a bound value.
const char* const kCountedColumns[] = {
    "CountySchoolTuitionFundElementary", "CountySchoolTuitionFundHigh",
    "JuvenileHallsHomesCampsElementary", "JuvenileHallsHomesCampsHigh",
    "CountyGroupHomeInstitutionPupilsElementary", "CountyGroupHomeInstitutionPupilsHigh",
    "CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1",
    "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2",
    "CommunitySchoolsPupilsElementary3", "CommunitySchoolsPupilsHigh3",
    "OpportunitySchoolsElementary", "OpportunitySchoolsHigh",
    "SpecializedSchoolsElementary", "SpecializedSchoolsHigh",
    "TechAGNationalResourceElementary", "TechAGNationalResourceHigh",
    "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh",
    "AllOtherPupilsElementary", "AllOtherPupilsHigh",
    "ADAStudentsArvSafeElementary", "ADAStudentsArvSafeHigh",
};

// The order matches the four placeholders of kOfficeWhere. A statement with placeholders before
// the WHERE must put their values ahead of these.
QVariantList officeKey(const clsGlobalParam& c)
{
    return {c.CountyID, c.DistrictID, c.ReportYear, c.ReportPeriod};
}

const QString kOfficeWhere = QStringLiteral(
    " WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?");

} // namespace

double countyProgramAttendance(const clsGlobalParam& context)
{
    QStringList terms;
    // In SQL a sum with one NULL term is NULL, so each column is defaulted by itself: 5, NULL and
    // 3 give 8.
    for (const char* column : kCountedColumns)
        terms << QStringLiteral("IFNULL(%1, 0)").arg(quoteIdentifier(QLatin1String(column)));
    // Takes one row, the lowest SCHOOL_ID, and does not add up several.
    const Recordset rs = clsDataAccess().GetRecordset(QStringLiteral("SELECT ") + terms.join(QStringLiteral(" + ")) +
                                                          QStringLiteral(" AS Figure FROM AttCoe") + kOfficeWhere +
                                                          QStringLiteral(" ORDER BY SCHOOL_ID LIMIT 1"),
                                                      officeKey(context));
    return rs.eof() ? 0.0 : rs.value(QStringLiteral("Figure")).toDouble();
}

double countyOperatedAttendance(const clsGlobalParam& context)
{
    const Recordset rs = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT SUM(IFNULL(TotalADAElementary, 0) + IFNULL(TotalADAHigh, 0)) AS Figure FROM AttCoeCcSe") +
            kOfficeWhere,
        officeKey(context));
    return rs.eof() ? 0.0 : rs.value(QStringLiteral("Figure")).toDouble();
}

// The arguments come in another order than the one in which they are added. Floating-point sums
// can differ in the last bits with the grouping, so the brackets should stay as they are.
double total(double attCoe, double attCoeOp, double distAda, double adaAdjust)
{
    return ((attCoe + adaAdjust) + attCoeOp) + distAda;
}

int refreshStoredRows(clsGlobalParam& context)
{
    clsDataAccess data;
    const QString select = QStringLiteral("SELECT * FROM SelpaADAAlloc") + kOfficeWhere;
    // Without stored rows it leaves before any write, with the context as it was.
    if (data.GetRecordset(select, officeKey(context)).recordCount() < 1)
        return 0;
    const double attCoe = countyProgramAttendance(context);
    const double attCoeOp = countyOperatedAttendance(context);
    Transaction transaction(sharedConnection());
    // The two SET values come first, then the four key values, as the placeholders stand in the
    // statement.
    QVariantList values{attCoe, attCoeOp};
    values << officeKey(context);
    data.ExecuteQuery(QStringLiteral("UPDATE SelpaADAAlloc SET AttCOE = ?, AttCOEOP = ?") + kOfficeWhere, values);
    // Read again after the UPDATE, so that the keys are set on rows holding the new figures and
    // the submit does not start from the earlier ones.
    Recordset rows = data.GetRecordset(select, officeKey(context));
    SetCertKeysInRs(QStringLiteral("SelpaADAAlloc"), rows, false);
    data.SubmitRecordset(rows);
    transaction.commit();
    // The context changes only after the commit; an error thrown before it leaves the caller's
    // values untouched.
    context.CertKey = GetGroupCertKey(rows, GetSortOrder(context, QStringLiteral("SelpaADAAlloc")));
    context.LastModifiedDate = tv::changeMoment(context);
    context.NumRecord = qint16(rows.recordCount());
    context.NumError = 0;
    context.NumWarning = 0;
    return rows.recordCount();
}

QStringList rowsWithUnsavedTotal(int countyId, int reportYear, int reportPeriod)
{
    // Keyed without the district, so it covers the whole county. The loop reads columns by
    // position: 0 name, 1 district, 2 to 5 the lines, 6 the total; a change to the SELECT list
    // must be followed there.
    const Recordset rows = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT ResSchoolDistName, RES_SCHOOL_DISTRICT_ID, AttCOE, AttCOEOP, DistADA, ADAAdjust, Total FROM "
                       "SelpaADAAlloc WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? ORDER BY "
                       "RES_SCHOOL_DISTRICT_ID, SCHOOL_ID"),
        {countyId, reportYear, reportPeriod});
    QStringList selpas;
    for (int r = 0; r < rows.storedRowCount(); ++r) {
        const auto figure = [&](int column) { return rows.storedValue(r, column).toDouble(); };
        // As the page prints them: two decimals.
        const double lines = RoundHalfUp(total(figure(2), figure(3), figure(4), figure(5)), 2);
        // Both sides are rounded before the comparison, so lines of 10.004 agree with a saved
        // 10.00. A NULL total reads as 0 and would match lines of 0, hence the separate test that
        // still reports it as unsaved.
        if (lines == RoundHalfUp(figure(6), 2) && !rows.storedValue(r, 6).isNull())
            continue;
        const QString name = rows.storedValue(r, 0).toString().trimmed();
        // A blank name falls back to the district number, so the message can still point to the
        // row.
        selpas << (name.isEmpty() ? QStringLiteral("SELPA %1").arg(rows.storedValue(r, 1).toString()) : name);
    }
    return selpas;
}

// Expects at least one name; exactly one selects the singular wording. The texts go in through a
// single arg() call, so a percent sign and digit inside a name are not taken for a placeholder.
QString unsavedTotalRefusal(const QStringList& selpas)
{
    return QStringLiteral("The SELPA ADA allocation cannot be printed: the county office's attendance (A-1, A-2) of %1 "
                          "has changed since %2 total (A-5) was saved. Open the SELPA ADA allocation screen, save %3, "
                          "then print.")
        .arg(selpas.join(QStringLiteral(", ")), selpas.size() == 1 ? QStringLiteral("its") : QStringLiteral("their"),
             selpas.size() == 1 ? QStringLiteral("that row") : QStringLiteral("each of those rows"));
}

QVariant selpaUnitName(const QVariant& schoolId, const QVariant& districtId, int reportYear)
{
    // The comparison yields 1 or 0, so the report year sorts first and the newest other year
    // follows: for 2010, rows of 2009, 2010 and 2012 give 2010, and without it 2012.
    const Recordset names = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT selpa_name FROM qor_leas WHERE school_id = ? AND school_district_id = ? "
                       "AND stat_type = 'OPEN' AND lea_type IN (5, 3, 2) AND selpa_au_region IS NOT NULL "
                       "ORDER BY (fiscal_year = ?) DESC, fiscal_year DESC LIMIT 1"),
        {schoolId, districtId, reportYear});
    return names.eof() ? QVariant() : names.value(QStringLiteral("selpa_name"));
}

} // namespace tv::selpaada
