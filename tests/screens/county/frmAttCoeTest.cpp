/*
 * Drives the Attendance COE entry screen through its widgets and checks the result on three sides:
 * what the screen shows, what the database holds and what the printed form contains. The first
 * tests build the entry pages alone and ask them which boxes are open. The rest use one fixture
 * that opens the whole screen for a period of fiscal year 2003, answers its message boxes and
 * dialogs from a queue, and reads the AttCoe, AeCoe and status rows back by SQL. Answers have to
 * be queued before the click that needs them, and globals and launch targets set by a test are put
 * back at its end.
 */
#include "core/AppInfo.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "exchange/ExportCertified.h"
#include "platform/MaskNumBox.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/county/ctlAttCoe_1.h"
#include "screens/county/ctlAttCoe_2.h"
#include "screens/county/ctlAttCoe_3.h"
#include "screens/county/ctlAeCoe_1.h"
#include "screens/county/frmAeCoe.h"
#include "screens/county/frmAttCoe.h"
#include "screens/county/rptAttCoe.h"
#include "shell/EntryScreens.h"
#include "shell/LaunchTargets.h"
#include "shell/PriorYear.h"
#include "shell/DataCombo.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmNewRec.h"
#include "support/CertifiedFiles.h"
#include "support/ExchangeSetUp.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using tv::report::PageModel;

