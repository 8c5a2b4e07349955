#include "shell/frmReconciliation.h"

#include "core/AppInfo.h"
#include "core/DatabaseFiles.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("frmReconciliation");
const QString kInvalidFile = QStringLiteral("Reconciliation operation Cannot be Processed. Invalid File Selected.");
const QString kReconciliationFileName = QStringLiteral("REZARA_RECON.DB");

clsMyAdoUtils& connectionOwner()
{
    if (!gAdoUtils)
        throw tv::DbError(QStringLiteral("There is no database connection."));
    return *gAdoUtils;
}

} // namespace

frmReconciliation::frmReconciliation(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReconciliation"));
    setWindowTitle(QStringLiteral("Reconciliation"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Label1 = new QLabel(QStringLiteral("Reconciled File"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setReadOnly(true);
    txtFileName->setMinimumWidth(360);
    chkPerm = new QCheckBox(QStringLiteral("Make permanent"), this);
    chkPerm->setObjectName(QStringLiteral("chkPerm"));
    cmdfile = new QPushButton(QStringLiteral("&Select File"), this);
    cmdfile->setObjectName(QStringLiteral("cmdfile"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtFileName, 0, 1);
    grid->addWidget(chkPerm, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdfile);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(cmdfile, &QPushButton::clicked, this, [this] { cmdfile_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

QString frmReconciliation::chooseFile()
{
    QFileDialog files(this, windowTitle(), QDir(tv::programFolder()).filePath(QStringLiteral("Data")),
                      QStringLiteral("Reconciliation database (*.db);;All files (*)"));
    files.setObjectName(QStringLiteral("cdlgFile"));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::AnyFile);
    if (tv::PromptService::instance().execDialog(files) != QDialog::Accepted)
        return {};
    return files.selectedFiles().value(0);
}

void frmReconciliation::cmdfile_Click()
{
    setEnabled(false);
    txtFileName->clear();
    const QString path = chooseFile();
    txtFileName->setText(QDir::toNativeSeparators(path));
    // A cancelled file dialog changes nothing.
    if (path.trimmed().isEmpty()) {
        setEnabled(true);
        tv::ScreenMouseEnabled(true);
        return;
    }
    tv::runAction(kModule, QStringLiteral("cmdfile_Click"), [&] {
        const QFileInfo file(path);
        if (file.suffix().compare(QStringLiteral("db"), Qt::CaseInsensitive) != 0) {
            tv::showMessage(kInvalidFile);
            return;
        }
        if (!file.isFile()) {
            tv::showMessage(QStringLiteral("Reconciliation File is Not Available!"));
            return;
        }
        if (file.fileName().toUpper() != kReconciliationFileName) {
            tv::showMessage(kInvalidFile);
            return;
        }
        if (chkPerm->isChecked()) {
            // Making the file permanent comes with the certified-data import.
            tv::showNotYetImplemented();
            return;
        }
        enterReconciliation(file.absoluteFilePath());
    });
    setEnabled(true);
    tv::ScreenMouseEnabled(true);
}

void frmReconciliation::enterReconciliation(const QString& path)
{
    if (tv::isDatabaseLocked(path)) {
        tv::showMessage(QDir::toNativeSeparators(path) +
                        QStringLiteral(" is currently open and locked by another process. Cannot continue."));
        return;
    }
    clsMyAdoUtils& owner = connectionOwner();
    tv::ScreenMouseEnabled(false);
    owner.CloseConn();
    QCoreApplication::processEvents();
    QString chosen = path;
    owner.ResetMDBFile(chosen);
    try {
        owner.OpenConn();
    } catch (...) {
        // The mode stays off, so the connection goes back to the working file.
        QString working;
        owner.ResetMDBFile(working);
        owner.OpenConn();
        throw;
    }
    gGlobalParam.ReconciliationMode = true;
    m_cancel = false;
    tv::ScreenMouseEnabled(true);
    accept();
}

void frmReconciliation::cmdCancel_Click()
{
    m_cancel = true;
    reject();
}
