// A working database damaged inside while the program runs, met on an entry screen or at the
// logon: one message that names the file and the way back, the program ends as its Exit does
// (without the exit backup), and the next start checks the file and offers the newest good backup.
// A reconciliation or forecasting file met damaged in its mode ends the work the same way, its
// message naming it and the working database the next start opens.
#include "GridsTestSupport.h"

#include "core/AppInfo.h"
#include "core/DamagedWhileRunning.h"
#include "core/DatabaseBackup.h"
#include "core/DamagedKeeping.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseCheck.h"
#include "core/ErrorReport.h"
#include "core/Forecasting.h"
#include "core/WholeCheck.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "core/modMain.h"
#include "screens/district/frmATT_SD.h"
#include "shell/frmLogon.h"
#include "shell/frmReconciliation.h"
#include "fault/ProgramFolder.h"
#include "support/BrokenIndex.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QDialog>
#include <QFileDialog>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QScopeGuard>
#include <QtEndian>

#include <unistd.h>

namespace {

const QDateTime kMade(QDate(2026, 12, 28), QTime(10, 42));

// When the table's pages are lost.
enum class Lost {
    // Before a start after a clean end, which reads no table whole: the screen's opening meets it.
    BeforeTheStart,
    // Between two steps on the screen, the test's step returning before the end comes.
    BetweenTwoSteps,
    // The same with the screen in its own event loop, as the program shows it: the end comes while
    // that loop runs.
    BetweenTwoStepsInTheScreensLoop,
};

// The sample database in a program folder the start claims it from.
class DamagedFileTest : public shelltest::GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        tv::setAbortHandler([] {});
        tv::setBackupClock([] { return kMade; });
        // The sample database's own folder is the program's folder the start looks in.
        program = m_db->folder();
        ASSERT_TRUE(tvtest::makeProgramFolder(program));
        database = m_db->path();
    }
    void TearDown() override
    {
        GridsTest::TearDown();
        tv::endWorkWhenDamaged({});
        tv::forgetDamageEnding();
        tv::setBackupClock({});
        tvtest::resetStartupState();
    }

    // Zeroes the first page of a table and of each of its indexes, and counts a change in the
    // header as another writer's commit does, so that the program reads the pages again instead of
    // the copies it holds.
    void zeroFirstPagesOf(const char* table) { zeroFirstPagesOf(table, database); }
    // The same in `path`, the file the shared connection is open on.
    void zeroFirstPagesOf(const char* table, const QString& path)
    {
        tv::Connection& db = tv::sharedConnection();
        const qint64 size = db.scalar("PRAGMA page_size").toLongLong();
        QList<qint64> pages;
        tv::Recordset roots = db.query("SELECT rootpage FROM sqlite_master WHERE tbl_name = ? AND rootpage > 1",
                                       {QLatin1String(table)});
        for (; !roots.eof(); roots.moveNext())
            pages << roots.value(0).toLongLong();
        ASSERT_FALSE(pages.isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray header = file.read(100);
        const quint32 changes = qFromBigEndian<quint32>(header.constData() + 24) + 1;
        qToBigEndian(changes, header.data() + 24);
        qToBigEndian(changes, header.data() + 92);
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write(header), 100);
        for (qint64 page : pages) {
            ASSERT_TRUE(file.seek((page - 1) * size));
            ASSERT_EQ(file.write(QByteArray(int(size), '\0')), size);
        }
    }

    // The one message of the end, the end itself as Exit's (every window closed, the database let
    // go, the end asked for once, no exit backup), and the next start checking the whole file and
    // offering the backup, which is put in its place.
    // `words`: what the database or the file's check said of the damage.
    void expectEndedWithTheWayBack(const QString& backup,
                                   const QString& words = QStringLiteral("database disk image is malformed"))
    {
        ASSERT_EQ(prompts().asked.size(), 1) << askedTexts().join("\n----\n").toStdString();
        EXPECT_EQ(prompts().asked[0].text,
                  QStringLiteral("The database file\n%1\nis damaged (the database says: %3), "
                                 "so nothing more can be saved in it. The program ends now; what was not saved before is "
                                 "lost.\nThe next start checks the file and offers the newest good backup in its place:\n%2"
                                 "\nmade 12/28/2026 10:42 before exit.")
                      .arg(QDir::toNativeSeparators(database), QDir::toNativeSeparators(backup), words));
        EXPECT_EQ(m_endCalls, 1);
        QStringList open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                open << w->metaObject()->className();
        EXPECT_TRUE(open.isEmpty()) << open.join(' ').toStdString();
        EXPECT_TRUE(!sharedAdoUtils() || !sharedAdoUtils()->isOpen());
        EXPECT_EQ(tv::listBackups(database).size(), 1);

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prompts().queue(tv::PromptButton::Yes);
        ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
        ASSERT_EQ(prompts().asked.size(), 2) << askedTexts().join("\n----\n").toStdString();
        const QString offer = prompts().asked[1].text;
        EXPECT_TRUE(offer.startsWith(QStringLiteral("The database file\n%1\nis damaged and cannot be used.")
                                         .arg(QDir::toNativeSeparators(database))))
            << offer.toStdString();
        EXPECT_TRUE(offer.contains(QStringLiteral("The newest good backup is\n%1\nmade 12/28/2026 10:42 before exit.")
                                       .arg(QDir::toNativeSeparators(backup))))
            << offer.toStdString();
        EXPECT_TRUE(offer.endsWith(QStringLiteral("Restore it in the file's place now?"))) << offer.toStdString();
        EXPECT_EQ(tv::wholeCheckFault(database), QString());
        EXPECT_GT(tv::sharedConnection().scalar("SELECT count(*) FROM ATT_SD").toInt(), 0);
        EXPECT_GT(tv::sharedConnection().scalar("SELECT count(*) FROM CONTACTS").toInt(), 0);
    }

    QString program;
    QString database;
};

