// What the three small-school screens (forms 110, 111 and 112) share, run on each host: the
// Check/Save prerequisites of the district attendance form and the district ADA window.
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "core/modWinHelp.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "printing/PrintRoutines.h"
#include "screens/district/SmallSchoolPage.h"
#include "screens/district/frmBRL_SD_NSCHS_ADA.h"
#include "screens/district/frmBRL_SD_NSES_ADA_NewRec.h"
#include "screens/district/frmBRL_SD_NSES_ADA.h"
#include "screens/district/frmBRL_SD_NSHS_ADA.h"
#include "shell/DataCombo.h"
#include "shell/PriorYear.h"
#include "support/TestSupport.h"
#include "support/ScreenFixture.h"
#include "printing/PrintingTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

// The three refusals of Check/Save. They are looked for as part of a message with told(), so they
// may stop short of its end; the warnings and date messages further down are compared whole
// through asked().
const QString kNoAttendance = QStringLiteral("No records in Attendance School District.");
const QString kNotPassed = QStringLiteral("Attendance School District has not passed the edit check process.");
const QString kNotEligible = QStringLiteral("Attendance School District ADA (Elementary + High) must be greater than 0");

// The sample's form 21 of P-2 2003: Tallyvane Union High's passed its edit check (ADA 1227.25),
// Millrace Valley's was changed after its check.
constexpr int kPassed = 72620;
constexpr int kChanged = 72640;

// Everything that differs between the three screens, so that one test body serves them all. The
// name is used as table name, form name and test name alike. adaWindow says whether Check/Save
// passes through the district ADA window, which adds a refusal of its own, and make builds the
// screen for a given context.
struct Host {
    int formNo;
    const char* name;
    int district;
    const char* districtName;
    int school;  // the district's school with a row of P-2 in the sample
    const char* schoolName;
    bool adaWindow;
    const char* printRoutine;
    const char* reminder;  // its second line
    std::function<std::unique_ptr<SmallSchoolScreen>(const clsGlobalParam&)> make;
};

// The order matters: kContinuation and kHigh below, and the fixture's default host, pick their
// entries by index. Forms 110 and 111 share a district and differ in school, while form 112's
// district is kPassed itself, so for it the passed attendance form is already in place.
const Host kHosts[] = {
    {110, "BRL_SD_NSCHS_ADA", 72630, "Cedarbrook Joint Unified", 5730060, "Lantern Continuation High", false,
     "PrintNschsAdaSummary", "you must revalidate New Necessary Small Continuation High School - ADA",
     [](const clsGlobalParam& c) { return std::make_unique<frmBRL_SD_NSCHS_ADA>(c); }},
    {111, "BRL_SD_NSES_ADA", 72630, "Cedarbrook Joint Unified", 5730045, "Fox Run Elementary", true,
     "PrintNsesAdaSummary", "you must revalidate Necessary Small Elementary School - ADA",
     [](const clsGlobalParam& c) { return std::make_unique<frmBRL_SD_NSES_ADA>(c); }},
    {112, "BRL_SD_NSHS_ADA", 72620, "Tallyvane Union High", 5730052, "Ridgeback High", true, "PrintNshsAdaSummary",
     "you must revalidate Necessary Small High School - ADA",
     [](const clsGlobalParam& c) { return std::make_unique<frmBRL_SD_NSHS_ADA>(c); }},
};
const Host& kContinuation = kHosts[0];

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Host's namespace. It
// prints the form's name for a parameter, where the default would print the raw bytes of the
// struct.
void PrintTo(const Host& host, std::ostream* os)
{
    *os << host.name;
}
const Host& kHigh = kHosts[2];

// The warning texts are compared letter for letter, including the two spaces after a full stop.
const QString kEmployeesWarning = QStringLiteral(
    "Warning - The Number of FTE Certificated Employees should be greater than 0 and less than or equal to 15.  You "
    "may enter more than 15, however, it will not increase the overall funding amounts.");
const QString kHighAdaWarning = QStringLiteral(
    "Warning - High School ADA should be greater than 0 and less than or equal to 286.  You may enter more than 286, "
    "however, it will not increase the overall funding amounts.");
const QString kContinuationAdaWarning = QStringLiteral(
    "Warning - High School Continuation Education ADA should be greater than 0 and less than or equal to 286.  You "
    "may enter more than 286, however, it will not increase the overall funding amounts.");
const QString kInvalidDate = QStringLiteral("Invalid date provided");
const QString kOutOfYear =
    QStringLiteral("Date Range should be between July 1st and June 30th of the current fiscal year.");

// Work posted by one handler can post more, so the queue is run several times and not once. It
// does not wait for time to pass: a timer that is not yet due stays pending.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// Holds one database, the recorded prompts and at most one open screen, and offers helpers for
// arranging rows, driving the screen and reading back what was stored. The members are public
// because the case tables' lambdas and expectAdvisories use them from outside the class. The host
// decides district, school and table in all of them, so a derived fixture sets it in its
// constructor, before SetUp runs.
class SmallSchoolTest : public ::testing::Test {
public:
    SmallSchoolTest() { db.emplace(); }

