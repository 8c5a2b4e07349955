#include "ScreenWalkModes.h"

#include "core/DatabaseFiles.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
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

} // namespace

QStringList modeItems()
{
    return {QStringLiteral("mnuReconciliation"), QStringLiteral("mnuFY0")};
}

bool inOtherMode()
{
    return gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode;
}

QString enterMode(const QString& item, const QString& folder, const QString& workingFile)
{
    frmMain* main = frmMain::instance();
    if (!main || !main->menus().item(item))
        return QStringLiteral("no main window offers ") + item;
    const bool reconciliation = item == QLatin1String("mnuReconciliation");
    const QString reconciled = QDir(folder).filePath(QStringLiteral("Reconciled/REZARA_RECON.db"));
    if (reconciliation) {
        // The file handed back reconciled: a copy of the working file as it stands.
        QDir(folder).mkpath(QStringLiteral("Reconciled"));
        if (!tv::copyDatabaseFile(workingFile, reconciled))
            return QStringLiteral("the reconciled copy could not be made");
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