class DamagedWhileRunningTest : public DamagedFileTest, public ::testing::WithParamInterface<Lost> {};

TEST_P(DamagedWhileRunningTest, ADamagedTableMetOnAScreenEndsTheProgramWithOneMessageAndTheNextStartOffersTheBackup)
{
    // The fault: the file opened to the logon, and the screen's step gave the Exception box
    // "... database disk image is malformed ...", which every answer brought back.
    const tv::BackupResult backup = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(backup.made) << backup.reason.toStdString();
    if (GetParam() == Lost::BeforeTheStart)
        zeroFirstPagesOf("ATT_SD");
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    choose("mnuLEA_SD_Attendance");
    const int district = leaRowOf(72630, 0);
    ASSERT_GE(district, 0);
    press(grids().leaGrid(), district, -1);
    const int form = formRow(QStringLiteral("ATT_SD"));
    ASSERT_GE(form, 0) << listedForms().join(' ').toStdString();
    EXPECT_TRUE(prompts().asked.isEmpty()) << prompts().asked.first().text.toStdString();

    bool opened = false;
    prompts().queueDialog([&](QDialog& dialog) {
        auto* screen = dynamic_cast<frmATT_SD*>(&dialog);
        EXPECT_NE(screen, nullptr) << dialog.metaObject()->className();
        if (!screen)
            return int(QDialog::Rejected);
        opened = true;
        const auto steps = [this, screen] {
            screen->show();
            screen->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
            tvtest::settle();
            EXPECT_TRUE(prompts().asked.isEmpty()) << prompts().asked.first().text.toStdString();
            // Between two steps of the user the table's pages are lost.
            zeroFirstPagesOf("ATT_SD");
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            EXPECT_NE(box, nullptr);
            if (box)
                tvtest::typeAndLeave(box, QStringLiteral("10"));
            QTest::mouseClick(screen->cmdRecalculate, Qt::LeftButton);
        };
        if (GetParam() == Lost::BetweenTwoSteps) {
            steps();
            return int(QDialog::Rejected);
        }
        QTimer::singleShot(0, screen, steps);
        // A screen the end leaves open fails the test instead of holding it.
        QTimer::singleShot(20000, screen, [screen] {
            ADD_FAILURE() << "the screen stayed open";
            screen->done(-1);
        });
        return tv::WidgetPromptService().execDialog(dialog);
    });
    press(grids().formsGrid(), form, -1);
    tvtest::settle();
    // What a wait held is carried out once the work has returned to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A screen that cannot open is not shown at all.
    EXPECT_EQ(opened, GetParam() != Lost::BeforeTheStart);

    expectEndedWithTheWayBack(backup.path);
}

