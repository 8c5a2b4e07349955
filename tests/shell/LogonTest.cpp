/*
 * Drives the logon screen, and the main window it leads to, through typed names, mouse clicks and
 * key presses, then checks the menus, window texts and global state that result. The tests share
 * the ShellTest fixture: m_db is the database they alter with SQL, prompts() records messages and
 * dialogs, and m_endCalls counts program ends. The usual path is to set globals such as
 * gGlobalParam.ReportPeriod and gPeriodSetting, call logOnAs, inspect the returned frmMain and
 * gGlobalParam, and call logOut before another contact logs on. Globals and table rows must be in
 * place before the logon that reads them.
 */
#include "LogonTestSupport.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "exchange/LatestData.h"
#include "shell/LogonService.h"
#include "shell/MainMenus.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"
#include "shell/frmNewUser.h"
#include "support/UserSteps.h"
#include "shell/modShell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using shelltest::ShellTest;

namespace {

// One contact with the user group and the list caption that its logon must produce.
struct ContactCase {
    const char* name;
    int group;
    const char* listCaption;
};
// The position of a row matters, not its group number: row 4 is group 7 and goes with the fifth
// code of each byGroup string. There is no row for group 6, so the index cannot be computed from
// the group.
const ContactCase kSampleContacts[] = {
    {"Avery Lindqvist", 2, "County Offices of Education"},
    {"Jordan Okafor", 3, "School District(s)"},
    {"Morgan Tresslar", 4, "Charter School(s)"},
    {"Casey Whitfield", 5, "SELPA LEA(s)"},
    {"Riley Castellanos", 7, "County Auditor"},
};

// The menu after the start in certification mode and period P-1, by logon group 2, 3, 4, 5, 7:
// S shown (and enabled, unchecked), C shown and checked, H hidden, X hidden and disabled,
// D shown but disabled, "." not looked at (its parent is hidden).
struct MenuExpectation {
    const char* item;
    // Split at single blanks, so a doubled blank would add an empty code and shift the ones after
    // it. In "S H H H S" the contact at index 4 gets the last S.
    const char* byGroup;  // five codes separated by blanks
};
// Each row is checked for one contact per test run. A dot belongs under a hidden parent, as with
// mnuAB602Report for index 1, whose code is a dot because the group sees a different state higher
// up only where S is not given.
const MenuExpectation kStartMenus[] = {
    {"mnuNew_Sep1", "H H H H H"},
    {"mnu_Coe_Certification", "S H H H H"},
    {"mnuCertCounty", "S H H H H"},
    {"mnuCertDistrict", "S S H H H"},
    {"mnuCertCharter", "S S S H H"},
    {"mnuCertTax", "S H H H S"},
    {"mnuCertSELPA", "S S H S H"},
    {"mnuNew_Sep1s", "S S S H S"},
    {"mnu_CtyLimits", "S H H H H"},
    {"mnu_DstLimits", "S S H H H"},
    {"mnu_CharterLmt", "S S S H H"},
    {"mnu_ROCP", "H H H H H"},
    {"mnuSelpaReports", "S S H S H"},
    {"mnuAB602Report", "S H . S ."},
    {"mnuNPSLCIEstimateReport", "S S . H ."},
    {"mnuInfantEntitlementReport", "S S . S ."},
    {"mnuECPrep", "H H . H ."},
    {"mnuSNFPrintEstimate", "S S . H ."},
    {"mnuSepStatus", "S S H H H"},
    {"mnuStatus", "S S H H H"},
    {"mnuAttendanceStatus", "S S . . ."},
    {"mnuRevenueStatus", "S H . . ."},
    {"mnuSelpaStatus", "S H . . ."},
    {"mnuLEA_COE", "S X X X H"},
    {"mnuLEA_COE_Attendance", "C . . . ."},
    {"mnuLEA_SD", "S S X X H"},
    {"mnuLEA_SD_Attendance", "S C . . ."},
    {"mnuLEA_Charter", "S S S H H"},
    {"mnuLEA_Charter_Attendance", "S S C . ."},
    {"mnuLEA_COE_Auditor", "S H H H S"},
    {"mnuTAX_SD", "S . . . C"},
    {"mnuSELPA", "S S H C H"},
    {"mnuTools_Sep1", "H H H H H"},
    {"mnuTools_ContactInfo", "S S S S H"},
    {"mnuTools_Sep2", "S S H H H"},
    {"mnuSchoolFundingModel", "S S H H H"},
    {"mnuCountyNSS", "S H H H H"},
    {"mnuBatchProcess", "S S S H H"},
    {"mnuSELPACalc", "S S H S H"},
    {"AB602", "S H . S ."},
    {"mnu_NPSLCIEstimate", "S S . H ."},
    {"mnu_InfantEntitlement", "S S . S ."},
    {"mnuECPCalc", "H H . H ."},
    {"mnuSNFEstimate", "S S . H ."},
    {"mnusepRecon", "S H H S H"},
    {"mnusepForeca", "S H H S S"},
    {"mnuTools_Forecasting_Param", "D D D D D"},
    {"mnuUploadCertifiedData", "S H H S H"},
    // Not in the table: shown and enabled for every group.
    {"mnuNew_Import", "S S S S S"},
    {"mnuNew_Print", "S S S S S"},
    {"mnuPeriod", "S S S S S"},
    {"mnuTools_UserInfo", "S S S S S"},
    {"mnuReconciliation", "S S S S S"},
    {"mnuTools_Forecasting", "S S S S S"},
    {"mnuHelp_About", "S S S S S"},
};

// The int parameter is an index into kSampleContacts and into the codes of kStartMenus, not a user
// group.
class LogonGroupTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(LogonGroupTest, LogonShowsTheMenusOfTheContactsGroup)
{
    const ContactCase& c = kSampleContacts[GetParam()];
    frmMain* main = logOnAs(QLatin1String(c.name));
    // An ASSERT rather than an EXPECT, because the pointer is dereferenced from here on.
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(visibleLogon(), nullptr) << "the logon screen closes";
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(gGlobalParam.Username, QLatin1String(c.name));
    // Right after logon both group fields must hold the contact's own group, and the GParam
    // reached through the main window must agree with the global one.
    EXPECT_EQ(gGlobalParam.LogonUserGroup, c.group);
    EXPECT_EQ(gGlobalParam.UserGroup, c.group);
    EXPECT_EQ(main->GParam.LogonUserGroup, c.group);
    EXPECT_EQ(main->lblLeaList()->text(), QLatin1String(c.listCaption));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Tallyvane MAIN MENU \\ FY 2003-04 \\ P-1"));
    EXPECT_EQ(main->statusPanel(2)->text(), QLatin1String(c.name));
    EXPECT_EQ(main->statusPanel(3)->text(), QStringLiteral("FY 2003-04  P-1"));
    EXPECT_EQ(main->statusPanel(4)->text(), QStringLiteral("Certification"));

