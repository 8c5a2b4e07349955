// Write-back against another writer of the same file: a row changed or removed since it was read
// is refused, never overwritten.
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using tv::Connection;
using tv::DbError;
using tv::Recordset;

namespace {

class WriteBackConflictTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = QDir(dir.path()).filePath("t.db");
        mine = std::make_unique<Connection>(path);
        mine->open(true);
        mine->executeScript(R"(
            CREATE TABLE ATT (FISCAL_YEAR SMALLINT NOT NULL, COUNTY_ID INTEGER NOT NULL, NAME TEXT(20),
                              AMOUNT DOUBLE, PUPILS INTEGER, TOTAL DOUBLE, CHANGED DATETIME,
                              PRIMARY KEY (FISCAL_YEAR, COUNTY_ID));
            INSERT INTO ATT VALUES (2003, 1, 'Alder', 10.5, 4, 14.5, '2003-10-15');
            INSERT INTO ATT VALUES (2003, 2, 'Birch', NULL, NULL, NULL, NULL);
        )");
        other = std::make_unique<Connection>(path);
        other->open();
    }

    // The whole table as text, to tell exactly what the other writer left.
    QString table(Connection& c)
    {
        return c.scalar("SELECT group_concat(row, ' | ') FROM (SELECT FISCAL_YEAR || '/' || COUNTY_ID || ':' || "
                        "ifnull(NAME, '-') || ',' || ifnull(AMOUNT, '-') || ',' || ifnull(PUPILS, '-') || ',' || "
                        "ifnull(TOTAL, '-') || ',' || ifnull(CHANGED, '-') AS row FROM ATT ORDER BY COUNTY_ID)")
            .toString();
    }

    QTemporaryDir dir;
    std::unique_ptr<Connection> mine;
    std::unique_ptr<Connection> other;
};

// The write-back of `rs`, expected to be refused as a row changed underneath: what it was refused
// with, none when it went through.
std::optional<DbError> refusedAsChanged(Recordset& rs, Connection& connection)
{
    try {
        rs.writeBack(connection);
        ADD_FAILURE() << "the write-back went through";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Conflict);
        return e;
    }
    return std::nullopt;
}

struct ConflictCase {
    const char* name;
    const char* underneath;  // what the other writer does after the rows were read; empty for nothing
    bool deleting;           // this side deletes the row instead of changing AMOUNT and TOTAL
    bool refused;
    const char* expected;  // the table afterwards, when the write-back goes through
};

TEST_F(WriteBackConflictTest, ARowChangedOrRemovedUnderneathIsRefusedAndLeftAsTheOtherWriterLeftIt)
{
    // The fault: each refused case was written by key alone over the other writer's values (or, for
    // a removed row, refused with no word of why); a row whose other figures had changed was
    // updated anyway, its total then written from the stale copy.
    const ConflictCase cases[] = {
        {"same column changed", "UPDATE ATT SET AMOUNT = 99, TOTAL = 103 WHERE COUNTY_ID = 1", false, true, ""},
        {"other figure changed", "UPDATE ATT SET PUPILS = 9 WHERE COUNTY_ID = 1", false, true, ""},
        {"other column changed", "UPDATE ATT SET NAME = 'Aspen' WHERE COUNTY_ID = 1", false, true, ""},
        {"other column emptied", "UPDATE ATT SET CHANGED = NULL WHERE COUNTY_ID = 1", false, true, ""},
        {"other columns stored in another spelling of the same values",
         "UPDATE ATT SET PUPILS = '4', CHANGED = '2003-10-15T00:00:00' WHERE COUNTY_ID = 1", false, false,
         "2003/1:Alder,12.0,4,16.0,2003-10-15T00:00:00 | 2003/2:Birch,-,-,-,-"},
        {"row deleted", "DELETE FROM ATT WHERE COUNTY_ID = 1", false, true, ""},
        {"nothing changed", "", false, false, "2003/1:Alder,12.0,4,16.0,2003-10-15 | 2003/2:Birch,-,-,-,-"},
        {"deleting a row changed underneath", "UPDATE ATT SET PUPILS = 5 WHERE COUNTY_ID = 1", true, true, ""},
        {"deleting a row nobody changed", "", true, false, "2003/2:Birch,-,-,-,-"},
    };
    const QString before = table(*mine);
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        mine->execute("DELETE FROM ATT");
        mine->executeScript("INSERT INTO ATT VALUES (2003, 1, 'Alder', 10.5, 4, 14.5, '2003-10-15');"
                            "INSERT INTO ATT VALUES (2003, 2, 'Birch', NULL, NULL, NULL, NULL);");
        ASSERT_EQ(table(*mine), before);

        Recordset rs = mine->query("SELECT * FROM ATT ORDER BY COUNTY_ID");
        if (*c.underneath)
            other->execute(QString::fromLatin1(c.underneath));
        const QString left = table(*other);
        if (c.deleting) {
            rs.deleteCurrent();
        } else {
            rs.setValue("AMOUNT", 12.0);
            rs.setValue("TOTAL", 16.0);
        }
        // The second row is changed too, so a refusal must take back what was already written.
        rs.moveLast();
        rs.setValue("NAME", "Beech");
        if (!c.refused) {
            rs.writeBack(*mine);
            EXPECT_EQ(table(*other), QString::fromLatin1(c.expected).replace("Birch", "Beech"));
            EXPECT_FALSE(rs.hasPendingChanges());
            continue;
        }
        if (const std::optional<DbError> e = refusedAsChanged(rs, *mine)) {
            EXPECT_EQ(e->message(), "This record was changed by another user or program since it was opened. Your "
                                    "entries are kept; close the screen and open it again to see the stored values.");
            EXPECT_EQ(e->row(), 1);
        }
        EXPECT_EQ(table(*other), left);
        // The entries stay pending, to be seen and typed again.
        EXPECT_EQ(rs.pendingCount(), 2);
        EXPECT_EQ(mine->transactionDepth(), 0);
    }
}