INSTANTIATE_TEST_SUITE_P(Lost, DamagedWhileRunningTest,
                         ::testing::Values(Lost::BeforeTheStart, Lost::BetweenTwoSteps,
                                           Lost::BetweenTwoStepsInTheScreensLoop),
                         [](const auto& info) {
                             switch (info.param) {
                             case Lost::BeforeTheStart: return std::string("BeforeTheStart");
                             case Lost::BetweenTwoSteps: return std::string("BetweenTwoSteps");
                             case Lost::BetweenTwoStepsInTheScreensLoop: return std::string("InTheScreensLoop");
                             }
                             return std::string();
                         });

TEST_F(DamagedFileTest, ADamagedContactListMetAtTheLogonEndsTheProgramTheSameWay)
{
    const tv::BackupResult backup = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(backup.made) << backup.reason.toStdString();
    zeroFirstPagesOf("CONTACTS");
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_TRUE(prompts().asked.isEmpty()) << prompts().asked.first().text.toStdString();
    tv::showLogon();
    tvtest::settle();
    expectEndedWithTheWayBack(backup.path);
}


TEST_F(DamagedFileTest, AForecastingYearIsNeverBuiltFromADamagedWorkingDatabaseWhichEndsTheProgramTheSameWay)
{
    // The fault: FY 2003-2004 copied the damaged file, the built file skipped its check and its mode
    // opened; the next start opened the damaged file to the logon without a word.
    const tv::BackupResult backup = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(backup.made) << backup.reason.toStdString();
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    const QString yearFile = tv::forecastFilePath(gGlobalParam.BasePath, 0);
    zeroFirstPagesOf("ATT_SD");
    const QString found = tv::checkFileWhole(database).detail;
    choose("mnuFY0");
    tvtest::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFileInfo::exists(yearFile));
    EXPECT_FALSE(gGlobalParam.ForecastingMode);
    EXPECT_EQ(tv::exitStatusAfterWork(0), tv::kEndedForDamageStatus);
    expectEndedWithTheWayBack(backup.path, found);
}

