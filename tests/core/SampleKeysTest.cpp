// The shipped sample agrees with itself: every keyed row carries the key of its own values, and
// every status row that counts the rows the sample holds for its form carries the certificate
// number that saving those rows gives. A test that reads a sample row before saving it relies on this.
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/LeaAttributes.h"
#include "core/EntryScreenGates.h"
#include "platform/Connection.h"
#include "screens/county/frmGate.h"
#include "screens/selpa/frmInfantFunding.h"
#include "shell/CertKeys.h"
#include "support/TestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Forms whose screen, opened for a district, lists the rows of its schools too (class size, GATE
// with its charter schools, the SELPA unit shares, the ROC/P small high schools, the small school
// forms): their status row is the district's.
const QList<int> kDistrictWideForms{24, 28, 88, 89, 95, 96, 110, 111, 112};

QString periodName(int period)
{
    switch (period) {
    case 1: return QStringLiteral("P-1");
    case 2: return QStringLiteral("P-2");
    case 3: return QStringLiteral("Annual");
    default: return QString::number(period);
    }
}

bool hasLeaColumns(tv::Connection& c, const QString& table)
{
    QSet<QString> columns;
    for (const tv::ColumnInfo& column : c.columns(table))
        columns.insert(column.name.toUpper());
    for (const char* key : {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"})
        if (!columns.contains(QLatin1String(key)))
            return false;
    return true;
}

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
    // The grid shows a status row's count. The fault: 10577's small high school ROC/P counted 3 rows the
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
        const QVariant stored = status.value(QStringLiteral("CERTIFICATE_NUMBER"));
        // A status row never saved counts nothing; one that was counts the rows stored for it, and
        // over no rows holds no certificate but the one no rows give. The fault: status rows over no
        // rows held certificates of no rows (DEADBEEF, 0A1B2C3D), and the letters printed them.
        if (counted.isNull())
            continue;
        if (rows.recordCount() < 1) {
            if (counted.toInt() != 0)
                miscounted << QStringLiteral("%1 counts %2 rows, none is stored").arg(lea).arg(counted.toInt());
            else if (!stored.isNull() && stored.toLongLong() != 0)
                wrong << QStringLiteral("%1 has certificate %2 over no rows").arg(lea, stored.toString());
            continue;
        }
        const auto [certificate, count] = savedCertificate(context, table, rows);
        if (counted.toInt() != count) {
            miscounted << QStringLiteral("%1 counts %2 rows, %3 are stored").arg(lea).arg(counted.toInt()).arg(count);
            continue;
        }
        ++certified;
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
        if (!hasLeaColumns(c, table))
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

// The sample holds only what its screens make: every row and status row sits in a period its
// form is collected in, for an LEA whose screen the form opens for, and the track figures of a
// charter attendance row agree with its cease-operation answer. A row no screen can reach still
// prints, exports and counts, and the first save changes it behind the user's back.

// One LEA's stake in one form in one year and period: a status row, or rows of the form's table.
struct Stake {
    int formNo = 0;
    QString formName;
    int year = 0;
    int period = 0;
    int county = 0;
    int district = 0;
    int school = 0;
    QString what;  // "status row" or the table

    QString text() const
    {
        return QStringLiteral("form %1 (%2) of %3/%4/%5/%6/%7")
            .arg(formNo)
            .arg(what)
            .arg(year)
            .arg(periodName(period))
            .arg(county)
            .arg(district)
            .arg(school);
    }
};

QVector<Stake> stakes(tv::Connection& c)
{
    QVector<Stake> out;
    tv::Recordset status = c.query(QStringLiteral(
        "SELECT s.FORM_NO, f.FORM_NAME, s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID "
        "FROM LEA_FORMS_STATUS s JOIN ZAV_VELK_FORMS f ON f.FORM_NO = s.FORM_NO"));
    for (status.moveFirst(); !status.eof(); status.moveNext())
        out.append({status.value(0).toInt(), status.value(1).toString().trimmed(), status.value(2).toInt(),
                    status.value(3).toInt(), status.value(4).toInt(), status.value(5).toInt(), status.value(6).toInt(),
                    QStringLiteral("status row")});
    tv::Recordset forms = c.query(QStringLiteral("SELECT FORM_NO, FORM_NAME FROM ZAV_VELK_FORMS ORDER BY FORM_NO"));
    for (forms.moveFirst(); !forms.eof(); forms.moveNext()) {
        const int formNo = forms.value(0).toInt();
        const QString table = c.canonicalTable(forms.value(1).toString().trimmed());
        if (table.isEmpty() || !hasLeaColumns(c, table))
            continue;
        const QString school = kDistrictWideForms.contains(formNo) ? QStringLiteral("0") : QStringLiteral("SCHOOL_ID");
        tv::Recordset groups = c.query(
            QStringLiteral("SELECT DISTINCT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, %1 FROM %2")
                .arg(school, tv::quoteIdentifier(table)));
        for (groups.moveFirst(); !groups.eof(); groups.moveNext())
            out.append({formNo, forms.value(1).toString().trimmed(), groups.value(0).toInt(), groups.value(1).toInt(),
                        groups.value(2).toInt(), groups.value(3).toInt(), groups.value(4).toInt(), table});
    }
    return out;
}

TEST(SampleScreens, EveryRowAndStatusRowSitsInAPeriodItsFormIsCollectedIn)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    QStringList outside;
    int judged = 0;
    for (const Stake& s : stakes(c)) {
        // A table some forms share is reached through any of them.
        const bool offered =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM ZAV_VELK_FORMS WHERE (FORM_NO = ? OR upper(trim(FORM_NAME)) = "
                                    "upper(?)) AND instr(upper(REPORTING_PERIOD), upper(?)) > 0"),
                     {s.formNo, s.what == QLatin1String("status row") ? s.formName : s.what, periodName(s.period)})
                .toInt() > 0;
        ++judged;
        if (!offered)
            outside << s.text();
    }
    EXPECT_GT(judged, 100);
    EXPECT_TRUE(outside.isEmpty()) << "in a period their form is not collected in:\n"
                                   << outside.join(QLatin1Char('\n')).toStdString();
}

