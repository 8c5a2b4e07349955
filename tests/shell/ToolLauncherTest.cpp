/*
 * Checks what the tool commands of the main menu do, by putting a recorder in place of each launch
 * target they open. A test logs on, triggers a menu item with choose, and reads what the recorder
 * noted while the target counted as open. State after the command returns, such as check marks or
 * the enabled main window, is read from the window itself. Recorders and printer hook point into
 * the fixture, so TearDown has to undo what SetUp registered.
 */
#include "LogonTestSupport.h"

#include "core/clsGlobalParam.h"
#include "printing/ReportModel.h"
#include "printing/ReportRenderer.h"
#include "shell/LaunchTargets.h"
#include "shell/MainMenus.h"
#include "shell/ToolLaunchers.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QHash>
#include <QPushButton>

using shelltest::ShellTest;

namespace {

// What a target saw while it was open.
struct Seen {
    QString target;
    QString reportKind;
    // Compares addresses, not contents: true only if the target was handed the main window's own
    // GParam, so an equal object elsewhere counts as false.
    bool contextCopy = false;
    bool mainEnabled = true;
    // Stays false for an empty report kind, since the kind doubles as the menu item name to look
    // up.
    bool itemChecked = false;
    bool hasParent = false;
};

// SetUp and TearDown both walk this list. Keep each name unique: a second entry would save the
// recorder as the earlier target, and TearDown would then leave a recorder pointing at a destroyed
// fixture.
const char* const kTargets[] = {"frmRevReport",       "frmImportAscii",    "frmImport",        "PrintEntryScreenReports",
                                "frmFEFHFundingModel", "frmFEFHCountyModel", "frmBatch",         "frmAB602",
                                "frmNpsLciEstimate",  "frmInfantEntitlement", "frmECPBP",       "frmSNFEstimate",
                                "frmTransfer",        "frmExport"};

class ToolLauncherTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The hook reads m_printer when it is called, so a test can still change the answer after
        // SetUp.
        tv::report::ReportOutput::setPrinterHooks({[this] { return m_printer; }, {}});
        for (const char* name : kTargets) {
            const QString target = QLatin1String(name);
            // Registering returns the target it replaces, which is kept here for TearDown to put
            // back.
            m_previous[target] = tv::registerLaunchTarget(target, [this, target](const tv::LaunchContext& context) {
                frmMain* main = frmMain::instance();
                Seen seen;
                seen.target = target;
                seen.reportKind = context.reportKind;
                seen.contextCopy = context.globeParam == &main->GParam;
                seen.mainEnabled = main->isEnabled();
                seen.itemChecked = !context.reportKind.isEmpty() && main->menus().isChecked(context.reportKind);
                seen.hasParent = context.parent != nullptr;
                m_seen << seen;
            });
        }
    }
    void TearDown() override
    {
        // The program's own targets come back for the tests that follow.
        for (const char* name : kTargets)
            tv::registerLaunchTarget(QLatin1String(name), m_previous.value(QLatin1String(name)));
        // The hook captured this fixture, so it must go before the fixture does.
        tv::report::ReportOutput::resetPrinterHooks();
        ShellTest::TearDown();
    }
    // The tests read m_seen right after this call, so they count on the command having run to its
    // end by then.
    void choose(const QString& item) { frmMain::instance()->menus().item(item)->trigger(); }

    bool m_printer = true;
    // Grows with each opened target. Loops clear it before each command, so a size of 1 means that
    // this command opened exactly one.
    QVector<Seen> m_seen;
    QHash<QString, tv::LaunchTarget> m_previous;
};

// Without a printer the report screens and the entry-screen report run still open: their prints
// go into a PDF file instead.
TEST_F(ToolLauncherTest, WithoutAPrinterTheReportsStillOpen)
{
    m_printer = false;
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    QStringList items = ToolLaunchers::reportItems();
    // Added by hand because it opens a different target; the items from reportItems all lead to
    // frmRevReport.
    items << QStringLiteral("mnuNew_Reports");
    for (const QString& item : items) {
        SCOPED_TRACE(item.toStdString());
        prompts().asked.clear();
        m_seen.clear();
        choose(item);
        EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
        // Stops the test here if nothing was recorded, as the next lines index the first entry.
        ASSERT_EQ(m_seen.size(), 1);
        EXPECT_EQ(m_seen[0].target,
                  item == QLatin1String("mnuNew_Reports") ? QStringLiteral("PrintEntryScreenReports") : QStringLiteral("frmRevReport"));
        EXPECT_FALSE(main->menus().isChecked(item));
    }
}

TEST_F(ToolLauncherTest, TheReportScreenLearnsItsKindWhileItsItemIsChecked)
{
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    for (const QString& item : ToolLaunchers::reportItems()) {
        SCOPED_TRACE(item.toStdString());
        m_seen.clear();
        choose(item);
        ASSERT_EQ(m_seen.size(), 1);
        EXPECT_EQ(m_seen[0].target, QStringLiteral("frmRevReport"));
        EXPECT_EQ(m_seen[0].reportKind, item);
        // Noted by the recorder during the command, whereas the last check of this loop looks at
        // the menu after it.
        EXPECT_TRUE(m_seen[0].itemChecked);
        EXPECT_TRUE(m_seen[0].contextCopy);
        EXPECT_FALSE(main->menus().isChecked(item)) << "unchecked once the screen has closed";
    }
}