TEST_F(DamagedFileTest, AForecastingRebuildWhereBackupsTakesNothingKeepsTheDamagedYearFileAsideByARename)
{
    // The fault: the rebuild asked whether to go on without a backup, and Yes overwrote the damaged
    // year's file.
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    choose("mnuFY0");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gGlobalParam.ForecastingMode);
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    choose("mnuFY0");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(gGlobalParam.ForecastingMode);
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    ASSERT_TRUE(prompts().asked.isEmpty()) << askedTexts().join("\n----\n").toStdString();

    const QString yearFile = tv::forecastFilePath(gGlobalParam.BasePath, 0);
    tvtest::removeRowsUnderItsIndex(yearFile, "LEA_FORMS_STATUS", "rowid = (SELECT min(rowid) FROM tv_bare)");
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray damagedBytes = bytes(yearFile);
    const QString backups = tv::backupFolderOf(yearFile);
    ASSERT_TRUE(QDir().mkpath(backups));
    const bool root = ::geteuid() == 0;
    const auto writable = qScopeGuard([&] {
        if (root)
            faulttest::setImmutable(backups, false);
        QFile::setPermissions(backups, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    ASSERT_TRUE(root ? faulttest::setImmutable(backups, true)
                     : QFile::setPermissions(backups, QFile::ReadOwner | QFile::ExeOwner));

    prompts().setDefault(tv::PromptButton::Yes);
    choose("mnuFY0");
    prompts().setDefault(tv::PromptButton::Ok);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(prompts().wasAsked("Go on without a backup?")) << askedTexts().join("\n----\n").toStdString();
    EXPECT_TRUE(gGlobalParam.ForecastingMode) << askedTexts().join("\n----\n").toStdString();
    const QVector<tv::BackupEntry> kept = tv::listDamagedFiles(yearFile);
    ASSERT_EQ(kept.size(), 1) << askedTexts().join("\n----\n").toStdString();
    EXPECT_EQ(QFileInfo(kept[0].path).absolutePath(), QFileInfo(yearFile).absolutePath());
    EXPECT_TRUE(bytes(kept[0].path) == damagedBytes);
    EXPECT_TRUE(prompts().wasAsked("The damaged file it replaced is kept as\n" + QDir::toNativeSeparators(kept[0].path)))
        << askedTexts().join("\n----\n").toStdString();
    EXPECT_EQ(tv::wholeCheckFault(yearFile), QString());
    EXPECT_EQ(m_endCalls, 0);
    gGlobalParam.ForecastingMode = false;
    ModeText.clear();
}

TEST_F(DamagedFileTest, AtExitABackupWhoseCopyFailsItsCheckEndsTheWorkAndTheNextStartTakesTheDamagedRoad)
{
    // The fault: the exit backup only asked "Go on without a backup?"; on Yes the program ended
    // with status 0 and the next start opened the damaged file without a word.
    const tv::BackupResult backup = tv::makeBackup(database, "before certified import x");
    ASSERT_TRUE(backup.made) << backup.reason.toStdString();
    // Damage in a table no screen reads, which a start after a clean end does not read either.
    tvtest::damageUnreadPage(database);
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    ASSERT_TRUE(prompts().asked.isEmpty()) << askedTexts().join("\n----\n").toStdString();
    // Any question would be answered Yes.
    prompts().setDefault(tv::PromptButton::Yes);
    const QByteArray before = [&] {
        QFile f(database);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    choose("mnuNew_Exit");
    tvtest::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(prompts().asked.size(), 1) << askedTexts().join("\n----\n").toStdString();
    const QString said = prompts().asked[0].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("The database file\n%1\nis damaged (the database says: ")
                                    .arg(QDir::toNativeSeparators(database))))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("The program ends now; what was not saved before is lost.\nThe next start "
                                             "checks the file and offers the newest good backup in its place:\n%1\n"
                                             "made 12/28/2026 10:42 before certified import x.")
                                  .arg(QDir::toNativeSeparators(backup.path))))
        << said.toStdString();
    EXPECT_EQ(m_endCalls, 1);
    EXPECT_EQ(tv::exitStatusAfterWork(0), tv::kEndedForDamageStatus);
    EXPECT_EQ(tv::listBackups(database).size(), 1) << "a backup of the damaged file was kept";
    QFile after(database);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before) << "something was written at the end";
    after.close();

    // The next start checks the whole file and offers the backup in its place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prompts().setDefault(tv::PromptButton::Ok);
    prompts().queue(tv::PromptButton::Yes);
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_EQ(prompts().asked.size(), 2) << askedTexts().join("\n----\n").toStdString();
    EXPECT_TRUE(prompts().asked[1].text.startsWith(QStringLiteral("The database file\n%1\nis damaged and cannot be used.")
                                                       .arg(QDir::toNativeSeparators(database))))
        << prompts().asked[1].text.toStdString();
    EXPECT_EQ(tv::wholeCheckFault(database), QString());
}


// The file of a mode the work is in.
enum class ModeFile { Reconciliation, Forecasting };

