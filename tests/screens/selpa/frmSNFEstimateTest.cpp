#include "screens/selpa/frmSNFEstimate.h"

#include "core/Utilities.h"
#include "platform/Twips.h"
#include "shell/LaunchTargets.h"
#include "support/RunWindowTest.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QDateTime kRunAt(QDate(2004, 1, 5), QTime(14, 3, 9));
const QString kSelpa = QStringLiteral("Tallyvane Sample SELPA");
const QString kOffice = QStringLiteral("Tallyvane Sample County Office of Education");
const QString kLarkspur = QStringLiteral("Larkspur Hollow Elementary");
const QString kUnionHigh = QStringLiteral("Tallyvane Union High");
const QString kCedarbrook = QStringLiteral("Cedarbrook Joint Unified");
const QString kMillrace = QStringLiteral("Millrace Valley Unified");

using Amount = std::optional<double>;

class SNFEstimate : public tvtest::RunWindowTest<frmSNFEstimate> {
protected:
    SNFEstimate() : RunWindowTest(kRunAt) {}

    void SetUp() override
    {
        gGlobalParam.AuCountyId = 0;
        gGlobalParam.bSelpaAu = false;
    }

    // The sample county office in P-2 of 2003.
    static clsGlobalParam countyOffice() { return tvtest::sampleCountyOfficeLogon(); }

    frmSNFEstimate& start(const clsGlobalParam& context = countyOffice()) { return startWith(context); }

