/*
 * Drives form 95, its pages and its report from outside: the tests seed a test database, open the
 * screen through a fixture, type and click as a user would, then read back the rows, the form's
 * status row and the prompts that appeared. Answers to dialogs and questions are queued before the
 * click that raises them, and the list of prompts keeps growing until a test clears it. A save is
 * checked in two places, the RocpSchool row and the LEA_FORMS_STATUS row, since the screen writes
 * both. The tests at the end go without the fixture and put up their own database, prompt and
 * context scopes, as they test one page, the registry or the printed report.
 */
#include "RocpSchoolTestSupport.h"

#include "core/AppInfo.h"
#include "core/modCOE.h"
#include "printing/BlankReports.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/ScreenRegistry.h"
#include "screens/rocp/ctlRocpSchool_1.h"
#include "screens/rocp/ctlRocpSchool_2.h"
#include "screens/rocp/frmRocpSchool.h"
#include "shell/EntryScreens.h"
#include "support/UserSteps.h"

#include "platform/Twips.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>

using namespace rocpschooltest;

namespace {

// Handed as a plain function to open() and checkPrerequisites(), which is why it returns the base
// type although it makes a frmRocpSchool; open95() relies on that when it casts back.
RocpSchoolScreen* makeForm95(const clsGlobalParam& c)
{
    return new frmRocpSchool(c);
}

// The context of a user of form 95. In these tests group 3 is a school district, here 72620 of
// county 57, and group 2 a county office; period 1 is P-1 and 2 is P-2.
clsGlobalParam form95(int userGroup, int period)
{
    return context(userGroup, period, 95, QStringLiteral("RocpSchool"));
}

// Adds to the shared school fixture what is particular to form 95: opening it as its own class,
// filling P-1 with rows and reading the row that a test adds. It suits rows of 2003 in county 57
// and district 72620; the SQL has those keys written in.
class RocpSchoolScreenTest : public SchoolScreenFixture {
protected:
    // The static cast is unchecked and holds because makeForm95 creates nothing but a
    // frmRocpSchool. Change the factory and this cast must change with it.
    frmRocpSchool& open95(int userGroup, int period)
    {
        return static_cast<frmRocpSchool&>(open(makeForm95, form95(userGroup, period)));
    }
    // Rows of 72620 in P-1 for made-up school codes, so that a row of Ridgeback High can be added.
    void seedDistrictRows(int count)
    {
        // School codes run from 1 to count, far from 5730052, the code of Ridgeback High, so the
        // two can't collide. Prior-year ADA is the code times 1.5, so school 2 gets 3.0. CERT_KEY
        // starts at 0, which lets a test tell a row that a save has stamped from a seeded one.
        for (int school = 1; school <= count; ++school)
            db.connection().execute(
                "INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
                "ROP_DISTRICT, ROCPTYPE, ROPNAME, ROPDISTNAME, HIGHSCHOOL, PriorYearConcurrentlyEnrolledAnnualROCP, "
                "TotalGrades9to12ADASmallHighSchool, ConcurrentlyEnrolledAnnualROCPADASmallHighSchool, "
                "NumberROCPCertifiedEmployeesSmallHighSchool, CERT_KEY) "
                "VALUES (2003, 1, 57, 72620, ?, 57902, 72620, 2, 'Cedar Valley Joint ROP', 'Tallyvane Union High', ?, "
                "?, 100, 5, 1, 0)",
                {school, QStringLiteral("School %1").arg(school), school * 1.5});
    }
    // Reads one column of Ridgeback High's P-1 row. The column goes into the SQL as text, not as a
    // bound value, so it must be a real column name; the page's constants such as kPriorYear will
    // do, as they name both the number box and the column.
    QVariant added(const QString& column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM RocpSchool WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                                     "SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 5730052")
                          .arg(column));
    }
};

} // namespace