// The context the main window gives a form it opens for an LEA of the county office's listing.
bool screenContext(tv::Connection& c, const Stake& s, clsGlobalParam& context, QVariantMap& leaRow)
{
    tv::Recordset lea = c.query(
        QStringLiteral("SELECT SCHOOL_DISTRICT_ID AS DISTRICT_ID, SCHOOL_ID, DISTRICT_TYPE, LEA_TYPE, SELPA_AU_REGION, "
                       "SELPA_DISTRICTREGION AS SELPA_ID FROM qor_leas WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND "
                       "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND STAT_TYPE = 'OPEN' ORDER BY LEA_TYPE"),
        {s.year, s.county, s.district, s.school});
    if (lea.eof())
        return false;
    for (int i = 0; i < lea.fieldCount(); ++i)
        leaRow.insert(lea.field(i).name.toLower(), lea.value(i));
    const int leaType = lea.value(QStringLiteral("LEA_TYPE")).toInt();
    context.ReportYear = s.year;
    context.ReportPeriod = s.period;
    context.PeriodText = periodName(s.period);
    context.CountyID = s.county;
    context.DistrictID = s.district;
    context.SchoolId = s.school;
    context.FormNo = s.formNo;
    context.formname = s.formName;
    context.LogonUserGroup = 2;
    context.lnglogonCounty = s.county;
    context.UserGroup = leaType;
    const QString type = lea.value(QStringLiteral("DISTRICT_TYPE")).toString();
    context.DistrictType = leaType == 3 ? type.left(4) : type;
    tv::readLeaAttributes(c, context);
    return true;
}

