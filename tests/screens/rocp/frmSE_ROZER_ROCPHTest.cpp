/*
 * Tests the ROC/P handicapped adults page on its own, then the whole form 27 screen against a
 * sample database: opening, typing, saving, edit check, deletion, help and printing. The screen
 * tests share one fixture. Its open() puts the context into gGlobalParam and builds the form,
 * other helpers send keys and clicks and let the events settle, and stored(), status() and count()
 * read the tables directly, so that what was written can be compared with what is shown. A test
 * calls open() before box() or key(), since these work on the form in m_form.
 */
#include "core/clsGlobalParam.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "core/modWinHelp.h"
#include "platform/MaskNumBox.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/rocp/ctlSE_ROZER_ROCPH_1.h"
#include "screens/rocp/frmSE_ROZER_ROCPH.h"
#include "screens/rocp/rptSE_ROZER_ROCPH.h"
#include "core/AppInfo.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "shell/modShell.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

using tv::report::PageModel;

namespace {

using tvtest::settle;

// The total stands last so that mid(0, 3) gives the three boxes a user can type in; another order
// would change what those slices cover.
const QStringList kExpenditures{"EXP_HADICAPPED_PERSONS", "EXP_DEAF_PERSONS", "EXP_ORTHO_HANDICAP", "EXP_TOT"};
// ADA_TOT is left out because it is closed in every period tested, while these three stay open in
// each.
const QStringList kAdaEntries{"ADA_HADICAPPED_PERSONS", "ADA_DEAF_PERSONS", "ADA_ORTHO_HANDICAP"};

// The LEAs of the sample that report form 27: the county office (no row) and the high school
// district (a row of P-2).
struct Lea {
    int id;
    const char* name;
    // Copied to both UserGroup and LogonUserGroup; the help test expects topic 136 for group 2 and
    // topic 92 for group 3.
    int userGroup;
};
const Lea kCountyOffice{10577, "Tallyvane Sample County Office of Education", 2};
const Lea kHighDistrict{72620, "Tallyvane Union High", 3};

// Builds the context of form 27 by overwriting the sample district's. FormNo and formname have to
// agree with the 27 and 'SE_ROZER_ROCPH' written into the queries below, or the tests would read
// other rows than the screen writes.
clsGlobalParam rocpContext(const Lea& lea, int period)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = lea.id;
    c.DistrictName = QLatin1String(lea.name);
    c.UserGroup = lea.userGroup;
    c.LogonUserGroup = lea.userGroup;
    c.ReportPeriod = period;
    // Period 3 reads "Annual"; other periods are numbered, so 2 gives "P-2". The window title test
    // expects this text between the fiscal year and the county.
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = 27;
    c.formname = QStringLiteral("SE_ROZER_ROCPH");
    c.FormDisplayName = QStringLiteral("Handicapped ROCP");
    c.FormDisplayTitle = QStringLiteral("ROC/P Handicapped Adults");
    return c;
}

// The page on its own: the period rule.
TEST(RocphPage, AnnualOnlyBoxesCloseInTheInterimPeriodsAndNeverOpenAgain)
{
    struct Case {
        int period;
        bool expendituresOpen;
    };
    // Each case needs a page of its own, because SetLEAType only closes boxes and a page once used
    // for an interim period would spoil the Annual case.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.period);
        ctlSE_ROZER_ROCPH_1 page;
        // The figures go in before the rule runs, so the checks below also prove that closing a
        // box keeps its figure: 1500 is still read back, and the total still shows 1,500.
        page.setValue(QStringLiteral("EXP_DEAF_PERSONS"), 1500);
        page.setValue(QStringLiteral("EXP_TOT"), 1500);
        clsGlobalParam g;
        g.ReportYear = 2003;
        g.ReportPeriod = c.period;
        for (int call = 1; call <= 2; ++call) {  // a second call changes nothing
            SCOPED_TRACE(call);
            page.SetLEAType(g);
            for (const QString& column : kAdaEntries)
                EXPECT_TRUE(page.isFieldEnabled(column)) << column.toStdString();
            for (const QString& column : kExpenditures.mid(0, 3))
                EXPECT_EQ(page.isFieldEnabled(column), c.expendituresOpen) << column.toStdString();
            EXPECT_FALSE(page.isFieldEnabled(QStringLiteral("ADA_TOT")));
            EXPECT_FALSE(page.isFieldEnabled(QStringLiteral("EXP_TOT")));
            EXPECT_EQ(page.value(QStringLiteral("EXP_DEAF_PERSONS")), 1500.0);
            EXPECT_EQ(page.numberBox(QStringLiteral("EXP_TOT"))->formattedText(), QStringLiteral("1,500"));
        }
        // The rule never enables: Annual after an interim period leaves the boxes closed.
        g.ReportPeriod = 3;
        page.SetLEAType(g);
        // For cases 1 and 2 the expected state is still closed although the period is now 3; for
        // case 3 the boxes were open and stay so. A change of period therefore needs a new page,
        // which open() provides by building a new form.
        EXPECT_EQ(page.isFieldEnabled(QStringLiteral("EXP_DEAF_PERSONS")), c.expendituresOpen);
    }
}

