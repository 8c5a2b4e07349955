#include "ScreenWalkModes.h"

#include "core/DatabaseFiles.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "shell/MainMenus.h"
#include "shell/frmMain.h"
#include "shell/frmReconciliation.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <memory>

namespace walk {
namespace {

// The user's side of entering a mode: the reconciled file chosen through the file dialog; any
// question or message on the way is what went wrong.
class WalkModePrompts : public tv::PromptService {
public:
    explicit WalkModePrompts(QString file) : m_file(std::move(file)) {}

    tv::PromptButton ask(const tv::PromptRequest& request) override
    {
        m_asked << request.text.simplified();
        return request.buttons.contains(tv::PromptButton::No) ? tv::PromptButton::No : request.buttons.value(0, tv::PromptButton::Ok);
    }
    int execDialog(QDialog& dialog) override
    {
        if (auto* recon = qobject_cast<frmReconciliation*>(&dialog)) {
            recon->cmdfile->click();
            return recon->result();
        }
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(m_file);
            return QDialog::Accepted;
        }
        m_asked << QStringLiteral("a dialog ") + dialog.windowTitle();
        return QDialog::Rejected;
    }
    QStringList asked() const { return m_asked; }

private:
    QString m_file;
    QStringList m_asked;
};

// Every figure of a period's row one more in the reconciled file than in the working one: the
// tables that hold a year and period, their DOUBLE columns that hold a figure above 0.
QString reconcileOtherwise(const QString& file)
{
    try {
        tv::Connection db(file);
        db.open();
        // One transaction, one write to the disk: table by table, a loaded disk made the copy's
        // changes take longer than a step is given.
        tv::Transaction changes(db);
        for (const QString& table : db.tables()) {
            QStringList figures;
            bool periodRows = false, yearRows = false;
            for (const tv::ColumnInfo& c : db.columns(table)) {
                periodRows = periodRows || c.name.compare(QLatin1String("PERIOD_ID"), Qt::CaseInsensitive) == 0;
                yearRows = yearRows || c.name.compare(QLatin1String("FISCAL_YEAR"), Qt::CaseInsensitive) == 0;
                if (c.declaredType.compare(QLatin1String("DOUBLE"), Qt::CaseInsensitive) == 0 && c.primaryKeyPosition == 0)
                    figures << QStringLiteral("\"%1\" = CASE WHEN \"%1\" > 0 THEN \"%1\" + 1 ELSE \"%1\" END").arg(c.name);
            }
            if (periodRows && yearRows && !figures.isEmpty())
                db.execute(QStringLiteral("UPDATE \"%1\" SET %2").arg(table, figures.join(QStringLiteral(", "))));
        }
        changes.commit();
        db.close();
    } catch (const std::exception& e) {
        return QStringLiteral("the reconciled copy could not be changed: ") + QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

QStringList modeItems()
{
    return {QStringLiteral("mnuReconciliation"), QStringLiteral("mnuFY0")};
}

bool inOtherMode()
{
    return gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode;
}

QString enterMode(const QString& item, const QString& folder, const QString& workingFile, const std::function<void(const QString&)>& progress)
{
    frmMain* main = frmMain::instance();
    if (!main || !main->menus().item(item))
        return QStringLiteral("no main window offers ") + item;
    const bool reconciliation = item == QLatin1String("mnuReconciliation");
    const QString reconciled = QDir(folder).filePath(QStringLiteral("Reconciled/REZARA_RECON.db"));
    if (reconciliation) {
        // The file handed back reconciled: the working file with other figures, so that a screen
        // that mixes the two files' rows shows it.
        QDir(folder).mkpath(QStringLiteral("Reconciled"));
        if (!tv::copyDatabaseFile(workingFile, reconciled))
            return QStringLiteral("the reconciled copy could not be made");
        progress(QStringLiteral("copied"));
        if (const QString failed = reconcileOtherwise(reconciled); !failed.isEmpty())
            return failed;
        progress(QStringLiteral("reconciled"));
    } else {
        // As installed: the forecast years' files are built next to the working file, from it.
        tv::SettingsStore::save(QStringLiteral("Database"), workingFile);
        tv::SettingsStore::save(QStringLiteral("BasePath"), folder);
        gGlobalParam.BasePath = folder;
    }
    auto prompts = std::make_unique<WalkModePrompts>(reconciled);
    WalkModePrompts* answered = prompts.get();
    std::unique_ptr<tv::PromptService> previous = tv::PromptService::install(std::move(prompts));
    main->menus().item(item)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList asked = answered->asked();
    tv::PromptService::install(std::move(previous));
    const bool on = reconciliation ? gGlobalParam.ReconciliationMode : gGlobalParam.ForecastingMode;
    // The mode's own file is open, never the working one.
    const bool ownFile = gAdoUtils && QFileInfo(gAdoUtils->databaseFile()).canonicalFilePath() != QFileInfo(workingFile).canonicalFilePath();
    if (!asked.isEmpty() || !on || !ownFile || frmMain::instance())
        return QStringLiteral("%1 did not enter its mode%2").arg(item, asked.isEmpty() ? QString() : QStringLiteral(": ") + asked.join(QStringLiteral(" | ")));
    return {};
}

} // namespace walk
