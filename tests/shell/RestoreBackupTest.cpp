#include "LogonTestSupport.h"

#include "core/DatabaseBackup.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseFiles.h"
#include "core/SettingsStore.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "shell/MainMenus.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"
#include "shell/frmRestoreBackup.h"
#include "support/EarlierOrder.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QAccessible>
#include <QTest>
#include <QTreeWidget>

using shelltest::ShellTest;

namespace {

const QDateTime kNow(QDate(2026, 12, 28), QTime(10, 42));

class RestoreBackupTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        tv::setBackupClock([this] { return clock; });
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        tv::setBackupClock({});
    }
    QString backup(const QDateTime& at, const QString& what)
    {
        clock = at;
        const tv::BackupResult made = tv::makeBackup(m_db->path(), what);
        EXPECT_TRUE(made.made) << made.reason.toStdString();
        return made.path;
    }
    int contacts(const QString& name)
    {
        return gAdoUtils->Conn().scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = ?", {name}).toInt();
    }
    // After an exit: the program's shared connection opened again, as the next start opens it.
    void openAgain()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gAdoUtils = std::make_unique<clsMyAdoUtils>(m_db->path());
        gAdoUtils->OpenConn();
    }
    // Restores the newest backup from the File menu, as the user confirms it where asked (only of
    // a backup that passed its check).
    void restoreNewestFromTheMenu(frmMain& main, bool asked = true)
    {
        prompts().queueDialog([this, asked](QDialog& d) {
            auto& window = dynamic_cast<frmRestoreBackup&>(d);
            if (asked)
                prompts().queue(tv::PromptButton::Yes);
            window.cmdRestore->click();
            return window.result();
        });
        main.menus().item(QStringLiteral("mnuNew_RestoreBackup"))->trigger();
    }
    // The backups listed, newest first, by when they were made and why.
    QStringList backupsMade()
    {
        QStringList made;
        for (const tv::BackupEntry& e : tv::listBackups(m_db->path()))
            made << e.made.toString("MM/dd hh:mm ") + e.what;
        return made;
    }

    QDateTime clock = kNow;
};

TEST_F(RestoreBackupTest, TheWindowListsTheBackupsNewestFirstAndRestoresTheChosenOneByKeyboard)
{
    backup(kNow.addDays(-2), "before certified import TallyvaneV3_18_2_57");
    const QString middle = backup(kNow.addDays(-1), "before exit");
    backup(kNow, "before ASCII import claims.txt");

    frmRestoreBackup window(m_db->path());
    window.show();
    QStringList rows;
    for (int i = 0; i < window.lstBackups->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window.lstBackups->topLevelItem(i);
        rows << item->text(0) + ' ' + item->text(1) + ' ' + item->text(2) + " (" + (item->text(3).isEmpty() ? "" : "size") + ')';
    }
    EXPECT_EQ(rows, (QStringList{"12/28/2026 10:42 ASCII import claims.txt (size)", "12/27/2026 10:42 exit (size)",
                                 "12/26/2026 10:42 certified import TallyvaneV3_18_2_57 (size)"}));
    EXPECT_TRUE(window.lstBackups->topLevelItem(0)->text(3).endsWith(" KB") ||
                window.lstBackups->topLevelItem(0)->text(3).endsWith(" MB"));
    EXPECT_EQ(window.lstBackups->accessibleName(), "Backups");
    EXPECT_EQ(window.lstBackups->headerItem()->text(2), "Made before");
    // Read alone, as a screen reader reads the cell it is on, "before exit" in full, not "exit".
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.lstBackups);
    ASSERT_TRUE(list && list->tableInterface());
    QAccessibleInterface* cell = list->tableInterface()->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "before exit");
    EXPECT_EQ(window.focusWidget(), window.lstBackups) << "the list has the keys from the start";

    // Down to the middle one; Enter takes it. The question comes once the backup has passed its
    // check, with the restore (see the File menu's), so the window asks nothing.
    window.lstBackups->setFocus();
    QTest::keyClick(window.lstBackups, Qt::Key_Down);
    QTest::keyClick(window.lstBackups, Qt::Key_Return);
    EXPECT_TRUE(prompts().asked.isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_NE(window.chosen(), nullptr);
    EXPECT_EQ(window.chosen()->path, middle);
}