    const MainMenus& menus = main->menus();
    for (const MenuExpectation& e : kStartMenus) {
        // For "S S X X H" and parameter 2 this gives "X". A string with fewer than five codes
        // would make at() go out of range.
        const QString code = QString::fromLatin1(e.byGroup).split(QLatin1Char(' ')).at(GetParam());
        const QString item = QLatin1String(e.item);
        // The same few expectations run for every row, so without this trace a failure would not
        // tell which menu item and group it belongs to.
        SCOPED_TRACE(item.toStdString() + " for group " + std::to_string(c.group));
        if (code == QLatin1String("."))
            continue;
        // S, C and D all mean visible. "D" then leads to shown, disabled and unchecked; "C" to
        // shown, enabled and checked. For "H" only the hidden state is tested, and its enabled
        // state is left open, whereas "X" also demands that the item is disabled.
        const bool shown = code == QLatin1String("S") || code == QLatin1String("C") || code == QLatin1String("D");
        EXPECT_EQ(menus.isVisible(item), shown);
        if (code == QLatin1String("S") || code == QLatin1String("C")) {
            EXPECT_TRUE(menus.isEnabled(item));
        }
        if (code == QLatin1String("X") || code == QLatin1String("D")) {
            EXPECT_FALSE(menus.isEnabled(item));
        }
        // The check mark is compared for visible items only, so a hidden item may hold either
        // state.
        if (shown) {
            EXPECT_EQ(menus.isChecked(item), code == QLatin1String("C"));
        }
    }
    // One period item is checked, the one of the period in effect.
    for (const char* period : {"mnuPeriod_P1", "mnuPeriod_P2", "mnuPeriod_Annual", "mnu_PY_P2", "mnu_PY_Annual"})
        EXPECT_EQ(menus.isChecked(QLatin1String(period)), QLatin1String(period) == QLatin1String("mnuPeriod_P1")) << period;
}

// The upper bound is exclusive, giving 0 to 4, one for each row of kSampleContacts. A further
// contact needs a higher bound here and a sixth code in every row of kStartMenus.
INSTANTIATE_TEST_SUITE_P(SampleContacts, LogonGroupTest, ::testing::Range(0, 5));

// The same contact has H for mnuECPrep and mnuECPCalc in kStartMenus, where the period is P-1, so
// it is the annual period that brings the two items up.
TEST_F(ShellTest, CountyOfficeStartingInAnnualSeesTheExtraordinaryCostPoolItems)
{
    // The period number alone does not tell the two annual items apart. With the setting
    // "PY_ANNUAL" the check mark goes to mnu_PY_Annual instead of mnuPeriod_Annual, and the title
    // ends in "Annual Correction".
    gGlobalParam.ReportPeriod = 3;
    gPeriodSetting = QStringLiteral("PY_ANNUAL");
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->menus().isVisible(QStringLiteral("mnuECPrep")));
    EXPECT_TRUE(main->menus().isVisible(QStringLiteral("mnuECPCalc")));
    EXPECT_TRUE(main->menus().isChecked(QStringLiteral("mnu_PY_Annual")));
    EXPECT_FALSE(main->menus().isChecked(QStringLiteral("mnuPeriod_Annual")));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Tallyvane MAIN MENU \\ FY 2003-04 \\ Annual Correction"));
}

