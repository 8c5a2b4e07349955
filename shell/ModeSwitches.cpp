#include "shell/ModeSwitches.h"

#include "core/CertificateOrderUpgrade.h"
#include "core/ClaimQuestion.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseCheck.h"
#include "core/DamagedWhileRunning.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/WholeCheck.h"
#include "core/ErrorReport.h"
#include "core/Forecasting.h"
#include "core/PromptService.h"
#include "core/WorkModes.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "core/modMain.h"
#include "shell/LaunchTargets.h"
#include "shell/MainLists.h"
#include "shell/MainMenus.h"
#include "shell/ModeFileCheck.h"
#include "shell/frmMain.h"
#include "shell/frmReconciliation.h"
#include "shell/modShell.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kModule = QStringLiteral("frmMain");
const QString kForecasting = QStringLiteral("Forecasting");
const QString kReconciliationItem = QStringLiteral("mnuReconciliation");

int gOpenForecastYear = -1;

QString yearItem(int year)
{
    return QStringLiteral("mnuFY%1").arg(year);
}

clsMyAdoUtils& connectionOwner()
{
    if (!gAdoUtils)
        throw tv::DbError(QStringLiteral("There is no database connection."));
    return *gAdoUtils;
}

// The first line of the question before a forecasting file is overwritten.
QString overwriteQuestion(int year, bool firstYearFileExists)
{
    static const char* const kSources[tv::kForecastYears] = {"the 2003-2004", "the forecasted 2003-2004",
                                                             "the forecasted 2004-2005", "the forecasted 2005-2006"};
    const QString source = year == 1 && !firstYearFileExists ? QLatin1String(kSources[0]) : QLatin1String(kSources[year]);
    return QStringLiteral("Do you want to copy ") + source +
           QStringLiteral(" year's latest data to the forecasting database? ");
}

// "2004-2005" for the forecasting file of year 1.
QString priorYearName(int year)
{
    return QStringLiteral("%1-%2").arg(2003 + year).arg(2004 + year);
}

} // namespace

int ModeSwitches::openForecastYear()
{
    return gOpenForecastYear;
}

void ModeSwitches::install(MainMenus& menus)
{
    for (int year = 0; year < tv::kForecastYears; ++year)
        menus.setHandler(yearItem(year), [this, year] { mnuFY_Click(year); });
    menus.setHandler(QStringLiteral("mnuParam"), [this] { mnuParam_Click(); });
    menus.setHandler(QStringLiteral("mnuPreload"), [this] { mnuPreload_Click(); });
    menus.setHandler(QStringLiteral("mnuSelpaParams"), [this] { mnuSelpaParams_Click(); });
    menus.setHandler(kReconciliationItem, [this] { mnuReconciliation_Click(); });
}

void ModeSwitches::mnuFY_Click(int year)
{
    if (!tv::servedInThisMode(QStringLiteral("Forecasting"), tv::ModeBoundWork::Forecasting))
        return;
    ForecastYearIndex = year;
    ToggleForecastingMode(false);
}

