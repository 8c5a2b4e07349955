// The shipped sample agrees with itself: every keyed row carries the key of its own values, and
// every status row that counts the rows the sample holds for its form carries the certificate
// number that saving those rows gives. A test that reads a sample row before saving it relies on this.
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "screens/county/frmGate.h"
#include "screens/selpa/frmInfantFunding.h"
#include "shell/CertKeys.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Forms whose screen, opened for a district, lists the rows of its schools too (class size, GATE
// with its charter schools, the SELPA unit shares, the ROC/P small high schools, the small school
// forms): their status row is the district's.
const QList<int> kDistrictWideForms{24, 28, 88, 89, 95, 96, 110, 111, 112};

clsGlobalParam leaContext(const tv::Recordset& status)
{
    clsGlobalParam context;
    context.ReportYear = status.value(QStringLiteral("FISCAL_YEAR")).toInt();
    context.ReportPeriod = status.value(QStringLiteral("PERIOD_ID")).toInt();
    context.CountyID = status.value(QStringLiteral("COUNTY_ID")).toInt();
    context.DistrictID = status.value(QStringLiteral("SCHOOL_DISTRICT_ID")).toInt();
    context.SchoolId = status.value(QStringLiteral("SCHOOL_ID")).toInt();
    return context;
}

// The certificate number and count the form's own save gives for the rows of one LEA.
std::pair<qint32, int> savedCertificate(clsGlobalParam& context, const QString& table, tv::Recordset& rows)
{
    const QString upper = table.toUpper();
    if (upper == QLatin1String("ATTCSBGCOE")) {
        const qint32 key = getAttCsBgCoeGroupCertKey(context, true);
        return {key, context.NumRecord};
    }
    if (upper == QLatin1String("ATTCOE")) {
        const qint32 key = getAttCoeAeCoeGroupCertKey(context, true);
        return {key, context.NumRecord};
    }
    if (upper == QLatin1String("SCICS")) {
        const qint32 key = getSciCsGroupCertKey(context);
        return {key, context.NumRecord};
    }
    if (upper == QLatin1String("INFANTFUNDING"))
        return {frmInfantFunding::groupCertificate(context), frmInfantFunding::recordCount(context)};
    return {GetGroupCertKey(rows, GetSortOrder(context, table)), rows.recordCount()};
}