TEST(SampleScreens, EveryRowAndStatusRowIsOfAnLeaItsFormOpensFor)
{
    tvtest::TestDatabase db;
    tvtest::GlobalContextGuard guard;
    tv::Connection& c = db.connection();
    QStringList refused;
    QSet<QString> seen;
    int judged = 0;
    for (const Stake& s : stakes(c)) {
        clsGlobalParam context;
        QVariantMap leaRow;
        // Rows of an LEA the year does not list (another county's, a closed one's) no screen shows
        // either; the LEA checks of the exports and imports speak for them.
        if (!screenContext(c, s, context, leaRow))
            continue;
        gGlobalParam = context;
        const tv::GateOutcome outcome = tv::decideEntryScreen(s.formName.toUpper(), context, leaRow, c);
        if (outcome == tv::GateOutcome::NoEntry)
            continue;
        ++judged;
        if (outcome == tv::GateOutcome::Refused && !seen.contains(s.text())) {
            seen.insert(s.text());
            refused << s.text();
        }
    }
    EXPECT_GT(judged, 60);
    EXPECT_TRUE(refused.isEmpty()) << "of an LEA their screen refuses:\n"
                                   << refused.join(QLatin1Char('\n')).toStdString();
}

// The charter attendance forms ask "Did the charter school cease operation during the current
// fiscal year?" (OptionDay); outside Annual only Yes takes days of operation and tracks, and No
// clears them on the screen, so a row that says No and holds them prints what its first save drops.
TEST(SampleScreens, CharterTrackFiguresAgreeWithTheCeaseAnswer)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    QStringList disagree;
    int judged = 0;
    for (const QString& table : c.tables()) {
        QStringList dayColumns;
        bool cease = false;
        for (const tv::ColumnInfo& column : c.columns(table)) {
            if (column.name.compare(QLatin1String("OptionDay"), Qt::CaseInsensitive) == 0)
                cease = true;
            if (column.name.endsWith(QLatin1String("NumberOfSchDayST"), Qt::CaseInsensitive) ||
                column.name.endsWith(QLatin1String("NumberOfSchDayMT"), Qt::CaseInsensitive))
                dayColumns << column.name;
        }
        if (!cease || !hasLeaColumns(c, table))
            continue;
        // The track rows kept beside the row, one per track.
        const QString tracks = c.canonicalTable(table + QStringLiteral("Track"));
        QStringList days;
        for (const QString& column : dayColumns)
            days << QStringLiteral("COALESCE(%1, 0) <> 0").arg(tv::quoteIdentifier(column));
        QString held = days.isEmpty() ? QStringLiteral("0") : days.join(QStringLiteral(" OR "));
        if (!tracks.isEmpty() && hasLeaColumns(c, tracks))
            held += QStringLiteral(" OR EXISTS (SELECT 1 FROM %1 t WHERE t.FISCAL_YEAR = r.FISCAL_YEAR AND t.PERIOD_ID = "
                                   "r.PERIOD_ID AND t.COUNTY_ID = r.COUNTY_ID AND t.SCHOOL_DISTRICT_ID = "
                                   "r.SCHOOL_DISTRICT_ID AND t.SCHOOL_ID = r.SCHOOL_ID)")
                        .arg(tv::quoteIdentifier(tracks));
        tv::Recordset rows = c.query(
            QStringLiteral("SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, (%1) AS HELD, "
                           "COALESCE(OptionDay, 0) = 1 AS CEASED FROM %2 r WHERE PERIOD_ID <> 3")
                .arg(held, tv::quoteIdentifier(table)));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            ++judged;
            if (rows.value(5).toInt() != 0 && rows.value(6).toInt() == 0)
                disagree << QStringLiteral("%1 of %2/%3/%4/%5/%6 answers No and holds days or tracks")
                                .arg(table)
                                .arg(rows.value(0).toInt())
                                .arg(periodName(rows.value(1).toInt()))
                                .arg(rows.value(2).toInt())
                                .arg(rows.value(3).toInt())
                                .arg(rows.value(4).toInt());
        }
    }
    EXPECT_GT(judged, 8);
    EXPECT_TRUE(disagree.isEmpty()) << disagree.join(QLatin1Char('\n')).toStdString();
}

} // namespace
