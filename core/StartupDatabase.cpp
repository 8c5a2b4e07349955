#include "core/StartupDatabase.h"

#include "core/AppInfo.h"
#include "core/ClaimQuestion.h"
#include "core/DamagedKeeping.h"
#include "core/DamagedWhileRunning.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseCheck.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/StartCleanup.h"
#include "core/StartupChecks.h"
#include "core/clsMyAdoUtils.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

void showCritical(const QString& text)
{
    tv::PromptService::instance().ask(
        {tv::programTitle(), text, tv::PromptIcon::Critical, {tv::PromptButton::Ok}, tv::PromptButton::Ok});
}

QString nativeLines(const QStringList& files)
{
    QStringList shown;
    for (const QString& file : files)
        shown << QDir::toNativeSeparators(file);
    return shown.join(QLatin1Char('\n'));
}

namespace {

bool onDamagedRoad(tv::DatabaseFault fault)
{
    return fault == tv::DatabaseFault::Damaged || fault == tv::DatabaseFault::Empty
           || fault == tv::DatabaseFault::NotADatabase;
}

// The journal, write-ahead log and shared-memory files that lie beside a database file.
QStringList companionsOf(const QString& file)
{
    QStringList companions;
    for (const char* companion : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(file + QLatin1String(companion)))
            companions << file + QLatin1String(companion);
    return companions;
}

// What may be done with a damaged file, and the files beside it, kept in the database's own folder.
QString keptBesideAdvice(bool withCompanions)
{
    return withCompanions ? QStringLiteral("\nThey may stay there. If you move them, move them together, and never "
                                           "back under the database's own name.")
                          : QStringLiteral("\nIt may stay there. If you move it, never move it back under the "
                                           "database's own name.");
}

// What came of offering the newest good backup.
struct BackupOffer {
    bool declined = false;  // the user chose not to restore it now
    QString failure;        // why the backup chosen could not take the file's place
};

// A damaged or emptied file, a file the damaged road kept aside, or none where backups lie: names
// the newest backup that passes its check and offers to put it in the file's place. True when it
// was restored, to open the file again.
bool offerNewestBackup(const QString& database, const QString& told, BackupOffer* offer)
{
    const std::optional<tv::BackupEntry> good = tv::newestGoodBackup(database);
    if (!good)
        return false;
    // A restore that cannot go through is not offered: what is in the way is said instead, once.
    if (const QString obstacle = tv::restoreObstacle(good->path, database); !obstacle.isEmpty()) {
        offer->failure = QStringLiteral("The newest good backup is\n%1\nmade %2 before %3, but it cannot take the "
                                        "file's place now: %4")
                             .arg(QDir::toNativeSeparators(good->path), tv::backupTimeText(*good), good->cameBefore(),
                                  obstacle);
        return false;
    }
    // The file as it is cannot be copied whole: it is kept aside, and no other question is asked.
    // Whether Backups takes it is known only once it is tried, so both places are named.
    const QString keptAside =
        QFileInfo(database).size() > 0
            ? QStringLiteral("\nThe damaged file%1 is then kept aside in\n%2\nor, where that folder cannot take it, "
                             "in the database's own folder\n%3")
                  .arg(companionsOf(database).isEmpty() ? QString() : QStringLiteral(", with the files that belong to it,"),
                       QDir::toNativeSeparators(tv::backupFolderOf(database)),
                       QDir::toNativeSeparators(QFileInfo(database).absolutePath()))
            : QString();
    // What a restore gives up, and where that later work can still be looked for.
    const QString givenUp =
        QStringLiteral("\nWhatever was saved after %1 is not in that backup.").arg(tv::backupTimeText(*good))
        + (keptAside.isEmpty() ? QString()
                               : QStringLiteral(" The damaged file kept aside is where that later work can still be "
                                                "looked for."));
    const tv::PromptButton answer = tv::PromptService::instance().ask(
        {tv::programTitle(),
         told
             + QStringLiteral("\nThe newest good backup is\n%1\nmade %2 before %3.%4%5\nRestore it in the file's place now?")
                   .arg(QDir::toNativeSeparators(good->path), tv::backupTimeText(*good), good->cameBefore(), keptAside,
                        givenUp),
         tv::PromptIcon::Critical,
         {tv::PromptButton::Yes, tv::PromptButton::No},
         tv::PromptButton::Yes});
    if (answer != tv::PromptButton::Yes) {
        offer->declined = true;
        return false;
    }
    const tv::RestoreResult restored = tv::restoreBackup(
        good->path, database,
        [] {
            if (clsMyAdoUtils* shared = sharedAdoUtils())
                shared->CloseConn();
        },
        tv::CurrentFile::Damaged);
    // Said once, in the message that ends the start, with the steps that work from here.
    if (!restored.restored && !restored.refusal.isEmpty())
        offer->failure = restored.refusal
                         + (restored.backupDamaged ? QString()
                                                   : QStringLiteral("\nThat backup is a good copy of the database too."));
    offer->declined = !restored.restored && restored.refusal.isEmpty();
    if (!restored.warning.isEmpty())
        tv::showMessage(restored.warning, tv::PromptIcon::Warning);
    if (restored.restored && !restored.keptBesideBecause.isEmpty()) {
        const QStringList companions = companionsOf(restored.keptAside);
        tv::showMessage(QStringLiteral("The backup is in the file's place. The damaged file could not be kept in "
                                       "Backups (%1), so it is kept in the database's own folder as\n%2%3%4")
                            .arg(restored.keptBesideBecause, QDir::toNativeSeparators(restored.keptAside),
                                 companions.isEmpty() ? QString()
                                                      : QStringLiteral("\nwith the files that belong to it:\n")
                                                            + nativeLines(companions),
                                 keptBesideAdvice(!companions.isEmpty()))
                            + tv::keepingRuleText(),
                        tv::PromptIcon::Warning);
    }
    return restored.restored;
}

// Which backups of the file there are, naming only a folder that exists.
QString backupsFoundText(const QString& database, const BackupOffer& offer)
{
    // A restore that failed is not promised again: the way on below works without it.
    if (!offer.failure.isEmpty())
        return QStringLiteral("\n") + offer.failure;
    if (offer.declined)
        return QStringLiteral("\nThe newest good backup is offered again at the next start.");
    const QString folder = tv::backupFolderOf(database);
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("\nNo backup of it was found.");
    if (tv::listBackups(database).isEmpty())
        return QStringLiteral("\nNo backup of it was found in\n%1").arg(QDir::toNativeSeparators(folder));
    return QStringLiteral("\nNo backup of it in\n%1\npasses its check.").arg(QDir::toNativeSeparators(folder));
}

// The way on, where the program does not open (no menu of it can be reached).
QString wayOnText(const QString& database)
{
    const QFileInfo file(database);
    return QStringLiteral("\nTo go on: put a good copy of the database (from another machine or a copy kept elsewhere) "
                          "in the folder\n%1\nas %2 and start the program again.")
        .arg(QDir::toNativeSeparators(file.absolutePath()), file.fileName());
}

// Of a damaged or emptied file no backup brought back: the file is first kept aside in its Backups
// folder with its journal files (where Backups cannot take them, beside it in its own folder), so that no step taken from here, in whatever order, plays them
// into a good copy put in its place; then which backups there are, and the way on.
QString damagedRoadText(const QString& database, const BackupOffer& offered)
{
    const QStringList companions = companionsOf(database);
    // A file cut to nothing with nothing beside it holds nothing to keep or to play back.
    if (QFileInfo(database).size() == 0 && companions.isEmpty())
        return backupsFoundText(database, offered) + wayOnText(database);
    const tv::KeptDamaged kept = tv::keepDamagedAside(database);
    // Nothing can leave the folder's names: the one step that keeps them from any other file is
    // the start that can move them.
    const QString folder = QFileInfo(database).absolutePath();
    if (kept.path.isEmpty() && !QFileInfo(folder).isWritable()) {
        // Remembered, so that a good copy put in place first still opens without them; where it
        // cannot be, the user is the only guard left and is told so.
        const bool remembered = tv::rememberDamagedLeft(database);
        return backupsFoundText(database, offered)
               + QStringLiteral("\nThe folder\n%1\nthat holds the database is read-only, so the damaged file could not "
                                "be moved aside%2\nTo go on: make that folder writable and start the program again, so "
                                "that the start keeps %3 aside.%4")
                     .arg(QDir::toNativeSeparators(folder),
                          companions.isEmpty() ? QStringLiteral(".")
                                               : QStringLiteral(", nor these files beside it that belong to it:\n%1")
                                                     .arg(nativeLines(companions)),
                          companions.isEmpty() ? QStringLiteral("it") : QStringLiteral("them"),
                          companions.isEmpty()
                              ? QString()
                              : QStringLiteral("\nNever put a good copy of the database in its place while they are "
                                               "there: they would be played into it."))
               + (remembered ? QString() : tv::unrememberedText(!companions.isEmpty()));
    }
    // Whatever stays under the name is checked whole by the next start while it is there.
    const bool remembered = !kept.path.isEmpty() && kept.fileStays.isEmpty() ? true : tv::rememberDamagedLeft(database);
    if (kept.path.isEmpty())
        return backupsFoundText(database, offered)
               + QStringLiteral("\nThe damaged file could not be moved aside: %1\nTo go on: end every program that "
                                "uses it, then move it out of its folder%2\nOnly then put a good copy of the database "
                                "(from another machine or a copy kept elsewhere) in its place as\n%3\nand start the "
                                "program again.")
                     .arg(kept.besideBecause.isEmpty() ? kept.fault : kept.besideBecause + QStringLiteral("; nor beside it: ") + kept.fault,
                          companions.isEmpty() ? QStringLiteral(".")
                                               : QStringLiteral(", and with it these files beside it that belong to "
                                                                "it:\n%1")
                                                     .arg(nativeLines(companions)),
                          QDir::toNativeSeparators(database))
               + (remembered ? QString() : tv::unrememberedText(!companions.isEmpty()));
    // The file itself stays under its name: only what belongs to it could leave.
    if (!kept.fileStays.isEmpty())
        return backupsFoundText(database, offered)
               + QStringLiteral("\nThe damaged file could not be moved aside (%1), so only the files that belong to it "
                                "are kept, as\n%2%3\nNothing of them is played into a good copy put in its place.")
                     .arg(kept.fileStays, nativeLines(kept.companions),
                          kept.besideBecause.isEmpty()
                              ? QString()
                              : QStringLiteral("\nin the database's own folder, because Backups could not take them: %1")
                                    .arg(kept.besideBecause))
               + tv::keepingRuleText() + (remembered ? QString() : tv::unrememberedText(false)) + wayOnText(database);
    const QString beside = kept.companions.isEmpty()
                               ? QString()
                               : QStringLiteral("\nwith the files that belong to it:\n%1").arg(nativeLines(kept.companions));
    // Kept in the database's own folder: said why, and that they stay together.
    const QString where = kept.besideBecause.isEmpty()
                              ? QString()
                              : QStringLiteral("\nin the database's own folder, because Backups could not take %1: %2%3")
                                    .arg(kept.companions.isEmpty() ? QStringLiteral("it") : QStringLiteral("them"),
                                         kept.besideBecause, keptBesideAdvice(!kept.companions.isEmpty()));
    return backupsFoundText(database, offered)
           + QStringLiteral("\nThe damaged file is kept as\n%1%2%3")
                 .arg(QDir::toNativeSeparators(kept.path), beside, where)
           + tv::keepingRuleText() + wayOnText(database);
}

// Of a file whose soundness could not be read (no private copy of it could be made): nothing is
// moved, as the file may be sound; the files beside it are named and remembered, with the step
// and the warning of a damaged file that cannot leave its name.
QString unknownRoadText(const QString& database)
{
    const QStringList companions = companionsOf(database);
    const bool remembered = tv::rememberUnknownLeft(database);
    const bool one = companions.size() == 1;
    return QStringLiteral("\n%1:\n%2\nTo go on: make %3 writable and start the program again, so that the start can "
                          "finish that change and check the file whole.\nNever put a good copy of the database in its "
                          "place while %4.")
               .arg(one ? QStringLiteral("This file beside it belongs to it") : QStringLiteral("These files beside it belong to it"),
                    nativeLines(companions), tv::placeToMakeWritable(database),
                    one ? QStringLiteral("it is there: it would be played into it")
                        : QStringLiteral("they are there: they would be played into it"))
           + (remembered ? QString() : tv::unrememberedText(true));
}

// Of a sound file that cannot be written with an unfinished change beside it: the files that hold
// the change are remembered, as a damaged file's are, so that a later start keeps them from any
// other file put under its name while the file itself finishes its change once it can be written.
QString unfinishedRoadText(const QString& database)
{
    return tv::rememberUnfinishedLeft(database) ? QString() : tv::unrememberedText(true, false);
}

} // namespace