    // Optional so that a test can put a new sample database in place with emplace(), which
    // destroys the old one first. Close the screen before doing that.
    std::optional<tvtest::TestDatabase> db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    // The period setting and the component status are prepared before any screen opens. A failed
    // assertion here makes GoogleTest skip the test body, while TearDown still runs.
    void SetUp() override
    {
        gPeriodSetting = QStringLiteral("2");
        ASSERT_TRUE(ComponentStatus(2003, 2));
        gPriorYearMode = false;
    }
    // The screen goes first, while the database, the prompt recorder and the global settings it
    // may use are still there.
    void TearDown() override
    {
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    const Host& host() const { return *m_host; }
    tv::Connection& c() { return db->connection(); }

    // Starts from the shared sample context and replaces what depends on the host. The county and
    // fiscal year texts set here are the ones the window title is later compared with.
    clsGlobalParam context() const
    {
        clsGlobalParam g = tvtest::sampleDistrictContext();
        g.DistrictID = host().district;
        g.DistrictName = QLatin1String(host().districtName);
        g.CountyName = QStringLiteral("Tallyvane Sample");
        g.FiscalYearText = QStringLiteral("FY 2003-04");
        g.FormNo = host().formNo;
        g.formname = QLatin1String(host().name);
        g.FormDisplayName = QLatin1String(host().name);
        return g;
    }

    // Builds a new screen over whatever is stored now, so a test may call it repeatedly to see its
    // earlier saves. The list of prompts is emptied before the screen is made and therefore holds
    // those of the opening, such as the reminder; clear it again before checking later messages.
    // The context is set both globally and as the constructor's argument. The window must be
    // active before it returns, because focus and typed keys depend on it.
    SmallSchoolScreen& open()
    {
        m_form.reset();
        prompts->asked.clear();
        const clsGlobalParam g = context();
        gGlobalParam = g;
        m_form = host().make(g);
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }
    void close() { m_form.reset(); }

    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // Replaces the whole content of a number box as a user would: focus, select, delete, type,
    // Return. An empty text therefore leaves the box empty. Events are run after the focus change
    // so that a focus handler cannot undo the selection. If the column has no box, the assertion
    // leaves this helper but not the calling test.
    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = static_cast<SmallSchoolPage*>(m_form->page(0))->numberBox(column);
        ASSERT_NE(b, nullptr);
        b->setFocus();
        settle();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }
    bool told(const QString& part) { return prompts.prompts().wasAsked(part); }
    QString messages()
    {
        QStringList texts;
        for (const auto& a : prompts.prompts().asked)
            texts << a.text;
        return texts.join(QStringLiteral(" | "));
    }

    // Status rows are kept per form and district, under school 0, even on these screens with a row
    // per school. The column name is put into the text because SQL cannot bind names, so pass
    // fixed names only.
    QVariant status(const QString& column)
    {
        return c().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                         "AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = ?")
                              .arg(column),
                          {host().district, host().formNo});
    }
    // Reads the host's own school from the table named after the form. For another school, such as
    // one a test adds, query by its id.
    QVariant stored(const QString& column)
    {
        return c().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                         "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                              .arg(column, QLatin1String(host().name)),
                          {host().district, host().school});
    }

    // The district's form 21 (row and status row) becomes that sample district's: its own when it
    // is the same district, else a copy.
    void attendanceOf(int sampleDistrict)
    {
        // Host 112 with kPassed ends here and keeps its own rows; the other hosts go on to copy
        // them.
        if (sampleDistrict == host().district)
            return;
        // The district's own rows are removed first, so that the copies do not stand beside them
        // or clash with their keys.
        noAttendance();
        for (const char* table : {"ATT_SD", "LEA_FORMS_STATUS"}) {
            // qstrcmp gives 0 for equal names, so the form filter is added for the status table
            // alone: that table holds rows of many forms, while ATT_SD holds form 21 only.
            c().execute(QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM %1 WHERE FISCAL_YEAR = 2003 AND "
                                       "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0%2")
                            .arg(QLatin1String(table),
                                 QLatin1String(qstrcmp(table, "ATT_SD") ? " AND FORM_NO = 21" : "")),
                        {sampleDistrict});
            // Exactly one row must have been found. With none, the later steps would quietly leave
            // the district without attendance, and the refusals seen would have the wrong cause.
            ASSERT_EQ(c().scalar("SELECT COUNT(*) FROM copied").toInt(), 1) << table;
            // The district code alone is changed. Figures, dates and error count stay those of the
            // sample district, as the cases depend on them.
            c().execute("UPDATE copied SET SCHOOL_DISTRICT_ID = ?", {host().district});
            c().execute(QStringLiteral("INSERT INTO %1 SELECT * FROM copied").arg(QLatin1String(table)));
            // Dropped so that the next table can use the same temporary name.
            c().execute("DROP TABLE copied");
        }
    }
    // Takes away both the status row and the figures of form 21. The status row is limited by form
    // number, so the small-school form's own status stays.
    void noAttendance()
    {
        c().execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ? "
                    "AND FORM_NO = 21",
                    {host().district});
        c().execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?",
                    {host().district});
    }
    // Changes one field of the form 21 status row, which must exist already: without it the UPDATE
    // matches nothing and raises no error. An empty QVariant writes NULL, which is how a case says
    // "never checked".
    void attendanceStatus(const QString& column, const QVariant& value)
    {
        c().execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET %1 = ? WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                   "SCHOOL_DISTRICT_ID = ? AND FORM_NO = 21")
                        .arg(column),
                    {value, host().district});
    }
    // The district ADA of form 21: elementary in kindergarten, high in grades 9-12, every other
    // line that counts 0.
    void attendanceAda(double elementary, double high)
    {
        c().execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = ?, ELEM_REGSCHL_GRADE1TO3 = 0, ELEM_REGSCHL_GRADE4TO6 = 0, "
                    "ELEM_REGSCHL_GRADE7TO8 = 0, ELEM_REGSCHL_OPP = 0, ELEM_REGSCHL_HOME = 0, "
                    "ELEM_SP_EDU_SP_DAY_CLASS = 0, ELEM_EXT_YEAR_SP_EDU_DAY_CLASS = 0, HIGH_REGSCHL_GRADE9TO12 = ?, "
                    "HIGH_REGSCHL_OPP = 0, HIGH_REGSCHL_HOME = 0, HIGH_SP_EDU_SP_DAY_CLASS = 0, "
                    "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS = 0 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                    "SCHOOL_DISTRICT_ID = ?",
                    {elementary, high, host().district});
    }
    // The flag is stored as -1 for yes and 0 for no. With it set, a district total outside the
    // limits is refused by the ADA window; without it, a total of 5000 passes.
    void flagDistrict(bool flagged)
    {
        c().execute("UPDATE qor_leas SET EXCEPTION_SD_2501 = ? WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = ? AND "
                    "LEA_TYPE = 3",
                    {flagged ? -1 : 0, host().district});
    }

    SmallSchoolScreen& form() { return *m_form; }
    SmallSchoolPage* page() { return static_cast<SmallSchoolPage*>(m_form->page(0)); }
    QString position() { return m_form->rowPosition()->text(); }
    QStringList asked()
    {
        QStringList texts;
        for (const auto& a : prompts.prompts().asked)
            texts << a.text;
        return texts;
    }
    // Counts the rows of all the district's schools on this form, unlike stored(), which looks at
    // one.
    int rows()
    {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                         "SCHOOL_DISTRICT_ID = ?")
                              .arg(QLatin1String(host().name)),
                          {host().district})
            .toInt();
    }
    // Add New, picking the school of that name in the dialog.
    void addSchool(const QString& name)
    {
        // The answer has to be queued before the click, because the dialog is modal and the click
        // does not return until it has closed. A dialog of another type is rejected, so the test
        // goes on and fails on its own checks. The name must be in the list: findText gives -1 for
        // an unknown one, which selects nothing.
        prompts->queueDialog([name](QDialog& dialog) {
            auto* add = qobject_cast<frmBRL_SD_NSES_ADA_NewRec*>(&dialog);
            if (!add)
                return int(QDialog::Rejected);
            add->dcoSchool->setCurrentIndex(add->dcoSchool->findText(name));
            add->cmdAddnew->click();
            return add->result();
        });
        click(m_form->cmdAddNew);
    }

