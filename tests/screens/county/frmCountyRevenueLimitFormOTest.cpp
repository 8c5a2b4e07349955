/*
 * Tests the County Revenue Limit entry screen, first through its page widgets alone and then
 * through the whole form on a database. The page tests build pages directly and compare layout,
 * formats and which boxes are open. The screen tests go through a fixture that adds two more
 * county offices, opens the form for an office and period, sends real key and mouse events, and
 * reads the stored figures and form status back with SQL. Opening a screen also replaces the
 * global context, because one box follows the county held there and not the one handed to the
 * page.
 */
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "printing/PrintingTestSupport.h"
#include "screens/county/CountyRevenueLimitPages.h"
#include "screens/county/frmCountyRevenueLimitFormO.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tvtest::settle;

// The order matters: tests pick columns by index, and the layout test expects the tab order to
// follow it. Index 0 is A-1, 1 is A-2 and 2 is A-3, the box that only county 19 can fill.
const QStringList kPage1{QStringLiteral("NumberOfElementaryClass"), QStringLiteral("PELRACOE"),
                         QStringLiteral("MbPELRACOE")};
// Indexes 0 to 4 stand for lines B-1 to B-5. Index 3 (B-4) is the one that opens in Annual only,
// so tests single it out by position.
const QStringList kPage2{QStringLiteral("ReceiptsCountyBoardSupervisors"),
                         QStringLiteral("FederalCategoricalAidOtherThanSpecialEducation"),
                         QStringLiteral("ApprovedWaiverAmount"), QStringLiteral("DaysofOperation"),
                         QStringLiteral("AppPgmCapHrs")};

// A county office: the sample's (county 57), Marbrook's (county 19) and one marked ExceptionERAF.
struct Office {
    int county;
    int id;
    const char* name;
};
// The county and id must stay equal to the 57 and 10577 written into the SQL of status() and
// rowCount(), which take no office argument.
const Office kSampleOffice{57, 10577, "Tallyvane Sample County Office of Education"};
const Office kMarbrook{19, 19101, "Marbrook County Office of Education"};
const Office kEraf{58, 58101, "Alderglen County Office of Education"};

// Only 1 and 2 are tested for, so 3 and every other number give "Annual".
const char* periodText(int period)
{
    return period == 1 ? "P-1" : period == 2 ? "P-2" : "Annual";
}

// Starts from the sample district's context and overwrites what identifies the office, period and
// form. SchoolId 0 and FormNo 90 have to agree with the keys status() searches by, or its queries
// find no row.
clsGlobalParam officeContext(const Office& office, int period)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.CountyID = office.county;
    c.DistrictID = office.id;
    c.DistrictName = QLatin1String(office.name);
    c.SchoolId = 0;
    c.UserGroup = 2;
    c.LogonUserGroup = 2;
    c.ReportPeriod = period;
    c.PeriodText = QLatin1String(periodText(period));
    c.FormNo = 90;
    c.formname = QStringLiteral("CountyRevenueLimitFormO");
    c.FormDisplayName = QStringLiteral("County Revenue Limit Data");
    c.FormDisplayTitle = QStringLiteral("County Revenue Limit Data");
    return c;
}

