/*
 * Lets the user put a backup in the place of the working database. The dialog lists the entries
 * tv::listBackups finds, and run drives the whole command: it shows the dialog, hands the chosen
 * entry to tv::restoreBackup, reopens the shared connection and reports the outcome. restoreBackup
 * gets two callbacks, one that frees the database file and one that asks the user. The main
 * window's lists must be detached and the shared connection closed while the file is replaced, and
 * the connection must be open again before the window is refreshed.
 */
#include "shell/frmRestoreBackup.h"

#include "core/CertificateOrderUpgrade.h"
#include "core/DamagedKeeping.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "shell/MainLists.h"
#include "shell/MenuCommands.h"
#include "shell/frmMain.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kModule = QStringLiteral("frmRestoreBackup");

// The C locale keeps the decimal point whatever the user's settings are, and the traditional
// format counts in steps of 1024: 1536 bytes read "1.5 kB".
QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// Two backups of one minute never read the same: to the second where the file tells it, and
// numbered as their names are.
QString clockText(const tv::BackupEntry& entry)
{
    // An ordinal above 1 is put in brackets after the time, so the third backup of one moment ends
    // in "(3)"; the first stays without a number.
    const QString clock = tv::backupClockText(entry);
    return entry.ordinal > 1 ? QStringLiteral("%1 (%2)").arg(clock).arg(entry.ordinal) : clock;
}

} // namespace

// The list of backups is read once, here. A backup made while the dialog is open does not appear
// in it.
frmRestoreBackup::frmRestoreBackup(const QString& databaseFile, QWidget* parent)
    : QDialog(parent), m_databaseFile(databaseFile), m_backups(tv::listBackups(databaseFile))
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Restore Backup"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // A database can have backups in more than one folder; the caption names each on a line of its
    // own, joined by "and in".
    QStringList folders;
    for (const QString& folder : tv::backupFoldersOf(databaseFile))
        folders << QDir::toNativeSeparators(folder);
    const QString folder = folders.join(QStringLiteral("\nand in\n"));
    // Both names go in through one arg call, so a file name that itself holds "%2" is not taken
    // for a placeholder.
    m_caption = new QLabel(m_backups.isEmpty()
                               ? QStringLiteral("No backup of %1 has been made yet in\n%2")
                                     .arg(QFileInfo(databaseFile).fileName(), folder)
                               : QStringLiteral("&Backups of %1 in\n%2").arg(QFileInfo(databaseFile).fileName(), folder),
                           this);
    m_caption->setObjectName(QStringLiteral("lblBackups"));

    lstBackups = new QTreeWidget(this);
    lstBackups->setObjectName(QStringLiteral("lstBackups"));
    lstBackups->setAccessibleName(QStringLiteral("Backups"));
    lstBackups->setRootIsDecorated(false);
    lstBackups->setUniformRowHeights(true);
    lstBackups->setAllColumnsShowFocus(true);
    lstBackups->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Made before"),
                                 QStringLiteral("Size")});
    // Rows are added in the order of m_backups, and chosen uses the row number as the index into
    // that vector. Sorting the tree or leaving an entry out here would make Restore take a
    // different backup from the one highlighted.
    for (const tv::BackupEntry& entry : m_backups) {
        auto* item = new QTreeWidgetItem(lstBackups, {entry.made.toString(QStringLiteral("MM/dd/yyyy")),
                                                      clockText(entry), entry.cameBefore(),
                                                      sizeText(entry.size)});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(2, QDir::toNativeSeparators(entry.path));
        // Read alone, the cell said "restore" where a sighted user reads it under "Made before".
        item->setData(2, Qt::AccessibleTextRole, QStringLiteral("before %1").arg(entry.cameBefore()));
    }
    // All columns first take the width of their contents; then column 2 alone is set to stretch.
    // The last section's own stretching is turned off, as otherwise the size column would compete
    // for the spare width.
    lstBackups->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstBackups->header()->setStretchLastSection(false);
    lstBackups->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The buddy makes the "&B" in the caption move the focus to the list. The caption for an empty
    // list has no such letter.
    m_caption->setBuddy(lstBackups);

    auto* buttons = new QDialogButtonBox(this);
    cmdRestore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    cmdClose = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdRestore->setDefault(true);
    cmdRestore->setEnabled(!m_backups.isEmpty());
    // The button, Enter and a double click below all end in this class's accept, so each meets the
    // same check that a row is chosen.
    connect(buttons, &QDialogButtonBox::accepted, this, &frmRestoreBackup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstBackups, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(lstBackups, 1);
    layout->addWidget(buttons);
    resize(640, 360);

    // The first row is made current so that Enter works at once. With no backups Restore is
    // disabled and Close gets the focus instead.
    if (!m_backups.isEmpty()) {
        lstBackups->setCurrentItem(lstBackups->topLevelItem(0));
        lstBackups->setFocus();
    } else {
        cmdClose->setFocus();
    }
}

// Without a current item indexOfTopLevelItem gives -1 and the result is null. The pointer leads
// into m_backups, so it is good only while the dialog lives.
const tv::BackupEntry* frmRestoreBackup::chosen() const
{
    const int row = lstBackups->indexOfTopLevelItem(lstBackups->currentItem());
    return row >= 0 && row < m_backups.size() ? &m_backups[row] : nullptr;
}

// With nothing chosen the dialog simply stays open.
void frmRestoreBackup::accept()
{
    // Asked once the chosen backup has passed its check (run).
    if (chosen())
        QDialog::accept();
}

