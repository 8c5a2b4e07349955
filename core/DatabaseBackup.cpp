#include "core/DatabaseBackup.h"

#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/DatabaseStructure.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tv {

namespace {

const QString kFolder = QStringLiteral("Backups");
const QString kPartSuffix = QStringLiteral(".part");
const QString kBefore = QStringLiteral("before ");
const QString kDamaged = QStringLiteral("damaged");
// A name stays well inside the 255 bytes a file system allows.
constexpr int kLongestWhat = 120;

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> now;
    return now;
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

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

// The name a database's backups are named by: its resolved file's, so every name of one file has
// the same backups.
QString baseNameOf(const QString& databaseFile)
{
    return QFileInfo(resolvedDatabaseFile(databaseFile)).completeBaseName();
}

// SQLite's files beside a database file, which belong to it.
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

// Removes a file kept in the Backups folder with what SQLite kept beside it.
void removeWithCompanions(const QString& path)
{
    if (!QFile::remove(path))
        return;
    for (const char* companion : kCompanions)
        QFile::remove(path + QLatin1String(companion));
}

// The claim this process holds on the file, or one taken now; without one, `refusal` says why.
std::shared_ptr<DatabaseLock> claimOf(const QString& databaseFile, QString& refusal)
{
    std::optional<DatabaseHolder> holder;
    QString failure;
    std::shared_ptr<DatabaseLock> claim = DatabaseLock::acquire(databaseFile, &holder, &failure);
    if (!claim)
        refusal = holder ? databaseInUseText(databaseFile, *holder) : failure;
    return claim;
}

// A Backups folder and the name the backups there begin with.
struct Place {
    QString folder;
    QString base;
};

// Where the backups of a database file lie: the Backups folder beside its resolved file, named by
// it; and for the run's working database reached by a link, also the one beside the link, named
// by the link, where an earlier version kept them.
QVector<Place> placesOf(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    QVector<Place> places{{backupFolderOf(file), baseNameOf(file)}};
    if (file != gGlobalParam.RegMDBFile())
        return places;
    const QFileInfo named(QDir::cleanPath(gGlobalParam.RegMDBName()));
    const Place link{QFileInfo(named.absolutePath()).absoluteFilePath() + QLatin1Char('/') + kFolder,
                     named.completeBaseName()};
    const auto same = [&](const Place& p) {
        const QString a = QFileInfo(p.folder).canonicalFilePath(), b = QFileInfo(link.folder).canonicalFilePath();
        return p.base == link.base && (p.folder == link.folder || (!a.isEmpty() && a == b));
    };
    if (!named.fileName().isEmpty() && !same(places.first()))
        places << link;
    return places;
}

QRegularExpression namePattern(const QString& base)
{
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(base)
                              + QStringLiteral(" (\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}) (before .+?)(?: \\((\\d+)\\))?\\.db$"));
}

// A damaged file kept aside: "REZARA damaged 2026-12-28 10-42.db", never listed as a backup.
QRegularExpression damagedPattern(const QString& base)
{
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(base)
                              + QStringLiteral(" (damaged) (\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2})(?: \\((\\d+)\\))?\\.db$"));
}

// The files of every Backups folder of the database whose names `pattern` (given the place's
// base name) matches, with the captures of the time, of what came after and of the ordinal;
// newest first.
QVector<BackupEntry> entriesNamed(const QString& databaseFile, QRegularExpression (*pattern)(const QString& base),
                                  int madeAt, int whatAt)
{
    QVector<BackupEntry> out;
    for (const Place& place : placesOf(databaseFile)) {
        const QRegularExpression named = pattern(place.base);
        for (const QFileInfo& file : QDir(place.folder).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) {
            const QRegularExpressionMatch match = named.match(file.fileName());
            if (!match.hasMatch())
                continue;
            BackupEntry entry;
            entry.made = QDateTime::fromString(match.captured(madeAt), QStringLiteral("yyyy-MM-dd HH-mm"));
            if (!entry.made.isValid())
                continue;
            entry.path = file.absoluteFilePath();
            entry.what = match.captured(whatAt);
            entry.ordinal = match.captured(3).isEmpty() ? 1 : match.captured(3).toInt();
            entry.size = file.size();
            entry.written = file.lastModified();
            out << entry;
        }
    }
    std::sort(out.begin(), out.end(), [](const BackupEntry& a, const BackupEntry& b) {
        if (a.made != b.made)
            return a.made > b.made;
        return a.written != b.written ? a.written > b.written : a.ordinal > b.ordinal;
    });
    return out;
}

