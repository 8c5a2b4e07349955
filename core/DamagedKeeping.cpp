#include "core/DamagedKeeping.h"

#include "core/BackupNames.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/SettingsStore.h"
#include "core/StartCleanup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <utility>

namespace tv {

using namespace backupnames;

namespace {

bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a), second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    for (;;) {
        const QByteArray one = first.read(1 << 20), other = second.read(1 << 20);
        if (one != other)
            return false;
        if (one.isEmpty())
            return true;
    }
}

// The kept name of a keeping aside of the damaged database file that a kill left unfinished: the
// file itself not moved there, each companion there moved (none of that ending left beside the
// file) or copied whole from another drive (the same bytes still beside it), and every companion
// still beside the file one that a keeping aside moves after those (journal, log, shared memory, in
// that order). Empty when there is none. The next keeping aside finishes it under that name, so the
// set is made whole; a set that is not such is another file's, and is never joined. With
// `besideIgnored` the files beside it count as none (they hold nothing of it).
QString unfinishedKeptName(const QString& databaseFile, bool besideIgnored = false, const QString& kind = kDamaged)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    if (!QFileInfo::exists(file))
        return {};
    const auto beside = [&](const QString& ending) { return !besideIgnored && QFileInfo::exists(file + ending); };
    const auto order = [](const QString& ending) {
        return int(std::find_if(std::begin(kCompanions), std::end(kCompanions),
                                [&](const char* c) { return ending == QLatin1String(c); })
                   - std::begin(kCompanions));
    };
    for (const KeptSet& set : keptSetsOf(file)) {
        if (set.file || set.companions.isEmpty() || set.kind != kind)
            continue;
        int last = -1;
        bool unfinished = true;
        for (const QString& ending : set.companions) {
            last = std::max(last, order(ending));
            unfinished = unfinished && (!beside(ending) || sameBytes(file + ending, set.path + ending));
        }
        for (const char* companion : kCompanions)
            if (!set.companions.contains(QLatin1String(companion)) && beside(QLatin1String(companion))
                && order(QLatin1String(companion)) < last)
                unfinished = false;
        if (unfinished)
            return set.path;
    }
    return {};
}

// A name in `folder` to keep the damaged database file aside by, free of every file of SQLite's
// too: a journal left under it would be played back into the damaged file kept there.
QString freeKeptNameIn(const QString& databaseFile, const QString& folder, const QString& kind)
{
    const QDir in(folder);
    const QString base = baseNameOf(databaseFile) + QLatin1Char(' ') + kind + QLatin1Char(' ')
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

// The records of damaged files left under their names, one for each database path: the file's
// identity, then each companion's, "<ending>=<identity>", after a bar.
const QString kLeftSection = QStringLiteral("DamagedLeft");
// The one record an earlier version kept, for one database only.
const QString kOldLeftKey = QStringLiteral("DamagedLeft");
const QString kOldLeftFileKey = QStringLiteral("DamagedLeftFile");
const QString kOldLeftCompanionsKey = QStringLiteral("DamagedLeftCompanions");

// The records of sound files left under their names with an unfinished change beside them, in a
// place that could not be written: kept as the damaged files' are.
const QString kUnfinishedSection = QStringLiteral("UnfinishedLeft");

// What tells a file from another put under its name: its size, when it was last written and its
// first bytes (a database's header, with its change counter), all of which making it writable
// leaves as they are. Not its number on the disk: a share mounted again may number the same file
// anew, and a sound file's own journal taken from it would leave it damaged. An earlier version
// recorded the first two alone.
QString identityOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QString identity = QStringLiteral("%1@%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        identity += QLatin1Char('#')
                    + QString::fromLatin1(QCryptographicHash::hash(file.read(100), QCryptographicHash::Sha1).toHex().left(16));
    return identity;
}

// Whether the file at `path` is the one recorded as `recorded` (an earlier version's record
// names its size and time alone).
bool isRecorded(const QString& path, const QString& recorded)
{
    if (recorded.isEmpty())
        return false;
    const QString identity = identityOf(path);
    return identity == recorded || (!recorded.contains(QLatin1Char('#')) && identity.section(QLatin1Char('#'), 0, 0) == recorded);
}

QString leftRecordKey(const QString& file)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(file));
}

// A record of a file whose soundness could not be read begins with this.
const QChar kUnknownMark = QLatin1Char('?');

struct LeftRecord {
    bool found = false;
    bool unknown = false;  // a file whose soundness could not be read, not one found damaged
    QString file;                    // the damaged file's identity
    QVector<QPair<QString, QString>> companions;  // ending, identity
};

