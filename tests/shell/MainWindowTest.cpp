/*
 * Drives the main window through its menu items and checks the effect on the global parameters,
 * the stored settings, the menus, the recorded list calls and the database. A typical test logs a
 * contact on, triggers an item with choose and compares the outcome with a table of cases. Period
 * and mode live in program-wide globals, so tests that start in another period or mode set them
 * before the logon. Messages and dialogs are recorded by prompts(), and several tests clear that
 * record just before the step whose messages they compare.
 */
#include "LogonTestSupport.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "core/SettingsStore.h"
#include "core/modValidationCalculation.h"
#include "core/modWinHelp.h"
#include "platform/Twips.h"
#include "printing/ReportRenderer.h"
#include "shell/MainMenus.h"
#include "shell/frmAbout.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"
#include "shell/modShell.h"
#include "support/ScreenFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using shelltest::ShellTest;

namespace {

// Passing the whole group to checkedOf lets a test prove that one period is checked and the other
// four are not.
const QStringList kPeriodItems = {"mnuPeriod_P1", "mnuPeriod_P2", "mnuPeriod_Annual", "mnu_PY_P2", "mnu_PY_Annual"};

// Keeps the order of items. Comparing the result with a list of one name therefore fails both when
// that item is unchecked and when a second one is checked as well.
QStringList checkedOf(const MainMenus& menus, const QStringList& items)
{
    QStringList checked;
    for (const QString& item : items)
        if (menus.isChecked(item))
            checked << item;
    return checked;
}

class MainWindowTest : public ShellTest {
protected:
    // Needs a logged-on window, since instance() is used without a null test.
    void choose(const char* item) { frmMain::instance()->menus().item(QLatin1String(item))->trigger(); }
    // Reads through a connection of its own, so it still works after the program has closed its
    // connection. The distinct values come back joined: "No" when the matching rows agree, both
    // values with a comma when they are mixed, and an empty text when no row matches.
    QString selected(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        tv::Connection check(m_db->path());
        check.open();
        return check.scalar(QStringLiteral("select group_concat(distinct SELECTED) from ") + table + " where " + where)
            .toString();
    }
};

TEST_F(MainWindowTest, PeriodSwitchesSetThePeriodSaveItAndReloadTheLists)
{
    // A period and its correction share period and text; setting and title tell them apart. P-2 is
    // saved as "2" and its correction as "PY_P2", both with ReportPeriod 2.
    struct Case {
        const char* item;
        int period;
        const char* text;
        const char* setting;
        const char* title;
    };
    // The cases run in one window, so each starts from the period the previous one left. P-1 comes
    // last and is reached from corrected Annual, which makes it a real change.
    const Case cases[] = {
        {"mnuPeriod_P2", 2, "P-2", "2", "Tallyvane MAIN MENU \\ FY 2003-04 \\ P-2"},
        {"mnu_PY_P2", 2, "P-2", "PY_P2", "Tallyvane MAIN MENU \\ FY 2003-04 \\ P-2 Correction"},
        {"mnuPeriod_Annual", 3, "Annual", "3", "Tallyvane MAIN MENU \\ FY 2003-04 \\ Annual"},
        {"mnu_PY_Annual", 3, "Annual", "PY_ANNUAL", "Tallyvane MAIN MENU \\ FY 2003-04 \\ Annual Correction"},
        {"mnuPeriod_P1", 1, "P-1", "1", "Tallyvane MAIN MENU \\ FY 2003-04 \\ P-1"},
    };
    frmMain* main = logOnAs(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Emptying the record and the class name ties the expectations below to this click. Row 2
        // is the position the switch has to save and return to after the reload.
        m_lists->calls.clear();
        m_lists->position = 2;
        gValidateClassName.clear();
        choose(c.item);
        EXPECT_EQ(checkedOf(main->menus(), kPeriodItems), QStringList{QLatin1String(c.item)});
        EXPECT_EQ(gGlobalParam.ReportPeriod, c.period);
        EXPECT_EQ(gGlobalParam.PeriodText, QLatin1String(c.text));
        // The window's GParam is checked next to the global because screens opened from the window
        // are handed GParam; a switch that updated one alone would leave them on the old period.
        EXPECT_EQ(main->GParam.ReportPeriod, c.period);
        EXPECT_EQ(main->GParam.PeriodText, QLatin1String(c.text));
        EXPECT_EQ(gPeriodSetting, QLatin1String(c.setting));
        EXPECT_EQ(setting(QStringLiteral("Period")), QLatin1String(c.setting));
        EXPECT_EQ(main->windowTitle(), QLatin1String(c.title));
        // Corrections mode goes with the PY prefix of the setting: "PY_ANNUAL" expects true, "3"
        // expects false.
        EXPECT_EQ(main->correctionsMode(), QLatin1String(c.setting).startsWith(QLatin1String("PY")));
        // Both lists reload for the new period, the LEA list back on its row.
        EXPECT_EQ(SavedLeaPosition, 2);
        EXPECT_TRUE(m_lists->calls.contains("refreshForms A"));
        EXPECT_TRUE(m_lists->calls.contains("refresh_LEA"));
        EXPECT_TRUE(m_lists->calls.contains("moveLeaTo 2"));
        // The components of the new period are looked up again.
        EXPECT_EQ(gValidateClassName, QStringLiteral("TallyvaneSample.clsValidate"));
        EXPECT_TRUE(main->isEnabled());
    }
}

TEST_F(MainWindowTest, AMissingComponentIsReportedAndTheSwitchStays)
{
    // Takes away the components of period 2 alone, before the logon. The logon itself runs in
    // period 1 and must stay silent, because the count of messages below includes it.
    m_db->connection().execute("delete from ComponentConfiguration where Period_ID = 2");
    frmMain* main = logOnAs(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    choose("mnuPeriod_P2");
    // Both missing components are told in a single message. The assertion also guards the index
    // used in the next lines.
    ASSERT_EQ(prompts().asked.size(), 1);
    EXPECT_TRUE(prompts().asked[0].text.contains(QStringLiteral("No Validation Component defined in database")));
    EXPECT_TRUE(prompts().asked[0].text.contains(QStringLiteral("No Calculation Component defined in database")));
    // The message does not roll the switch back: global, stored setting and check mark move to P-2
    // all the same.
    EXPECT_EQ(gGlobalParam.ReportPeriod, 2);
    EXPECT_EQ(setting(QStringLiteral("Period")), QStringLiteral("2"));
    EXPECT_TRUE(main->menus().isChecked(QStringLiteral("mnuPeriod_P2")));
}

TEST_F(MainWindowTest, CorrectedP2IsRefusedWhileTheSelpaOrTaxesListIsShown)
{
    // The first contact logs on to the SELPA list, the second to the taxes list. A refused click
    // must leave check mark, period and stored setting as they were.
    for (const char* contact : {"Casey Whitfield", "Riley Castellanos"}) {
        SCOPED_TRACE(contact);
        frmMain* main = logOnAs(QLatin1String(contact));
        ASSERT_NE(main, nullptr);
        // Drops whatever the logon asked, so that the comparison below sees the refusal alone.
        prompts().asked.clear();
        choose("mnu_PY_P2");
        EXPECT_EQ(askedTexts(), QStringList{"Corrections not applicable for this Period"});
        EXPECT_EQ(checkedOf(main->menus(), kPeriodItems), QStringList{"mnuPeriod_P1"});
        EXPECT_EQ(gGlobalParam.ReportPeriod, 1);
        // The setting is still empty rather than "1", because a logon in P-1 stores nothing here;
        // any text would mean that the refused switch had been saved.
        EXPECT_TRUE(setting(QStringLiteral("Period")).isEmpty());
        // Corrected Annual goes ahead.
        choose("mnu_PY_Annual");
        EXPECT_EQ(checkedOf(main->menus(), kPeriodItems), QStringList{"mnu_PY_Annual"});
        EXPECT_EQ(setting(QStringLiteral("Period")), QStringLiteral("PY_ANNUAL"));
        logOut();
        // Corrected Annual went through and was stored. The second contact would otherwise start
        // in that period, and the expectations of a checked P-1 and an empty setting would fail.
        gGlobalParam.ReportPeriod = 1;
        gPeriodSetting = QStringLiteral("1");
        tv::SettingsStore::remove(QStringLiteral("Period"));
    }
}

TEST_F(MainWindowTest, ExtraordinaryCostPoolFollowsTheAnnualPeriodForCountyOffices)
{
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    const MainMenus& menus = main->menus();
    // Annual comes first and P-2 second within the same window, so the two items have to appear
    // and then disappear again.
    choose("mnuPeriod_Annual");
    EXPECT_TRUE(menus.isVisible("mnuECPrep"));
    EXPECT_TRUE(menus.isVisible("mnuECPCalc"));
    choose("mnuPeriod_P2");
    EXPECT_FALSE(menus.isVisible("mnuECPrep"));
    EXPECT_FALSE(menus.isVisible("mnuECPCalc"));
    logOut();

    // A district logon's switches leave them as they were.
    main = logOnAs(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    choose("mnuPeriod_Annual");
    EXPECT_FALSE(main->menus().isVisible("mnuECPrep"));
}

TEST_F(MainWindowTest, LeaKindSwitchesChangeTheListedKindButNotTheLogonGroup)
{
    // Group is the kind of LEA listed and category the text refreshForms must receive. Revenue and
    // attendance share a group and differ by category: for school districts both expect group 3,
    // one with "R" and the other with "A".
    struct Case {
        const char* item;
        int group;
        const char* caption;
        const char* category;
    };
    // The county logon starts on mnuLEA_COE_Attendance. Placing that item last means it is reached
    // by a real switch back from another list.
    const Case cases[] = {
        {"mnuLEA_SD_Revenue", 3, "School District(s)", "R"},
        {"mnuLEA_SD_Attendance", 3, "School District(s)", "A"},
        {"mnuLEA_Charter_Attendance", 4, "Charter School(s)", "CA"},
        {"mnuTAX_SD", 7, "County Auditor", "T"},
        {"mnuSELPA", 5, "SELPA LEA(s)", "S"},
        {"mnuLEA_COE_Revenue", 2, "County Offices of Education", "R"},
        {"mnuLEA_COE_Attendance", 2, "County Offices of Education", "A"},
    };
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        m_lists->calls.clear();
        choose(c.item);
        EXPECT_EQ(checkedOf(main->menus(), MainMenus::leaKindItems()), QStringList{QLatin1String(c.item)});
        EXPECT_EQ(gGlobalParam.UserGroup, c.group);
        // UserGroup follows the list while LogonUserGroup stays at the county's 2. The rule for
        // offering corrections reads the logon group, so a list switch must not alter it.
        EXPECT_EQ(gGlobalParam.LogonUserGroup, 2);
        EXPECT_EQ(main->lblLeaList()->text(), QLatin1String(c.caption));
        EXPECT_TRUE(m_lists->calls.contains(QStringLiteral("refreshForms ") + c.category)) << m_lists->calls.join(", ").toStdString();
        // A new kind of LEA starts at its first row and first form. This differs from a period
        // switch, which goes back to the saved row.
        EXPECT_TRUE(m_lists->calls.contains("setLeaRow 0"));
        EXPECT_TRUE(m_lists->calls.contains("moveFormsToFirst"));
        EXPECT_FALSE(m_lists->dgForms()->isEnabled()) << "the entry screens wait for an LEA to be picked";
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(main->menus().isEnabled("mnuPeriod"));
    }
}

// The menu refuses P-2 corrections exactly where the rest of the program reads that the logon's
// group has none (the export, the import, the status rows): every group, on the list it logs on to.
TEST_F(MainWindowTest, CorrectedP2IsRefusedExactlyWhereTheLogonsGroupHasNoCorrectionsMode)
{
    for (const char* contact : {"Avery Lindqvist", "Jordan Okafor", "Morgan Tresslar", "Casey Whitfield", "Riley Castellanos"}) {
        SCOPED_TRACE(contact);
        frmMain* main = logOnAs(QLatin1String(contact));
        ASSERT_NE(main, nullptr);
        prompts().asked.clear();
        choose("mnu_PY_P2");
        // The expected branch comes from the rule the program uses, not from a list of contacts
        // kept here, so a change to that rule carries the test along and a menu that disagrees
        // with it fails.
        if (tv::correctionsModeOffered(2, gGlobalParam.LogonUserGroup)) {
            EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(" | ").toStdString();
            EXPECT_EQ(checkedOf(main->menus(), kPeriodItems), QStringList{"mnu_PY_P2"});
        } else {
            EXPECT_EQ(askedTexts(), QStringList{"Corrections not applicable for this Period"});
            EXPECT_FALSE(main->menus().isChecked("mnu_PY_P2"));
        }
    }
}

TEST_F(MainWindowTest, SelpaAndTaxesAreRefusedInCorrectedP2AndAnEmptyListDisablesItsCommands)
{
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    // The county logon is offered corrected P-2, which makes the two list switches below the ones
    // that have to be refused.
    choose("mnu_PY_P2");
    for (const char* item : {"mnuSELPA", "mnuTAX_SD"}) {
        prompts().asked.clear();
        choose(item);
        EXPECT_EQ(askedTexts(), QStringList{"Corrections not applicable for this Period"}) << item;
        // A refused item must not keep its check mark or change the group: the list stays on the
        // county offices.
        EXPECT_EQ(gGlobalParam.UserGroup, 2);
        EXPECT_TRUE(main->menus().isChecked("mnuLEA_COE_Attendance"));
    }
    // Makes the next list come up without LEAs. The switch to school districts still goes ahead,
    // but commands that need an LEA are disabled and no row 0 is selected.
    m_lists->leas = 0;
    choose("mnuLEA_SD_Attendance");
    for (const char* item : {"mnuPeriod", "mnuNew_Import", "mnuNew_Export", "mnuNew_Print", "mnuTools_ContactInfo"})
        EXPECT_FALSE(main->menus().isEnabled(QLatin1String(item))) << item;
    EXPECT_FALSE(m_lists->calls.contains("setLeaRow 0"));
}

TEST_F(MainWindowTest, LogoutReturnsToTheLogonScreen)
{
    // Marks the rows first, so that a cleared selection can be told from one that was never set.
    m_db->connection().execute("update ZAV_VELK_FORMS set SELECTED = 'Yes'");
    m_db->connection().execute("update qor_leas set SELECTED = 'Yes'");
    frmMain* main = logOnAs(QStringLiteral("Casey Whitfield"));
    ASSERT_NE(main, nullptr);
    choose("mnuNew_Logout");
    // Deferred deletes wait for an event loop, and none is running in the test body. They are sent
    // by hand so that the old window is gone before instance() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMain::instance(), nullptr);
    frmLogon* logon = visibleLogon();
    ASSERT_NE(logon, nullptr);
    EXPECT_TRUE(logon->dcmUser()->currentText().isEmpty());
    EXPECT_TRUE(LogoutText.isEmpty());
    EXPECT_EQ(m_endCalls, 0);
    // This is where logging out differs from exiting: the connection is kept for the next logon,
    // whereas an exit closes and releases it.
    ASSERT_TRUE(gAdoUtils && gAdoUtils->isOpen()) << "the connection stays open";
    EXPECT_EQ(selected("ZAV_VELK_FORMS"), QStringLiteral("No"));
    EXPECT_EQ(selected("qor_leas"), QStringLiteral("Yes")) << "a SELPA logon keeps the LEA selections";

    // Logging on again starts a new main window.
    ASSERT_NE(logOnAs(QStringLiteral("Jordan Okafor")), nullptr);
    // The district contact starts on the district attendance list, so nothing of the earlier SELPA
    // list has carried over into the new window.
    EXPECT_TRUE(frmMain::instance()->menus().isChecked("mnuLEA_SD_Attendance"));
}

TEST_F(MainWindowTest, ExitClearsTheSelectionsOfTheLogonLeaAndEndsTheProgram)
{
    struct Case {
        const char* contact;
        const char* clearedWhere;  // rows of qor_leas that lose their selection
    };
    // The condition "0 = 1" matches no row. It stands for the logons that leave the LEA selections
    // untouched; the other three clear the rows of their own county, district or school.
    const Case cases[] = {
        {"Avery Lindqvist", "COUNTY_ID = 57"},
        {"Jordan Okafor", "SCHOOL_DISTRICT_ID = 72630"},
        {"Morgan Tresslar", "SCHOOL_ID = 5730011"},
        {"Riley Castellanos", "0 = 1"},
        {"Casey Whitfield", "0 = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact);
        // An exit clears selections and releases the connection, so each contact gets a fresh
        // database. The reset comes first because the assignment alone would build the new
        // database while the old one still existed.
        m_db.reset();
        m_db = std::make_unique<tvtest::TestDatabase>();
        m_db->connection().execute("update ZAV_VELK_FORMS set SELECTED = 'Yes'");
        m_db->connection().execute("update qor_leas set SELECTED = 'Yes'");
        // The count has to restart for each contact, as the check below expects exactly one end of
        // the program per exit.
        m_endCalls = 0;
        frmMain* main = logOnAs(QLatin1String(c.contact));
        ASSERT_NE(main, nullptr);
        choose("mnuNew_Exit");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(m_endCalls, 1);
        EXPECT_EQ(frmMain::instance(), nullptr);
        EXPECT_EQ(visibleLogon(), nullptr);
        EXPECT_EQ(gAdoUtils, nullptr) << "the connection is closed and released";
        EXPECT_EQ(selected("ZAV_VELK_FORMS"), QStringLiteral("No"));
        // With "0 = 1" selected() returns an empty text, which could not equal "No", so the check
        // is skipped for those logons.
        if (QLatin1String(c.clearedWhere) != QLatin1String("0 = 1")) {
            EXPECT_EQ(selected("qor_leas", QLatin1String(c.clearedWhere)), QStringLiteral("No"));
        }
        // Every other LEA keeps its selection.
        EXPECT_FALSE(selected("qor_leas", QStringLiteral("not (") + c.clearedWhere + ")").contains(QLatin1String("No")));
    }
}

TEST_F(MainWindowTest, ClosingTheWindowIsAnExit)
{
    frmMain* main = logOnAs(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    // QWidget::close delivers the close event before it returns, so the end of the program can be
    // counted at once.
    main->close();
    EXPECT_EQ(m_endCalls, 1);
    EXPECT_EQ(visibleLogon(), nullptr);
}

TEST_F(MainWindowTest, StartChecksThePeriodOfTheSetting)
{
    struct Case {
        int period;
        const char* setting;
        const char* checked;
        const char* text;
    };
    // The PY texts are matched with their case: "py_p2" is taken as plain P-2, not as its
    // correction. Period 4 has no item of its own and is shown as Annual.
    const Case cases[] = {
        {2, "PY_P2", "mnu_PY_P2", "P-2"},   {2, "py_p2", "mnuPeriod_P2", "P-2"},
        {2, "2", "mnuPeriod_P2", "P-2"},    {3, "PY_ANNUAL", "mnu_PY_Annual", "Annual"},
        {4, "4", "mnuPeriod_Annual", "Annual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Both globals are set before the logon, because the new window takes its check mark and
        // period text from them while it starts.
        gGlobalParam.ReportPeriod = c.period;
        gPeriodSetting = QLatin1String(c.setting);
        frmMain* main = logOnAs(QStringLiteral("Jordan Okafor"));
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(checkedOf(main->menus(), kPeriodItems), QStringList{QLatin1String(c.checked)});
        EXPECT_EQ(gGlobalParam.PeriodText, QLatin1String(c.text));
        logOut();
    }
}

TEST_F(MainWindowTest, TitleAndStatusBarFollowTheMode)
{
    struct Case {
        bool forecasting;
        bool reconciliation;
        int yearIndex;
        const char* panel;
        const char* checkedItem;
    };
    // The index counts years on from 2003-04: 1 gives 2004-2005 and 3 gives 2006-2007. The second
    // case sets both flags and expects forecasting to win, in the status panel as well as in the
    // check marks.
    const Case cases[] = {
        {true, false, 1, "Forecasting 2004-2005", "mnuFY1"},
        {true, true, 3, "Forecasting 2006-2007", "mnuFY3"},
        {false, true, 0, "Reconciliation", "mnuReconciliation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        gGlobalParam.ForecastingMode = c.forecasting;
        gGlobalParam.ReconciliationMode = c.reconciliation;
        ForecastYearIndex = c.yearIndex;
        frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
        ASSERT_NE(main, nullptr);
        const MainMenus& menus = main->menus();
        EXPECT_EQ(main->statusPanel(4)->text(), QLatin1String(c.panel));
        EXPECT_TRUE(menus.isChecked(QLatin1String(c.checkedItem)));
        for (const char* item : {"mnuNew_Import", "mnuNew_Export", "mnuUploadCertifiedData", "mnuNew_Certification",
                                 "mnuPrintCertException", "mnuStatus", "mnuNew_BlankReports", "mnunew_BlankCert",
                                 "mnu_Coe_Certification"})
            EXPECT_FALSE(menus.isEnabled(QLatin1String(item))) << item;
        EXPECT_EQ(menus.isEnabled("mnuTools_Forecasting_Param"), c.forecasting);
        // The item stays enabled in reconciliation mode because choosing it again is the way out
        // of that mode; forecasting mode disables it.
        EXPECT_EQ(menus.isEnabled("mnuReconciliation"), !c.forecasting);
        if (c.forecasting) {
            EXPECT_FALSE(menus.isChecked("mnuReconciliation"));
        }
        logOut();
    }
}

TEST_F(MainWindowTest, FrameShowsVersionUserAndDate)
{
    frmMain* main = logOnAs(QStringLiteral("Morgan Tresslar"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->statusPanel(1)->text(), QStringLiteral("Tallyvane  -  Version  ") + tv::shownVersionText());
    EXPECT_EQ(main->statusPanel(5)->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    // isHidden looks at the button's own state, so the result does not depend on whether its
    // parents are on screen.
    EXPECT_FALSE(main->cmdSelection(2)->isHidden());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(main->cmdSelection(i)->isEnabled()) << i;
    EXPECT_FALSE(m_lists->dgForms()->isEnabled());
    EXPECT_EQ(main->GParam.CountyID, 57);
    EXPECT_EQ(main->GParam.SchoolId, 5730011);
    EXPECT_EQ(strOpenFormName, QStringLiteral("frmMain"));
}

TEST_F(MainWindowTest, ListsFollowTheWindowsSize)
{
    // Fixes the scale, so that the expected pixels do not depend on the screen. At 96 dpi a pixel
    // is 15 twips: the margin of 240 twips is 16 pixels and the list height of 2640 is 176.
    tv::twips::overrideDpi(96);
    frmMain* main = logOnAs(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    main->resize(900, 700);
    // Lets pending resize and layout events run before the lists are measured.
    QCoreApplication::processEvents();
    QWidget* area = main->centralWidget();
    const int margin = tv::twips::toPixelsX(240);
    EXPECT_NEAR(m_lists->dgLEA()->width(), area->width() - 2 * margin, 2);
    EXPECT_NEAR(m_lists->dgForms()->width(), area->width() - 2 * margin, 2);
    // QRect::bottom() is one less than top plus height, and 20 twips are not a whole number of
    // pixels, so the comparison allows a few pixels.
    EXPECT_NEAR(m_lists->dgForms()->geometry().bottom(), area->height() - tv::twips::toPixelsY(20), 3);
    EXPECT_EQ(m_lists->dgLEA()->height(), tv::twips::toPixelsY(2640)) << "the LEA list keeps its height";
    // A tiny window leaves the sizes alone rather than going below zero.
    const int before = m_lists->dgLEA()->width();
    // Resizes the central widget directly, past the limits of the window. Ten pixels less two
    // margins of 16 would give a width of -22.
    main->centralWidget()->resize(10, 10);
    EXPECT_EQ(m_lists->dgLEA()->width(), before);
    tv::twips::overrideDpi(0);
}

TEST_F(MainWindowTest, TheAsciiImportCommandOpensItsScreen)
{
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    prompts().asked.clear();
    // The handler must be queued before the item is triggered, since the dialog is answered while
    // choose is still running. Its return value serves as the dialog's result, here a cancel.
    prompts().queueDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Importing ASCII Data"));
        return int(QDialog::Rejected);
    });
    choose("mnuNew_ImportASCII");
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(prompts().dialogsShown.contains(QStringLiteral("frmImportAscii")));
    EXPECT_FALSE(main->menus().isChecked(QStringLiteral("mnuNew_ImportASCII"))) << "a click alone sets no check mark";
}

TEST_F(MainWindowTest, AboutBoxShowsTheVersionAndWhatTheProgramRunsOn)
{
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    QString systemInformation;
    prompts().queueDialog([&](QDialog& dialog) {
        // The cast is unchecked and relies on frmAbout being the next dialog shown; the list of
        // shown dialogs confirms the name afterwards.
        auto& about = static_cast<frmAbout&>(dialog);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("Tallyvane"));
        EXPECT_EQ(about.lblFiscalYear()->text(), QStringLiteral("2003 - 04"));
        EXPECT_EQ(about.lblVersion()->text(), QStringLiteral("Version 2003-") + tv::shownVersionText());
        EXPECT_TRUE(about.cmdOK()->isDefault());
        // The handler runs in place of the dialog's own loop, so it shows the dialog itself before
        // clicking. System information is clicked first because OK ends the dialog and sets the
        // result returned below.
        about.show();
        QTest::mouseClick(about.cmdSysInfo(), Qt::LeftButton);
        QTest::mouseClick(about.cmdOK(), Qt::LeftButton);
        return about.result();
    });
    choose("mnuHelp_About");
    EXPECT_EQ(prompts().dialogsShown, QStringList{"frmAbout"});
    // The system information arrives as a message, not as a second dialog, so its text is read
    // from the recorded questions.
    ASSERT_EQ(prompts().asked.size(), 1);
    const QString info = prompts().asked[0].text;
    EXPECT_TRUE(info.contains(QStringLiteral("Tallyvane Version ") + tv::shownVersionText()));
    EXPECT_TRUE(info.contains(QString::fromLatin1(qVersion())));
    EXPECT_TRUE(info.contains(QDir::toNativeSeparators(m_db->path())));
    EXPECT_TRUE(info.contains(QStringLiteral("settings.ini")));
    EXPECT_TRUE(info.contains(QStringLiteral("Operating system: ")));
}

TEST_F(MainWindowTest, HelpOpensTheHelpFileAtTheMainMenuKeyword)
{
    frmMain* main = logOnAs(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    // Has to be in place before the help item is triggered, because it collects the addresses the
    // program opens.
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    EXPECT_EQ(main->menus().item("mnuHelp_Help")->shortcut(), QKeySequence(Qt::Key_F1));
    choose("mnuHelp_Help");
    EXPECT_TRUE(prompts().asked.isEmpty());
    ASSERT_EQ(help.opened.size(), 1);
    EXPECT_EQ(help.opened[0], tv::helpKeywordUrl(tv::kHelpFileMain, QStringLiteral("Main Menu")));
    // Pins the written form of the keyword, "Main Menu" becoming "keyword-main-menu". The line
    // above builds its expectation with the program's own helper and would follow a change there.
    EXPECT_EQ(help.opened[0].fragment(), QStringLiteral("keyword-main-menu"));
}

} // namespace