// Compares each page with a table of expected values, then checks formatting, tags and labels that
// the table does not cover. No form or database is opened here.
TEST(CountyRevenueLimitPages, LinesFormatsTipsAndTabOrderAsLaidOut)
{
    // One expected box. The column is the bare database name; the widget's object name is the same
    // with "txt" in front.
    struct Field {
        QString column;
        QString format;
        int decimals;
        int digits;
        QString tip;
    };
    ctlCountyRevenueLimitFormO_1 page1;
    ctlCountyRevenueLimitFormO_2 page2;
    const QString a3 = QStringLiteral("PELRA Marbrook County High School For the Arts Enrollment, Community School "
                                      "Enrollment, October Prior Year");
    const struct {
        tv::EntryPage* page;
        QSize canvas;
        QVector<Field> fields;
    } pages[] = {
        {&page1,
         {10800, 2460},
         {{kPage1[0], "#,##0.00", 2, 7, "Number of Elementary Classes:"},
          {kPage1[1], "#,##0", 0, 7, "PELRA COE Community School Enrollment, October Prior Year:"},
          {kPage1[2], "#,##0", 0, 7, a3}}},
        {&page2,
         {10800, 5100},
         {{kPage2[0], "#,##0", 0, 10, "Receipts from County Board of Supervisors [E.C. 1510]:"},
          {kPage2[1], "#,##0", 0, 10, "Federal Categorical Aid other than Special Education:"},
          {kPage2[2], "#,##0", 0, 10, "Number of Community Day Schools in the County"},
          {kPage2[3], "#,##0", 0, 7, "Sum of Days of Operation for all Community Day Schools in the County"},
          {kPage2[4], "#,##0", 0, 7, "Apprenticeship Program Approved Hours"}}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page->pageLayout().name.toStdString());
        EXPECT_EQ(p.page->pageLayout().canvas, p.canvas);
        QStringList order;
        // Collects the widgets in the order the page reports them, so a single list comparison
        // later catches a missing, extra or misplaced box.
        for (QWidget* w : p.page->tabOrder())
            order << w->objectName();
        QStringList expected;
        for (const Field& f : p.fields) {
            expected << QStringLiteral("txt") + f.column;
            tv::MaskNumBox* box = p.page->numberBox(f.column);
            // The checks below dereference the box, so a missing one has to end the test here.
            ASSERT_NE(box, nullptr) << f.column.toStdString();
            EXPECT_EQ(box->displayFormat(), f.format);
            EXPECT_EQ(box->decimals(), f.decimals);
            EXPECT_EQ(box->integerDigits(), f.digits);
            EXPECT_EQ(box->toolTip(), f.tip);
        }
        EXPECT_EQ(order, expected);
    }
    // Shows the two formats at work: 1234.5 under "#,##0.00" is padded to 1,234.50, while 12345
    // under "#,##0" gets a separator and no decimals.
    page1.setValue(kPage1[0], 1234.5);
    page1.setValue(kPage1[1], 12345);
    EXPECT_EQ(page1.numberBox(kPage1[0])->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(page1.numberBox(kPage1[1])->formattedText(), QStringLiteral("12,345"));
    // Only B-4 carries a Tag ("A"); the two "$" marks stand beside B-1 and B-2.
    EXPECT_EQ(tv::EntryPage::tagElements(page2.field(kPage2[3])), QStringList{QStringLiteral("A")});
    // Index 3 is left out on purpose, being the tagged one checked just above.
    for (const QString& column : {kPage2[0], kPage2[1], kPage2[2], kPage2[4]})
        EXPECT_TRUE(tv::EntryPage::tagElements(page2.field(column)).isEmpty());
    int dollars = 0;
    for (QWidget* w : page2.Controls())
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text() == QLatin1String("$"))
            ++dollars;
    EXPECT_EQ(dollars, 2);
    auto* waiver = qobject_cast<QLabel*>(page2.control(QStringLiteral("lblFieldsH(1)")));
    ASSERT_NE(waiver, nullptr);
    EXPECT_TRUE(waiver->wordWrap());
    EXPECT_TRUE(waiver->text().startsWith(QStringLiteral("Community Day School Waiver")));
    ctlCountyRevenueLimitFormO_3 page3;
    // The third page has no data columns, so there is nothing on it to load or save.
    EXPECT_TRUE(page3.columns().isEmpty());
}

TEST(CountyRevenueLimitPages, EnablingByTheGlobalCountyThePeriodAndNotTheFlag)
{
    // The loop below writes to gGlobalParam, which is shared by the whole test program.
    tvtest::GlobalContextGuard guard;
    // A-3 follows the current LEA's county in the global context, whatever the context handed in.
    struct CountyCase {
        int globalCounty;
        int handedCounty;
        bool a3;
    };
    // The two mixed pairs carry the proof: global 19 with handed 57 opens A-3, and global 57 with
    // handed 19 keeps it closed. The equal pairs alone could not tell which context is read.
    for (const CountyCase c : {CountyCase{19, 57, true}, CountyCase{57, 19, false}, CountyCase{19, 19, true},
                               CountyCase{57, 57, false}}) {
        ctlCountyRevenueLimitFormO_1 page;
        // Set before SetLEAType, which is the call that reads the global county. The page is new
        // on each pass, so no enabling carries over from the case before.
        gGlobalParam.CountyID = c.globalCounty;
        clsGlobalParam handed;
        handed.CountyID = c.handedCounty;
        page.SetLEAType(handed);
        EXPECT_EQ(page.isFieldEnabled(kPage1[2]), c.a3) << c.globalCounty;
        EXPECT_TRUE(page.isFieldEnabled(kPage1[0]));
        EXPECT_TRUE(page.isFieldEnabled(kPage1[1]));
    }
    // B-4 is open in Annual only; the flag changes nothing on this page.
    for (int period : {1, 2, 3}) {
        for (bool flag : {false, true}) {
            ctlCountyRevenueLimitFormO_2 page;
            clsGlobalParam g;
            g.ReportPeriod = period;
            page.SetLEAType(g, flag);
            for (const QString& column : kPage2)
                EXPECT_EQ(page.isFieldEnabled(column), column != kPage2[3] || period == 3)
                    << period << flag << column.toStdString();
        }
    }
}