TEST(SampleKeys, EveryRowCarriesTheKeyOfItsValuesAndEveryStatusRowTheCertificateOfItsRows)
{
    tvtest::TestDatabase db;
    tvtest::GlobalContextGuard guard;
    tv::Connection& c = db.connection();
    QStringList wrong;
    int keyed = 0;
    QStringList unkeyable;
    for (const QString& table : c.tables()) {
        QStringList columns;
        for (const tv::ColumnInfo& column : c.columns(table))
            columns << column.name;
        if (!columns.contains(QStringLiteral("CERT_KEY")))
            continue;
        const bool hasCounty = columns.contains(QStringLiteral("COUNTY_ID"), Qt::CaseInsensitive);
        tv::Recordset rows = c.query(QStringLiteral("SELECT * FROM %1").arg(tv::quoteIdentifier(table)));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            // A district-filled CS_BA row is keyed by its own county's office.
            gGlobalParam.CountyID = hasCounty ? rows.value(QStringLiteral("COUNTY_ID")).toInt() : 0;
            const QVariant stored = rows.value(QStringLiteral("CERT_KEY"));
            try {
                SetCertKeysInRs(table, rows, true);
            } catch (const tv::DbError&) {
                unkeyable << table;
                continue;
            }
            ++keyed;
            if (stored.isNull() || stored.toLongLong() != rows.value(QStringLiteral("CERT_KEY")).toLongLong())
                wrong << QStringLiteral("%1 row %2 carries key %3, its values give %4")
                             .arg(table)
                             .arg(rows.absolutePosition())
                             .arg(stored.isNull() ? QStringLiteral("Null") : stored.toString())
                             .arg(rows.value(QStringLiteral("CERT_KEY")).toLongLong());
        }
    }
    EXPECT_GT(keyed, 200);
    // Only the district-filled charter row of a county without a county office, which a save refuses.
    EXPECT_EQ(unkeyable, QStringList{QStringLiteral("CS_BA")});

    tv::Recordset status = c.query(QStringLiteral(
        "SELECT s.*, f.FORM_NAME FROM LEA_FORMS_STATUS s JOIN ZAV_VELK_FORMS f ON f.FORM_NO = s.FORM_NO"));
    int certified = 0;
    // The grid shows a status row's count: before, 10577's small high school ROC/P counted 3 rows the
    // sample did not hold, and Reports found none.
    QStringList miscounted;
    for (status.moveFirst(); !status.eof(); status.moveNext()) {
        const QString table = c.canonicalTable(status.value(QStringLiteral("FORM_NAME")).toString());
        if (table.isEmpty() || c.columns(table).size() < 5 || c.primaryKey(table).size() < 5)
            continue;
        clsGlobalParam context = leaContext(status);
        const int formNo = status.value(QStringLiteral("FORM_NO")).toInt();
        tv::Recordset rows;
        if (formNo == 28 && context.SchoolId == 0) {
            // GATE's own choice: a county office at its own row counts the county's charter rows.
            gGlobalParam.LogonUserGroup = gGlobalParam.UserGroup =
                c.scalar(QStringLiteral("SELECT LEA_TYPE FROM qor_leas WHERE COUNTY_ID = ? AND "
                                        "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0"),
                         {context.CountyID, context.DistrictID})
                    .toInt();
            rows = frmGate::certificateRows(context);
        } else if (kDistrictWideForms.contains(formNo) && context.SchoolId == 0) {
            rows = c.query(QStringLiteral("SELECT * FROM %1 WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? "
                                          "AND SCHOOL_DISTRICT_ID = ?")
                               .arg(tv::quoteIdentifier(table)),
                           {context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID});
        } else {
            rows = c.query(QStringLiteral("SELECT * FROM %1 WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                                          "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                               .arg(tv::quoteIdentifier(table)),
                           {context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID,
                            context.SchoolId});
        }
        const QString lea = QStringLiteral("form %1 of %2/%3/%4/%5/%6")
                                .arg(status.value(QStringLiteral("FORM_NO")).toInt())
                                .arg(context.ReportYear)
                                .arg(context.ReportPeriod)
                                .arg(context.CountyID)
                                .arg(context.DistrictID)
                                .arg(context.SchoolId);
        const QVariant counted = status.value(QStringLiteral("NUM_RECORD"));
        // A status row never saved counts nothing; one that was counts the rows stored for it.
        if (counted.isNull())
            continue;
        if (rows.recordCount() < 1) {
            if (counted.toInt() != 0)
                miscounted << QStringLiteral("%1 counts %2 rows, none is stored").arg(lea).arg(counted.toInt());
            continue;
        }
        const auto [certificate, count] = savedCertificate(context, table, rows);
        if (counted.toInt() != count) {
            miscounted << QStringLiteral("%1 counts %2 rows, %3 are stored").arg(lea).arg(counted.toInt()).arg(count);
            continue;
        }
        ++certified;
        const QVariant stored = status.value(QStringLiteral("CERTIFICATE_NUMBER"));
        if (stored.isNull() || stored.toLongLong() != certificate)
            wrong << QStringLiteral("%1 has certificate %2, its rows give %3")
                         .arg(lea, stored.isNull() ? QStringLiteral("Null") : stored.toString())
                         .arg(certificate);
    }
    EXPECT_GT(certified, 20);
    EXPECT_TRUE(miscounted.isEmpty()) << miscounted.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

// A form's rows of an LEA are there because its screen saved them, and a save leaves the form's
// status row: without it the grid shows the form unsaved (no count, no certificate) and the
// certified export leaves the rows out.
TEST(SampleKeys, EveryEntryFormsRowsOfAnLeaHaveTheirStatusRow)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    tv::Recordset forms = c.query(QStringLiteral(
        "SELECT FORM_NO, FORM_NAME FROM ZAV_VELK_FORMS WHERE 'Y' IN (COE, SCHD, CHARTER, SELPA) ORDER BY FORM_NO"));
    QStringList missing;
    int groups = 0;
    for (forms.moveFirst(); !forms.eof(); forms.moveNext()) {
        const int formNo = forms.value(0).toInt();
        const QString table = c.canonicalTable(forms.value(1).toString());
        if (table.isEmpty())
            continue;  // a form kept in no table of its own
        QStringList columns;
        for (const tv::ColumnInfo& column : c.columns(table))
            columns << column.name.toUpper();
        const QStringList lea{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                              QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID")};
        if (!std::all_of(lea.begin(), lea.end(), [&](const QString& name) { return columns.contains(name); }))
            continue;
        const QString school = kDistrictWideForms.contains(formNo) ? QStringLiteral("0") : QStringLiteral("r.SCHOOL_ID");
        tv::Recordset lacking = c.query(
            QStringLiteral("SELECT r.FISCAL_YEAR, r.PERIOD_ID, r.COUNTY_ID, r.SCHOOL_DISTRICT_ID, %1 AS LEA_SCHOOL, "
                           "EXISTS (SELECT 1 FROM LEA_FORMS_STATUS s WHERE s.FORM_NO = ? AND "
                           "s.FISCAL_YEAR = r.FISCAL_YEAR AND s.PERIOD_ID = r.PERIOD_ID AND s.COUNTY_ID = r.COUNTY_ID "
                           "AND s.SCHOOL_DISTRICT_ID = r.SCHOOL_DISTRICT_ID AND s.SCHOOL_ID = %1) AS HAS_STATUS "
                           "FROM %2 r GROUP BY 1, 2, 3, 4, 5")
                .arg(school, tv::quoteIdentifier(table)),
            {formNo});
        for (lacking.moveFirst(); !lacking.eof(); lacking.moveNext()) {
            ++groups;
            if (lacking.value(5).toInt() == 0)
                missing << QStringLiteral("form %1 of %2/%3/%4/%5/%6")
                               .arg(formNo)
                               .arg(lacking.value(0).toInt())
                               .arg(lacking.value(1).toInt())
                               .arg(lacking.value(2).toInt())
                               .arg(lacking.value(3).toInt())
                               .arg(lacking.value(4).toInt());
        }
    }
    EXPECT_GT(groups, 60);  // the walk sees the sample's forms
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " without a status row:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

} // namespace