class DamagedModeFileTest : public DamagedFileTest, public ::testing::WithParamInterface<ModeFile> {
protected:
    // Enters the mode as the user does and answers its file, which the shared connection is open on.
    QString enterMode()
    {
        if (GetParam() == ModeFile::Forecasting) {
            choose("mnuFY0");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(gGlobalParam.ForecastingMode);
            return tv::forecastFilePath(gGlobalParam.BasePath, 0);
        }
        const QString recon = QDir(program).filePath(QStringLiteral("Reconciled/REZARA_RECON.db"));
        tv::createDatabase(recon, true);
        chooseModeFile(recon);
        EXPECT_TRUE(gGlobalParam.ReconciliationMode);
        return recon;
    }
    // Chooses the mode's file as the user does: the forecasting year's file opened as it is, or
    // `recon` picked in the reconciliation window's file dialog.
    void chooseModeFile(const QString& recon)
    {
        if (GetParam() == ModeFile::Forecasting) {
            prompts().queue(tv::PromptButton::No);  // the year's file is opened as it is
            choose("mnuFY0");
        } else {
            chooseReconciliationFile(recon);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // How the refusal of the damaged mode file begins.
    QString refusalHead(const QString& modeFile) const
    {
        return QStringLiteral("The %1\n%2\nis damaged (the database says: ")
            .arg(GetParam() == ModeFile::Forecasting ? "forecasting database" : "reconciliation file",
                 QDir::toNativeSeparators(modeFile));
    }
    void TearDown() override
    {
        gGlobalParam.ReconciliationMode = false;
        gGlobalParam.ForecastingMode = false;
        ModeText.clear();
        DamagedFileTest::TearDown();
    }
};

TEST_P(DamagedModeFileTest, FoundDamagedInItsModeEndsTheWorkWithOneMessageAndSaysSoOnExit)
{
    // The fault: the Exception box came back on every answer, a "Please wait..." window stayed
    // behind it, and the program's exit status was 0.
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    const QString modeFile = enterMode();
    ASSERT_EQ(QFileInfo(sharedAdoUtils()->databaseFile()).canonicalFilePath(), QFileInfo(modeFile).canonicalFilePath());
    ASSERT_TRUE(prompts().asked.isEmpty()) << askedTexts().join("\n----\n").toStdString();
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    choose("mnuLEA_SD_Attendance");
    const int district = leaRowOf(72630, 0);
    ASSERT_GE(district, 0);
    press(grids().leaGrid(), district, -1);
    const int form = formRow(QStringLiteral("ATT_SD"));
    ASSERT_GE(form, 0) << listedForms().join(' ').toStdString();
    ASSERT_TRUE(prompts().asked.isEmpty()) << askedTexts().join("\n----\n").toStdString();

    // Between two steps of the user the mode's file loses its table's pages; opening the screen
    // meets it.
    zeroFirstPagesOf("ATT_SD", modeFile);
    bool waitShown = true;
    prompts().queue([&](const tv::PromptRequest&) {
        waitShown = tv::waitWindow() && tv::waitWindow()->isVisible();
        return tv::PromptButton::Ok;
    });
    press(grids().formsGrid(), form, -1);
    tvtest::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(prompts().asked.size(), 1) << askedTexts().join("\n----\n").toStdString();
    EXPECT_EQ(prompts().asked[0].text,
              QStringLiteral("The database file\n%1\nis damaged (the database says: database disk image is malformed), so "
                             "nothing more can be saved in it. The program ends now; what was not saved before is lost.\n"
                             "The next start opens the working database\n%2\nThis file is checked when it is opened "
                             "again, and refused while it is found damaged. There is no backup of it.")
                  .arg(QDir::toNativeSeparators(QFileInfo(modeFile).canonicalFilePath()),
                       QDir::toNativeSeparators(QFileInfo(database).canonicalFilePath())));
    EXPECT_FALSE(waitShown) << "a wait window stayed behind the message";
    EXPECT_EQ(m_endCalls, 1);
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            open << w->metaObject()->className();
    EXPECT_TRUE(open.isEmpty()) << open.join(' ').toStdString();
    // What the program's exit says once its event loop has ended with 0.
    EXPECT_EQ(tv::exitStatusAfterWork(0), tv::kEndedForDamageStatus);
    EXPECT_NE(tv::kEndedForDamageStatus, 0);

    // As the message says: the next start opens the working database, and the mode's file, opened
    // again, is checked and refused.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gGlobalParam.ReconciliationMode = false;
    gGlobalParam.ForecastingMode = false;
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    EXPECT_EQ(prompts().asked.size(), 1) << askedTexts().join("\n----\n").toStdString();
    EXPECT_EQ(sharedAdoUtils()->databaseFile(), database);
    QString file = modeFile;
    sharedAdoUtils()->ResetMDBFile(file);
    try {
        sharedAdoUtils()->OpenConn();
        ADD_FAILURE() << "the damaged file opened";
    } catch (const tv::DatabaseFileError& e) {
        EXPECT_EQ(e.fault(), tv::DatabaseFault::Damaged) << e.check().text().toStdString();
    }

    // Chosen again for its mode, it is refused by its message, never by the "Exception" box.
    file.clear();
    sharedAdoUtils()->ResetMDBFile(file);
    sharedAdoUtils()->OpenConn();
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    prompts().asked.clear();
    chooseModeFile(modeFile);
    ASSERT_FALSE(prompts().asked.isEmpty());
    EXPECT_TRUE(prompts().asked.last().text.startsWith(refusalHead(modeFile)))
        << askedTexts().join("\n----\n").toStdString();
    EXPECT_FALSE(prompts().wasAsked("Error No:")) << askedTexts().join("\n----\n").toStdString();
    EXPECT_FALSE(tv::endingForDamage());
    EXPECT_FALSE(gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode);
}

TEST_P(DamagedModeFileTest, ADamagedFileChosenForItsModeIsRefusedByItsMessageEveryTimeAndNothingEnds)
{
    // The fault: a reconciliation file that failed even the quick check was opened, and the
    // program ended at the first screen that read it; chosen again, a file found damaged before
    // was refused in the "Exception" box, whose Abort ended the program with status 1.
    // The damages the integrity check alone finds too: the fault, the check let them in.
    struct Damage {
        const char* name;
        std::function<void(const QString&)> make;
    };
    QList<Damage> damages{{"a status row removed under its index", [](const QString& file) {
                               tvtest::removeRowsUnderItsIndex(file, "LEA_FORMS_STATUS",
                                                               "rowid = (SELECT min(rowid) FROM tv_bare)");
                           }}};
    for (const tvtest::HiddenDamage& hidden : tvtest::kHiddenDamages)
        damages << Damage{hidden.name, [&hidden](const QString& file) { hidden.make(file, 0); }};
    // The forecasting file is built anew for each: the damages the quick check passes are its cases.
    if (GetParam() == ModeFile::Reconciliation)
        damages.prepend({"a page lost", [](const QString& file) { tvtest::damageUnreadPage(file); }});
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        prompts().asked.clear();
        ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
        ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
        QString modeFile;
        if (GetParam() == ModeFile::Forecasting) {
            // The year's file built once, and its mode left again.
            modeFile = enterMode();
            ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
            choose("mnuFY0");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(gGlobalParam.ForecastingMode);
            ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
        } else {
            modeFile = QDir(program).filePath(QStringLiteral("Reconciled/REZARA_RECON.db"));
            tv::createDatabase(modeFile, true);
        }
        ASSERT_TRUE(prompts().asked.isEmpty()) << askedTexts().join("\n----\n").toStdString();
        damage.make(modeFile);

        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time == 1 ? "chosen" : "chosen again");
            prompts().asked.clear();
            chooseModeFile(modeFile);
            ASSERT_FALSE(prompts().asked.isEmpty());
            const QString said = prompts().asked.last().text;
            EXPECT_TRUE(said.startsWith(refusalHead(modeFile))) << said.toStdString();
            EXPECT_TRUE(said.contains("Nothing of it was taken, and the working database is unchanged.")) << said.toStdString();
            EXPECT_TRUE(said.contains(GetParam() == ModeFile::Forecasting
                                          ? "choose FY 2003-2004 under Tools > Forecasting again and answer Yes"
                                          : "Ask the state for the reconciliation file again and choose it here."))
                << said.toStdString();
            for (const auto& asked : prompts().asked)
                EXPECT_FALSE(asked.text.startsWith("Error No:")) << asked.text.toStdString();
            // Nothing ends: the work goes on in the working database.
            EXPECT_EQ(m_endCalls, 0);
            EXPECT_FALSE(tv::endingForDamage());
            EXPECT_FALSE(gGlobalParam.ReconciliationMode);
            EXPECT_FALSE(gGlobalParam.ForecastingMode);
            ASSERT_TRUE(sharedAdoUtils() && sharedAdoUtils()->isOpen());
            EXPECT_EQ(QFileInfo(sharedAdoUtils()->databaseFile()).canonicalFilePath(),
                      QFileInfo(database).canonicalFilePath());
            EXPECT_GT(tv::sharedConnection().scalar("SELECT count(*) FROM CONTACTS").toInt(), 0);
            // The user stays where they were, logged on; before, the forecasting file's refusal
            // logged the user out.
            if (GetParam() == ModeFile::Forecasting) {
                ASSERT_TRUE(frmMain::instance() && frmMain::instance()->isVisible());
                // After the message the focus is on a control of the main window.
                const QWidget* focus = frmMain::instance()->focusWidget();
                EXPECT_TRUE(focus && focus->isVisible() && focus->isEnabled())
                    << (focus ? focus->objectName().toStdString() : "nothing");
            }
            if (!frmMain::instance() || !frmMain::instance()->isVisible()) {
                ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
            }
        }

