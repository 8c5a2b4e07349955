/*
 * Imports one exchange file chosen by the user and reports the outcome in the operation log. The
 * Select File click picks the path and makes sure it is a file; importFile then has an ImportRun
 * validate it, put its questions, take a backup and write. The run calls back into the screen for
 * the questions, the progress and the backup. The mouse is switched off during the work and on
 * again around anything the user must answer. A failed write is logged and its exception passed on
 * to the click's runAction.
 */
#include "exchange/frmImport.h"

#include "core/AppInfo.h"
#include "core/DatabaseBackup.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/WorkModes.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "exchange/ExportFileName.h"
#include "exchange/ImportFileDialog.h"
#include "exchange/ImportCertified.h"
#include "exchange/SecretStore.h"
#include "exchange/frmExport.h"
#include "platform/Twips.h"
#include "shell/LaunchTargets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("frmImport");

} // namespace

void frmImport::registerScreen()
{
    // As with the export screen, a working mode that does not serve certified data opens no
    // dialog.
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        if (!tv::servedInThisMode(QStringLiteral("Importing Certified Data"), tv::ModeBoundWork::CertifiedData))
            return;
        frmImport screen(launch.globeParam ? *launch.globeParam : clsGlobalParam::global(), launch.parent);
        tv::PromptService::instance().execDialog(screen);
    });
}

