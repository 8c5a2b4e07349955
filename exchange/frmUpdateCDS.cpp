#include "exchange/frmUpdateCDS.h"

#include "core/DatabaseBackup.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"
#include "exchange/ImportFileDialog.h"
#include "exchange/LatestData.h"
#include "platform/VbFormat.h"
#include "shell/LaunchTargets.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("frmUpdateCDS");
const QString kInvalidFile = QStringLiteral("Import process cannot be completed. Invalid file selected.");
// Reference lists are small; anything far beyond them is not such a file.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

struct BusyPointer {
    BusyPointer() { tv::ScreenMouseEnabled(false); }
    ~BusyPointer() { tv::ScreenMouseEnabled(true); }
};

} // namespace

frmUpdateCDS::frmUpdateCDS(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Importing data for Get Latest"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    txtFile->setAccessibleName(QStringLiteral("File to import"));
    txtFile->setMinimumWidth(360);
    cmdSelectFile = new QPushButton(QStringLiteral("&Select File"), this);
    cmdSelectFile->setObjectName(QStringLiteral("cmdSelectFile"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(txtFile, 0, 0);
    layout->addWidget(cmdSelectFile, 0, 1);
    layout->addWidget(cmdClose, 1, 1);
    connect(cmdSelectFile, &QPushButton::clicked, this,
            [this] { tv::runAction(kModule, QStringLiteral("cmdAction_Click"), [this] { cmdSelectFile_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

void frmUpdateCDS::registerScreen()
{
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        frmUpdateCDS window(launch.parent);
        tv::PromptService::instance().execDialog(window);
    });
}

void frmUpdateCDS::cmdSelectFile_Click()
{
    QFileDialog files(this, QString(), QString(), QStringLiteral("Text (*.txt)"));
    files.setObjectName(QStringLiteral("dlgFileOpen"));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::AnyFile);
    if (tv::PromptService::instance().execDialog(files) != QDialog::Accepted)
        return;
    const QString path = tv::exchange::chosenFile(files);
    if (path.isEmpty())
        return;
    txtFile->setText(QDir::toNativeSeparators(path));
    const QFileInfo info(path);
    if (!info.isFile()) {
        tv::showMessage(QStringLiteral("Import file is not available"));
        return;
    }
    if (!path.toUpper().endsWith(QLatin1String(".TXT")) || info.size() > kMaxFileBytes) {
        tv::showMessage(kInvalidFile);
        return;
    }
    QByteArray bytes;
    {
        BusyPointer busy;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        bytes = file.readAll();
    }
    const qsizetype firstEnd = bytes.indexOf('\n');
    if (bytes.left(firstEnd < 0 ? bytes.size() : firstEnd).trimmed().isEmpty()) {
        tv::showMessage(kInvalidFile);
        return;
    }
    tv::exchange::LatestDataResult result;
    {
        BusyPointer busy;
        // Nothing is written before the user has seen what the file changes and said Yes.
        QString backupLine;
        result = tv::exchange::loadLatestData(tv::sharedConnection(), bytes, [&](const QString& summary) {
            tv::ScreenMouseEnabled(true);
            bool yes = tv::askBeforeLoss(QStringLiteral("The file makes these changes:\r\n\r\n") + summary
                                             + QStringLiteral("\r\n\r\nDo you want to apply them?"))
                            == tv::PromptButton::Yes;
            // Answered Yes: a checked backup before the write, or the user's word to go on without.
            if (yes)
                yes = tv::backupBeforeChange(QStringLiteral("before Get Latest ") + QFileInfo(path).fileName(), &backupLine);
            tv::ScreenMouseEnabled(false);
            return yes;
        });
        result.backup = backupLine;
    }
    if (result.declined) {
        tv::TransferStatus(tv::exchange::latestDataLog(result, vb::CStr(QDateTime::currentDateTime())));
        return;
    }
    tv::showMessage(result.loaded ? QStringLiteral("Import process completed. Click OK to see the Status Report.")
                                  : QStringLiteral("Import process failed. Click OK to see the status report."));
    tv::TransferStatus(tv::exchange::latestDataLog(result, vb::CStr(QDateTime::currentDateTime())));
}
