#include "core/modMain.h"

#include "core/AppInfo.h"
#include "core/CertificateOrderUpgrade.h"
#include "core/ClaimQuestion.h"
#include "core/DamagedWhileRunning.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/DamagedKeeping.h"
#include "core/DatabaseCheck.h"
#include "core/ErrorReport.h"
#include "core/FiscalYearText.h"
#include "core/Forecasting.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/SingleInstance.h"
#include "core/StartCleanup.h"
#include "core/StartupChecks.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsTableCols.h"
#include "core/modValidationCalculation.h"
#include "platform/ComponentHost.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

QString gPeriodSetting;
QString gVersionText;
qint64 gProcessId = 0;

namespace {

const QString kModule = QStringLiteral("modMain");
const QString kPeriodKey = QStringLiteral("Period");
const QString kBasePathKey = QStringLiteral("BasePath");
const QString kCorrectedP2 = QStringLiteral("PY_P2");
const QString kCorrectedAnnual = QStringLiteral("PY_ANNUAL");

// The report period of a "Period" value the program writes; 0 for any other value.
int periodOf(const QString& setting)
{
    if (setting.isEmpty() || setting == QLatin1String("1"))
        return 1;
    if (setting == QLatin1String("2") || setting == kCorrectedP2)
        return 2;
    if (setting == QLatin1String("3") || setting == kCorrectedAnnual)
        return 3;
    return 0;
}

void showCritical(const QString& text)
{
    tv::PromptService::instance().ask(
        {tv::programTitle(), text, tv::PromptIcon::Critical, {tv::PromptButton::Ok}, tv::PromptButton::Ok});
}

bool onDamagedRoad(tv::DatabaseFault fault)
{
    return fault == tv::DatabaseFault::Damaged || fault == tv::DatabaseFault::Empty
           || fault == tv::DatabaseFault::NotADatabase;
}

QString nativeLines(const QStringList& files)
{
    QStringList shown;
    for (const QString& file : files)
        shown << QDir::toNativeSeparators(file);
    return shown.join(QLatin1Char('\n'));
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
        offer->failure = restored.refusal + QStringLiteral("\nThat backup is a good copy of the database too.");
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
    const bool remembered = tv::rememberDamagedLeft(database);
    return QStringLiteral("\nThese files beside it belong to it:\n%1\nTo go on: make %2 writable and start the program "
                          "again, so that the start can finish that change and check the file whole.\nNever put a good "
                          "copy of the database in its place while they are there: they would be played into it.")
               .arg(nativeLines(companions), tv::placeToMakeWritable(database))
           + (remembered ? QString() : tv::unrememberedText(true));
}

// Of a sound file that cannot be written with an unfinished change beside it: the files that hold
// the change are remembered, as a damaged file's are, so that a later start keeps them from any
// other file put under its name while the file itself finishes its change once it can be written.
QString unfinishedRoadText(const QString& database)
{
    return tv::rememberUnfinishedLeft(database) ? QString() : tv::unrememberedText(true, false);
}

// No file where the damaged road moved one aside, or where backups of it lie, and no copy has
// taken its place yet: the newest good backup is offered, or the way on told; no new file is made
// in its place over that history. True when a backup took it.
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

// Opens the shared connection, saying what is wrong with the file when it cannot. Only a file
// held by another program offers Retry: nothing else mends by trying again.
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

std::unique_ptr<tv::SingleInstance>& singleInstance()
{
    static std::unique_ptr<tv::SingleInstance> instance;
    return instance;
}

} // namespace

void ReadSettings()
{
    const QString setting = tv::SettingsStore::get(kPeriodKey);
    const int period = periodOf(setting);
    if (period != 0) {
        gPeriodSetting = setting;
        clsGlobalParam::global().ReportPeriod = period;
    } else {
        // An unknown value would otherwise give a period the program has no data for, or turn
        // on correction mode through a stray "PY" prefix.
        static QSet<QString> reported;
        if (!reported.contains(setting)) {
            reported.insert(setting);
            tv::showMessage(QStringLiteral("The period setting \"%1\" is not known; the period P-1 is used.").arg(setting),
                            tv::PromptIcon::Warning);
        }
        gPeriodSetting.clear();
        clsGlobalParam::global().ReportPeriod = 1;
    }
    clsGlobalParam::global().BasePath = tv::SettingsStore::get(kBasePathKey);
    if (clsGlobalParam::global().BasePath.isEmpty()) {
        clsGlobalParam::global().BasePath = QDir::toNativeSeparators(
            QDir(QDir::rootPath()).filePath(QStringLiteral("ZAV-QOR/FY%1").arg(clsGlobalParam::global().ReportYear)));
        SaveSettings();
    }
}

void SaveSettings()
{
    tv::SettingsStore::save(kBasePathKey, clsGlobalParam::global().BasePath);
    if (gPeriodSetting == kCorrectedP2 || gPeriodSetting == kCorrectedAnnual)
        tv::SettingsStore::save(kPeriodKey, gPeriodSetting);
    else
        tv::SettingsStore::save(kPeriodKey, QString::number(clsGlobalParam::global().ReportPeriod));
}