namespace {

using tvtest::settle;

// The queries in the fixture below write county 57 and district 10577 out as literals, so a change
// here has to be made in them as well.
constexpr int kCountyOffice = 10577;

// Builds the logon and form context that open() and the print test pass on: form number 26, form
// AttCoe, the sample county office and the wanted period.
clsGlobalParam attCoeContext(int period)
{
    clsGlobalParam c = tvtest::sampleFormContext(
        {kCountyOffice, QStringLiteral("Tallyvane Sample County Office of Education"), period, 26,
         QStringLiteral("AttCoe"), QStringLiteral("Attendance COE"),
         QStringLiteral("Attendance County Office of Education")});
    // With an empty district type neither column of page A is closed as a whole, as the first case
    // of the district type test shows. "Elem" or "high" here would close half of the boxes the
    // screen tests type into.
    c.DistrictType = QString();
    c.UserGroup = 2;
    c.LogonUserGroup = 2;
    return c;
}

// The tab order holds 36 boxes, 18 for each column. Index 17 is therefore the last Elementary box
// and index 18 the first High one; a box added to a column shifts these positions.
TEST(AttCoePageA, FocusRunsDownTheElementaryColumnThenTheHighSchoolOne)
{
    ctlAttCoe_1 page;
    const QList<QWidget*> order = page.tabOrder();
    ASSERT_EQ(order.size(), 36);
    EXPECT_EQ(order.at(0)->objectName(), QStringLiteral("txtCountySchoolTuitionFundElementary"));
    EXPECT_EQ(order.at(11)->objectName(), QStringLiteral("txtAllOtherPupilsElementary"));
    EXPECT_EQ(order.at(17)->objectName(), QStringLiteral("txtTh8hourADAElementary"));
    EXPECT_EQ(order.at(18)->objectName(), QStringLiteral("txtCountySchoolTuitionFundHigh"));
    EXPECT_EQ(order.at(35)->objectName(), QStringLiteral("txtTh8hourADAHigh"));
    EXPECT_EQ(page.pageLayout().canvas, QSize(10800, 11220));

    // Formats: ADA with negatives in parentheses after a blank, pupil hours whole.
    page.setValue(QStringLiteral("JuvenileHallsHomesCampsHigh"), -7.25);
    // Pupil hours show no decimals, so 1234.4 appears as 1,234. The value has a fraction on
    // purpose: with 1234 the test could not tell a whole-number format from a general one.
    page.setValue(QStringLiteral("Th7hourADAElementary"), 1234.4);
    EXPECT_EQ(page.numberBox(QStringLiteral("JuvenileHallsHomesCampsHigh"))->formattedText(), QStringLiteral(" (7.25)"));
    EXPECT_EQ(page.numberBox(QStringLiteral("Th7hourADAElementary"))->formattedText(), QStringLiteral("1,234"));
    // The tool tips that differ from the captions.
    EXPECT_EQ(page.field(QStringLiteral("OpportunitySchoolsHigh"))->toolTip(),
              QStringLiteral("Opportunity Schools and Full-day Opportunity Classes:"));
    EXPECT_EQ(page.field(QStringLiteral("AllOtherPupilsElementary"))->toolTip(), QStringLiteral("All Other Pupils ADA"));
}

// Two Elementary boxes stay closed whatever the district type is, while the type decides about the
// rest of a column. The boxes checked are one ordinary Elementary box and SpecializedSchoolsHigh,
// whose Elementary twin is closed even where High is open. The types are written in different
// letter case, "Elem" and "high".
TEST(AttCoePageA, TheWordsRuleClosesA8AndA9ElementaryAndAColumnByDistrictType)
{
    struct Case {
        const char* districtType;
        bool elementaryOpen;
        bool highOpen;
    };
    for (const Case c : {Case{"", true, true}, Case{"Elem", true, false}, Case{"high", false, true}}) {
        SCOPED_TRACE(c.districtType);
        ctlAttCoe_1 page;
        clsGlobalParam g;
        g.ReportYear = 2003;
        g.DistrictType = QLatin1String(c.districtType);
        for (int call = 0; call < 2; ++call) {  // every resize calls it again: the same states
            page.SetLEAType(g);
            EXPECT_FALSE(page.isFieldEnabled(QStringLiteral("SpecializedSchoolsElementary")));
            EXPECT_FALSE(page.isFieldEnabled(QStringLiteral("TechAGNationalResourceElementary")));
            EXPECT_EQ(page.isFieldEnabled(QStringLiteral("CountySchoolTuitionFundElementary")), c.elementaryOpen);
            EXPECT_EQ(page.isFieldEnabled(QStringLiteral("SpecializedSchoolsHigh")), c.highOpen);
        }
    }
}


// Walks the boxes in tab order and gives the object name of the first enabled one, with its "txt"
// prefix. A page with no open box gives an empty string.
QString firstOpenField(const tv::EntryPage& page)
{
    for (QWidget* w : page.tabOrder()) {
        if (w->isEnabled())
            return w->objectName();
    }
    return {};
}

// Gives the open boxes in tab order, with the three letters "txt" cut off so that the names equal
// the column names. Since the lists are compared as lists, a wrong order fails a test just as a
// wrong box does.
QStringList openFields(const tv::EntryPage& page)
{
    QStringList open;
    for (QWidget* w : page.tabOrder()) {
        if (w->isEnabled())
            open << w->objectName().mid(3);
    }
    return open;
}

// Checks pages B and C against lists of open boxes for six offices. What varies is the county, the
// ROC/P block and whether the office has an apprentice row that counts: fiscal year 2003, LEA type
// 2, status OPEN and a flag other than 0.
TEST(AttCoePagesBAndC, TheCountyOfficesFlagsOpenTheirBoxes)
{
    tvtest::TestDatabase db;
    // County offices of the listed counties, and apprentice rows that do not count: closed, of
    // another year, of another LEA type.
    const auto lea = [&db](int year, int county, int district, int leaType, const char* stat, int apprentice) {
        db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE, ApprenticeProgram) "
                                "VALUES (?, ?, 'County', ?, 'Office', 0, ?, ?, ?)",
                                {year, county, district, leaType, QLatin1String(stat), apprentice});
    };
    // The last argument is the apprentice flag: -1 is set, 0 is not. This row meets every
    // condition, while the next one differs from it in the flag.
    lea(2003, 11, 10110, 2, "OPEN", -1);
    lea(2003, 19, 10199, 2, "OPEN", 0);
    lea(2003, 44, 10440, 2, "CLOSED", -1);
    // The rows of county 14 carry the flag only where the year (2002) or the LEA type (3) is
    // wrong. The matching rows of 2003 and type 2 have it at 0, so a lookup that forgets one of
    // these conditions would open ApprenticeHoursPursuantHigh and fail the last case.
    lea(2002, 14, 10140, 2, "OPEN", -1);
    lea(2003, 14, 10140, 2, "OPEN", 0);
    lea(2003, 14, 10141, 3, "OPEN", -1);
    lea(2003, 14, 10141, 2, "OPEN", 0);
    struct Case {
        const char* name;
        int county;
        int district;
        bool blocked;
        // Expected open boxes of pages B and C, in tab order and without the "txt" prefix, as
        // openFields() returns them.
        QStringList openB;
        QStringList openC;
    };
    // The boxes of page C that are open in every case here. Five cases append the High boxes that
    // follow them in tab order; the court county writes its list out in full, because its two
    // MbCourt boxes fall between these names.
    const QStringList hoursOpen{"GradesKto12CoreInstructionElementary", "Grades712RemedialInstructionElementary",
                                "ADAStudentsonFulltimeIndependentStudyElementary", "GradesKto12CoreInstructionHigh",
                                "Grades712RemedialInstructionHigh"};
    // Counties with the handicapped-adult boxes split this list after its second name. That gives
    // HandicappedAdultsElementary, ROCPHigh, AdultsCorrectionalFacilitiesHigh,
    // HandicappedAdultsHigh, ADAIncludedROCPHigh, ADAIncludedAdultsHigh, which is the tab order of
    // page B.
    const QStringList plainB{"ROCPHigh", "AdultsCorrectionalFacilitiesHigh", "ADAIncludedROCPHigh",
                             "ADAIncludedAdultsHigh"};
    const Case cases[] = {
        {"sample county office, apprentice row", 57, 10577, false, plainB,
         hoursOpen + QStringList{"ApprenticeHoursPursuantHigh", "ADAStudentsonFulltimeIndependentStudyHigh"}},
        {"ROC/P blocked", 57, 10577, true, {"AdultsCorrectionalFacilitiesHigh", "ADAIncludedAdultsHigh"},
         hoursOpen + QStringList{"ApprenticeHoursPursuantHigh", "ADAStudentsonFulltimeIndependentStudyHigh"}},
        {"handicapped-adult county with apprentice row", 11, 10110, false,
         QStringList{"HandicappedAdultsElementary"} + plainB.mid(0, 2) + QStringList{"HandicappedAdultsHigh"} +
             plainB.mid(2),
         hoursOpen + QStringList{"ApprenticeHoursPursuantHigh", "ADAStudentsonFulltimeIndependentStudyHigh"}},
        {"court county, no apprentice program", 19, 10199, false, plainB,
         QStringList{"GradesKto12CoreInstructionElementary", "Grades712RemedialInstructionElementary",
                     "Grades7to12CoreInstructionElementaryMbCourt", "ADAStudentsonFulltimeIndependentStudyElementary",
                     "GradesKto12CoreInstructionHigh", "Grades712RemedialInstructionHigh",
                     "Grades7to12CoreInstructionHighMbCourt", "ADAStudentsonFulltimeIndependentStudyHigh"}},
        {"apprentice row closed", 44, 10440, false,
         QStringList{"HandicappedAdultsElementary"} + plainB.mid(0, 2) + QStringList{"HandicappedAdultsHigh"} +
             plainB.mid(2),
         hoursOpen + QStringList{"ADAStudentsonFulltimeIndependentStudyHigh"}},
        {"apprentice rows of another year or LEA type", 14, 10141, false,
         QStringList{"HandicappedAdultsElementary"} + plainB.mid(0, 2) + QStringList{"HandicappedAdultsHigh"} +
             plainB.mid(2),
         hoursOpen + QStringList{"ADAStudentsonFulltimeIndependentStudyHigh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctlAttCoe_2 b;
        ctlAttCoe_3 pageC;
        clsGlobalParam g = tvtest::sampleDistrictContext();
        g.ReportYear = 2003;
        g.CountyID = c.county;
        g.DistrictID = c.district;
        // The block closes two boxes of page B, ROCPHigh and ADAIncludedROCPHigh, and leaves page
        // C as it is. This is why the blocked case expects the same page C list as the case before
        // it.
        g.AttCoeBlockRocp = c.blocked;
        for (int call = 0; call < 2; ++call) {  // every resize calls it again: the same states
            b.SetLEAType(g);
            pageC.SetLEAType(g);
            EXPECT_EQ(openFields(b), c.openB);
            EXPECT_EQ(openFields(pageC), c.openC);
        }
        EXPECT_EQ(firstOpenField(b), "txt" + c.openB.front());
    }
}

// Fixture for the tests of the whole screen. It owns the screen opened by open(), hands out the
// boxes of page A, sends keys and clicks, and reads the stored rows back. Each helper that sends
// input calls settle() before it returns, so that a check on the next line sees the finished
// state.
class AttCoeScreen : public tvtest::ScreenFixture<frmAttCoe> {
protected:
    // Being a member, this is in place before SetUp() runs and lasts until after TearDown(), so it
    // covers every open() of a test.
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Stays "3" for the whole test, even when open() is given another period. It is a global,
        // which is why TearDown() clears it again.
        gPeriodSetting = QStringLiteral("3");
    }

    void TearDown() override
    {
        ScreenFixture::TearDown();
        if (m_targetReplaced)
            tv::registerLaunchTarget(QStringLiteral("frmAeCoe"), m_previousTarget);
        gPeriodSetting.clear();
    }

    // Opens the screen for a period of 2003 and returns it. The sample data has a form row for
    // periods 1 and 2 and none for 3, so the default gives an empty form.
    frmAttCoe& open(int period = 3)
    {
        // The screen of an earlier open() goes away here, and a reference returned by that call
        // must not be used any more. The old screen is dropped and not closed through its close
        // button or menu, so a test that wants the question about saving calls close() itself.
        m_form.reset();
        EXPECT_TRUE(ComponentStatus(2003, period));
        clsGlobalParam context = attCoeContext(period);
        // Read at this point only, so a test has to set m_blockRocp before it calls open().
        context.AttCoeBlockRocp = m_blockRocp;
        // The global gets the same context as the screen, so that code reading either one sees the
        // same office, period and ROC/P block.
        gGlobalParam = context;
        return openScreen(context);
    }

    // Covers the columns of page A only; boxes of pages B and C are reached through ctlAttCoe_22
    // and ctlAttCoe_33. A screen must be open.
    tv::MaskNumBox* box(const QString& column) { return m_form->ctlAttCoe_11->numberBox(column); }

    // Adult Ed. Allocation pressed on `f`: `inside` runs in the allocation window it opens, which
    // is then closed by its own button.
    void inAllocation(frmAttCoe& f, const std::function<void(frmAeCoe&)>& inside)
    {
        // The handler is queued before the click because the click returns only when the dialog
        // has ended. If a dialog of another class appears, it is rejected and `inside` does not
        // run. Callers therefore set a variable in `inside` and check it afterwards, as a test
        // without that check could pass with nothing done.
        answers().queueDialog([&](QDialog& dialog) {
            auto* allocation = qobject_cast<frmAeCoe*>(&dialog);
            if (!allocation)
                return int(QDialog::Rejected);
            allocation->show();
            settle();
            inside(*allocation);
            QTest::mouseClick(allocation->cmdClose, Qt::LeftButton);
            settle();
            return int(QDialog::Accepted);
        });
        click(f.button(QStringLiteral("cmdAdultEd")));
    }

    void typeAndMove(const QString& text)
    {
        // Types into whatever box has the focus, which makes this a check of the focus order too:
        // a figure that lands in the wrong box shows up in the stored columns. Enter then moves on
        // to the next open box.
        QWidget* w = QApplication::focusWidget();
        // A failed ASSERT leaves only this helper, not the test that called it. It is here to keep
        // the key events below from being sent to a null widget.
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
        settle();
    }

    void retype(const QString& column, const QString& text)
    {
        // The namespace is needed: inside the class the plain name would find this member function
        // and not the free one. The Tab that follows leaves the box, as a user would, so the new
        // figure is taken over before anything is checked.
        tvtest::retype(box(column), text);
        QTest::keyClick(box(column), Qt::Key_Tab);
        settle();
    }

    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // Sends the key to the screen itself and not to the focused box. Ctrl is the default modifier,
    // so key(Qt::Key_P) is Ctrl+P.
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(m_form.get(), Qt::Key(code), modifiers);
        settle();
    }

    QVariant stored(const QString& column, int period = 3)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM AttCoe WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? "
                                                     "AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577")
                                          .arg(column),
                                      {period});
    }

    // The same for the status row of a form; 26 is this screen's own form, and tests pass 95 or 88
    // to look at the forms whose checks depend on it. SCHOOL_ID 0 picks the row of the office
    // itself.
    QVariant status(const QString& column, int period = 3, int formNo = 26)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 "
                                                     "AND SCHOOL_ID = 0 AND FORM_NO = ?")
                                          .arg(column),
                                      {period, formNo});
    }

    // The condition is passed without the word WHERE; leaving it out counts the whole table.
    int count(const QString& table, const QString& where = QString())
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(table, where.isEmpty() ? QString() : " WHERE " + where))
            .toInt();
    }

    // Adds an allocation row owned by the sample office. The district given is the district of
    // residence, not the owner, and ADA is a QVariant so that a null can be written too.
    void addAllocation(int period, int district, const QVariant& ada)
    {
        db.connection().execute("INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, ResCountyName, ResSchoolDistName, ADA, CERT_KEY) "
                                "VALUES (2003, ?, 57, 10577, 0, 57, ?, 'Tallyvane Sample', 'District', ?, 0)",
                                {period, district, ada});
    }

    // The allocation screen stands in as a launch target that runs `work` when opened.
    void allocationScreen(std::function<void()> work)
    {
        // The real screen comes back at the end, whatever was registered in between.
        tv::LaunchTarget previous = tv::registerLaunchTarget(QStringLiteral("frmAeCoe"),
                                                             [this, work](const tv::LaunchContext&) {
                                                                 // Counted before the work runs, so a refused opening
                                                                 // can be told from one whose work changed nothing.
                                                                 ++m_allocationOpened;
                                                                 work();
                                                             });
        if (!m_targetReplaced)
            m_previousTarget = previous;
        m_targetReplaced = true;
    }

    int m_allocationOpened = 0;
    bool m_blockRocp = false;