TEST(RocphPage, TabRunsDownTheAdaThenTheExpenditureColumn)
{
    ctlSE_ROZER_ROCPH_1 page;
    QStringList order;
    // The boxes are named "txt" plus the column, so the list can be compared as plain text and a
    // wrong order shows up by name.
    for (QWidget* w : page.tabOrder())
        order << w->objectName();
    // The totals keep their places; being disabled, the focus passes over them.
    EXPECT_EQ(order, (QStringList{"txtADA_HADICAPPED_PERSONS", "txtADA_DEAF_PERSONS", "txtADA_ORTHO_HANDICAP",
                                  "txtADA_TOT", "txtEXP_HADICAPPED_PERSONS", "txtEXP_DEAF_PERSONS",
                                  "txtEXP_ORTHO_HANDICAP", "txtEXP_TOT"}));
    EXPECT_EQ(page.pageLayout().canvas, QSize(10800, 3780));
    // The two columns format differently. ADA keeps two decimals and puts a negative in
    // parentheses after a blank, so -7.25 becomes " (7.25)"; expenditures are grouped whole
    // dollars, so 1234567 becomes 1,234,567.
    page.setValue(QStringLiteral("ADA_DEAF_PERSONS"), -7.25);
    page.setValue(QStringLiteral("EXP_ORTHO_HANDICAP"), 1234567);
    EXPECT_EQ(page.numberBox(QStringLiteral("ADA_DEAF_PERSONS"))->formattedText(), QStringLiteral(" (7.25)"));
    EXPECT_EQ(page.numberBox(QStringLiteral("EXP_ORTHO_HANDICAP"))->formattedText(), QStringLiteral("1,234,567"));
}

class RocphScreen : public tvtest::ScreenFixture<frmSE_ROZER_ROCPH> {
protected:
    tvtest::BuiltComponentsScope components;

    // Annual is the default here and in open(), because only in Annual can all six entries be
    // typed. A test that needs another setting changes gPeriodSetting before it calls open().
    void SetUp() override
    {
        ScreenFixture::SetUp();
        gPeriodSetting = QStringLiteral("3");
    }