TEST_F(ShellTest, LogonFillsTheGlobalContextFromTheContact)
{
    // The values expected after one contact's logon; an empty string means that the field must be
    // empty, not that it is skipped.
    struct Expected {
        const char* contact;
        const char* districtName;
        const char* schoolName;
        const char* auRegion;
        bool selpaAu;
        const char* auName;
    };
    const Expected cases[] = {
        {"Avery Lindqvist", "Tallyvane Sample County Office of Education", "", "", false, ""},
        {"Jordan Okafor", "Cedarbrook Joint Unified", "", "5701", false, ""},
        {"Morgan Tresslar", "Cedarbrook Joint Unified", "Bright Meadow Charter", "", false, ""},
        {"Casey Whitfield", "Tallyvane Sample SELPA", "", "5701", true, "Tallyvane Sample SELPA"},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.contact);
        frmMain* main = logOnAs(QLatin1String(e.contact));
        ASSERT_NE(main, nullptr);
        // A reference, so the expectations read the global as this logon left it.
        const clsGlobalParam& g = gGlobalParam;
        EXPECT_EQ(g.DistrictName, QLatin1String(e.districtName));
        EXPECT_EQ(g.UserDistrictName, QLatin1String(e.districtName));
        EXPECT_EQ(g.LogonDistrictName, QLatin1String(e.districtName));
        EXPECT_EQ(g.EditSchoolName, QLatin1String(e.schoolName));
        EXPECT_EQ(g.AURegion, QLatin1String(e.auRegion));
        EXPECT_EQ(g.bSelpaAu, e.selpaAu);
        EXPECT_EQ(g.AuName, QLatin1String(e.auName));
        // False for all four contacts with the sample rows as they stand; the next test changes
        // AU_COUNTY to turn it on.
        EXPECT_FALSE(g.bDifferentSelpaLocation);
        EXPECT_EQ(g.CountyName, QStringLiteral("Tallyvane Sample"));
        EXPECT_EQ(g.LogonCountyID, 57);
        EXPECT_EQ(g.lnglogonCounty, 57);
        EXPECT_EQ(g.PeriodText, QStringLiteral("P-1"));
        // Compared with each other instead of with a fixed number, as the two must agree whichever
        // contact is logged on.
        EXPECT_EQ(g.LogonDistrictID, g.DistrictID);
        logOut();
    }
    // Four logons and logouts must not end the program; only the Exit button is expected to raise
    // this count, in a later test.
    EXPECT_EQ(m_endCalls, 0);
}