protected:
    // Form 111 unless a derived fixture chooses another. This is a pointer and not a reference so
    // that their constructors can change it.
    const Host* m_host = &kHosts[1];

private:
    // Declared last and so destroyed first, ahead of the database, even where TearDown has not
    // already reset it.
    std::unique_ptr<SmallSchoolScreen> m_form;
};

class SmallSchoolScreens : public SmallSchoolTest, public ::testing::WithParamInterface<Host> {
public:
    // The parameter is held by GoogleTest for the whole test, so keeping its address is sound.
    SmallSchoolScreens() { m_host = &GetParam(); }
};

// Check/Save saves first, then decides whether the edit check may run. Each case arranges form 21,
// presses the button and expects either a refusal with its message or a check that ran.
TEST_P(SmallSchoolScreens, CheckSaveNeedsAPassedAttendanceFormAndForAWindowAnEligibleDistrict)
{
    // The arrange step runs on a new database with the district already flagged, before the screen
    // opens. The refusal is the expected message, and windowOnly limits it to hosts that have the
    // ADA window.
    struct Case {
        const char* name;
        std::function<void(SmallSchoolScreens&)> arrange;
        QString refusal;             // empty: the edit check runs
        bool windowOnly = false;     // the refusal comes only from the district ADA window
    };
    using T = SmallSchoolScreens;
    // The cases go from no form 21 at all, over one not passed, to the ADA limits. A form counts
    // as passed when its error count is 0 and its check is later than its last change, so a NULL
    // in either field refuses. The limits are tried on both sides: 0 is refused and 0.01 runs,
    // 2000 + 500.99 = 2500.99 runs and 2000 + 501 = 2501 is refused. In the lambdas attendanceOf
    // comes first, since the other helpers change the rows it puts in place.
    const Case cases[] = {
        {"no form-21 status row", [](T& t) { t.noAttendance(); }, kNoAttendance},
        {"zero records", [](T& t) { t.attendanceOf(kPassed), t.attendanceStatus("NUM_RECORD", 0); }, kNoAttendance},
        {"checked before the last change", [](T& t) { t.attendanceOf(kChanged); }, kNotPassed},
        {"one error", [](T& t) { t.attendanceOf(kPassed), t.attendanceStatus("NUM_ERROR", 1); }, kNotPassed},
        {"no error count", [](T& t) { t.attendanceOf(kPassed), t.attendanceStatus("NUM_ERROR", QVariant()); },
         kNotPassed},
        {"never checked",
         [](T& t) { t.attendanceOf(kPassed), t.attendanceStatus("LAST_EDIT_CHECK_DATE", QVariant()); }, kNotPassed},
        {"warnings only, checked again after the change",
         [](T& t) { t.attendanceOf(kChanged), t.attendanceStatus("LAST_EDIT_CHECK_DATE", "2003-11-15T08:00:00"); },
         QString()},
        {"the sample's passed form, flagged", [](T& t) { t.attendanceOf(kPassed); }, QString()},
        {"flagged, total 0", [](T& t) { t.attendanceOf(kPassed), t.attendanceAda(0, 0); }, kNotEligible, true},
        {"flagged, total 2501", [](T& t) { t.attendanceOf(kPassed), t.attendanceAda(2000, 501); }, kNotEligible,
         true},
        {"flagged, total 5000", [](T& t) { t.attendanceOf(kPassed), t.attendanceAda(4000, 1000); }, kNotEligible,
         true},
        {"flagged, total 2500.99", [](T& t) { t.attendanceOf(kPassed), t.attendanceAda(2000, 500.99); }, QString()},
        {"flagged, total 0.01", [](T& t) { t.attendanceOf(kPassed), t.attendanceAda(0.01, 0); }, QString()},
        {"unflagged, total 5000",
         [](T& t) { t.attendanceOf(kPassed), t.attendanceAda(4000, 1000), t.flagDistrict(false); }, QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The screen of the previous case works on the old database, so it must be gone before
        // emplace() replaces that.
        close();
        db.emplace();
        flagDistrict(true);
        // A marker that tells the two outcomes apart: a check that runs clears the log and the
        // marker with it, while a refused one leaves it.
        c().execute("INSERT INTO Error_Log (TableName) VALUES ('EARLIER')");
        k.arrange(*this);
        SmallSchoolScreen& f = open();
        // Removes the reminder shown on opening, so that the messages are those of Check/Save.
        prompts->asked.clear();
        type(QStringLiteral("NumberOfTeacher"), QStringLiteral("3"));
        click(f.cmdEditCheck);
        // The save comes first in every case.
        EXPECT_EQ(stored(QStringLiteral("NumberOfTeacher")).toDouble(), 3.0);
        EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
        // Form 110 has no ADA window, so for it the window's refusals turn into cases where the
        // check runs.
        const QString refusal = k.windowOnly && !host().adaWindow ? QString() : k.refusal;
        if (refusal.isEmpty()) {
            EXPECT_FALSE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull()) << messages().toStdString();
            EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM Error_Log WHERE TableName = 'EARLIER'").toInt(), 0);
        } else {
            EXPECT_TRUE(told(refusal)) << messages().toStdString();
            EXPECT_TRUE(told(QStringLiteral("\nCannot process edit check(s) now.")));
            // A refused check must leave no check date, or the form would later count as checked.
            EXPECT_TRUE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
            EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM Error_Log WHERE TableName = 'EARLIER'").toInt(), 1);
        }
    }
}