// Why the Backups folder cannot hold a backup; empty once it is there.
QString backupFolderFault(const QString& folderPath)
{
    const QString shown = QDir::toNativeSeparators(folderPath);
    const QFileInfo info(folderPath);
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("%1 is a link to %2, which does not exist, so no backup can be kept there.")
            .arg(shown, QDir::toNativeSeparators(info.symLinkTarget()));
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 is a file, not a folder, so no backup can be kept there.").arg(shown);
    // Beside the database, and never more open than the database's own folder.
    if (!info.exists()) {
        if (const int error = createPrivateFolder(folderPath, info.absolutePath()); error != 0 && error != EEXIST)
            return QStringLiteral("The folder %1 cannot be made: %2.")
                .arg(shown, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (!QFileInfo(folderPath).isDir())
        return QStringLiteral("The folder %1 cannot be made.").arg(shown);
    return {};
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
    // Damaged files kept aside go by the same rule, counted among themselves, each with the journal
    // kept beside it.
    for (const BackupEntry& old :
         backupsToRemove(entriesNamed(databaseFile, damagedPattern, 2, 1), keeping, now().date()))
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

QString backupFolderOf(const QString& databaseFile)
{
    return QFileInfo(resolvedDatabaseFile(databaseFile)).absoluteDir().filePath(kFolder);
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
    return entriesNamed(databaseFile, namePattern, 1, 2);
}

QVector<BackupEntry> listDamagedFiles(const QString& databaseFile)
{
    return entriesNamed(databaseFile, damagedPattern, 2, 1);
}

int removeLeftPartFiles(const QString& databaseFile)
{
    if (!DatabaseLock::heldHere(databaseFile))
        return 0;
    int removed = 0;
    const QRegularExpression backup = namePattern(baseNameOf(databaseFile));
    const QRegularExpression damaged = damagedPattern(baseNameOf(databaseFile));
    const QDir folder(backupFolderOf(databaseFile));
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*") + kPartSuffix}, QDir::Files | QDir::Hidden)) {
        QString name = file.fileName().chopped(kPartSuffix.size());
        bool left = backup.match(name).hasMatch();
        // A damaged file, or one of its companions, copied there from another drive.
        for (const char* companion : kCompanions)
            if (name.endsWith(QLatin1String(companion)))
                name.chop(int(std::strlen(companion)));
        left = left || damaged.match(name).hasMatch();
        if (left && QFile::remove(file.absoluteFilePath()))
            ++removed;
    }
    return removed + removeLeftCopies(databaseFile);
}

QString permanentBackupOf(const QString& workingFile)
{
    // Cut at the file name's own extension, not at the first dot of the whole path.
    const QFileInfo working(workingFile);
    return working.dir().filePath(working.completeBaseName() + QStringLiteral("OLD.") + working.suffix());
}

int removeLeftClaimAndCopies(const QString& file)
{
    // Copies into a file not there yet claim their part files: those of copies gone go.
    if (!QFileInfo::exists(file))
        return removeLeftCopies(file);
    if (!QFileInfo::exists(DatabaseLock::lockFileOf(file)))
        return 0;
    std::optional<DatabaseHolder> holder;
    const std::shared_ptr<DatabaseLock> claim = DatabaseLock::acquire(file, &holder);
    if (!claim)
        return 0;
    const int removed = removeLeftCopies(file);
    if (claim->uncheckedSinceUncleanEnd() && quickCheckFault(file).isEmpty())
        claim->markChecked();
    return removed;
}

int removeLeftPermanentCopies(const QString& workingFile)
{
    if (!DatabaseLock::heldHere(workingFile))
        return 0;
    const QString backup = resolvedDatabaseFile(permanentBackupOf(resolvedDatabaseFile(workingFile)));
    return removeLeftCopies(backup, workingFile) + removeLeftClaimAndCopies(backup);
}

std::optional<BackupEntry> newestGoodBackup(const QString& databaseFile)
{
    for (const BackupEntry& entry : listBackups(databaseFile))
        if (entry.size > 0 && backupCheckFault(entry.path).isEmpty())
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
    // Left by copies that were killed while they made one: no copy makes one without the claim.
    removeLeftPartFiles(databaseFile);
    const QString folderPath = backupFolderOf(databaseFile);
    if (const QString fault = backupFolderFault(folderPath); !fault.isEmpty()) {
        result.reason = fault;
        return result;
    }
    const QDir folder(folderPath);
    const QDateTime made = now();
    const QString fitWhat = safeWhat(what);
    int ordinal = 1;
    while (QFileInfo::exists(folder.filePath(nameOf(databaseFile, made, fitWhat, ordinal))))
        ++ordinal;
    const QString target = folder.filePath(nameOf(databaseFile, made, fitWhat, ordinal));
    const QString part = target + kPartSuffix;
    if (QFileInfo::exists(part)) {
        result.reason = QDir::toNativeSeparators(part) + QStringLiteral(" is in the way.");
        return result;
    }
    // Only the part file this run made is removed on a failure.
    const auto fail = [&](const QString& why) {
        QFile::remove(part);
        result.reason = why;
        return result;
    };
    // Checked while the disk takes it.
    QString fault;
    try {
        backupDatabaseInto(databaseFile, part, [&] { fault = backupCheckFault(part); });
    } catch (const DatabaseCopyError& e) {
        return fail(QDir::toNativeSeparators(part) + QStringLiteral(" could not be written: ") + e.reason());
    }
    if (!fault.isEmpty()) {
        result.damaged = true;
        return fail(QStringLiteral("The copy did not pass its check: ") + fault);
    }
    // Its whole copy passed the check: a claim taken for it owes no other.
    if (claimedForTheCopy)
        claim->markChecked();
    QFile named(part);
    if (!named.rename(target))
        return fail(QDir::toNativeSeparators(target) + QStringLiteral(" could not be named: ") + named.errorString());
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
bool goOnWithout(const QString& what, const QString& reason)
{
    const PromptButton answer = PromptService::instance().ask(
        {programTitle(),
         QStringLiteral("No backup of the database could be made %1:\n%2\nGo on without a backup?").arg(what, reason),
         PromptIcon::Warning,
         {PromptButton::Yes, PromptButton::No},
         PromptButton::No});
    return answer == PromptButton::Yes;
}

// The name a damaged database is kept aside by in its Backups folder, made there; empty, with
// `fault` told, when the folder cannot hold it.
QString damagedNameFor(const QString& databaseFile, QString* fault)
{
    const QString folderPath = backupFolderOf(databaseFile);
    *fault = backupFolderFault(folderPath);
    if (!fault->isEmpty())
        return {};
    const QDir folder(folderPath);
    const QString base = baseNameOf(databaseFile) + QLatin1Char(' ') + kDamaged + QLatin1Char(' ')
                         + now().toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    // A name free of every file of SQLite's too: a journal left under it would be played back
    // into the damaged file kept there.
    const auto taken = [](const QString& name) {
        if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
            return true;
        for (const char* companion : kCompanions) {
            const QFileInfo beside(name + QLatin1String(companion));
            if (beside.exists() || beside.isSymLink())
                return true;
        }
        return false;
    };
    QString name = folder.filePath(base + QStringLiteral(".db"));
    for (int ordinal = 2; taken(name); ++ordinal)
        name = folder.filePath(base + QStringLiteral(" (%1).db").arg(ordinal));
    return name;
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
    return result.made || goOnWithout(what, result.reason);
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
        makeBackup(shared->databaseFile(), what);
        return true;
    }
    return backupBeforeChange(what, nullptr);
}

RestoreResult restoreBackup(const QString& backupFile, const QString& databaseFile, const std::function<void()>& release,
                            CurrentFile current)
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
    if (const QString fault = backupCheckFault(backupFile); !fault.isEmpty()) {
        result.refusal = QStringLiteral("The backup %1 cannot be restored: it did not pass its check (%2).")
                             .arg(QDir::toNativeSeparators(backupFile), fault);
        return result;
    }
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
            if (!before.made && !damaged && !goOnWithout(what, before.reason))
                return result;
        }
        if (damaged) {
            QString fault;
            keptAside = damagedNameFor(databaseFile, &fault);
            if (keptAside.isEmpty()) {
                result.refusal =
                    QStringLiteral("The damaged file cannot be kept aside: %1\nThe backup was not restored.").arg(fault);
                return result;
            }
        }
    }
    if (release)
        release();
    try {
        if (!copyDatabaseFile(backupFile, databaseFile, {}, keptAside))
            result.warning = unconfirmedReplacementText(databaseFile);
    } catch (const DatabaseCopyError& e) {
        result.refusal = QStringLiteral("The backup %1 could not be restored: %2\nThe database is unchanged.")
                             .arg(QDir::toNativeSeparators(backupFile), e.reason());
        return result;
    }
    result.restored = true;
    result.keptAside = keptAside;
    return result;
}

KeptDamaged keepDamagedAside(const QString& databaseFile)
{
    KeptDamaged result;
    const QString file = resolvedDatabaseFile(databaseFile);
    const std::shared_ptr<DatabaseLock> claim = claimOf(file, result.fault);
    if (!claim)
        return result;
    const QString keptAs = damagedNameFor(file, &result.fault);
    if (keptAs.isEmpty())
        return result;
    result.fault = keepDamagedFileAside(file, keptAs);
    if (!result.fault.isEmpty())
        return result;
    result.path = keptAs;
    for (const char* companion : kCompanions)
        if (QFileInfo::exists(keptAs + QLatin1String(companion)))
            result.companions << keptAs + QLatin1String(companion);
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

void setBackupClock(std::function<QDateTime()> clockFunction)
{
    clock() = std::move(clockFunction);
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