TEST_F(RestoreBackupTest, WithNoBackupTheWindowSaysSoAndOffersNoRestore)
{
    frmRestoreBackup window(m_db->path());
    EXPECT_EQ(window.lstBackups->topLevelItemCount(), 0);
    EXPECT_FALSE(window.cmdRestore->isEnabled());
    EXPECT_TRUE(window.findChild<QLabel*>("lblBackups")->text().startsWith("No backup of REZARA.db has been made yet in\n"));
}

TEST_F(RestoreBackupTest, RestoreFromTheFileMenuBringsTheBackupBackAndReloadsTheMainWindow)
{
    frmRestoreBackup::registerCommand();
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(contacts("Jordan Okafor"), 1);
    const QString before = backup(kNow, "before certified import TallyvaneV3_18_2_57");
    gAdoUtils->Conn().execute("UPDATE CONTACTS SET CONTACT = 'Imported Name' WHERE CONTACT = 'Jordan Okafor'");
    m_lists->calls.clear();

    clock = kNow.addSecs(300);
    QStringList listed;
    prompts().queueDialog([&](QDialog& d) {
        auto& window = dynamic_cast<frmRestoreBackup&>(d);
        for (int i = 0; i < window.lstBackups->topLevelItemCount(); ++i)
            listed << window.lstBackups->topLevelItem(i)->text(2);
        prompts().queue(tv::PromptButton::Yes);
        window.cmdRestore->click();
        return window.result();
    });
    const QAction* item = main->menus().item(QStringLiteral("mnuNew_RestoreBackup"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Restore Backup...");
    const int asked = int(prompts().asked.size());
    main->menus().item(QStringLiteral("mnuNew_RestoreBackup"))->trigger();

    EXPECT_EQ(listed, QStringList{"certified import TallyvaneV3_18_2_57"});
    ASSERT_EQ(prompts().asked.size(), asked + 2) << askedTexts().join('|').toStdString();
    // What the restore gives up is said before it is done, and where that later work stays.
    EXPECT_EQ(prompts().asked[asked].text, "Replace the database\n" + QDir::toNativeSeparators(m_db->path())
                                               + "\nwith the backup made 12/28/2026 10:42 before certified import "
                                                 "TallyvaneV3_18_2_57?\nWhatever was saved after 12/28/2026 10:42 "
                                                 "is not in that backup. The database as it is now is kept as a "
                                                 "backup first, in\n"
                                               + QDir::toNativeSeparators(tv::backupFolderOf(m_db->path()))
                                               + "\nwhere that later work can still be found.");
    // The replaced file is the newest backup now, with the change in it, and the message names it.
    const QVector<tv::BackupEntry> backups = tv::listBackups(m_db->path());
    ASSERT_EQ(backups.size(), 2);
    EXPECT_EQ(backups[0].what, "before restore");
    EXPECT_EQ(prompts().asked.last().text, "The backup made 12/28/2026 10:42 before certified import "
                                           "TallyvaneV3_18_2_57 now takes the place of the database\n" +
                                               QDir::toNativeSeparators(m_db->path())
                                               + "\nWhatever was saved after 12/28/2026 10:42 is not in it; the "
                                                 "database it replaced is kept as the backup\n"
                                               + QDir::toNativeSeparators(backups[0].path)
                                               + "\nwhere that later work can still be found.");
    ASSERT_TRUE(gAdoUtils->isOpen());
    EXPECT_EQ(contacts("Jordan Okafor"), 1);
    EXPECT_EQ(contacts("Imported Name"), 0);
    EXPECT_EQ(backups[1].path, before);
    {
        tv::Connection kept(backups[0].path);
        kept.open();
        EXPECT_EQ(kept.scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Imported Name'").toInt(), 1);
    }
    // The lists let go of their rows before the file was replaced, and read them again after.
    EXPECT_EQ(m_lists->calls.value(0), "detach");
    EXPECT_TRUE(m_lists->calls.contains("refresh_LEA")) << m_lists->calls.join('|').toStdString();
    EXPECT_TRUE(main->windowTitle().startsWith("Tallyvane MAIN MENU"));
    EXPECT_EQ(m_endCalls, 0);
}

TEST_F(RestoreBackupTest, ARestoredFileOfAnEarlierVersionIsBroughtToTheOrderAndTheMessageSaysSo)
{
    frmRestoreBackup::registerCommand();
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    const tvtest::earlier::Earlier earlier = tvtest::earlier::writeAsTheEarlierVersionDid(gAdoUtils->Conn());
    backup(kNow, "before certified import TallyvaneV3_18_2_57");
    clock = kNow.addSecs(300);
    restoreNewestFromTheMenu(*main);

    const QVector<tv::BackupEntry> backups = tv::listBackups(m_db->path());
    ASSERT_EQ(backups.size(), 3);
    EXPECT_EQ(backups[0].what, "before upgrading certificates");
    EXPECT_EQ(backups[1].what, "before restore");
    EXPECT_EQ(prompts().asked.last().text,
              "The backup made 12/28/2026 10:42 before certified import TallyvaneV3_18_2_57 now takes the place of the "
              "database\n" + QDir::toNativeSeparators(m_db->path()) +
                  "\nWhatever was saved after 12/28/2026 10:42 is not in it; the database it replaced is kept as the "
                  "backup\n" + QDir::toNativeSeparators(backups[1].path) + "\nwhere that later work can still be found."
                  "\nIt was written by an earlier version: its certificates were brought to this version's order."
                  "\nBackup made before this change: " + QDir::toNativeSeparators(backups[0].path));
    tv::Connection& c = gAdoUtils->Conn();
    EXPECT_NE(tvtest::earlier::certificateOf(c, tvtest::earlier::kSelpa, 101), earlier.placements);
    EXPECT_EQ(tvtest::earlier::certificateOf(c, tvtest::earlier::kSelpa, 101),
              tv::storedGroupCertKey(c, "SeNpsLci", tvtest::earlier::kLea, tvtest::earlier::kSelpaLea).key);
    {
        tv::Connection kept(backups[0].path);
        kept.open();
        EXPECT_EQ(tvtest::earlier::certificateOf(kept, tvtest::earlier::kSelpa, 101), earlier.placements);
    }
}

// The fault: the restored copy was renamed over the link: the link became a plain file holding the
// backup, and the file it names, which every other user of the link opens, kept the changed rows.
TEST_F(RestoreBackupTest, RestoreThroughASymbolicLinkReplacesTheFileItNamesAndTheLinkStays)
{
    frmRestoreBackup::registerCommand();
    const QString link = QDir(m_dir.path()).filePath("Office/REZARA.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
    ASSERT_TRUE(QFile::link(m_db->path(), link));
    gAdoUtils = std::make_unique<clsMyAdoUtils>(link);
    gAdoUtils->setHoldsDatabase(true);
    gAdoUtils->OpenConn();
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    clock = kNow;
    ASSERT_TRUE(tv::makeBackup(link, "before exit").made);
    gAdoUtils->Conn().execute("UPDATE CONTACTS SET CONTACT = 'Imported Name' WHERE CONTACT = 'Jordan Okafor'");

    clock = kNow.addSecs(300);
    prompts().queueDialog([&](QDialog& d) {
        auto& window = dynamic_cast<frmRestoreBackup&>(d);
        EXPECT_EQ(window.lstBackups->topLevelItemCount(), 1);
        prompts().queue(tv::PromptButton::Yes);
        window.cmdRestore->click();
        return window.result();
    });
    main->menus().item(QStringLiteral("mnuNew_RestoreBackup"))->trigger();

    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), m_db->path());
    ASSERT_TRUE(gAdoUtils->isOpen());
    EXPECT_EQ(contacts("Jordan Okafor"), 1);
    gAdoUtils->CloseConn();
    {
        tv::Connection named(m_db->path());
        named.open();
        EXPECT_EQ(named.scalar("SELECT count(*) FROM CONTACTS WHERE CONTACT = 'Imported Name'").toInt(), 0)
            << "the file the link names holds the backup's rows";
    }
    // The backups, the lock file and SQLite's files are beside the file itself, never the link.
    EXPECT_EQ(QDir(QFileInfo(link).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"REZARA.db"});
    EXPECT_EQ(tv::listBackups(link).size(), 2);
    EXPECT_EQ(tv::backupFolderOf(link), tv::backupFolderOf(m_db->path()));
    for (const QString& name : {m_db->path(), link})
        for (const char* companion : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(name + companion)) << (name + companion).toStdString();
}

// The fault: a damaged file that could not be kept as a backup was kept aside under a name the
// window never lists, and the user was not told where.
TEST_F(RestoreBackupTest, RestoringOverADamagedFileSaysWhereTheDamagedFileIsKept)
{
    frmRestoreBackup::registerCommand();
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    backup(kNow, "before exit");
    gAdoUtils->CloseConn();
    tvtest::damageUnreadPage(m_db->path());
    gAdoUtils->OpenConn();

    clock = kNow.addSecs(300);
    restoreNewestFromTheMenu(*main);

    const QStringList kept = QDir(tv::backupFolderOf(m_db->path())).entryList({"* damaged *.db"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(prompts().asked.last().text.endsWith(
        "\nWhatever was saved after 12/28/2026 10:42 is not in it; the damaged file it replaced, where that later "
        "work can still be looked for, is kept as\n" +
        QDir::toNativeSeparators(QDir(tv::backupFolderOf(m_db->path())).filePath(kept.first()))
        + "\nWhat is kept aside goes only by the backups' keeping rule: whenever the program makes a backup, a "
          "damaged file kept that is neither among the newest 20 nor the first kept on one of the last 30 days goes, "
          "whole, with the files kept with it."))
        << prompts().asked.last().text.toStdString();
    EXPECT_EQ(tv::wholeCheckFault(m_db->path()), QString());
}

// The fault: a backup that failed its check was refused in a line that said neither that the
// database was left as it was nor what to do next.
TEST_F(RestoreBackupTest, ADamagedBackupChosenIsRefusedNamingItTheDatabaseUnchangedAndTheWayOn)
{
    frmRestoreBackup::registerCommand();
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    struct Case {
        const char* name;
        bool olderGood;  // a good older backup is listed below the damaged newest
        const char* wayOn;
    };
    const Case cases[] = {
        {"another listed", true,
         "To restore another, choose File > Restore Backup again and pick a newer or older backup from its list; "
         "each is checked before it is restored."},
        {"the only one", false,
         "No other backup of it is listed under File > Restore Backup; the working database can be worked on as it "
         "is."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(tv::backupFolderOf(m_db->path())).removeRecursively();
        if (c.olderGood)
            backup(kNow.addDays(-1), "before exit");
        const QString damaged = backup(kNow, "before exit");
        tvtest::damageUnreadPage(damaged);
        gAdoUtils->Conn().execute("UPDATE CONTACTS SET CONTACT = 'Later Name' WHERE CONTACT = 'Jordan Okafor'");
        const QStringList listed = backupsMade();

        clock = kNow.addSecs(300);
        const int asked = int(prompts().asked.size());
        restoreNewestFromTheMenu(*main, false);

        // Refused before any question. The fault: the user was asked whether to replace the
        // database first, and a Yes met the refusal.
        ASSERT_EQ(prompts().asked.size(), asked + 1) << askedTexts().join('|').toStdString();
        const QString told = prompts().asked.last().text;
        EXPECT_TRUE(told.startsWith("The backup\n" + QDir::toNativeSeparators(damaged)
                                    + "\nis damaged (the database says: "))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(").\nNothing was restored, and the working database is unchanged. "
                                  + QString::fromLatin1(c.wayOn)))
            << told.toStdString();
        // Nothing was replaced or made: the later change is still there, the backups as they were.
        ASSERT_TRUE(gAdoUtils->isOpen());
        EXPECT_EQ(contacts("Later Name"), 1);
        EXPECT_EQ(backupsMade(), listed);
        EXPECT_EQ(m_endCalls, 0);
        gAdoUtils->Conn().execute("UPDATE CONTACTS SET CONTACT = 'Jordan Okafor' WHERE CONTACT = 'Later Name'");
    }
}

TEST_F(RestoreBackupTest, ARestoreTheDiskDoesNotConfirmIsInPlaceAndTheUserIsToldSo)
{
    frmRestoreBackup::registerCommand();
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    backup(kNow, "before exit");
    gAdoUtils->Conn().execute("UPDATE CONTACTS SET CONTACT = 'Imported Name' WHERE CONTACT = 'Jordan Okafor'");

    // From here on the system confirms no folder's writing: the "before restore" backup is not
    // made (the user goes on without it), and the restored file's new entry is not confirmed.
    tv::setFolderSyncRefused(true);
    struct Confirming {
        ~Confirming() { tv::setFolderSyncRefused(false); }
    } confirming;
    clock = kNow.addSecs(300);
    prompts().queueDialog([&](QDialog& d) {
        auto& window = dynamic_cast<frmRestoreBackup&>(d);
        prompts().queue(tv::PromptButton::Yes);  // replace the database
        prompts().queue(tv::PromptButton::Yes);  // go on without a backup of it
        window.cmdRestore->click();
        return window.result();
    });
    const int asked = int(prompts().asked.size());
    main->menus().item(QStringLiteral("mnuNew_RestoreBackup"))->trigger();

    ASSERT_EQ(prompts().asked.size(), asked + 3) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(prompts().asked[asked + 1].text.startsWith("No backup of the database file\n" + QDir::toNativeSeparators(m_db->path()) +
                                                             "\ncould be made before restore"));
    EXPECT_EQ(prompts().asked.last().text,
              "The backup made 12/28/2026 10:42 before exit now takes the place of the database\n" +
                  QDir::toNativeSeparators(m_db->path())
                  + "\nWhatever was saved after 12/28/2026 10:42 is not in it, and no copy of the database it "
                    "replaced was kept.\n\n" + QDir::toNativeSeparators(m_db->path()) +
                  " now holds its new contents, but the system did not confirm that its folder is written to the "
                  "disk: a power cut before it is could bring back the file as it was.");
    ASSERT_TRUE(gAdoUtils->isOpen());
    EXPECT_EQ(contacts("Jordan Okafor"), 1);
    EXPECT_EQ(contacts("Imported Name"), 0);
    EXPECT_EQ(tv::listBackups(m_db->path()).size(), 1) << "no backup that was not confirmed is listed";
}

TEST_F(RestoreBackupTest, TheFirstExitOfEachDayKeepsTheDaysWork)
{
    for (const QDateTime& day : {kNow, kNow.addSecs(3600), kNow.addDays(1)}) {
        clock = day;
        ASSERT_NE(logOnAs(QStringLiteral("Jordan Okafor")), nullptr);
        frmMain::instance()->menus().item(QStringLiteral("mnuNew_Exit"))->trigger();
        openAgain();
    }
    EXPECT_EQ(backupsMade(), (QStringList{"12/29 10:42 before exit", "12/28 10:42 before exit"}));
    EXPECT_EQ(m_endCalls, 3);
}

TEST_F(RestoreBackupTest, TheDaysFirstExitFromTheLogonWindowKeepsTheDaysWorkToo)
{
    // Only the main window's Exit made the day's backup; one after Get Latest at the logon made none.
    for (const QDateTime& day : {kNow, kNow.addSecs(3600), kNow.addDays(1)}) {
        clock = day;
        frmLogon* logon = tv::showLogon();
        QTest::mouseClick(logon->cmdExit(), Qt::LeftButton);
        openAgain();
    }
    EXPECT_EQ(backupsMade(), (QStringList{"12/29 10:42 before exit", "12/28 10:42 before exit"}));
    EXPECT_EQ(m_endCalls, 3);
}


// The window's rows as a user reads them: date, time, what each came before.
QStringList rowsOf(const frmRestoreBackup& window)
{
    QStringList rows;
    for (int i = 0; i < window.lstBackups->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window.lstBackups->topLevelItem(i);
        rows << item->text(0) + ' ' + item->text(1) + ' ' + item->text(2);
    }
    return rows;
}

// Two backups made within one minute read the same in the window.
TEST_F(RestoreBackupTest, BackupsMadeWithinOneMinuteReadDifferently)
{
    const QString first = backup(kNow, "before exit");
    const QString second = backup(kNow, "before exit");
    const QString third = backup(kNow, "before ASCII import claims.txt");
    // Their files tell the second they were written in, as a backup's own file does (the clock the
    // backups are named by stands still here).
    for (const auto& [path, secs] : {std::pair{first, 5}, std::pair{second, 41}, std::pair{third, -3600}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(kNow.addSecs(secs), QFileDevice::FileModificationTime));
    }
    frmRestoreBackup window(m_db->path());
    EXPECT_EQ(rowsOf(window), (QStringList{"12/28/2026 10:42:41 (2) exit", "12/28/2026 10:42:05 exit",
                                           "12/28/2026 10:42 ASCII import claims.txt"}))
        << "a file written outside the minute of its name tells no second";
}

// Backups an earlier version kept beside the setting's link, named by it, were no longer listed,
// offered or kept once backups were looked for beside the file the link leads to only.
TEST_F(RestoreBackupTest, ABackupKeptBesideTheLinkByAnEarlierVersionIsListedRestoredAndKept)
{
    frmRestoreBackup::registerCommand();
    const QString link = QDir(m_dir.path()).filePath("Office/Office.db");
    const QString linkBackups = QDir(m_dir.path()).filePath("Office/Backups");
    ASSERT_TRUE(QDir().mkpath(linkBackups));
    ASSERT_TRUE(QFile::link(m_db->path(), link));
    tv::SettingsStore::save(QStringLiteral("Database"), link);
    // As the earlier version named it: by the link, in the folder beside the link.
    const QString earlier = QDir(linkBackups).filePath("Office 2026-12-27 10-42 before exit.db");
    ASSERT_TRUE(QFile::rename(backup(kNow.addDays(-1), "before exit"), earlier));
    backup(kNow, "before certified import TallyvaneV3_18_2_57");
    makeSharedAdoUtils(tv::resolvedDatabaseFile(link), link).setHoldsDatabase(true);
    gAdoUtils->OpenConn();
    frmMain* main = logOnAs(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    gAdoUtils->Conn().execute("UPDATE CONTACTS SET CONTACT = 'Imported Name' WHERE CONTACT = 'Jordan Okafor'");
    ASSERT_EQ(tv::newestGoodBackup(m_db->path())->what, "before certified import TallyvaneV3_18_2_57");

    clock = kNow.addSecs(300);
    prompts().queueDialog([&](QDialog& d) {
        auto& window = dynamic_cast<frmRestoreBackup&>(d);
        EXPECT_EQ(rowsOf(window), (QStringList{"12/28/2026 10:42 certified import TallyvaneV3_18_2_57",
                                               "12/27/2026 10:42 exit"}));
        EXPECT_EQ(window.findChild<QLabel*>("lblBackups")->text(),
                  "&Backups of REZARA.db in\n" + QDir::toNativeSeparators(tv::backupFolderOf(m_db->path())) +
                      "\nand in\n" + QDir::toNativeSeparators(linkBackups));
        window.lstBackups->setCurrentItem(window.lstBackups->topLevelItem(1));
        prompts().queue(tv::PromptButton::Yes);
        window.cmdRestore->click();
        return window.result();
    });
    main->menus().item(QStringLiteral("mnuNew_RestoreBackup"))->trigger();
    ASSERT_TRUE(gAdoUtils->isOpen());
    EXPECT_EQ(contacts("Jordan Okafor"), 1) << "the backup beside the link is back";
    EXPECT_EQ(contacts("Imported Name"), 0);

    // Kept by the same rules as the others: the newest one alone now.
    tv::SettingsStore::save(QStringLiteral("BackupsKept"), QStringLiteral("1"));
    tv::SettingsStore::save(QStringLiteral("BackupDays"), QStringLiteral("0"));
    backup(kNow.addSecs(600), "before exit");
    EXPECT_EQ(tv::listBackups(m_db->path()).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(earlier));
}

} // namespace