// Covers the opening (reminder, position, school, title) and the three answers Print can give. The
// print routine is replaced by one that records the origin and the district, so nothing is printed
// and the call itself can be checked.
TEST_P(SmallSchoolScreens, OpensOnTheSchoolWithItsReminderAndPrintsTheSummaryByName)
{
    QStringList printed;
    const auto previous = tv::printing::registerPrintRoutine(
        QLatin1String(host().printRoutine), [&](const tv::printing::PrintRequest& r) {
            // Written as origin and district, for example FORM/72630, so one comparison covers
            // both.
            printed << PrintOrigin + QLatin1Char('/') + QString::number(r.districtId);
        });
    // The sample's row as an import brought it, the form never saved in this period.
    c().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = ? AND SCHOOL_DISTRICT_ID = ?",
                {host().formNo, host().district});
    SmallSchoolScreen& f = open();
    // The whole list is compared, so the reminder must be the single message of the opening, in
    // two lines.
    EXPECT_EQ(asked(), QStringList{QStringLiteral("If you change the Attendance School District data, \n") +
                                   QLatin1String(host().reminder)});
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(page()->SCHOOL_ID(), QString::number(host().school));
    EXPECT_EQ(page()->lblSchoolName->text(), QLatin1String(host().schoolName));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("%1 \\ FY 2003-04 \\ P-2 \\ Tallyvane Sample \\ %2")
                                   .arg(QLatin1String(host().name), QLatin1String(host().districtName)));

    // Never saved in this period: nothing to print; unsaved entries: refused; saved: the summary.
    prompts->asked.clear();
    f.mnuFile_Print_Click();
    EXPECT_EQ(asked(), QStringList{QStringLiteral("No records to print")});
    // Saving without an entry creates the status row. The figure typed next then makes the screen
    // changed again, which is the second reason for Print to refuse.
    click(f.cmdRecalculate);
    type(QStringLiteral("NumberOfTeacher"), QStringLiteral("3"));
    prompts->asked.clear();
    f.mnuFile_Print_Click();
    EXPECT_EQ(asked(), QStringList{QStringLiteral("Current record not saved and cannot be printed")});
    click(f.cmdRecalculate);
    f.mnuFile_Print_Click();
    EXPECT_EQ(printed, QStringList{QStringLiteral("FORM/%1").arg(host().district)});
    // The recording routine refers to the local list, so the earlier routine has to be back before
    // this test ends.
    tv::printing::registerPrintRoutine(QLatin1String(host().printRoutine), previous);
}

