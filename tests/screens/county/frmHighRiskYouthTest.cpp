/*
 * Drives the High-Risk Youth entry screen through real key presses and mouse clicks, then checks
 * the outcome in the boxes, in the database rows and in the prompts raised. The first test
 * exercises the two entry pages alone. The others share a fixture that seeds the form's status
 * rows, opens the screen for one of two sample districts and reads back stored values by column
 * name. Component settings and database triggers must be in place before the screen acts on them,
 * so tests arrange those first, then open, type, click and query. The last test renders the
 * printed form and compares it with a golden page.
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
#include "screens/county/HighRiskYouthPages.h"
#include "screens/county/frmHighRiskYouth.h"
#include "screens/county/rptHighRiskYouth.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "shell/modShell.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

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

// A sample district. The id goes into both the global context and the SQL queries, so one value
// picks the screen's district and the rows that are checked. The user group decides which help
// topics the screen shows.
struct Lea {
    int id;
    const char* name;
    int userGroup;
};
// The two districts stand for two starting points. The county office opens with every box at zero
// and no program row, while Union High already has a stored row, whose first figure is 180.
const Lea kCountyOffice{10577, "Tallyvane Sample County Office of Education", 2};
const Lea kUnionHigh{72620, "Tallyvane Union High", 3};

// ComponentConfiguration's kinds.
constexpr int kValidate = 1;
constexpr int kCalculate = 2;

// Tests address boxes by position in these lists, so the order matters: index 0 is a page's first
// box and index 4 its total days of enrollment. The same names serve as box keys, as SQL columns
// and, with "txt" in front, as widget names.
const QStringList kFirstTime = tv::highrisk::columns(QStringLiteral("FT"));
const QStringList kTransitioning = tv::highrisk::columns(QStringLiteral("TY"));

// Starts from the shared sample context and overrides what this form needs. The report period 3
// and form number 212 must agree with the literals in the fixture's SQL, or the queries would look
// at rows the screen never touches.
clsGlobalParam youthContext(const Lea& lea)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = lea.id;
    c.DistrictName = QLatin1String(lea.name);
    c.UserGroup = lea.userGroup;
    c.LogonUserGroup = lea.userGroup;
    c.ReportPeriod = 3;
    c.PeriodText = QStringLiteral("Annual");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = 212;
    c.formname = QStringLiteral("HighRiskYouth");
    c.FormDisplayName = QStringLiteral("High-Risk Youth");
    c.FormDisplayTitle = QStringLiteral("High-Risk Youth Education and Public Safety Program");
    return c;
}

TEST(HighRiskYouthPages, LinesTipsAndTabOrderAsLaidOutAndSetLeaTypeChangesNothing)
{
    // The page is held as a factory, so each case builds its own and the unique_ptr in the loop
    // frees it before the next.
    struct Case {
        std::function<tv::EntryPage*()> make;
        QStringList columns;
        QString section;
        tv::LeaRule rule;
    };
    const Case cases[] = {
        {[] { return new ctlHighRisk_1; }, kFirstTime, QStringLiteral("A"), tv::LeaRule::Grades},
        {[] { return new ctlHighRisk_2; }, kTransitioning, QStringLiteral("B"), tv::LeaRule::Words},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        std::unique_ptr<tv::EntryPage> page(c.make());
        EXPECT_EQ(page->pageLayout().rule, c.rule);
        QStringList order;
        for (QWidget* w : page->tabOrder())
            order << w->objectName();
        QStringList expected;
        for (const QString& column : c.columns)
            expected << QStringLiteral("txt") + column;
        EXPECT_EQ(order, expected);
        // The two pages word the fourth line's tip differently: "# of" in section A, "Number of"
        // in section B. The fifth line's tip is the same on both.
        const QString a4Tip = c.section == QLatin1String("A")
                                  ? QStringLiteral("# of Non-academic Supervised Activity Hours on non-instructional days:")
                                  : QStringLiteral("Number of Non-academic Supervised Activity Hours on non-instructional days:");
        EXPECT_EQ(page->field(c.columns.at(3))->toolTip(), a4Tip);
        EXPECT_EQ(page->field(c.columns.at(4))->toolTip(), QStringLiteral("Total Student Days of Enrollment:"));
        // The value is set as a plain number and read back as text, which shows that the box
        // groups thousands: 1234 becomes "1,234".
        page->setValue(c.columns.at(0), 1234);
        EXPECT_EQ(page->numberBox(c.columns.at(0))->formattedText(), QStringLiteral("1,234"));
        // No Tags: neither rule changes anything, whatever the span or district type.
        for (const char* type : {"Elem", "high", "ELEMENTARY", ""}) {
            // A span of 9 to 12 combined with elementary, high and blank types covers matching and
            // conflicting settings. The same page object takes them in turn, so a box disabled by
            // one type would also be noticed in later rounds.
            clsGlobalParam g;
            g.ReportYear = 2003;
            g.DistrictType = QLatin1String(type);
            g.GradeEditLow = 9;
            g.GradeEditHigh = 12;
            page->SetLEAType(g);
            for (const QString& column : c.columns)
                EXPECT_TRUE(page->isFieldEnabled(column)) << type << column.toStdString();
            EXPECT_EQ(page->field(c.columns.at(4))->toolTip(), QStringLiteral("Total Student Days of Enrollment:"));
        }
    }
}

class HighRiskYouthScreen : public tvtest::ScreenFixture<frmHighRiskYouth> {
protected:
    // As a fixture member this exists before SetUp runs and lasts until after TearDown, so it
    // covers the whole life of the screen under test.
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // This is a global, not part of the fixture, so TearDown clears it to keep the period from
        // leaking into tests of other screens.
        gPeriodSetting = QStringLiteral("3");
        // Union High's form was saved and checked; the county office's status row is empty, as
        // the main window creates it.
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, "
                                "LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES (2003, 3, 57, 72620, 0, 212, 1, 0, 0, "
                                "'2004-06-03T09:00:00', '2004-06-03T10:00:00', 2121), (2003, 3, 57, 10577, 0, 212, "
                                "NULL, NULL, NULL, NULL, NULL, NULL)");
    }

    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
    }

    // Any earlier form is destroyed before the globals change, so a test may call this in a loop,
    // but a reference from a previous call is dead afterwards. ComponentStatus runs on every open,
    // which is why tests change the component configuration before calling this. The global
    // context and the one handed to the screen are the same copy.
    frmHighRiskYouth& open(const Lea& lea = kCountyOffice)
    {
        m_form.reset();
        ComponentStatus(2003, 3);
        const clsGlobalParam context = youthContext(lea);
        gGlobalParam = context;
        return openScreen(context);
    }

    // Looks on the first page and falls back to the second, so tests need not know which page
    // holds a column. The result is null when neither has it, and callers use it unchecked, so the
    // name must be right.
    tv::MaskNumBox* box(const QString& column)
    {
        tv::MaskNumBox* b = m_form->ctlHighRisk_11->numberBox(column);
        return b ? b : m_form->ctlHighRisk_22->numberBox(column);
    }

    // Types into whatever has the focus, so the caller must place the focus first. Return then
    // moves on to the next box. A failed assertion here leaves only this helper, and the calling
    // test carries on.
    void typeAndMove(const QString& text)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
        settle();
    }

    // Types down page 1 with Enter and on into page 2.
    void typeBothPages(const QStringList& first, const QStringList& second)
    {
        for (const QString& text : first)
            typeAndMove(text);
        // Pages count from 1. Enter in the last box of page 1 must have turned to page 2 by
        // itself, otherwise the second list would be typed into the wrong boxes.
        ASSERT_EQ(m_form->tabStrip()->CurrentIndex(), 2);
        for (const QString& text : second)
            typeAndMove(text);
    }

    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // The column name is put into the SQL text because a placeholder can stand for a value but not
    // for a column. The district id is bound as usual.
    QVariant stored(const QString& column, const Lea& lea = kCountyOffice)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM HighRiskYouth WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = 3 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ?")
                                          .arg(column),
                                      {lea.id});
    }

    // Reads the one status row of form 212 at district level, where SCHOOL_ID is 0. SetUp creates
    // that row for both districts, so a null result means an empty column rather than a missing
    // row.
    QVariant status(const char* column, const Lea& lea = kCountyOffice)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = 3 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND "
                                                     "SCHOOL_ID = 0 AND FORM_NO = 212")
                                          .arg(QLatin1String(column)),
                                      {lea.id});
    }

    int rowCount(const Lea& lea = kCountyOffice)
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM HighRiskYouth WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                    "SCHOOL_DISTRICT_ID = ?",
                    {lea.id})
            .toInt();
    }

    // An empty name removes the component of that type, and any other name replaces the configured
    // one. Replacing is an UPDATE, so it has no effect unless a row for the type already exists.
    void configure(int componentType, const QString& name)
    {
        if (name.isEmpty())
            db.connection().execute("DELETE FROM ComponentConfiguration WHERE ComponentTypeID = ? AND Fiscal_Year = 2003 "
                                    "AND Period_ID = 3",
                                    {componentType});
        else
            db.connection().execute("UPDATE ComponentConfiguration SET ComponentName = ? WHERE ComponentTypeID = ? AND "
                                    "Fiscal_Year = 2003 AND Period_ID = 3",
                                    {name, componentType});
    }
};

TEST_F(HighRiskYouthScreen, TheCountyOfficeOpensEmptyAndSavesWhatIsTyped)
{
    frmHighRiskYouth& f = open();
    EXPECT_EQ(f.tabStrip()->PageCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), box(kFirstTime.at(0)));
    for (const QString& column : kFirstTime + kTransitioning)
        EXPECT_EQ(box(column)->value(), 0.0) << column.toStdString();
    EXPECT_FALSE(f.bChanged);
    // Cancel and Delete are tried before anything is typed. Cancel must leave the form unchanged,
    // and Delete must report that there is nothing to delete rather than ask for confirmation.
    click(f.cmdCancel);
    EXPECT_EQ(box(kFirstTime.at(0))->value(), 0.0);
    EXPECT_FALSE(f.bChanged);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("No record(s) to delete")));

    // The button clicks may have taken the focus away, and the typing helpers write to the focused
    // widget, so it is put back on the first box.
    f.ctlHighRisk_11->focusFirstField();
    settle();
    // The position in each list picks the column: "1234" lands in NumberOfSchDaysFT, "-5" in
    // NumberOfSchDaysTY and the last "10" in DaysOfEnrollmentTY. The minus sign has to survive
    // both typing and saving.
    typeBothPages({"1234", "2", "3", "4", "5"}, {"-5", "7", "8", "9", "10"});
    EXPECT_EQ(box(kFirstTime.at(0))->formattedText(), QStringLiteral("1,234"));
    EXPECT_TRUE(f.bChanged);
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(stored("NumberOfSchDaysFT").toDouble(), 1234.0);
    EXPECT_EQ(stored("NumberOfSchDaysTY").toDouble(), -5.0);
    EXPECT_EQ(stored("DaysOfEnrollmentTY").toDouble(), 10.0);
    EXPECT_EQ(stored("SCHOOL_ID").toInt(), 0);
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    // This button saves without checking, so the modified date is filled while the check date
    // stays null.
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
}

TEST_F(HighRiskYouthScreen, CheckSaveCalculatesOnTheTypedValuesAndStampsTheCheck)
{
    // The fault: the calculation got the row as last loaded, not the values being saved.
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("calculation.txt"));
    // Set before the screen opens and removed at the end of the test, since an environment
    // variable lasts for the whole process.
    qputenv("TV_RECORDING_FILE", recording.toLocal8Bit());
    configure(kCalculate, QStringLiteral("TvRecording"));
    frmHighRiskYouth& f = open(kUnionHigh);
    EXPECT_EQ(box(kFirstTime.at(0))->value(), 180.0);
    // One figure is changed on each page, so the recording shows that the calculation received the
    // typed values of both.
    tvtest::retype(box(kFirstTime.at(1)), QStringLiteral("1500"));
    tvtest::retype(box(kTransitioning.at(4)), QStringLiteral("-3"));
    settle();
    click(f.cmdEditCheck);
    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString handed = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(handed.contains(QStringLiteral("calculation=HighRiskYouth")));
    EXPECT_TRUE(handed.contains(QStringLiteral("SuppAcademicHoursFT=1500\n"))) << handed.toStdString();
    EXPECT_TRUE(handed.contains(QStringLiteral("DaysOfEnrollmentTY=-3\n"))) << handed.toStdString();
    EXPECT_EQ(stored("SuppAcademicHoursFT", kUnionHigh).toDouble(), 1500.0);
    // The stand-in check finds the negative figure: one error, dated with the save.
    EXPECT_EQ(status("NUM_ERROR", kUnionHigh).toInt(), 1);
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE", kUnionHigh).toString(), status("LAST_MODIFIED_DATE", kUnionHigh).toString());

    // A plain save at once keeps the check's date and counts, and its change is later than the
    // check even within the check's second.
    const QDateTime checked = status("LAST_EDIT_CHECK_DATE", kUnionHigh).toDateTime();
    ASSERT_TRUE(checked.isValid());
    tvtest::retype(box(kTransitioning.at(4)), QStringLiteral("30"));
    settle();
    click(f.cmdRecalculate);
    EXPECT_EQ(stored("DaysOfEnrollmentTY", kUnionHigh).toDouble(), 30.0);
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE", kUnionHigh).toDateTime(), checked);
    EXPECT_GT(status("LAST_MODIFIED_DATE", kUnionHigh).toDateTime(), checked);
    // The negative figure has been replaced by 30, yet the count stays at 1 because only a check
    // recounts errors.
    EXPECT_EQ(status("NUM_ERROR", kUnionHigh).toInt(), 1);
    qunsetenv("TV_RECORDING_FILE");
}

TEST_F(HighRiskYouthScreen, MissingComponentsNeverYieldACheckedOrSavedStatus)
{
    // The fault: Check/Save went on without a calculation, and stamped a check that never ran.
    struct Case {
        int missingType;
        bool rowStored;
        const char* message;
    };
    // Without validation the row is still saved and the form counts as unchanged. Without
    // calculation nothing is saved and the typed 12 stays pending. In both cases the earlier check
    // date and error count must stand.
    for (const Case c : {Case{kValidate, true, nullptr}, Case{kCalculate, false, "The calculation did not run"}}) {
        SCOPED_TRACE(c.missingType);
        // Each pass rebuilds its starting state, because the first one leaves a program row and a
        // removed component behind. The old date and the count of 4 are marker values: if either
        // changes, a check was stamped.
        db.connection().execute("DELETE FROM HighRiskYouth WHERE SCHOOL_DISTRICT_ID = 10577");
        db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = '2004-01-01T08:00:00', NUM_ERROR = 4 "
                                "WHERE FORM_NO = 212 AND SCHOOL_DISTRICT_ID = 10577 AND PERIOD_ID = 3 AND "
                                "FISCAL_YEAR = 2003");
        db.connection().execute("DELETE FROM ComponentConfiguration WHERE Fiscal_Year = 2003 AND Period_ID = 3");
        db.connection().execute("INSERT INTO ComponentConfiguration (ComponentTypeID, Fiscal_Year, Period_ID, "
                                "ComponentName) VALUES (1, 2003, 3, 'TallyvaneSample'), (2, 2003, 3, 'TallyvaneSample')");
        configure(c.missingType, QString());
        answers().asked.clear();
        frmHighRiskYouth& f = open();
        typeAndMove(QStringLiteral("12"));
        click(f.cmdEditCheck);
        EXPECT_FALSE(answers().asked.isEmpty());
        if (c.message) {
            EXPECT_TRUE(wasAsked(QLatin1String(c.message)));
        }
        EXPECT_EQ(rowCount(), c.rowStored ? 1 : 0);
        const QVariant checked = status("LAST_EDIT_CHECK_DATE");
        EXPECT_TRUE(checked.toString().startsWith(QStringLiteral("2004-01-01"))) << checked.toString().toStdString();
        EXPECT_EQ(status("NUM_ERROR").toInt(), 4);
        EXPECT_EQ(f.bChanged, !c.rowStored);
    }
}

TEST_F(HighRiskYouthScreen, ARefusedWriteChangesNothingAndWritesNoStatusRow)
{
    // The fault: "&Save" wrote the status row whatever the save did.
    db.connection().execute("CREATE TRIGGER refuse_youth BEFORE UPDATE ON HighRiskYouth "
                            "BEGIN SELECT RAISE(ABORT, 'program rows locked'); END");
    frmHighRiskYouth& f = open(kUnionHigh);
    const QString modified = status("LAST_MODIFIED_DATE", kUnionHigh).toString();
    tvtest::retype(box(kFirstTime.at(0)), QStringLiteral("200"));
    settle();
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("program rows locked")));
    EXPECT_EQ(stored("NumberOfSchDaysFT", kUnionHigh).toDouble(), 180.0);
    EXPECT_EQ(status("LAST_MODIFIED_DATE", kUnionHigh).toString(), modified);
    // The typed 200 stays in its box while the database keeps 180, so the user can try the save
    // again. The 175 on page 2 shows that the failure did not blank the other boxes.
    EXPECT_EQ(box(kFirstTime.at(0))->value(), 200.0);
    EXPECT_EQ(box(kTransitioning.at(0))->value(), 175.0);
    EXPECT_TRUE(f.bChanged);
}

TEST_F(HighRiskYouthScreen, DeleteThenPrintAndTheClosingQuestion)
{
    {
        // A note for the same form and district is planted so that the deletion can be seen to
        // remove it along with the program row.
        db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 3, 57, 72620, 0, 'HIGHRISKYOUTH', 'n')");
        frmHighRiskYouth& f = open(kUnionHigh);
        // The answer is queued before the click because the confirmation appears while the click
        // is being handled.
        answers().queue(tv::PromptButton::Yes);
        click(f.cmdDelete);
        EXPECT_EQ(rowCount(kUnionHigh), 0);
        EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE SCHOOL_DISTRICT_ID = 72620").toInt(), 0);
        EXPECT_EQ(box(kFirstTime.at(0))->value(), 0.0);
        EXPECT_TRUE(status("LAST_MODIFIED_DATE", kUnionHigh).isNull());
        answers().asked.clear();
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        settle();
        EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
    }
    struct Case {
        tv::PromptButton answer;
        int rows;
    };
    // The order matters: answering No leaves no row, so the Yes pass also starts from an empty
    // form. Reversed, the saved row would still be there and the expected count of 0 would fail.
    for (const Case c : {Case{tv::PromptButton::No, 0}, Case{tv::PromptButton::Yes, 1}}) {
        frmHighRiskYouth& f = open();
        typeAndMove(QStringLiteral("9"));
        answers().asked.clear();
        answers().queue(c.answer);
        f.close();
        settle();
        EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to save the data?")));
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(rowCount(), c.rows);
        // A save at close is no check: no check date.
        EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
        EXPECT_EQ(status("LAST_MODIFIED_DATE").isNull(), c.rows == 0);
    }
}

TEST_F(HighRiskYouthScreen, HelpTopicsByUserGroupAndTab)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    struct Case {
        Lea lea;
        int tab;
        int topic;
    };
    // The topic depends on both district and tab: on tab 1 the county office gets 183 and Union
    // High 184, on tab 2 they get 185 and 186.
    const Case cases[] = {{kCountyOffice, 1, 183}, {kCountyOffice, 2, 185}, {kUnionHigh, 1, 184}, {kUnionHigh, 2, 186}};
    for (const Case& c : cases) {
        frmHighRiskYouth& f = open(c.lea);
        f.tabStrip()->ShowPage(c.tab);
        settle();
        // Cleared just before F1, so the single entry expected below can only come from this key
        // press.
        help.opened.clear();
        QTest::keyClick(&f, Qt::Key_F1);
        settle();
        ASSERT_EQ(help.opened.size(), 1);
        EXPECT_EQ(help.opened.at(0).toString(), tv::helpContextUrl(tv::kHelpFileMain, c.topic).toString()) << c.topic;
    }
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("HIGHRISKYOUTH")));
}

TEST_F(HighRiskYouthScreen, ThePrintedFormMatchesItsGoldenPage)
{
    // The clock is fixed before any report is built, since a printed date or time would otherwise
    // differ from the golden page on each run.
    tvtest::FixedReportClock clock;
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("HighRiskYouth"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptHighRiskYouth"));
    // Ten fields are the five columns of each of the two pages.
    EXPECT_EQ(rptHighRiskYouth::boundFields().size(), 10);
    // Must exist before mPrintForm is called, because the printed run is read from it afterwards.
    tvtest::CapturedReports captured;
    ModeText.clear();
    const clsGlobalParam g = youthContext(kUnionHigh);
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("HighRiskYouth"), false);
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs.front().model;
    // These texts are checked ahead of the golden comparison, so a missing heading, line label or
    // grouped figure is named directly in the failure.
    for (const char* text : {"First Time Offenders [E.C. 47760]", "Transitioning Youth [E.C. 47765]", "A-5", "B-5",
                             "1,200", "2,920", "1,825", "Total Student Days of Enrollment"})
        EXPECT_TRUE(m.hasText(1, QLatin1String(text))) << text;
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/county/golden"), QStringLiteral("rptHighRiskYouth"));
}

} // namespace
