/*
 * Checks that the items a mode greys stay greyed through print runs and entry screens, and that
 * work a mode does not serve is refused even when it is started past the menu. The first test
 * compares snapshots of the enabled states; the second calls launch targets and click handlers
 * directly. Both change modes through enter, which makes the user's clicks. Forecasting and
 * reconciliation log the user out on the way, so a window pointer from before such a switch must
 * be replaced by the one enter or logOn returns.
 */
#include "GridsTestSupport.h"

#include "../printing/PrintingTestSupport.h"
#include "core/DatabaseBuilder.h"
#include "core/SettingsStore.h"
#include "core/clsMyAdoUtils.h"
#include "shell/LaunchTargets.h"
#include "shell/ModeSwitches.h"
#include "shell/frmReconciliation.h"

#include <QDir>
#include <QFileDialog>
#include <QMap>

namespace {

using shelltest::HostScope;

const char kContact[] = "Avery Lindqvist";  // the county office: every run below is offered to it

enum class Mode { Certification, Corrections, Forecasting, Reconciliation };

// Every item's enabled state, by name.
QMap<QString, bool> enabledStates(const MainMenus& menus)
{
    QMap<QString, bool> states;
    for (const QString& name : menus.names())
        if (!menus.isSeparator(name))
            states.insert(name, menus.isEnabled(name));
    return states;
}

// The items whose state differs, with the state they have now.
QStringList changed(const QMap<QString, bool>& before, const QMap<QString, bool>& now)
{
    QStringList out;
    // Walks the earlier snapshot, so an item found only in the later one is not reported. One that
    // has since vanished reads as false and shows up as greyed if it was enabled. An entry looks
    // like "mnuNew_Import enabled".
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (now.value(it.key()) != it.value())
            out << it.key() + (now.value(it.key()) ? QStringLiteral(" enabled") : QStringLiteral(" greyed"));
    return out;
}

class MenuAvailabilityTest : public shelltest::RunLogTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it read m_db. The saved path is also
        // the database leave() expects to be open at the end.
        RunLogTest::SetUp();
        tv::SettingsStore::save(QStringLiteral("Database"), m_db->path());
        gGlobalParam.BasePath = m_db->folder();
    }

    // Logs on, switches to the mode as the user does and logs on again where the switch logs out.
    frmMain* enter(Mode mode)
    {
        // A failed logon gives null, which the callers assert on before they use the window.
        frmMain* main = logOn(kContact);
        if (!main)
            return nullptr;
        switch (mode) {
        case Mode::Certification: return main;
        // Corrections are a choice of period, so the window and the logon stay and no second logon
        // follows.
        case Mode::Corrections:
            choose("mnu_PY_P2");
            return main;
        case Mode::Forecasting: choose("mnuFY0"); break;
        case Mode::Reconciliation: {
            // The file is created before it is chosen, so that the switch has a database to open.
            const QString recon = QDir(m_db->folder()).filePath(QStringLiteral("Reconciled/rezara_recon.db"));
            tv::createDatabase(recon, true);
            chooseReconciliationFile(recon);
            break;
        }
        }
        // The switch has logged out. The old window's deferred deletion is carried out before the
        // second logon opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return logOn(kContact);
    }

    // Back to certification mode as the user goes back, logged out.
    void leave(Mode mode)
    {
        switch (mode) {
        case Mode::Certification: break;
        case Mode::Corrections: choose("mnuPeriod_P1"); break;
        // The same item enters and leaves forecasting: choosing the checked year again switches
        // the mode off.
        case Mode::Forecasting: choose("mnuFY0"); break;
        case Mode::Reconciliation: choose("mnuReconciliation"); break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Certification and corrections still have their window here and are logged out by hand;
        // the other two modes were logged out by the switch itself.
        if (frmMain::instance())
            logOut();
        // Matters most after reconciliation, which worked on a database of its own: the next mode
        // has to start from the original file.
        EXPECT_EQ(gAdoUtils->databaseFile(), m_db->path());
    }

    // The district list with Larkspur Hollow and form 21 marked, the LEA chosen.
    void markAnLeaAndAForm()
    {
        // The order counts: the list is switched before its rows are marked, and an LEA is picked
        // before the form because the forms list waits for one.
        choose("mnuLEA_SD_Attendance");
        markDistricts({72610});
        press(grids().leaGrid(), 0, -1);
        press(grids().formsGrid(), formRow(QStringLiteral("ATT_SD")), 0);
    }
};