void ModeSwitches::ToggleForecastingMode(bool Cancel)
{
    clsGlobalParam& g = gGlobalParam;
    MainMenus& menus = m_window.menus();
    if (Cancel)
        ForecastYearIndex = -1;
    const int year = ForecastYearIndex;
    // Where the user is now, for a switch refused before anything changed.
    const bool wasForecasting = g.ForecastingMode;
    const QString wasModeText = ModeText;

    if (year < 0 || year >= tv::kForecastYears) {
        g.ForecastingMode = false;
        for (int y = 0; y < tv::kForecastYears; ++y)
            menus.apply(yearItem(y), MainMenus::Clear);
        ModeText.clear();
    } else if (g.ForecastingMode && gOpenForecastYear == year) {
        // The year being worked on was chosen again.
        g.ForecastingMode = false;
        menus.apply(yearItem(year), MainMenus::Clear);
    } else {
        g.ForecastingMode = true;
        for (int y = 0; y < tv::kForecastYears; ++y)
            menus.apply(yearItem(y), y == year ? MainMenus::Check : MainMenus::Clear);
        ModeText = QStringLiteral("Forecasting Mode ") + tv::forecastYearText(year);
    }

    if (g.ForecastingMode) {
        Switch switched = Switch::Failed;
        tv::runAction(kModule, QStringLiteral("ToggleForecastingMode"), [&] { switched = forecastingPath(year); });
        // Refused before anything was closed, the user stays where they were, logged on; with the
        // working database found damaged, its end closes the program and nothing reopens it.
        if (switched == Switch::Stayed || tv::endingForDamage()) {
            tv::ShowWaitMsg(QString());
            g.ForecastingMode = wasForecasting;
            ForecastYearIndex = wasForecasting ? gOpenForecastYear : -1;
            for (int y = 0; y < tv::kForecastYears; ++y)
                menus.apply(yearItem(y), wasForecasting && y == gOpenForecastYear ? MainMenus::Check : MainMenus::Clear);
            ModeText = wasModeText;
            return;
        }
        if (switched == Switch::Failed) {
            tv::ShowWaitMsg(QString());
            ToggleForecastingMode(true);
        }
        return;
    }
    certificationPath();
}