TEST_F(ToolLauncherTest, ThreeLaunchersRefuseAHighlightedCountyOtherThanTheLogonCounty)
{
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    // The LEA list made an LEA of another county current.
    gGlobalParam.CountyID = 56;
    const QStringList guarded{"AB602", "mnuBatchProcess", "mnuNew_ImportASCII"};
    for (const QString& item : ToolLaunchers::items()) {
        SCOPED_TRACE(item.toStdString());
        prompts().asked.clear();
        m_seen.clear();
        choose(item);
        if (guarded.contains(item)) {
            EXPECT_EQ(askedTexts(), QStringList{"Keep your Highlighted County to Logon County and try again."});
            EXPECT_TRUE(m_seen.isEmpty());
        } else {
            EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
            EXPECT_EQ(m_seen.size(), 1);
        }
        // Set again for each item, so a command that changes the current county cannot alter the
        // outcome of the next.
        gGlobalParam.CountyID = 56;
    }
}

TEST_F(ToolLauncherTest, EachTargetGetsTheContextAndMainWindowStateOfItsCommand)
{
    struct Case {
        const char* item;
        bool contextCopy;
        bool mainEnabled;
    };
    // The two flags are independent, and all four combinations occur: mnuNew_ImportASCII has
    // neither, mnuNew_ImportCertified only the context, AB602 only the enabled window,
    // mnu_NPSLCIEstimate both.
    const Case cases[] = {
        {"mnuNew_ImportASCII", false, false},  {"mnuNew_ImportCertified", true, false},
        {"mnuNew_Reports", false, false},      {"mnuSchoolFundingModel", true, false},
        {"mnuBatchProcess", false, true},      {"AB602", false, true},
        {"mnu_NPSLCIEstimate", true, true},    {"mnuUploadCertifiedData", false, true},
        {"mnuNew_ExportCertified", true, true},
    };
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        m_seen.clear();
        choose(QLatin1String(c.item));
        ASSERT_EQ(m_seen.size(), 1);
        EXPECT_EQ(m_seen[0].contextCopy, c.contextCopy);
        EXPECT_EQ(m_seen[0].mainEnabled, c.mainEnabled);
        // A disabled main window would disable a dialog it owned.
        EXPECT_EQ(m_seen[0].hasParent, c.mainEnabled);
        // Holds for commands that disabled the window too: it has to be enabled again once the
        // target returns.
        EXPECT_TRUE(main->isEnabled());
    }
}

TEST_F(ToolLauncherTest, AfterAnImportTheListsAreReloadedOnTheirFirstRowsAndTheFormsListWaits)
{
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    // The row to come back to; it reappears below as "moveLeaTo 3".
    m_lists->position = 3;
    m_lists->calls.clear();
    // Enabled by hand, so that finding both buttons disabled afterwards shows the import did it.
    main->cmdSelection(0)->setEnabled(true);
    main->cmdSelection(1)->setEnabled(true);
    choose(QStringLiteral("mnuNew_ImportASCII"));
    EXPECT_TRUE(m_lists->calls.contains(QStringLiteral("refresh_LEA")));
    const int first = int(m_lists->calls.indexOf(QStringLiteral("moveFormsToFirst")));
    // indexOf gives -1 when the call is absent, which would make the slice below meaningless.
    ASSERT_GE(first, 0);
    // The forms list first, then the LEA list on its first row, then back on the LEA current before.
    EXPECT_EQ(m_lists->calls.mid(first),
              (QStringList{"moveFormsToFirst", "setLeaRow 0", "moveLeaTo 3"}));
    EXPECT_FALSE(main->cmdSelection(0)->isEnabled());
    EXPECT_FALSE(main->cmdSelection(1)->isEnabled());
    EXPECT_TRUE(main->isEnabled());

    // The certified-data import does not go back to the earlier LEA.
    m_lists->calls.clear();
    choose(QStringLiteral("mnuNew_ImportCertified"));
    // The slice runs to the end of the calls, so a trailing "moveLeaTo 3" would fail the
    // comparison.
    EXPECT_EQ(m_lists->calls.mid(m_lists->calls.indexOf(QStringLiteral("moveFormsToFirst"))),
              (QStringList{"moveFormsToFirst", "setLeaRow 0"}));
}

TEST_F(ToolLauncherTest, LaunchersWhoseTargetIsNotBuiltSayItAndChangeNothing)
{
    // An empty function takes the place of each recorder. The earlier targets were saved in SetUp,
    // so TearDown still restores them.
    for (const char* name : kTargets)
        tv::registerLaunchTarget(QLatin1String(name), {});
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    for (const QString& item : ToolLaunchers::items()) {
        SCOPED_TRACE(item.toStdString());
        prompts().asked.clear();
        m_lists->calls.clear();
        choose(item);
        EXPECT_EQ(askedTexts(), QStringList{"This command is not part of this program."});
        EXPECT_FALSE(main->menus().isChecked(item));
        // With no target run, the reload that follows an import must not happen either.
        EXPECT_TRUE(m_lists->calls.isEmpty()) << m_lists->calls.join('|').toStdString();
        EXPECT_TRUE(main->isEnabled());
    }
}

} // namespace
