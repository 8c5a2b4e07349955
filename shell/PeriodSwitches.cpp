/*
 * Switches the main window between reporting periods, each menu item being a row of one table. A
 * menu press goes through choose, which finds the row and hands it to the normal or the corrected
 * switch. Both set the period first, since the refreshes, the saved settings and the component
 * check that follow come after it and work on shared state. Their work is cut into separately
 * guarded steps, so a step that fails is reported and the later ones, which enable the window
 * again, still run.
 */
#include "shell/PeriodSwitches.h"

#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/frmWait.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "shell/MainLists.h"
#include "shell/MainMenus.h"
#include "shell/frmMain.h"

#include <stdexcept>

// Period numbers repeat: mnuPeriod_P2 and mnu_PY_P2 are both 2, so the item name, not the number,
// identifies a row.
const PeriodSwitches::Choice PeriodSwitches::kChoices[5] = {
    {"mnuPeriod_P1", 1, "P-1", "1", false},
    {"mnuPeriod_P2", 2, "P-2", "2", false},
    {"mnuPeriod_Annual", 3, "Annual", "3", false},
    {"mnu_PY_P2", 2, "P-2", "PY_P2", true},
    {"mnu_PY_Annual", 3, "Annual", "PY_ANNUAL", true},
};

namespace {
const QString kModule = QStringLiteral("frmMain");
const char* const kEcpItems[] = {"mnuECPrep", "mnuECPCalc"};
} // namespace

void PeriodSwitches::install(MainMenus& menus)
{
    for (const Choice& c : kChoices) {
        const QString item = QLatin1String(c.item);
        // The handler holds its own copy of the name, as it runs long after the loop.
        menus.setHandler(item, [this, item] { choose(item); });
    }
}

void PeriodSwitches::choose(const QString& item)
{
    for (const Choice& c : kChoices) {
        if (item == QLatin1String(c.item)) {
            if (c.corrected)
                correctedSwitch(c);
            else
                normalSwitch(c);
            return;
        }
    }
    // Reached only with a name that is in no row; nothing has been changed by then.
    throw std::logic_error("no period item " + item.toStdString());
}

// Expects a reference to a row of kChoices itself: the check mark is placed by comparing
// addresses, so a copy would leave all five items cleared.
void PeriodSwitches::setPeriod(const Choice& choice)
{
    gPeriodSetting = QLatin1String(choice.setting);
    for (const Choice& c : kChoices)
        m_window.menus().apply(QLatin1String(c.item), &c == &choice ? MainMenus::Check : MainMenus::Clear);
    // Both contexts must agree, because an entry screen may be opened on the window's own one
    // instead of the global one.
    for (clsGlobalParam* context : {&gGlobalParam, &m_window.GParam}) {
        context->ReportPeriod = choice.period;
        context->PeriodText = QLatin1String(choice.periodText);
    }
}

void PeriodSwitches::normalSwitch(const Choice& choice)
{
    const QString procedure = QLatin1String(choice.item) + QStringLiteral("_Click");
    auto step = [&](const std::function<void()>& fn) { tv::runAction(kModule, procedure, fn); };
    MainMenus& menus = m_window.menus();

    step([&] { m_window.setEnabled(false); });
    step([&] { tv::ShowWaitMsg(QStringLiteral("Please wait...")); });
    step([&] { setPeriod(choice); });
    step([&] {
        // The auditor's tax list has no forms of its own in P-1 and P-2.
        if (choice.period == 3 || !menus.isChecked(QStringLiteral("mnuTAX_SD")))
            m_window.Refresh_Forms_By_Category();
    });
    step([&] { m_window.RefreshTitle(); });
    // Read before the grids are reloaded in the next step, while the list still stands on the
    // user's row.
    step([&] { SavedLeaPosition = m_window.lists().leaPosition(); });
    step([&] { m_window.RefreshTopandBottomGrid(false); });
    step([] { SaveSettings(); });
    // For logon group 2 the two items follow the period just set: choosing Annual (3) shows them,
    // P-1 or P-2 hides them.
    step([&] {
        if (gGlobalParam.LogonUserGroup == 2)
            for (const char* item : kEcpItems)
                menus.apply(QLatin1String(item), gGlobalParam.ReportPeriod == 3 ? MainMenus::Show : MainMenus::Hide);
    });
    step([&] {
        tv::ShowWaitMsg(QString());
        m_window.setEnabled(true);
        m_window.activateWindow();
    });
    // Its answer is not needed: it selects the components and warns about missing ones itself.
    step([] { ComponentStatus(gGlobalParam.ReportYear, gGlobalParam.ReportPeriod); });
}

void PeriodSwitches::correctedSwitch(const Choice& choice)
{
    const QString procedure = QLatin1String(choice.item) + QStringLiteral("_Click");
    auto step = [&](const std::function<void()>& fn) { tv::runAction(kModule, procedure, fn); };
    MainMenus& menus = m_window.menus();

    // The logon's group decides as everywhere else (a SELPA's or county auditor's logon has no
    // P-2 corrections), and so does the list shown.
    if (choice.period == 2 && (!tv::correctionsModeOffered(2, gGlobalParam.LogonUserGroup) ||
                               menus.isChecked(QStringLiteral("mnuSELPA")) || menus.isChecked(QStringLiteral("mnuTAX_SD")))) {
        // Refused before the window is disabled or the period set, so there is nothing to restore.
        tv::showMessage(QStringLiteral("Corrections not applicable for this Period"));
        return;
    }
    step([&] {
        m_window.setEnabled(false);
        tv::ShowWaitMsg(QStringLiteral("Please wait..."));
        tv::ScreenMouseEnabled(false);
    });
    step([&] { setPeriod(choice); });
    step([&] {
        // With mnuTAX_SD checked only mnu_PY_Annual gets this far, and the forms are then left as
        // they are.
        if (!menus.isChecked(QStringLiteral("mnuTAX_SD")))
            m_window.Refresh_Forms_By_Category();
    });
    step([&] { m_window.RefreshTitle(); });
    step([&] {
        SavedLeaPosition = m_window.lists().leaPosition();
        m_window.RefreshTopandBottomGrid(false);
    });
    step([] { SaveSettings(); });
    step([&] {
        tv::ShowWaitMsg(QString());
        tv::ScreenMouseEnabled(true);
        m_window.setEnabled(true);
        m_window.activateWindow();
    });
    step([] { ComponentStatus(gGlobalParam.ReportYear, gGlobalParam.ReportPeriod); });
}