TEST_F(WriteBackConflictTest, StoredFormsThatReadAsTheSameValueAreNotAConflict)
{
    // A date kept without its time, a figure handed over as text or as a whole number: each reads
    // as what the recordset holds, though its stored form differs from the one bound.
    Recordset rs = mine->query("SELECT * FROM ATT ORDER BY COUNTY_ID");
    rs.setValue("CHANGED", QDateTime(QDate(2003, 11, 1), QTime(0, 0)));
    rs.setValue("PUPILS", "6");
    rs.setValue("AMOUNT", 11);
    rs.writeBack(*mine);
    rs.setValue("CHANGED", QDateTime(QDate(2003, 11, 2), QTime(0, 0)));
    rs.setValue("PUPILS", 7);
    rs.setValue("AMOUNT", 12.5);
    rs.writeBack(*mine);
    EXPECT_EQ(table(*other), "2003/1:Alder,12.5,7,14.5,2003-11-02T00:00:00 | 2003/2:Birch,-,-,-,-");
}

TEST_F(WriteBackConflictTest, RowsReadInsideTheActionThatChangedThemAreWrittenBack)
{
    // A batch step reads rows, rewrites some by statement and writes its recordset back, all in one
    // transaction: nobody else can have written in between, so nothing is a conflict.
    {
        tv::Transaction tx(*mine);
        Recordset rs = mine->query("SELECT * FROM ATT ORDER BY COUNTY_ID");
        mine->execute("UPDATE ATT SET AMOUNT = 1, TOTAL = 2 WHERE COUNTY_ID = 1");
        rs.setValue("AMOUNT", 3.0);
        rs.writeBack(*mine);
        tx.commit();
    }
    EXPECT_EQ(mine->scalar("SELECT AMOUNT || '/' || TOTAL FROM ATT WHERE COUNTY_ID = 1").toString(), "3.0/2.0");

    // Read in one action and written in a later one, the same change is refused.
    Recordset rs = mine->query("SELECT * FROM ATT ORDER BY COUNTY_ID");
    tv::Transaction tx(*mine);
    mine->execute("UPDATE ATT SET AMOUNT = 1 WHERE COUNTY_ID = 1");
    rs.setValue("AMOUNT", 5.0);
    EXPECT_THROW(rs.writeBack(*mine), DbError);
}

TEST_F(WriteBackConflictTest, ALiveRecordsetRefusesARowChangedUnderneath)
{
    Recordset rs = Recordset::open(*mine, "SELECT * FROM ATT ORDER BY COUNTY_ID", {}, true);
    other->execute("UPDATE ATT SET NAME = 'Aspen' WHERE COUNTY_ID = 1");
    rs.setValue("NAME", "Ash");
    EXPECT_THROW(rs.update(), DbError);
    EXPECT_EQ(other->scalar("SELECT NAME FROM ATT WHERE COUNTY_ID = 1").toString(), "Aspen");
}

struct AlikeCase {
    const char* name;
    const char* underneath;  // what the other writer does after the rows were read; empty for nothing
    int deleted;             // how many of the alike rows this side deletes (none: it changes the first)
    bool refused;
    const char* expected;  // the alike rows afterwards, when the write-back goes through
};

TEST_F(WriteBackConflictTest, RowsAlikeWithAnEmptyKeyAreWrittenOneByOne)
{
    // The fault: a delete or change of one of two rows alike in every column, their key left empty
    // by a write from outside, matched both and was refused as a row changed by another program.
    const AlikeCase cases[] = {
        {"one deleted", "", 1, false, "5.0"},
        {"both deleted", "", 2, false, ""},
        {"one changed", "", 0, false, "5.0,6.0"},
        {"one changed underneath, one deleted", "UPDATE ALIKE SET ADA = 7 WHERE rowid = 2", 1, false, "7.0"},
        {"both changed underneath", "UPDATE ALIKE SET ADA = 7", 1, true, ""},
        {"both changed underneath, one changed", "UPDATE ALIKE SET ADA = 7", 0, true, ""},
        {"both deleted underneath", "DELETE FROM ALIKE", 1, true, ""},
        {"one deleted underneath, both deleted", "DELETE FROM ALIKE WHERE rowid = 1", 2, true, ""},
    };
    mine->executeScript("CREATE TABLE ALIKE (PERIOD_ID INTEGER NOT NULL, RES_ID INTEGER, ADA DOUBLE, "
                        "PRIMARY KEY (PERIOD_ID, RES_ID));");
    const auto alike = [&] {
        return other->scalar("SELECT group_concat(ADA, ',') FROM (SELECT ADA FROM ALIKE ORDER BY ADA)").toString();
    };
    for (const AlikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        mine->executeScript("DELETE FROM ALIKE; INSERT INTO ALIKE VALUES (2, NULL, 5); "
                            "INSERT INTO ALIKE VALUES (2, NULL, 5);");
        Recordset rs = mine->query("SELECT * FROM ALIKE");
        ASSERT_EQ(rs.recordCount(), 2);
        if (*c.underneath)
            other->execute(QString::fromLatin1(c.underneath));
        const QString left = alike();
        if (c.deleted == 0)
            rs.setValue("ADA", 6.0);
        for (int i = 0; i < c.deleted; ++i)
            rs.deleteCurrent();
        if (!c.refused) {
            rs.writeBack(*mine);
            EXPECT_EQ(alike(), QString::fromLatin1(c.expected));
            continue;
        }
        (void)refusedAsChanged(rs, *mine);
        EXPECT_EQ(alike(), left);
    }
}

} // namespace