LeftRecord recordOf(const QString& file, const QString& section = kLeftSection)
{
    LeftRecord record;
    QString text = SettingsStore::getIn(section, leftRecordKey(file));
    if (text.isEmpty() && section == kLeftSection && SettingsStore::get(kOldLeftKey) == file)
        text = SettingsStore::get(kOldLeftFileKey) + QLatin1Char('|') + SettingsStore::get(kOldLeftCompanionsKey);
    if (text.isEmpty())
        return record;
    record.found = true;
    record.unknown = text.startsWith(kUnknownMark);
    if (record.unknown)
        text.remove(0, 1);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    record.file = text.left(bar);
    if (bar < 0)
        return record;
    for (const QString& remembered : text.mid(bar + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const qsizetype at = remembered.indexOf(QLatin1Char('=')); at > 0)
            record.companions.append({remembered.left(at), remembered.mid(at + 1)});
    return record;
}

// The companions a record names that still lie beside the name as they were.
QStringList recordedStillBeside(const QString& file, const LeftRecord& record)
{
    QStringList out;
    for (const auto& [ending, identity] : record.companions)
        if (isRecorded(file + ending, identity))
            out << file + ending;
    return out;
}

// The file under the name and the journal, write-ahead log and shared-memory files beside it as
// they are now, in the record of `section`.
bool rememberLeft(const QString& file, const QString& section, bool unknown = false)
{
    QStringList companions;
    for (const char* companion : kCompanions)
        if (const QString id = identityOf(file + QLatin1String(companion)); !id.isEmpty())
            companions << QLatin1String(companion) + QLatin1Char('=') + id;
    return SettingsStore::saveIn(section, leftRecordKey(file),
                                 (unknown ? QString(kUnknownMark) : QString()) + identityOf(file) + QLatin1Char('|')
                                     + companions.join(QLatin1Char(';')));
}

// Beside a file that cannot be written, SQLite makes an empty write-ahead log and a fresh
// shared-memory file when it merely reads it: they hold nothing of it. True when such are the
// only files beside it.
bool companionsHoldNothing(const QString& file)
{
    const QFileInfo log(file + QStringLiteral("-wal"));
    const QFileInfo journal(file + QStringLiteral("-journal"));
    const QFileInfo shared(file + QStringLiteral("-shm"));
    return (log.exists() || journal.exists() || shared.exists()) && log.size() == 0 && journal.size() == 0;
}

// Those go under its claim where they would otherwise be kept as a set of their own, or keep the
// file from joining its own kept companions.
void removeCompanionsHoldingNothing(const QString& file)
{
    const QFileInfo log(file + QStringLiteral("-wal"));
    const QFileInfo journal(file + QStringLiteral("-journal"));
    if (log.exists() && log.size() == 0)
        QFile::remove(log.filePath());
    if (journal.exists() && journal.size() == 0)
        QFile::remove(journal.filePath());
    if (!QFileInfo::exists(log.filePath()))
        QFile::remove(file + QStringLiteral("-shm"));
}

} // namespace

namespace backupnames {

QVector<KeptSet> keptSetsOf(const QString& databaseFile, const FolderListings* listed)
{
    QVector<KeptSet> out;
    for (const Place& place : damagedPlacesOf(databaseFile)) {
        const QRegularExpression kept = keptPattern(place.base);
        QMap<QString, KeptSet> sets;
        for (const QFileInfo& found : filesBeginningWith(place.folder, place.base + QLatin1Char(' '), listed)) {
            QString name = found.fileName();
            const QString ending = companionEnding(name);
            name.chop(ending.size());
            const QRegularExpressionMatch match = kept.match(name);
            if (!match.hasMatch())
                continue;
            KeptSet& set = sets[name];
            set.path = QDir(place.folder).filePath(name);
            set.kind = match.captured(1);
            if (ending.isEmpty())
                set.file = true;
            else
                set.companions << ending;
        }
        out += sets.values().toVector();
    }
    return out;
}

QString damagedNameFor(const QString& databaseFile, QString* fault, const QString& kind)
{
    if (QString unfinished = unfinishedKeptName(databaseFile, false, kind); !unfinished.isEmpty())
        return unfinished;
    const QString folderPath = backupFolderOf(databaseFile);
    *fault = backupFolderFault(folderPath);
    if (!fault->isEmpty())
        return {};
    return freeKeptNameIn(databaseFile, folderPath, kind);
}

QString besideNameFor(const QString& databaseFile, const QString& kind)
{
    return freeKeptNameIn(databaseFile, QFileInfo(resolvedDatabaseFile(databaseFile)).absolutePath(), kind);
}

} // namespace backupnames