private:
    // Means something only while m_targetReplaced is true.
    tv::LaunchTarget m_previousTarget;
    bool m_targetReplaced = false;
};

// ROCPHigh comes first in the tab order of page B. With the block it is closed, and the focus has
// to skip it and land on the next open box. Merely turning to a page must not count as a change.
TEST_F(AttCoeScreen, PageBTakesTheFocusToItsFirstOpenBoxWithAndWithoutTheRocpBlock)
{
    struct Case {
        bool blocked;
        const char* first;
    };
    for (const Case& c : {Case{false, "ROCPHigh"}, Case{true, "AdultsCorrectionalFacilitiesHigh"}}) {
        SCOPED_TRACE(c.first);
        m_blockRocp = c.blocked;
        frmAttCoe& f = open();
        // Pages are numbered from 1, so 2 is page B, the control ctlAttCoe_22.
        f.tabStrip()->ShowPage(2);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), f.ctlAttCoe_22->numberBox(QString::fromLatin1(c.first)));
        EXPECT_EQ(f.ctlAttCoe_22->isFieldEnabled(QStringLiteral("ROCPHigh")), !c.blocked);
        EXPECT_FALSE(f.bChanged);
    }
}

// Follows one form through its life: opened with no row, first save, second save, a check that
// finds an error and a check that passes. Period 3 is used because the sample data has no form row
// there.
TEST_F(AttCoeScreen, NoRowOpensCleanWithZeroEverywhereAndSavesTypedFigures)
{
    frmAttCoe& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Attendance COE \\ FY 2003-04 \\ Annual \\ Tallyvane Sample \\ "
                                              "Tallyvane Sample County Office of Education"));
    EXPECT_EQ(f.tabStrip()->PageCount(), 3);
    EXPECT_EQ(f.button(QStringLiteral("cmdAdultEd"))->text(), QStringLiteral("&Adult Ed. Allocation"));
    for (const QString& column : f.ctlAttCoe_11->columns())
        EXPECT_EQ(box(column)->value(), 0.0) << column.toStdString();
    EXPECT_EQ(box(QStringLiteral("CountySchoolTuitionFundElementary"))->formattedText(), QStringLiteral("0.00"));
    EXPECT_EQ(QApplication::focusWidget(), box(QStringLiteral("CountySchoolTuitionFundElementary")));
    EXPECT_FALSE(f.bChanged);

    // The focus is already on the first box after opening, so this needs no click. The thousands
    // comma is accepted as typed, and 1234.5 is what reaches the database.
    typeAndMove(QStringLiteral("1,234.50"));
    retype(QStringLiteral("CountySchoolTuitionFundHigh"), QStringLiteral("-2"));
    EXPECT_TRUE(f.bChanged);
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(stored("CountySchoolTuitionFundElementary").toDouble(), 1234.5);
    EXPECT_EQ(stored("CountySchoolTuitionFundHigh").toDouble(), -2.0);
    EXPECT_EQ(stored("SCHOOL_ID").toInt(), 0);
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    // NUM_RECORD counts the form row together with its allocation rows. Period 3 has no
    // allocation, which leaves 1.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    // The save gives the form a new certificate number, and the status row and the open screen
    // have to agree on it.
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    EXPECT_NE(f.GParam.CertKey, 0);
    // A plain save is no edit check, so the check date stays null until Check/Save is pressed.
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());

    // A second save updates the same rows.
    retype(QStringLiteral("JuvenileHallsHomesCampsHigh"), QStringLiteral("3"));
    click(f.cmdRecalculate);
    EXPECT_EQ(count("AttCoe", "PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 10577"), 1);
    EXPECT_EQ(count("LEA_FORMS_STATUS", "PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 10577 AND FORM_NO = 26"), 1);
    EXPECT_EQ(stored("JuvenileHallsHomesCampsHigh").toDouble(), 3.0);

    // Check/Save: the negative figure is the stand-in's finding, in the report; the check date
    // equals the modified date.
    click(f.cmdEditCheck);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 1);
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toString(), status("LAST_MODIFIED_DATE").toString());
    retype(QStringLiteral("CountySchoolTuitionFundHigh"), QStringLiteral("2"));
    // The list of messages grows through the whole test. It is emptied here so that the next
    // wasAsked() can be met only by what the second check says.
    answers().asked.clear();
    click(f.cmdEditCheck);
    EXPECT_TRUE(wasAsked(QStringLiteral("The data has passed the edit check process")));
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toString(), status("LAST_MODIFIED_DATE").toString());
}

