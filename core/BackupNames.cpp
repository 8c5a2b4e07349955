#include "core/BackupNames.h"

#include "core/DatabaseLock.h"
#include "core/clsGlobalParam.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tv {

namespace {

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> now;
    return now;
}

} // namespace

namespace backupnames {

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

// The name a database's backups are named by: its resolved file's, so every name of one file has
// the same backups.
QString baseNameOf(const QString& databaseFile)
{
    return QFileInfo(resolvedDatabaseFile(databaseFile)).completeBaseName();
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

QRegularExpression keptPattern(const QString& base)
{
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(base)
                              + QStringLiteral(" (%1|%2|%3) (\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2})(?: \\((\\d+)\\))?\\.db$")
                                    .arg(kDamaged, kUnfinishedChange, kUnchecked));
}

// Where damaged files kept aside lie: the Backups folder beside the resolved file, and the file's
// own folder, where they are kept when Backups cannot take them.
QVector<Place> damagedPlacesOf(const QString& databaseFile)
{
    const QString file = resolvedDatabaseFile(databaseFile);
    return {{backupFolderOf(file), baseNameOf(file)}, {QFileInfo(file).absolutePath(), baseNameOf(file)}};
}

std::optional<BackupEntry> entryOf(const QRegularExpression& named, const QString& path, const QFileInfo& file,
                                   int madeAt, int whatAt)
{
    const QRegularExpressionMatch match = named.match(QFileInfo(path).fileName());
    if (!match.hasMatch())
        return std::nullopt;
    BackupEntry entry;
    entry.made = QDateTime::fromString(match.captured(madeAt), QStringLiteral("yyyy-MM-dd HH-mm"));
    if (!entry.made.isValid())
        return std::nullopt;
    entry.path = path;
    entry.what = match.captured(whatAt);
    entry.ordinal = match.captured(3).isEmpty() ? 1 : match.captured(3).toInt();
    entry.size = file.size();
    entry.written = file.lastModified();
    return entry;
}

void sortNewestFirst(QVector<BackupEntry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
        if (a.made != b.made)
            return a.made > b.made;
        return a.written != b.written ? a.written > b.written : a.ordinal > b.ordinal;
    });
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
            if (const std::optional<BackupEntry> entry = entryOf(named, file.absoluteFilePath(), file, madeAt, whatAt))
                out << *entry;
        }
    }
    sortNewestFirst(out);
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

} // namespace backupnames

QString backupFolderOf(const QString& databaseFile)
{
    return QFileInfo(resolvedDatabaseFile(databaseFile)).absoluteDir().filePath(backupnames::kFolder);
}

void setBackupClock(std::function<QDateTime()> clockFunction)
{
    clock() = std::move(clockFunction);
}

} // namespace tv