TEST_F(RocpSchoolScreenTest, TheWarningNamesTheGroupsAttendanceFormAndComesWithTheHintInOneBoxOncePerOpening)
{
    struct Case {
        int group;
        const char* warning;  // empty: none
    };
    // Group 3 is sent to the school district attendance data and group 2 to the COE data. Group 1
    // gets no warning, so its box holds the hint alone.
    const Case cases[] = {
        {3, "If you change the Attendance School District data, \r\nyou must revalidate Small High School ROC/P ADA/"
            "Service Allocation"},
        {2, "If you change the Attendance COE data, \r\nyou must revalidate Small High School ROC/P ADA/Service "
            "Allocation"},
        {1, ""},
    };
    const QString hint = QStringLiteral("Click Add New to add a new record");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The prompts of the previous group would otherwise still be counted, and the size check
        // below expects exactly one.
        answers().asked.clear();
        const QString warning = QLatin1String(c.warning);
        EXPECT_EQ(frmRocpSchool::openingWarning(c.group), warning);
        // P-1 holds no row of either LEA.
        frmRocpSchool& f = open95(c.group, 1);
        // The spaces around "0 of 0" are part of the text for an empty form; a form with rows
        // shows "1 of 3" without them.
        EXPECT_EQ(f.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
        EXPECT_FALSE(f.ctlRocpSchool_11->isEnabled());
        EXPECT_FALSE(f.cmdRecalculate->isEnabled());
        EXPECT_TRUE(f.cmdAddNew->isEnabled());
        // One box on opening (the fault: the warning and the hint came in two boxes in a row).
        const QString opening = warning.isEmpty() ? hint : warning + QStringLiteral("\r\n\r\n") + hint;
        // Fatal on purpose: with an empty list the call to first() below would be invalid.
        ASSERT_EQ(answers().asked.size(), 1);
        EXPECT_EQ(answers().asked.first().text, opening);
        // With no row to edit, the page and the save button are disabled, so the focus goes to the
        // one command that leads on.
        EXPECT_EQ(QApplication::focusWidget(), f.cmdAddNew);

        // Back from another window of the program (a note, help): nothing more.
        QWidget other;
        other.show();
        other.activateWindow();
        // Activation is granted by the window system and arrives later, so the test waits for it
        // both ways. Without the wait the form might never lose and regain activation, and the
        // count below would prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        settle();
        EXPECT_EQ(answers().asked.size(), 1);

        // A new opening warns again.
        open95(c.group, 1);
        // The list wasn't cleared since the first opening, so two means one box for each of the
        // two openings and none for the return from the other window.
        EXPECT_EQ(timesAsked(opening), 2);
        closeForm();
    }
}