// Period 2 has figures on all three pages. One box of page A is changed and saved, and the columns
// of the other two pages must come through as they were, including those whose boxes are closed.
TEST_F(AttCoeScreen, APageASaveKeepsThePageBAndCColumnsAndTheCertificateCoversTheAllocation)
{
    frmAttCoe& f = open(2);
    EXPECT_EQ(box(QStringLiteral("CountySchoolTuitionFundElementary"))->value(), 12.5);
    retype(QStringLiteral("CountySchoolTuitionFundElementary"), QStringLiteral("13"));
    click(f.cmdRecalculate);
    EXPECT_EQ(stored("CountySchoolTuitionFundElementary", 2).toDouble(), 13.0);
    // This is the total of the two P-2 allocation rows, 1,234.50 + 12.25.
    EXPECT_EQ(stored("AdultsHigh", 2).toDouble(), 1246.75);
    EXPECT_EQ(stored("GradesKto12CoreInstructionHigh", 2).toDouble(), 3600.0);
    // Values in closed boxes are shown and saved unchanged.
    EXPECT_EQ(f.ctlAttCoe_22->numberBox(QStringLiteral("AdultsHigh"))->formattedText(), QStringLiteral("1,246.75"));
    EXPECT_EQ(f.ctlAttCoe_33->numberBox(QStringLiteral("GradesKto12CoreInstructionHigh"))->formattedText(),
              QStringLiteral("3,600"));
    // The row and the two allocation rows of P-2.
    EXPECT_EQ(status("NUM_RECORD", 2).toInt(), 3);
}