    // gPeriodSetting is a global that outlives the fixture, so it is cleared here; otherwise the
    // "PY_ANNUAL" of the correction test would reach the next test.
    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
    }

    // Opens the form anew for an LEA and period. The previous form is destroyed first, so
    // references and box pointers obtained before the call must not be used after it; tests that
    // open twice go on with form() or a new reference.
    frmSE_ROZER_ROCPH& open(const Lea& lea = kCountyOffice, int period = 3)
    {
        m_form.reset();
        EXPECT_TRUE(ComponentStatus(2003, period));
        const clsGlobalParam context = rocpContext(lea, period);
        // Set before the form is built, so that the global and the context handed to the form
        // agree from its first load on.
        gGlobalParam = context;
        return openScreen(context);
    }

    // Looks the box up in the current form on each call, so tests can keep calling it after a
    // second open().
    tv::MaskNumBox* box(const QString& column) { return m_form->ctlSE_ROZER_ROCPH_11->numberBox(column); }

    // Types into whatever has the focus and presses Enter to move on, so the order of the calls
    // decides which box gets which text. A missing focus widget fails the test but only ends this
    // helper; the caller goes on.
    void typeAndMove(const QString& text)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
        settle();
    }

    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // Sends the key to the form, not to the focused box. Ctrl is the default, so key(Qt::Key_P)
    // means Ctrl+P; F1 has to pass Qt::NoModifier.
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(m_form.get(), Qt::Key(code), modifiers);
        settle();
    }

    // Reads one column of the LEA's form row. The column name is put into the text because SQL
    // cannot bind a name; period and district are bound as values.
    QVariant stored(const QString& column, const Lea& lea = kCountyOffice, int period = 3)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM SE_ROZER_ROCPH WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ?")
                                          .arg(column),
                                      {period, lea.id});
    }

    // Reads one column of the form's status row. SCHOOL_ID 0 and FORM_NO 27 keep the LEA's other
    // forms out of the answer.
    QVariant status(const QString& column, const Lea& lea = kCountyOffice, int period = 3)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND "
                                                     "SCHOOL_ID = 0 AND FORM_NO = 27")
                                          .arg(column),
                                      {period, lea.id});
    }

    // Counts the rows of a table, all of them when no condition is given. A condition on the
    // district alone spans every year and period, so a count of 1 also rules out a second row
    // saved under a wrong period.
    int count(const QString& table, const QString& where = QString())
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(table, where.isEmpty() ? QString() : " WHERE " + where))
            .toInt();
    }

    // The form name written here is the one the delete tests count by, so a changed spelling would
    // make them count nothing.
    void addNote(const Lea& lea, int period = 3)
    {
        db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, ?, 57, ?, 0, 'SE_ROZER_ROCPH', 'checked')",
                                {period, lea.id});
    }

    // Types the six entries of the county office in Annual: 1,234.50, (7.25), 10 and the
    // expenditures 5,000, 2,500 and 1,000.
    void typeAll()
    {
        // Only the first box is focused by hand; Enter does the rest. After "10" the focus passes
        // over the closed ADA total, so "5000" lands in the first expenditure. This works in
        // Annual only, as the expenditures are closed in other periods.
        box(QStringLiteral("ADA_HADICAPPED_PERSONS"))->setFocus();
        settle();
        for (const char* text : {"1234.50", "-7.25", "10", "5000", "2500", "1000"})
            typeAndMove(QLatin1String(text));
    }
};

TEST_F(RocphScreen, OpensEmptyForTheCountyOfficeAndWithItsRowForTheDistrict)
{
    frmSE_ROZER_ROCPH& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Handicapped ROCP \\ FY 2003-04 \\ Annual \\ Tallyvane Sample \\ "
                                              "Tallyvane Sample County Office of Education"));
    EXPECT_EQ(f.frameGeometry().size(), QSize(740, 520));
    EXPECT_EQ(f.tabStrip()->PageCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), box("ADA_HADICAPPED_PERSONS"));
    EXPECT_EQ(box("ADA_TOT")->value(), 0.0);
    EXPECT_FALSE(f.bChanged);
    for (const QString& column : kExpenditures.mid(0, 3))
        EXPECT_TRUE(f.ctlSE_ROZER_ROCPH_11->isFieldEnabled(column));

    // From here on f refers to a destroyed form, hence form() in the checks below.
    open(kHighDistrict, 2);
    EXPECT_EQ(box("ADA_HADICAPPED_PERSONS")->value(), 12.5);
    EXPECT_EQ(box("ADA_TOT")->formattedText(), QStringLiteral("19.75"));
    for (const QString& column : kExpenditures)
        EXPECT_FALSE(form().ctlSE_ROZER_ROCPH_11->isFieldEnabled(column));
    EXPECT_FALSE(form().bChanged);
    // Neither opening, with or without a row, may put a question to the user.
    EXPECT_TRUE(answers().asked.isEmpty());
}