TEST_F(RocpSchoolScreenTest, AddNewKeepsTheChoiceTheTypeAndTheReportYearsNamesAndASecondSaveUpdates)
{
    // Three rows make the position texts telling: the form opens at 1 of 3, and the new row must
    // become 4 of 4 before it is saved.
    seedDistrictRows(3);
    frmRocpSchool& f = open95(3, 1);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 3"));
    int dialogForm = 0;
    // Queued first because the click opens the dialog and comes back when it has been answered.
    // The steps also write the form number the dialog was opened for into dialogForm.
    answers().queueDialog(chooseSchool(QStringLiteral("Ridgeback High"), {}, &dialogForm));
    click(f.cmdAddNew);
    EXPECT_EQ(dialogForm, 95);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("4 of 4"));
    // The page takes the focus, in A-1, once the dialog has gone.
    EXPECT_EQ(QApplication::focusWidget(), f.ctlRocpSchool_11->numberBox(RocpSchoolPage::kPriorYear));
    // While a new row waits to be saved, neither a second one can be added nor the row deleted;
    // saving is the way on.
    EXPECT_FALSE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_TRUE(f.mnuFile_Save->isEnabled());
    const RocpSchoolPage& p = *f.ctlRocpSchool_11;
    const QStringList header{p.lblROP->text(), p.lblROPName->text(), p.lblSD->text(),
                             p.lblSDName->text(), p.lblSchool->text(), p.lblSchoolName->text()};
    // None of this was typed: choosing the school alone fills in the ROC/P, the district and their
    // names.
    EXPECT_EQ(header, (QStringList{"57902", "Cedar Valley Joint ROP", "72620", "Tallyvane Union High", "5730052",
                                   "Ridgeback High"}));
    type(RocpSchoolPage::kPriorYear, QStringLiteral("2.25"));
    type(RocpSchoolPage::kGrades9to12, QStringLiteral("1234.50"));
    // Parentheses mean a negative number, so "(3)" is stored as -3, as the check on the database
    // below shows.
    type(RocpSchoolPage::kConcurrent, QStringLiteral("(3)"));
    // The box puts in the thousands separator when the entry is finished, so "1234.50" reads
    // "1,234.50". The text is trimmed because the box may pad it.
    EXPECT_EQ(p.numberBox(RocpSchoolPage::kGrades9to12)->text().trimmed().toStdString(), "1,234.50");
    type(RocpSchoolPage::kCertificated, QStringLiteral("2"));
    // This button is the form's save command, whatever its name says; the edit check is
    // cmdEditCheck.
    click(f.cmdRecalculate);

    EXPECT_EQ(rowCount(QStringLiteral("RocpSchool")), 4);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("4 of 4"));
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());
    // The codes and the type were on no input box, so these checks prove that the save takes them
    // from the chosen school and its ROC/P.
    EXPECT_EQ(added(QStringLiteral("ROP")).toInt(), 57902);
    EXPECT_EQ(added(QStringLiteral("ROP_DISTRICT")).toInt(), 72620);
    EXPECT_EQ(added(QStringLiteral("ROCPTYPE")).toInt(), 2);
    // The report year's names, though the ROC/P had another name in 2002.
    EXPECT_EQ(added(QStringLiteral("ROPNAME")).toString(), QStringLiteral("Cedar Valley Joint ROP"));
    EXPECT_EQ(added(QStringLiteral("ROPDISTNAME")).toString(), QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(added(QStringLiteral("HIGHSCHOOL")).toString(), QStringLiteral("Ridgeback High"));
    EXPECT_DOUBLE_EQ(added(RocpSchoolPage::kPriorYear).toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(added(RocpSchoolPage::kGrades9to12).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(added(RocpSchoolPage::kConcurrent).toDouble(), -3);
    EXPECT_DOUBLE_EQ(added(RocpSchoolPage::kCertificated).toDouble(), 2);
    EXPECT_NE(added(QStringLiteral("CERT_KEY")).toLongLong(), 0);
    // "&Save" records the save, not an edit check.
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 4);
    EXPECT_FALSE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_TRUE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
    // Kept to compare with the number after the second save, which must be a new one.
    const qint64 certificate = status(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong();
    EXPECT_NE(certificate, 0);

    type(RocpSchoolPage::kPriorYear, QStringLiteral("7"));
    click(f.cmdRecalculate);
    // Still four rows: the second save has to find the row the first one inserted and update it,
    // not insert a twin.
    EXPECT_EQ(rowCount(QStringLiteral("RocpSchool")), 4);
    EXPECT_DOUBLE_EQ(added(RocpSchoolPage::kPriorYear).toDouble(), 7);
    EXPECT_NE(status(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), certificate);
}

TEST_F(RocpSchoolScreenTest, ANewRowKeepsAndPrintsTheWholeNamesThatItsLinesShow)
{
    // The fault: a new row stored the lines' shown text: "Cedar Valley Joint Regional Occu…".
    const QString rocp = QStringLiteral("Cedar Valley Joint Regional Occupational Program");
    const QString district = QStringLiteral("Tallyvane Union High School District of the Northern Valley");
    const QString school = QStringLiteral("Ridgeback High School for Regional Career and Technical Studies");
    // The row of the ROC/P has lea_type 6, the district 3 or 2, the school 4. No year is named, so
    // the rows of every year take the long name. The names must be in place before the dialog
    // opens, since the school is picked there by its new name.
    db.connection().execute("UPDATE qor_leas SET school_district_name = ? WHERE lea_type = 6 AND school_district_id = 57902",
                            {rocp});
    db.connection().execute("UPDATE qor_leas SET school_district_name = ? WHERE lea_type IN (3, 2) AND "
                            "school_district_id = 72620",
                            {district});
    db.connection().execute("UPDATE qor_leas SET school_name = ? WHERE lea_type = 4 AND school_id = 5730052", {school});
    frmRocpSchool& f = open95(3, 1);
    answers().queueDialog(chooseSchool(school));
    click(f.cmdAddNew);
    const RocpSchoolPage& p = *f.ctlRocpSchool_11;
    // The labels have to hold the full text even where a line is too narrow for it, because the
    // same names are compared with the stored columns below.
    EXPECT_EQ(p.lblROPName->text(), rocp);
    EXPECT_EQ(p.lblSDName->text(), district);
    EXPECT_EQ(p.lblSchoolName->text(), school);
    type(RocpSchoolPage::kGrades9to12, QStringLiteral("10"));
    click(f.cmdRecalculate);
    EXPECT_EQ(added(QStringLiteral("ROPNAME")).toString(), rocp);
    EXPECT_EQ(added(QStringLiteral("ROPDISTNAME")).toString(), district);
    EXPECT_EQ(added(QStringLiteral("HIGHSCHOOL")).toString(), school);

    // Has to exist before mPrintForm() runs, so that the run ends up in this object, where its
    // pages can be searched.
    tvtest::CapturedReports captured;
    gGlobalParam = f.GParam;
    mPrintForm(f.GParam, QStringLiteral("RocpSchool"), false);
    ASSERT_EQ(captured.runs.size(), 1u);
    // P-1 holds just the one new row, so a whole name must turn up on exactly one page; a
    // shortened name would be found on none.
    for (const QString& name : {rocp, district, school})
        EXPECT_EQ(captured.runs.front().model.pagesWithText(name).size(), 1) << name.toStdString();
}

// The fault: an 82-letter name was shown "Cedar Valley Joint Regional Occu…" with half the window
// free beside it, and a screen reader read that cut text.
TEST_F(RocpSchoolScreenTest, ALongNameIsShownAndReadWholeAcrossTheRoomOfItsLine)
{
    const QString rocp = QStringLiteral("Cedar Valley Joint Regional Occupational Center and Program of the Northern County");
    // Guards the test itself: a shorter text might fit on one line, and the wrapping checks below
    // would then lose their meaning.
    ASSERT_EQ(rocp.size(), 82);
    db.connection().execute("UPDATE qor_leas SET school_district_name = ? WHERE lea_type = 6 AND school_district_id = 57902",
                            {rocp});
    seedDistrictRows(1);
    frmRocpSchool& f = open95(3, 1);
    RocpSchoolPage& p = *f.ctlRocpSchool_11;
    tvtest::expectReadable(f, QStringLiteral("rocp_school_long_name"));
    const QLabel* line = p.lblROPName;
    EXPECT_EQ(line->text(), rocp);
    // Asks for what a screen reader would get, which can differ from the label's text. The cast is
    // needed since Qt takes a non-const object here; nothing is changed through it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(line))->text(QAccessible::Name), rocp);
    // Every line of it within the label, the label across the room the page shows beside it.
    EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    // The code label beside it is one line high and serves as the measure: a name that wraps must
    // be taller.
    EXPECT_GT(line->height(), p.lblROP->height()) << "the name does not wrap";
    // The first viewport() gives the page's scroll area and the second the widget inside it that
    // shows the contents. Positions are mapped to that widget, so they count from the edge the
    // user sees.
    const QWidget* view = p.viewport()->viewport();
    const QRect shown(line->mapTo(view, QPoint(0, 0)), line->size());
    EXPECT_LE(shown.right(), view->width());
    // 240 twips are a sixth of an inch, 16 pixels at 96 DPI. The label may stop that far short of
    // the right edge, but not further.
    EXPECT_GT(shown.right(), view->width() - tv::twips::toPixelsX(240, &p)) << "the room beside the name is left free";
    // Nothing below the name runs into it.
    for (const QWidget* below : {static_cast<QWidget*>(p.lblSD), static_cast<QWidget*>(p.lblSDName),
                                 static_cast<QWidget*>(p.lblSchoolName),
                                 static_cast<QWidget*>(p.numberBox(RocpSchoolPage::kPriorYear))})
        EXPECT_FALSE(below->geometry().intersects(line->geometry())) << below->objectName().toStdString();
    // A short name again takes one line, and the lines below go back up.
    const int districtTop = p.lblSDName->y();
    // Setting the code alone makes the page look up the name again, here a short one.
    p.setROP(QStringLiteral("57901"));
    EXPECT_EQ(p.lblROPName->text(), QStringLiteral("Tallyvane County ROP"));
    EXPECT_LE(p.lblSDName->y(), districtTop);
}

// The fault: a name that could not be looked up left the previous row's name shown and kept: ROC/P
// 57902 was saved with "Tallyvane County ROP", the name of 57901.
TEST_F(RocpSchoolScreenTest, AFailedNameLookUpShowsNoOtherRocpsNameAndStoresNone)
{
    // Not seedDistrictRows(), because that gives its rows ROC/P 57902. The row on screen must
    // belong to another ROC/P than the new one, or a name left behind couldn't be told from the
    // right one.
    db.connection().execute(
        "INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT, "
        "ROCPTYPE, ROPNAME, ROPDISTNAME, HIGHSCHOOL, TotalGrades9to12ADASmallHighSchool, CERT_KEY) "
        "VALUES (2003, 1, 57, 72620, 1, 57901, 72620, 1, 'Tallyvane County ROP', 'Tallyvane Union High', 'School 1', 10, 0)");
    frmRocpSchool& f = open95(3, 1);
    const RocpSchoolPage& p = *f.ctlRocpSchool_11;
    ASSERT_EQ(p.lblROPName->text(), QStringLiteral("Tallyvane County ROP"));
    // The names cannot be read from the moment the new row is chosen.
    const auto chosen = chooseSchool(QStringLiteral("Ridgeback High"));
    // The order inside matters: the school is picked while its list is filled, then the table is
    // renamed away, then the dialog is confirmed. That way the choice succeeds and the look-up of
    // names after it fails. Any other dialog is left to the usual steps.
    answers().queueDialog([&](QDialog& dialog) {
        auto* add = qobject_cast<frmNewRec*>(&dialog);
        if (add) {
            add->dcoSCHOOL->setCurrentIndex(add->dcoSCHOOL->findText(QStringLiteral("Ridgeback High")));
            db.connection().execute("ALTER TABLE qor_leas RENAME TO qor_leas_away");
            add->cmdAddNew->click();
            return add->result();
        }
        return chosen(dialog);
    });
    click(f.cmdAddNew);
    // The failed look-up doesn't stop the new row: it is added and shows its code, with a message
    // in place of the names.
    ASSERT_EQ(f.rowPosition()->text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(p.lblROP->text(), QStringLiteral("57902"));
    for (const QLabel* line : {p.lblROPName, p.lblSDName, p.lblSchoolName})
        EXPECT_TRUE(line->text().startsWith(QLatin1String("The name could not be read"))) << line->text().toStdString();
    type(RocpSchoolPage::kGrades9to12, QStringLiteral("10"));
    // Clears the prompts of adding the row, so that the failure message found below can come from
    // the save alone.
    answers().asked.clear();
    click(f.cmdRecalculate);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Saving form 95 failed.")));
    // The one row is the one inserted at the start; the refused save has left nothing behind.
    EXPECT_EQ(rowCount(QStringLiteral("RocpSchool")), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM RocpSchool WHERE ROP = 57902 AND ROPNAME = 'Tallyvane County ROP'").toInt(), 0);

    // Once the names can be read, the save stores the new row's own.
    db.connection().execute("ALTER TABLE qor_leas_away RENAME TO qor_leas");
    // The same click on the same unsaved row: nothing was typed or chosen again, so the names must
    // be read afresh during the save.
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount(QStringLiteral("RocpSchool")), 2);
    EXPECT_EQ(added(QStringLiteral("ROPNAME")).toString(), QStringLiteral("Cedar Valley Joint ROP"));
    EXPECT_EQ(added(QStringLiteral("ROPDISTNAME")).toString(), QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(added(QStringLiteral("HIGHSCHOOL")).toString(), QStringLiteral("Ridgeback High"));
}

TEST(RocpSchoolType, TheRocpsTypeOfTheReportYearOrZero)
{
    // getROCPType() is static and needs no screen, but it does read the database, so one has to be
    // in place.
    tvtest::TestDatabase db;
    struct Case {
        int rop;
        int year;
        int type;
    };
    // 57902 has a row in 2002 as well, under another name; 72620 is a district, not a ROC/P.
    const Case cases[] = {{57902, 2003, 2}, {57901, 2003, 1}, {57902, 2004, 0}, {72620, 2003, 0}, {0, 2003, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RocpSchoolScreen::getROCPType(c.rop, c.year), c.type) << c.rop << " " << c.year;
}

TEST_F(RocpSchoolScreenTest, CheckSaveWaitsForTheAttendanceFormOfTheUsersKindOfLea)
{
    // The steps are shared with other forms; this test supplies the factory, the form number and
    // the names for form 95.
    checkPrerequisites(makeForm95, 95, QStringLiteral("RocpSchool"), QStringLiteral("RocpSchool"));
}

TEST_F(RocpSchoolScreenTest, TheSampleEditCheckHoldsADistrictToItsOwnSchoolsAndACountyOfficeToNone)
{
    tvtest::BuiltComponentsScope components;
    struct Case {
        int group;
        int ropDistrict;  // of the row checked
        int errors;
    };
    // A district's row of another participating district is an error; a county office's is not.
    const Case cases[] = {{3, 72620, 0}, {3, 72630, 1}, {2, 72640, 0}, {2, 72630, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.ropDistrict);
        const clsGlobalParam ctx = form95(c.group, 1);
        m_context = ctx;
        ASSERT_TRUE(ComponentStatus(2003, 1));
        // Clears the row of the round before, so that the error count belongs to the single row
        // inserted next.
        db.connection().execute("DELETE FROM RocpSchool WHERE PERIOD_ID = 1");
        db.connection().execute("INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, ROP, ROP_DISTRICT, ROCPTYPE, CERT_KEY) VALUES (2003, 1, 57, ?, 1, 57902, ?, "
                                "2, 0)",
                                {ctx.DistrictID, c.ropDistrict});
        // The attendance form is 21 for a district and 26 for a county office. Its edit check at
        // 10:00 is later than its last change at 09:00, so the check of form 95 isn't held back.
        setAttendanceStatus(c.group == 3 ? 21 : 26,
                            {1, 0, QStringLiteral("2003-10-02T10:00:00"), QStringLiteral("2003-10-02T09:00:00")});
        answers().asked.clear();
        RocpSchoolScreen& f = open(makeForm95, ctx);
        // Leaves an unsaved entry, so the edit check has to save before it can check.
        type(RocpSchoolPage::kGrades9to12, QStringLiteral("100"));
        click(f.cmdEditCheck);
        EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), c.errors);
        // The message must appear exactly when there are no errors, so both directions are tested
        // by one comparison.
        EXPECT_EQ(answers().wasAsked(QStringLiteral("The data has passed the edit check process")), c.errors == 0);
        closeForm();
    }
}

TEST_F(RocpSchoolScreenTest, DeletingRewritesTheStatusRowAndTheLastRowTakesItAndTheNotes)
{
    seedDistrictRows(3);
    // A form with three records, checked at 10:00 after a change at 09:00, with certificate 77.
    // These known values show afterwards which columns a delete has rewritten. SCHOOL_ID is 0
    // because the status belongs to the LEA, not to one school.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, "
                            "LAST_MODIFIED_DATE, CERTIFICATE_NUMBER, PY_FORMS_CORRECTED, PY_REASON_CODE) VALUES "
                            "(2003, 1, 57, 72620, 0, 95, 3, 0, 0, '2003-12-01T10:00:00', '2003-12-01T09:00:00', 77, "
                            "'No', 0)");
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 1, 57, 72620, 0, 'RocpSchool', 'n')");
    frmRocpSchool& f = open95(3, 1);
    // The answer to the question "Do you really want to delete?", which must be waiting before the
    // click.
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_EQ(rowCount(QStringLiteral("RocpSchool")), 2);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 2);
    EXPECT_NE(status(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), 77);
    EXPECT_NE(stamp(QStringLiteral("LAST_MODIFIED_DATE")), at("2003-12-01T09:00:00"));
    // The check stays as it was: the form needs a new one.
    EXPECT_EQ(stamp(QStringLiteral("LAST_EDIT_CHECK_DATE")), at("2003-12-01T10:00:00"));

    // Deletes the last two rows one at a time; left is the number that must remain, first 1 and
    // then 0.
    for (int left = 1; left >= 0; --left) {
        answers().queue(tv::PromptButton::Yes);
        click(f.cmdDelete);
        EXPECT_EQ(rowCount(QStringLiteral("RocpSchool")), left);
    }
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    // With the last row gone these columns are emptied, but the status row itself stays:
    // PY_FORMS_CORRECTED below still reads "No".
    for (const char* column : {"NUM_RECORD", "CERTIFICATE_NUMBER", "LAST_MODIFIED_DATE", "LAST_EDIT_CHECK_DATE"})
        EXPECT_TRUE(status(QLatin1String(column)).isNull()) << column;
    EXPECT_EQ(status(QStringLiteral("PY_FORMS_CORRECTED")).toString(), QStringLiteral("No"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'RocpSchool'")).toInt(), 0);
    EXPECT_EQ(answers().asked.last().text, QStringLiteral("Click Add New to add a new record"));
    EXPECT_FALSE(f.ctlRocpSchool_11->isEnabled());
}

TEST_F(RocpSchoolScreenTest, ARefusedWriteLeavesRowsStatusAndEntriesAndKeepsTheScreenOpen)
{
    frmRocpSchool& f = open95(3, 2);
    ASSERT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    // Packs the chosen columns of the matching rows into one string, so that before and after can
    // be compared at once. quote() turns NULL into the text NULL; without it one NULL would make
    // the whole joined value NULL, group_concat would skip it and a change could go unseen.
    const auto snapshot = [this](const char* table, const char* where) {
        const bool rows = QByteArray(table) == "RocpSchool";
        return scalar(QStringLiteral("SELECT group_concat(%2, '|') FROM %1 WHERE %3")
                          .arg(QLatin1String(table),
                               rows ? QStringLiteral("quote(CERT_KEY) || quote(PriorYearConcurrentlyEnrolledAnnualROCP)")
                                    : QStringLiteral("quote(CERTIFICATE_NUMBER) || quote(LAST_MODIFIED_DATE) || "
                                                     "quote(LAST_EDIT_CHECK_DATE)"),
                               QLatin1String(where)))
            .toString()
            .toStdString();
    };
    const std::string rows = snapshot("RocpSchool", "SCHOOL_DISTRICT_ID = 72620");
    const std::string statusRows = snapshot("LEA_FORMS_STATUS", "FORM_NO = 95");
    // SQLite runs the trigger before an update and aborts it with this text, which must then reach
    // the user. Inserts and the status table aren't blocked, so an unchanged status row shows that
    // the failed save didn't write it either.
    db.connection().execute("CREATE TRIGGER refuse_rows BEFORE UPDATE ON RocpSchool BEGIN "
                            "SELECT RAISE(ABORT, 'rows refused'); END");
    type(RocpSchoolPage::kPriorYear, QStringLiteral("9"));
    // Both commands save first. The edit check must report the failed save, not claim that checks
    // can't be processed now.
    for (QPushButton* command : {f.cmdRecalculate, f.cmdEditCheck}) {
        answers().asked.clear();
        click(command);
        EXPECT_TRUE(answers().wasAsked(QStringLiteral("rows refused")));
        EXPECT_TRUE(answers().wasAsked(QStringLiteral("Saving form 95 failed.")));
        EXPECT_FALSE(answers().wasAsked(QStringLiteral("Cannot process edit check(s) now.")));
        EXPECT_EQ(snapshot("RocpSchool", "SCHOOL_DISTRICT_ID = 72620"), rows);
        EXPECT_EQ(snapshot("LEA_FORMS_STATUS", "FORM_NO = 95"), statusRows);
        // The entry still counts as unsaved; otherwise closing the form later would ask nothing
        // and lose the 9.
        EXPECT_TRUE(f.bChanged);
        EXPECT_EQ(f.ctlRocpSchool_11->numberBox(RocpSchoolPage::kPriorYear)->text().trimmed(), QStringLiteral("9.00"));
    }
    // Closing with Yes to the save question: the save fails and the screen stays with the entry.
    answers().queue(tv::PromptButton::Yes);
    f.cmdClose_Click();
    settle();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(snapshot("LEA_FORMS_STATUS", "FORM_NO = 95"), statusRows);
    // From here on the same entry and the same answer must succeed, which shows that the failed
    // attempts left the form able to save.
    db.connection().execute("DROP TRIGGER refuse_rows");
    answers().queue(tv::PromptButton::Yes);
    f.cmdClose_Click();
    settle();
    EXPECT_FALSE(f.isVisible());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT PriorYearConcurrentlyEnrolledAnnualROCP FROM RocpSchool WHERE "
                                           "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620"))
                         .toDouble(),
                     9);
}

