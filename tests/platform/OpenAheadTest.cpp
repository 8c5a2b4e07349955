/*
 * Checks that a database file opened ahead of need is handed to the next open of that same file,
 * and that nothing else changes. The fixture makes two small databases per test, one to open ahead
 * and one as a barrier: opening the barrier returns only after the work ahead has ended, so the
 * tests can check its outcome at once. Handles still waiting are counted through Qt's connection
 * names, a list shared by the whole process, so a handle left by one test would show up in the
 * next.
 */
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tv::Connection;
using tv::DbError;

namespace {

class OpenAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = file("REZARA.db");
        makeDatabase(path, "FIRST");
        // Any open waits for the one ahead to end, whatever file it names.
        barrier = file("barrier.db");
        makeDatabase(barrier, "B");
    }
    // Runs while dir still exists, so a handle no test took is closed before the temporary files
    // are removed.
    void TearDown() override { Connection::discardOpenedAhead(); }

    QString file(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }
    static void makeDatabase(const QString& at, const char* table)
    {
        Connection db(at);
        db.open(true);
        db.execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY)").arg(QLatin1String(table)));
    }
    // Returns once the attempt on this path has ended, whether or not it left a handle.
    void openAhead(const QString& at)
    {
        Connection::openAhead([at] { return at; });
        Connection wait(barrier);
        wait.open();
    }
    // Connections opened ahead and not yet closed.
    static int aheadConnections()
    {
        int n = 0;
        for (const QString& name : QSqlDatabase::connectionNames())
            n += name.startsWith(QLatin1String("tv-ahead-"));
        return n;
    }

    QTemporaryDir dir;
    QString path;
    QString barrier;
};

TEST_F(OpenAheadTest, TheOpenOfTheSameFileTakesTheHandleOpenedAhead)
{
    openAhead(path);
    ASSERT_EQ(aheadConnections(), 1);
    Connection db(path);
    db.open();
    EXPECT_TRUE(db.tableExists(QStringLiteral("FIRST")));
    // Taken as is, with the program's own functions and the wait the open asked for.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT IIf(1 = 1, 'yes', 'no')")).toString(), QStringLiteral("yes"));
    db.execute(QStringLiteral("INSERT INTO FIRST VALUES (1)"));
    db.close();
    EXPECT_EQ(aheadConnections(), 0);

    // Taken once: the next open is a plain one.
    Connection again(path);
    again.open();
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT count(*) FROM FIRST")).toInt(), 1);
    EXPECT_EQ(aheadConnections(), 0);
}

TEST_F(OpenAheadTest, AnOpenOfAnotherFileLeavesItForItsOwn)
{
    openAhead(path);
    Connection other(barrier);
    other.open();
    // Two opens of barrier have passed by now, the one in openAhead and this one, and neither took
    // or dropped the handle meant for path.
    EXPECT_EQ(aheadConnections(), 1);
    Connection db(path);
    db.open();
    EXPECT_TRUE(db.tableExists(QStringLiteral("FIRST")));
    db.close();
    EXPECT_EQ(aheadConnections(), 0);
}

TEST_F(OpenAheadTest, AFileReplacedSinceIsOpenedAgain)
{
    openAhead(path);
    ASSERT_EQ(aheadConnections(), 1);
    const QString replacement = file("new.db");
    makeDatabase(replacement, "SECOND");
    // The path stays the same while the file behind it changes, so a handle matched by name alone
    // would still show FIRST.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(replacement, path));

    Connection db(path);
    db.open();
    EXPECT_TRUE(db.tableExists(QStringLiteral("SECOND")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("FIRST")));
    EXPECT_EQ(aheadConnections(), 0);
}

// Whatever the file, opening it ahead makes and changes nothing, and the open says what it
// said without it.
TEST_F(OpenAheadTest, AFileThatCannotBeOpenedAheadIsLeftToTheOpen)
{
    const QString missing = file("missing.db");
    openAhead(missing);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(aheadConnections(), 0);
    Connection none(missing);
    EXPECT_THROW(none.open(), DbError);
    EXPECT_FALSE(QFile::exists(missing));

    const QString damaged = file("damaged.db");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These bytes lack the header SQLite looks for at the start of a database, so the file
        // exists but cannot be read as one.
        f.write(QByteArray(4096, 'x'));
    }
    openAhead(damaged);
    EXPECT_EQ(aheadConnections(), 0);
    Connection broken(damaged);
    try {
        broken.open();
        ADD_FAILURE() << "a damaged file opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("is not a readable database"))) << e.message().toStdString();
    }
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The same 4096 bytes must come back: neither attempt may write to the file.
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));

    // Held by another program as it was opened ahead: the open waits for it, as ever.
    Connection holder(path);
    holder.open();
    holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    openAhead(path);
    // The exclusive lock is still held here, so the attempt ahead ends without a handle. COMMIT
    // frees the file before the plain open below.
    EXPECT_EQ(aheadConnections(), 0);
    holder.execute(QStringLiteral("COMMIT"));
    Connection db(path);
    db.open();
    EXPECT_TRUE(db.tableExists(QStringLiteral("FIRST")));
}

TEST_F(OpenAheadTest, AHandleNobodyTookIsClosed)
{
    openAhead(path);
    ASSERT_EQ(aheadConnections(), 1);
    Connection::discardOpenedAhead();
    EXPECT_EQ(aheadConnections(), 0);
}

} // namespace