// The staff box shows whole numbers, as its format says, and keeps what it shows: a fraction
// typed is rounded to the whole number shown, and that number is the one saved, printed on the
// summary, judged by the advisory limit and read by the batch's small-school steps from the row.
TEST_P(SmallSchoolScreens, TheStaffBoxKeepsTheWholeNumberItShows)
{
    struct Case {
        const char* typed;
        double kept;
        const char* shown;
    };
    // 4.4 becomes 4, 1.49 becomes 1 and 4.5 becomes 5. The half is the telling case: rounding to
    // the even neighbour would give 4, and cutting off would too.
    for (const Case& k : {Case{"4.4", 4, "4"}, Case{"4.5", 5, "5"}, Case{"1.49", 1, "1"}}) {
        SCOPED_TRACE(k.typed);
        SmallSchoolScreen& f = open();
        type(QStringLiteral("NumberOfTeacher"), QLatin1String(k.typed));
        tv::MaskNumBox* box = page()->numberBox(QStringLiteral("NumberOfTeacher"));
        EXPECT_EQ(box->decimals(), 0);
        // Value and text are checked separately, since a box could show 5 and still hold 4.5.
        EXPECT_EQ(box->value(), k.kept);
        EXPECT_EQ(box->formattedText(), QLatin1String(k.shown));
        prompts->asked.clear();
        click(f.cmdRecalculate);
        // The elementary school's limit is 4 teachers: the warning follows the number shown.
        const bool warned = asked().join(QLatin1Char('|')).contains(QStringLiteral("Certificated"));
        // 4.5 is kept as 5 and warns on form 111, while 4.4 is kept as 4 and does not. On the
        // other two forms the figures 4, 5 and 1 all lie within the limit of 15.
        EXPECT_EQ(warned, host().formNo == 111 && k.kept > 4) << asked().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored(QStringLiteral("NumberOfTeacher")).toDouble(), k.kept);
        EXPECT_EQ(box->formattedText(), QLatin1String(k.shown)) << "shown again after the save";

        // Both objects act for as long as they live. They are made here, inside the loop, so that
        // each round counts its own report run.
        tvtest::CapturedReports captured;
        tvtest::FixedReportClock clock;
        prompts->asked.clear();
        f.mnuFile_Print_Click();
        ASSERT_EQ(captured.runs.size(), 1u) << asked().join(QLatin1Char('|')).toStdString();
        const tv::report::PageModel& m = captured.runs[0].model;
        QStringList printed;
        // Gathers the text of every drawn item whose control name contains the column's, on all
        // pages. Comparing the whole list also shows that the figure is printed exactly once.
        for (const tv::report::Page& p : m.pages)
            for (const tv::report::DrawnItem& item : p.items)
                if (item.control.contains(QStringLiteral("numberofteacher"), Qt::CaseInsensitive))
                    printed << item.text;
        EXPECT_EQ(printed, QStringList{QLatin1String(k.shown)});
    }
}

TEST_P(SmallSchoolScreens, TheStandInCheckFindsNegativesAndTheHighSchoolFormsCountOneError)
{
    // The ADA column has a different name on each form; the staff column is the same on all three.
    const QString ada = host().formNo == 110   ? QStringLiteral("HIGH_ADA")
                        : host().formNo == 111 ? QStringLiteral("ELEM_ADA_GRADEK8")
                                               : QStringLiteral("HIGH_ADA_GRADE9TO12");
    // Form 21 is passed and the district is not flagged, so neither the prerequisites nor the ADA
    // window can stop the check.
    attendanceOf(kPassed);
    flagDistrict(false);
    // One negative is stored before the screen opens and the other is typed, so the check must
    // find both: -2 staff and -3 ADA make two log rows.
    c().execute(QStringLiteral("UPDATE %1 SET NumberOfTeacher = -2 WHERE SCHOOL_ID = ?").arg(QLatin1String(host().name)),
                {host().school});
    SmallSchoolScreen& f = open();
    type(ada, QStringLiteral("-3"));
    click(f.cmdEditCheck);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM Error_Log WHERE TableName = ?", {QLatin1String(host().name)}).toInt(), 2);
    // Forms 111 and 112 store an error count above 1 as 1; form 110 keeps what was found.
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), host().formNo == 110 ? 2 : 1);
    EXPECT_FALSE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
}

// One error is in the school on the screen and one in a school the screen has never read. The log
// must hold 2; a check of the screen's own rows would find 1.
TEST_P(SmallSchoolScreens, TheCheckCountsTheSchoolsStoredIncludingOneAnotherProgramAdded)
{
    // The fault: Check/Save checked the schools the screen had read: a school another program had
    // added meanwhile was certified and counted on the status row but its errors were not.
    attendanceOf(kPassed);
    flagDistrict(false);
    SmallSchoolScreen& f = open();
    {
        // A second connection to the same file plays the other program. It lives in this block
        // only, so it is gone before the screen saves.
        tv::Connection writer(db->path());
        writer.open(false, 200);
        const QString table = QLatin1String(host().name);
        writer.execute(QStringLiteral("CREATE TEMP TABLE added AS SELECT * FROM %1 WHERE FISCAL_YEAR = 2003 AND "
                                      "PERIOD_ID = 2 AND SCHOOL_ID = ?")
                           .arg(table),
                       {host().school});
        // The copy gets a school id of its own so that the insert does not clash with the
        // original, and a negative staff figure as its error. The temp. prefix names the copy and
        // not a table of the file.
        writer.execute(QStringLiteral("UPDATE temp.added SET SCHOOL_ID = 5739999, NumberOfTeacher = -2"));
        writer.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.added").arg(table));
    }
    const QString ada = host().formNo == 110   ? QStringLiteral("HIGH_ADA")
                        : host().formNo == 111 ? QStringLiteral("ELEM_ADA_GRADEK8")
                                               : QStringLiteral("HIGH_ADA_GRADE9TO12");
    type(ada, QStringLiteral("-3"));
    click(f.cmdEditCheck);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM Error_Log WHERE TableName = ?", {QLatin1String(host().name)}).toInt(), 2);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), host().formNo == 110 ? 2 : 1);
    // The status row must count the rows in the table, here the school shown plus the one added,
    // and not those the screen had read.
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(),
              c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                        "SCHOOL_DISTRICT_ID = ?")
                             .arg(QLatin1String(host().name)),
                         {host().district})
                  .toInt());
}