namespace {

// Whether the user lets the checked backup take the database's place.
bool replaceAnswered(const QString& databaseFile, const tv::BackupEntry& backup)
{
    // The time stands twice in the text through %2, and %4 is the folder the present database is
    // kept in. Only an explicit Yes lets the restore go on; whatever else comes back counts as a
    // refusal.
    const tv::PromptButton answer = tv::PromptService::instance().ask(
        {tv::programTitle(),
         QStringLiteral("Replace the database\n%1\nwith the backup made %2 before %3?\nWhatever was saved after %2 is "
                        "not in that backup. The database as it is now is kept as a backup first, in\n%4\nwhere that "
                        "later work can still be found.")
             .arg(QDir::toNativeSeparators(databaseFile), tv::backupTimeText(backup), backup.cameBefore(),
                  QDir::toNativeSeparators(tv::backupFolderOf(databaseFile))),
         tv::PromptIcon::Question,
         {tv::PromptButton::Yes, tv::PromptButton::No},
         tv::PromptButton::No});
    return answer == tv::PromptButton::Yes;
}

} // namespace

void frmRestoreBackup::registerCommand()
{
    // runAction gets the module and action name along with the work, so the command runs under the
    // same error reporting as the program's other actions.
    tv::registerMenuCommand(QStringLiteral("mnuNew_RestoreBackup"), [](frmMain& window) {
        tv::runAction(kModule, QStringLiteral("mnuNew_RestoreBackup_Click"), [&] { run(window); });
    });
}

void frmRestoreBackup::run(frmMain& window)
{
    clsMyAdoUtils* shared = sharedAdoUtils();
    if (!shared)
        return;
    const QString database = shared->databaseFile();
    frmRestoreBackup dialog(database, &window);
    if (tv::PromptService::instance().execDialog(dialog) != QDialog::Accepted || !dialog.chosen())
        return;
    // The entry is copied, so the callbacks and messages below do not depend on the dialog's list.
    const tv::BackupEntry backup = *dialog.chosen();
    // Records whether restoreBackup got as far as asking for the file. If it stopped earlier, the
    // connection was never closed and must not be opened a second time.
    bool released = false;
    const tv::RestoreResult result = tv::restoreBackup(
        backup.path, database,
        [&] {
            // The lists let go of their data before the connection they read through is closed.
            window.lists().detach();
            shared->CloseConn();
            released = true;
        },
        tv::CurrentFile::Backup, [&] { return replaceAnswered(database, backup); });
    // This comes before the result is looked at, because a restore that failed after the release
    // needs the connection back just as much as one that succeeded.
    if (released)
        shared->OpenConn();
    if (!result.restored) {
        // The lists were detached only if the file was released; otherwise they still show their
        // rows and need no reload.
        if (released)
            window.RefreshTopandBottomGrid(true);
        // The damaged backup is itself one of the listed entries, so only a count above 1 means
        // there is another to offer.
        if (result.backupDamaged) {
            // The window lists every backup; each is checked before it takes the database's place.
            const bool others = tv::listBackups(database).size() > 1;
            tv::showMessage(result.refusal + QLatin1Char(' ')
                                + (others ? QStringLiteral("To restore another, choose File > Restore Backup again and "
                                                           "pick a newer or older backup from its list; each is checked "
                                                           "before it is restored.")
                                          : QStringLiteral("No other backup of it is listed under File > Restore "
                                                           "Backup; the working database can be worked on as it is.")),
                            tv::PromptIcon::Warning);
        } else if (!result.refusal.isEmpty()) {
            // An empty refusal ends the command without a message.
            tv::showMessage(result.refusal, tv::PromptIcon::Warning);
        }
        return;
    }
    // A backup made before the certificates were brought to this order takes them there again.
    const tv::CertificateUpgrade upgrade = tv::bringOpenedDatabaseToOrder(*shared);
    const QString upgraded = tv::upgradeText(upgrade);
    // The refresh follows the certificate upgrade, so the grids show the rows as the upgrade left
    // them.
    window.RefreshTopandBottomGrid(true);
    window.RefreshTitle();
    // The message grows in steps: what was restored, then where the replaced database went (kept
    // as a backup, set aside as damaged, or not kept at all), then what the upgrade changed.
    QString restored = QStringLiteral("The backup made %1 before %2 now takes the place of the database\n%3")
                           .arg(tv::backupTimeText(backup), backup.cameBefore(), QDir::toNativeSeparators(database));
    // What was saved after the backup is not in it: where the file it replaced is, so that later
    // work can be found.
    if (!result.keptAsBackup.isEmpty())
        restored += QStringLiteral("\nWhatever was saved after %1 is not in it; the database it replaced is kept as the "
                                   "backup\n%2\nwhere that later work can still be found.")
                        .arg(tv::backupTimeText(backup), QDir::toNativeSeparators(result.keptAsBackup));
    else if (result.keptAside.isEmpty())
        restored += QStringLiteral("\nWhatever was saved after %1 is not in it, and no copy of the database it replaced "
                                   "was kept.")
                        .arg(tv::backupTimeText(backup));
    // A damaged file could not be kept as a backup: where it went instead, as it is never listed.
    if (!result.keptAside.isEmpty())
        restored += QStringLiteral("\nWhatever was saved after %1 is not in it; the damaged file it replaced, where that "
                                   "later work can still be looked for, is kept as\n%2")
                        .arg(tv::backupTimeText(backup), QDir::toNativeSeparators(result.keptAside))
                    + tv::keepingRuleText();
    restored += upgraded;
    // A warning does not undo the restore: it is added after a blank line, and the message then
    // carries the warning icon.
    if (result.warning.isEmpty())
        tv::showListMessage(restored, tv::upgradeRows(upgrade));
    else
        tv::showListMessage(restored + QStringLiteral("\n\n") + result.warning, tv::upgradeRows(upgrade),
                            tv::PromptIcon::Warning);
}
