/*
 * Finds the units a logon may calculate, then works through one unit at a time.
 * calculateUnitEntitlement reads the unit's allocation rows and, for each, finds or adds the
 * matching row in INFANTFUNDINGBP, has it calculated, certifies it and submits it. One transaction
 * spans the whole unit, so an exception on a later row also undoes the earlier ones.
 */
#include "screens/selpa/InfantEntitlement.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/modValidationCalculation.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/VbFormat.h"
#include "shell/CertKeys.h"

namespace infant {

namespace {

const QString kTable = QStringLiteral("INFANTFUNDINGBP");
// The order matters: the key values are collected in this order, and they must match both the
// placeholders of the INFANTFUNDINGBP query and the loop that fills a new row.
const char* const kKeys[] = {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};

} // namespace

QVector<EntitlementUnit> entitlementUnits(const clsGlobalParam& g)
{
    QString sql = QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SCHOOL_DISTRICT_NAME FROM qor_leas "
                                 "WHERE STAT_TYPE = 'OPEN' AND LEA_TYPE = 5 AND FISCAL_YEAR = ? AND COUNTY_ID = ?");
    QVariantList params{g.ReportYear, g.lnglogonCounty};
    // Each case adds its conditions and their values in the same order, since the placeholders are
    // filled by position. Any other group returns before the query is run.
    switch (g.LogonUserGroup) {
    case 2: break;
    case 3:
        sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << g.lnglogonDistrict;
        break;
    case 5:
        sql += QStringLiteral(" AND SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ?");
        params << g.lnglogonSchool << g.lnglogonDistrict;
        break;
    default: return {};
    }
    sql += QStringLiteral(" ORDER BY SCHOOL_DISTRICT_NAME");
    tv::Recordset rows = clsDataAccess().GetRecordset(sql, params);
    QVector<EntitlementUnit> units;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        units.append({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(), vb::CStr(rows.value(3))});
    return units;
}

int calculateUnitEntitlement(const EntitlementUnit& unit, int reportYear, int reportPeriod)
{
    tv::Connection& db = tv::sharedConnection();
    clsDataAccess data;
    // Opened before the first read and committed only after the last row; leaving by an exception
    // skips the commit.
    tv::Transaction transaction(db);
    tv::Recordset allocation = data.GetRecordset(
        QStringLiteral("SELECT * FROM InfantFundingAllocation WHERE COUNTY_ID = ? AND SCHOOL_ID = ? AND "
                       "SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? ORDER BY SelpaAUDist, SelpaAUDistSchoolId"),
        {unit.countyId, unit.schoolId, unit.districtId, reportYear, reportPeriod});
    int worked = 0;
    for (allocation.moveFirst(); !allocation.eof(); allocation.moveNext()) {
        const QVariant member = allocation.value(QStringLiteral("SelpaAUDist"));
        const QVariant memberSchool = allocation.value(QStringLiteral("SelpaAUDistSchoolId"));
        // The key comes from the allocation row, not from unit: five values from kKeys at 0 to 4,
        // then the member's district and school at 5 and 6.
        QVariantList key;
        for (const char* k : kKeys)
            key << allocation.value(QLatin1String(k));
        key << member << memberSchool;
        tv::Recordset row = data.GetRecordset(
            QStringLiteral("SELECT * FROM INFANTFUNDINGBP WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND "
                           "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND SelpaAuDist = ? AND SelpaAuDistSchoolID = ?"),
            key);
        // A found row is reused, so running the calculation again updates the same row instead of
        // adding a second one with the same seven keys.
        if (row.eof()) {
            row.addNew();
            for (int i = 0; i < 5; ++i)
                row.setValue(QLatin1String(kKeys[i]), key.at(i));
            row.setValue(QStringLiteral("SelpaAuDist"), member);
            row.setValue(QStringLiteral("SelpaAuDistSchoolID"), memberSchool);
        }
        // The component's figures are the row: without them the unit is not calculated.
        QString failure;
        bool notCreated = false;
        // Gets the transaction's own connection, so the component can work within the uncommitted
        // changes. On failure the message names the member district and the unit, and notCreated
        // goes along with the exception.
        if (!CallCalculationComponent(kTable, row, nullptr, &failure, &db, &notCreated))
            throw tv::CalculationFailed(QStringLiteral("The infant entitlement of district %1 of %2 was not calculated: %3")
                                            .arg(vb::CStr(member), unit.name, failure),
                                        notCreated);
        // Comes after the calculation and before the submit, so the certificate is set on the
        // calculated figures and stored with them.
        SetCertKeysInRs(kTable, row, false);
        data.SubmitRecordset(row);
        ++worked;
    }
    // A unit without allocation rows also gets here, commits with nothing changed and returns 0.
    transaction.commit();
    return worked;
}

QString entitlementLogHeader(const QDateTime& at)
{
    return QStringLiteral("Infant Entitlement Calculation.. Date & Time:  ") + vb::Format(at, QStringLiteral("mmm")) +
           QLatin1Char('-') + vb::Format(at, QStringLiteral("dd")) + QLatin1Char('-') +
           vb::Format(at, QStringLiteral("yyyy")) + QLatin1Char(' ') + vb::Format(at, QStringLiteral("hh:mm:ss"));
}

} // namespace infant