ModeSwitches::Switch ModeSwitches::forecastingPath(int year)
{
    const clsGlobalParam& g = gGlobalParam;
    clsMyAdoUtils& owner = connectionOwner();
    const QString target = tv::forecastFilePath(g.BasePath, year);
    const QString firstYearFile = tv::forecastFilePath(g.BasePath, 0);
    const auto refuse = [](const QString& refusal) {
        tv::ShowWaitMsg(QString());
        tv::showMessage(refusal, tv::PromptIcon::Information, kForecasting);
    };

    tv::ShowWaitMsg(QStringLiteral("Switching to Forecasting mode for the year ") + tv::forecastYearText(year) +
                    QStringLiteral("! Please wait..."));

    // The year's file is claimed before its question and held through the copy and the open, so no
    // other copy opens it meanwhile; a year another copy works on is neither overwritten nor opened.
    // Another copy's claim there is asked about with the way on the start offers.
    std::shared_ptr<tv::DatabaseLock> claim;
    if (QFileInfo::exists(target)) {
        tv::ShowWaitMsg(QString());
        QString refusal;
        claim = tv::claimAsking(target, &refusal);
        if (!claim) {
            if (!refusal.isEmpty())
                refuse(refusal);
            return Switch::Failed;
        }
    }

    bool rebuild = true;
    if (QFileInfo::exists(target)) {
        tv::ShowWaitMsg(QString());
        tv::PromptRequest question;
        question.title = kForecasting;
        question.text = overwriteQuestion(year, QFileInfo::exists(firstYearFile)) + QStringLiteral("\r\n") +
                        QStringLiteral("If Yes, all data in the forecasting database will be overwritten!");
        question.icon = tv::PromptIcon::Question;
        question.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
        question.defaultButton = tv::PromptButton::No;
        rebuild = tv::PromptService::instance().ask(question) == tv::PromptButton::Yes;
    }

    // Every file the year is built from or opened on is checked whole before anything is closed,
    // so a damaged file's refusal leaves the user where they were (a chosen file's damage ends
    // nothing).
    bool snapshot = false;
    QString source;
    if (!rebuild) {
        // The year's file taken as it is, checked as a chosen file is: a damaged one is refused by
        // its message.
        if (const QString refusal = tv::modeFileRefusal(tv::ModeFileKind::Forecasting, target, year); !refusal.isEmpty()) {
            refuse(refusal);
            return Switch::Stayed;
        }
    } else if (year == 0 || (year == 1 && !QFileInfo::exists(firstYearFile))) {
        source = g.RegMDBFile();
        snapshot = true;
        if (!workingSourceSound(source))
            return Switch::Stayed;
    } else {
        source = tv::forecastFilePath(g.BasePath, year - 1);
        if (!QFileInfo::exists(source)) {
            refuse(QStringLiteral("Prior year ") + priorYearName(year - 1) +
                   QStringLiteral(" forecasted database is not available. ") + QStringLiteral("Cannot continue.."));
            return Switch::Failed;
        }
        if (const QString refusal = tv::modeFileRefusal(tv::ModeFileKind::Forecasting, source, year - 1);
            !refusal.isEmpty()) {
            refuse(refusal);
            return Switch::Stayed;
        }
    }

    tv::ShowWaitMsg(QStringLiteral("Switching to Forecasting mode for the year ") + tv::forecastYearText(year) +
                    QStringLiteral("! Please wait..."));
    m_window.lists().detach();
    owner.CloseConn();

    // Names the backup of the year's file overwritten, in the rebuild's closing message.
    QString backupLine;
    if (rebuild) {
        // The year's file about to be overwritten is kept first: a sound one as a checked backup, or
        // the user goes on without one; a damaged one (found so by its copy, or by its own check
        // where Backups takes no copy) aside by a rename, never copied.
        if (QFileInfo::exists(target)
            && !tv::backupBeforeReplacing(QStringLiteral("before forecasting rebuild"), &backupLine, target,
                                          QStringLiteral("forecasting database"))) {
            tv::ShowWaitMsg(QString());
            return Switch::Failed;
        }
        // The copy replaces the year's file only when it is complete, originals frozen included;
        // a refused or failed copy leaves the file as it was.
        try {
            std::function<void(tv::Connection&)> freeze;
            if (snapshot)
                freeze = [](tv::Connection& copy) { tv::takeForecastSnapshot(copy); };
            if (!tv::copyDatabaseFile(source, target, freeze))
                tv::showMessage(tv::unconfirmedReplacementText(target), tv::PromptIcon::Warning, kForecasting);
        } catch (const tv::DatabaseCopyError& e) {
            tv::ShowWaitMsg(QString());
            if (e.stage() == tv::DatabaseCopyError::Stage::Copy)
                tv::showMessage(QDir::toNativeSeparators(source) +
                                QStringLiteral(" is currently open and locked by another process. Cannot continue."));
            else
                tv::showMessage(QStringLiteral("Deleting old Forecasting database: ") + e.reason() +
                                    QStringLiteral("\r\n") +
                                    QStringLiteral("Click OK to switch back to Certification mode..."),
                                tv::PromptIcon::Information, kForecasting);
            return Switch::Failed;
        }
        // The built file is checked as a chosen one is before the mode opens on it.
        if (const QString refusal = tv::modeFileRefusal(tv::ModeFileKind::Forecasting, target, year); !refusal.isEmpty()) {
            refuse(refusal);
            return Switch::Failed;
        }
    }

    QString file = target;
    owner.ResetMDBFile(file);
    try {
        owner.OpenConn();
    } catch (const tv::DatabaseFileError& e) {
        const QString refusal = tv::modeFileRefusal(tv::ModeFileKind::Forecasting, e, year);
        if (refusal.isEmpty())
            throw;
        refuse(refusal);
        return Switch::Failed;
    }
    tv::bringOpenedDatabaseToOrder(owner);
    gOpenForecastYear = year;
    tv::ShowWaitMsg(QString());
    if (!backupLine.isEmpty())
        tv::showMessage(QStringLiteral("The forecasting database %1 holds the year's latest data now.\r\n")
                            .arg(QDir::toNativeSeparators(target)) + backupLine,
                        tv::PromptIcon::Information, kForecasting);
    logout();
    return Switch::Done;
}