// The menus are compared as one flat list of titles, visible items with their shortcuts, and
// separators, so an added, missing or reordered item fails the test.
TEST_P(SmallSchoolScreens, MenusHaveNoAboutItemAndF1OpensTheFormsHelpTopic)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    SmallSchoolScreen& f = open();
    QStringList items;
    for (QAction* menu : f.menuBar->actions()) {
        items << menu->text() + QLatin1Char(':');
        for (QAction* a : menu->menu()->actions()) {
            if (a->isVisible())
                items << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(' ') + a->shortcut().toString());
        }
    }
    EXPECT_EQ(items, (QStringList{"&File:", "&Save Ctrl+S", "Chec&k/Save Ctrl+K", "-", "&Print Ctrl+P",
                                  "Printer Set&up Ctrl+U", "-", "Clos&e Ctrl+E", "&Note:", "Add &Note Ctrl+N",
                                  "&Help:", "&Help F1"}));
    QTest::keyClick(&f, Qt::Key_F1);
    // The topics follow the form numbers: 110 has 55, 111 has 56 and 112 has 57.
    const int topic = host().formNo == 110 ? 55 : host().formNo == 111 ? 56 : 57;
    ASSERT_EQ(help.opened.size(), 1);
    EXPECT_EQ(help.opened.first().toString(), tv::helpContextUrl(tv::kHelpFileMain, topic).toString());
}

INSTANTIATE_TEST_SUITE_P(Forms, SmallSchoolScreens, ::testing::ValuesIn(kHosts),
                         [](const ::testing::TestParamInfo<Host>& info) { return std::string(info.param.name); });

class HighSchoolScreen : public SmallSchoolTest {
public:
    HighSchoolScreen() { m_host = &kHigh; }
};

class ContinuationScreen : public SmallSchoolTest {
public:
    ContinuationScreen() { m_host = &kContinuation; }

    // Types into the approval date box, after emptying it: digits fill the mask's places.
    void typeDate(const QString& keys)
    {
        // The cursor is put at the start after emptying, so "07012003" fills month, day and year
        // in turn and reads 07/01/2003. Unlike type(), this does not press Return: the entry is
        // still open, and the click on a button that follows is what ends it.
        auto* box = qobject_cast<tv::MaskDateBox*>(page()->field(QStringLiteral("DATERAPPROVED")));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        settle();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        box->setCursorPosition(0);
        QTest::keyClicks(box, keys);
        settle();
    }
    QString dateShown() { return page()->fieldText(QStringLiteral("DATERAPPROVED")); }
    // Takes the school as an argument because the tests also read one they have added. Comparing
    // dates and not texts keeps the tests free of the format in which the column is stored.
    QDate dateStored(int school)
    {
        return tv::MaskDateBox::parseDate(
            c().scalar("SELECT DATERAPPROVED FROM BRL_SD_NSCHS_ADA WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                       "SCHOOL_ID = ?",
                       {school})
                .toString());
    }
};

// One pair of typed figures with what the save should say about each. The stored ADA is given as a
// number of its own because the typed text may carry a separator: "1,234.50" is stored as 1234.5.
struct Advisory {
    const char* staff;  // empty: the box emptied
    const char* ada;
    bool staffWarns;
    bool adaWarns;
    double storedAda;
};

// Types both figures, saves, and expects the warnings in order and the row written as typed.
void expectAdvisories(SmallSchoolTest& t, const Advisory* cases, size_t count, const QString& adaColumn,
                      const QString& adaWarning)
{
    for (size_t i = 0; i < count; ++i) {
        const Advisory& k = cases[i];
        SCOPED_TRACE(std::string(k.staff) + " / " + k.ada);
        // A new screen for each case over the same database, so every case starts unchanged but
        // sees the figures saved by the one before; both are typed anew.
        SmallSchoolScreen& f = t.open();
        t.prompts->asked.clear();
        t.type(QStringLiteral("NumberOfTeacher"), QLatin1String(k.staff));
        t.type(adaColumn, QLatin1String(k.ada));
        t.click(f.cmdRecalculate);
        // The full list is expected in order, staff before ADA. An unexpected extra message fails
        // the case as well.
        QStringList expected;
        if (k.staffWarns)
            expected << kEmployeesWarning;
        if (k.adaWarns)
            expected << adaWarning;
        EXPECT_EQ(t.asked(), expected);
        // With the box emptied there is no typed number to compare, so the stored staff figure is
        // left unchecked.
        if (*k.staff) {
            // As the whole-number box shows it.
            EXPECT_DOUBLE_EQ(t.stored(QStringLiteral("NumberOfTeacher")).toDouble(), std::round(QString(k.staff).toDouble()));
        }
        EXPECT_DOUBLE_EQ(t.stored(adaColumn).toDouble(), k.storedAda);
        // A cleared mark shows the save was completed: these warnings inform the user and do not
        // stop it.
        EXPECT_FALSE(f.bChanged);
    }
}