// Fixture for tests on the open form. It adds the offices the sample database is extended with,
// and gives helpers that type, click and read back stored values. box() needs a form opened by
// open() first.
class CountyRevenueLimitScreen : public tvtest::ScreenFixture<frmCountyRevenueLimitFormO> {
protected:
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        gPeriodSetting = QStringLiteral("2");
        // Marbrook's county office and one marked ExceptionERAF, with their component rows.
        for (const Office& office : {kMarbrook, kEraf})
            db.connection().execute(
                "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
                "SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE, LOWEST_GRADE, HIGHEST_GRADE, ExceptionERAF) VALUES "
                "(2003, ?, ?, ?, ?, 0, 2, 'OPEN', 'COUNTY OFFICE', 0, 12, ?)",
                {office.county, office.county == 19 ? QStringLiteral("Marbrook") : QStringLiteral("Alderglen"),
                 office.id, QLatin1String(office.name), office.id == kEraf.id ? -1 : 0});
        // OR IGNORE lets the insert pass over a period that already has a conflicting row, so the
        // loop can cover all three periods without knowing which are there.
        for (int period : {1, 2, 3})
            db.connection().execute("INSERT OR IGNORE INTO ComponentConfiguration (ComponentTypeID, Fiscal_Year, "
                                    "Period_ID, ComponentName) VALUES (1, 2003, ?, 'TallyvaneSample')",
                                    {period});
    }

    // gPeriodSetting is a global set in SetUp, so it is emptied again for whatever test runs next.
    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
    }

    // Opens the form anew for an office and period. The previous form is dropped first, so a
    // reference returned by an earlier call must not be used afterwards.
    frmCountyRevenueLimitFormO& open(const Office& office = kSampleOffice, int period = 2)
    {
        m_form.reset();
        ComponentStatus(2003, period);
        const clsGlobalParam context = officeContext(office, period);
        // Has to happen before the screen opens: A-3 is enabled by the county in the global
        // context, so a stale one would open or close the wrong box.
        gGlobalParam = context;
        return openScreen(context);
    }

    // Looks on page 1 and then on page 2. No column name occurs on both, so the order does not
    // affect the result; a name found on neither gives null.
    tv::MaskNumBox* box(const QString& column)
    {
        tv::MaskNumBox* b = m_form->ctlCountyRevenueLimitFormO_11->numberBox(column);
        return b ? b : m_form->ctlCountyRevenueLimitFormO_22->numberBox(column);
    }

    // Sends the text and then the moving key to whatever has the focus, as a user would. An empty
    // text presses the key alone and leaves the figure untouched. The assertion leaves only this
    // helper when nothing has the focus; the calling test goes on.
    void typeAndMove(const QString& text, Qt::Key key = Qt::Key_Return)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, key);
        settle();
    }

    QString focused() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // Reads one column of an office's row for the period. The column name is put into the text
    // because SQL cannot bind identifiers; the key values are bound.
    QVariant stored(const QString& column, const Office& office = kSampleOffice, int period = 2)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM CountyRevenueLimitFormO WHERE FISCAL_YEAR = 2003 "
                                                     "AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?")
                                          .arg(column),
                                      {period, office.county, office.id});
    }

    // Reads the sample office's status row for form 90. It is separate from the data row, and the
    // tests use it to see what a save, check or delete recorded.
    QVariant status(const char* column, int period = 2)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 "
                                                     "AND SCHOOL_ID = 0 AND FORM_NO = 90")
                                          .arg(QLatin1String(column)),
                                      {period});
    }

    // Counts the sample office's data rows for a period, so a test can tell an update from a
    // second insert or a delete.
    int rowCount(int period = 2)
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM CountyRevenueLimitFormO WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                    "SCHOOL_DISTRICT_ID = 10577",
                    {period})
            .toInt();
    }
};

