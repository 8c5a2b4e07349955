#include "core/DamagedKeeping.h"

#include "core/BackupNames.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/SettingsStore.h"
#include "core/StartCleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <iterator>
#include <utility>

namespace tv {

using namespace backupnames;

namespace {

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

const QString kLeftKey = QStringLiteral("DamagedLeft");
const QString kLeftFileKey = QStringLiteral("DamagedLeftFile");
const QString kLeftCompanionsKey = QStringLiteral("DamagedLeftCompanions");

// What tells a file from another put under its name: its size and when it was last written.
QString identityOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QStringLiteral("%1@%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

void forgetDamagedLeft()
{
    for (const QString& key : {kLeftKey, kLeftFileKey, kLeftCompanionsKey})
        SettingsStore::remove(key);
}

} // namespace

namespace backupnames {

QVector<KeptSet> keptSetsOf(const QString& databaseFile, const FolderListings* listed)
{
    QVector<KeptSet> out;
    for (const Place& place : damagedPlacesOf(databaseFile)) {
        const QRegularExpression damaged = damagedPattern(place.base);
        QMap<QString, KeptSet> sets;
        for (const QFileInfo& found : filesBeginningWith(place.folder, place.base + QLatin1Char(' ') + kDamaged, listed)) {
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

QString besideNameFor(const QString& databaseFile)
{
    return freeKeptNameIn(databaseFile, QFileInfo(resolvedDatabaseFile(databaseFile)).absolutePath());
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
    const auto companionsBeside = [&] {
        return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                           [&](const char* ending) { return QFileInfo::exists(file + QLatin1String(ending)); });
    };
    // Where the file itself cannot leave its name (immutable, a mount of its own), its companions
    // still do: nothing of them is then played into a good copy put in its place.
    for (const bool withFile : {true, false}) {
        if (!withFile && !companionsBeside())
            break;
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
        if (!withFile)
            result.fileStays = std::exchange(result.fault, QString());
        for (const char* companion : kCompanions)
            if (QFileInfo::exists(keptAs + QLatin1String(companion)))
                result.companions << keptAs + QLatin1String(companion);
        return result;
    }
    return result;
}

void rememberDamagedLeft(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    QStringList companions;
    for (const char* companion : kCompanions)
        if (const QString id = identityOf(file + QLatin1String(companion)); !id.isEmpty())
            companions << QLatin1String(companion) + QLatin1Char('=') + id;
    if (companions.isEmpty())
        return;
    SettingsStore::save(kLeftKey, file);
    SettingsStore::save(kLeftFileKey, identityOf(file));
    SettingsStore::save(kLeftCompanionsKey, companions.join(QLatin1Char(';')));
}

KeptDamaged keepDamagedLeftAside(const QString& databaseFile)
{
    KeptDamaged result;
    const QString file = resolvedDatabaseFile(databaseFile);
    if (SettingsStore::get(kLeftKey) != file)
        return result;
    bool left = false;
    for (const QString& remembered : SettingsStore::get(kLeftCompanionsKey).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype at = remembered.indexOf(QLatin1Char('='));
        left = left || (at > 0 && identityOf(file + remembered.left(at)) == remembered.mid(at + 1));
    }
    if (!left) {
        forgetDamagedLeft();
        return result;
    }
    if (QFileInfo::exists(file) && identityOf(file) == SettingsStore::get(kLeftFileKey))
        return result;
    // Another file under the name has no claim on them; one there is held while they leave.
    std::shared_ptr<DatabaseLock> claim;
    if (QFileInfo::exists(file) && !(claim = claimOf(file, result.fault)))
        return result;
    QString keptAs = damagedNameFor(file, &result.besideBecause);
    if (!keptAs.isEmpty())
        result.besideBecause = keepDamagedFileAside(file, keptAs, false);
    if (!result.besideBecause.isEmpty()) {
        keptAs = besideNameFor(file);
        if (const QString fault = keepDamagedFileAside(file, keptAs, false); !fault.isEmpty()) {
            result.fault = fault;
            return result;
        }
    }
    forgetDamagedLeft();
    result.path = keptAs;
    for (const char* companion : kCompanions)
        if (QFileInfo::exists(keptAs + QLatin1String(companion)))
            result.companions << keptAs + QLatin1String(companion);
    return result;
}

} // namespace tv