QVector<BackupEntry> listDamagedFiles(const QString& databaseFile)
{
    return entriesNamed(damagedPlacesOf(databaseFile), damagedPattern, 2, 1);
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
    // Recorded before anything moves: a kill before the file itself went leaves its companions
    // kept without it, and where the file is then gone, the next start says where they are.
    rememberDamagedLeft(file);
    const auto companionsBeside = [&] {
        return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                           [&](const char* ending) { return QFileInfo::exists(file + QLatin1String(ending)); });
    };
    // Its companions kept at an earlier start, while it could not leave its name: that set stays as
    // a message named it, and the file joins it once it can move, without what SQLite made beside it
    // since.
    const bool nothingHeld = companionsHoldNothing(file);
    const QString own = !companionsBeside() || nothingHeld ? unfinishedKeptName(file, true) : QString();
    if (!own.isEmpty())
        removeCompanionsHoldingNothing(file);
    // Where the file itself cannot leave its name (immutable, a mount of its own), its companions
    // still do: nothing of them is then played into a good copy put in its place.
    for (const bool withFile : {true, false}) {
        if (!withFile && (!companionsBeside() || nothingHeld)) {
            // What holds nothing of the file is no set of its own.
            removeCompanionsHoldingNothing(file);
            if (!own.isEmpty()) {
                result.path = own;
                result.fileStays = std::exchange(result.fault, QString());
                for (const char* companion : kCompanions)
                    if (QFileInfo::exists(own + QLatin1String(companion)))
                        result.companions << own + QLatin1String(companion);
                result.besideBecause = QFileInfo(own).absolutePath() == QFileInfo(file).absolutePath()
                                           ? result.besideBecause
                                           : QString();
            }
            break;
        }
        QString besideBecause;
        QString keptAs = damagedNameFor(file, &besideBecause);
        if (!keptAs.isEmpty())
            besideBecause = keepDamagedFileAside(file, keptAs, withFile);
        QString fault;
        if (!besideBecause.isEmpty()) {
            // Backups cannot take them (read-only, full, gone): renamed beside the file under the
            // kept name, which needs neither room nor another drive, so no file put in its place
            // meets them.
            keptAs = besideNameFor(file);
            fault = keepDamagedFileAside(file, keptAs, withFile);
        }
        if (!fault.isEmpty()) {
            if (withFile) {
                result.besideBecause = besideBecause;
                result.fault = fault;
            }
            continue;
        }
        result.path = keptAs;
        result.besideBecause = besideBecause;
        if (withFile)
            forgetDamagedLeft(file);
        else
            result.fileStays = std::exchange(result.fault, QString());
        for (const char* companion : kCompanions)
            if (QFileInfo::exists(keptAs + QLatin1String(companion)))
                result.companions << keptAs + QLatin1String(companion);
        return result;
    }
    return result;
}

bool rememberDamagedLeft(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    // Found damaged, the file's companions are a damaged file's: its record is the one that holds.
    SettingsStore::removeIn(kUnfinishedSection, leftRecordKey(file));
    return rememberLeft(file, kLeftSection);
}

bool rememberUnknownLeft(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    SettingsStore::removeIn(kUnfinishedSection, leftRecordKey(file));
    return rememberLeft(file, kLeftSection, true);
}

bool rememberUnfinishedLeft(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    return rememberLeft(file, kUnfinishedSection);
}

void forgetUnfinishedLeft(const QString& databaseFile)
{
    SettingsStore::removeIn(kUnfinishedSection, leftRecordKey(resolvedDatabaseFile(databaseFile)));
}

void forgetDamagedLeft(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    SettingsStore::removeIn(kLeftSection, leftRecordKey(file));
    if (SettingsStore::get(kOldLeftKey) == file)
        for (const QString& key : {kOldLeftKey, kOldLeftFileKey, kOldLeftCompanionsKey})
            SettingsStore::remove(key);
}

bool damagedLeftUnder(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    const LeftRecord record = recordOf(file);
    return record.found && isRecorded(file, record.file);
}

bool unknownLeftUnder(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    const LeftRecord record = recordOf(file);
    return record.found && record.unknown && isRecorded(file, record.file);
}