// Follows one complete entry in P-2: zeros on opening, figures typed across both pages, a save,
// and the same figures after reopening. Enter and Tab are mixed to show that both move on in the
// same way.
TEST_F(CountyRevenueLimitScreen, OpensCleanInP2AndSavesExactlyWhatWasTypedWithEnterAndTab)
{
    frmCountyRevenueLimitFormO& f = open();
    ASSERT_EQ(f.tabStrip()->PageCount(), 3);
    EXPECT_EQ(f.frameGeometry().size(), QSize(740, 520));
    EXPECT_EQ(focused(), QStringLiteral("txtNumberOfElementaryClass"));
    // A-1 is the only box with two decimals, so its zero reads 0.00 and the others' 0.
    EXPECT_EQ(box(kPage1[0])->formattedText(), QStringLiteral("0.00"));
    for (const QString& column : kPage1.mid(1) + kPage2)
        EXPECT_EQ(box(column)->formattedText(), QStringLiteral("0")) << column.toStdString();
    EXPECT_FALSE(f.bChanged);

    typeAndMove(QStringLiteral("1234.5"));
    EXPECT_EQ(box(kPage1[0])->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_TRUE(f.bChanged);
    // County 57: A-3 is closed, so Enter from A-2 leaves the page for "Revenues".
    typeAndMove(QStringLiteral("12345"), Qt::Key_Tab);
    EXPECT_EQ(box(kPage1[1])->formattedText(), QStringLiteral("12,345"));
    ASSERT_EQ(f.tabStrip()->CurrentIndex(), 2);
    EXPECT_EQ(focused(), QStringLiteral("txtReceiptsCountyBoardSupervisors"));
    // Ten digits, the most B-1 accepts, so this also covers the upper limit of the box.
    typeAndMove(QStringLiteral("1234567890"));
    typeAndMove(QStringLiteral("415000"), Qt::Key_Tab);
    // P-2: B-4 is closed, Enter from B-3 goes to B-5.
    typeAndMove(QStringLiteral("2"));
    EXPECT_EQ(focused(), QStringLiteral("txtAppPgmCapHrs"));
    // B-5 takes seven digits; an eighth is refused and the box keeps what it held.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12345678"));
    settle();
    EXPECT_FALSE(box(kPage2[4])->refusal().isEmpty());
    // Replaces the refused entry with one that fits. The save below would otherwise be held back,
    // as it is while a box has a refusal standing.
    tvtest::retype(box(kPage2[4]), QStringLiteral("1234567"));
    settle();
    EXPECT_EQ(box(kPage2[0])->formattedText(), QStringLiteral("1,234,567,890"));

    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    // One row is needed before its columns are compared, as stored() reads a single value.
    ASSERT_EQ(rowCount(), 1);
    const struct {
        // A reference is enough because the names live in the file's constant lists, which outlast
        // this array.
        const QString& column;
        double value;
    } expected[] = {{kPage1[0], 1234.5}, {kPage1[1], 12345},  {kPage1[2], 0},         {kPage2[0], 1234567890},
                    {kPage2[1], 415000}, {kPage2[2], 2},      {kPage2[3], 0},         {kPage2[4], 1234567}};
    for (const auto& e : expected)
        EXPECT_EQ(stored(e.column).toDouble(), e.value) << e.column.toStdString();
    EXPECT_EQ(stored(QStringLiteral("SCHOOL_ID")).toInt(), 0);
    EXPECT_FALSE(stored(QStringLiteral("CERT_KEY")).isNull());
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    EXPECT_NE(f.GParam.CertKey, 0);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    // A plain save stamps only the modification date. The check date stays empty until an edit
    // check has run.
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());

    // Closed and opened again, every value is back.
    m_form.reset();
    frmCountyRevenueLimitFormO& again = open();
    EXPECT_EQ(box(kPage1[0])->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(box(kPage2[4])->formattedText(), QStringLiteral("1,234,567"));
    // Loading stored figures into the boxes must not count as a change by the user.
    EXPECT_FALSE(again.bChanged);
}

// Runs six office and period pairs through the same steps. County 19 alone opens A-3, in P-2 and
// Annual alike, and Annual alone opens B-4 for every office. Office 58101 in Annual shows that its
// flag does not open A-3.
TEST_F(CountyRevenueLimitScreen, EnablingCasesDecideWhereEnterGoesAndClosedBoxesKeepTheirStoredValues)
{
    struct Case {
        Office office;
        int period;
        bool a3;
        bool b4;
    };
    const Case cases[] = {
        {kSampleOffice, 1, false, false}, {kSampleOffice, 2, false, false}, {kSampleOffice, 3, false, true},
        {kMarbrook, 2, true, false},      {kEraf, 3, false, true},          {kMarbrook, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.office.id) + " " + periodText(c.period));
        // A stored row whose closed boxes hold values: a save writes them back unchanged.
        db.connection().execute("DELETE FROM CountyRevenueLimitFormO");
        // The values to follow are 77 in A-3 and 150 in B-4, which must survive the save even
        // where the box is closed, and 6 in B-3, which is typed over with 9.
        db.connection().execute("INSERT INTO CountyRevenueLimitFormO (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                "SCHOOL_DISTRICT_ID, SCHOOL_ID, NumberOfElementaryClass, PELRACOE, MbPELRACOE, "
                                "ReceiptsCountyBoardSupervisors, FederalCategoricalAidOtherThanSpecialEducation, "
                                "ApprovedWaiverAmount, DaysofOperation, AppPgmCapHrs) VALUES "
                                "(2003, ?, ?, ?, 0, 1, 2, 77, 4, 5, 6, 150, 8)",
                                {c.period, c.office.county, c.office.id});
        frmCountyRevenueLimitFormO& f = open(c.office, c.period);
        // The flag is read from the office's open row; it changes nothing.
        EXPECT_EQ(f.ExceptionERAF, c.office.id != kEraf.id);
        EXPECT_EQ(f.ctlCountyRevenueLimitFormO_11->isFieldEnabled(kPage1[2]), c.a3);
        EXPECT_EQ(f.ctlCountyRevenueLimitFormO_22->isFieldEnabled(kPage2[3]), c.b4);
        EXPECT_EQ(box(kPage1[2])->value(), 77.0);
        EXPECT_EQ(box(kPage2[3])->value(), 150.0);
        f.ctlCountyRevenueLimitFormO_11->numberBox(kPage1[1])->setFocus();
        settle();
        // Enter alone, from A-2. With A-3 open the focus stays on page 1; with it closed the next
        // open box is B-1, so the form turns to page 2.
        typeAndMove(QString());
        EXPECT_EQ(f.tabStrip()->CurrentIndex(), c.a3 ? 1 : 2);
        EXPECT_EQ(focused(), c.a3 ? QStringLiteral("txtMbPELRACOE") : QStringLiteral("txtReceiptsCountyBoardSupervisors"));
        // Needed where A-3 was open, since the form is then still on page 1. In the other cases
        // page 2 is already showing.
        f.tabStrip()->ShowPage(2);
        settle();
        f.ctlCountyRevenueLimitFormO_22->numberBox(kPage2[2])->setFocus();
        settle();
        // Typing into a box that has just received the focus replaces its figure: the 6 becomes 9,
        // as the stored value confirms at the end.
        typeAndMove(QStringLiteral("9"));
        EXPECT_EQ(focused(), c.b4 ? QStringLiteral("txtDaysofOperation") : QStringLiteral("txtAppPgmCapHrs"));
        if (c.b4) {
            // B-4 takes seven digits in Annual.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12345678"));
            settle();
            EXPECT_FALSE(box(kPage2[3])->refusal().isEmpty());
            EXPECT_EQ(box(kPage2[3])->value(), 150.0);
            // The save waits for a figure the box takes: it would store what the user did not type.
            click(f.cmdRecalculate);
            EXPECT_TRUE(answers().wasAsked(QStringLiteral("Nothing was saved.")));
            // B-3 already shows 9, but the row still holds 6: one refused box holds back the whole
            // save, not just its own column.
            EXPECT_EQ(stored(kPage2[2], c.office, c.period).toDouble(), 6.0);
            // An accepted figure clears the refusal, so the save after this block can go through.
            tvtest::retype(box(kPage2[3]), QStringLiteral("150"));
            settle();
            answers().asked.clear();
        }
        click(f.cmdRecalculate);
        EXPECT_EQ(stored(kPage2[2], c.office, c.period).toDouble(), 9.0);
        EXPECT_EQ(stored(kPage1[2], c.office, c.period).toDouble(), 77.0);
        EXPECT_EQ(stored(kPage2[3], c.office, c.period).toDouble(), 150.0);
        m_form.reset();
    }
}