// Changes the sample data so that the unit lies in another county than the contact's 57, which
// must set bDifferentSelpaLocation.
TEST_F(ShellTest, LogonGivesTheCountySuperintendentAndTheSelpaUnitOfAnotherCounty)
{
    tv::Connection& db = m_db->connection();
    // The district and school are 0, and for this group 2 contact the logon must then show "County
    // Superintendent" as the district name.
    db.execute("insert into CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE, FISCAL_YEAR) "
               "values ('Dana Superintendent', 2, 57, 0, 0, '5305550100', 2003)");
    // Two different counties are written, 41 here and 12 on the rows of LEA_TYPE 2, so that the
    // number found in AuCountyId shows which row it was taken from. Dana's logon must give 12.
    db.execute("update qor_leas set AU_COUNTY = 41 where SCHOOL_DISTRICT_ID = 72630 and LEA_TYPE = 3");
    db.execute("update qor_leas set AU_COUNTY = 12 where LEA_TYPE = 2");

    ASSERT_NE(logOnAs(QStringLiteral("Dana Superintendent")), nullptr);
    EXPECT_EQ(gGlobalParam.DistrictName, QStringLiteral("County Superintendent"));
    EXPECT_TRUE(gGlobalParam.bDifferentSelpaLocation);
    EXPECT_EQ(gGlobalParam.AuCountyId, 12);
    logOut();

    ASSERT_NE(logOnAs(QStringLiteral("Jordan Okafor")), nullptr);
    // The flag is set for this contact too, yet AuCountyId must be 0: neither the 41 written above
    // nor the 12 of the logon before.
    EXPECT_TRUE(gGlobalParam.bDifferentSelpaLocation);
    EXPECT_EQ(gGlobalParam.AuCountyId, 0);
}