        // The step the message names mends it: a sound file from the state chosen, or the year's
        // file built again from the latest data.
        prompts().asked.clear();
        if (GetParam() == ModeFile::Forecasting) {
            // Yes to copying the latest data into it. The damaged file is kept aside by a rename, as
            // it is, with no question; the fault: it was copied, and where that copy failed its check
            // the user was asked whether to go on without one, the file then overwritten.
            const auto bytes = [](const QString& path) {
                QFile f(path);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            };
            const QByteArray damagedBytes = bytes(modeFile);
            const QDir backups(tv::backupFolderOf(modeFile));
            const QStringList keptName{QFileInfo(modeFile).completeBaseName() + " damaged *.db"};
            // The damages before this one are kept too.
            const QStringList keptBefore = backups.entryList(keptName, QDir::Files);
            prompts().setDefault(tv::PromptButton::Yes);
            choose("mnuFY0");
            prompts().setDefault(tv::PromptButton::Ok);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(gGlobalParam.ForecastingMode) << askedTexts().join("\n----\n").toStdString();
            EXPECT_FALSE(prompts().wasAsked("Go on without a backup?")) << askedTexts().join("\n----\n").toStdString();
            QStringList kept = backups.entryList(keptName, QDir::Files);
            for (const QString& before : keptBefore)
                kept.removeOne(before);
            ASSERT_EQ(kept.size(), 1) << askedTexts().join("\n----\n").toStdString();
            EXPECT_TRUE(bytes(backups.filePath(kept[0])) == damagedBytes);
            EXPECT_TRUE(prompts().wasAsked("The damaged file it replaced is kept as\n"
                                           + QDir::toNativeSeparators(backups.filePath(kept[0])) + "\nWhat is kept aside"))
                << askedTexts().join("\n----\n").toStdString();
        } else {
            ASSERT_TRUE(QFile::remove(modeFile));
            EXPECT_EQ(enterMode(), modeFile);
            EXPECT_TRUE(gGlobalParam.ReconciliationMode) << askedTexts().join("\n----\n").toStdString();
        }
        EXPECT_EQ(QFileInfo(sharedAdoUtils()->databaseFile()).canonicalFilePath(), QFileInfo(modeFile).canonicalFilePath());
        EXPECT_EQ(tv::wholeCheckFault(modeFile), QString());
        EXPECT_EQ(m_endCalls, 0);
        gGlobalParam.ReconciliationMode = false;
        gGlobalParam.ForecastingMode = false;
        ModeText.clear();
        // The next kind of damage on a fresh start; the Exit's own end is not counted.
        closeWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tvtest::resetStartupState();
        m_endCalls = 0;
        QFile::remove(modeFile);
    }
}

INSTANTIATE_TEST_SUITE_P(ModeFiles, DamagedModeFileTest,
                         ::testing::Values(ModeFile::Reconciliation, ModeFile::Forecasting), [](const auto& info) {
                             return std::string(info.param == ModeFile::Reconciliation ? "Reconciliation"
                                                                                        : "Forecasting");
                         });

} // namespace