TEST_F(RocphScreen, FirstSaveAddsTheRowAndCheckSaveStampsTheCheck)
{
    // The same LEA's status rows for its other forms. They are counted before the screen opens, so
    // that the comparison at the end covers both the save and the edit check.
    const QString others = QStringLiteral("SCHOOL_DISTRICT_ID = 10577 AND FORM_NO <> 27");
    const int otherStatusRows = count("LEA_FORMS_STATUS", others);
    const int checkedOthers = count("LEA_FORMS_STATUS", others + " AND LAST_EDIT_CHECK_DATE IS NOT NULL");
    frmSE_ROZER_ROCPH& f = open();
    typeAll();
    EXPECT_EQ(box("ADA_HADICAPPED_PERSONS")->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(box("ADA_DEAF_PERSONS")->formattedText(), QStringLiteral(" (7.25)"));
    EXPECT_TRUE(f.bChanged);
    // This button saves as well as recalculates: it writes the row, refreshes the totals and
    // clears bChanged.
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(count("SE_ROZER_ROCPH", "SCHOOL_DISTRICT_ID = 10577"), 1);
    EXPECT_EQ(stored("SCHOOL_ID").toInt(), 0);
    EXPECT_EQ(stored("ADA_HADICAPPED_PERSONS").toDouble(), 1234.5);
    EXPECT_EQ(stored("ADA_DEAF_PERSONS").toDouble(), -7.25);
    // The totals are the component's, shown as it stored them.
    EXPECT_EQ(stored("ADA_TOT").toDouble(), 1237.25);
    // The totals follow from the typed figures: 1,234.50 - 7.25 + 10 = 1,237.25 for ADA, and 5,000
    // + 2,500 + 1,000 = 8,500 for the expenditures.
    EXPECT_EQ(stored("EXP_TOT").toDouble(), 8500.0);
    EXPECT_EQ(box("ADA_TOT")->formattedText(), QStringLiteral("1,237.25"));
    EXPECT_EQ(box("EXP_TOT")->formattedText(), QStringLiteral("8,500"));
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    // A plain save stamps the modified date only; the check date stays null until cmdEditCheck is
    // pressed.
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());

    click(f.cmdEditCheck);
    // The negative ADA is the stand-in's one finding: an error, shown in the edit-check report.
    EXPECT_EQ(status("NUM_ERROR").toInt(), 1);
    // Both dates are compared as text, so the edit check has to leave the very same stamp in the
    // two columns. The row count after it shows that the second save updated the row instead of
    // adding one.
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toString(), status("LAST_MODIFIED_DATE").toString());
    EXPECT_EQ(count("SE_ROZER_ROCPH", "SCHOOL_DISTRICT_ID = 10577"), 1);
    // No other form's status is touched.
    EXPECT_EQ(count("LEA_FORMS_STATUS", others), otherStatusRows);
    EXPECT_EQ(count("LEA_FORMS_STATUS", others + " AND LAST_EDIT_CHECK_DATE IS NOT NULL"), checkedOthers);
}

TEST_F(RocphScreen, FiguresTypedAsTheyAreShownAreStoredAsNumbers)
{
    frmSE_ROZER_ROCPH& f = open();
    struct Case {
        const char* column;
        const char* typed;
        // The expected number. It shares its name with the fixture's stored(), which reads the
        // database: c.stored is expected, stored(...) is actual.
        double stored;
    };
    // Each text uses the display format: grouping commas, or parentheses for a negative, so
    // "(7.25)" has to arrive as -7.25. The three numbers are exact in binary, which lets EXPECT_EQ
    // compare doubles without a tolerance.
    const Case cases[] = {{"ADA_HADICAPPED_PERSONS", "1,234.50", 1234.5},
                          {"ADA_DEAF_PERSONS", "(7.25)", -7.25},
                          {"EXP_DEAF_PERSONS", "12,500", 12500.0}};
    for (const Case& c : cases) {
        tvtest::retype(box(QLatin1String(c.column)), QLatin1String(c.typed));
        QTest::keyClick(box(QLatin1String(c.column)), Qt::Key_Tab);
        settle();
    }
    // One save after all three entries, so the values checked come from the same row.
    click(f.cmdRecalculate);
    for (const Case& c : cases)
        EXPECT_EQ(stored(QLatin1String(c.column)).toDouble(), c.stored) << c.typed;
}