TEST_F(ShellTest, CorrectedP2TurnsIntoAnnualOnlyForSelpaAndAuditorLogons)
{
    // The contact that logs on with period 2 and "PY_P2", and the period, setting and text that
    // must stand afterwards.
    struct Case {
        const char* contact;
        int period;
        const char* setting;
        const char* text;
    };
    const Case cases[] = {
        {"Casey Whitfield", 3, "3", "Annual"},
        {"Riley Castellanos", 3, "3", "Annual"},
        {"Jordan Okafor", 2, "PY_P2", "P-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact);
        // Both globals are set anew in each round because the logon can rewrite them. Casey's
        // leaves period 3 and setting "3", and without the reset the next contact would start from
        // those and not from the corrected P-2.
        gGlobalParam.ReportPeriod = 2;
        gPeriodSetting = QStringLiteral("PY_P2");
        frmMain* main = logOnAs(QLatin1String(c.contact));
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(gGlobalParam.ReportPeriod, c.period);
        EXPECT_EQ(gPeriodSetting, QLatin1String(c.setting));
        EXPECT_EQ(gGlobalParam.PeriodText, QLatin1String(c.text));
        EXPECT_TRUE(setting(QStringLiteral("Period")).isEmpty()) << "logon does not save the setting";
        logOut();
    }
    // Other letters are not the corrected setting.
    gGlobalParam.ReportPeriod = 2;
    // Casey is the contact whose "PY_P2" turned into period 3 above, so a period that stays at 2
    // here shows that the comparison is case-sensitive.
    gPeriodSetting = QStringLiteral("py_p2");
    ASSERT_NE(logOnAs(QStringLiteral("Casey Whitfield")), nullptr);
    EXPECT_EQ(gGlobalParam.ReportPeriod, 2);
    logOut();
    // A period of 0 does not survive the logon: it becomes 1, shown as "P-1".
    gGlobalParam.ReportPeriod = 0;
    ASSERT_NE(logOnAs(QStringLiteral("Jordan Okafor")), nullptr);
    EXPECT_EQ(gGlobalParam.ReportPeriod, 1);
    EXPECT_EQ(gGlobalParam.PeriodText, QStringLiteral("P-1"));
}

TEST_F(ShellTest, LogonWithoutAContactAsksForOne)
{
    frmLogon* logon = tv::showLogon();
    // An empty box and a name that is not in the list must be treated alike, both on the same open
    // screen.
    for (const QString& typed : {QString(), QStringLiteral("Nobody Here")}) {
        // The record of prompts grows from round to round, so it is emptied for the size check
        // below to count this click alone.
        prompts().asked.clear();
        logon->dcmUser()->lineEdit()->setText(typed);
        QTest::mouseClick(logon->cmdLogon(), Qt::LeftButton);
        ASSERT_EQ(prompts().asked.size(), 1);
        EXPECT_EQ(prompts().asked[0].text, QStringLiteral("Please select Username"));
        EXPECT_EQ(prompts().asked[0].title, QStringLiteral("Tallyvane"));
        EXPECT_EQ(frmMain::instance(), nullptr);
        EXPECT_TRUE(logon->isVisible());
    }
    // A database without contacts: an empty list.
    m_db->connection().execute("delete from CONTACTS");
    // The screen is closed and shown again so that its list is filled from the emptied table.
    logon->close();
    logon = tv::showLogon();
    EXPECT_EQ(logon->dcmUser()->count(), 0);
}

TEST_F(ShellTest, ContactListHasOneEntryPerContactWithAKnownCounty)
{
    // This contact belongs to county 12 and must be missing from the list below, although its
    // other columns are filled like those of a usual contact.
    m_db->connection().execute("insert into CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR) "
                               "values ('Alex Elsewhere', 3, 12, 1, 0, 2003)");
    frmLogon* logon = tv::showLogon();
    QStringList listed;
    for (int i = 0; i < logon->dcmUser()->count(); ++i)
        listed << logon->dcmUser()->itemText(i);
    // Compares the whole list, so it fixes the alphabetical order and the absence of duplicates
    // along with the names.
    EXPECT_EQ(listed, QStringList({"Avery Lindqvist", "Casey Whitfield", "Dana Whitcombe", "Jordan Okafor",
                                   "Morgan Ellery", "Morgan Tresslar", "Riley Castellanos", "Sam Rowanbeck"}));
    EXPECT_EQ(logon->windowTitle(), QStringLiteral("Logon"));
    EXPECT_EQ(logon->lblFiscalYear()->text(), QStringLiteral("2003 - 04"));
    EXPECT_EQ(logon->lblVersion()->text(), QStringLiteral("Version 2003-") + tv::shownVersionText());
    EXPECT_TRUE(logon->cmdLogon()->isDefault());
}

TEST_F(ShellTest, TheUserBoxShowsEveryListedNameWhole)
{
    // Two long names test the width, and two short ones add wide letters such as M and w. All
    // belong to county 57, so they are listed.
    for (const char* name : {"Bartholomew Wolfgang Merriweather-Whitmore", "Wilhelmina Montgomery-Wadsworth",
                             "Mwajuma Mwangi", "Lu Mo"})
        m_db->connection().execute("insert into CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                   "FISCAL_YEAR) values (?, 3, 57, 72630, 0, 2003)",
                                   {QString::fromLatin1(name)});
    frmLogon* logon = tv::showLogon();
    // Widths are measured only after the window is really on screen, since the layout may not have
    // its final sizes before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logon));
    // As wide as it asks to be, as a desktop wider than the tests' small screen lets it be.
    logon->resize(logon->sizeHint());
    // Lets the layout act on the new size before the width of the line edit is read.
    QApplication::processEvents();
    QLineEdit* box = logon->dcmUser()->lineEdit();
    const QFontMetrics metrics(box->font());
    // The line edit keeps a margin of two pixels on either side of its text.
    const int room = box->contentsRect().width() - 4;
    // The sample data lists 8 contacts and the inserts add 4. Fewer than 12 would mean that the
    // loop passes without having measured the new names.
    ASSERT_GE(logon->dcmUser()->count(), 12);
    for (int i = 0; i < logon->dcmUser()->count(); ++i) {
        const QString name = logon->dcmUser()->itemText(i);
        EXPECT_LE(metrics.horizontalAdvance(name), room) << "the box cuts " << name.toStdString();
    }
}

