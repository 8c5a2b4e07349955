// What the end of the work on a damaged working database leaves to the rest of the program: the
// questions of the failed action answered unseen as a choice that does nothing more, files other
// than the working database told of as before, and a file attached to the working connection told
// as its own fault: only the working database, found damaged by its own check, ends the work.
#include "core/DamagedWhileRunning.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseLock.h"
#include "core/SqliteHandle.h"
#include "core/DatabaseBuilder.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "support/BrokenIndex.h"
#include "support/LostPage.h"
#include "support/ReadFault.h"
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QRegularExpression>
#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

using tv::PromptButton;

// The watch stopped and everything of a case's ending forgotten, for the next case.
void stopWatching()
{
    tv::endWorkWhenDamaged({});
    tv::forgetDamageEnding();
    closeSharedConnection();
}

// The work ended with the one message, naming the working file, and says so in its exit status.
void expectEndedWithTheOneMessage(tvtest::PromptScope& prompts, const QString& working)
{
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.startsWith(
        QStringLiteral("The database file\n%1\nis damaged (the database says: database disk image is malformed), so "
                       "nothing more can be saved in it.")
            .arg(QDir::toNativeSeparators(working))))
        << prompts->asked[0].text.toStdString();
    EXPECT_EQ(tv::exitStatusAfterWork(0), tv::kEndedForDamageStatus);
}

// The program at work on its own database, claimed and checked at its start, watched for damage:
// `ends` counts the ends of its work.
void workOn(const QString& working, int& ends)
{
    makeSharedAdoUtils(working).setHoldsDatabase(true);
    sharedAdoUtils()->OpenConn();
    tv::endWorkWhenDamaged([&ends] { ++ends; });
}

TEST(AskNothingMore, EachQuestionTakesTheAnswerThatDoesNothingMoreUnseenAndNoDialogOpens)
{
    tvtest::PromptScope prompts;
    struct Case {
        QList<PromptButton> buttons;
        PromptButton defaultButton;
        PromptButton answer;
    };
    const Case cases[] = {
        // The Exception box: Ignore abandons the action; Retry would run it into the file again.
        {{PromptButton::Abort, PromptButton::Retry, PromptButton::Ignore}, PromptButton::None, PromptButton::Ignore},
        // "Do you want to save the data?" and its like: nothing is saved.
        {{PromptButton::Yes, PromptButton::No}, PromptButton::Yes, PromptButton::No},
        {{PromptButton::Yes, PromptButton::No, PromptButton::Cancel}, PromptButton::Yes, PromptButton::No},
        {{PromptButton::Retry, PromptButton::Cancel}, PromptButton::Retry, PromptButton::Cancel},
        {{PromptButton::Ok, PromptButton::Cancel}, PromptButton::Ok, PromptButton::Cancel},
        {{PromptButton::Ok}, PromptButton::None, PromptButton::Ok},
    };
    tv::PromptService::askNothingMore(true);
    for (const Case& c : cases)
        EXPECT_EQ(tv::PromptService::instance().ask({"Tallyvane", "a question", tv::PromptIcon::Question, c.buttons,
                                                     c.defaultButton}),
                  c.answer);
    QDialog dialog;
    EXPECT_EQ(tv::PromptService::instance().execDialog(dialog), int(QDialog::Rejected));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());
    // The one message that says why is still shown.
    tv::PromptService::installed().ask({"Tallyvane", "why", tv::PromptIcon::Critical, {PromptButton::Ok}});
    EXPECT_EQ(prompts->asked.size(), 1);

    tv::forgetDamageEnding();
    tv::showMessage("asked again");
    EXPECT_EQ(prompts->asked.size(), 2);
}