// A save or delete of this form makes earlier checks of forms 95 and 88 out of date, so their
// results are reset. Form 95 goes to null whatever its record count; form 88 goes to 0 when it has
// records and to null when it has none. Five more rows, each differing from a matching one in a
// single key column, show that the reset touches nothing else.
TEST_F(AttCoeScreen, EverySaveAndDeleteResetsTheChecksOfForms95And88)
{
    struct StatusRow {
        const char* name;
        int year, period, district, school, formNo;
        QVariant numRecord;
        // After the save: NUM_ERROR and NUM_WARNING (null or 0), and whether the check date is kept.
        QVariant error;
        bool dateKept;
    };
    const QVariant null;
    const StatusRow rows[] = {
        {"95 counted", 2003, 3, 10577, 0, 95, 3, null, false},
        {"88 counted", 2003, 3, 10577, 0, 88, 3, 0, false},
        {"other year", 2002, 3, 10577, 0, 95, 3, 1, true},
        {"other period", 2003, 2, 10577, 0, 88, 3, 1, true},
        {"other district", 2003, 3, 72620, 0, 95, 3, 1, true},
        {"other school", 2003, 3, 10577, 5730037, 88, 3, 1, true},
        {"other form", 2003, 3, 10577, 0, 89, 3, 1, true},
    };
    // Errors and warnings start at 1 with a check date set, so both kinds of reset, to null and to
    // 0, can be seen. The insert replaces an existing row because the sample may hold one already
    // and the test seeds the same keys more than once.
    const auto seed = [&](const StatusRow& r, const QVariant& numRecord) {
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, "
                                "LAST_EDIT_CHECK_DATE) VALUES (?, ?, 57, ?, ?, ?, ?, 1, 1, '2003-12-01T08:00:00')",
                                {r.year, r.period, r.district, r.school, r.formNo, numRecord});
    };
    const auto check = [&](const StatusRow& r, const QVariant& error) {
        SCOPED_TRACE(r.name);
        const QVariantList key{r.year, r.period, r.district, r.school, r.formNo};
        const QString where = QStringLiteral(" FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                                             "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?");
        const QVariant e = db.connection().scalar("SELECT NUM_ERROR" + where, key);
        const QVariant w = db.connection().scalar("SELECT NUM_WARNING" + where, key);
        // Null and 0 are different results here, and toInt() would give 0 for both, so nullness is
        // compared first and the number only where one is expected.
        EXPECT_EQ(e.isNull(), error.isNull());
        EXPECT_EQ(w.isNull(), error.isNull());
        if (!error.isNull()) {
            EXPECT_EQ(e.toInt(), error.toInt());
            EXPECT_EQ(w.toInt(), error.toInt());
        }
        EXPECT_EQ(!db.connection().scalar("SELECT LAST_EDIT_CHECK_DATE" + where, key).isNull(), r.dateKept);
    };
    for (const StatusRow& r : rows)
        seed(r, r.numRecord);
    frmAttCoe& f = open();
    // An unchanged screen saves again: the resets run all the same.
    click(f.cmdRecalculate);
    for (const StatusRow& r : rows)
        check(r, r.error);

    // Form 88 with no rows counted (0 or none): every result becomes null; 95 whatever its count.
    for (const QVariant& numRecord : {QVariant(0), QVariant()}) {
        // Runs once with 0 and once with null as the record count. The second round needs fresh
        // seeds because the save before it has already cleared the results.
        seed(rows[0], numRecord);
        seed(rows[1], numRecord);
        click(f.cmdRecalculate);
        check(rows[0], null);
        check(rows[1], null);
    }

    // The delete resets them too.
    seed(rows[0], 3);
    seed(rows[1], 3);
    // The delete has a row to work on because the saves above wrote one. Without it the click
    // would end in "No record(s) to delete".
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    // Form 88 was seeded with 3 records again, so it ends at 0 and not at null. The row of another
    // year keeps its 1.
    check(rows[0], null);
    check(rows[1], 0);
    check(rows[2], 1);
}

// Goes through the ways this screen writes its row, which are the save button, the save on
// closing, delete and the adult education total, while the database refuses them. After each one
// the stored rows and the status rows must be as before, and typed entries must still be on the
// screen.
TEST_F(AttCoeScreen, ALockedDatabaseLeavesRowsStatusRowsAndEntriesAsTheyWere)
{
    // The fault: a refused write was passed over: the status rows said saved and bDirty was cleared.
    db.connection().execute("CREATE TRIGGER refuse_update BEFORE UPDATE ON AttCoe "
                            "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END");
    // The triggers abort UPDATE and DELETE on AttCoe with a text of their own, which the test then
    // looks for in the message. AeCoe has no trigger, so what happens to its rows depends on how
    // the screen handles the failure.
    db.connection().execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON AttCoe "
                            "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END");
    // Taken before the screen opens. The status rows must still hold these values after each
    // refused write, since a changed date would claim a save or reset that did not happen.
    const QVariant modified = status("LAST_MODIFIED_DATE", 1);
    const QVariant checked95 = status("LAST_EDIT_CHECK_DATE", 1, 95);
    const QVariant checked88 = status("LAST_EDIT_CHECK_DATE", 1, 88);
    const auto unchanged = [&] {
        EXPECT_EQ(stored("CountySchoolTuitionFundElementary", 1).toDouble(), 10.5);
        EXPECT_EQ(stored("AdultsHigh", 1).toDouble(), 0.0);
        EXPECT_EQ(status("LAST_MODIFIED_DATE", 1), modified);
        EXPECT_EQ(status("LAST_EDIT_CHECK_DATE", 1, 95), checked95);
        EXPECT_EQ(status("LAST_EDIT_CHECK_DATE", 1, 88), checked88);
        EXPECT_EQ(status("NUM_ERROR", 1, 95).toInt(), 1);
    };
    frmAttCoe& f = open(1);
    typeAndMove(QStringLiteral("20"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 26 failed.")));
    EXPECT_TRUE(wasAsked(QStringLiteral("row locked by the state")));
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box(QStringLiteral("CountySchoolTuitionFundElementary"))->value(), 20.0);
    unchanged();

    // A failed save at close keeps the screen open with the entries.
    answers().asked.clear();
    // Answers the question about saving on close with Yes. The save fails, so the close must be
    // called off, or the typed 20 would be lost.
    answers().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 26 failed.")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box(QStringLiteral("CountySchoolTuitionFundElementary"))->value(), 20.0);

    // Drops the typed 20 so that the delete starts from an unchanged screen.
    click(f.cmdCancel);
    EXPECT_FALSE(f.bChanged);
    answers().asked.clear();
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Deleting form 26 failed.")));
    EXPECT_EQ(count("AttCoe", "PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 10577"), 1);
    // Deleting the form also removes its allocation, and nothing blocks that part. Two rows still
    // being there shows that a refused form row keeps its allocation.
    EXPECT_EQ(count("AeCoe", "PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 10577"), 2);
    EXPECT_EQ(status("NUM_RECORD", 1).toInt(), 3);
    unchanged();

    // The adult-education save: the total does not stay in the row or on the screen.
    allocationScreen([this] { addAllocation(1, 72640, 4.5); });
    answers().asked.clear();
    click(f.button(QStringLiteral("cmdAdultEd")));
    EXPECT_EQ(m_allocationOpened, 1);
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 26 failed.")));
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(f.rsAttCoe.value(QStringLiteral("AdultsHigh")).toDouble(), 0.0);
    unchanged();
}