// Before: a step that found nothing or failed kept the value of the previous logon in the run,
// so a district user could carry the charter school name of the user before.
TEST_F(ShellTest, LogonLeavesNothingOfTheLogonBefore)
{
    // The order of the logons matters, as each contact fills something that the next must find
    // empty: Casey sets AURegion and AuName, Morgan sets EditSchoolName, and Jordan has no school.
    ASSERT_NE(logOnAs(QStringLiteral("Casey Whitfield")), nullptr);
    // Asserted first, because the later check for an empty region would prove nothing if it had
    // never been filled.
    ASSERT_EQ(gGlobalParam.AURegion, QStringLiteral("5701"));
    logOut();
    ASSERT_NE(logOnAs(QStringLiteral("Morgan Tresslar")), nullptr);
    ASSERT_EQ(gGlobalParam.EditSchoolName, QStringLiteral("Bright Meadow Charter"));
    EXPECT_TRUE(gGlobalParam.AURegion.isEmpty());
    EXPECT_TRUE(gGlobalParam.AuName.isEmpty());
    logOut();
    ASSERT_NE(logOnAs(QStringLiteral("Jordan Okafor")), nullptr);
    EXPECT_TRUE(gGlobalParam.EditSchoolName.isEmpty());
    logOut();

    // The LEA table is gone after the list was read: each look-up is reported, and Ignore leaves
    // its members empty rather than those of the logon before.
    frmLogon* logon = tv::showLogon();
    // Done while the screen is open and already has its list. That is why the name is typed and
    // the button clicked by hand here instead of through logOnAs.
    m_db->connection().execute("alter table qor_leas rename to qor_leas_away");
    // Each error report is answered with Ignore, which lets the logon carry on to the main window
    // asserted below.
    prompts().setDefault(tv::PromptButton::Ignore);
    prompts().asked.clear();
    logon->dcmUser()->lineEdit()->setText(QStringLiteral("Casey Whitfield"));
    QTest::mouseClick(logon->cmdLogon(), Qt::LeftButton);
    ASSERT_NE(frmMain::instance(), nullptr);
    // Counts the prompts titled "Exception"; each comparison adds 1 or 0. The check asks for at
    // least 3, so further failing look-ups do not break it.
    int reports = 0;
    for (const auto& a : prompts().asked)
        reports += a.title == QLatin1String("Exception");
    EXPECT_GE(reports, 3);
    // The user name is still set, since it does not depend on the missing table. DistrictName and
    // AURegion do, and must be empty.
    EXPECT_EQ(gGlobalParam.Username, QStringLiteral("Casey Whitfield"));
    EXPECT_TRUE(gGlobalParam.DistrictName.isEmpty());
    EXPECT_TRUE(gGlobalParam.AURegion.isEmpty());
    EXPECT_FALSE(gGlobalParam.bSelpaAu);
    // Gives the table its own name back before the test ends.
    m_db->connection().execute("alter table qor_leas_away rename to qor_leas");
}