TEST_F(RocpSchoolScreenTest, HelpTopicFollowsTheUsersGroup)
{
    struct Case {
        int group;
        int topic;
    };
    for (const Case& c : {Case{2, 152}, Case{3, 67}, Case{1, 0}}) {
        open95(c.group, 2);
        EXPECT_EQ(static_cast<tv::EntryScreen&>(form()).declaration().pages.first().tabCaption,
                  QStringLiteral("Small High School ROC/P ADA/Service Allocation"));
        // Naming the member through a derived class reaches it even if it is protected, and the
        // pointer has the base class's type, so it can be called on the open screen without a
        // cast.
        struct Probe : RocpSchoolScreen {
            static int topic(RocpSchoolScreen& s) { return (s.*(&Probe::helpTopic))(0); }
        };
        EXPECT_EQ(Probe::topic(form()), c.topic) << c.group;
        closeForm();
    }
}

TEST(RocpSchoolEstimatePage, AWrittenValueIsQuietTheNextTypedOneIsAChange)
{
    tvtest::PromptScope prompts;
    ctlRocpSchool_2 page;
    page.resize(11000, 1500);
    page.show();
    // Attached after the page is shown, so signals from building and showing it aren't counted.
    QSignalSpy changed(&page, &tv::EntryPage::PropChanged);
    EXPECT_DOUBLE_EQ(page.EstimatedAnnualADA(), 0);
    page.setEstimatedAnnualADA(1234);
    // Values written by the program, such as those of a loaded row, mustn't mark the form as
    // changed.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(page.numberBox(QStringLiteral("EstimatedAnnualADA"))->text().trimmed(), QStringLiteral("1,234"));
    EXPECT_DOUBLE_EQ(page.EstimatedAnnualADA(), 1234);
    tv::MaskNumBox* box = page.numberBox(QStringLiteral("EstimatedAnnualADA"));
    box->setFocus();
    tvtest::retype(box, QStringLiteral("56"));
    // At least one, not exactly one, since retyping may signal for more than one keystroke.
    EXPECT_GE(changed.count(), 1);
    EXPECT_DOUBLE_EQ(page.EstimatedAnnualADA(), 56);
    // An emptied box reads as 0, not as an error or the former 56.
    tvtest::retype(box, QString());
    EXPECT_DOUBLE_EQ(page.EstimatedAnnualADA(), 0);

    // The residence read "0" until a residence is chosen somewhere in the program.
    tv::EntryPage::setResidence(0, 0);
    EXPECT_EQ(tv::EntryPage::RES_COUNTY_ID(), QStringLiteral("0"));
    EXPECT_EQ(tv::EntryPage::RES_SCHOOL_DISTRICT_ID(), QStringLiteral("0"));
    tv::EntryPage::setResidence(57, 72640);
    EXPECT_EQ(tv::EntryPage::RES_COUNTY_ID(), QStringLiteral("57"));
    EXPECT_EQ(tv::EntryPage::RES_SCHOOL_DISTRICT_ID(), QStringLiteral("72640"));
    // The residence is static and shared by all pages, so it is put back for the tests that run
    // later in the same process.
    tv::EntryPage::setResidence(0, 0);
    // No district type changes the page.
    for (const char* kind : {"Elem", "high", "UNIFIED", ""}) {
        clsGlobalParam c;
        // The spellings differ in case and one is empty, so neither a known type nor a missing one
        // may disable the box.
        c.DistrictType = QLatin1String(kind);
        c.ReportYear = 2003;
        page.SetLEAType(c);
        EXPECT_TRUE(box->isEnabled()) << kind;
    }
}

