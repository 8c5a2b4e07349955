/*
 * Runs the import of one comma-separated text file, from the click to the log. cmdAction_Click
 * gets a path from chooseFile, locks the screen and passes the path to importFile, which builds an
 * AsciiImport from the logon's context and hands it three callbacks: for questions, for progress
 * and for the backup. The callbacks work while run.importFile is still busy, so those that open a
 * box must release the waiting screen first and take it back afterwards. The endings that reach
 * the log are gathered into one text there.
 */
#include "exchange/frmImportAscii.h"

#include "core/AppInfo.h"
#include "core/DatabaseBackup.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/WorkModes.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "exchange/AsciiImport.h"
#include "exchange/ExportFileName.h"
#include "exchange/ImportFileDialog.h"
#include "platform/Twips.h"
#include "shell/LaunchTargets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("frmImportAscii");

// The logon's own county and district: the LEA list of the logon decides which rows may come in.
tv::exchange::AsciiImportContext importContext()
{
    // The ids are changed in a local object, so the global parameters keep their values. An id of
    // 0 counts as not set: with LogonCountyID 12 and LogonDistrictID 0 the context gets county 12
    // and keeps the global DistrictID.
    clsGlobalParam logon = clsGlobalParam::global();
    if (clsGlobalParam::global().LogonCountyID != 0)
        logon.CountyID = clsGlobalParam::global().LogonCountyID;
    if (clsGlobalParam::global().LogonDistrictID != 0)
        logon.DistrictID = clsGlobalParam::global().LogonDistrictID;
    tv::exchange::AsciiImportContext ctx;
    ctx.logonUserGroup = clsGlobalParam::global().LogonUserGroup;
    ctx.countyId = logon.CountyID;
    ctx.districtId = logon.DistrictID;
    ctx.reportYear = clsGlobalParam::global().ReportYear;
    ctx.reportPeriod = clsGlobalParam::global().ReportPeriod;
    // Needs the user group and the adjusted ids from the lines above, so it has to come after
    // them.
    ctx.leas = tv::exchange::leasOfLogon(tv::sharedConnection(), ctx.logonUserGroup, logon, clsGlobalParam::global());
    return ctx;
}

} // namespace

void frmImportAscii::registerScreen()
{
    // The screen is a local of the launch callback: it lives as long as execDialog runs, and each
    // launch starts with an empty file box.
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        if (!tv::servedInThisMode(QStringLiteral("Importing ASCII Data"), tv::ModeBoundWork::CertifiedData))
            return;
        frmImportAscii screen(launch.parent);
        tv::PromptService::instance().execDialog(screen);
    });
}

