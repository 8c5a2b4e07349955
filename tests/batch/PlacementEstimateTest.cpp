/*
 * Runs the NPS/LCI estimate against a sample database and checks what it leaves behind: rows in
 * SeNpsLciEstimateReport, messages, the log and the texts the window shows. The fixture starts a
 * RecordingWindow under a chosen logon and one run follows at once; a further click on cmdStart
 * runs it again. Source rows, triggers and gGlobalParam must therefore be changed before start().
 * The tests of layout, percentages, scope and configuration go without start() and use the window
 * or the placement functions directly.
 */
#include "batch/PlacementEstimate.h"
#include "screens/selpa/frmNpsLciEstimate.h"

#include "core/Utilities.h"
#include "platform/Twips.h"
#include "shell/LaunchTargets.h"
#include "support/RunWindowTest.h"
#include "support/TestTexts.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The clock the fixture's runs see; kHeader spells the same moment, so the two must change
// together.
const QDateTime kRunAt(QDate(2004, 1, 5), QTime(14, 3, 9));
const QString kHeader = QStringLiteral("NPS/LCI Estimate Calculation.. Date & Time:  Jan-05-2004 14:03:09\r\n\r\n");
const QString kSelpa = QStringLiteral("Tallyvane Sample SELPA");
const QString kOffice = QStringLiteral("Tallyvane Sample County Office of Education");
const QString kLarkspur = QStringLiteral("Larkspur Hollow Elementary");
const QString kUnionHigh = QStringLiteral("Tallyvane Union High");
const QString kCedarbrook = QStringLiteral("Cedarbrook Joint Unified");
const QString kMillrace = QStringLiteral("Millrace Valley Unified");

using Amount = std::optional<double>;

QString leaLines(const QStringList& names)
{
    QString out;
    for (const QString& n : names)
        out += QStringLiteral("\tLEA - ") + n + QStringLiteral("\r\n");
    return out;
}

// The window with what each step of the run showed.
class RecordingWindow : public frmNpsLciEstimate {
public:
    using frmNpsLciEstimate::frmNpsLciEstimate;
    // Keeps one text per progress step, because after the run the labels themselves hold just the
    // last state.
    void showProgress(int position, int count, const QString& name) override
    {
        // The base class sets the labels, so it has to run first; read earlier, they would still
        // hold the step before.
        frmNpsLciEstimate::showProgress(position, count, name);
        shown << lblStatus->text() + QLatin1Char('|') + lblBatchName->text() + QLatin1Char('|') + lblPercent->text();
        // One step with the window enabled turns this false for good. It starts true, so it proves
        // something just when shown is not empty.
        disabledDuringRun = disabledDuringRun && !isEnabled();
    }
    QStringList shown;
    bool disabledDuringRun = true;
};

class NpsLciEstimate : public tvtest::RunWindowTest<RecordingWindow> {
protected:
    NpsLciEstimate() : RunWindowTest(kRunAt) {}

    // gGlobalParam outlives a test, and one test sets bSelpaAu, so both values that steer the
    // scope are put back here.
    void SetUp() override
    {
        gGlobalParam.AuCountyId = 0;
        gGlobalParam.bSelpaAu = false;
    }

    // The sample county office in P-2 of 2003, its own row current in the grid.
    static clsGlobalParam countyOffice() { return tvtest::sampleCountyOfficeLogon(); }
    static clsGlobalParam district(int districtId)
    {
        clsGlobalParam c = countyOffice();
        c.DistrictID = districtId;
        c.LogonDistrictID = districtId;
        c.LogonUserGroup = 3;
        c.UserGroup = 3;
        return c;
    }

    RecordingWindow& start(const clsGlobalParam& context = countyOffice()) { return startWith(context); }

    // Every estimate row, all columns, one text per row in key order.
    QStringList storedRows()
    {
        return tvtest::rowTexts(db(), QStringLiteral("SELECT * FROM SeNpsLciEstimateReport ORDER BY FISCAL_YEAR, "
                                                     "PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID"));
    }
    tv::Recordset resultOf(int districtId)
    {
        return db().query(QStringLiteral("SELECT * FROM SeNpsLciEstimateReport WHERE FISCAL_YEAR = 2003 AND "
                                         "PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0"),
                          {districtId});
    }
    // An empty column comes back as nullopt and so stays distinct from a stored 0, which the tests
    // of zero ADA and of empty tuition depend on.
    static Amount amount(const tv::Recordset& rs, const char* column)
    {
        return tvtest::storedNumber(rs.value(QLatin1String(column)));
    }
};