TEST(RocpSchoolRegistry, TheCatalogueNameOpensTheScreenAndNamesItsReport)
{
    tvtest::TestDatabase db;
    registerAllScreens();
    // The screen is looked up in capitals and the report below in mixed case; both spellings have
    // to lead to this form.
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("ROCPSCHOOL")));
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("RocpSchool"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptRocpSchool"));
}

TEST(RocpSchoolReport, EachSchoolOnItsOwnPageWithItsFormats)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    // The pages are compared with a stored copy at the end, so a date or time taken from the real
    // clock would make them differ from run to run.
    tvtest::FixedReportClock clock;
    ModeText.clear();
    // Leaves just the two rows inserted below, on which the page count rests.
    db.connection().execute("DELETE FROM RocpSchool");
    const char* insert = "INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
                         "ROP_DISTRICT, ROCPTYPE, ROPNAME, ROPDISTNAME, HIGHSCHOOL, "
                         "PriorYearConcurrentlyEnrolledAnnualROCP, TotalGrades9to12ADASmallHighSchool, "
                         "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool, NumberROCPCertifiedEmployeesSmallHighSchool, "
                         "CERT_KEY) VALUES (2003, 2, 57, 72620, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, 0)";
    db.connection().execute(insert, {5730052, 57902, 72620, "Cedar Valley Joint ROP", "Tallyvane Union High",
                                     "Ridgeback High", 1.5, 1234.5, -3, 2});
    // The second school differs from the first in school, district and numbers, so a value that
    // strays onto the other's page is noticed. The -0.25 tests a negative number smaller than one.
    db.connection().execute(insert, {5730060, 57902, 72630, "Cedar Valley Joint ROP", "Cedarbrook Joint Unified",
                                     "Lantern Continuation High", 0, 95.25, 4, -0.25});
    // The certificate is stored as a number, 439041101 in decimal, and printed as the hexadecimal
    // digits 1A2B3C4D.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) "
                            "VALUES (2003, 2, 57, 72620, 0, 95, 2, ?, '2004-01-15T10:00:00')",
                            {0x1A2B3C4D});
    registerAllScreens();
    tvtest::CapturedReports captured;
    const clsGlobalParam g = form95(3, 2);
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("RocpSchool"), false);
    // If nothing was printed, the first prompt is shown with the failure, as it probably tells
    // why; value(0) gives an empty entry when there was none.
    ASSERT_EQ(captured.runs.size(), 1u) << prompts.prompts().asked.value(0).text.toStdString();
    const tv::report::PageModel& m = captured.runs.front().model;
    EXPECT_EQ(m.pageCount(), 2);
    // Exactly one page for each text: 2.00, (3.00) and 1,234.50 come from the first school, the
    // others from the second.
    for (const char* text : {"2.00", "(3.00)", "1,234.50", "(0.25)", "5730060", "Lantern Continuation High"})
        EXPECT_EQ(m.pagesWithText(QLatin1String(text)).size(), 1) << text;
    EXPECT_EQ(m.pagesWithText(QStringLiteral("Certificate Number: 1A2B3C4D")).size(), 2);
    // The heading names the LEA that files the form, so it is the same on both pages, though the
    // second school lies in another district.
    EXPECT_EQ(m.pagesWithText(QStringLiteral("District: Tallyvane Union High")).size(), 2);
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/rocp/golden"), QStringLiteral("rptRocpSchool"));
}