TEST_F(ShellTest, ModeTextIsEmptiedInCertificationAndShownInTheOtherModes)
{
    // Stands for text left over from another mode; showing the screen in certification mode must
    // clear it.
    ModeText = QStringLiteral("Reconciliation Mode");
    frmLogon* logon = tv::showLogon();
    EXPECT_TRUE(ModeText.isEmpty());
    EXPECT_EQ(logon->titleLabel()->text(), QStringLiteral("Tallyvane"));
    // Kept as the measure for the second screen, whose longer title must not make it wider.
    const int certificationWidth = logon->width();
    logon->close();

    // Mode, contact name and mode text are set before showLogon, as the screen takes them up when
    // it is shown.
    gGlobalParam.ForecastingMode = true;
    // Would be a valid choice from the list. In forecasting mode it must be neither selected in
    // the box nor left in the global.
    strNewContactName = QStringLiteral("Jordan Okafor");
    ModeText = QStringLiteral("Forecasting Mode 2003 - 04");
    logon = tv::showLogon();
    EXPECT_EQ(logon->titleLabel()->text(), QStringLiteral("Tallyvane") + QString(33, ' ') + "Forecasting Mode 2003 - 04");
    // The blanks once widened the window and cut the mode text to "Fc": it wraps below the title.
    QCoreApplication::processEvents();
    EXPECT_EQ(logon->width(), certificationWidth);
    const QLabel* title = logon->titleLabel();
    // For a wrapping label the minimum width is that of its longest unbreakable piece, so a
    // narrower label would cut a word. The next check uses heightForWidth, the height that the
    // wrapped lines need at the present width.
    EXPECT_LE(title->minimumSizeHint().width(), title->width()) << "the title is cut";
    EXPECT_GE(title->height(), title->heightForWidth(title->width())) << "the wrapped lines are cut";
    EXPECT_TRUE(logon->dcmUser()->currentText().isEmpty()) << "no contact is chosen in another mode";
    EXPECT_TRUE(strNewContactName.isEmpty());
}

TEST_F(ShellTest, GetLatestOpensTheLatestDataWindowOverTheLogonAndExitEndsTheProgram)
{
    frmLogon* logon = tv::showLogon();
    QTest::mouseClick(logon->cmdGetLatest(), Qt::LeftButton);
    // Opening the window is recorded under its name, and no message may come with it.
    EXPECT_EQ(prompts().dialogsShown, QStringList{QStringLiteral("frmUpdateCDS")});
    EXPECT_TRUE(askedTexts().isEmpty());
    EXPECT_TRUE(logon->isVisible());

    QTest::mouseClick(logon->cmdExit(), Qt::LeftButton);
    // Objects released with deleteLater go away only when their DeferredDelete event is handled.
    // No event loop runs here, so those events are delivered by hand before the state is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_endCalls, 1);
    EXPECT_EQ(visibleLogon(), nullptr);
    // Passes when there is no gAdoUtils at all as well as when it exists with its connection
    // closed.
    EXPECT_FALSE(gAdoUtils && gAdoUtils->isOpen());
}