bool ModeSwitches::workingSourceSound(const QString& working)
{
    const tv::WholeCheck check = tv::checkFileWhole(working);
    QString refusal;
    switch (check.verdict) {
    case tv::WholeCheck::Verdict::Sound:
        return true;
    case tv::WholeCheck::Verdict::Damaged:
        // The work is on it: the damaged road, whose one message ends the program.
        if (tv::endWorkForDamageFound(working, check.detail))
            return false;
        // The work is on another year's file: the next start checks the working database whole.
        if (const std::shared_ptr<tv::DatabaseLock> held = tv::DatabaseLock::heldHere(working))
            held->markUnchecked();
        refusal = QStringLiteral("The working database\n%1\nis damaged (the database says: %2), so no forecasting "
                                 "year was built from it. The next start checks it and tells the way on.");
        break;
    case tv::WholeCheck::Verdict::Unread:
        refusal = QStringLiteral("The working database\n%1\ncould not be read to check it (the database says: %2), so "
                                 "no forecasting year was built from it. Try again in a moment.");
        break;
    }
    tv::ShowWaitMsg(QString());
    tv::showMessage(refusal.arg(QDir::toNativeSeparators(working), check.detail), tv::PromptIcon::Information,
                    kForecasting);
    return false;
}


void ModeSwitches::certificationPath()
{
    auto step = [](const std::function<void()>& fn) { tv::runAction(kModule, QStringLiteral("ToggleForecastingMode"), fn); };
    step([] { tv::ShowWaitMsg(QStringLiteral("Switching to Certification mode! Please wait...")); });
    step([this] {
        clsMyAdoUtils& owner = connectionOwner();
        m_window.lists().detach();
        owner.CloseConn();
        gOpenForecastYear = -1;
        // The empty name selects the database of the current mode.
        QString file;
        owner.ResetMDBFile(file);
        owner.OpenConn();
    });
    step([] { tv::ShowWaitMsg(QString()); });
    logout();
}

void ModeSwitches::logout()
{
    m_window.mnuNew_Logout_Click();
}

void ModeSwitches::openForecastScreen(const QString& target)
{
    if (!tv::launchTargetBuilt(target))
        return;
    tv::ShowWaitMsg(QStringLiteral("Processing data...  Please wait"));
    tv::openLaunchTarget(target, {&m_window.GParam, QString(), &m_window});
    tv::ShowWaitMsg(QString());
}

void ModeSwitches::mnuParam_Click()
{
    if (!tv::servedInThisMode(QStringLiteral("State Parameters"), tv::ModeBoundWork::ForecastingParameters))
        return;
    tv::runAction(kModule, QStringLiteral("mnuParam_Click"), [this] { openForecastScreen(QStringLiteral("frmParam")); });
}

bool ModeSwitches::preloadRowsExist() const
{
    const clsGlobalParam& m = m_window.GParam;
    QString sql = QStringLiteral(
        "select Preload.*, QOR_LEAS.SCHOOL_DISTRICT_NAME, QOR_LEAS.SCHOOL_NAME, QOR_LEAS.lea_type from Preload "
        "inner join QOR_LEAS on Preload.FISCAL_YEAR = QOR_LEAS.FISCAL_YEAR and Preload.COUNTY_ID = QOR_LEAS.COUNTY_ID "
        "and Preload.SCHOOL_DISTRICT_ID = QOR_LEAS.SCHOOL_DISTRICT_ID and Preload.SCHOOL_ID = QOR_LEAS.SCHOOL_ID "
        "where Preload.County_Id = ? and Preload.fiscal_year = ?");
    QVariantList params{m.CountyID, m.ReportYear};
    switch (gGlobalParam.LogonUserGroup) {
    case 2:
        break;
    case 3:
        sql += QStringLiteral(" and Preload.school_district_id = ?");
        params << m.DistrictID;
        break;
    case 4:
        sql += QStringLiteral(" and Preload.school_district_id = ? and Preload.school_id = ?");
        params << m.DistrictID << m.SchoolId;
        break;
    default:
        // The item is disabled for the other groups; they have no preloads of their own.
        return false;
    }
    sql += QStringLiteral(" order by QOR_LEAS.lea_type, Preload.School_District_Id, QOR_LEAS.SCHOOL_NAME");
    const tv::Recordset rows = tv::sharedConnection().query(sql, params);
    return !rows.eof() && rows.recordCount() >= 1;
}