TEST_F(NpsLciEstimate, TheWindowHasTheLayoutOfItsDesign)
{
    frmNpsLciEstimate window(countyOffice());
    EXPECT_EQ(window.objectName(), QStringLiteral("frmNpsLciEstimate"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("NPS/LCI Estimate Reporting"));
    EXPECT_EQ(window.size(), tv::twips::toPixels(QSize(9450, 2595)));
    tvtest::expectPlaced({
        {window.cmdStart, {8160, 1560, 1215, 435}},    {window.cmdClose, {8160, 2100, 1215, 435}},
        {window.Frame1, {0, 0, 8090, 2535}},           {window.Picture1, {120, 2220, 7815, 170}},
        {window.lblPercent, {6870, 1980, 1065, 255}},  {window.lblStatus, {120, 1680, 3975, 255}},
    });
    EXPECT_EQ(window.cmdStart->text(), QStringLiteral("&Start"));
    EXPECT_EQ(window.cmdClose->text(), QStringLiteral("&Close"));
    EXPECT_EQ(window.cmdStart->nextInFocusChain(), window.cmdClose);
    for (QLabel* l : {window.lblStatus, window.lblBatchName, window.lblPercent})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_TRUE(window.Shape1->isHidden());
}

TEST_F(NpsLciEstimate, ProgressShowsTheShareOfLeasWithHalvesAwayFromZero)
{
    frmNpsLciEstimate window(countyOffice());
    struct Case {
        int position, count;
        const char* percent;
        double bar;
    };
    // 1 of 8 is 12.5 percent and must read 13, where rounding halves to even would give 12; 3 of
    // 8, 37.5, gives 38 either way. The bar takes the unrounded share of 7750 twips: 7750 / 8 =
    // 968.75, not 13 percent of it, 1007.5.
    const Case cases[] = {{1, 3, "33 %", 7750.0 / 3}, {2, 3, "67 %", 7750.0 * 2 / 3}, {1, 8, "13 %", 968.75},
                          {3, 8, "38 %", 2906.25}, {3, 3, "100 %", 7750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        window.showProgress(c.position, c.count, kUnionHigh);
        EXPECT_EQ(window.lblStatus->text(), kUnionHigh);
        EXPECT_EQ(window.lblBatchName->text(), QStringLiteral("Calculating [NPS/LCI Estimate]"));
        EXPECT_EQ(window.lblPercent->text(), QLatin1String(c.percent));
        EXPECT_DOUBLE_EQ(window.barWidthTwips(), c.bar);
        // isHidden() is asked since the window itself is not shown: isVisible() would be false for
        // the bar even after show().
        EXPECT_FALSE(window.Shape1->isHidden());
    }
}

TEST_F(NpsLciEstimate, TheScopeFollowsTheLogonAndTakesLeasInRegionOrder)
{
    // Millrace moves to a SELPA unit of another county and region, so each case tells apart.
    db().execute("UPDATE qor_leas SET AU_COUNTY = 58, SELPA_AU_REGION = '5702', SELPA_DISTRICTREGION = '570201' "
                 "WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 72640 AND LEA_TYPE = 3");
    // Millrace keeps its own county 57 while its unit moves to 58, so it is absent where the
    // unit's county decides and joins the end of the list where the LEA's own county does.
    const QStringList county57{kSelpa, kOffice, kLarkspur, kUnionHigh, kCedarbrook};
    struct Case {
        const char* what;
        clsGlobalParam context;
        int auCountyId;
        bool selpaAu;
        const char* auRegion;
        QStringList expected;
    };
    const Case cases[] = {
        {"county office, SELPA unit in its county: LEAs whose unit is in the county", countyOffice(), 0, false, "",
         county57},
        {"county office, SELPA unit elsewhere: the LEAs of the county itself", countyOffice(), 58, false, "",
         county57 + QStringList{kMillrace}},
        {"district that is a SELPA unit: the LEAs of its unit's region", district(72640), 0, true, "5702",
         {kMillrace}},
        {"district that is no SELPA unit: its own district", district(72630), 0, false, "5701", {kCedarbrook}},
        {"district without a district region: nothing", district(72650), 0, false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // AURegion is set on the logon context, AuCountyId and bSelpaAu on the global parameters.
        // A fresh object per case keeps the cases independent of gGlobalParam and of each other.
        clsGlobalParam global;
        global.AuCountyId = c.auCountyId;
        global.bSelpaAu = c.selpaAu;
        clsGlobalParam context = c.context;
        context.AURegion = QLatin1String(c.auRegion);
        QStringList names;
        for (const placement::Lea& lea : placement::scopeLeas(db(), placement::Scope::of(context, global)))
            names << lea.name;
        EXPECT_EQ(names, c.expected);
    }

    // Any other logon group: every open LEA of the year, of every type and county.
    clsGlobalParam selpa = countyOffice();
    selpa.LogonUserGroup = 5;
    const QVector<placement::Lea> all = placement::scopeLeas(db(), placement::Scope::of(selpa, clsGlobalParam()));
    EXPECT_EQ(all.size(),
              db().scalar("SELECT COUNT(*) FROM qor_leas WHERE FISCAL_YEAR = 2003 AND STAT_TYPE = 'OPEN'").toInt());
    QSet<int> types;
    for (const placement::Lea& lea : all)
        types << lea.leaType;
    // Shows that the sample does hold these other LEA types; without them a scope limited by type
    // could reach the same count.
    EXPECT_TRUE(types.contains(4) && types.contains(6));
}

TEST_F(NpsLciEstimate, AnEmptySelectionSaysSoAndWritesAndLogsNothing)
{
    // The sample may already hold estimates, so "nothing written" is checked against a snapshot
    // and not against an empty table.
    const QStringList before = storedRows();
    RecordingWindow& window = start(district(72650));
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Since no Selpa is listed for this Logon,cannot do estimation.")});
    EXPECT_TRUE(logs.isEmpty());
    EXPECT_EQ(storedRows(), before);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.lblBatchName->text().isEmpty());
}

TEST_F(NpsLciEstimate, EachLeaGetsItsEstimateFromItsOwnSources)
{
    RecordingWindow& window = start();
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();

    // ada is the placements' own figure and takes no part in the sum; elem1 to high2 come from
    // attendance and add up to totalAda, and revenueLimit comes from the transfer. Then deduction
    // = totalAda x revenueLimit, subtotal = tuition - deduction, total = subtotal + related.
    struct Row {
        const char* what;
        int district;
        Amount ada, tuition, related, elem1, high1, elem2, high2, totalAda, revenueLimit, deduction, subtotal, total;
    };
    // For the county office 0.75 + 0.25 + 0.25 + 0 = 1.25 ADA, times 6,500 gives 8,125; 21,000 -
    // 8,125 = 12,875, and 900 more make 13,775. The district without attendance keeps its whole
    // tuition although its limit is 2,500: 42,000 - 0 + 4,000 = 46,000.
    const Row rows[] = {
        // The worked example: 50,000 - 4 x 3,000 + 5,000.
        {"district with attendance and transfer", 72620, 4, 50000, 5000, 2, 1, 0.5, 0.5, 4, 3000, 12000, 38000, 43000},
        {"district without an attendance row: 0 ADA", 72630, 3, 42000, 4000, 0, 0, 0, 0, 0, 2500, 0, 42000, 46000},
        // Attendance summed over its districts of residence, the transfer over the county's rows.
        {"county office", 10577, 0.75, 21000, 900, 0.75, 0.25, 0.25, 0, 1.25, 6500, 8125, 12875, 13775},
        {"SELPA without attendance or transfer, NPS and NPA summed", 57500, 4.75, 42000, 14900, 0, 0, 0, 0, 0, 0, 0,
         42000, 56900},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const tv::Recordset rs = resultOf(r.district);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(amount(rs, "ADA"), r.ada);
        EXPECT_EQ(amount(rs, "TuitionCosts"), r.tuition);
        EXPECT_EQ(amount(rs, "RelatedCosts"), r.related);
        EXPECT_EQ(amount(rs, "ELEM1"), r.elem1);
        EXPECT_EQ(amount(rs, "HIGH1"), r.high1);
        EXPECT_EQ(amount(rs, "ELEM2"), r.elem2);
        EXPECT_EQ(amount(rs, "HIGH2"), r.high2);
        EXPECT_EQ(amount(rs, "TotNPSLCIAda"), r.totalAda);
        EXPECT_EQ(amount(rs, "RevenueLimit"), r.revenueLimit);
        EXPECT_EQ(amount(rs, "Deduction"), r.deduction);
        EXPECT_EQ(amount(rs, "NPSTuitionCostSubTot"), r.subtotal);
        EXPECT_EQ(amount(rs, "Total"), r.total);
        EXPECT_EQ(rs.value("au_COUNTY").toInt(), 57);
        EXPECT_EQ(rs.value("SELPA_AU_REGION").toString(), QStringLiteral("5701"));
    }
    EXPECT_EQ(resultOf(72620).value("DistrictName").toString(), kUnionHigh);
    EXPECT_EQ(resultOf(72620).value("SELPA_DISTRICTREGION").toString(), QStringLiteral("570102"));
    EXPECT_EQ(resultOf(72610).recordCount(), 0) << "an LEA without placements gets no row";

    // The log names the LEAs the run went through, Larkspur too, which has no placements and so
    // gets no row.
    const QStringList order{kSelpa, kOffice, kLarkspur, kUnionHigh, kCedarbrook, kMillrace};
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.first(), kHeader + leaLines(order) + QStringLiteral("\r\n\r\nOperation Completed.\r\n"));
    EXPECT_EQ(window.shown.first(), kSelpa + QStringLiteral("|Calculating [NPS/LCI Estimate]|17 %"));
    EXPECT_TRUE(window.disabledDuringRun);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(window.lblBatchName->text(), QStringLiteral("Completed"));
    EXPECT_EQ(window.lblPercent->text(), QStringLiteral("100 %"));
    EXPECT_EQ(window.lblStatus->text(), kMillrace);
    EXPECT_DOUBLE_EQ(window.barWidthTwips(), 7750);
}

TEST_F(NpsLciEstimate, EmptyTuitionLeavesTheTotalsEmptyWhileTheDeductionIsComputed)
{
    // Tuition is emptied, not set to 0: with 0 the subtotal would be -12,000 and the total -7,000,
    // whereas an unknown cost must leave both empty. The deduction does not use tuition, so 4 x
    // 3,000 = 12,000 still stands.
    db().execute("UPDATE SeNpsLci SET TuitionCosts = NULL WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620");
    start();
    const tv::Recordset rs = resultOf(72620);
    EXPECT_EQ(amount(rs, "TuitionCosts"), std::nullopt);
    EXPECT_EQ(amount(rs, "Deduction"), 12000);
    EXPECT_EQ(amount(rs, "NPSTuitionCostSubTot"), std::nullopt);
    EXPECT_EQ(amount(rs, "Total"), std::nullopt);
    EXPECT_EQ(amount(rs, "RelatedCosts"), 5000);
}

TEST_F(NpsLciEstimate, ADistrictCurrentInTheGridIsEstimatedFromDistrictSources)
{
    // Before: the county-office rule compared with the grid's current district, so Union High,
    // current in the grid of a county-office logon, took the county office's attendance (none)
    // and the county's summed transfer.
    clsGlobalParam context = countyOffice();
    // DistrictID is the grid's current row while LogonDistrictID stays the county office, so the
    // two differ here, and the choice of sources has to follow the logon.
    context.DistrictID = 72620;
    start(context);
    const tv::Recordset rs = resultOf(72620);
    EXPECT_EQ(amount(rs, "TotNPSLCIAda"), 4);
    EXPECT_EQ(amount(rs, "RevenueLimit"), 3000);
    EXPECT_EQ(amount(rs, "Total"), 43000);
    EXPECT_EQ(amount(resultOf(10577), "RevenueLimit"), 6500) << "the logon's own office keeps its sources";
}

TEST_F(NpsLciEstimate, RunsAgainLeaveTheSameRowsAndDropTheRowOfAnLeaWithoutPlacements)
{
    // A row of an LEA outside the scope is left alone.
    db().execute("INSERT INTO SeNpsLciEstimateReport (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                 "Total) VALUES (2003, 2, 57, 72650, 0, 99)");
    start();
    const QStringList first = storedRows();
    m_window->cmdStart->click();
    EXPECT_EQ(storedRows(), first);

    // Before: the row of an LEA whose placements were deleted stayed and went on being printed.
    db().execute("DELETE FROM SeNpsLci WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630");
    // Third run: Cedarbrook is still in scope but has no placements left, so its earlier row has
    // to go; a count lower by exactly one shows that no other row went with it.
    m_window->cmdStart->click();
    EXPECT_EQ(resultOf(72630).recordCount(), 0);
    EXPECT_EQ(storedRows().size(), first.size() - 1);
    EXPECT_EQ(amount(resultOf(72650), "Total"), 99);
    EXPECT_EQ(amount(resultOf(72620), "Total"), 43000);
    EXPECT_EQ(logs.size(), 3);
}

TEST_F(NpsLciEstimate, ARefusedWriteLeavesEveryRowAsItWasAndTheLogEndsWithTheFailure)
{
    // Three LEAs in scope: the county office, Union High and Cedarbrook.
    db().execute("UPDATE qor_leas SET SELPA_DISTRICTREGION = NULL WHERE FISCAL_YEAR = 2003 AND "
                 "SCHOOL_DISTRICT_ID IN (57500, 72610, 72640)");
    // The trigger refuses Cedarbrook alone, the last LEA in order, so the failure comes after the
    // two others had their turn. It fires on UPDATE, so it depends on the run updating a row
    // already stored for this district.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON SeNpsLciEstimateReport WHEN NEW.SCHOOL_DISTRICT_ID = 72630 "
                 "BEGIN SELECT RAISE(ABORT, 'the estimate of this district is locked'); END");
    const QStringList before = storedRows();
    // bSelpaAu with region 5701 selects the LEAs of that unit; the three whose district region was
    // just emptied fall out of it.
    gGlobalParam.bSelpaAu = true;
    clsGlobalParam unit = district(72620);
    unit.AURegion = QStringLiteral("5701");

    // Before: each LEA's row was written as it was computed, so the first two stayed changed
    // and the run still ended "Completed".
    RecordingWindow& window = start(unit);
    // Progress reaches 100 % although the run fails, for it counts LEAs reached, not rows written:
    // 1 of 3 is 33 %, 2 of 3 is 67 %.
    EXPECT_EQ(window.shown, (QStringList{kOffice + "|Calculating [NPS/LCI Estimate]|33 %",
                                         kUnionHigh + "|Calculating [NPS/LCI Estimate]|67 %",
                                         kCedarbrook + "|Calculating [NPS/LCI Estimate]|100 %"}));
    // Either the rows of all three LEAs change or none: the two that the database would have
    // accepted must hold their old values too.
    EXPECT_EQ(storedRows(), before);
    EXPECT_NE(window.lblBatchName->text(), QStringLiteral("Completed"));
    EXPECT_TRUE(window.isEnabled());
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts().first().contains(QStringLiteral("the estimate of this district is locked")));
    ASSERT_EQ(logs.size(), 1);
    // The LEA lines come first and the failure after them, naming the LEA whose write was refused.
    // As std::string, GoogleTest prints both texts readably when they differ.
    EXPECT_EQ(logs.first().toStdString(),
              (kHeader + leaLines({kOffice, kUnionHigh, kCedarbrook}) +
                  QStringLiteral("\r\n\r\nOperation Failed. The estimate of Cedarbrook Joint Unified could not be "
                                 "written. The database says: the estimate of this "
                                 "district is locked\r\nNo estimate was changed.\r\n"))
                  .toStdString());

    // Without the trigger the same three runs through.
    db().execute("DROP TRIGGER refuse");
    window.shown.clear();
    // Success on the same window shows that the trigger alone stopped the run and that a failed
    // run can be started again.
    window.cmdStart->click();
    EXPECT_EQ(window.shown.last(), kCedarbrook + "|Calculating [NPS/LCI Estimate]|100 %");
    EXPECT_EQ(window.lblBatchName->text(), QStringLiteral("Completed"));
}

