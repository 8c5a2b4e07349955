/*
 * Drives the extraordinary cost pool batch window against a sample database and checks what a run
 * leaves behind: the stored claims, the log text, the backup and the window's own state. A typical
 * test changes parameters or claims with SQL, takes a text snapshot of the claims table, presses
 * Start through the fixture, then compares. The order matters, because the run reads what is
 * stored at the moment Start is pressed. A run is expected to be all or nothing, so the failure
 * tests require the table to equal its snapshot exactly.
 */
#include "batch/frmECPBP.h"

#include "core/DatabaseBackup.h"
#include "core/clsMyCRC32.h"
#include "core/Utilities.h"
#include "platform/Twips.h"
#include "shell/CertKeys.h"
#include "shell/LaunchTargets.h"
#include "support/RunWindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <optional>

namespace {

// The fixture runs at this fixed moment so that log texts can be compared literally. kHeader
// spells the same moment as Mar-05-2004 14:07:09, so the two constants have to change together.
const QDateTime kRunAt(QDate(2004, 3, 5), QTime(14, 7, 9));
const QString kHeader = QStringLiteral("Extraordinary Cost Pool Process.. Date & Time:  Mar-05-2004 14:07:09");
const QString kSmall = QStringLiteral("Millrace Valley Unified");   // NSSELPA -1
const QString kOther = QStringLiteral("Cedarbrook Joint Unified");  // NSSELPA 0

// Every stored claim, keyed and with every column, in one comparable text per row.
QStringList storedClaims(tv::Connection& c)
{
    // Sorting by the key columns makes two snapshots comparable as lists, whatever order the
    // database would return. Selecting all columns means an unexpected change to any of them,
    // CERT_KEY included, fails the comparison.
    return tvtest::rowTexts(c, QStringLiteral("SELECT * FROM SeCostPool ORDER BY FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                              "SCHOOL_DISTRICT_ID, TOLMERAStudentID"));
}

class EcpBatch : public tvtest::RunWindowTest<frmECPBP> {
protected:
    EcpBatch() : RunWindowTest(kRunAt) {}

    // The county office of the sample county in the Annual period of 2003.
    static clsGlobalParam countyOffice()
    {
        // Year 2003, period 3 and county 57 are the same values that claim() and setClaim() or the
        // tests' own SQL filter on. Changing one here would make the run work on other claims than
        // the ones checked.
        clsGlobalParam c;
        c.ReportYear = 2003;
        c.ReportPeriod = 3;
        c.PeriodText = QStringLiteral("Annual");
        c.CountyID = 57;
        c.DistrictID = 10577;
        c.LogonUserGroup = 2;
        c.UserGroup = 2;
        return c;
    }

    void setOtherSelpas(const QVariant& value)
    {
        // The amount belongs to the year's parameters and not to a claim, so one call affects the
        // thresholds of all claims in the run.
        db().execute(QStringLiteral("UPDATE Param SET OtherSELPAs = ? WHERE FISCAL_YEAR = 2003"), {value});
    }
    void setClaim(const QString& student, const QVariant& cost, const QVariant& own)
    {
        // Expecting exactly one changed row catches a mistyped student identifier, which would
        // otherwise leave the sample figures in place unnoticed. A failed ASSERT leaves only this
        // helper; the calling test is marked as failed but goes on.
        ASSERT_EQ(db().execute(QStringLiteral("UPDATE SeCostPool SET TotalNonPubSinglePlace = ?, ThreSmallSELPA = ? "
                                              "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND TOLMERAStudentID = ?"),
                               {cost, own, student}),
                  1);
    }
    tv::Recordset claim(const QString& student)
    {
        // An unknown student yields an empty recordset, not an error, which is why the threshold
        // test checks recordCount before reading values.
        return db().query(QStringLiteral("SELECT * FROM SeCostPool WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 "
                                         "AND COUNTY_ID = 57 AND TOLMERAStudentID = ?"),
                          {student});
    }

    // Opens the window on the context, presses Start and answers what the run asks.
    frmECPBP& start(const clsGlobalParam& context = countyOffice()) { return startWith(context); }
};

TEST_F(EcpBatch, TheWindowHasTheLayoutOfItsDesign)
{
    // Built directly and never started, so the labels are still empty and the bar is still hidden
    // when they are checked.
    frmECPBP window(countyOffice());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Extraordinary Cost Pool"));
    EXPECT_EQ(window.size(), tv::twips::toPixels(QSize(9450, 2595)));
    // Positions and sizes are given in twips, as left, top, width and height. The batch name label
    // is left out of this list because only its position is fixed below, not its size.
    tvtest::expectPlaced({
        {window.cmdStart, {8160, 1560, 1215, 435}}, {window.cmdClose, {8160, 2100, 1215, 435}},
        {window.Frame1, {0, 0, 8090, 2535}},        {window.Picture1, {120, 2220, 7815, 170}},
        {window.lblPercent, {6870, 1980, 1065, 255}},
    });
    EXPECT_EQ(window.lblBatchName->pos(), tv::twips::toPixels(QPoint(120, 1980)));
    EXPECT_EQ(window.cmdStart->text(), QStringLiteral("&Start"));
    EXPECT_EQ(window.cmdClose->text(), QStringLiteral("&Close"));
    EXPECT_EQ(window.cmdStart->nextInFocusChain(), window.cmdClose);
    EXPECT_TRUE(window.lblBatchName->font().bold());
    EXPECT_TRUE(window.lblPercent->font().bold());
    EXPECT_TRUE(window.lblPercent->alignment() & Qt::AlignRight);
    EXPECT_TRUE(window.lblBatchName->text().isEmpty());
    EXPECT_TRUE(window.lblPercent->text().isEmpty());
    EXPECT_TRUE(window.Shape1->isHidden());
    EXPECT_EQ(window.Shape1->palette().color(QPalette::Window), QColor(0, 0, 0xC0));
}

TEST_F(EcpBatch, ProgressShowsTheShareOfClaimsAsVbRoundsIt)
{
    frmECPBP window(countyOffice());
    struct Case {
        int position, count;
        const char* percent;
        double bar;
    };
    // The full bar is 7750 twips wide. The label shows a whole percentage while the bar keeps the
    // exact share: 1 of 8 is 12.5 percent, shown as 13, but the bar is 7750 / 8 = 968.75. That
    // case also pins halves going up here, where rounding to the even number would give 12.
    const Case cases[] = {{1, 3, "33 %", 7750.0 / 3}, {2, 3, "67 %", 7750.0 * 2 / 3}, {1, 8, "13 %", 968.75},
                          {3, 3, "100 %", 7750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        window.showProgress(c.position, c.count);
        EXPECT_EQ(window.lblBatchName->text(), QStringLiteral("Calculating [Extraordinary Cost Pool]"));
        EXPECT_EQ(window.lblPercent->text(), QLatin1String(c.percent));
        EXPECT_DOUBLE_EQ(window.barWidthTwips(), c.bar);
        EXPECT_FALSE(window.Shape1->isHidden());
    }
}

TEST_F(EcpBatch, EachClaimGetsItsThresholdsAndExcessByItsOwnLeasFlag)
{
    setOtherSelpas(150);
    struct Case {
        const char* student;
        const char* what;
        double cost;
        QVariant own;
        // An empty optional means that the column must be null after the run, which is different
        // from zero.
        std::optional<double> thre;
        std::optional<double> excess;
    };
    // With 150 for other SELPAs, a small SELPA's claim takes the lower of that and its own
    // threshold. Its excess is cost less its own threshold, so 1000 and 200 give 800, and without
    // an own threshold it is null. For another LEA the excess is cost less 150, and it may go
    // negative: 120 - 150 = -30.
    const Case cases[] = {
        {"MV0000000201", "small SELPA, own threshold lower", 1000, 100, 100, 900},
        // The excess stays over the claim's own threshold though the lower 150 is applied.
        {"MV0000000202", "small SELPA, own threshold higher", 1000, 200, 150, 800},
        {"MV0000000203", "small SELPA, no own threshold", 1000, QVariant(), 150, std::nullopt},
        {"CB0000000101", "another LEA, its own threshold ignored", 1000, 100, 150, 850},
        {"CB0000000102", "another LEA, cost below the threshold", 120, QVariant(), 150, -30},
    };
    for (const Case& c : cases)
        setClaim(QLatin1String(c.student), c.cost, c.own);

    frmECPBP& window = start();

    // A run that succeeds asks and reports nothing; any text here would be an unexpected message,
    // so it is printed on failure.
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tv::Recordset row = claim(QLatin1String(c.student));
        ASSERT_EQ(row.recordCount(), 1);
        // The parameter amount is stored on the claim whichever threshold was applied, so this
        // holds even for the first case, where Thre is 100.
        EXPECT_EQ(tvtest::storedNumber(row.value("ThreSmallOtherSELPA")), 150.0);
        EXPECT_EQ(tvtest::storedNumber(row.value("Thre")), c.thre);
        EXPECT_EQ(tvtest::storedNumber(row.value("ExcessCost")), c.excess);
        EXPECT_EQ(tvtest::storedNumber(row.value("TotalNonPubSinglePlace")), c.cost) << "the claim's own figures stay";
    }
    EXPECT_EQ(window.lblBatchName->text(), QStringLiteral("Completed"));
    EXPECT_EQ(window.lblPercent->text(), QStringLiteral("100 %"));
    EXPECT_DOUBLE_EQ(window.barWidthTwips(), 7750);
    EXPECT_FALSE(window.Shape1->isHidden());
    EXPECT_TRUE(window.isEnabled());
    // A null override cursor shows that no busy cursor is left on the application's stack after
    // the run.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EcpBatch, WrittenKeysMatchTheNewValuesAndASecondRunWritesTheSame)
{
    start();
    const QStringList first = storedClaims(db());
    tv::Recordset rows =
        db().query(QStringLiteral("SELECT * FROM SeCostPool WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND COUNTY_ID = 57"));
    ASSERT_EQ(rows.recordCount(), 5);
    for (; !rows.eof(); rows.moveNext()) {
        SCOPED_TRACE(rows.value("TOLMERAStudentID").toString().toStdString());
        EXPECT_FALSE(rows.value("Thre").isNull());
        // The key is computed again from the row as stored, so it matches only if the run computed
        // it from the final values. Holding the checksum as a signed 32-bit number matters: one
        // with all bits set reads as -1, and widening keeps it -1 instead of 4294967295.
        const qint32 fresh = clsMyCRC32().GetCRC32(fcnGetStringForCertKey(QStringLiteral("SeCostPool"), rows));
        EXPECT_EQ(rows.value("CERT_KEY").toLongLong(), qlonglong(fresh));
    }

    // The second run starts from the first run's results in the same window. Equal snapshots prove
    // that computed columns do not feed back into the calculation.
    m_window->cmdStart->click();
    EXPECT_EQ(storedClaims(db()), first);
    ASSERT_EQ(logs.size(), 2);
    // The same log but for the backup each run made before it.
    const QString backupLine = QStringLiteral("Backup made before this change: ");
    // Only the text before the backup line is compared, since the backup named after it differs
    // between runs. The next check requires that the second backup did not replace the first.
    EXPECT_EQ(logs[1].left(logs[1].indexOf(backupLine)), logs[0].left(logs[0].indexOf(backupLine)));
    EXPECT_EQ(tv::listBackups(m_db.path()).size(), 2);
}

TEST_F(EcpBatch, ClaimsOfTwoLeasTakeTheirOwnFlagsAndTheLogNamesBoth)
{
    // The fault: the first claim's LEA (Cedarbrook) decided the branch for every claim and alone
    // was named in the log.
    setOtherSelpas(150);
    // Both claims get the same cost and own threshold, so the differing results, 100 and 150, can
    // come only from the flag of each claim's LEA.
    setClaim(QStringLiteral("MV0000000201"), 1000, 100);
    setClaim(QStringLiteral("CB0000000102"), 1000, 100);

    start();

    EXPECT_EQ(tvtest::storedNumber(claim(QStringLiteral("MV0000000201")).value("Thre")), 100.0);
    EXPECT_EQ(tvtest::storedNumber(claim(QStringLiteral("CB0000000102")).value("Thre")), 150.0);
    ASSERT_EQ(logs.size(), 1);
    const QString backup = tvtest::expectOneBackup(m_db.path(), QStringLiteral("before extraordinary cost pool batch"));
    // The whole log is compared, so this also fixes the order of the LEAs, the CRLF line ends and
    // that an LEA with several claims is listed once.
    EXPECT_EQ(logs[0], kHeader + "\r\n\r\n\tLEA - " + kOther + "\r\n\tLEA - " + kSmall +
                           "\r\n\r\n\r\nOperation Completed.\r\nBackup made before this change: " +
                           QDir::toNativeSeparators(backup) + "\r\n");
}

TEST_F(EcpBatch, ARefusedWriteChangesNoClaimAndTheLogSaysItFailed)
{
    // The fault: the refused write was passed over and the log still ended "Operation Completed.".
    db().execute(QStringLiteral("CREATE TRIGGER refuse_ecp BEFORE UPDATE ON SeCostPool "
                                "WHEN OLD.TOLMERAStudentID = 'MV0000000203' "
                                "BEGIN SELECT RAISE(ABORT, 'claims are locked'); END"));
    const QStringList before = storedClaims(db());

    frmECPBP& window = start();

    EXPECT_EQ(storedClaims(db()), before);
    ASSERT_EQ(askedTexts().size(), 1);
    // The claim is named by its place among its LEA's claims. The fault: the message and the log
    // named the student's identifier.
    EXPECT_TRUE(askedTexts()[0].contains(QStringLiteral(
        "Claim 3 of district 72640, school 0 could not be written. The database says: claims are locked")))
        << askedTexts()[0].toStdString();
    EXPECT_FALSE(askedTexts()[0].contains(QStringLiteral("MV0000000203")));
    EXPECT_TRUE(askedTexts()[0].contains(QStringLiteral("no claim was changed")));
    ASSERT_EQ(logs.size(), 1);
    // Four line breaks in a row mean that the LEA list is empty: a failed run names no LEA as
    // processed.
    EXPECT_TRUE(logs[0].startsWith(kHeader + "\r\n\r\n\r\n\r\nOperation Failed. ")) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].contains(QStringLiteral("claims are locked")));
    EXPECT_FALSE(logs[0].contains(QStringLiteral("MV0000000203")));
    EXPECT_TRUE(logs[0].contains(QStringLiteral("No claim was changed.\r\nBackup made before this change: ")))
        << logs[0].toStdString();
    EXPECT_FALSE(logs[0].contains(QStringLiteral("Operation Completed.")));
    EXPECT_EQ(window.lblBatchName->text(), QStringLiteral("Failed"));
    EXPECT_TRUE(window.lblPercent->text().isEmpty());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// One cause that must stop a run: the SQL that brings it about and the part of the message that
// has to appear in both the prompt and the log. The name becomes the test's suffix, so it must be
// unique and free of spaces.
struct FailureCase {
    const char* name;
    const char* setUp;
    const char* cause;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// output instead of the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class EcpBatchFailure : public EcpBatch, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EcpBatchFailure, StopsTheRunBeforeAnyWriteAndNamesTheCause)
{
    // The fault: the run stopped in the error box, and a missing LEA row was looked for only for
    // the first claim, without regard to the year.
    const FailureCase& c = GetParam();
    db().execute(QLatin1String(c.setUp));
    // Taken after the set-up, because one of the causes itself inserts a claim that must still be
    // there, unchanged, after the run.
    const QStringList before = storedClaims(db());

    frmECPBP& window = start();

    EXPECT_EQ(storedClaims(db()), before);
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts()[0].contains(QLatin1String(c.cause))) << askedTexts()[0].toStdString();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(QLatin1String(c.cause)));
    EXPECT_FALSE(logs[0].contains(QStringLiteral("Operation Completed.")));
    EXPECT_NE(window.lblBatchName->text(), QStringLiteral("Completed"));
}

// The second case adds a claim for a district without an LEA row, while the remaining claims could
// be calculated; the run must still write none of them. The third moves an existing LEA row to
// 2002, so a lookup by district and school alone would wrongly find it.
INSTANTIATE_TEST_SUITE_P(
    Causes, EcpBatchFailure,
    ::testing::Values(
        FailureCase{"NoParametersForTheYear", "DELETE FROM Param WHERE FISCAL_YEAR = 2003",
                    "The database holds no state parameters for 2003 - 04"},
        FailureCase{"LeaWithoutAnyRow",
                    "INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "TOLMERAStudentID, TotalNonPubSinglePlace) VALUES (2003, 3, 57, 72699, 0, 'ZZ0000000001', 5000)",
                    "The LEA list holds no row for 2003 - 04 of the LEA with county 57, district 72699 and school 0"},
        FailureCase{"LeaWithARowOfAnotherYearOnly",
                    "UPDATE qor_leas SET FISCAL_YEAR = 2002 WHERE SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0",
                    "district 72640 and school 0"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(EcpBatch, ClaimsOfAnotherCountyYearOrPeriodAreUntouched)
{
    // The result columns get the marker values 1, 2, 3 and 4, so a recalculation of such a row
    // would show. Each of the three rows differs from the run's scope in exactly one part: county,
    // year or period.
    const QString insert = QStringLiteral(
        "INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TOLMERAStudentID, "
        "TotalNonPubSinglePlace, ThreSmallOtherSELPA, Thre, ExcessCost, CERT_KEY) VALUES (?, ?, ?, ?, 0, ?, 9000, 1, 2, 3, 4)");
    db().execute(insert, {2003, 3, 56, 61000, QStringLiteral("OC0000000001")});
    db().execute(insert, {2002, 3, 57, 72630, QStringLiteral("OY0000000001")});
    // The form is Annual only: no screen makes a P-2 claim, but a run must leave one alone.
    db().execute(insert, {2003, 2, 57, 72630, QStringLiteral("OP0000000001")});
    const auto outside = [this] {
        // The patterns rely on each row text starting with year, period and county in that order,
        // as NAME=value and a space. The closing space keeps a value from matching a longer one
        // that begins with the same digits.
        return storedClaims(db()).filter(QRegularExpression(QStringLiteral(
            "^FISCAL_YEAR=2002 |^FISCAL_YEAR=2003 PERIOD_ID=2 |^FISCAL_YEAR=2003 PERIOD_ID=3 COUNTY_ID=56 ")));
    };
    const QStringList before = outside();
    // Without this check, a filter that matched nothing would compare two empty lists and pass.
    ASSERT_EQ(before.size(), 3);

    start();

    EXPECT_EQ(outside(), before);
    // Shows that the run did write its own claims, so the untouched rows are not merely the result
    // of a run that did nothing.
    EXPECT_FALSE(claim(QStringLiteral("CB0000000101")).value("Thre").isNull());
}

TEST_F(EcpBatch, WithoutClaimsNothingIsWrittenAndTheRunCompletes)
{
    db().execute(QStringLiteral("DELETE FROM SeCostPool WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND COUNTY_ID = 57"));
    const QStringList before = storedClaims(db());

    frmECPBP& window = start();

    EXPECT_EQ(storedClaims(db()), before);
    EXPECT_TRUE(askedTexts().isEmpty());
    EXPECT_EQ(window.lblBatchName->text(), QStringLiteral("Completed"));
    EXPECT_EQ(window.lblPercent->text(), QStringLiteral("100 %"));
    // With no claims there is no share to draw, so the bar stays hidden although the label reads
    // 100 percent. The log check below shows that a backup is made even then.
    EXPECT_TRUE(window.Shape1->isHidden());
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].startsWith(kHeader + "\r\n\r\n\r\n\r\nOperation Completed.\r\nBackup made before this change: "))
        << logs[0].toStdString();
}

TEST_F(EcpBatch, TheLaunchTargetOpensTheWindowModallyOnTheContextItIsHanded)
{
    clsGlobalParam context = countyOffice();
    QString seen;
    // The callback has to be queued before the launch target is opened, because it acts on the
    // dialog while the modal call is still running. The labels are copied into seen there, so the
    // checks afterwards need no access to the window.
    m_prompts.queueDialog([&](QDialog& d) {
        // Casting to a reference throws if another kind of dialog was opened, so the test cannot
        // go on with the wrong window.
        auto& window = dynamic_cast<frmECPBP&>(d);
        window.cmdStart->click();
        seen = window.lblBatchName->text() + QLatin1Char('|') + window.lblPercent->text();
        window.cmdClose->click();
        return window.result();
    });
    EXPECT_TRUE(tv::openLaunchTarget(QStringLiteral("frmECPBP"), {&context, QString(), nullptr}));
    EXPECT_EQ(seen, QStringLiteral("Completed|100 %"));
    EXPECT_EQ(m_prompts.dialogsShown, QStringList{QStringLiteral("frmECPBP")});
    // Read through the fixture's connection, this shows that the window opened by the launch
    // target worked on the same database.
    EXPECT_FALSE(claim(QStringLiteral("MV0000000201")).value("CERT_KEY").isNull());
}

} // namespace