    // The SNF ADA of a district's P-2 attendance, its revenue limit per ADA (none: no FundsTr row)
    // and its placements' costs (none: the sample's).
    void setUpLea(int district, double elem1, double high1, std::optional<double> limit)
    {
        db().execute(QStringLiteral("UPDATE ATT_SD SET SpEdSNF56836Elem = ?, SpEdSNF56836High = ?, "
                                    "ExtSpEdSNF56836Elem = NULL, ExtSpEdSNF56836High = 0 WHERE FISCAL_YEAR = 2003 AND "
                                    "PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ?"),
                     {elem1, high1, district});
        db().execute(QStringLiteral("DELETE FROM FundsTr WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                                    "AND SCHOOL_DISTRICT_ID = ?"),
                     {district});
        if (limit)
            db().execute(QStringLiteral("INSERT INTO FundsTr (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                        "SCHOOL_ID, TotNpsLciTrans1) VALUES (2003, 2, 57, ?, 0, ?)"),
                         {district, *limit});
    }

    void placements(int district, const QVector<std::array<double, 3>>& rows)
    {
        db().execute(QStringLiteral("DELETE FROM SeSNF WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                    "SCHOOL_DISTRICT_ID = ?"),
                     {district});
        int n = 0;
        for (const auto& r : rows)
            db().execute(QStringLiteral("INSERT INTO SeSNF (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                        "SCHOOL_ID, NpsNpaTypeID, SelpaLocation, SNFName, SNFLicenseNumber, ADA, "
                                        "SpEdCosts, RelatedCosts) VALUES (2003, 2, 57, ?, 0, 0, 57, ?, '', ?, ?, ?)"),
                         {district, QStringLiteral("Facility %1").arg(++n), r[0], r[1], r[2]});
    }

    tv::Recordset resultOf(int districtId)
    {
        return db().query(QStringLiteral("SELECT * FROM SeSNFEstimateReport WHERE FISCAL_YEAR = 2003 AND "
                                         "PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0"),
                          {districtId});
    }
    static Amount amount(const tv::Recordset& rs, const char* column)
    {
        return tvtest::storedNumber(rs.value(QLatin1String(column)));
    }
    int resultRows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM SeSNFEstimateReport")).toInt(); }
};

// Each LEA's estimate from its own sums, SNF ADA and revenue limit per ADA.
TEST_F(SNFEstimate, EstimatesFromTheLeasOwnSources)
{
    struct Case {
        const char* name;
        int district;
        QVector<std::array<double, 3>> rows;  // ADA, special education costs, related costs
        double elem1;
        double high1;
        std::optional<double> limit;
        double ada, spEd, related, revenueLimit, totalAda, deduction, subtotal, total;
    };
    const Case cases[] = {
        {"the worked example, over two facilities", 72620, {{1, 200, 15}, {1, 100, 5}}, 1.5, 0.5, 50.0,
         2, 300, 20, 50, 2, 100, 200, 220},
        {"a deduction larger than the costs leaves a negative subtotal", 72640, {{2.5, 31000, 1750}}, 10, 0, 5000.0,
         2.5, 31000, 1750, 5000, 10, 50000, -19000, -17250},
        {"no funds-transfer row gives a revenue limit of 0", 72640, {{2.5, 31000, 1750}}, 10, 0, std::nullopt,
         2.5, 31000, 1750, 0, 10, 0, 31000, 32750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placements(c.district, c.rows);
        setUpLea(c.district, c.elem1, c.high1, c.limit);
        start();
        const tv::Recordset r = resultOf(c.district);
        ASSERT_EQ(r.recordCount(), 1);
        EXPECT_EQ(amount(r, "ADA"), c.ada);
        EXPECT_EQ(amount(r, "SpEdCosts"), c.spEd);
        EXPECT_EQ(amount(r, "RelatedCosts"), c.related);
        EXPECT_EQ(amount(r, "RevenueLimit"), c.revenueLimit);
        EXPECT_EQ(amount(r, "ELEM1"), c.elem1);
        EXPECT_EQ(amount(r, "HIGH1"), c.high1);
        EXPECT_EQ(amount(r, "ELEM2"), 0.0);
        EXPECT_EQ(amount(r, "TotSNFAda"), c.totalAda);
        EXPECT_EQ(amount(r, "Deduction"), c.deduction);
        EXPECT_EQ(amount(r, "SNFTuitionCostSubTot"), c.subtotal);
        EXPECT_EQ(amount(r, "Total"), c.total);
        EXPECT_EQ(r.value(QStringLiteral("DistrictName")).toString(),
                  c.district == 72620 ? kUnionHigh : kMillrace);
        EXPECT_EQ(r.value(QStringLiteral("au_COUNTY")).toInt(), 57);
    }
}

// The window shows the run and ends in the operation log of every LEA in scope, in region order;
// only the LEAs with placements get a row, and an in-scope row left from a run before their
// placements were deleted goes (the fault: it stayed and was printed), while another scope's row stays.
TEST_F(SNFEstimate, TheRunShowsItsStepsAndLogsEveryLea)
{
    // The sample holds an estimate of Cedarbrook, which has no facility; Wrenfield is in no scope here.
    ASSERT_EQ(resultOf(72630).recordCount(), 1);
    db().execute(QStringLiteral("INSERT INTO SeSNFEstimateReport (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                "SCHOOL_DISTRICT_ID, SCHOOL_ID, Total) VALUES (2003, 2, 57, 72650, 0, 99)"));
    frmSNFEstimate& window = start();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("SNF Estimate Reporting"));
    EXPECT_EQ(window.lblBatchName->text(), QStringLiteral("Completed"));
    EXPECT_EQ(window.lblPercent->text(), QStringLiteral("100 %"));
    EXPECT_EQ(window.lblStatus->text(), kMillrace);
    ASSERT_EQ(logs.size(), 1);
    QString lines;
    for (const QString& name : {kSelpa, kOffice, kLarkspur, kUnionHigh, kCedarbrook, kMillrace})
        lines += QStringLiteral("\tLEA - ") + name + QStringLiteral("\r\n");
    EXPECT_EQ(logs.first().toStdString(),
              (QStringLiteral("SNF Estimate Calculation.. Date & Time:  Jan-05-2004 14:03:09\r\n\r\n") + lines +
               QStringLiteral("\r\n\r\nOperation Completed.\r\n"))
                  .toStdString());
    EXPECT_EQ(resultOf(72620).recordCount(), 1);
    EXPECT_EQ(resultOf(72640).recordCount(), 1);
    EXPECT_EQ(resultOf(72630).recordCount(), 0);
    EXPECT_EQ(amount(resultOf(72650), "Total"), 99.0);
    EXPECT_EQ(resultRows(), 3);
    // A second run leaves the same rows.
    window.cmdStart->click();
    EXPECT_EQ(resultRows(), 3);
}

// A district that is no SELPA unit estimates itself alone.
TEST_F(SNFEstimate, ADistrictEstimatesItselfAlone)
{
    clsGlobalParam d = countyOffice();
    d.DistrictID = d.LogonDistrictID = 72640;
    d.LogonUserGroup = d.UserGroup = 3;
    start(d);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.first().contains(QStringLiteral("\tLEA - ") + kMillrace));
    EXPECT_FALSE(logs.first().contains(kUnionHigh));
    EXPECT_EQ(resultOf(72640).recordCount(), 1);
    EXPECT_EQ(resultOf(72620).recordCount(), 0);
    // Another LEA's estimate is out of this scope.
    EXPECT_EQ(amount(resultOf(72630), "Total"), 220.0);
}

// Another logon group, such as a SELPA, estimates every open LEA of the year, in any county.
TEST_F(SNFEstimate, ASelpaLogonEstimatesEveryOpenLeaOfTheYear)
{
    clsGlobalParam selpa = countyOffice();
    selpa.DistrictID = selpa.LogonDistrictID = 57500;
    selpa.LogonUserGroup = selpa.UserGroup = 5;
    start(selpa);
    ASSERT_EQ(logs.size(), 1);
    for (const char* lea : {"Ashgrove Unified", "Brindlemark Elementary", "Wrenfield Elementary", "Tallyvane Union High"})
        EXPECT_TRUE(logs.first().contains(QStringLiteral("\tLEA - ") + QLatin1String(lea))) << lea;
    EXPECT_EQ(resultOf(72620).recordCount(), 1);
}

// A refused write leaves every estimate row as it was, and the window and log say so.
TEST_F(SNFEstimate, ARefusedWriteChangesNothing)
{
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SeSNFEstimateReport WHEN "
                                "NEW.SCHOOL_DISTRICT_ID = 72640 BEGIN SELECT RAISE(ABORT, 'estimates are locked'); END"));
    frmSNFEstimate& window = start();
    EXPECT_EQ(resultRows(), 1);
    EXPECT_EQ(amount(resultOf(72630), "Total"), 220.0);
    EXPECT_NE(window.lblBatchName->text(), QStringLiteral("Completed"));
    EXPECT_TRUE(m_prompts.wasAsked(QStringLiteral("estimates are locked")));
    ASSERT_EQ(logs.size(), 1);
    EXPECT_FALSE(logs.first().contains(QStringLiteral("Operation Completed.")));
}

TEST_F(SNFEstimate, TheMainWindowsLaunchTargetOpensTheWindow)
{
    m_prompts.queueDialog([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<frmSNFEstimate*>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    frmSNFEstimate::registerScreen();
    tv::LaunchContext launch;
    clsGlobalParam context = countyOffice();
    launch.globeParam = &context;
    ASSERT_TRUE(tv::openLaunchTarget(QStringLiteral("frmSNFEstimate"), launch));
    EXPECT_EQ(m_prompts.dialogsShown.size(), 1);
}

} // namespace