TEST_F(ShellTest, EnterAfterGetLatestLogsOnInsteadOfOpeningItAgain)
{
    frmLogon* logon = tv::showLogon();
    QTest::keyClicks(logon->dcmUser()->lineEdit(), QStringLiteral("Jordan Okafor"));
    // The button gets the focus and is pressed with Space, the situation in which a following
    // Enter could press the same button again.
    logon->cmdGetLatest()->setFocus();
    QTest::keyClick(logon->cmdGetLatest(), Qt::Key_Space);
    ASSERT_EQ(prompts().dialogsShown, QStringList{QStringLiteral("frmUpdateCDS")});
    // Enter goes to whatever widget has the focus after the dialog, as it would for a user, and to
    // the window itself if none has.
    QWidget* focused = logon->focusWidget();
    QTest::keyClick(focused ? focused : logon, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Still a single entry: a second opening would have added another frmUpdateCDS to the list.
    EXPECT_EQ(prompts().dialogsShown, QStringList{QStringLiteral("frmUpdateCDS")});
    EXPECT_NE(frmMain::instance(), nullptr);
    EXPECT_EQ(visibleLogon(), nullptr);
}

TEST_F(ShellTest, NewUserLeavesTheLogonForTheEditorAndComesBack)
{
    frmLogon* logon = tv::showLogon();
    QTest::mouseClick(logon->cmdNewUser(), Qt::LeftButton);
    // Completes the pending deletion of closed windows, so that visibleLogon below does not meet a
    // screen that is on its way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmNewUser* editor = visibleEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(strUserMode, QStringLiteral("New User"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("New User"));
    EXPECT_EQ(visibleLogon(), nullptr);
    tvtest::expectReadable(*editor, QStringLiteral("new_user"));

    QTest::mouseClick(editor->cmdCancel(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The screen is looked up again; the earlier logon pointer is not used once the deferred
    // deletions have run.
    frmLogon* again = visibleLogon();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->dcmUser()->currentText().isEmpty());
    EXPECT_EQ(visibleEditor(), nullptr);
}

TEST_F(ShellTest, EnterInTheContactListLogsOn)
{
    frmLogon* logon = tv::showLogon();
    // Keys for the contact name go to the line edit inside the combo box, while Escape is sent to
    // the window itself.
    QWidget* focus = logon->dcmUser()->lineEdit();
    QTest::keyClicks(focus, QStringLiteral("Riley Castellanos"));
    QTest::keyClick(logon, Qt::Key_Escape);
    EXPECT_TRUE(logon->isVisible()) << "Esc does not close the logon screen";
    QTest::keyClick(focus, Qt::Key_Return);
    ASSERT_NE(frmMain::instance(), nullptr);
    EXPECT_EQ(gGlobalParam.LogonUserGroup, 7);
}

} // namespace

// Loads a latest-data file that marks one LEA as closed, then checks that contacts of that LEA are
// stopped with a message and that a contact of another LEA still gets in.
TEST_F(ShellTest, AContactWhoseLeaGetLatestClosedIsRefusedAtLogon)
{
    // The fault: such a contact logged on into a main window that listed nothing and said nothing.
    tv::Connection& db = m_db->connection();
    // Becomes the data line of the file: the table name first, then one value for each column in
    // the order the database reports them.
    QStringList fields{QStringLiteral("qor_leas")};
    for (const tv::ColumnInfo& col : db.columns(QStringLiteral("qor_leas"))) {
        const QHash<QString, QString> values{{"FISCAL_YEAR", "2003"}, {"COUNTY_ID", "57"}, {"SCHOOL_DISTRICT_ID", "10577"},
                                             {"SCHOOL_ID", "0"},      {"LEA_TYPE", "2"},    {"STAT_TYPE", "CLOSED"}};
        // The column name is put in upper case to match the keys. A column that is not among them
        // yields an empty string, which still takes its place so that later values stay under
        // their own columns.
        fields << values.value(col.name.toUpper());
    }
    // The file consists of a title line, a line with the table and FISCAL_YEAR, the data line, a
    // blank line and the closing "End,", with CRLF line ends throughout.
    const QByteArray file = "Latest reference lists of 12/01/2003\r\nqor_leas,FISCAL_YEAR\r\n" + fields.join(',').toUtf8() +
                            "\r\n\r\nEnd,\r\n";
    const auto loaded = tv::exchange::loadLatestData(db, file, [](const QString&) { return true; });
    // Stops here with the line and reason given by the loader, since the logons below mean nothing
    // if the LEA was not closed.
    ASSERT_TRUE(loaded.loaded) << loaded.line << ": " << loaded.reason.toStdString();

    struct Case {
        const char* contact;
        bool refused;
    };
    // The first two contacts have different groups but the same LEA 10577-0, so both are refused.
    // Jordan stands last because a successful logon is not followed by logOut in this loop.
    for (const Case& c : {Case{"Avery Lindqvist", true}, Case{"Riley Castellanos", true}, Case{"Jordan Okafor", false}}) {
        SCOPED_TRACE(c.contact);
        prompts().asked.clear();
        frmMain* main = logOnAs(QLatin1String(c.contact));
        if (!c.refused) {
            EXPECT_NE(main, nullptr);
            EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join("|").toStdString();
            continue;
        }
        // On a refusal logOnAs gives back no main window, and the single message must name the
        // contact and the LEA.
        EXPECT_EQ(main, nullptr);
        EXPECT_EQ(askedTexts(), QStringList{QLatin1String(c.contact) +
                                            " cannot log on: the LEA 10577-0 Tallyvane Sample County Office of "
                                            "Education is closed.\nChoose another contact, or add one with New User."});
        // The logon screen stays open with the refused name still in the box, so another contact
        // can be chosen at once.
        frmLogon* logon = visibleLogon();
        ASSERT_NE(logon, nullptr);
        EXPECT_EQ(logon->dcmUser()->currentText(), QLatin1String(c.contact));
    }
}