TEST_F(HighSchoolScreen, AdvisoryLimitsWarnStaffFirstAndTheSaveGoesOn)
{
    // Both figures are judged as whole numbers. Staff 0.4 counts as 0 and warns, 0.5 counts as 1
    // and does not; 15.4 counts as 15 and passes, 15.5 counts as 16 and warns. ADA 286.49 passes
    // and 286.5 warns, yet it is stored with its decimals. An empty staff box warns like 0, and in
    // the last case both warnings come.
    const Advisory cases[] = {
        {"0", "100", true, false, 100},     {"0.5", "100", false, false, 100}, {"0.4", "100", true, false, 100},
        {"15", "100", false, false, 100},   {"15.4", "100", false, false, 100}, {"15.5", "100", true, false, 100},
        {"16", "100", true, false, 100},    {"", "100", true, false, 100},     {"3", "286.49", false, false, 286.49},
        {"3", "286.5", false, true, 286.5}, {"3", "0", false, true, 0},        {"3", "-3", false, true, -3},
        // Mended: the figure is the box's number, not the text up to its thousands separator.
        {"3", "1,234.50", false, true, 1234.5}, {"16", "0", true, true, 0},
    };
    expectAdvisories(*this, cases, std::size(cases), QStringLiteral("HIGH_ADA_GRADE9TO12"), kHighAdaWarning);
}

TEST_F(ContinuationScreen, AdvisoryLimitsWarnStaffFirstAndTheSaveGoesOn)
{
    // The same limits on form 110, at the same edges, with its own ADA column and its own text.
    const Advisory cases[] = {
        {"0.4", "100", true, false, 100},   {"0.5", "100", false, false, 100}, {"15", "100", false, false, 100},
        {"1", "286.49", false, false, 286.49},
        {"3", "286.5", false, true, 286.5}, {"3", "0", false, true, 0},       {"3", "-3", false, true, -3},
        {"3", "1,234.50", false, true, 1234.5},
    };
    expectAdvisories(*this, cases, std::size(cases), QStringLiteral("HIGH_ADA"), kContinuationAdaWarning);
}

// The sample's row is removed so that the school can be added again through the dialog. The
// funding model is not typed anywhere, so the stored 1 comes from the new row's starting values.
TEST_F(HighSchoolScreen, ANewSchoolStartsWithFundingModelOne)
{
    c().execute("DELETE FROM BRL_SD_NSHS_ADA WHERE SCHOOL_ID = 5730052");
    SmallSchoolScreen& f = open();
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    addSchool(QStringLiteral("Ridgeback High"));
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_TRUE(page()->isAncestorOf(QApplication::focusWidget())) << "the focus is on the page";
    type(QStringLiteral("NumberOfTeacher"), QStringLiteral("12"));
    type(QStringLiteral("HIGH_ADA_GRADE9TO12"), QStringLiteral("241.6"));
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(QStringLiteral("FundingModel")).toInt(), 1);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
}

TEST_F(ContinuationScreen, ApprovalDatesMustBeRealDatesOfTheFiscalYear)
{
    struct Case {
        const char* keys;
        QString refusal;  // empty: saved
        QDate date;
    };
    // The fiscal year 2003 runs from July 1st 2003 to June 30th 2004 with both ends included, so
    // the first and last day are saved while the day before and the day after are refused. The
    // first four are no complete calendar date: empty, February 30th, month 13, and a date without
    // its year.
    const Case cases[] = {
        {"", kInvalidDate, {}},
        {"02302003", kInvalidDate, {}},
        {"13012003", kInvalidDate, {}},
        {"0701", kInvalidDate, {}},  // the year left blank
        {"07012003", QString(), QDate(2003, 7, 1)},
        {"06302004", QString(), QDate(2004, 6, 30)},
        {"06302003", kOutOfYear, {}},
        {"07012004", kOutOfYear, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keys);
        SmallSchoolScreen& f = open();
        // Date and status are read before the attempt, because cases saved earlier in the loop
        // have changed them.
        const QDate before = dateStored(5730060);
        const QVariant modified = status(QStringLiteral("LAST_MODIFIED_DATE"));
        // A good figure is typed beside the date to show that a refused date holds back the whole
        // row and not just its own column.
        type(QStringLiteral("NumberOfTeacher"), QStringLiteral("5"));
        typeDate(QLatin1String(k.keys));
        const QString typed = dateShown();
        prompts->asked.clear();
        click(f.cmdRecalculate);
        if (k.refusal.isEmpty()) {
            EXPECT_TRUE(asked().isEmpty()) << asked().join(" | ").toStdString();
            EXPECT_EQ(dateStored(5730060), k.date);
            EXPECT_EQ(stored(QStringLiteral("NumberOfTeacher")).toDouble(), 5.0);
            EXPECT_FALSE(f.bChanged);
        } else {
            // Nothing written, the entries and the changed mark kept.
            EXPECT_EQ(asked(), QStringList{k.refusal});
            EXPECT_EQ(dateStored(5730060), before);
            // Still the 4 that the row had when the screen opened, although the box shows 5.
            EXPECT_EQ(stored(QStringLiteral("NumberOfTeacher")).toDouble(), 4.0);
            EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")), modified);
            EXPECT_EQ(dateShown(), typed);
            EXPECT_EQ(page()->value(QStringLiteral("NumberOfTeacher")), 5.0);
            EXPECT_TRUE(f.bChanged);
        }
        close();
        // A saved case leaves 5 in the row. It is set back so that the next refusal can be told
        // from a save by the value 4. The screen is closed first and so holds no older copy.
        c().execute("UPDATE BRL_SD_NSCHS_ADA SET NumberOfTeacher = 4 WHERE SCHOOL_ID = 5730060");
    }
}

