/*
 * Carries out a switch of the LEA kind from the LEA menu. install() ties each menu item of kKinds
 * to choose(), which finds the item's entry and hands it to run(). run() sets the user group,
 * checks the item and reloads both lists, in that order, because the reload reads the group and
 * the checked item.
 */
#include "shell/LeaKindSwitches.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/WaitScope.h"
#include "core/frmWait.h"
#include "shell/MainLists.h"
#include "shell/MainMenus.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <stdexcept>

const LeaKindSwitches::Kind LeaKindSwitches::kKinds[7] = {
    {"mnuLEA_COE_Attendance", 2, false},
    {"mnuLEA_COE_Revenue", 2, false},
    {"mnuLEA_SD_Attendance", 3, false},
    {"mnuLEA_SD_Revenue", 3, false},
    {"mnuLEA_Charter_Attendance", 4, false},
    {"mnuTAX_SD", 7, true},
    {"mnuSELPA", 5, true},
};

void LeaKindSwitches::install(MainMenus& menus)
{
    for (const Kind& k : kKinds) {
        // The handler keeps its own copy of the item name but only a pointer to this object, which
        // must therefore live as long as the menus can call it.
        const QString item = QLatin1String(k.item);
        menus.setHandler(item, [this, item] { choose(item); });
    }
}

void LeaKindSwitches::choose(const QString& item)
{
    for (const Kind& k : kKinds) {
        if (item == QLatin1String(k.item)) {
            run(k);
            return;
        }
    }
    throw std::logic_error("no LEA kind item " + item.toStdString());
}

void LeaKindSwitches::run(const Kind& kind)
{
    const QString procedure = QLatin1String(kind.item) + QStringLiteral("_Click");
    // Each step has its own runAction call, so an error is reported for that step under a name
    // such as "mnuSELPA_Click".
    auto step = [&](const std::function<void()>& fn) { tv::runAction(QStringLiteral("frmMain"), procedure, fn); };
    MainMenus& menus = m_window.menus();
    tv::MainLists& lists = m_window.lists();

    // The refusal comes before the first change, so the user group, the checked item and both
    // lists stay as they were.
    if (kind.refusedInCorrectedP2 && menus.isChecked(QStringLiteral("mnu_PY_P2"))) {
        tv::showMessage(QStringLiteral("Corrections not applicable for this Period"));
        return;
    }
    step([] {
        tv::ShowWaitMsg(QStringLiteral("Please wait..."));
        tv::pumpEvents();
        tv::pumpEvents();
    });
    step([&] { gGlobalParam.UserGroup = kind.userGroup; });
    step([&] { m_window.DisableFormsGrid(); });
    step([&] { menus.apply(QLatin1String(kind.item), MainMenus::Check); });
    step([&] { m_window.RefreshTopandBottomGrid(false); });
    step([&] { m_window.EnableMouse(true); });
    step([&] {
        tv::ShowWaitMsg(QString());
        m_window.activateWindow();
    });
    step([&] {
        if (lists.leaCount() >= 1)
            lists.setLeaRow(0);
    });
    step([&] {
        // The entry-screen grid is enabled just for the move to its first row. It ends disabled,
        // which also shows the line asking for an LEA, until a click on an LEA enables it.
        if (lists.leaCount() >= 1 && lists.formCount() >= 1) {
            lists.setFormsGridEnabled(true);
            lists.moveFormsToFirst();
            lists.setFormsGridEnabled(false);
        }
    });
    step([&] { m_window.EnableDisableMenu(); });
    step([&] { m_window.RefreshTitle(); });
}
