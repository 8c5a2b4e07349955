#include "core/DatabaseBackup.h"

#include "core/BackupNames.h"
#include "core/DamagedWhileRunning.h"
#include "core/DamagedKeeping.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/DatabaseStructure.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/StartCleanup.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tv {

using namespace backupnames;

namespace {

const QString kBefore = QStringLiteral("before ");
// A name stays well inside the 255 bytes a file system allows.
constexpr int kLongestWhat = 120;

// What comes next, fit for a file name on every system: no separators, no characters Windows
// refuses, no control characters, no trailing dots or spaces.
QString safeWhat(const QString& what)
{
    QString out;
    for (const QChar c : what)
        out += (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
    out = out.simplified().left(kLongestWhat);
    // The name ends in ".db" once: a file named in what came next gives its name without it.
    for (bool cut = true; cut;) {
        cut = false;
        while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        if (out.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
            out.chop(3);
            cut = true;
        }
    }
    return out;
}

// Removes a file kept in the Backups folder with what SQLite kept beside it: the companions first
// and the file last, the order a keeping aside moves them in, so a set found without its file is
// only ever a keeping aside to finish. A companion that stays keeps its file.
void removeWithCompanions(const QString& path)
{
    for (const char* companion : kCompanions) {
        const QString beside = path + QLatin1String(companion);
        if (QFileInfo::exists(beside) && !QFile::remove(beside))
            return;
    }
    QFile::remove(path);
}

QString nameOf(const QString& databaseFile, const QDateTime& made, const QString& what, int ordinal)
{
    return baseNameOf(databaseFile) + QLatin1Char(' ')
           + made.toString(QStringLiteral("yyyy-MM-dd HH-mm")) + QLatin1Char(' ') + what
           + (ordinal > 1 ? QStringLiteral(" (%1)").arg(ordinal) : QString()) + QStringLiteral(".db");
}

// Removes what keeping lets go, once a new backup is checked, all but `spared`; a file that
// cannot be removed stays for the next time.
void keepOnly(const QString& databaseFile, const QString& spared)
{
    const BackupKeeping keeping = BackupKeeping::fromSettings();
    const QString sparedPath = spared.isEmpty() ? QString() : QFileInfo(spared).absoluteFilePath();
    for (const BackupEntry& old : backupsToRemove(listBackups(databaseFile), keeping, now().date()))
        if (QFileInfo(old.path).absoluteFilePath() != sparedPath)
            QFile::remove(old.path);
    // Damaged files kept aside go by the same rule (keepingRuleText), counted among themselves as
    // sets, those kept without their file too, each whole with the files kept beside it.
    for (const BackupEntry& old : backupsToRemove(listKeptSets(databaseFile), keeping, now().date()))
        removeWithCompanions(old.path);
}

// The program's own connection to the file, when it is open.
Connection* programConnectionTo(const QString& databaseFile)
{
    clsMyAdoUtils* shared = sharedAdoUtils();
    if (!shared || !shared->isOpen())
        return nullptr;
    const QString open = QFileInfo(shared->databaseFile()).canonicalFilePath();
    if (open.isEmpty() || open != QFileInfo(databaseFile).canonicalFilePath())
        return nullptr;
    return &shared->Conn();
}

} // namespace

QString BackupEntry::cameBefore() const
{
    return what.startsWith(kBefore) ? what.mid(kBefore.size()) : what;
}

BackupKeeping BackupKeeping::fromSettings()
{
    BackupKeeping keeping;
    bool ok = false;
    const int kept = SettingsStore::get(QStringLiteral("BackupsKept"), QString::number(keeping.kept)).toInt(&ok);
    // At least the one just made is kept.
    if (ok)
        keeping.kept = std::max(1, kept);
    const int days = SettingsStore::get(QStringLiteral("BackupDays"), QString::number(keeping.days)).toInt(&ok);
    if (ok)
        keeping.days = std::max(0, days);
    return keeping;
}

QStringList backupFoldersOf(const QString& databaseFile)
{
    QStringList folders;
    for (const Place& place : placesOf(databaseFile))
        if (folders.isEmpty() || (!folders.contains(place.folder) && QFileInfo(place.folder).isDir()))
            folders << place.folder;
    return folders;
}

QVector<BackupEntry> listBackups(const QString& databaseFile)
{
    return entriesNamed(placesOf(databaseFile), namePattern, 1, 2);
}

QString permanentBackupOf(const QString& workingFile)
{
    // Cut at the file name's own extension, not at the first dot of the whole path.
    const QFileInfo working(workingFile);
    return working.dir().filePath(working.completeBaseName() + QStringLiteral("OLD.") + working.suffix());
}

namespace {

// A backup is offered, or put back, only once the check every verdict rests on passes (the backup
// check ends with it): what it decides is that the database's place is taken by it.
WholeCheck offeredBackupCheck(const QString& path)
{
    return backupCheck(path);
}

} // namespace

std::optional<BackupEntry> newestGoodBackup(const QString& databaseFile)
{
    for (const BackupEntry& entry : listBackups(databaseFile))
        if (entry.size > 0 && offeredBackupCheck(entry.path).verdict == WholeCheck::Verdict::Sound)
            return entry;
    return std::nullopt;
}

QVector<BackupEntry> backupsToRemove(const QVector<BackupEntry>& newestFirst, const BackupKeeping& keeping,
                                     const QDate& today)
{
    // The first backup of each day is the last one of that day in the list.
    QSet<QDate> seen;
    QSet<int> dayFirsts;
    for (int i = int(newestFirst.size()) - 1; i >= 0; --i) {
        const QDate day = newestFirst[i].made.date();
        if (!seen.contains(day)) {
            seen.insert(day);
            if (day.daysTo(today) < keeping.days)
                dayFirsts.insert(i);
        }
    }
    QVector<BackupEntry> out;
    for (int i = keeping.kept; i < newestFirst.size(); ++i)
        if (!dayFirsts.contains(i))
            out << newestFirst[i];
    return out;
}

BackupResult makeBackup(const QString& databaseFile, const QString& what, const QString& spared)
{
    if (Connection* own = programConnectionTo(databaseFile); own && own->transactionDepth() > 0)
        throw std::logic_error("a backup was asked for inside a write transaction");
    BackupResult result;
    const QFileInfo database(databaseFile);
    if (!database.isFile()) {
        result.reason = QDir::toNativeSeparators(databaseFile) + QStringLiteral(" does not exist.");
        return result;
    }
    // Whole, because no other copy of the program writes the file meanwhile.
    const bool claimedForTheCopy = !DatabaseLock::heldHere(databaseFile);
    const std::shared_ptr<DatabaseLock> claim = claimOf(databaseFile, result.reason);
    if (!claim)
        return result;
    // Where no copy could be made or read back, the file itself is read before the change goes on:
    // only its own damage is a verdict of damage, and a copy that failed otherwise is a backup that
    // failed.
    const auto failed = [&](const QString& why) {
        result.reason = why;
        if (const WholeCheck own = backupCheck(databaseFile); own.damaged()) {
            result.damaged = true;
            result.finding = own.detail;
        }
        return result;
    };
    // Left by copies that were killed while they made one: no copy makes one without the claim.
    removeLeftPartFiles(databaseFile);
    const QString folderPath = backupFolderOf(databaseFile);
    if (const QString fault = backupFolderFault(folderPath); !fault.isEmpty())
        return failed(fault);
    const QDir folder(folderPath);
    const QDateTime made = now();
    const QString fitWhat = safeWhat(what);
    int ordinal = 1;
    while (QFileInfo::exists(folder.filePath(nameOf(databaseFile, made, fitWhat, ordinal))))
        ++ordinal;
    const QString target = folder.filePath(nameOf(databaseFile, made, fitWhat, ordinal));
    const QString part = target + kPartSuffix;
    if (QFileInfo::exists(part))
        return failed(QDir::toNativeSeparators(part) + QStringLiteral(" is in the way."));
    // Only the part file this run made is removed on a failure.
    const auto fail = [&](const QString& why) {
        QFile::remove(part);
        return failed(why);
    };
    const auto foundDamaged = [&](const QString& why, const QString& finding) {
        QFile::remove(part);
        result.reason = why;
        result.damaged = true;
        result.finding = finding;
        return result;
    };
    // Checked while the disk takes it.
    WholeCheck copy;
    try {
        backupDatabaseInto(databaseFile, part, [&] { copy = backupCheck(part); });
    } catch (const DatabaseCopyError& e) {
        // SQLite refused to read the file itself as damaged (a bad header, a cut tail): its verdict.
        if (e.sourceDamaged())
            return foundDamaged(e.reason(), e.reason());
        return fail(QDir::toNativeSeparators(part) + QStringLiteral(" could not be written: ") + e.reason());
    }
    // The copy holds the file's bytes: what it holds that does not hold together, the file holds.
    if (copy.damaged())
        return foundDamaged(QStringLiteral("The copy did not pass its check: ") + copy.detail, copy.detail);
    if (copy.verdict != WholeCheck::Verdict::Sound)
        return fail(QDir::toNativeSeparators(part) + QStringLiteral(" could not be read back to check it: ")
                    + copy.detail);
    // Its whole copy passed the check: a claim taken for it owes no other.
    if (claimedForTheCopy)
        claim->markChecked();
    QFile named(part);
    if (!named.rename(target)) {
        QFile::remove(part);
        result.reason = QDir::toNativeSeparators(target) + QStringLiteral(" could not be named: ") + named.errorString();
        return result;
    }
    // The name is on the disk too before the backup counts as made.
    if (!syncFolder(folderPath)) {
        QFile::remove(target);
        result.reason = QDir::toNativeSeparators(folderPath) + QStringLiteral(" could not be written to the disk.");
        return result;
    }
    result.made = true;
    result.path = target;
    keepOnly(databaseFile, spared);
    return result;
}

QString backupLogLine(const BackupResult& result)
{
    if (result.made)
        return QStringLiteral("Backup made before this change: ") + QDir::toNativeSeparators(result.path);
    return QStringLiteral("No backup was made before this change: ") + result.reason;
}

namespace {

// The change waits for the user's choice; nothing is written before it.
bool goOnWithoutBackup(const QString& databaseFile, const QString& what, const QString& reason)
{
    const PromptButton answer = PromptService::instance().ask(
        {programTitle(),
         QStringLiteral("No backup of the database file\n%1\ncould be made %2:\n%3\nGo on without a backup?")
             .arg(QDir::toNativeSeparators(databaseFile), what, reason),
         PromptIcon::Warning,
         {PromptButton::Yes, PromptButton::No},
         PromptButton::No});
    return answer == PromptButton::Yes;
}

// A copy of the file the work is on that fails its check is a verdict of damage: it ends the
// work, and no answer lets the change write on the file.
bool endedForDamage(const QString& databaseFile, const BackupResult& result, bool tell)
{
    return result.damaged && endWorkForDamageFound(databaseFile, result.finding, tell);
}

} // namespace

bool backupBeforeChange(const QString& what, QString* logLine, const QString& databaseFile)
{
    QString file = databaseFile;
    if (file.isEmpty() && sharedAdoUtils())
        file = sharedAdoUtils()->databaseFile();
    const BackupResult result = makeBackup(file, what);
    if (logLine)
        *logLine = backupLogLine(result);
    if (result.made)
        return true;
    return !endedForDamage(file, result, true) && goOnWithoutBackup(file, what, result.reason);
}

bool backupBeforeReplacing(const QString& what, QString* logLine, const QString& databaseFile, const QString& kind)
{
    const BackupResult made = makeBackup(databaseFile, what);
    *logLine = backupLogLine(made);
    if (made.made)
        return true;
    if (!made.damaged)
        return goOnWithoutBackup(databaseFile, what, made.reason);
    const KeptDamaged kept = keepDamagedAside(databaseFile);
    // Where the file itself cannot leave its name, the copy would take its place: nothing replaces it.
    if (kept.path.isEmpty() || QFileInfo::exists(databaseFile)) {
        showMessage(QStringLiteral("The %1\n%2\nis damaged (the database says: %3), and it could not be kept aside "
                                   "(%4), so it was not replaced.")
                        .arg(kind, QDir::toNativeSeparators(databaseFile), made.finding,
                             kept.fault.isEmpty() ? kept.fileStays : kept.fault),
                    PromptIcon::Warning);
        return false;
    }
    *logLine = QStringLiteral("The damaged file it replaced is kept as\n%1").arg(QDir::toNativeSeparators(kept.path))
               + keepingRuleText();
    return true;
}

bool backupAtFirstExitOfDay(bool mayAsk)
{
    clsMyAdoUtils* shared = sharedAdoUtils();
    if (!shared || shared->databaseFile().isEmpty() || !QFileInfo(shared->databaseFile()).isFile())
        return true;
    const QString what = QStringLiteral("before exit");
    const QDate today = now().date();
    for (const BackupEntry& entry : listBackups(shared->databaseFile()))
        if (entry.made.date() == today && entry.what == what)
            return true;
    // Nobody to ask (the window is gone): the backup is made where it can be, and the end goes on.
    if (!mayAsk) {
        endedForDamage(shared->databaseFile(), makeBackup(shared->databaseFile(), what), false);
        return true;
    }
    return backupBeforeChange(what, nullptr);
}

QString restoreObstacle(const QString& backupFile, const QString& databaseFile)
{
    const QString folder = QFileInfo(resolvedDatabaseFile(databaseFile)).absolutePath();
    const QString shown = QDir::toNativeSeparators(folder);
    // The copy is made beside the file it replaces.
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("the folder %1 that holds the database is read-only. Once it can be written, start "
                              "the program again.")
            .arg(shown);
    const qint64 needed = QFileInfo(backupFile).size();
    const qint64 free = QStorageInfo(folder).bytesAvailable();
    // A share that cannot tell its free space says 0: the restore is offered, and a copy that
    // finds no room leaves the database as it was.
    const bool untold = free == 0 && !DatabaseLock::fileLockIsMachineWide(databaseFile);
    if (free >= 0 && free < needed && !untold)
        return fullDiskText(folder, needed, free) + QStringLiteral(". Once there is room, start the program again.");
    return {};
}

RestoreResult restoreBackup(const QString& backupFile, const QString& databaseFile, const std::function<void()>& release,
                            CurrentFile current, const std::function<bool()>& goOn)
{
    RestoreResult result;
    std::shared_ptr<DatabaseLock> claim = DatabaseLock::heldHere(databaseFile);
    if (const std::optional<DatabaseHolder> holder = DatabaseLock::heldByAnother(databaseFile)) {
        result.refusal = databaseInUseText(databaseFile, *holder) + QStringLiteral("\nThe backup was not restored.");
        return result;
    }
    if (!claim && QFileInfo::exists(databaseFile)) {
        claim = claimOf(databaseFile, result.refusal);
        if (!claim) {
            result.refusal += QStringLiteral("\nThe backup was not restored.");
            return result;
        }
    }
    removeLeftPartFiles(databaseFile);
    if (const WholeCheck backup = offeredBackupCheck(backupFile); backup.verdict != WholeCheck::Verdict::Sound) {
        // Said as every refusal of a damaged file is, and of one that could not be read as that;
        // the way on is the caller's, which knows where another backup can be chosen.
        result.backupDamaged = true;
        result.refusal = (backup.damaged()
                              ? QStringLiteral("The backup\n%1\nis damaged (the database says: %2).")
                              : QStringLiteral("The backup\n%1\ncould not be read to check it (%2)."))
                             .arg(QDir::toNativeSeparators(backupFile), backup.detail)
                         + QStringLiteral("\nNothing was restored, and the working database is unchanged.");
        return result;
    }
    // Asked of a backup that can take the file's place, so that no answer meets a refusal after it.
    if (goOn && !goOn())
        return result;
    // A file cut to nothing holds nothing to keep; a damaged one cannot be copied whole, so it is
    // kept aside under a name of its own instead.
    QString keptAside;
    if (QFileInfo(databaseFile).size() > 0) {
        const QString what = QStringLiteral("before restore");
        bool damaged = current == CurrentFile::Damaged;
        if (!damaged) {
            // The backup being restored stays through the keeping this backup does.
            const BackupResult before = makeBackup(databaseFile, what, backupFile);
            damaged = before.damaged;
            if (before.made)
                result.keptAsBackup = before.path;
            if (!before.made && !damaged && !goOnWithoutBackup(databaseFile, what, before.reason))
                return result;
        }
        if (damaged) {
            keptAside = damagedNameFor(databaseFile, &result.keptBesideBecause);
            if (keptAside.isEmpty())
                keptAside = besideNameFor(databaseFile);
        }
    }
    if (release)
        release();
    const auto putInPlace = [&] {
        if (!copyDatabaseFile(backupFile, databaseFile, {}, keptAside))
            result.warning = unconfirmedReplacementText(databaseFile);
    };
    try {
        try {
            putInPlace();
        } catch (const DatabaseCopyError& e) {
            // Backups cannot take the damaged file (read-only, full): it is kept beside itself, by
            // a name in its own folder, which needs neither room nor another drive.
            if (e.stage() != DatabaseCopyError::Stage::KeepOld || !result.keptBesideBecause.isEmpty())
                throw;
            result.keptBesideBecause = e.reason();
            keptAside = besideNameFor(databaseFile);
            putInPlace();
        }
    } catch (const DatabaseCopyError& e) {
        result.refusal = QStringLiteral("The backup %1 could not be restored: %2\nThe database is unchanged.")
                             .arg(QDir::toNativeSeparators(backupFile), e.reason());
        return result;
    }
    result.restored = true;
    result.keptAside = keptAside;
    return result;
}

QString backupClockText(const BackupEntry& entry)
{
    // The name gives the minute; the file's own time, where it lies within that minute, the second.
    const bool seconds = entry.written.isValid() && entry.written >= entry.made && entry.written < entry.made.addSecs(60);
    return seconds ? entry.written.toString(QStringLiteral("hh:mm:ss")) : entry.made.toString(QStringLiteral("hh:mm"));
}

QString backupTimeText(const BackupEntry& entry)
{
    return entry.made.toString(QStringLiteral("MM/dd/yyyy ")) + backupClockText(entry);
}

void installBackupHint()
{
    setEmptyDatabaseHint([](const QString& databaseFile) -> QString {
        const std::optional<BackupEntry> good = newestGoodBackup(databaseFile);
        if (!good)
            return {};
        return QStringLiteral("the newest good backup is %1, made %2; File > Restore Backup... brings it back")
            .arg(QDir::toNativeSeparators(good->path), backupTimeText(*good));
    });
}

} // namespace tv
