#include "shell/frmReconciliation.h"

#include "core/AppInfo.h"
#include "core/CertificateOrderUpgrade.h"
#include "core/ClaimQuestion.h"
#include "core/DatabaseBackup.h"
#include "core/StartCleanup.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseFiles.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "shell/ModeFileCheck.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sqlite3.h>

namespace {

const QString kModule = QStringLiteral("frmReconciliation");
const QString kInvalidFile = QStringLiteral("Reconciliation operation Cannot be Processed. Invalid File Selected.");
const QString kReconciliationFileName = QStringLiteral("REZARA_RECON.DB");

// Held by another program, as opposed to unreadable for other reasons (those the checks below name).
bool lockedByAnother(const QString& path)
{
    if (tv::DatabaseLock::heldByAnother(path))
        return true;
    return tv::isDatabaseLocked(path)
           && tv::checkDatabaseFile(path, {.lockWaitMs = 200, .fullCheck = false, .progress = {}}).fault
                  == tv::DatabaseFault::InUse;
}

// The file claimed for this program with the way on the start offers when another copy's claim is
// there, or nothing, said why unless the user cancelled.
std::shared_ptr<tv::DatabaseLock> claimed(const QString& path)
{
    QString refusal;
    std::shared_ptr<tv::DatabaseLock> claim = tv::claimAsking(path, &refusal);
    if (!claim && !refusal.isEmpty())
        tv::showMessage(refusal);
    return claim;
}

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
    // Named by its caption, as a reader hears it beside the box.
    Label1->setBuddy(txtFileName);
    txtFileName->setAccessibleName(Label1->text());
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
    connect(cmdCancel, &QPushButton::clicked, this, &frmReconciliation::reject);
}

QString frmReconciliation::chooseFile()
{
    QFileDialog files(this, windowTitle(), QDir(tv::programFolder()).filePath(QStringLiteral("Data")),
                      QStringLiteral("Reconciliation database (REZARA_RECON.db);;All files (*)"));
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
    // Disabled while it works, the window lost the focus; it comes back on Select File, where the
    // user chooses again after a refusal.
    const auto giveBack = [this] {
        setEnabled(true);
        tv::ScreenMouseEnabled(true);
        cmdfile->setFocus(Qt::OtherFocusReason);
    };
    // A cancelled file dialog changes nothing.
    if (path.trimmed().isEmpty()) {
        giveBack();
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
            makePermanent(file.absoluteFilePath());
            return;
        }
        enterReconciliation(file.absoluteFilePath());
    });
    giveBack();
}

void frmReconciliation::enterReconciliation(const QString& path)
{
    // Claimed first: another copy's claim there is asked about, never a refusal for good.
    const std::shared_ptr<tv::DatabaseLock> claim = claimed(path);
    if (!claim)
        return;
    // Only a holder is named so: a file whose header or schema cannot be read is judged below.
    if (lockedByAnother(path)) {
        tv::showMessage(QDir::toNativeSeparators(path) +
                        QStringLiteral(" is currently open and locked by another process. Cannot continue."));
        return;
    }
    // Checked whole before the mode opens on it, as Make permanent checks it: a damaged file is
    // refused here, and the work goes on in the working database.
    if (const QString refusal = tv::modeFileRefusal(tv::ModeFileKind::Reconciliation, path); !refusal.isEmpty()) {
        tv::showMessage(refusal);
        return;
    }
    clsMyAdoUtils& owner = connectionOwner();
    tv::ScreenMouseEnabled(false);
    owner.CloseConn();
    tv::pumpEvents();
    QString chosen = path;
    owner.ResetMDBFile(chosen);
    // The mode stays off, so the connection goes back to the working file.
    const auto backToWorking = [&owner] {
        QString working;
        owner.ResetMDBFile(working);
        owner.OpenConn();
    };
    try {
        owner.OpenConn();
    } catch (const tv::DatabaseFileError& e) {
        backToWorking();
        const QString refusal = tv::modeFileRefusal(tv::ModeFileKind::Reconciliation, e);
        if (refusal.isEmpty())
            throw;
        tv::ScreenMouseEnabled(true);
        tv::showMessage(refusal);
        return;
    } catch (...) {
        backToWorking();
        throw;
    }
    gGlobalParam.ReconciliationMode = true;
    tv::bringOpenedDatabaseToOrder(owner);
    m_cancel = false;
    tv::ScreenMouseEnabled(true);
    accept();
}

