#include "core/DatabaseBackup.h"

#include "core/DatabaseCheck.h"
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
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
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

// Where damaged files kept aside lie: the Backups folder beside the resolved file, and the file's
// own folder, where they are kept when Backups cannot take them.
QVector<Place> damagedPlacesOf(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    return {{backupFolderOf(file), baseNameOf(file)}, {QFileInfo(file).absolutePath(), baseNameOf(file)}};
}

// The files of the places whose names `pattern` (given the place's base name) matches, with the
// captures of the time, of what came after and of the ordinal; newest first. Only names that begin
// with the base name and a space are matched against the pattern.
QVector<BackupEntry> entriesNamed(const QVector<Place>& places, QRegularExpression (*pattern)(const QString& base),
                                  int madeAt, int whatAt)
{
    QVector<BackupEntry> out;
    for (const Place& place : places) {
        const QRegularExpression named = pattern(place.base);
        for (const QFileInfo& file : filesBeginningWith(place.folder, place.base + QLatin1Char(' '))) {
            if (!file.fileName().endsWith(QLatin1String(".db")))
                continue;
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

// The ending of SQLite's file beside a database that `name` carries ("-journal"), or empty.
QString companionEnding(const QString& name)
{
    for (const char* companion : kCompanions)
        if (name.endsWith(QLatin1String(companion)))
            return QLatin1String(companion);
    return {};
}

// A name a damaged file is kept aside under, and what lies there under it.
struct KeptSet {
    QString path;            // "<folder>/REZARA damaged 2026-12-28 10-42.db"
    bool file = false;       // the damaged file itself
    QStringList companions;  // the endings of its journal, write-ahead log and shared-memory files there
};

// The names damaged files of the database are kept under, in every place they lie.
QVector<KeptSet> keptSetsOf(const QString& databaseFile)
{
    QVector<KeptSet> out;
    for (const Place& place : damagedPlacesOf(databaseFile)) {
        const QRegularExpression damaged = damagedPattern(place.base);
        QMap<QString, KeptSet> sets;
        for (const QFileInfo& found : filesBeginningWith(place.folder, place.base + QLatin1Char(' ') + kDamaged)) {
            QString name = found.fileName();
            const QString ending = companionEnding(name);
            name.chop(ending.size());
            if (!damaged.match(name).hasMatch())
                continue;
            KeptSet& set = sets[name];
            set.path = QDir(place.folder).filePath(name);
            if (ending.isEmpty())
                set.file = true;
            else
                set.companions << ending;
        }
        out += sets.values().toVector();
    }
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
         backupsToRemove(entriesNamed(damagedPlacesOf(databaseFile), damagedPattern, 2, 1), keeping, now().date()))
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
    return entriesNamed(placesOf(databaseFile), namePattern, 1, 2);
}

QVector<BackupEntry> listDamagedFiles(const QString& databaseFile)
{
    return entriesNamed(damagedPlacesOf(databaseFile), damagedPattern, 2, 1);
}

int removeLeftPartFiles(const QString& databaseFile, bool sound)
{
    if (!DatabaseLock::heldHere(databaseFile))
        return 0;
    int removed = 0;
    const QString base = baseNameOf(databaseFile);
    const QRegularExpression backup = namePattern(base);
    const QRegularExpression damaged = damagedPattern(base);
    for (const QFileInfo& file : filesBeginningWith(backupFolderOf(databaseFile), base + QLatin1Char(' '))) {
        if (!file.fileName().endsWith(kPartSuffix))
            continue;
        QString name = file.fileName().chopped(kPartSuffix.size());
        bool left = backup.match(name).hasMatch();
        // A damaged file, or one of its companions, copied there from another drive.
        name.chop(companionEnding(name).size());
        left = left || damaged.match(name).hasMatch();
        if (left && QFile::remove(file.absoluteFilePath()))
            ++removed;
    }
    // A keeping aside killed before the damaged file went left its companions under the kept name
    // without it: copies, where the database still has its own beside it; where the database is
    // sound, of a file that is gone. Either way nothing plays them back, and they go; the others the
    // damaged road finishes (unfinishedKeptName).
    const QString file = resolvedDatabaseFile(databaseFile);
    for (const KeptSet& set : keptSetsOf(file)) {
        if (set.file)
            continue;
        for (const QString& ending : set.companions)
            if ((sound || QFileInfo::exists(file + ending)) && QFile::remove(set.path + ending))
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

// The kept name of a keeping aside of the damaged database file that a kill left unfinished: its
// companions moved there, the file itself not, with none of its own left beside it. Empty when
// there is none.
QString unfinishedKeptName(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    if (!QFileInfo::exists(file)
        || std::any_of(std::begin(kCompanions), std::end(kCompanions),
                       [&](const char* ending) { return QFileInfo::exists(file + QLatin1String(ending)); }))
        return {};
    for (const KeptSet& set : keptSetsOf(file))
        if (!set.file)
            return set.path;
    return {};
}

// A name in `folder` to keep the damaged database file aside by, free of every file of SQLite's
// too: a journal left under it would be played back into the damaged file kept there.
QString freeKeptNameIn(const QString& databaseFile, const QString& folder)
{
    const QDir in(folder);
    const QString base = baseNameOf(databaseFile) + QLatin1Char(' ') + kDamaged + QLatin1Char(' ')
                         + now().toString(QStringLiteral("yyyy-MM-dd HH-mm"));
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
    QString name = in.filePath(base + QStringLiteral(".db"));
    for (int ordinal = 2; taken(name); ++ordinal)
        name = in.filePath(base + QStringLiteral(" (%1).db").arg(ordinal));
    return name;
}

// The name a damaged database is kept aside by: that of a keeping aside a kill left unfinished,
// which this one finishes; else a free one in its Backups folder, made there. Empty, with `fault`
// told, when the folder cannot hold it.
QString damagedNameFor(const QString& databaseFile, QString* fault)
{
    if (QString unfinished = unfinishedKeptName(databaseFile); !unfinished.isEmpty())
        return unfinished;
    const QString folderPath = backupFolderOf(databaseFile);
    *fault = backupFolderFault(folderPath);
    if (!fault->isEmpty())
        return {};
    return freeKeptNameIn(databaseFile, folderPath);
}

// The name it is kept aside by beside itself, in its own folder, where Backups cannot take it.
QString besideNameFor(const QString& databaseFile)
{
    return freeKeptNameIn(databaseFile, QFileInfo(resolvedDatabaseFile(databaseFile)).absolutePath());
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
    if (free >= 0 && free < needed)
        return fullDiskText(folder, needed, free) + QStringLiteral(". Once there is room, start the program again.");
    return {};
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

KeptDamaged keepDamagedAside(const QString& databaseFile)
{
    KeptDamaged result;
    const QString file = resolvedDatabaseFile(databaseFile);
    const std::shared_ptr<DatabaseLock> claim = claimOf(file, result.fault);
    if (!claim)
        return result;
    // What a keeping aside that was killed left goes, or is finished below.
    removeLeftPartFiles(file);
    QString keptAs = damagedNameFor(file, &result.besideBecause);
    if (!keptAs.isEmpty())
        result.besideBecause = keepDamagedFileAside(file, keptAs);
    if (!result.besideBecause.isEmpty()) {
        // Backups cannot take them (read-only, full, gone): renamed beside the file under the kept
        // name, which needs neither room nor another drive, so no file put in its place meets them.
        keptAs = besideNameFor(file);
        if (const QString fault = keepDamagedFileAside(file, keptAs); !fault.isEmpty()) {
            result.fault = fault;
            return result;
        }
    }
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