TEST_F(RocphScreen, ARefusedWriteLeavesEverythingAsItWasAndSaysSo)
{
    // The fault: a refused write was passed over: the status row said saved and the calculation ran.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                            "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE) VALUES (2003, 2, "
                            "57, 72620, 0, 27, 1, '2003-10-21T08:00:00')");
    addNote(kHighDistrict, 2);
    // Remembered before the screen opens; after the refused save the status row must still carry
    // exactly this date.
    const QVariant savedAt = status("LAST_MODIFIED_DATE", kHighDistrict, 2);
    // RAISE(ABORT) undoes the statement and hands its text back as the database error. That makes
    // both the save and the delete fail on demand, with a message the prompts can be searched for.
    db.connection().execute("CREATE TRIGGER refuse_update BEFORE UPDATE ON SE_ROZER_ROCPH "
                            "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END");
    db.connection().execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON SE_ROZER_ROCPH "
                            "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END");
    frmSE_ROZER_ROCPH& f = open(kHighDistrict, 2);
    // Opening puts the focus on the first ADA box, so 20 replaces the stored 12.5 there.
    typeAndMove(QStringLiteral("20"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 27 failed.")));
    EXPECT_TRUE(wasAsked(QStringLiteral("row locked by the state")));
    // The entries must stay marked as changed, or the close below would not ask about saving them.
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box("ADA_HADICAPPED_PERSONS")->value(), 20.0);
    EXPECT_EQ(stored("ADA_HADICAPPED_PERSONS", kHighDistrict, 2).toDouble(), 12.5);
    EXPECT_EQ(status("LAST_MODIFIED_DATE", kHighDistrict, 2), savedAt);
    // The seeded status row has no certificate number, so a null here shows that the refused save
    // did not stamp one.
    EXPECT_TRUE(status("CERTIFICATE_NUMBER", kHighDistrict, 2).isNull());

    // A save at close that fails keeps the screen open with the entries (the fault: they were lost).
    answers().asked.clear();
    // The answer has to be queued before close(), which asks its question while it runs.
    answers().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 27 failed.")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box("ADA_HADICAPPED_PERSONS")->value(), 20.0);

    // Cancel drops the typed 20 and shows the stored 12.5 again, so the delete below starts from
    // an unchanged screen.
    click(f.cmdCancel);
    EXPECT_EQ(box("ADA_HADICAPPED_PERSONS")->value(), 12.5);
    answers().asked.clear();
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Deleting form 27 failed.")));
    // A refused delete must be all or nothing: the form row, the record count in the status row
    // and the note all survive, and the screen keeps its figure.
    EXPECT_EQ(count("SE_ROZER_ROCPH", "SCHOOL_DISTRICT_ID = 72620"), 1);
    EXPECT_EQ(status("NUM_RECORD", kHighDistrict, 2).toInt(), 1);
    EXPECT_EQ(count("VELK_FORM_NOTES", "FORM_NAME = 'SE_ROZER_ROCPH' AND SCHOOL_DISTRICT_ID = 72620"), 1);
    EXPECT_EQ(box("ADA_HADICAPPED_PERSONS")->value(), 12.5);
}

TEST_F(RocphScreen, DeleteEmptiesTheStatusRowAndTheNotesThenPrintHasNothing)
{
    tvtest::CapturedReports captured;
    addNote(kCountyOffice);
    addNote(kHighDistrict, 2);  // another LEA's note stays
    frmSE_ROZER_ROCPH& f = open();
    // With no row saved yet the delete only reports that; no answer is queued because no
    // confirmation is expected.
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("No record(s) to delete")));
    typeAll();
    // The typed figures are not saved yet, so printing is refused. The single captured run checked
    // further down proves that this attempt printed nothing.
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    click(f.cmdRecalculate);
    answers().asked.clear();
    key(Qt::Key_P);
    EXPECT_TRUE(answers().asked.isEmpty());
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().model.reportName, QStringLiteral("rptSE_ROZER_ROCPH"));

    // No keeps the row and Yes removes it, so the confirmation is tested both ways on the same
    // data.
    answers().queue(tv::PromptButton::No);
    click(f.cmdDelete);
    EXPECT_EQ(count("SE_ROZER_ROCPH", "SCHOOL_DISTRICT_ID = 10577"), 1);
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_EQ(count("SE_ROZER_ROCPH", "SCHOOL_DISTRICT_ID = 10577"), 0);
    EXPECT_EQ(box("ADA_HADICAPPED_PERSONS")->value(), 0.0);
    // The delete has to clear all four columns, or the form would still look saved or checked
    // without a row behind it.
    for (const char* column : {"NUM_RECORD", "CERTIFICATE_NUMBER", "LAST_MODIFIED_DATE", "LAST_EDIT_CHECK_DATE"})
        EXPECT_TRUE(status(QLatin1String(column)).isNull()) << column;
    EXPECT_EQ(count("VELK_FORM_NOTES", "FORM_NAME = 'SE_ROZER_ROCPH' AND SCHOOL_DISTRICT_ID = 10577"), 0);
    EXPECT_EQ(count("VELK_FORM_NOTES", "FORM_NAME = 'SE_ROZER_ROCPH' AND SCHOOL_DISTRICT_ID = 72620"), 1);
    EXPECT_EQ(count("SE_ROZER_ROCPH", "SCHOOL_DISTRICT_ID = 72620"), 1);
    answers().asked.clear();
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
    EXPECT_EQ(captured.runs.size(), 1u);
}