TEST(DamagedWhileRunning, AnotherDamagedFileIsToldAsBeforeAndEndsNothing)
{
    QTemporaryDir dir;
    const QString other = dir.filePath("other.db");
    tv::createDatabase(other);
    tvtest::zeroFirstPageOf(other, "CONTACTS");

    // The program at work on its own database, claimed and checked at its start.
    const QString working = dir.filePath("Data/REZARA.db");
    tv::createDatabase(working);
    makeSharedAdoUtils(working).setHoldsDatabase(true);
    sharedAdoUtils()->OpenConn();
    ASSERT_FALSE(sharedAdoUtils()->homeFile().isEmpty());

    int ends = 0;
    tv::endWorkWhenDamaged([&ends] { ++ends; });
    tv::Connection c(other);
    c.open();
    QString said;
    try {
        c.query("SELECT * FROM CONTACTS");
    } catch (const tv::DbError& e) {
        said = e.fullText();
    }
    EXPECT_EQ(said, QStringLiteral("The statement failed. The database says: database disk image is malformed"));
    EXPECT_FALSE(tv::endingForDamage());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
    stopWatching();
}


// Twelve status rows of 2003 P-2, one a form; the key of form 7 then leads nowhere in the file
// whose key index is broken.
void addStatusRows(const QString& file)
{
    tv::Connection c(file);
    c.open();
    for (int form = 1; form <= 12; ++form)
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                  "SCHOOL_ID, FORM_NO, NUM_RECORD) VALUES (2003, 2, 57, 72610, 0, ?, 1)",
                  {form});
}

const char* const kThroughTheKey = "SELECT NUM_RECORD FROM %1LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                   "AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0 AND FORM_NO = 7";

TEST(DamagedWhileRunning, OnlyTheWorkingDatabaseFoundDamagedByItsOwnCheckEndsTheWork)
{
    // The fault: a chosen file's copy attached to the working connection and read through a broken
    // index ended the work with a message calling the working database damaged.
    enum class Damage { BrokenKeyIndex, ZeroedTablePage };
    struct Case {
        const char* name;
        bool attached;  // the damaged file is attached to the working connection, else it is the working database
        Damage damage;
    };
    const Case cases[] = {
        {"an attached file read through a broken key index", true, Damage::BrokenKeyIndex},
        {"an attached file with a table page lost", true, Damage::ZeroedTablePage},
        {"the working database read through a broken key index", false, Damage::BrokenKeyIndex},
        {"the working database with a table page lost", false, Damage::ZeroedTablePage},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QTemporaryDir dir;
        tvtest::PromptScope prompts;
        const QString working = dir.filePath("Data/REZARA.db");
        const QString chosen = dir.filePath("chosen.db");
        tv::createDatabase(working);
        tv::createDatabase(chosen, false);
        const QString damaged = k.attached ? chosen : working;
        addStatusRows(damaged);
        if (k.damage == Damage::BrokenKeyIndex)
            tvtest::removeRowsUnderItsIndex(damaged, "LEA_FORMS_STATUS", "FORM_NO = 7");
        else
            tvtest::zeroFirstPageOf(damaged, "LEA_FORMS_STATUS");

        // The program at work on its own database, claimed and checked at its start.
        int ends = 0;
        workOn(working, ends);
        tv::Connection& c = tv::sharedConnection();
        if (k.attached)
            c.execute("ATTACH DATABASE ? AS tv_file", {chosen});
        std::optional<tv::DbError> refused;
        try {
            c.query(QString(kThroughTheKey).arg(k.attached ? "tv_file." : ""));
        } catch (const tv::DbError& e) {
            refused = e;
        }
        ASSERT_TRUE(refused.has_value());
        // The caller is told that a file it read is damaged, to tell as that file's fault.
        EXPECT_EQ(refused->kind(), tv::DbError::Kind::Damaged);
        EXPECT_EQ(refused->databaseText(), "database disk image is malformed");
        EXPECT_EQ(tv::endingForDamage(), !k.attached);
        QCoreApplication::processEvents();
        if (k.attached) {
            EXPECT_EQ(ends, 0);
            EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.first().text.toStdString();
            // The work goes on, its questions asked.
            EXPECT_EQ(c.scalar("SELECT count(*) FROM CONTACTS").toInt() > 0, true);
            c.execute("DETACH DATABASE tv_file");
        } else {
            EXPECT_EQ(ends, 1);
            expectEndedWithTheOneMessage(prompts, working);
        }
        stopWatching();
        EXPECT_EQ(tv::exitStatusAfterWork(0), 0);
    }
}