// Takes one P-2 row through its life: an edit check that passes, one that finds an error, a plain
// save, a cancel and a delete, watching the status row at each step.
TEST_F(CountyRevenueLimitScreen, CheckSaveCancelAndDelete)
{
    // A note is stored beforehand so that the delete at the end has one to remove.
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 10577, 0, 'CountyRevenueLimitFormO', 'n')");
    frmCountyRevenueLimitFormO& f = open();
    typeAndMove(QStringLiteral("3"));
    click(f.cmdEditCheck);
    EXPECT_TRUE(wasAsked(QStringLiteral("The data has passed the edit check process")));
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    // The edit check also saves the data, and both dates come out equal. This is how a check that
    // is still current can be told from an outdated one.
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toString(), status("LAST_MODIFIED_DATE").toString());

    // A negative figure is an error of the stand-in check; a later plain save keeps the count
    // and the check's date, which shows the check predates the change.
    tvtest::retype(box(kPage1[1]), QStringLiteral("-4"));
    settle();
    {
        // The findings come as the edit-check report, naming the line's caption.
        tvtest::CapturedReports captured;
        answers().asked.clear();
        click(f.cmdEditCheck);
        EXPECT_FALSE(wasAsked(QStringLiteral("The data has passed the edit check process")));
        // The report is read through front() next, which needs at least one captured run.
        ASSERT_EQ(captured.runs.size(), 1u);
        EXPECT_FALSE(captured.runs.front()
                         .model.pagesWithText(QStringLiteral("PELRA COE Community School Enrollment, October Prior Year"))
                         .isEmpty());
    }
    EXPECT_EQ(status("NUM_ERROR").toInt(), 1);
    // Moves the check date well into the past, so that a save which wrongly renewed it would show
    // up below.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = '2004-01-01T08:00:00' WHERE FORM_NO = 90");
    tvtest::retype(box(kPage1[0]), QStringLiteral("5"));
    settle();
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(kPage1[0]).toDouble(), 5.0);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 1);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").toString().startsWith(QStringLiteral("2004-01-01")));

    // Cancel brings back the stored row.
    tvtest::retype(box(kPage1[0]), QStringLiteral("99"));
    settle();
    EXPECT_TRUE(f.bChanged);
    click(f.cmdCancel);
    EXPECT_EQ(box(kPage1[0])->value(), 5.0);
    EXPECT_FALSE(f.bChanged);

    // Delete asks the form's question, then empties the status row, deletes the notes and shows 0.
    answers().asked.clear();
    // The answer is queued before the click because the question comes up while the click is being
    // handled.
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    ASSERT_FALSE(answers().asked.isEmpty());
    EXPECT_EQ(answers().asked.front().text, QStringLiteral("Do you really want to delete?"));
    EXPECT_EQ(answers().asked.front().title, QStringLiteral("Delete?"));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE SCHOOL_DISTRICT_ID = 10577 AND "
                                     "FORM_NAME = 'CountyRevenueLimitFormO'").toInt(),
              0);
    EXPECT_EQ(box(kPage1[0])->formattedText(), QStringLiteral("0.00"));
    EXPECT_EQ(box(kPage1[1])->value(), 0.0);
    EXPECT_FALSE(f.bChanged);
}

