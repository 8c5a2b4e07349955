#include "core/modMain.h"

#include "core/AppInfo.h"
#include "core/CertificateOrderUpgrade.h"
#include "core/DamagedKeeping.h"
#include "core/DamagedWhileRunning.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseCheck.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/SingleInstance.h"
#include "core/StartCleanup.h"
#include "core/StartupChecks.h"
#include "core/StartupDatabase.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modValidationCalculation.h"
#include "platform/ComponentHost.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

QString gVersionText;
qint64 gProcessId = 0;

namespace {

const QString kModule = QStringLiteral("modMain");

std::unique_ptr<tv::SingleInstance>& singleInstance()
{
    static std::unique_ptr<tv::SingleInstance> instance;
    return instance;
}

} // namespace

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
    const QString leftOf = left.ofSoundFile    ? QStringLiteral("an unfinished change of the database file, found where it "
                                                                 "could not be written at an earlier start,")
                           : left.ofUnknownFile ? QStringLiteral("the database file whose soundness could not be checked "
                                                                 "at an earlier start, where it could not be written,")
                                                : QStringLiteral("the damaged database file");
    const QString held = left.ofSoundFile ? QStringLiteral("held") : QStringLiteral("belonged to");
    if (!left.path.isEmpty()) {
        const bool one = left.companions.size() == 1;
        showMessage(QStringLiteral("%1 that %2 %3 %4 still beside its name while another file, or none, was under it. "
                                   "%5 kept aside as\n%6\nso that nothing of %7 is played into the database.")
                            .arg(one ? QStringLiteral("The file") : QStringLiteral("The files"), held, leftOf,
                                 one ? QStringLiteral("was") : QStringLiteral("were"),
                                 one ? QStringLiteral("It is") : QStringLiteral("They are"), nativeLines(left.companions),
                                 one ? QStringLiteral("it") : QStringLiteral("them"))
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
        const bool one = left.left.size() == 1;
        showCritical(QStringLiteral("%1 that %2 %3 %4 still beside its name while another file, or none, is under "
                                    "it:\n%5\nand %6 could not be kept aside: %7\nTo go on: move %8 out of that folder, "
                                    "never back beside the database's name, and start the program again.\nCannot "
                                    "continue.")
                         .arg(one ? QStringLiteral("The file") : QStringLiteral("The files"), held, leftOf,
                              one ? QStringLiteral("is") : QStringLiteral("are"), nativeLines(left.left),
                              one ? QStringLiteral("it") : QStringLiteral("they"), left.fault,
                              one ? QStringLiteral("it") : QStringLiteral("them")));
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
        if (!SaveBasePath())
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
            showListMessage(QStringLiteral("The database\n%1").arg(QDir::toNativeSeparators(shared->databaseFile())) + changed,
                            upgradeRows(upgrade));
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