frmImport::frmImport(clsGlobalParam& globeParam, QWidget* parent) : QDialog(parent), GlobeParam(globeParam)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Importing Certified Data"));
    // Takes the question mark button off the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(tv::twips::toPixels(QSize(8880, 1110), this));
    Label1 = new QLabel(QStringLiteral("Import File"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(tv::twips::toPixels(QRect(240, 120, 1095, 255), this));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    Label1->setBuddy(txtFileName);
    txtFileName->setGeometry(tv::twips::toPixels(QRect(1440, 120, 6015, 315), this));
    // The path can come only from the file dialog, so what cmdfile_Click checked is what the field
    // shows.
    txtFileName->setReadOnly(true);
    cmdfile = new QPushButton(QStringLiteral("&Select File"), this);
    cmdfile->setObjectName(QStringLiteral("cmdfile"));
    cmdfile->setGeometry(tv::twips::toPixels(QRect(7560, 120, 1215, 375), this));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(tv::twips::toPixels(QRect(7560, 600, 1215, 375), this));
    connect(cmdfile, &QPushButton::clicked, this, [this] { cmdfile_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// Answers an empty string when the user cancels, which cmdfile_Click takes as nothing to do.
QString frmImport::chooseFile()
{
    QFileDialog files(this, QStringLiteral("Import Data File"), QDir(tv::programFolder()).filePath(QStringLiteral("Import")),
                      QStringLiteral("Exchange files (TallyvaneV* MusterwellV* LevyfordV*);;All Files (*)"));
    files.setObjectName(QStringLiteral("cdlgImport"));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    // Keeps the user from renaming, deleting or creating anything inside Qt's file dialog.
    files.setOption(QFileDialog::ReadOnly, true);
    if (tv::PromptService::instance().execDialog(files) != QDialog::Accepted)
        return {};
    return tv::exchange::chosenFile(files);
}

// True means the rows were written and log holds the backup line and the run's lines. On false the
// user has already been told, so the caller adds nothing.
bool frmImport::importFile(const QString& path, const QDateTime& start, QString& log)
{
    // The LEA's ids come from the dialog's own parameters; logon, year and period come from the
    // global ones.
    ImportRun::Context ctx;
    ctx.logonUserGroup = clsGlobalParam::global().LogonUserGroup;
    ctx.selpaAu = clsGlobalParam::global().bSelpaAu;
    ctx.auRegion = GlobeParam.AURegion;
    ctx.countyId = GlobeParam.CountyID;
    ctx.districtId = GlobeParam.DistrictID;
    ctx.schoolId = GlobeParam.SchoolId;
    ctx.reportYear = clsGlobalParam::global().ReportYear;
    ctx.reportPeriod = clsGlobalParam::global().ReportPeriod;
    ctx.corrections = frmExport::correctionsMode();
    ImportRun run(tv::sharedConnection(), ctx, SecretStore::exchangePassword());
    // The caller has switched the mouse off, so it is given back for the question and taken away
    // again before the run goes on.
    run.ask = [](const QString& message, const QString& caption) {
        tv::ScreenMouseEnabled(true);
        const int answer = tv::MessageBox(message, caption);
        tv::ScreenMouseEnabled(false);
        return answer;
    };
    run.progress = [] { tv::letScreenAnswer(); };
    // After the questions, before the write: a checked backup, or the user's word to go on without.
    QString backupLine;
    bool stopped = false;
    // Answering false stops the run before its write. stopped records that the backup step ended
    // it, because ImportCertified returns false for a refusal as well.
    run.beforeWrite = [&] {
        tv::ScreenMouseEnabled(true);
        stopped = !tv::backupBeforeChange(QStringLiteral("before certified import ") + QFileInfo(path).fileName(),
                                          &backupLine);
        tv::ScreenMouseEnabled(false);
        return !stopped;
    };
    // A run that ends with nothing written says why in the operation log.
    const auto stop = [&](const QString& why) {
        // The mouse must be back before the log is shown. The fixed answer false lets callers end
        // with "return stop(...)".
        tv::ScreenMouseEnabled(true);
        log = QStringLiteral("Import Date & Time: ") + ExportFileName::logStamp(start)
              + QStringLiteral("\r\n\r\nCertified Data FileName: ") + QDir::toNativeSeparators(path)
              + QStringLiteral("\r\n\r\n") + why + QStringLiteral("\r\n\r\nImport Operation Stopped.");
        tv::TransferStatus(log);
        return false;
    };
    // The file, the table or row and the reason: on screen and in the operation log.
    const auto refused = [&] {
        tv::ScreenMouseEnabled(true);
        tv::showMessage(run.refusal());
        // A refusal at the write comes after the backup: the log names it.
        return stop(backupLine.isEmpty() ? run.refusal() : backupLine + QStringLiteral("\r\n\r\n") + run.refusal());
    };
    // A file that cannot be copied gets a message only; other refusals go to the log too.
    bool valid = false;
    try {
        valid = run.bDatabaseValid(path);
    } catch (const ImportRun::CannotCopy&) {
        tv::ScreenMouseEnabled(true);
        tv::showMessage(QStringLiteral("Import process cannot be completed. Invalid file selected."));
        return false;
    }
    if (!valid)
        return refused();
    QString lines;
    bool imported = false;
    // Catches everything just to log it. Without a backup line the write had not been reached, so
    // no log is made here; the exception goes on either way.
    try {
        imported = run.ImportCertified(lines, start);
    } catch (...) {
        // Rolled back and reported as any fault; the log names the backup made before the write.
        if (!backupLine.isEmpty())
            stop(backupLine + QStringLiteral("\r\n\r\nThe import failed at its write and was rolled back; nothing "
                                            "was imported."));
        throw;
    }
    // After a stop at the backup, backupLine is itself the reason; otherwise the run's refusal is
    // shown and logged.
    if (!imported)
        return stopped ? stop(backupLine) : refused();
    log += backupLine + QStringLiteral("\r\n\r\n") + lines;
    return true;
}

// The start time is taken before the file dialog opens, so the stamp in the log is that of the
// click, not of the write.
void frmImport::cmdfile_Click()
{
    setEnabled(false);
    const QDateTime start = QDateTime::currentDateTime();
    // Emptied first, so a cancelled choice does not leave the former file's name standing.
    txtFileName->clear();
    const QString path = chooseFile();
    txtFileName->setText(QDir::toNativeSeparators(path));
    // Disabled while it works, the window lost the focus: it comes back on Select File, where the
    // user goes on after a message.
    const auto done = [this] {
        // Enabling comes before the focus, since a disabled button cannot take it.
        setEnabled(true);
        tv::ScreenMouseEnabled(true);
        cmdfile->setFocus(Qt::OtherFocusReason);
    };
    if (path.isEmpty()) {
        done();
        return;
    }
    // Turns away a folder as well as a path that does not exist.
    if (!QFileInfo(path).isFile()) {
        tv::showMessage(QStringLiteral("Import file is not available"));
        done();
        return;
    }
    // Lets the chosen name appear before the import occupies the window.
    tv::pumpEvents();
    tv::runAction(kModule, QStringLiteral("cmdfile_Click"), [&] {
        tv::ScreenMouseEnabled(false);
        QString lines;
        // This return leaves only the lambda, so done() below still runs and the window is enabled
        // again.
        if (!importFile(path, start, lines))
            return;
        // Announced after a successful import only, and before the log is shown.
        tv::StoredRowsChanged();
        const QString log = QStringLiteral("Import Date & Time: ") + ExportFileName::logStamp(start)
                            + QStringLiteral("\r\n\r\nCertified Data FileName: ") + QDir::toNativeSeparators(path)
                            + QStringLiteral("\r\n\r\n") + lines + QStringLiteral("\r\nImport Operation Completed.");
        tv::ScreenMouseEnabled(true);
        tv::TransferStatus(log);
    });
    done();
}

void frmImport::cmdClose_Click()
{
    accept();
}
