#include "LogonTestSupport.h"

#include "core/AppInfo.h"
#include "core/CertificateOrderUpgrade.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseFiles.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "shell/MainMenus.h"
#include "shell/frmMain.h"
#include "shell/frmReconciliation.h"
#include "support/EarlierOrder.h"
#include "support/FirstOpenModes.h"
#include "support/BrokenIndex.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <optional>
#include <QFileDialog>
#include <QPushButton>
#include <QScopeGuard>

#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using shelltest::ShellTest;

namespace {

const QString kInvalid = QStringLiteral("Reconciliation operation Cannot be Processed. Invalid File Selected.");

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class ReconciliationPermanentTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        tv::SettingsStore::save(QStringLiteral("Database"), m_db->path());
        gGlobalParam.BasePath = m_db->folder();
        recon = QDir(m_db->folder()).filePath(QStringLiteral("Reconciled/REZARA_RECON.db"));
        backup = QDir(m_db->folder()).filePath(QStringLiteral("Data/REZARAOLD.db"));
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ModeText.clear();
    }

    // A reconciliation file: the working data with one contact renamed, then `change`.
    void makeRecon(const std::function<void(tv::Connection&)>& change = {})
    {
        EXPECT_TRUE(tv::copyDatabaseFile(m_db->path(), recon, [&](tv::Connection& c) {
            c.execute(QStringLiteral("UPDATE CONTACTS SET CONTACT = 'Reconciled Rowan' WHERE CONTACT = 'Jordan Okafor'"));
            if (change)
                change(c);
        }));
    }

    // Runs the dialog from the menu: picks the file with "Make permanent" ticked and answers the
    // question; returns what the dialog said and whether it stayed open.
    QStringList makePermanent(tv::PromptButton answer, bool& stayedOpen, const QList<tv::PromptButton>& then = {})
    {
        QStringList said;
        prompts().queueDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<frmReconciliation&>(d);
            dialog.chkPerm->setChecked(true);
            prompts().queueDialog([this](QDialog& files) {
                dynamic_cast<QFileDialog&>(files).selectFile(recon);
                return int(QDialog::Accepted);
            });
            prompts().queue(answer);
            for (tv::PromptButton next : then)
                prompts().queue(next);
            const int before = int(prompts().asked.size());
            dialog.cmdfile->click();
            for (int i = before; i < prompts().asked.size(); ++i)
                said << prompts().asked[i].text;
            stayedOpen = dialog.result() != QDialog::Accepted;
            if (stayedOpen) {
                EXPECT_TRUE(dialog.isEnabled());
                dialog.cmdCancel->click();
            }
            return dialog.result();
        });
        frmMain::instance()->menus().item(QStringLiteral("mnuReconciliation"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return said;
    }

    // Enters the mode from the menu on the reconciliation file, without making it permanent.
    void enterRecon(const QList<tv::PromptButton>& answers = {})
    {
        for (tv::PromptButton answer : answers)
            prompts().queue(answer);
        prompts().queueDialog([](QDialog& d) {
            auto& dialog = dynamic_cast<frmReconciliation&>(d);
            dialog.cmdfile->click();
            return dialog.result();
        });
        prompts().queueDialog([this](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(recon);
            return int(QDialog::Accepted);
        });
        frmMain::instance()->menus().item(QStringLiteral("mnuReconciliation"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Make permanent from the menu, answered Ok, goes through: the dialog closes and the working
    // file holds the reconciled data; no claim taken for one of `copies` leaves its lock file.
    void expectMadePermanentLeavingNoLock(const QStringList& copies)
    {
        ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
        bool stayed = true;
        const QStringList said = makePermanent(tv::PromptButton::Ok, stayed);
        ASSERT_EQ(said.size(), 2) << said.join('|').toStdString();
        EXPECT_FALSE(stayed);
        EXPECT_EQ(contactName(), "1");
        for (const QString& copy : copies)
            EXPECT_FALSE(QFileInfo::exists(copy + ".lock")) << "a claim taken for a copy leaves no mark behind";
    }

    QString contactName()
    {
        return gAdoUtils->Conn()
            .scalar(QStringLiteral("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Reconciled Rowan'"))
            .toString();
    }

    QString recon, backup;
    std::optional<tv::Connection> holder;  // another process's hold on the working file
};

TEST_F(ReconciliationPermanentTest, AValidFileReplacesTheWorkingDataAndTheFormerStaysBesideIt)
{
    makeRecon();
    const QByteArray chosen = bytesOf(recon);
    // Shared with the office: the file put in place stays so.
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                      | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(m_db->path(), shared));
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    bool stayed = true;
    const QStringList said = makePermanent(tv::PromptButton::Ok, stayed);
    EXPECT_EQ(said.value(0), "You have selected the Reconciled file to be made permanent.\nAre you sure you want to "
                             "continue?");
    ASSERT_EQ(said.size(), 2) << said.join('|').toStdString();
    EXPECT_FALSE(stayed);
    EXPECT_TRUE(frmMain::instance() == nullptr && visibleLogon() != nullptr) << "a logout follows";
    EXPECT_FALSE(gGlobalParam.ReconciliationMode);
    EXPECT_EQ(gAdoUtils->databaseFile(), m_db->path());
    EXPECT_EQ(contactName(), "1") << "the working file holds the reconciled data";
    tv::Connection former(backup);
    former.open();
    EXPECT_EQ(former.scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Jordan Okafor'").toInt(), 1)
        << "the former working data is kept as REZARAOLD.db";
    EXPECT_EQ(former.scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Reconciled Rowan'").toInt(), 0);
    EXPECT_EQ(bytesOf(recon), chosen);
    // Besides REZARAOLD.db, one checked backup of the working data in the backups beside it.
    const QString kept = tvtest::expectOneBackup(m_db->path(), QStringLiteral("before Make permanent REZARA_RECON"));
    // The closing message names it.
    EXPECT_EQ(said.value(1), QDir::toNativeSeparators(recon) + " is the working database now.\nBackup made before this "
                                                                "change: " + QDir::toNativeSeparators(kept));
    EXPECT_EQ(QFileInfo(m_db->path()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), shared);
    tv::Connection backedUp(kept);
    backedUp.open();
    EXPECT_EQ(backedUp.scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Jordan Okafor'").toInt(), 1);
}

// The files SQLite keeps beside a database name that are there.
QStringList companionsOf(const QString& path)
{
    QStringList there;
    for (const char* companion : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(path + companion))
            there << path + companion;
    return there;
}

// The fault: the copy was renamed over the link: the link became a file of this machine's own and the
// file it names, which every other user of the link opens, kept the old rows.
TEST_F(ReconciliationPermanentTest, ThroughASymbolicLinkTheFileItNamesIsReplacedAndTheLinkStays)
{
    makeRecon();
    const QString link = QDir(m_dir.path()).filePath(QStringLiteral("Office/REZARA.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
    ASSERT_TRUE(QFile::link(m_db->path(), link));
    tv::SettingsStore::save(QStringLiteral("Database"), link);
    gAdoUtils = std::make_unique<clsMyAdoUtils>(link);
    gAdoUtils->OpenConn();
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    bool stayed = true;
    const QStringList said = makePermanent(tv::PromptButton::Ok, stayed);
    ASSERT_EQ(said.size(), 2) << said.join('|').toStdString();
    EXPECT_FALSE(stayed);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), m_db->path());
    EXPECT_EQ(tv::SettingsStore::get(QStringLiteral("Database")), link) << "the setting stays as written";
    tv::Connection linked(m_db->path());
    linked.open();
    EXPECT_EQ(linked.scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Reconciled Rowan'").toInt(), 1);
    linked.close();
    // The former data beside the file itself, with its backups; nothing beside the link.
    tv::Connection former(backup);
    former.open();
    EXPECT_EQ(former.scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Jordan Okafor'").toInt(), 1);
    former.close();
    tvtest::expectOneBackup(m_db->path(), QStringLiteral("before Make permanent REZARA_RECON"));
    EXPECT_EQ(QDir(QFileInfo(link).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"REZARA.db"});
    gAdoUtils->CloseConn();
    EXPECT_EQ(companionsOf(m_db->path()) + companionsOf(link), QStringList());
}

// With the working file 0640 of another group and an older REZARAOLD.db 0644 of the user's own,
// the new REZARAOLD.db kept the older one's 0644 and group: readable by every account.
TEST_F(ReconciliationPermanentTest, TheFormerDataTakeTheWorkingFilesModeAndGroupWhateverAnOlderBackupHad)
{
    makeRecon();
    ASSERT_TRUE(QFile::copy(m_db->path(), backup));
    const QByteArray working = QFile::encodeName(m_db->path());
    const QByteArray older = QFile::encodeName(backup);
    const std::optional<gid_t> group = tvtest::giveOtherGroup(m_db->path());
    ASSERT_EQ(::chmod(working.constData(), 0640), 0);
    ASSERT_EQ(::chmod(older.constData(), 0644), 0);
    const auto access = [](const QByteArray& file) {
        struct stat st {};
        EXPECT_EQ(::stat(file.constData(), &st), 0);
        return std::pair<QString, gid_t>(QString::number(st.st_mode & 07777, 8), st.st_gid);
    };
    const auto expected = access(working);
    const mode_t mask = ::umask(0);
    const auto maskBack = qScopeGuard([mask] { ::umask(mask); });
    tvtest::FirstOpenModes opened(QFileInfo(backup).absolutePath());
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    bool stayed = true;
    const QStringList said = makePermanent(tv::PromptButton::Ok, stayed);
    ASSERT_EQ(said.size(), 2) << said.join('|').toStdString();
    EXPECT_EQ(contactName(), "1");
    EXPECT_EQ(access(older), expected) << "REZARAOLD.db";
    EXPECT_EQ(access(working), expected) << "the working file put in place";
    if (!group)
        std::cout << "note: no other group could be given here; the mode alone is checked\n";
    // Each copy was its maker's alone when it was made.
    if (opened.available()) {
        int parts = 0;
        for (auto file = opened.all().cbegin(); file != opened.all().cend(); ++file)
            if (file.key().endsWith(".part")) {
                ++parts;
                EXPECT_EQ(QString::number(file.value(), 8), "600") << file.key().toStdString();
            }
        EXPECT_EQ(parts, 2) << "REZARAOLD.db's and the working file's";
    }
}

// A copy of another machine killed within Make permanent left REZARAOLD's lock file naming process
// 0, which every other machine then read as a live holder: "REZARAOLD.db is already available and
// currently open and locked by another process. Cannot continue." for good.
TEST_F(ReconciliationPermanentTest, ALockFileLetGoOnAnotherMachineBesideTheBackupDoesNotStopIt)
{
    makeRecon();
    ASSERT_TRUE(QFile::copy(m_db->path(), backup));
    {
        QFile lock(backup + ".lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("user=carol\nmachine=far-office-pc\nmachineid=fedcba9876543210fedcba9876543210\nboot=00000000-0000-"
                   "0000-0000-000000000000\nprocess=0\nstarted=0\nsince=2026-12-28T09:00:00Z\n");
    }
    expectMadePermanentLeavingNoLock({backup});
}

TEST_F(ReconciliationPermanentTest, RefusedFilesCancelAndAFailedCopyChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        tv::PromptButton answer;
        QString firstWords;  // of the last message; empty when the question was the only one
    };
    const QString locked = QDir::toNativeSeparators(m_db->path()) +
                           " is currently open and locked by another process. Please log out now!";
    const Case cases[] = {
        {"cancelled question", [this] { makeRecon(); }, tv::PromptButton::Cancel, QString()},
        {"wrong schema", [this] { makeRecon([](tv::Connection& c) { c.execute("DROP TABLE Gate"); }); },
         tv::PromptButton::Ok, kInvalid},
        {"a column missing",
         [this] { makeRecon([](tv::Connection& c) { c.execute("ALTER TABLE ATT_SD DROP COLUMN CERT_KEY"); }); },
         tv::PromptButton::Ok, kInvalid},
        {"another LEA's database",
         [this] {
             makeRecon([](tv::Connection& c) { c.execute("DELETE FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 10577"); });
         },
         tv::PromptButton::Ok, kInvalid},
        {"corrupt file",
         [this] {
             makeRecon();
             QFile f(recon);
             f.open(QIODevice::ReadWrite);
             f.seek(f.size() / 2);
             f.write(QByteArray(8192, '\x5a'));
         },
         // Refused as damaged, by the message that names the file and the way to a sound copy.
         tv::PromptButton::Ok, "The reconciliation file\n"},
        // The damages only the integrity check finds; the fault: each became the working database.
        {tvtest::kHiddenDamages[0].name, [this] { makeRecon(); tvtest::kHiddenDamages[0].make(recon, 0); },
         tv::PromptButton::Ok, "The reconciliation file\n"},
        {tvtest::kHiddenDamages[1].name, [this] { makeRecon(); tvtest::kHiddenDamages[1].make(recon, 0); },
         tv::PromptButton::Ok, "The reconciliation file\n"},
        {tvtest::kHiddenDamages[2].name, [this] { makeRecon(); tvtest::kHiddenDamages[2].make(recon, 0); },
         tv::PromptButton::Ok, "The reconciliation file\n"},
        // The fault: the working file was called "open and locked by another process" here.
        {"failed backup copy",
         [this] {
             makeRecon();
             QDir().mkpath(backup + "/in-the-way");
         },
         tv::PromptButton::Ok, QDir::toNativeSeparators(backup) + " could not be written: "},
        {"working file held by another process",
         [this] {
             makeRecon();
             holder.emplace(m_db->path());
             holder->open();
             holder->execute("PRAGMA locking_mode = EXCLUSIVE");
             holder->execute("BEGIN EXCLUSIVE");
         },
         tv::PromptButton::Ok, locked},
    };
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QFile::remove(recon);
        QDir(backup).removeRecursively();
        k.prepare();
        const QByteArray working = bytesOf(m_db->path());
        bool stayed = false;
        const QStringList said = makePermanent(k.answer, stayed);
        if (holder) {
            holder->execute("ROLLBACK");
            holder.reset();
            gAdoUtils->OpenConn();
        }
        EXPECT_TRUE(stayed);
        // A failed copy says so in the program's words, never in a fault box.
        if (k.firstWords.endsWith("!") || k.firstWords.endsWith(": ")) {
            EXPECT_TRUE(said.value(said.size() - 1).contains("\nThe working database is unchanged."))
                << said.join('|').toStdString();
        }
        if (k.firstWords.isEmpty())
            EXPECT_EQ(said.size(), 1) << said.join('|').toStdString();
        else
            EXPECT_TRUE(said.value(said.size() - 1).startsWith(k.firstWords)) << said.join('|').toStdString();
        EXPECT_EQ(bytesOf(m_db->path()), working);
        EXPECT_FALSE(QFileInfo(backup).isFile());
        EXPECT_EQ(gAdoUtils->databaseFile(), m_db->path());
        EXPECT_EQ(contactName(), "0");
        EXPECT_FALSE(gGlobalParam.ReconciliationMode);
        EXPECT_NE(frmMain::instance(), nullptr) << "the user stays logged on";
    }
}

// Sets or clears the file's immutable flag, which binds even the superuser; false where the file
// system or the process may not.
bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

TEST_F(ReconciliationPermanentTest, AWorkingFileThatCannotBeReplacedIsNamed)
{
    // The reconciled file was then said to be "currently open and locked by another process".
    makeRecon();
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    const QByteArray working = bytesOf(m_db->path());
    if (!setImmutable(m_db->path(), true))
        GTEST_SKIP() << "the working file cannot be made unchangeable here";
    const auto release = qScopeGuard([this] { setImmutable(m_db->path(), false); });
    bool stayed = false;
    const QStringList said = makePermanent(tv::PromptButton::Ok, stayed);
    setImmutable(m_db->path(), false);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(said.value(said.size() - 1)
                    .startsWith(QDir::toNativeSeparators(m_db->path()) + " could not be written: "))
        << said.join('|').toStdString();
    EXPECT_TRUE(said.value(said.size() - 1).contains("\nThe working database is unchanged."));
    EXPECT_FALSE(said.join('|').contains("locked by another process")) << said.join('|').toStdString();
    EXPECT_EQ(bytesOf(m_db->path()), working);
    EXPECT_FALSE(gGlobalParam.ReconciliationMode);
}

TEST_F(ReconciliationPermanentTest, AFileOfAnEarlierVersionIsBroughtToTheOneOrderWhenTheModeOpensIt)
{
    // The fault: only the start's database was brought to the order: a reconciliation file of the
    // earlier version exported groups that this version's import refuses.
    makeRecon();
    tvtest::earlier::Earlier earlier;
    {
        tv::Connection c(recon);
        c.open();
        earlier = tvtest::earlier::writeAsTheEarlierVersionDid(c);
    }
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    enterRecon();
    ASSERT_TRUE(gGlobalParam.ReconciliationMode);
    tv::Connection& open = gAdoUtils->Conn();
    EXPECT_EQ(tvtest::earlier::certificateOf(open, tvtest::earlier::kSelpa, 101),
              tv::storedGroupCertKey(open, "SeNpsLci", tvtest::earlier::kLea, {2003, 2, 57, 57500, 0}).key);
    EXPECT_NE(tvtest::earlier::certificateOf(open, tvtest::earlier::kSelpa, 101), earlier.placements);
    EXPECT_EQ(open.scalar("PRAGMA user_version").toInt(), tv::kCertificateOrder);
    const QString kept = tvtest::expectOneBackup(recon, "before upgrading certificates");
    if (!kept.isEmpty()) {
        tv::Connection backup(kept);
        backup.open();
        EXPECT_EQ(tvtest::earlier::certificateOf(backup, tvtest::earlier::kSelpa, 101), earlier.placements);
    }
    gGlobalParam.ReconciliationMode = false;
    QString working;
    gAdoUtils->ResetMDBFile(working);
}

TEST_F(ReconciliationPermanentTest, AFileOfAnEarlierVersionMadePermanentExportsItsGroupsAtOnce)
{
    // The fault: the file put in place kept the earlier order until the next start, and each of its
    // groups of that order was left out of exports with "Save the form again".
    makeRecon([](tv::Connection& c) { tvtest::earlier::writeAsTheEarlierVersionDid(c); });
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    bool stayed = true;
    const QStringList said = makePermanent(tv::PromptButton::Ok, stayed);
    ASSERT_EQ(said.size(), 2) << said.join('|').toStdString();
    EXPECT_FALSE(stayed);
    tv::Connection& working = gAdoUtils->Conn();
    EXPECT_EQ(working.scalar("PRAGMA user_version").toInt(), tv::kCertificateOrder);
    EXPECT_EQ(tvtest::earlier::certificateOf(working, tvtest::earlier::kSelpa, 101),
              tv::storedGroupCertKey(working, "SeNpsLci", tvtest::earlier::kLea, tvtest::earlier::kSelpaLea).key);
    // The working file's backup, then the new one's before its certificates were brought along.
    const QVector<tv::BackupEntry> backups = tv::listBackups(m_db->path());
    ASSERT_EQ(backups.size(), 2);
    EXPECT_EQ(backups[1].what, "before Make permanent REZARA_RECON");
    EXPECT_EQ(backups[0].what, "before upgrading certificates");
    EXPECT_EQ(said.value(1), QDir::toNativeSeparators(recon) + " is the working database now.\nBackup made before this "
                                                                "change: " + QDir::toNativeSeparators(backups[1].path) +
                                 "\nIt was written by an earlier version: its certificates were brought to this "
                                 "version's order.\nBackup made before this change: " +
                                 QDir::toNativeSeparators(backups[0].path));

    const ExportRun::Result exported =
        tvtest::earlier::exportSelpa(working, QDir(m_db->folder()).filePath("Export"),
                                     {tvtest::earlier::kPlacements, tvtest::earlier::kInfants});
    ASSERT_TRUE(exported.exported) << exported.log.toStdString();
    EXPECT_FALSE(exported.log.contains("Not Exported")) << exported.log.toStdString();
    EXPECT_TRUE(exported.log.contains("LEA: 57500-5701\t-- Number of Records Exported = 9")) << exported.log.toStdString();
}

TEST_F(ReconciliationPermanentTest, InTheModeTheContextNamesTheFileOpen)
{
    // The fault: the context named REZARA_Recon.db in the Data folder whatever file was chosen.
    makeRecon();
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    enterRecon();
    ASSERT_TRUE(gGlobalParam.ReconciliationMode);
    EXPECT_EQ(QFileInfo(gGlobalParam.MDBFile()).canonicalFilePath(), QFileInfo(recon).canonicalFilePath());
    EXPECT_EQ(contactName(), "1");
    gGlobalParam.ReconciliationMode = false;
    QString working;
    gAdoUtils->ResetMDBFile(working);
    EXPECT_EQ(working, m_db->path());
}

// The lock file of a copy of this machine and boot that ran as process 1 of a PID namespace of its
// own (a container, a sandbox) and holds no lock on the file: one that ended there.
void leaveNamespacedClaim(const QString& file)
{
    QFile lock(file + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(tvtest::claimOfThisBoot(1, "pid:[1]", file));
}

// The program's own hold on its working database, as the start takes it.
void holdWorkingDatabase(const QString& named)
{
    makeSharedAdoUtils(tv::resolvedDatabaseFile(named), named).setHoldsDatabase(true);
    gAdoUtils->OpenConn();
}

// A copy killed in a PID namespace of its own left the lock files of REZARAOLD and of the chosen
// file naming it, and Make permanent then refused for good: "REZARAOLD.db is already available and
// currently open and locked by another process. Cannot continue.".
TEST_F(ReconciliationPermanentTest, ClaimsLeftInAnotherPidNamespaceStopNeitherMakePermanentNorTheModeAfterIt)
{
    makeRecon();
    ASSERT_TRUE(QFile::copy(m_db->path(), backup));
    leaveNamespacedClaim(backup);
    leaveNamespacedClaim(recon);
    holdWorkingDatabase(m_db->path());
    ASSERT_NO_FATAL_FAILURE(expectMadePermanentLeavingNoLock({backup, recon}));

    leaveNamespacedClaim(recon);
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    prompts().asked.clear();
    enterRecon();
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(gGlobalParam.ReconciliationMode);
    EXPECT_EQ(gAdoUtils->databaseFile(), tv::resolvedDatabaseFile(recon));
}

// Where the lock on the file may not be met by every open (told here as NFS), nothing proves such a
// holder gone: each path asks, as the start does, and goes on once the user has said twice that it
// has ended; Cancel changes nothing.
TEST_F(ReconciliationPermanentTest, OnADriveWhoseLockOnTheFileProvesNothingEveryPathAsksAboutTheHolder)
{
    tv::DatabaseLock::setFileSystemKindProbe([](const QString&) { return std::optional<qint64>(0x6969); });
    const auto probe = qScopeGuard([] { tv::DatabaseLock::setFileSystemKindProbe({}); });
    makeRecon();
    ASSERT_TRUE(QFile::copy(m_db->path(), backup));
    leaveNamespacedClaim(backup);
    leaveNamespacedClaim(recon);
    holdWorkingDatabase(m_db->path());
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    const QByteArray working = bytesOf(m_db->path());
    const QString asked = "names the process 1 in another process namespace of this machine (pid:[1], a container or "
                          "sandbox); from here it cannot be seen whether the program still runs there.\nChoose Retry "
                          "once it has ended there, Ignore to take its lock over, or Cancel to go back.";
    bool stayed = false;
    QStringList said = makePermanent(tv::PromptButton::Ok, stayed, {tv::PromptButton::Cancel});
    ASSERT_EQ(said.size(), 2) << said.join('|').toStdString();
    EXPECT_TRUE(said[1].endsWith("\nIts lock file\n" + QDir::toNativeSeparators(recon + ".lock") + "\n" + asked))
        << said[1].toStdString();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(bytesOf(m_db->path()), working) << "Cancel changes nothing";

    said = makePermanent(tv::PromptButton::Ok, stayed,
                         {tv::PromptButton::Ignore, tv::PromptButton::Yes, tv::PromptButton::Ignore, tv::PromptButton::Yes});
    ASSERT_EQ(said.size(), 6) << said.join('|').toStdString();
    EXPECT_TRUE(said[3].endsWith("\nIts lock file\n" + QDir::toNativeSeparators(backup + ".lock") + "\n" + asked))
        << said[3].toStdString();
    EXPECT_FALSE(stayed);
    EXPECT_EQ(contactName(), "1");
    tv::Connection former(backup);
    former.open();
    EXPECT_EQ(former.scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Jordan Okafor'").toInt(), 1);
    former.close();

    leaveNamespacedClaim(recon);
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    prompts().asked.clear();
    enterRecon({tv::PromptButton::Ignore, tv::PromptButton::Yes});
    ASSERT_EQ(askedTexts().size(), 2) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(askedTexts()[0].endsWith(asked)) << askedTexts()[0].toStdString();
    EXPECT_TRUE(gGlobalParam.ReconciliationMode);
}

// The link was pointed at next year's file while the program ran: Make permanent backed up and
// replaced the new file and claimed it, while the first stayed claimed.
TEST_F(ReconciliationPermanentTest, ALinkPointedElsewhereWhileTheProgramRunsLeavesEveryOperationOnTheFirstFile)
{
    makeRecon();
    const QString link = QDir(m_dir.path()).filePath(QStringLiteral("Office/REZARA.db"));
    const QString next = QDir(m_dir.path()).filePath(QStringLiteral("Next/REZARA.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(next).absolutePath()));
    ASSERT_TRUE(QFile::copy(m_db->path(), next));
    ASSERT_TRUE(QFile::link(m_db->path(), link));
    tv::SettingsStore::save(QStringLiteral("Database"), link);
    holdWorkingDatabase(link);
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(next, link));
    const QByteArray nextBytes = bytesOf(next);
    EXPECT_EQ(gGlobalParam.RegMDBFile(), m_db->path()) << "the run's name, resolved at its first open";
    ASSERT_NE(logOnAs(QStringLiteral("Avery Lindqvist")), nullptr);
    bool stayed = true;
    const QStringList said = makePermanent(tv::PromptButton::Ok, stayed);
    ASSERT_EQ(said.size(), 2) << said.join('|').toStdString();
    EXPECT_FALSE(stayed);
    EXPECT_EQ(gAdoUtils->databaseFile(), m_db->path());
    EXPECT_EQ(contactName(), "1") << "the first file holds the reconciled data";
    tvtest::expectOneBackup(m_db->path(), QStringLiteral("before Make permanent REZARA_RECON"));
    EXPECT_TRUE(QFileInfo(backup).isFile()) << "REZARAOLD beside the first file";
    EXPECT_EQ(bytesOf(next), nextBytes) << "the file the link leads to now is untouched";
    EXPECT_EQ(QDir(QFileInfo(next).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"REZARA.db"});
}

} // namespace