TEST_F(AttCoeScreen, DeleteAsksAboutTheAllocationAndRemovesRowAllocationAndNotes)
{
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 10577, 0, 'AttCoe', 'checked')");
    // Period 3 has no row, so delete only reports that. This reference is dead after the open(2)
    // that follows.
    frmAttCoe& empty = open();
    click(empty.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("No record(s) to delete")));

    frmAttCoe& f = open(2);
    answers().asked.clear();
    // First No, then Yes: the refusal must leave the form row and both allocation rows, and the
    // second try must remove them together with the note.
    answers().queue(tv::PromptButton::No);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("This will delete the Adult Education ADA allocation.\r\nDo you really want "
                                        "to delete?")));
    EXPECT_EQ(count("AttCoe", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577"), 1);
    EXPECT_EQ(count("AeCoe", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577"), 2);

    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(count("AttCoe", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577"), 0);
    EXPECT_EQ(count("AeCoe", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577"), 0);
    EXPECT_EQ(count("VELK_FORM_NOTES", "FORM_NAME = 'AttCoe' AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577"), 0);
    EXPECT_EQ(box(QStringLiteral("CountySchoolTuitionFundElementary"))->value(), 0.0);
    EXPECT_FALSE(f.bChanged);
    // The same office's row of another period must survive, which would fail if the delete left
    // the period out of its condition.
    EXPECT_EQ(count("AttCoe", "PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 10577"), 1);

    // Print: deleted, then unsaved, then never saved.
    answers().asked.clear();
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
    // After the delete the screen is still usable. A new entry makes it a changed form, and
    // printing then asks for a save instead of saying there is nothing to print.
    retype(QStringLiteral("OpportunitySchoolsHigh"), QStringLiteral("4"));
    EXPECT_TRUE(f.bChanged);
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    open();
    answers().asked.clear();
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
}

// The button opens the allocation and, once it is closed, adds up the ADA of its rows, puts the
// total into AdultsHigh and saves the form by itself. No save button is pressed here, which is why
// the screen must be unchanged afterwards.
TEST_F(AttCoeScreen, AdultEducationTotalLandsInAdultsHighAndIsSaved)
{
    // The sample's P-1 allocation rows: 12.5 and 7.25.
    allocationScreen([] {});
    // Never saved: refused before the allocation screen opens.
    frmAttCoe& none = open();
    click(none.button(QStringLiteral("cmdAdultEd")));
    EXPECT_TRUE(wasAsked(QStringLiteral(
        "Attendance COE data must be saved before access to Adult Education ADA allocation is allowed.")));
    EXPECT_EQ(m_allocationOpened, 0);

    frmAttCoe& f = open(1);
    click(f.button(QStringLiteral("cmdAdultEd")));
    EXPECT_EQ(m_allocationOpened, 1);
    // 12.5 + 7.25 = 19.75.
    EXPECT_EQ(stored("AdultsHigh", 1).toDouble(), 19.75);
    EXPECT_EQ(f.ctlAttCoe_22->numberBox(QStringLiteral("AdultsHigh"))->formattedText(), QStringLiteral("19.75"));
    // The box stays closed to typing: its figure comes from the allocation.
    EXPECT_FALSE(f.ctlAttCoe_22->isFieldEnabled(QStringLiteral("AdultsHigh")));
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(status("NUM_RECORD", 1).toInt(), 3);
    EXPECT_EQ(status("CERTIFICATE_NUMBER", 1).toLongLong(), f.GParam.CertKey);

    // Allocation rows without any ADA count 0.
    allocationScreen([this] {
        // In SQL the sum of nothing but nulls is null, not 0. The total must replace the 19.75 of
        // the first round with 0 all the same.
        db.connection().execute("UPDATE AeCoe SET ADA = NULL WHERE PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 10577");
    });
    click(f.button(QStringLiteral("cmdAdultEd")));
    EXPECT_EQ(stored("AdultsHigh", 1).toDouble(), 0.0);
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttCoeScreen, TheGridOpensItAndThePrintedFormMatchesItsGoldenPages)
{
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("ATTCOE")));
    // Keeps the report's clock still, since a running date or time on the page would make it
    // differ from the golden pages on every run.
    tvtest::FixedReportClock clock;
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("AttCoe"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptAttCoe"));
    EXPECT_EQ(rptAttCoe::boundFields().size(), 60);

    ModeText.clear();
    // The order matters: the second round deletes the allocation rows and nothing brings them
    // back, so the round that needs them has to come first.
    for (const bool withAllocation : {true, false}) {
        SCOPED_TRACE(withAllocation);
        if (!withAllocation)
            db.connection().execute("DELETE FROM AeCoe");
        tvtest::CapturedReports captured;
        const clsGlobalParam g = attCoeContext(2);
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("AttCoe"), false);
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& m = captured.runs.front().model;
        // The total 1,246.75 is expected in both rounds. It is printed from the stored AdultsHigh
        // column, so it stays when the allocation rows are gone.
        for (const char* text : {"A-1", "A-18", "B-6", "C-6", "12.50", "30.25", "1,246.75", "1,520", "3,600"})
            EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
        tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/county/golden"),
                               withAllocation ? QStringLiteral("rptAttCoe_allocation") : QStringLiteral("rptAttCoe"));
    }
}

} // namespace

// P-2 as a county office user would go through it: pages B and C typed with Enter and Tab, saved;
// the allocation opened from the button gets two districts with their ADA; their total is on page B
// and in the printed form, and everything is there again after closing and reopening.
TEST_F(AttCoeScreen, PagesBAndCThenTheAllocationThroughTheWidgets)
{
    frmAttCoe& f = open(2);
    tv::EntryPage& b = *f.ctlAttCoe_22;
    tv::EntryPage& pageC = *f.ctlAttCoe_33;
    // Returns an empty string when nothing has the focus, so a lost focus fails the comparison and
    // does not crash the test.
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

    f.tabStrip()->ShowPage(2);
    settle();
    EXPECT_EQ(focused(), QStringLiteral("txtROCPHigh"));
    typeAndMove(QStringLiteral("2.5"));
    EXPECT_EQ(focused(), QStringLiteral("txtAdultsCorrectionalFacilitiesHigh"));
    typeAndMove(QStringLiteral("3"));
    EXPECT_EQ(focused(), QStringLiteral("txtADAIncludedROCPHigh"));
    // Passes the box without typing; Tab has to lead to the next open box just as Enter does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(focused(), QStringLiteral("txtADAIncludedAdultsHigh"));

    f.tabStrip()->ShowPage(3);
    settle();
    EXPECT_EQ(focused(), QStringLiteral("txtGradesKto12CoreInstructionElementary"));
    typeAndMove(QStringLiteral("100"));
    EXPECT_EQ(focused(), QStringLiteral("txtGrades712RemedialInstructionElementary"));
    typeAndMove(QStringLiteral("20"));
    // C-3 to C-5 of the Elementary column stay closed: Enter passes on to C-6.
    EXPECT_EQ(focused(), QStringLiteral("txtADAStudentsonFulltimeIndependentStudyElementary"));
    typeAndMove(QStringLiteral("1.5"));
    // The sample county office runs an apprentice program: High C-5 is open.
    ASSERT_TRUE(pageC.isFieldEnabled(QStringLiteral("ApprenticeHoursPursuantHigh")));
    tvtest::retype(pageC.numberBox(QStringLiteral("ApprenticeHoursPursuantHigh")), QStringLiteral("40"));
    // Sent to the focused widget, so that the box is left and its 40 counts before the save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(f.bChanged);
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(stored("ROCPHigh", 2).toDouble(), 2.5);
    EXPECT_EQ(stored("AdultsCorrectionalFacilitiesHigh", 2).toDouble(), 3.0);
    EXPECT_EQ(stored("Grades712RemedialInstructionElementary", 2).toDouble(), 20.0);
    EXPECT_EQ(stored("ADAStudentsonFulltimeIndependentStudyElementary", 2).toDouble(), 1.5);
    EXPECT_EQ(stored("ApprenticeHoursPursuantHigh", 2).toDouble(), 40.0);

    // The allocation: the sample's two P-2 rows (1,234.50 and 12.25), then two more districts.
    QStringList offered;
    // Two dialogs are nested here. The allocation window runs inside the click on the button, and
    // each new district opens a further dialog from within it, for which another handler is
    // queued.
    inAllocation(f, [&](frmAeCoe& allocation) {
        const struct {
            const char* district;
            const char* ada;
        } added[] = {{"Cedarbrook Joint Unified", "7.25"}, {"Tallyvane Union High", "0.5"}};
        for (const auto& a : added) {
            answers().queueDialog([&](QDialog& d) {
                auto* add = qobject_cast<frmNewRec*>(&d);
                if (!add)
                    return int(QDialog::Rejected);
                // Copied out because the dialog is gone when the list is checked. It shows, on a
                // failure, which districts could be chosen.
                offered = add->dcoRES_SCHOOL_DISTRICT_ID->entries();
                add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(
                    add->dcoRES_SCHOOL_DISTRICT_ID->findText(QLatin1String(a.district)));
                // Adding ends the dialog, and its own result is handed on as the answer, so a
                // refused choice is not reported as accepted.
                add->cmdAddNew->click();
                return add->result();
            });
            QTest::mouseClick(allocation.cmdAddNew, Qt::LeftButton);
            settle();
            tv::MaskNumBox* ada = allocation.ctlAeCoe_11->numberBox(QStringLiteral("ADA"));
            tvtest::retype(ada, QLatin1String(a.ada));
            QTest::keyClick(ada, Qt::Key_Tab);
            settle();
            // Saves the row before the next one is added.
            QTest::mouseClick(allocation.cmdRecalculate, Qt::LeftButton);
            settle();
        }
        // Two sample rows and two added ones, with the one added last in view.
        EXPECT_EQ(allocation.rowPosition()->text(), QStringLiteral("4 of 4"));
    });
    EXPECT_TRUE(offered.contains(QStringLiteral("Cedarbrook Joint Unified"))) << offered.join('|').toStdString();
    EXPECT_EQ(count("AeCoe", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577"), 4);
    // 1,234.50 + 12.25 + 7.25 + 0.50 = 1,254.50.
    EXPECT_EQ(b.numberBox(QStringLiteral("AdultsHigh"))->formattedText(), QStringLiteral("1,254.50"));
    EXPECT_EQ(stored("AdultsHigh", 2).toDouble(), 1254.5);
    EXPECT_FALSE(f.bChanged);

    {
        // The block ends the capturing of reports before the screen is closed and opened again.
        tvtest::CapturedReports captured;
        f.mnuFile_Print_Click();
        settle();
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& m = captured.runs.front().model;
        // One single text has to hold the first district and both added figures, so the allocation
        // is printed as a running list. Finding the three apart on the page would not be enough.
        bool listed = false;
        for (int p = 1; p <= m.pageCount(); ++p)
            for (const QString& text : m.texts(p))
                listed = listed || (text.contains(QStringLiteral("Cedarbrook Joint Unified")) &&
                                    text.contains(QStringLiteral("7.25")) && text.contains(QStringLiteral("0.50")));
        EXPECT_TRUE(listed);
        EXPECT_FALSE(m.pagesWithText(QStringLiteral("1,254.50")).isEmpty());
    }

    // No answer is queued: everything is saved, so closing has nothing to ask.
    f.close();
    settle();
    frmAttCoe& again = open(2);
    EXPECT_EQ(again.ctlAttCoe_22->numberBox(QStringLiteral("ROCPHigh"))->value(), 2.5);
    EXPECT_EQ(again.ctlAttCoe_33->numberBox(QStringLiteral("ApprenticeHoursPursuantHigh"))->value(), 40.0);
    EXPECT_EQ(again.ctlAttCoe_22->numberBox(QStringLiteral("AdultsHigh"))->value(), 1254.5);
    EXPECT_FALSE(again.bChanged);
}

// A row of the allocation whose key column a write from outside left empty. The fault: the
// export's line told the user to mend the value on the form, whose allocation window shows the
// empty district as 0 in a label no one can edit; its Delete failed as a row changed by another
// program, and page B's total kept counting the row. The line names the row and the step; the
// step, taken through the form's button, removes the row, the total counts what is left, and the
// form checked again travels.
TEST_F(AttCoeScreen, ARowWithAnEmptyKeyIsNamedByTheExportAndDeletedFromTheAllocation)
{
    auto& c = db.connection();
    // Puts the form into the state a passed edit check leaves: no errors, no warnings, and a
    // certificate. The check date lies far in the future so that it is later than any modified
    // date the saves in this test write.
    const auto checked = [&] {
        c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = "
                  "'2099-01-01T00:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND "
                  "FORM_NO = 26");
        tvtest::certifyForm(c, "AttCoe", 26, 57, 10577, 0);
    };
    // Runs an export of this one form for the sample office in P-2 and returns the log text, in
    // which a refused form is named together with the reason.
    const auto exportLog = [&] {
        const QString folder = db.folder() + "/Export";
        QDir().mkpath(folder);
        ExportRun run(c, tvtest::countyOfficeLogon(2003, 2), folder, QStringLiteral("WQX"));
        ExportRun::Request r;
        r.leas = {tvtest::lea(10577, 0, 2)};
        r.programs = {{"Attendance COE", "26", "AttCoe", "2"}};
        r.partial = true;
        r.programExportType = 2;
        return run.run(r).log;
    };
    // Done before the key is emptied, so the empty key is the one thing left for the export to
    // refuse.
    checked();
    c.execute("UPDATE AeCoe SET RES_SCHOOL_DISTRICT_ID = NULL WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND "
              "RES_SCHOOL_DISTRICT_ID = 72610");
    const QString refused = exportLog();
    for (const char* said : {"-- Not Exported: the import would refuse Attendance COE of this LEA (AeCoe, row ",
                             "RES_SCHOOL_DISTRICT_ID (empty)", "the key column RES_SCHOOL_DISTRICT_ID is empty",
                             "open the form, press Adult Ed. Allocation, go to the row named (an empty key shows as 0 or "
                             "blank) and press Delete (Alt+D)"})
        EXPECT_TRUE(refused.contains(QLatin1String(said))) << said << "\n" << refused.toStdString();
    EXPECT_FALSE(refused.contains("mend the value named")) << refused.toStdString();

    // The step: the row is one of the allocation's two, its district shown as 0; Alt+D deletes it.
    frmAttCoe& f = open(2);
    QString shown;
    inAllocation(f, [&](frmAeCoe& allocation) {
        EXPECT_EQ(allocation.rsAeCoe.recordCount(), 2);
        // Rows are numbered from 1. The search stops at the first row whose district label reads
        // 0, which is how an empty key is shown, and leaves that row in view for the delete.
        for (int i = 1; i <= allocation.rsAeCoe.recordCount() && shown.isEmpty(); ++i) {
            allocation.showRow(i);
            settle();
            auto* district = qobject_cast<QLabel*>(allocation.ctlAeCoe_11->control(QStringLiteral("LBLRESSCHOOLDISTID")));
            if (district && district->text().trimmed() == QLatin1String("0"))
                shown = allocation.rowPosition()->text().trimmed();
        }
        if (!shown.isEmpty()) {
            // The delete asks for confirmation, so the Yes must be waiting before Alt+D is
            // pressed.
            answers().queue(tv::PromptButton::Yes);
            // The key goes to the focused widget, or to the window itself when nothing in it has
            // the focus.
            tvtest::pressAccessKey(allocation.focusWidget() ? allocation.focusWidget() : &allocation, Qt::Key_D);
            settle();
            EXPECT_EQ(allocation.rowPosition()->text().trimmed().toStdString(), "1 of 1");
        }
    });
    // Would still be empty if the window had not opened or no row had shown 0, in which case the
    // delete above was not even tried.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(wasAsked("changed by another user or program"));
    EXPECT_EQ(count("AeCoe", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577"), 1);
    EXPECT_EQ(count("AeCoe", "RES_SCHOOL_DISTRICT_ID IS NULL"), 0);
    // Page B's total counts the row that is left, once.
    EXPECT_EQ(f.ctlAttCoe_22->numberBox(QStringLiteral("AdultsHigh"))->formattedText().toStdString(), "12.25");
    // The row deleted had 1,234.50, so of the old total 1,246.75 only 12.25 is left.
    EXPECT_EQ(stored("AdultsHigh", 2).toDouble(), 12.25);
    // A row of no school is listed nowhere: the total leaves it out, as the allocation does.
    c.execute("INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
              "RES_SCHOOL_DISTRICT_ID, ADA, CERT_KEY) VALUES (2003, 2, 57, 10577, NULL, 57, 72620, 5, 0)");
    // Starts at -1, which no record count can be, so a window that did not open cannot be taken
    // for an empty one.
    int listed = -1;
    inAllocation(f, [&](frmAeCoe& allocation) { listed = allocation.rsAeCoe.recordCount(); });
    EXPECT_EQ(listed, 1);
    // The new row carries 5, so a total that counted it would be 17.25.
    EXPECT_EQ(f.ctlAttCoe_22->numberBox(QStringLiteral("AdultsHigh"))->formattedText().toStdString(), "12.25");
    EXPECT_EQ(stored("AdultsHigh", 2).toDouble(), 12.25);
    f.close();
    settle();

    // Checked again, as Check/Save would: the form travels.
    checked();
    const QString travelled = exportLog();
    EXPECT_FALSE(travelled.contains("Not Exported")) << travelled.toStdString();
    // A row of no year or period is of no run's: no screen shows it, and the form travels without it.
    c.execute("INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
              "RES_SCHOOL_DISTRICT_ID, ADA, CERT_KEY) VALUES (NULL, 2, 57, 10577, 0, 57, 72610, 3, 0)");
    // Certified again after the insert, so that a refusal could come only from the row without a
    // year.
    checked();
    const QString again = exportLog();
    EXPECT_FALSE(again.contains("Not Exported")) << again.toStdString();
}

// Two rows of the allocation alike in every column, their district left empty by a write from
// outside. The fault: Delete matched both and was refused as a row changed by another program.
// Each Delete (Alt+D) takes one; the other districts' rows stay.
TEST_F(AttCoeScreen, TwoAlikeRowsWithAnEmptyKeyAreDeletedOneByOne)
{
    auto& c = db.connection();
    // Nothing in these two rows differs, so no condition on their columns can pick out one of
    // them.
    for (int copy = 0; copy < 2; ++copy)
        c.execute("INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
                  "RES_SCHOOL_DISTRICT_ID, ADA, CERT_KEY) VALUES (2003, 2, 57, 10577, 0, 57, NULL, 3.5, 0)");
    // The rows with a district, counted before the deletes, which must still be there at the end.
    const int others = count("AeCoe", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND RES_SCHOOL_DISTRICT_ID IS NOT NULL");
    ASSERT_GT(others, 0);
    frmAttCoe& f = open(2);
    // The value is how many empty-key rows should remain after the round. With two other rows, the
    // first round goes from 4 rows to 3 and the second from 3 to 2. Each round opens the
    // allocation window anew, so the second one also shows that the first delete reached the
    // database.
    for (const int left : {1, 0}) {
        SCOPED_TRACE(left);
        bool deleted = false;
        inAllocation(f, [&](frmAeCoe& allocation) {
            EXPECT_EQ(allocation.rsAeCoe.recordCount(), others + left + 1);
            for (int i = 1; i <= allocation.rsAeCoe.recordCount() && !deleted; ++i) {
                allocation.showRow(i);
                settle();
                auto* district = qobject_cast<QLabel*>(allocation.ctlAeCoe_11->control(QStringLiteral("LBLRESSCHOOLDISTID")));
                if (!district || district->text().trimmed() != QLatin1String("0"))
                    continue;
                answers().queue(tv::PromptButton::Yes);
                tvtest::pressAccessKey(allocation.focusWidget() ? allocation.focusWidget() : &allocation, Qt::Key_D);
                settle();
                // Ends the loop after one delete, so a Delete that takes both rows shows up in the
                // count below and is not hidden by a second try.
                deleted = true;
                EXPECT_EQ(allocation.rsAeCoe.recordCount(), others + left);
            }
        });
        EXPECT_TRUE(deleted) << "no row shows an empty district";
        EXPECT_EQ(count("AeCoe", "RES_SCHOOL_DISTRICT_ID IS NULL"), left);
    }
    EXPECT_FALSE(wasAsked("changed by another user or program"));
    EXPECT_EQ(count("AeCoe", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577"), others);
    f.close();
    settle();
}