bool ModeSwitches::selpaParamRowsExist() const
{
    const clsGlobalParam& m = m_window.GParam;
    QString sql = QStringLiteral("select * from LeaSelpaParams where AU_county = ? and fiscal_year = ?");
    QVariantList params{m.CountyID, m.ReportYear};
    switch (gGlobalParam.LogonUserGroup) {
    case 2:
        break;
    case 3:
        sql += QStringLiteral(" and school_district_id = ?");
        params << m.DistrictID;
        break;
    case 5:
        sql += QStringLiteral(" and SELPA_AURegion = ?");
        params << m.AURegion;
        break;
    default:
        return false;
    }
    sql += QStringLiteral(" order by Selpa_DistrictRegion");
    const tv::Recordset rows = tv::sharedConnection().query(sql, params);
    return !rows.eof() && rows.recordCount() >= 1;
}

void ModeSwitches::mnuPreload_Click()
{
    if (!tv::servedInThisMode(QStringLiteral("Preload data"), tv::ModeBoundWork::ForecastingParameters))
        return;
    tv::runAction(kModule, QStringLiteral("mnuPreload_Click"), [this] {
        if (preloadRowsExist())
            openForecastScreen(QStringLiteral("frmPreload"));
        else
            tv::showMessage(QStringLiteral("Preloads are not available for the selected Lea type."));
    });
}

void ModeSwitches::mnuSelpaParams_Click()
{
    if (!tv::servedInThisMode(QStringLiteral("SELPA Parameters"), tv::ModeBoundWork::ForecastingParameters))
        return;
    tv::runAction(kModule, QStringLiteral("mnuSelpaParams_Click"), [this] {
        if (selpaParamRowsExist())
            openForecastScreen(QStringLiteral("frmLeaSelpaParams"));
        else
            tv::showMessage(QStringLiteral("No matching SELPA parameters available for this login. Cannot continue.."));
    });
}

void ModeSwitches::mnuReconciliation_Click()
{
    const QString procedure = QStringLiteral("mnuReconciliation_Click");
    auto step = [&](const std::function<void()>& fn) { tv::runAction(kModule, procedure, fn); };
    clsGlobalParam& g = gGlobalParam;
    MainMenus& menus = m_window.menus();
    if (!tv::servedInThisMode(QStringLiteral("Reconciliation"), tv::ModeBoundWork::Reconciliation))
        return;

    if (g.ReconciliationMode) {
        g.ReconciliationMode = false;
        step([] { tv::ShowWaitMsg(QStringLiteral("Switching to Certification mode. Please wait...")); });
        step([this] {
            clsMyAdoUtils& owner = connectionOwner();
            m_window.lists().detach();
            owner.CloseConn();
            // The mode is off, so the empty name selects the working database.
            QString file;
            owner.ResetMDBFile(file);
            owner.OpenConn();
        });
        step([&] { menus.apply(kReconciliationItem, MainMenus::Clear); });
        step([] { tv::ShowWaitMsg(QString()); });
        ModeText.clear();
        logout();
        return;
    }

    bool cancelled = false;
    bool opened = false;
    step([&] {
        frmReconciliation dialog(&m_window);
        tv::PromptService::instance().execDialog(dialog);
        cancelled = dialog.GetCancel();
        opened = true;
    });
    // Found damaged meanwhile, the working database's end closes the program as its message says:
    // no logout takes its place.
    if (!opened || tv::endingForDamage())
        return;
    if (!cancelled && g.ReconciliationMode) {
        menus.apply(kReconciliationItem, MainMenus::Check);
        ModeText = QStringLiteral("Reconciliation Mode");
        logout();
    } else if (cancelled) {
        menus.apply(kReconciliationItem, MainMenus::Clear);
    } else {
        // Made permanent: the working database is another file now.
        menus.apply(kReconciliationItem, MainMenus::Clear);
        logout();
    }
}