bool restoreInPlaceOfMissing(const QString& database)
{
    const QVector<tv::BackupEntry> kept = tv::listDamagedFiles(database);
    QStringList folders;
    for (const tv::BackupEntry& backup : tv::listBackups(database))
        if (const QString folder = QFileInfo(backup.path).absolutePath(); !folders.contains(folder))
            folders << folder;
    QString told = QStringLiteral("REZARA Database is not available at\n%1").arg(QDir::toNativeSeparators(database));
    if (!kept.isEmpty())
        told += QStringLiteral("\nThe damaged file last kept aside in its place is\n%1")
                    .arg(QDir::toNativeSeparators(kept.first().path));
    else
        told += QStringLiteral("\nBackups of it are kept in\n%1\nso no new database is made in its place.")
                    .arg(nativeLines(folders));
    BackupOffer offer;
    if (offerNewestBackup(database, told, &offer))
        return true;
    const QString afresh = kept.isEmpty() ? QStringLiteral("\nTo begin with a new database instead, move %1 out of "
                                                           "the way and start the program again.")
                                                .arg(folders.size() == 1 ? QStringLiteral("that folder")
                                                                         : QStringLiteral("those folders"))
                                          : QString();
    showCritical(told + backupsFoundText(database, offer) + wayOnText(database) + afresh
                 + QStringLiteral("\nCannot continue."));
    return false;
}