// The working database in `dir`, its status rows' key index naming a row its table lacks.
QString workingFileWithABrokenKeyIndex(const QTemporaryDir& dir)
{
    const QString working = dir.filePath("Data/REZARA.db");
    tv::createDatabase(working);
    addStatusRows(working);
    tvtest::removeRowsUnderItsIndex(working, "LEA_FORMS_STATUS", "FORM_NO = 7");
    return working;
}

const char* const kUpdateThroughTheKey = "UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 2 WHERE FISCAL_YEAR = 2003 AND "
                                         "PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72610 AND "
                                         "SCHOOL_ID = 0 AND FORM_NO = 7";

// Lets the event loop run until `done` holds, at most a generous while (no time is asserted).
template <typename Done>
void runEventsUntil(Done done)
{
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Writes enough into the working file inside the transaction open on `c` that its cache spills
// into the file: the connection then holds the file's exclusive lock, so no other reads it.
void spillIntoTheFile(tv::Connection& c)
{
    c.execute("PRAGMA cache_size = 10");
    c.execute("CREATE TABLE tv_scratch (x)");
    c.execute("INSERT INTO tv_scratch WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
              "SELECT randomblob(300) FROM n");
}

TEST(DamagedWhileRunning, DamageMetUnderTheWorkingConnectionsOwnSpilledWriteEndsTheWorkOnceItsLockIsGone)
{
    // The fault: under its own write lock the working database's check could not read it, the
    // refusal as damaged ended nothing, and the caller took it for the damage of another file.
    struct Case {
        const char* name;
        bool inAnAction;  // the write runs as a user action, whose error box comes after its rollback
    };
    for (const Case& k : {Case{"from the event loop", false}, Case{"before the action's error box", true}}) {
        SCOPED_TRACE(k.name);
        QTemporaryDir dir;
        tvtest::PromptScope prompts;
        const QString working = workingFileWithABrokenKeyIndex(dir);
        int ends = 0;
        workOn(working, ends);
        tv::Connection& c = tv::sharedConnection();
        std::optional<tv::DbError> refused;
        const auto write = [&] {
            tv::Transaction t(c);
            spillIntoTheFile(c);
            try {
                c.execute(kUpdateThroughTheKey);
            } catch (const tv::DbError& e) {
                refused = e;
                // Nothing is known while the lock is held: nothing has ended, nothing is said.
                EXPECT_FALSE(tv::endingForDamage());
                EXPECT_EQ(tv::verdictAfterRefusal(e, c), tv::WholeCheck::Verdict::Unread);
                throw;
            }
            t.commit();
        };
        if (k.inAnAction)
            EXPECT_FALSE(tv::runAction("test", "write", write));
        else
            EXPECT_THROW(write(), tv::DbError);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->kind(), tv::DbError::Kind::Damaged);
        EXPECT_EQ(refused->fileVerdict(), tv::DbError::FileVerdict::Unread);
        // Once the write is rolled back the file is judged, and the work ends with the one message;
        // the failed action's error box is answered unseen.
        runEventsUntil([&ends] { return ends > 0; });
        EXPECT_TRUE(tv::endingForDamage());
        EXPECT_EQ(ends, 1);
        expectEndedWithTheOneMessage(prompts, working);
        stopWatching();
    }
}