// Simulates a locked database with a trigger that aborts the statement. The first pass blocks the
// save of an existing row; the second lets the save through and blocks the delete after it.
TEST_F(CountyRevenueLimitScreen, ALockedDatabaseDuringSaveOrDeleteLeavesEverythingAsItWas)
{
    struct Case {
        const char* trigger;
        bool deleting;
    };
    for (const Case c : {Case{"BEFORE UPDATE", false}, Case{"BEFORE DELETE", true}}) {
        SCOPED_TRACE(c.trigger);
        db.connection().execute(QStringLiteral("CREATE TRIGGER lock_90 %1 ON CountyRevenueLimitFormO "
                                               "BEGIN SELECT RAISE(ABORT, 'database is locked'); END")
                                    .arg(QLatin1String(c.trigger)));
        answers().asked.clear();
        // Read before the form opens, to tell later whether any save reached the status row.
        const QVariant saved = status("LAST_MODIFIED_DATE", 1);
        frmCountyRevenueLimitFormO& f = open(kSampleOffice, 1);
        tvtest::retype(box(kPage1[0]), QStringLiteral("44"));
        settle();
        if (c.deleting) {
            click(f.cmdRecalculate);
            // Drops whatever the save asked, so that the error looked for below can only come from
            // the delete.
            answers().asked.clear();
            answers().queue(tv::PromptButton::Yes);
            click(f.cmdDelete);
        } else {
            click(f.cmdRecalculate);
        }
        EXPECT_TRUE(wasAsked(QStringLiteral("database is locked")));
        EXPECT_EQ(rowCount(1), 1);
        // The sample's P-1 row as stored (the delete case saved 44 first).
        EXPECT_EQ(stored(kPage1[0], kSampleOffice, 1).toDouble(), c.deleting ? 44.0 : 12.5);
        EXPECT_EQ(box(kPage1[0])->value(), 44.0);
        // After a failed save the entry is still unsaved, so the form stays marked as changed. In
        // the delete case the save of 44 had cleared the mark, and the failed delete does not set
        // it again.
        EXPECT_EQ(f.bChanged, !c.deleting);
        if (c.deleting) {
            EXPECT_NE(status("LAST_MODIFIED_DATE", 1), saved);  // the save of 44 went through
        } else {
            EXPECT_EQ(status("LAST_MODIFIED_DATE", 1), saved);
            // A failed save at close keeps the screen open with its entries.
            answers().asked.clear();
            // Yes answers the question about saving on close. The save meets the same trigger, so
            // closing is called off and the 44 is not lost.
            answers().queue(tv::PromptButton::Yes);
            f.close();
            settle();
            EXPECT_TRUE(wasAsked(QStringLiteral("database is locked")));
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(box(kPage1[0])->value(), 44.0);
            EXPECT_EQ(stored(kPage1[0], kSampleOffice, 1).toDouble(), 12.5);
        }
        m_form.reset();
        // Both passes use the same trigger name, so it has to go before the next one creates it.
        db.connection().execute("DROP TRIGGER lock_90");
    }
}