bool openSharedConnection()
{
    // One backup is offered per start: a file that fails again after it is told as it is.
    bool restored = false;
    for (;;) {
        try {
            sharedAdoUtils()->OpenConn();
            // Its unfinished change, if it had one, is finished now.
            tv::forgetUnfinishedLeft(sharedAdoUtils()->databaseFile());
            tv::removeWhatKilledCopiesLeft(sharedAdoUtils()->databaseFile());
            return true;
        } catch (const tv::DatabaseFileError& e) {
            if (e.fault() != tv::DatabaseFault::InUse) {
                const QString database = e.check().path;
                BackupOffer offer;
                if (!restored && onDamagedRoad(e.fault()) && offerNewestBackup(database, e.message(), &offer)) {
                    restored = true;
                    continue;
                }
                // A backup put in place that fails too is not offered again.
                if (restored)
                    offer.failure = QStringLiteral("The newest good backup, put in its place, did not open either.");
                const bool unfinished = (e.fault() == tv::DatabaseFault::ReadOnlyFile
                                         || e.fault() == tv::DatabaseFault::ReadOnlyFolder)
                                        && !e.check().unfinished.isEmpty();
                const QString way = onDamagedRoad(e.fault())                          ? damagedRoadText(database, offer)
                                    : e.fault() == tv::DatabaseFault::SoundnessUnknown ? unknownRoadText(database)
                                    : unfinished                                       ? unfinishedRoadText(database)
                                                                                       : QString();
                showCritical(e.message() + way + QStringLiteral("\nCannot continue."));
                return false;
            }
            // The way on every path that claims a file offers.
            const QString end = QStringLiteral("end");
            const std::optional<tv::DatabaseHolder>& holder = e.check().holder;
            if (holder && holder->askable()) {
                const tv::HolderAnswer answer = tv::askAboutHolder(e.check().path, e.message(), *holder, end);
                if (answer == tv::HolderAnswer::Cancel)
                    return false;
                if (answer == tv::HolderAnswer::TakeOver)
                    sharedAdoUtils()->takeOverLockOf(*holder);
                continue;
            }
            if (!tv::askToRetryHeld(e.message(), end))
                return false;
        } catch (...) {
            const tv::ErrorInfo info =
                tv::errorFromException(std::current_exception(), QStringLiteral("clsMyAdoUtils"), QStringLiteral("OpenConn"));
            showCritical(QStringLiteral("REZARA Database could not be opened.\n%1\nCannot continue.").arg(info.description));
            return false;
        }
    }
}

} // namespace tv