QString unrememberedText(bool companionsStay, bool ofDamagedFile)
{
    const QString store = QDir::toNativeSeparators(SettingsStore::location());
    return companionsStay
               ? QStringLiteral("\nThe settings file\n%1\ncannot be written, so no later start can tell these files "
                                "from those of a good copy put in its place: move them away together with the %2 "
                                "before any good copy of the database is put in its place.")
                     .arg(store, ofDamagedFile ? QStringLiteral("damaged file") : QStringLiteral("file they belong to"))
               : QStringLiteral("\nThe settings file\n%1\ncannot be written, so a later start cannot know this file "
                                "for damaged: never make it writable to work in it again.")
                     .arg(store);
}

QString keepingRuleText()
{
    const BackupKeeping keeping = BackupKeeping::fromSettings();
    return QStringLiteral("\nWhat is kept aside goes only by the backups' keeping rule: whenever the program makes a "
                          "backup, a damaged file kept that is neither among the newest %1 nor the first kept on one of "
                          "the last %2 days goes, whole, with the files kept with it.")
        .arg(keeping.kept)
        .arg(keeping.days);
}

QVector<BackupEntry> listKeptSets(const QString& databaseFile)
{
    QVector<BackupEntry> out;
    const QString file = resolvedDatabaseFile(databaseFile);
    const QRegularExpression kept = keptPattern(baseNameOf(file));
    for (const KeptSet& set : keptSetsOf(file))
        if (const std::optional<BackupEntry> entry =
                entryOf(kept, set.path, QFileInfo(set.file ? set.path : set.path + set.companions.value(0)), 2, 1))
            out << *entry;
    sortNewestFirst(out);
    return out;
}

namespace {

KeptDamaged keepLeftAside(const QString& file, const QString& section)
{
    KeptDamaged result;
    result.ofSoundFile = section == kUnfinishedSection;
    const LeftRecord record = recordOf(file, section);
    if (!record.found)
        return result;
    result.ofUnknownFile = record.unknown;
    // While the damaged file itself is still there the damaged road takes it, its start checking it
    // whole; a sound one finishes its own change once it can be written.
    if (QFileInfo::exists(file) && isRecorded(file, record.file))
        return result;
    result.left = recordedStillBeside(file, record);
    if (result.left.isEmpty() && result.ofSoundFile) {
        SettingsStore::removeIn(section, leftRecordKey(file));
        return result;
    }
    if (result.left.isEmpty()) {
        // A keeping aside stopped before the file itself went, which cannot be finished now that
        // the file is gone: its companions stay kept, and are named once.
        for (const KeptSet& set : keptSetsOf(file)) {
            if (set.file)
                continue;
            for (const QString& ending : set.companions)
                if (std::any_of(record.companions.begin(), record.companions.end(), [&](const auto& remembered) {
                        return remembered.first == ending && isRecorded(set.path + ending, remembered.second);
                    }))
                    result.stopped << set.path + ending;
        }
        forgetDamagedLeft(file);
        return result;
    }
    // Another file under the name has no claim on them; one there is held while they leave.
    std::shared_ptr<DatabaseLock> claim;
    if (QFileInfo::exists(file) && !(claim = claimOf(file, result.fault)))
        return result;
    // A sound file's change is no damaged file's, nor are the files of one never checked: each is
    // kept under a name that says what it is.
    const QString kind = result.ofSoundFile ? kUnfinishedChange : record.unknown ? kUnchecked : kDamaged;
    QString keptAs = damagedNameFor(file, &result.besideBecause, kind);
    if (!keptAs.isEmpty())
        result.besideBecause = keepDamagedFileAside(file, keptAs, false);
    if (!result.besideBecause.isEmpty()) {
        keptAs = besideNameFor(file, kind);
        if (const QString fault = keepDamagedFileAside(file, keptAs, false); !fault.isEmpty()) {
            result.fault = result.besideBecause + QStringLiteral("; nor beside it: ") + fault;
            return result;
        }
    }
    SettingsStore::removeIn(section, leftRecordKey(file));
    if (!result.ofSoundFile)
        forgetDamagedLeft(file);
    result.path = keptAs;
    for (const char* companion : kCompanions)
        if (QFileInfo::exists(keptAs + QLatin1String(companion)))
            result.companions << keptAs + QLatin1String(companion);
    return result;
}

} // namespace

KeptDamaged keepDamagedLeftAside(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    KeptDamaged damaged = keepLeftAside(file, kLeftSection);
    if (!damaged.path.isEmpty() || !damaged.fault.isEmpty() || !damaged.stopped.isEmpty())
        return damaged;
    return keepLeftAside(file, kUnfinishedSection);
}

} // namespace tv