// Covers what the form does not offer, the third page and printing, and checks that trying them
// leaves the P-1 row, its date and the changed mark as they were.
TEST_F(CountyRevenueLimitScreen, ExpendituresAndPrintAreNotAvailableAndWriteNothing)
{
    const QVariant saved = status("LAST_MODIFIED_DATE", 1);
    frmCountyRevenueLimitFormO& f = open(kSampleOffice, 1);
    // Enter from B-5 passes "Expenditures", which takes no focus, to the first box of page 1
    // (it stopped on the page's hidden start, where a screen reader heard nothing); chosen, the
    // page only shows its message.
    f.tabStrip()->ShowPage(2);
    settle();
    box(kPage2[4])->setFocus();
    settle();
    // Enter without text, from the last box. Page 3 has no box to stop at, so the focus wraps
    // round to page 1.
    typeAndMove(QString());
    EXPECT_EQ(f.tabStrip()->CurrentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.ctlCountyRevenueLimitFormO_11->tabOrder().value(0));
    f.tabStrip()->ShowPage(3);
    settle();
    QLabel* message = qobject_cast<QLabel*>(f.ctlCountyRevenueLimitFormO_33->control(QStringLiteral("lblNotAvailable")));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    // It once said the lines "are not part of this version", as if a later one would bring them.
    EXPECT_EQ(message->text(),
              QStringLiteral("This program does not collect the Expenditures lines of the County Revenue Limit Data."));
    EXPECT_FALSE(f.bChanged);

    tvtest::CapturedReports captured;
    answers().asked.clear();
    // The shortcut is sent to the form itself, not to the box with the focus. It must lead to a
    // message and no captured report.
    QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("County Revenue Limit Data has no printed layout in this program.")));
    EXPECT_TRUE(captured.runs.empty());
    EXPECT_EQ(rowCount(1), 1);
    EXPECT_EQ(status("LAST_MODIFIED_DATE", 1), saved);
    EXPECT_FALSE(f.bChanged);
    // The screen is looked up here by its name in capitals, while the context built above carries
    // it in mixed case.
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("COUNTYREVENUELIMITFORMO")));
}

} // namespace
