#include "core/DamagedKeeping.h"

#include "core/BackupNames.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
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

} // namespace tv