TEST(DamagedWhileRunning, AnAttachedFileRefusedUnderTheSpilledWriteOfASoundWorkingDatabaseIsTheAttachedFilesOnceJudged)
{
    QTemporaryDir dir;
    tvtest::PromptScope prompts;
    const QString working = dir.filePath("Data/REZARA.db");
    const QString chosen = dir.filePath("chosen.db");
    tv::createDatabase(working);
    tv::createDatabase(chosen, false);
    addStatusRows(chosen);
    tvtest::removeRowsUnderItsIndex(chosen, "LEA_FORMS_STATUS", "FORM_NO = 7");
    int ends = 0;
    workOn(working, ends);
    tv::Connection& c = tv::sharedConnection();
    c.execute("ATTACH DATABASE ? AS tv_file", {chosen});
    std::optional<tv::DbError> refused;
    {
        tv::Transaction t(c);
        spillIntoTheFile(c);
        try {
            c.query(QString(kThroughTheKey).arg("tv_file."));
        } catch (const tv::DbError& e) {
            refused = e;
        }
    }
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->fileVerdict(), tv::DbError::FileVerdict::Unread);
    // Judged once the write is rolled back: the working database is sound, so the refusal is the
    // attached file's to tell, and the work goes on.
    EXPECT_EQ(tv::verdictAfterRefusal(*refused, c), tv::WholeCheck::Verdict::Sound);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tv::endingForDamage());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_GT(c.scalar("SELECT count(*) FROM CONTACTS").toInt(), 0);
    c.execute("DETACH DATABASE tv_file");
    // Found sound, the work writes again, and its claim owes no whole check.
    EXPECT_NO_THROW(c.execute("DELETE FROM CONTACTS"));
    EXPECT_EQ(c.scalar("SELECT count(*) FROM CONTACTS").toInt(), 0);
    const std::shared_ptr<tv::DatabaseLock> claim = tv::DatabaseLock::heldHere(working);
    ASSERT_TRUE(claim);
    EXPECT_FALSE(claim->uncheckedSinceUncleanEnd());
    stopWatching();
}

TEST(DamagedRoads, EveryBackupAndEveryRefusalAsDamagedToldAsAnotherFilesPassesTheWorkingFilesVerdict)
{
    // Found in the program's sources, so that a new road is held to the guard too: a backup made
    // past backupBeforeChange, the exit's backup and the restore would take a verdict of damage
    // for a reason to ask about; a caller that reads a refusal as damaged to tell it as another
    // file's, without the working file's verdict, would call a sound file damaged.
    static const QRegularExpression backup(QStringLiteral("\\bmakeBackup\\s*\\("));
    static const QRegularExpression readsDamage(QStringLiteral("kind\\(\\)\\s*[!=]=\\s*(tv::)?DbError::Kind::Damaged"));
    const QDir root(tvtest::sourcePath(QString()));
    QStringList backups, unjudged;
    tvtest::readProgramSources([&](const QString& name, const QString& text) {
        if (backup.match(text).hasMatch() && name != QLatin1String("core/DatabaseBackup.cpp"))
            backups << name;
        if (readsDamage.match(text).hasMatch() && !text.contains(QLatin1String("verdictAfterRefusal(")))
            unjudged << name;
    });
    EXPECT_TRUE(backups.isEmpty()) << backups.join(", ").toStdString();
    EXPECT_TRUE(unjudged.isEmpty()) << unjudged.join(", ").toStdString();
    // The roads it knows are found: the search reads the files it must.
    QFile run(root.filePath("exchange/import/ImportRun.cpp"));
    ASSERT_TRUE(run.open(QIODevice::ReadOnly));
    EXPECT_TRUE(readsDamage.match(QString::fromUtf8(run.readAll())).hasMatch());
}

// How many rows `table` of the file holds, read on a connection of its own.
qint64 rowsOf(const QString& file, const char* table)
{
    tv::Connection c(file);
    c.open();
    return c.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toLongLong();
}