TEST_F(RocphScreen, ClosingAfterADeleteInACorrectionPeriodWritesNoStatusRow)
{
    // The fault: the close wrote the deleted row's certificate, count and date back into the
    // status row the delete had emptied.
    gPeriodSetting = QStringLiteral("PY_ANNUAL");
    // The "PY_ANNUAL" setting has to be in place before this call; gPriorYearMode is asserted
    // below, because outside the correction mode the rest would prove nothing.
    frmSE_ROZER_ROCPH& f = open();
    typeAndMove(QStringLiteral("3"));
    click(f.cmdRecalculate);
    ASSERT_TRUE(gPriorYearMode);
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    // The closed form still exists in m_form until the next open(), so f can be asked whether it
    // is visible.
    f.close();
    settle();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(answers().dialogsShown.contains(QStringLiteral("frmCORRECTION_REASON")));
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_EQ(count("SE_ROZER_ROCPH", "SCHOOL_DISTRICT_ID = 10577"), 0);

    // With its row kept, a save in the correction period asks the reason at close.
    frmSE_ROZER_ROCPH& again = open();
    typeAndMove(QStringLiteral("4"));
    click(again.cmdRecalculate);
    again.close();
    settle();
    // Exactly one for the whole test, since the first close was shown above to ask for no reason.
    EXPECT_EQ(answers().dialogsShown.count(QStringLiteral("frmCORRECTION_REASON")), 1);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
}

TEST_F(RocphScreen, HelpTopicFollowsTheUsersGroup)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    open(kCountyOffice);
    key(Qt::Key_F1, Qt::NoModifier);
    open(kHighDistrict, 2);
    key(Qt::Key_F1, Qt::NoModifier);
    // The topics are listed in the order of the openings, county office first, so swapped topics
    // fail as well as wrong ones.
    const QList<QUrl> expected{tv::helpContextUrl(tv::kHelpFileMain, 136), tv::helpContextUrl(tv::kHelpFileMain, 92)};
    EXPECT_EQ(help.opened, expected);
}

TEST_F(RocphScreen, TheGridOpensItByItsCatalogueName)
{
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("SE_ROZER_ROCPH")));
    const clsGlobalParam context = rocpContext(kHighDistrict, 2);
    gGlobalParam = context;
    // Called directly because this test opens the screen by its name and not through open(), which
    // would do it.
    ComponentStatus(2003, 2);
    bool opened = false;
    // Queued before the screen opens. The callback notes whether the dialog is of the expected
    // class, then returns Rejected so that the call below can come back.
    answers().queueDialog([&opened](QDialog& dialog) {
        opened = qobject_cast<frmSE_ROZER_ROCPH*>(&dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    clsGlobalParam shown = context;
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("SE_ROZER_ROCPH"), shown));
    EXPECT_TRUE(opened);
}

TEST_F(RocphScreen, ThePrintedFormMatchesItsGoldenPage)
{
    tvtest::FixedReportClock clock;
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) "
                            "VALUES (2003, 3, 57, 72620, 0, 27, 1, ?, '2004-01-15T10:00:00')",
                            {0x1A2B3C4D});
    // There is no column list, so the values depend on the table's column order. The insert
    // bypasses the calculation, so the totals are given by hand: 1234.5 - 7.25 + 10 = 1237.25 and
    // 5000 + 2500 - 1000 = 6500.
    db.connection().execute("INSERT INTO SE_ROZER_ROCPH VALUES (2003, 3, 57, 72620, 0, 1234.5, -7.25, 10, 1237.25, "
                            "5000, 2500, -1000, 6500, NULL)");
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("SE_ROZER_ROCPH"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptSE_ROZER_ROCPH"));
    // Three entries and a total in each of the two columns.
    EXPECT_EQ(rptSE_ROZER_ROCPH::boundFields().size(), 8);

    tvtest::CapturedReports captured;
    ModeText.clear();
    const clsGlobalParam g = rocpContext(kHighDistrict, 3);
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("SE_ROZER_ROCPH"), false);
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs.front().model;
    // Spot checks come before the golden comparison, so a failure names the missing text. The
    // certificate number is printed in hexadecimal and the -1000 as (1,000).
    for (const char* text : {"ROC/P Handicapped Adults", "A-1", "A-4", "Total (Sum of A-1 through A-3)",
                             "[E.C. 41881 and 52315]", "1,234.50", "(7.25)", "1,237.25", "5,000", "(1,000)", "6,500",
                             "Certificate Number: 1A2B3C4D", "Page 1 of 1"})
        EXPECT_TRUE(m.hasText(1, QLatin1String(text))) << text;
    EXPECT_TRUE(m.pagesWithText(QStringLiteral("5,000.00")).isEmpty());  // expenditures in whole dollars
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/rocp/golden"), QStringLiteral("rptSE_ROZER_ROCPH"));
}

} // namespace