QString getPeriodText()
{
    clsGlobalParam& g = clsGlobalParam::global();
    g.PeriodText = g.ReportPeriod >= 1 && g.ReportPeriod <= 3 ? tv::periodName(g.ReportPeriod) : QString();
    return g.PeriodText;
}

QString GetSortOrder(const clsGlobalParam& context, const QString& table, tv::Connection* connection)
{
    const QString name = table.isEmpty() ? context.formname : table;
    QStringList keys;
    for (const QString& key : clsTableCols(connection).getPKeys(name).toStringList())
        keys << tv::quoteIdentifier(key);
    if (keys.isEmpty())
        return {};
    return QStringLiteral(" Order by ") + keys.join(QStringLiteral(", "));
}

namespace tv {

CertificateUpgrade bringOpenedDatabaseToOrder(clsMyAdoUtils& owner)
{
    CertificateUpgrade upgrade;
    runAction(kModule, QStringLiteral("Main"),
              [&] { upgrade = bringCertificatesToOrder(owner.Conn(), owner.databaseFile()); });
    return upgrade;
}

StartupResult startUp(const QString& programFolder)
{
    const QString folder = QDir::cleanPath(QDir(programFolder).absolutePath());
    const QDir dir(folder);
    forgetDamageEnding();
    setProgramFolder(folder);
    ComponentHost::instance().setComponentsFolder(dir.filePath(QStringLiteral("components")));
    installBackupHint();

    // A plain file of the name passes too, as the folder search always allowed.
    bool foldersThere = true;
    for (const char* name : {"Import", "Export", "Help"})
        if (!QFileInfo::exists(dir.filePath(QLatin1String(name))))
            foldersThere = false;
    if (!foldersThere) {
        showCritical(QStringLiteral("Folder(s) for Export/Import/Help - Missing\nCannot continue."));
        return StartupResult::FoldersMissing;
    }

    gProcessId = QCoreApplication::applicationPid();
    gVersionText = versionText();
    clsGlobalParam::global() = clsGlobalParam();

    const QString settingFault = databaseSettingFault(SettingsStore::get(QStringLiteral("Database")));
    if (!settingFault.isEmpty()) {
        showCritical(settingFault + QStringLiteral("\nCannot continue."));
        return StartupResult::DatabaseMissing;
    }

    // Started again before a good copy took the place of a file the damaged road kept aside, or with
    // no file where backups of it lie (the file removed or moved): never a new one over them. What a
    // killed copy left beside the name goes first.
    // The files of a damaged file that nothing could move leave before anything opens what is now
    // under its name.
    // Where they cannot leave, nothing opens the file under the name: they would be played into it.
    // So do those of a sound file's unfinished change that a read-only place kept beside it. What
    // killed starts left of their private copies goes first of all.
    removeLeftCheckCopies();
    const KeptDamaged left = keepDamagedLeftAside(clsGlobalParam::global().RegMDBFile());
    const QString leftOf = left.ofSoundFile ? QStringLiteral("an unfinished change of the database file, found where it "
                                                             "could not be written at an earlier start,")
                                            : QStringLiteral("the damaged database file");
    if (!left.path.isEmpty()) {
        showMessage(QStringLiteral("The files that %1 %2 were still beside its name while another file, or none, was "
                                   "under it. They are kept aside as\n%3\nso that nothing of them is played into the "
                                   "database.")
                            .arg(left.ofSoundFile ? QStringLiteral("held") : QStringLiteral("belonged to"), leftOf,
                                 nativeLines(left.companions))
                        + keepingRuleText(),
                    PromptIcon::Warning);
    } else if (!left.stopped.isEmpty()) {
        showMessage(QStringLiteral("The damaged database file was being kept aside when the program was stopped, and "
                                   "it is no longer under its name, so what had been kept of it stays as it is, "
                                   "without it:\n%1")
                            .arg(nativeLines(left.stopped))
                        + keepingRuleText(),
                    PromptIcon::Warning);
    } else if (!left.fault.isEmpty()) {
        showCritical(QStringLiteral("The files that %1 %2 are still beside its name while another file, or none, is "
                                    "under it:\n%3\nand they could not be kept aside: %4\nTo go on: move them out of "
                                    "that folder, never back beside the database's name, and start the program "
                                    "again.\nCannot continue.")
                         .arg(left.ofSoundFile ? QStringLiteral("held") : QStringLiteral("belonged to"), leftOf,
                              nativeLines(left.left), left.fault));
        return StartupResult::DatabaseUnusable;
    }
    if (const QString file = clsGlobalParam::global().RegMDBFile(); !QFileInfo::exists(file)) {
        removeLeftClaimAndCopies(file);
        if ((!listDamagedFiles(file).isEmpty() || !listBackups(file).isEmpty()) && !restoreInPlaceOfMissing(file))
            return StartupResult::DatabaseMissing;
    }

    // A first start builds the database at its default place; a "Database" setting that names a
    // missing file is the installation's fault and is only reported.
    // The place as the setting names it: a link there stays a link, and the file it leads to is
    // the one every operation works on.
    if (const QString dangling = danglingDatabaseLinkFault(clsGlobalParam::regularDatabaseIn(folder));
        !dangling.isEmpty()) {
        showCritical(dangling + QStringLiteral("\nCannot continue."));
        return StartupResult::DatabaseMissing;
    }
    // Resolved once: this name serves every operation of the run, whatever the link leads to
    // later.
    const QString named = clsGlobalParam::regularDatabaseIn(folder);
    const QString database = resolvedDatabaseFile(named);
    if (SettingsStore::get(QStringLiteral("Database")).isEmpty()) {
        // Told once, with no Retry: a folder that cannot be written stays so.
        try {
            ensureDatabase(database);
        } catch (...) {
            const ErrorInfo info = errorFromException(std::current_exception(), kModule, QStringLiteral("Main"));
            showCritical(QStringLiteral("REZARA Database could not be created at\n%1\n%2\nCannot continue.")
                             .arg(QDir::toNativeSeparators(database), info.description));
            return StartupResult::DatabaseMissing;
        }
    }
    if (!QFileInfo(database).isFile()) {
        showCritical(QStringLiteral("REZARA Database is not available at\n%1\nCannot continue.")
                         .arg(QDir::toNativeSeparators(database)));
        return StartupResult::DatabaseMissing;
    }

    runAction(kModule, QStringLiteral("Main"), [&] {
        clsGlobalParam::global().BasePath = QDir::toNativeSeparators(folder);
        if (!SettingsStore::save(kBasePathKey, clsGlobalParam::global().BasePath))
            showMessage(unwritableSettingsText(SettingsStore::location()), PromptIcon::Warning);
    });
    runAction(kModule, QStringLiteral("Main"), [] { ReadSettings(); });
    runAction(kModule, QStringLiteral("Main"), [&] {
        // One running copy per database, whoever runs it; the mode switches keep to this.
        makeSharedAdoUtils(database, named).setHoldsDatabase(true);
    });
    if (sharedAdoUtils() && !openSharedConnection())
        return StartupResult::DatabaseUnusable;
    if (clsMyAdoUtils* shared = sharedAdoUtils()) {
        // Another program's database, or one of another version, would fail later with no clear
        // word ("no such table").
        const QString lacking = databaseSchemaFault(shared->Conn());
        if (!lacking.isEmpty()) {
            shared->CloseConn();
            showCritical(QStringLiteral("The file\n%1\nis not a Tallyvane database of this version: %2.\nCannot continue.")
                             .arg(QDir::toNativeSeparators(shared->databaseFile()), lacking));
            return StartupResult::DatabaseUnusable;
        }
        // Every change the upgrade made is named, as Make permanent names it, so that no answer,
        // reason or mark changes unseen.
        const CertificateUpgrade upgrade = bringOpenedDatabaseToOrder(*shared);
        if (const QString changed = upgradeText(upgrade); !changed.isEmpty())
            showMessage(QStringLiteral("The database\n%1").arg(QDir::toNativeSeparators(shared->databaseFile())) + changed);
    }

    const QString folderFault = componentsFolderFault(folder, ComponentHost::instance().componentsFolder());
    if (!folderFault.isEmpty()) {
        showCritical(folderFault + QStringLiteral("\nCannot continue."));
        return StartupResult::ComponentsMissing;
    }
    rememberComponentTrialsInSettings();
    for (int period = 1; period <= 3; ++period)
        if (!ComponentStatus(clsGlobalParam::global().ReportYear, period))
            return StartupResult::ComponentsMissing;
    // The checks leave period 3's names behind; the current period's components are the ones
    // its screens must call.
    if (clsGlobalParam::global().ReportPeriod != 3 && !ComponentStatus(clsGlobalParam::global().ReportYear, clsGlobalParam::global().ReportPeriod))
        return StartupResult::ComponentsMissing;
    return StartupResult::Ready;
}

} // namespace tv

void EndApp()
{
    if (singleInstance())
        singleInstance()->EndApp();
}

int Main(const std::function<void()>& showLogon)
{
    auto& instance = singleInstance();
    instance = std::make_unique<tv::SingleInstance>();
    if (instance->IsAppInstance()) {
        // A second copy shows nothing: it brings the first forward and ends.
        instance->SetFocusToApplication();
        instance.reset();
        return 0;
    }
    QObject::connect(instance.get(), &tv::SingleInstance::raiseRequested, [] { tv::SingleInstance::raiseProgramWindow(); });

    const tv::StartupResult started = tv::startUp(QCoreApplication::applicationDirPath());
    // Whichever way the program ends with the application object, the shared connection is
    // closed as that object goes, before the program's static objects do. Qt's SQL module hooks
    // its own end at the first connection opened and there forgets every connection unclosed;
    // the last hook runs first, so this one comes after the start has opened its database.
    static const bool closingHooked = (qAddPostRoutine(closeSharedConnection), true);
    Q_UNUSED(closingHooked);
    if (started != tv::StartupResult::Ready)
        return 1;

    // The logon screen takes over; the program runs while one of its windows is open.
    if (showLogon)
        showLogon();
    return 0;
}
