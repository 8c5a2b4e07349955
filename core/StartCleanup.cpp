#include "core/StartCleanup.h"

#include "core/BackupNames.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/Forecasting.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace tv {

using namespace backupnames;

int removeLeftPartFiles(const QString& databaseFile, const FolderListings* listed)
{
    if (!DatabaseLock::heldHere(databaseFile))
        return 0;
    int removed = 0;
    const QString base = baseNameOf(databaseFile);
    const QRegularExpression backup = namePattern(base);
    const QRegularExpression damaged = keptPattern(base);
    for (const QFileInfo& file : filesBeginningWith(backupFolderOf(databaseFile), base + QLatin1Char(' '), listed)) {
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
    // Kept sets are never removed here, whole or not, whatever the database is now: a message may
    // have named them as kept, and a keeping aside a kill left half done is finished by the next
    // (keepDamagedAside). Only the keeping rule removes them, whole.
    return removed + removeLeftCopies(databaseFile, {}, listed);
}

int removeLeftClaimAndCopies(const QString& file, const FolderListings* listed)
{
    if (!QFileInfo::exists(file)) {
        // Nothing of a copy that is gone stays beside a name with no file: its lock file goes as it
        // goes beside a file once its claim is taken over, and a holder that runs keeps its own.
        const QString lock = DatabaseLock::lockFileOf(file);
        if (QFileInfo::exists(lock) && !DatabaseLock::heldHere(file) && !DatabaseLock::heldByAnother(file))
            QFile::remove(lock);
        // Copies into a file not there yet claim their part files: those of copies gone go.
        return removeLeftCopies(file, {}, listed);
    }
    if (!QFileInfo::exists(DatabaseLock::lockFileOf(file)))
        return 0;
    std::optional<DatabaseHolder> holder;
    const std::shared_ptr<DatabaseLock> claim = DatabaseLock::acquire(file, &holder);
    if (!claim)
        return 0;
    const int removed = removeLeftCopies(file, {}, listed);
    if (claim->uncheckedSinceUncleanEnd() && wholeCheckFault(file).isEmpty())
        claim->markChecked();
    return removed;
}

int removeLeftPermanentCopies(const QString& workingFile, const FolderListings* listed)
{
    if (!DatabaseLock::heldHere(workingFile))
        return 0;
    const QString backup = resolvedDatabaseFile(permanentBackupOf(resolvedDatabaseFile(workingFile)));
    return removeLeftCopies(backup, workingFile, listed) + removeLeftClaimAndCopies(backup, listed);
}

namespace {

const QString kPermanentSection = QStringLiteral("PermanentSource");

QString permanentKey(const QString& workingFile)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(resolvedDatabaseFile(workingFile)));
}

} // namespace

void rememberPermanentSource(const QString& workingFile, const QString& chosenFile)
{
    SettingsStore::saveIn(kPermanentSection, permanentKey(workingFile), resolvedDatabaseFile(chosenFile));
}

void forgetPermanentSource(const QString& workingFile)
{
    SettingsStore::removeIn(kPermanentSection, permanentKey(workingFile));
}

void removeWhatKilledCopiesLeft(const QString& database)
{
    // Where the file a killed Make permanent claimed lies is known only from its record.
    if (const QString chosen = SettingsStore::getIn(kPermanentSection, permanentKey(database)); !chosen.isEmpty()) {
        removeLeftClaimAndCopies(chosen);
        // Its claim stays while a running copy holds it, or a check it owes has not passed.
        if (!QFileInfo::exists(DatabaseLock::lockFileOf(chosen)))
            forgetPermanentSource(database);
    }

    const clsGlobalParam& g = clsGlobalParam::global();
    const QString file = resolvedDatabaseFile(database);
    const QString folder = QFileInfo(file).absolutePath();
    const QString reconciliation = resolvedDatabaseFile(g.ReconMDBFile());
    const QString reconFolder = QFileInfo(reconciliation).absolutePath();
    QStringList folders{folder, backupFolderOf(file)};
    if (!g.BasePath.isEmpty())
        folders << reconFolder << QFileInfo(resolvedDatabaseFile(forecastFilePath(g.BasePath, 0))).absolutePath();
    const FolderListings listed = listFolders(folders);

    removeLeftPartFiles(file, &listed);
    removeLeftPermanentCopies(file, &listed);
    if (g.BasePath.isEmpty())
        return;
    const QString reconName = QFileInfo(reconciliation).fileName();
    for (const QFileInfo& found : filesBeginningWith(reconFolder, QString(), &listed))
        if (found.fileName().compare(reconName, Qt::CaseInsensitive) == 0)
            removeLeftClaimAndCopies(found.absoluteFilePath(), &listed);
    for (int year = 0; year < kForecastYears; ++year)
        removeLeftClaimAndCopies(forecastFilePath(g.BasePath, year), &listed);
}

} // namespace tv