TEST(DamagedWhileRunning, ARefusalWhoseFileCannotBeReadIsJudgedUntilItCanBeAndNothingIsWrittenIntoItMeanwhile)
{
    // The fault: such a refusal was judged at most five times, under two seconds, and then
    // dropped; and a write issued right after it reached the damaged file.
    QTemporaryDir dir;
    tvtest::PromptScope prompts;
    const QString working = workingFileWithABrokenKeyIndex(dir);
    const qint64 contacts = rowsOf(working, "CONTACTS");
    ASSERT_GT(contacts, 0);
    int ends = 0;
    workOn(working, ends);
    tv::Connection& c = tv::sharedConnection();
    // Refused under its own spilled write, which is then rolled back.
    const std::optional<tv::DbError> refused = [&c]() -> std::optional<tv::DbError> {
        tv::Transaction t(c);
        spillIntoTheFile(c);
        try {
            c.execute(kUpdateThroughTheKey);
        } catch (const tv::DbError& e) {
            return e;
        }
        return std::nullopt;
    }();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->fileVerdict(), tv::DbError::FileVerdict::Unread);
    const std::shared_ptr<tv::DatabaseLock> claim = tv::DatabaseLock::heldHere(working);
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->uncheckedSinceUncleanEnd()) << "a start after a kill now checks the whole file";
    // Written after the refusal, before any judgement: refused, and nothing of it in the file.
    EXPECT_THROW(c.execute("DELETE FROM CONTACTS"), tv::DbError);
    EXPECT_EQ(rowsOf(working, "CONTACTS"), contacts);

    // Another program holds the file so that nothing can read it, through many more judgements
    // than the five it had.
    {
        tv::SqliteHandle other(working, SQLITE_OPEN_READWRITE);
        ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        for (int judgement = 0; judgement < 12; ++judgement)
            EXPECT_EQ(tv::judgeUnreadDamage(), tv::WholeCheck::Verdict::Unread);
        EXPECT_FALSE(tv::endingForDamage());
        EXPECT_EQ(ends, 0);
        sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Once it lets go, the file is judged from the event loop: damaged, the work ends, and the
    // message says there is no backup where there is none.
    runEventsUntil([&ends] { return ends > 0; });
    EXPECT_EQ(ends, 1);
    expectEndedWithTheOneMessage(prompts, working);
    EXPECT_TRUE(prompts->asked.value(0).text.endsWith("there is no backup of it.")) << prompts->asked.value(0).text.toStdString();
    EXPECT_EQ(rowsOf(working, "CONTACTS"), contacts);
    stopWatching();
}

TEST(DamagedWhileRunning, ABackupCopyThatCannotBeReadBackOfASoundFileAsksNamingTheCopyAndEndsNothing)
{
    // The fault: the copy's open failing with EIO was taken for a verdict of damage: "The
    // database file ... is damaged (the database says: Input/output error)", and the program ended.
    for (const tv::PromptButton answer : {tv::PromptButton::No, tv::PromptButton::Yes}) {
        SCOPED_TRACE(answer == tv::PromptButton::Yes ? "gone on" : "not gone on");
        QTemporaryDir dir;
        tvtest::PromptScope prompts;
        const QString working = dir.filePath("Data/REZARA.db");
        tv::createDatabase(working);
        int ends = 0;
        workOn(working, ends);
        prompts->queue(answer);
        bool wentOn = false;
        int refusedOpens = 0;
        {
            const tvtest::ReadFault unreadable(QStringLiteral(".db.part"));
            wentOn = tv::backupAtFirstExitOfDay();
            refusedOpens = unreadable.refused();
        }
        QCoreApplication::processEvents();
        EXPECT_GT(refusedOpens, 0) << "the copy's open was refused";
        EXPECT_EQ(wentOn, answer == tv::PromptButton::Yes);
        ASSERT_EQ(prompts->asked.size(), 1);
        const QString told = prompts->asked[0].text;
        const QString backups = QDir::toNativeSeparators(tv::backupFolderOf(working));
        EXPECT_TRUE(told.startsWith("No backup of the database file\n" + QDir::toNativeSeparators(working)
                                    + "\ncould be made before exit:\n" + backups))
            << told.toStdString();
        EXPECT_TRUE(told.contains(".db.part could not be read back to check it: Input/output error\nGo on without a "
                                  "backup?"))
            << told.toStdString();
        EXPECT_FALSE(told.contains("damaged")) << told.toStdString();
        EXPECT_EQ(ends, 0);
        EXPECT_FALSE(tv::endingForDamage());
        EXPECT_EQ(tv::exitStatusAfterWork(0), 0);
        EXPECT_FALSE(tv::DatabaseLock::heldHere(working)->uncheckedSinceUncleanEnd());
        EXPECT_TRUE(QDir(tv::backupFolderOf(working)).entryList(QDir::Files | QDir::Hidden).isEmpty());
        stopWatching();
    }
}

} // namespace