TEST_F(ContinuationScreen, ASlashMovesOnToTheNextPartAndIsNotTyped)
{
    open();
    typeDate(QStringLiteral("1/2/2003"));
    // After one digit the slash leaves the second place of the month blank and goes on to the day,
    // so the year's digits land in the year.
    EXPECT_EQ(dateShown(), QStringLiteral("1_/2_/2003"));
    typeDate(QStringLiteral("//12"));
    // Each slash in an empty part passes over that part, so "//12" starts at the year.
    EXPECT_EQ(dateShown(), QStringLiteral("__/__/12__"));
    // A slash after a full month or day closes that part; it skips nothing.
    typeDate(QStringLiteral("10/1/2003"));
    EXPECT_EQ(dateShown(), QStringLiteral("10/1_/2003"));
    typeDate(QStringLiteral("1/12/2003"));
    EXPECT_EQ(dateShown(), QStringLiteral("1_/12/2003"));
}

TEST_F(ContinuationScreen, AValidSaveLeavesTheNextTypedChangeMarked)
{
    SmallSchoolScreen& f = open();
    // Typed without leading zeros, so the mask has gaps; the save reads it as July 1st and writes
    // it back in full as 07/01/2003.
    typeDate(QStringLiteral("7/1/2003"));
    click(f.cmdRecalculate);
    EXPECT_EQ(dateStored(5730060), QDate(2003, 7, 1));
    EXPECT_EQ(dateShown(), QStringLiteral("07/01/2003"));
    EXPECT_FALSE(f.bChanged);
    // Mended: the date written back after the check left the page deaf to the next keystroke.
    click(f.cmdRecalculate);
    // This is the first key after a save without new entries. It must mark the screen, or closing
    // would drop the figure without asking.
    type(QStringLiteral("HIGH_ADA"), QStringLiteral("70"));
    EXPECT_TRUE(f.bChanged);
    // The same is tried on the date box itself, where the text written back and the next typed
    // text meet in one field.
    typeDate(QStringLiteral("08012003"));
    click(f.cmdRecalculate);
    typeDate(QStringLiteral("09012003"));
    EXPECT_TRUE(f.bChanged);
}

// The date is one day past the fiscal year. Check/Save must stop at the date message, before it
// looks at form 21, and closing with Yes must keep the screen open, since the save it depends on
// was refused.
TEST_F(ContinuationScreen, ARefusedDateStopsCheckSaveAndClosing)
{
    SmallSchoolScreen& f = open();
    typeDate(QStringLiteral("07012004"));
    prompts->asked.clear();
    click(f.cmdEditCheck);
    EXPECT_EQ(asked(), QStringList{kOutOfYear});
    EXPECT_TRUE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());

    prompts->asked.clear();
    prompts->queue(tv::PromptButton::Yes);
    click(f.cmdClose);
    // The order shows the path: the question first, then the save that Yes started and its
    // refusal.
    EXPECT_EQ(asked(), (QStringList{QStringLiteral("Do you want to save the data?"), kOutOfYear}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dateShown(), QStringLiteral("07/01/2004"));
}

TEST_F(ContinuationScreen, AddsASchoolThenDeletesOneAndTheLast)
{
    // The one placeholder is the form name, so the same statement files a note for this form and
    // for another form of the same district.
    const char* note = "INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                       "FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 72630, 0, ?, 'x')";
    c().execute(note, {QStringLiteral("BRL_SD_NSCHS_ADA")});
    c().execute(note, {QStringLiteral("BRL_SD_NSES_ADA")});
    SmallSchoolScreen& f = open();
    addSchool(QStringLiteral("Beacon Ridge Continuation"));
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    // A new school starts with an empty date, which a save would refuse, so the test has to type
    // one before saving.
    EXPECT_EQ(dateShown(), QStringLiteral("__/__/____"));
    typeDate(QStringLiteral("10012003"));
    type(QStringLiteral("NumberOfTeacher"), QStringLiteral("2"));
    type(QStringLiteral("HIGH_ADA"), QStringLiteral("30"));
    click(f.cmdRecalculate);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(dateStored(5730086), QDate(2003, 10, 1));
    // The certificate for two schools is kept to show that deleting one replaces it.
    const QVariant twoRows = status(QStringLiteral("CERTIFICATE_NUMBER"));

    prompts->queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
    EXPECT_NE(status(QStringLiteral("CERTIFICATE_NUMBER")), twoRows);

    prompts->queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    // With no school left, the date of the last change must read as null, so the form no longer
    // counts as saved.
    EXPECT_TRUE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    // The screen's own notes go with its last school; form 111's stay.
    EXPECT_EQ(c().scalar("SELECT group_concat(FORM_NAME) FROM VELK_FORM_NOTES WHERE SCHOOL_DISTRICT_ID = 72630 AND "
                         "FORM_NAME LIKE 'BRL_SD_%'")
                  .toString(),
              QStringLiteral("BRL_SD_NSES_ADA"));
}

} // namespace