// A print run or an entry screen disables the main window and enables it again; enabling it makes
// no submenu usable that the mode greys (Import and Export in forecasting mode, Forecasting
// Parameters in certification mode, Forecasting in reconciliation mode).
TEST_F(MenuAvailabilityTest, NoRunMakesAnItemUsableThatTheModeGreyed)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    int opened = 0;
    // Takes the place of the ATT_SD entry screen and counts its openings across the four modes.
    HostScope host("ATT_SD", [&](clsGlobalParam&, QWidget*) { ++opened; });
    const struct {
        const char* name;
        std::function<void()> run;
    } runs[] = {
        {"Reports", [] { choose("mnuNew_Reports"); }},
        {"Blank Reports", [] { choose("mnuNew_BlankReports"); }},
        {"an entry screen", [] { press(grids().formsGrid(), formRow(QStringLiteral("ATT_SD")), -1); }},
        {"the batch", [] { choose("mnuBatchProcess"); }},
    };
    const struct {
        Mode mode;
        const char* name;
        QStringList greyed;  // some of what the mode greys
    } modes[] = {
        {Mode::Certification, "certification", {"mnuTools_Forecasting_Param"}},
        {Mode::Corrections, "corrections", {"mnuTools_Forecasting_Param"}},
        {Mode::Forecasting, "forecasting", {"mnuNew_Import", "mnuNew_Export", "mnuNew_BlankReports", "mnuReconciliation"}},
        {Mode::Reconciliation, "reconciliation", {"mnuNew_Import", "mnuNew_Export", "mnuTools_Forecasting",
                                                  "mnuTools_Forecasting_Param"}},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        frmMain* main = enter(m.mode);
        ASSERT_NE(main, nullptr);
        // This snapshot remains the base for all runs in the mode, so a change made by one run
        // cannot become the starting point of the next.
        const QMap<QString, bool> afterSwitch = enabledStates(main->menus());
        // Without this check an item that was usable from the start would compare as unchanged and
        // pass.
        for (const QString& item : m.greyed)
            EXPECT_FALSE(afterSwitch.value(item)) << item.toStdString();
        markAnLeaAndAForm();
        // Compared before the first run, so that a change caused by marking rows is not blamed on
        // printing.
        EXPECT_EQ(changed(afterSwitch, enabledStates(main->menus())), QStringList());
        for (const auto& r : runs) {
            SCOPED_TRACE(r.name);
            r.run();
            // Handles events a run has left posted, so that a late change of the menus is seen as
            // well.
            QCoreApplication::processEvents();
            ASSERT_EQ(frmMain::instance(), main);
            EXPECT_TRUE(main->isEnabled());
            EXPECT_EQ(changed(afterSwitch, enabledStates(main->menus())), QStringList());
        }
        leave(m.mode);
    }
    EXPECT_EQ(opened, 4) << "one entry screen in each mode";
}

TEST_F(MenuAvailabilityTest, WorkAModeDoesNotServeRefusesWhereverItIsStartedAndSaysTheWayBack)
{
    const QString certifiedOnly = " cannot be used in forecasting mode: it works in certification mode only. To leave "
                                  "forecasting mode, choose the checked year under Tools > Forecasting again.";
    frmMain* main = enter(Mode::Forecasting);
    ASSERT_NE(main, nullptr);
    prompts().asked.clear();
    prompts().dialogsShown.clear();
    // Called directly because the greyed menu would otherwise hide whether the work itself
    // refuses. The result is true even for a refusal, so the empty list of shown dialogs is what
    // proves that nothing opened.
    for (const char* target : {"frmImport", "frmExport", "frmImportAscii", "frmTransfer"})
        EXPECT_TRUE(tv::openLaunchTarget(QLatin1String(target), {&main->GParam, QString(), main}));
    main->modeSwitches().mnuReconciliation_Click();
    EXPECT_EQ(askedTexts(), (QStringList{"Importing Certified Data" + certifiedOnly,
                                         "Exporting Certified Data" + certifiedOnly,
                                         "Importing ASCII Data" + certifiedOnly,
                                         "Uploading Certified Data" + certifiedOnly,
                                         "Reconciliation cannot be used in forecasting mode: it starts from certification "
                                         "mode. To leave forecasting mode, choose the checked year under Tools > "
                                         "Forecasting again."}));
    EXPECT_TRUE(prompts().dialogsShown.isEmpty()) << prompts().dialogsShown.join('|').toStdString();
    EXPECT_TRUE(gGlobalParam.ForecastingMode);
    EXPECT_EQ(frmMain::instance(), main);

    // The step the refusal names: back in certification mode the import opens.
    choose("mnuFY0");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gGlobalParam.ForecastingMode);
    // Leaving forecasting logged out and deleted the window, so main has to be set anew before
    // GParam is used again.
    main = logOn(kContact);
    ASSERT_NE(main, nullptr);
    prompts().asked.clear();
    prompts().dialogsShown.clear();
    EXPECT_TRUE(tv::openLaunchTarget(QStringLiteral("frmImport"), {&main->GParam, QString(), main}));
    EXPECT_EQ(prompts().dialogsShown, QStringList{"frmImport"});
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();

    // The forecasting parameters outside forecasting, and forecasting started in reconciliation mode.
    main->modeSwitches().mnuParam_Click();
    EXPECT_EQ(askedTexts(), QStringList{"State Parameters cannot be used in certification mode: it works in forecasting "
                                        "mode only. To enter forecasting mode, choose a year under Tools > Forecasting."});
    // enter logs on by itself and starts from certification mode, so the current logon is ended
    // first.
    logOut();
    main = enter(Mode::Reconciliation);
    ASSERT_NE(main, nullptr);
    prompts().asked.clear();
    main->modeSwitches().mnuFY_Click(0);
    EXPECT_TRUE(gGlobalParam.ReconciliationMode);
    EXPECT_FALSE(gGlobalParam.ForecastingMode);
    // An accepted switch would have logged out; the same window still being there shows that the
    // refusal came before anything was changed.
    EXPECT_EQ(frmMain::instance(), main);
    EXPECT_EQ(askedTexts(), QStringList{"Forecasting cannot be used in reconciliation mode: it starts from certification "
                                        "mode. To leave reconciliation mode, choose Tools > Reconciliation again."});
}

} // namespace