TEST(RocpSchoolReport, TheBlankFormHidesTheSchoolCodeOnlyForTheCataloguesSpelling)
{
    tvtest::TestDatabase db;
    tvtest::GlobalContextGuard guard;
    registerAllScreens();
    // The turn below keeps a pointer to this object, so it must outlive every turn made in the
    // loop.
    const clsGlobalParam copy = form95(3, 2);
    gGlobalParam = copy;
    for (const char* spelling : {"RocpSchool", "ROCPSCHOOL"}) {
        SCOPED_TRACE(spelling);
        tv::printing::BlankTurn t;
        t.formName = QLatin1String(spelling);
        t.formTitle = QStringLiteral("Small High School ROC/P ADA/Service Allocation");
        t.lea = {57, 72620, 0, QVariant(), QStringLiteral("HIGH")};
        t.copy = &copy;
        std::unique_ptr<tv::report::Report> report = tv::printing::chooseBlankReport(t);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->name(), QStringLiteral("rptRocpSchool"));
        // The control settings are read after this call and the layout comes last, as preparing
        // the report is what hides the controls.
        tv::printing::prepareBlankReport(*report, tv::printing::blankRecord(t), t);
        // The comparison is exact in case: Text3 is hidden for "RocpSchool" and stays visible for
        // "ROCPSCHOOL", while lblSchoolID is hidden for both.
        EXPECT_EQ(report->control("Section3", "Text3").visible, QByteArray(spelling) == "ROCPSCHOOL");
        EXPECT_FALSE(report->control("Section1", "lblSchoolID").visible);
        // The placeholder row prints on one page, its code under the table's own name.
        const tv::report::PageModel page = report->layout();
        EXPECT_EQ(page.pageCount(), 1);
        EXPECT_EQ(page.pagesWithText(QStringLiteral("Small High School")).size(), 1);
    }
}