frmImportAscii::frmImportAscii(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Importing ASCII Data"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Sizes are in twips, 1440 to the inch. At 96 dots an inch 15 twips make a pixel, so 8925 by
    // 1230 comes to 595 by 82 pixels.
    setFixedSize(tv::twips::toPixels(QSize(8925, 1230), this));
    Label1 = new QLabel(QStringLiteral("Import File"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(tv::twips::toPixels(QRect(240, 240, 1050, 195), this));
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    Label1->setBuddy(txtFile);
    txtFile->setGeometry(tv::twips::toPixels(QRect(1320, 240, 6135, 315), this));
    txtFile->setReadOnly(true);  // the run takes the path from the dialog only
    cmdAction = new QPushButton(QStringLiteral("&Select File"), this);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdAction->setGeometry(tv::twips::toPixels(QRect(7560, 240, 1215, 375), this));
    cmdClose = new QPushButton(QStringLiteral("Clos&e"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(tv::twips::toPixels(QRect(7560, 720, 1215, 375), this));
    connect(cmdAction, &QPushButton::clicked, this, [this] { cmdAction_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

QString frmImportAscii::chooseFile()
{
    QFileDialog files(this, QStringLiteral("Import Data File"), QDir(tv::programFolder()).filePath(QStringLiteral("Import")),
                      QStringLiteral("Text (*.txt)"));
    files.setObjectName(QStringLiteral("cdlgImportAscii"));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    files.setOption(QFileDialog::ReadOnly, true);
    // An empty path stands for a cancelled dialog; cmdAction_Click ends quietly on it.
    if (tv::PromptService::instance().execDialog(files) != QDialog::Accepted)
        return {};
    return tv::exchange::chosenFile(files);
}

void frmImportAscii::importFile(const QString& path, const QDateTime& start)
{
    QFile file(path);
    // cmdAction_Click has already seen that the file exists, but opening can still fail, for
    // example without the right to read it.
    if (!file.open(QIODevice::ReadOnly)) {
        tv::ScreenMouseEnabled(true);
        tv::showMessage(QStringLiteral("Import file is not available"));
        return;
    }
    tv::exchange::AsciiImport run(tv::sharedConnection(), importContext());
    run.ask = [](const QString& message, const QString& caption) {
        tv::ShowWaitMsg(QString());  // the question stands alone, with nothing in progress
        tv::ScreenMouseEnabled(true);
        const int answer = tv::MessageBox(message, caption);
        tv::ScreenMouseEnabled(false);
        return answer;
    };
    // At least 1, so that an empty file does not lead to a division by zero in the percentage.
    // With 2048 bytes and 512 read, the message shows 512 * 100 / 2048 = 25%.
    const qint64 size = qMax<qint64>(file.size(), 1);
    run.progress = [size](qint64 read) {
        tv::ShowWaitMsg(QStringLiteral("Importing the rows ... %1%").arg(read * 100 / size));
        tv::letScreenAnswer();
    };
    // After the questions, before the write: a checked backup, or the user's word to go on without.
    QString backupLine;
    // Captures by reference hold because the callback is used during run.importFile below, while
    // path and backupLine are alive. An empty backupLine afterwards tells that there is no backup
    // to report.
    run.beforeWrite = [&] {
        tv::ShowWaitMsg(QString());
        tv::ScreenMouseEnabled(true);
        const bool go = tv::backupBeforeChange(QStringLiteral("before ASCII import ") + QFileInfo(path).fileName(),
                                               &backupLine);
        tv::ScreenMouseEnabled(false);
        return go;
    };
    QString group;
    QString ending = QStringLiteral("Import Operation Completed.");
    try {
        // Checked in one pass, asked about, then written in one transaction; a refused file leaves
        // the database as it was.
        const bool accepted = run.importFile(file);
        tv::ShowWaitMsg(QString());
        // importFile returns false both for a stopped run and for a refused file, so stopped() has
        // to be asked first. A stop goes straight to the log; a refusal is shown in a box.
        if (!accepted && run.stopped()) {
            ending = QStringLiteral("Import Operation Stopped.");
        } else if (!accepted) {
            tv::ScreenMouseEnabled(true);
            // The box names the file chosen, so the user knows which one to mend.
            tv::showMessage(QStringLiteral("Nothing was imported from %1\r\n").arg(QDir::toNativeSeparators(path)) +
                            run.refusalText());
            // A refusal at the write comes after the backup: the log names it.
            if (backupLine.isEmpty())
                return;
            ending = run.refusalText();
        } else {
            group = run.importGroup();
            tv::StoredRowsChanged();
        }
    } catch (const std::exception& e) {
        tv::ShowWaitMsg(QString());
        // Rolled back: the log claims nothing.
        ending = QStringLiteral("Import Aborted! Nothing was imported: ") + QString::fromUtf8(e.what());
    }
    file.close();  // the file may be moved or deleted once it is imported
    // Parts that do not apply stay empty: group is filled by an accepted run only, and backupLine
    // by the backup step. A run stopped before the backup shows just blank lines between the file
    // name and the ending.
    const QString log = QStringLiteral("Import Date & Time: ") + ExportFileName::logStamp(start)
                        + QStringLiteral("\r\n\r\nASCII Data FileName: ") + QDir::toNativeSeparators(path)
                        + QStringLiteral("\r\n\r\n") + backupLine + QStringLiteral("\r\n\r\n\r\n") + group
                        + QStringLiteral("\r\n") + ending;
    tv::ScreenMouseEnabled(true);
    tv::TransferStatus(log);
}

void frmImportAscii::cmdAction_Click()
{
    // Taken before the file dialog opens, so the log gives the time of the click and not that of
    // the write.
    const QDateTime start = QDateTime::currentDateTime();
    // The dialog stays disabled until done() runs, so events handled during the import cannot
    // start a second one. Every way out of this method has to call done().
    setEnabled(false);
    const auto done = [this] {
        setEnabled(true);
        tv::ScreenMouseEnabled(true);
    };
    const QString path = chooseFile();
    if (path.isEmpty()) {
        done();
        return;
    }
    txtFile->setText(QDir::toNativeSeparators(path));
    if (!QFileInfo(path).isFile()) {
        tv::showMessage(QStringLiteral("Import file is not available"));
        done();
        return;
    }
    tv::pumpEvents();
    tv::runAction(kModule, QStringLiteral("cmdAction_Click"), [&] {
        tv::ScreenMouseEnabled(false);
        importFile(path, start);
    });
    done();
}

void frmImportAscii::cmdClose_Click()
{
    accept();
}