QString frmReconciliation::backupFile(const QString& workingFile)
{
    return tv::permanentBackupOf(workingFile);
}

QString frmReconciliation::reconciliationFileFault(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return QStringLiteral("It cannot be opened: ") + why;
    }
    const auto close = qScopeGuard([db] { sqlite3_close(db); });
    // One statement's rows as texts; empty with `failed` set when SQLite refuses it.
    const auto rows = [db](const QString& sql, const QVariantList& params, bool& failed) {
        QList<QStringList> out;
        sqlite3_stmt* stmt = nullptr;
        failed = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK;
        for (int i = 0; !failed && i < params.size(); ++i) {
            const QVariant& v = params[i];
            if (v.typeId() == QMetaType::QString)
                sqlite3_bind_text(stmt, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        }
        int rc = SQLITE_DONE;
        while (!failed && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            out << row;
        }
        if (rc != SQLITE_DONE)
            failed = true;
        sqlite3_finalize(stmt);
        return out;
    };
    bool failed = false;
    tv::Connection& working = tv::sharedConnection();
    for (const QString& table : working.tables()) {
        const QList<QStringList> columns =
            rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}, failed);
        if (failed || columns.isEmpty())
            return QStringLiteral("It has no table %1.").arg(table);
        QStringList names;
        for (const QStringList& c : columns)
            names << c.value(0).toUpper();
        for (const tv::ColumnInfo& c : working.columns(table))
            if (!names.contains(c.name.toUpper()))
                return QStringLiteral("Its table %1 has no column %2.").arg(table, c.name);
    }
    const QList<QStringList> lea =
        rows(QStringLiteral("SELECT 1 FROM qor_leas WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                            "AND FISCAL_YEAR = ?"),
             {qlonglong(gGlobalParam.lnglogonCounty), qlonglong(gGlobalParam.lnglogonDistrict),
              qlonglong(gGlobalParam.lnglogonSchool), qlonglong(gGlobalParam.ReportYear)},
             failed);
    if (failed || lea.isEmpty())
        return QStringLiteral("It does not hold the logon LEA for %1.").arg(gGlobalParam.ReportYear);
    return {};
}