TEST_F(NpsLciEstimate, AMisspeltSourceIsRefusedBeforeAnythingIsRead)
{
    placement::Config config = frmNpsLciEstimate::estimateConfig();
    config.transferColumn = QStringLiteral("TotNpsLciTrans9");
    const placement::Scope scope = placement::Scope::of(countyOffice(), clsGlobalParam::global());
    const QVector<placement::Lea> leas = placement::scopeLeas(db(), scope);
    try {
        placement::run(db(), config, scope, leas);
        FAIL() << "ran with a missing column";
    } catch (const placement::RunError& e) {
        EXPECT_EQ(e.failure(), QStringLiteral("The table FundsTr has no column TotNpsLciTrans9."));
        // No LEA is named, since the columns are checked before the first one is taken up.
        EXPECT_TRUE(e.leaNames().isEmpty());
    }
}

TEST_F(NpsLciEstimate, TheMainWindowsLaunchTargetOpensTheWindow)
{
    // Queued before the launch because it stands in for the user once the window opens; it checks
    // the window's type and answers Rejected, so no run is started.
    m_prompts.queueDialog([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<frmNpsLciEstimate*>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    frmNpsLciEstimate::registerScreen();
    tv::LaunchContext launch;
    clsGlobalParam context = countyOffice();
    // The launch context holds a pointer, so context has to live until openLaunchTarget has
    // returned.
    launch.globeParam = &context;
    ASSERT_TRUE(tv::openLaunchTarget(QStringLiteral("frmNpsLciEstimate"), launch));
    EXPECT_EQ(m_prompts.dialogsShown, QStringList{QStringLiteral("frmNpsLciEstimate")});
}

} // namespace