void frmReconciliation::makePermanent(const QString& path)
{
    tv::PromptRequest question;
    question.text = QStringLiteral("You have selected the Reconciled file to be made permanent.\nAre you sure you want "
                                   "to continue?");
    question.icon = tv::PromptIcon::Information;
    question.buttons = {tv::PromptButton::Ok, tv::PromptButton::Cancel};
    // Ok puts the reconciled file in the working file's place.
    question.defaultButton = tv::PromptButton::Cancel;
    if (tv::PromptService::instance().ask(question) != tv::PromptButton::Ok)
        return;
    // The chosen file and an earlier REZARAOLD are held through their copies, claimed with the way
    // on the start offers when another copy's claim is there; a claim that cannot be judged never
    // stops this for good. The chosen file is remembered first, so that the next start lets go of
    // its claim wherever it lies should this be killed; forgotten once the claim is let go.
    const QString workingFile = gGlobalParam.RegMDBFile();
    const auto forget = qScopeGuard([workingFile] { tv::forgetPermanentSource(workingFile); });
    tv::rememberPermanentSource(workingFile, path);
    const std::shared_ptr<tv::DatabaseLock> chosenClaim = claimed(path);
    if (!chosenClaim)
        return;
    const QString locked = QStringLiteral(" is currently open and locked by another process. Cannot continue.");
    if (lockedByAnother(path)) {
        tv::showMessage(QDir::toNativeSeparators(path) + locked);
        return;
    }
    const QString working = gGlobalParam.RegMDBFile();
    const QString backup = backupFile(working);
    std::shared_ptr<tv::DatabaseLock> backupClaim;
    if (QFileInfo(backup).isFile()) {
        backupClaim = claimed(backup);
        if (!backupClaim)
            return;
        // Only written over, never opened: no check of it is owed.
        backupClaim->markChecked();
    }
    // What a Make permanent killed meanwhile left of its copy goes before this one begins.
    tv::removeLeftPermanentCopies(working);
    if (QFileInfo(backup).isFile() && lockedByAnother(backup)) {
        tv::showMessage(QFileInfo(backup).fileName() +
                        QStringLiteral(" is already available and currently open and locked by another process. "
                                       "Cannot continue."));
        return;
    }
    // The working file held by another process: its copy would fail, so say so before anything
    // is closed.
    if (lockedByAnother(working)) {
        tv::showMessage(QDir::toNativeSeparators(working) +
                        QStringLiteral(" is currently open and locked by another process. Please log out now!") +
                        QStringLiteral("\nThe working database is unchanged."));
        return;
    }
    // The same check as the mode's opening: its whole file, every index against its table (the
    // claim, taken over from a copy that crashed, then owes no other check).
    if (const QString refusal = tv::modeFileRefusal(tv::ModeFileKind::Reconciliation, path); !refusal.isEmpty()) {
        tv::showMessage(refusal);
        return;
    }
    const QString fault = reconciliationFileFault(path);
    if (!fault.isEmpty()) {
        tv::showMessage(kInvalidFile + QStringLiteral("\n") + fault);
        return;
    }
    // A checked backup of the working file before it is replaced, or the user's word to go on
    // without one.
    QString backupLine;
    if (!tv::backupBeforeChange(QStringLiteral("before Make permanent ") + QFileInfo(path).fileName(), &backupLine,
                                working))
        return;
    clsMyAdoUtils& owner = connectionOwner();
    tv::ScreenMouseEnabled(false);
    owner.CloseConn();
    tv::pumpEvents();
    // Both copies replace their target in one step, so a failed one leaves it as it was. The
    // connection is opened on the working file again; when even that is refused (the other
    // process still holds it), the message says so instead of a fault box.
    const auto reopen = [&owner]() -> QString {
        try {
            QString file;
            owner.ResetMDBFile(file);
            owner.OpenConn();
            return {};
        } catch (const std::exception& e) {
            return QStringLiteral("\nIt cannot be opened again now: ") + QString::fromUtf8(e.what());
        }
    };
    const QString unchanged = QStringLiteral("\nThe working database is unchanged.");
    // Says which file could not be read or written and why; only a source another process holds
    // is called locked.
    const auto copied = [&](const QString& source, const QString& target, tv::CopyAccess access) {
        QString said;
        try {
            if (!tv::copyDatabaseFile(source, target, {}, {}, access))
                tv::showMessage(tv::unconfirmedReplacementText(target), tv::PromptIcon::Warning);
            return true;
        } catch (const tv::DatabaseCopyError& e) {
            if (e.stage() == tv::DatabaseCopyError::Stage::Copy && lockedByAnother(source))
                said = QDir::toNativeSeparators(source) +
                       QStringLiteral(" is currently open and locked by another process. Please log out now!");
            else if (e.stage() == tv::DatabaseCopyError::Stage::Copy)
                said = QDir::toNativeSeparators(source) + QStringLiteral(" could not be read: ") + e.reason();
            else
                said = QDir::toNativeSeparators(target) + QStringLiteral(" could not be written: ") + e.reason();
        } catch (const std::exception& e) {
            said = QDir::toNativeSeparators(target) + QStringLiteral(" could not be written: ") +
                   QString::fromUtf8(e.what());
        }
        tv::ScreenMouseEnabled(true);
        gGlobalParam.ReconciliationMode = false;
        const QString reopened = reopen();
        tv::showMessage(said + unchanged + reopened);
        return false;
    };
    // The backup is a copy of the working data: as open as the working file, whatever an older
    // backup was; the chosen file takes the working file's place, mode and group.
    if (!copied(working, backup, tv::CopyAccess::OfSource))
        return;
    tv::pumpEvents();
    if (!copied(path, working, tv::CopyAccess::OfTarget))
        return;
    const QString reopened = reopen();
    // The file put in place may be an earlier version's, as an opened or restored one may.
    const tv::CertificateUpgrade upgrade = reopened.isEmpty() ? tv::bringOpenedDatabaseToOrder(owner) : tv::CertificateUpgrade();
    const QString upgraded = tv::upgradeText(upgrade);
    gGlobalParam.ReconciliationMode = false;
    m_cancel = false;
    tv::ScreenMouseEnabled(true);
    tv::showListMessage(QStringLiteral("%1 is the working database now.\n").arg(QDir::toNativeSeparators(path)) + backupLine
                            + reopened + upgraded,
                        tv::upgradeRows(upgrade), tv::PromptIcon::Information);
    accept();
}

void frmReconciliation::reject()
{
    // Esc and the close box are the Cancel button: before, they left without it and logged the
    // user out.
    m_cancel = true;
    QDialog::reject();
}
