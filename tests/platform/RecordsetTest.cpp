/*
 * Checks how a Recordset reads rows, holds edits in memory and writes them back through a
 * Connection, against a real SQLite file made afresh for each test. Edits on an ordinary recordset
 * stay pending until writeBack sends them as one batch that succeeds or is undone as a whole; a
 * live one writes as it goes. The tests compare what the recordset shows with what separate
 * queries find in the tables. Later tests cover filters, sorting, nested transactions, the reuse
 * of prepared statements and files that cannot be opened.
 */
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using tv::Connection;
using tv::DbError;
using tv::Recordset;

namespace {

// Expected counts and names throughout rest on the four ATT rows made here: three for 2003 and one
// for 2002. A change to them touches nearly every test.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<Connection>(QDir(dir.path()).filePath("t.db"));
        db->open(true);
        // County 1 appears in both years, so only year and county together identify a row. Row
        // 2003/2 has a Null AMOUNT while 2003/3 has 0 and an empty name, which lets tests tell
        // Null from zero and from empty text.
        db->executeScript(R"(
            CREATE TABLE ATT (FISCAL_YEAR SMALLINT NOT NULL, COUNTY_ID INTEGER NOT NULL, NAME TEXT(20),
                              AMOUNT DOUBLE, CHANGED DATETIME, FLAG YESNO,
                              PRIMARY KEY (FISCAL_YEAR, COUNTY_ID));
            CREATE TABLE LEA (COUNTY_ID INTEGER PRIMARY KEY, LEA_NAME TEXT(40));
            INSERT INTO ATT VALUES (2003, 1, 'Alder', 10.5, '2003-10-15T08:30:00', -1);
            INSERT INTO ATT VALUES (2003, 2, 'birch', NULL, NULL, 0);
            INSERT INTO ATT VALUES (2003, 3, '', 0, NULL, 0);
            INSERT INTO ATT VALUES (2002, 1, 'Cedar', 7, NULL, 0);
            INSERT INTO LEA VALUES (1, 'North'), (2, 'South'), (3, 'East');
        )");
    }

    // The condition is pasted into the SQL as it stands, so pass literal test text only. It counts
    // rows in the table, not in a recordset.
    int count(const QString& where = "1=1") { return db->scalar("SELECT count(*) FROM ATT WHERE " + where).toInt(); }
    // A column name cannot be a bound parameter, so it is put in with arg, while year and county
    // are bound. The query goes past any recordset and so shows what was really written.
    QVariant stored(const QString& column, int year, int county)
    {
        return db->scalar(QString("SELECT %1 FROM ATT WHERE FISCAL_YEAR = ? AND COUNTY_ID = ?").arg(column),
                          {year, county});
    }

    // Declared before db so that it is destroyed after it: the connection object is gone by the
    // time the directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
};

TEST_F(RecordsetTest, ReadsValuesWithTypesOriginsAndNullsApart)
{
    Recordset rs = db->query("SELECT * FROM ATT WHERE FISCAL_YEAR = ? ORDER BY COUNTY_ID", {2003});
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.sourceTable(), "ATT");
    // Types and size follow the column declarations, such as TEXT(20) giving 20, and the lookup of
    // "amount" shows that field names ignore case.
    EXPECT_EQ(rs.field(rs.fieldIndex("amount")).type, tv::FieldType::Double);
    EXPECT_EQ(rs.field(rs.fieldIndex("CHANGED")).type, tv::FieldType::Date);
    EXPECT_EQ(rs.field(rs.fieldIndex("NAME")).size, 20);
    EXPECT_TRUE(rs.field(rs.fieldIndex("COUNTY_ID")).primaryKey);
    EXPECT_FALSE(rs.field(rs.fieldIndex("NAME")).primaryKey);

    EXPECT_EQ(rs.value("CHANGED").toDateTime(), QDateTime(QDate(2003, 10, 15), QTime(8, 30)));
    EXPECT_EQ(rs.value("FLAG").toInt(), -1);
    rs.moveNext();
    EXPECT_TRUE(rs.value("AMOUNT").isNull());  // Null is not 0
    EXPECT_EQ(rs.value("NAME").toString(), "birch");
    rs.moveNext();
    EXPECT_FALSE(rs.value("AMOUNT").isNull());
    EXPECT_EQ(rs.value("AMOUNT").toDouble(), 0.0);
    EXPECT_TRUE(rs.value("NAME").isValid());
    EXPECT_EQ(rs.value("NAME").toString(), "");  // empty text is not Null
    // Leaves the third and last row, so there is no current row and reading a value throws instead
    // of giving Null.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value("NAME"), DbError);
}

TEST_F(RecordsetTest, EmptyResultIsOpenAndAtItsEnd)
{
    Recordset rs = db->query("SELECT * FROM ATT WHERE FISCAL_YEAR = ?", {1999});
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.eof());
    // Being at both ends at once marks an empty set. The six columns are still known, since they
    // come from the statement and not from its rows.
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.fieldCount(), 6);
}

TEST_F(RecordsetTest, ChangesStayPendingUntilWrittenBackTogether)
{
    Recordset rs = db->query("SELECT * FROM ATT WHERE FISCAL_YEAR = 2003 ORDER BY COUNTY_ID");
    rs.setValue("AMOUNT", 1234.5);                 // county 1: change
    rs.moveNext();
    rs.deleteCurrent();                            // county 2: delete
    rs.addNew();                                   // county 4: add
    rs.setValue("FISCAL_YEAR", 2003);
    rs.setValue("COUNTY_ID", 4);
    rs.setValue("NAME", "Dogwood");
    rs.setValue("CHANGED", QDateTime(QDate(2004, 1, 2), QTime(0, 0)));
    // Pending changes count rows, not calls: the added row took four setValue calls and counts
    // once, beside one changed and one deleted row.
    EXPECT_EQ(rs.pendingCount(), 3);

    EXPECT_EQ(stored("AMOUNT", 2003, 1).toDouble(), 10.5);
    // Four rows in the table still: neither the delete nor the add has reached it.
    EXPECT_EQ(count(), 4);

    rs.writeBack(*db);
    EXPECT_FALSE(rs.hasPendingChanges());
    EXPECT_EQ(stored("AMOUNT", 2003, 1).toDouble(), 1234.5);
    EXPECT_EQ(count("COUNTY_ID = 2 AND FISCAL_YEAR = 2003"), 0);
    EXPECT_EQ(stored("NAME", 2003, 4).toString(), "Dogwood");
    // Dates are kept as ISO-8601 text.
    EXPECT_EQ(db->scalar("SELECT typeof(CHANGED) || ':' || CHANGED FROM ATT WHERE COUNTY_ID = 4").toString(),
              "text:2004-01-02T00:00:00");
    // Untouched columns of the changed row keep their stored values.
    EXPECT_EQ(stored("NAME", 2003, 1).toString(), "Alder");

    // The recordset can be changed and written again, as a save does after keying its rows.
    rs.moveFirst();
    rs.setValue("NAME", "Alder 2");
    rs.writeBack(*db);
    EXPECT_EQ(stored("NAME", 2003, 1).toString(), "Alder 2");
}

TEST_F(RecordsetTest, RefusedRowRollsBackTheWholeBatchAndNamesTheRow)
{
    Recordset rs = db->query("SELECT * FROM ATT WHERE FISCAL_YEAR = 2003 ORDER BY COUNTY_ID");
    rs.setValue("AMOUNT", 99.0);  // would succeed alone
    rs.addNew();
    rs.setValue("FISCAL_YEAR", 2003);
    rs.setValue("COUNTY_ID", 2);  // duplicate key
    try {
        rs.writeBack(*db);
        FAIL() << "a duplicate key must be refused";
    } catch (const DbError& e) {
        // Rows are numbered from 1 in the recordset, so the added row after the three that were
        // read is row 4.
        EXPECT_EQ(e.row(), 4);
        EXPECT_TRUE(e.databaseText().contains("UNIQUE", Qt::CaseInsensitive)) << e.databaseText().toStdString();
    }
    // The change to county 1 was valid, yet it is undone with the refused insert, so the table is
    // never left half saved.
    EXPECT_EQ(stored("AMOUNT", 2003, 1).toDouble(), 10.5);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(rs.pendingCount(), 2);  // nothing is lost: the user can mend and save again
    // A failed writeBack must end its own transaction too, or later statements would run inside
    // one nobody commits.
    EXPECT_EQ(db->transactionDepth(), 0);
}

TEST_F(RecordsetTest, WriteBackWritesOnlyTheChangedColumnsOfChangedRows)
{
    // The trigger logs each UPDATE that reaches a row of ATT, even one that sets the same value
    // again, so needless writes become visible.
    db->executeScript(R"(
        CREATE TABLE WRITES (COUNTY_ID INTEGER, WHAT TEXT);
        CREATE TRIGGER ATT_WRITES AFTER UPDATE ON ATT BEGIN
            INSERT INTO WRITES VALUES (new.COUNTY_ID, 'update');
        END;
    )");
    Recordset rs = db->query("SELECT * FROM ATT WHERE FISCAL_YEAR = 2003 ORDER BY COUNTY_ID");
    db->execute("UPDATE ATT SET NAME = 'Outside' WHERE COUNTY_ID = 3");  // another statement, after the read
    // The outside update above fired the trigger as well; clearing the log leaves only what
    // writeBack does.
    db->execute("DELETE FROM WRITES");
    rs.setValue("NAME", "Alder 2");
    rs.moveNext();
    rs.setValue("AMOUNT", QVariant());  // Null set to Null: nothing to write
    rs.setValue("NAME", "birch");       // the same text again
    rs.writeBack(*db);
    // Only county 1 is logged. County 2 was set to the values it already had, and county 3 was
    // never touched.
    EXPECT_EQ(db->scalar("SELECT group_concat(COUNTY_ID) FROM WRITES").toString(), "1");
    EXPECT_EQ(stored("NAME", 2003, 3).toString(), "Outside");  // a row held unchanged is not written over
    EXPECT_EQ(stored("NAME", 2003, 1).toString(), "Alder 2");
}

TEST_F(RecordsetTest, MixedChangesOverTwoTablesShareOneAction)
{
    db->execute("CREATE TABLE TRACK (ID INTEGER PRIMARY KEY, CODE TEXT DEFAULT 'new', N INTEGER)");
    db->execute("INSERT INTO TRACK VALUES (1, 'a', 1), (2, 'b', 2), (3, 'c', 3)");
    Recordset att = db->query("SELECT * FROM ATT ORDER BY FISCAL_YEAR, COUNTY_ID");
    Recordset track = db->query("SELECT * FROM TRACK ORDER BY ID");

    // Rows of one kind change different columns, so each needs its own statement.
    att.setValue("NAME", "Cedar 2");    // 2002/1
    att.moveNext();
    att.setValue("AMOUNT", 11.0);       // 2003/1
    att.moveNext();
    att.deleteCurrent();                // 2003/2
    // deleteCurrent leaves the position on the row that followed, so this sets 2003/3 without a
    // moveNext.
    att.setValue("NAME", "Third");      // 2003/3
    att.setValue("AMOUNT", 3.0);
    att.addNew();
    att.setValue("FISCAL_YEAR", 2004);
    att.setValue("COUNTY_ID", 1);
    att.setValue("NAME", "New");
    // Kept to check after the save that the position still points to this row.
    const int addedAt = att.absolutePosition();

    track.moveLast();
    track.setValue("N", 30);            // 3
    track.moveFirst();
    track.deleteCurrent();              // 1
    track.addNew();                     // no CODE: the column's default applies
    track.setValue("ID", 4);
    track.setValue("N", 4);
    track.addNew();
    track.setValue("ID", 5);
    track.setValue("CODE", "e");
    track.addNew();
    track.setValue("ID", 6);

    {
        // Each writeBack runs inside this outer transaction, so both tables are saved together;
        // without the commit, leaving the block would undo both.
        tv::Transaction action(*db);
        att.writeBack(*db);
        track.writeBack(*db);
        action.commit();
    }
    // Null prints as '-', as for the AMOUNT never set on 2004/1. The untouched 7 prints as 7.0
    // because the column is a DOUBLE.
    EXPECT_EQ(db->scalar("SELECT group_concat(FISCAL_YEAR || '/' || COUNTY_ID || ':' || ifnull(NAME, '-') || ':' "
                         "|| ifnull(AMOUNT, '-'), ' ') FROM (SELECT * FROM ATT ORDER BY FISCAL_YEAR, COUNTY_ID)")
                  .toString(),
              "2002/1:Cedar 2:7.0 2003/1:Alder:11.0 2003/3:Third:3.0 2004/1:New:-");
    // Row 6 shows the default 'new' because its CODE was never set: a column left alone on an
    // added row must stay out of the INSERT, as an explicit Null would override the default.
    EXPECT_EQ(db->scalar("SELECT group_concat(ID || ':' || ifnull(CODE, '-') || ':' || ifnull(N, '-'), ' ') "
                         "FROM (SELECT * FROM TRACK ORDER BY ID)")
                  .toString(),
              "2:b:2 3:c:30 4:new:4 5:e:- 6:new:-");
    EXPECT_FALSE(att.hasPendingChanges());
    EXPECT_FALSE(track.hasPendingChanges());
    // Writing back keeps the current row, though a row before it went.
    EXPECT_EQ(att.absolutePosition(), addedAt);
    EXPECT_EQ(att.value("NAME").toString(), "New");
    EXPECT_EQ(db->transactionDepth(), 0);

    // A refused row in the second table: its batch is undone and kept; the row is named.
    track.moveFirst();
    track.setValue("N", 20);
    track.moveLast();
    // The row was saved with ID 6, and row 3 already exists.
    track.setValue("ID", 3);  // now collides with another row's key
    try {
        track.writeBack(*db);
        FAIL() << "a duplicate key must be refused";
    } catch (const DbError& e) {
        // Row 1 is gone, leaving 2, 3, 4, 5 and 6, so the last row is the fifth.
        EXPECT_EQ(e.row(), 5);
    }
    EXPECT_EQ(db->scalar("SELECT N FROM TRACK WHERE ID = 2").toInt(), 2);
    EXPECT_EQ(track.pendingCount(), 2);
    // Changing a key means finding the stored row by its old value: the update must look for ID 6
    // and set 7, and the list below accordingly has a 7 and no 6.
    track.setValue("ID", 7);  // mended, the same recordset saves
    track.writeBack(*db);
    EXPECT_EQ(db->scalar("SELECT group_concat(ID || ':' || ifnull(N, '-'), ' ') FROM (SELECT * FROM TRACK ORDER BY ID)")
                  .toString(),
              "2:20 3:30 4:4 5:- 7:-");
}

TEST_F(RecordsetTest, RowChangedSinceReadIsRefused)
{
    Recordset rs = db->query("SELECT * FROM ATT WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 1");
    db->execute("DELETE FROM ATT WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 1");
    rs.setValue("AMOUNT", 5.0);
    // The update finds no row with this key. That counts as a refusal, not as a silent success,
    // and the row is not inserted again.
    EXPECT_THROW(rs.writeBack(*db), DbError);
    EXPECT_EQ(count("COUNTY_ID = 1 AND FISCAL_YEAR = 2003"), 0);
}

TEST_F(RecordsetTest, JoinedColumnsAreNotWrittenToTheBaseTable)
{
    Recordset rs = db->query("SELECT a.*, l.LEA_NAME FROM ATT a JOIN LEA l ON l.COUNTY_ID = a.COUNTY_ID "
                             "WHERE a.FISCAL_YEAR = 2003 AND a.COUNTY_ID = 1");
    EXPECT_EQ(rs.sourceTable(), "ATT");
    // Setting a column of the joined table is allowed in memory, but writeBack leaves it out,
    // because it belongs to LEA and not to the source table ATT.
    rs.setValue("LEA_NAME", "Renamed");
    rs.setValue("NAME", "Changed");
    rs.writeBack(*db);
    EXPECT_EQ(stored("NAME", 2003, 1).toString(), "Changed");
    EXPECT_EQ(db->scalar("SELECT LEA_NAME FROM LEA WHERE COUNTY_ID = 1").toString(), "North");
}

TEST_F(RecordsetTest, WriteBackNeedsAPrimaryKey)
{
    db->execute("CREATE TABLE NOKEY (A INTEGER, B TEXT)");
    db->execute("INSERT INTO NOKEY VALUES (1, 'x')");
    Recordset rs = db->query("SELECT * FROM NOKEY");
    rs.setValue("B", "y");
    // Editing is accepted, but without a key no single row can be named in an UPDATE, so the save
    // is refused before anything changes.
    EXPECT_THROW(rs.writeBack(*db), DbError);
    EXPECT_EQ(db->scalar("SELECT B FROM NOKEY").toString(), "x");
}

TEST_F(RecordsetTest, LiveRecordsetWritesThrough)
{
    // The last argument makes the recordset live: edits go to the table on update() or on leaving
    // the row, with no writeBack.
    Recordset rs = Recordset::open(*db, "SELECT * FROM ATT WHERE FISCAL_YEAR = 2003 ORDER BY COUNTY_ID", {}, true);
    rs.setValue("NAME", "Live");
    rs.update();
    EXPECT_EQ(stored("NAME", 2003, 1).toString(), "Live");
    rs.moveNext();
    rs.setValue("NAME", "Moved off");
    rs.moveNext();  // leaving an edited row writes it, as ADO does
    EXPECT_EQ(stored("NAME", 2003, 2).toString(), "Moved off");
    // A live delete needs no update() call; the row leaves the table and the view at once.
    rs.deleteCurrent();
    EXPECT_EQ(count("COUNTY_ID = 3 AND FISCAL_YEAR = 2003"), 0);
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(RecordsetTest, RefusedLiveDeleteLeavesTheRowAsItWas)
{
    // The trigger makes SQLite refuse the delete of the first row, whichever way it is asked for.
    db->execute("CREATE TRIGGER KEEP_ALDER BEFORE DELETE ON ATT WHEN old.NAME = 'Alder' "
                "BEGIN SELECT RAISE(ABORT, 'Alder stays'); END");
    Recordset rs = Recordset::open(*db, "SELECT * FROM ATT WHERE FISCAL_YEAR = 2003 ORDER BY COUNTY_ID", {}, true);
    EXPECT_THROW(rs.deleteCurrent(), DbError);
    // The fault: the row stayed marked deleted: counted as a pending change and never written again.
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.pendingCount(), 0);
    EXPECT_EQ(rs.value("NAME").toString(), "Alder");
    // The row must still be editable after the refusal, and its change must reach the table.
    rs.setValue("AMOUNT", 2.5);
    rs.update();
    EXPECT_EQ(stored("AMOUNT", 2003, 1).toDouble(), 2.5);
    EXPECT_EQ(db->transactionDepth(), 0);
}

TEST_F(RecordsetTest, DeletingKeepsTheViewAndPendingRowsInStep)
{
    // Without a sort the view drops the deleted entry in place; with one it is rebuilt.
    for (const char* sort : {"", "COUNTY_ID DESC"}) {
        SCOPED_TRACE(sort);
        // Removes the 2004 rows saved by the first pass; the second pass adds the same keys again
        // and would otherwise be refused.
        db->execute("DELETE FROM ATT WHERE FISCAL_YEAR = 2004");
        Recordset rs = db->query("SELECT * FROM ATT WHERE FISCAL_YEAR = 2003 ORDER BY COUNTY_ID");
        for (int county : {7, 8, 9}) {
            rs.addNew();
            rs.setValue("FISCAL_YEAR", 2004);
            rs.setValue("COUNTY_ID", county);
        }
        rs.setSort(sort);
        rs.moveFirst();
        ASSERT_TRUE(rs.find("COUNTY_ID = 8"));
        rs.deleteCurrent();  // an added row: it goes at once, and later rows move up
        // The position moves to the row after the deleted 8, which is 9 in stored order and 7 when
        // sorted downwards.
        EXPECT_EQ(rs.value("COUNTY_ID").toInt(), *sort ? 7 : 9);
        // County 2 lies behind the current 9 in stored order but ahead of the current 7 in the
        // descending one, so the search runs backwards in the first pass and forwards in the
        // second.
        ASSERT_TRUE(rs.find("COUNTY_ID = 2", 0, *sort != 0));
        rs.deleteCurrent();
        EXPECT_EQ(rs.recordCount(), 4);
        // Two added rows, 7 and 9, and the delete of county 2. The added 8 was never stored, so
        // deleting it leaves nothing to write.
        EXPECT_EQ(rs.pendingCount(), 3);
        QStringList seen;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            seen << rs.value("COUNTY_ID").toString();
        EXPECT_EQ(seen.join(","), *sort ? "9,7,3,1" : "1,3,7,9");
        rs.writeBack(*db);
        EXPECT_EQ(db->scalar("SELECT group_concat(COUNTY_ID) FROM (SELECT COUNTY_ID FROM ATT "
                             "WHERE FISCAL_YEAR = 2004 ORDER BY 1)").toString(), "7,9");
        EXPECT_EQ(count("FISCAL_YEAR = 2003 AND COUNTY_ID = 2"), 0);
        // Puts back the row deleted above, so the second pass starts from the same 2003 rows.
        db->execute("INSERT INTO ATT VALUES (2003, 2, 'birch', NULL, NULL, 0)");
    }
}

// An empty string among the expected names is the real name of row 2003/3, not a missing result.
struct FilterCase {
    const char* filter;
    QStringList names;  // in stored order
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter; without
// it, it would print the raw bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << '"' << c.filter << '"';
}

// Joins the seeded database with a parameter, so each filter runs on fresh tables.
class RecordsetFilterTest : public RecordsetTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RecordsetFilterTest, FiltersRows)
{
    Recordset rs = db->query("SELECT * FROM ATT ORDER BY FISCAL_YEAR DESC, COUNTY_ID");
    rs.setFilter(QString::fromUtf8(GetParam().filter));
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.value("NAME").toString();
    EXPECT_EQ(names, GetParam().names) << GetParam().filter;
}

// A comparison with Null does not match: birch has no AMOUNT and fails "AMOUNT > 5", and only
// Alder has a date to compare. LIKE takes both * and % for a run of characters, dates stand
// between # signs, and an empty filter shows all rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsetFilterTest,
    ::testing::Values(FilterCase{"COUNTY_ID = 1", {"Alder", "Cedar"}},
                      FilterCase{"name = 'BIRCH'", {"birch"}},  // text compares without case, as Jet does
                      FilterCase{"AMOUNT > 5 AND FISCAL_YEAR = 2003", {"Alder"}},
                      FilterCase{"AMOUNT IS NULL OR AMOUNT = 0", {"birch", ""}},
                      FilterCase{"NOT (COUNTY_ID <> 3)", {""}},
                      FilterCase{"NAME LIKE 'c*'", {"Cedar"}},
                      FilterCase{"NAME LIKE '%r%'", {"Alder", "birch", "Cedar"}},
                      FilterCase{"CHANGED >= #2003-10-01#", {"Alder"}},
                      FilterCase{"FISCAL_YEAR <= 2002", {"Cedar"}},
                      FilterCase{"", {"Alder", "birch", "", "Cedar"}}));

TEST_F(RecordsetTest, BadFilterIsRefused)
{
    Recordset rs = db->query("SELECT * FROM ATT");
    // In turn a missing value, an open quote, an open bracket and an unknown column. Each is
    // refused when the filter is set, not later while moving through rows.
    for (const char* bad : {"COUNTY_ID =", "COUNTY_ID = 'x", "(COUNTY_ID = 1", "NOSUCH = 1"})
        EXPECT_THROW(rs.setFilter(QString::fromUtf8(bad)), DbError) << bad;
}

TEST_F(RecordsetTest, SortsAndFinds)
{
    Recordset rs = db->query("SELECT * FROM ATT");
    // The year decides first, so Cedar of 2002 leads; within 2003 the names run downwards and the
    // empty one comes last.
    rs.setSort("FISCAL_YEAR ASC, NAME DESC");
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.value("NAME").toString();
    EXPECT_EQ(names, (QStringList{"Cedar", "birch", "Alder", ""}));
    EXPECT_THROW(rs.setSort("NOSUCH"), DbError);
    // Names quoted as an ORDER BY text has them (the key order of a table is built that way).
    rs.setSort(R"("FISCAL_YEAR", [name] desc)");
    names.clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.value("NAME").toString();
    EXPECT_EQ(names, (QStringList{"Cedar", "birch", "Alder", ""}));
    EXPECT_THROW(rs.setSort(R"("NAME)"), DbError);

    rs.moveFirst();
    // Cedar, the current row, is itself county 1, so a start offset of 1 is needed to reach Alder,
    // third in the sorted view.
    EXPECT_TRUE(rs.find("COUNTY_ID = 1", 1));  // skips the current row
    EXPECT_EQ(rs.value("NAME").toString(), "Alder");
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_FALSE(rs.find("COUNTY_ID = 9"));
    // A failed search does not stay on the old row: it leaves the position past the end, so check
    // the result before reading values.
    EXPECT_TRUE(rs.eof());
}

TEST_F(RecordsetTest, FilterDoesNotLoseHiddenChanges)
{
    Recordset rs = db->query("SELECT * FROM ATT ORDER BY FISCAL_YEAR, COUNTY_ID");
    rs.setValue("NAME", "Changed 2002");
    rs.setFilter("FISCAL_YEAR = 2003");
    EXPECT_EQ(rs.recordCount(), 3);
    // The changed 2002 row is hidden by the filter, which limits the view and the count but not
    // what is saved.
    rs.writeBack(*db);
    EXPECT_EQ(stored("NAME", 2002, 1).toString(), "Changed 2002");
}

TEST_F(RecordsetTest, TransactionGuardRollsBackUnlessCommitted)
{
    {
        tv::Transaction outer(*db);
        db->execute("DELETE FROM ATT WHERE COUNTY_ID = 1");
        {
            tv::Transaction inner(*db);
            db->execute("DELETE FROM ATT");
            // inner not committed: only its delete is undone
        }
        // The outer delete took both county 1 rows, leaving two. The inner guard undid only its
        // own delete, so those two are back while the outer delete still holds.
        EXPECT_EQ(count(), 2);
        // outer not committed either
    }
    EXPECT_EQ(count(), 4);
    {
        tv::Transaction tx(*db);
        db->execute("DELETE FROM ATT WHERE COUNTY_ID = 3");
        tx.commit();
    }
    EXPECT_EQ(count(), 3);
}

TEST_F(RecordsetTest, StatementsTakeBoundValuesOnly)
{
    const QString hostile = "x'); DROP TABLE ATT; --";
    db->execute("UPDATE ATT SET NAME = ? WHERE COUNTY_ID = ?", {hostile, 3});
    // The text comes back whole, because a bound value is stored as data and never read as SQL.
    EXPECT_EQ(stored("NAME", 2003, 3).toString(), hostile);
    // SQLite itself treats an unbound parameter as Null, which here would blank every name, so the
    // count of values is checked first.
    EXPECT_THROW(db->execute("UPDATE ATT SET NAME = ?", {}), DbError);       // value missing
    // SQLite prepares only the first statement of a text and hands back the rest, so running it as
    // is would empty ATT and skip LEA. The count of 4 at the end shows that nothing ran.
    EXPECT_THROW(db->execute("DELETE FROM ATT; DELETE FROM LEA"), DbError);  // one statement only
    // The statements kept for reuse are reset, so none holds the file. The fault: the refused
    // statement stayed prepared, so closing the connection failed and leaked it.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db->handle(), nullptr); s; s = sqlite3_next_stmt(db->handle(), s)) {
        EXPECT_STRNE(sqlite3_sql(s), "DELETE FROM ATT; DELETE FROM LEA");
        EXPECT_FALSE(sqlite3_stmt_busy(s)) << sqlite3_sql(s);
    }
    EXPECT_EQ(count(), 4);
}

// A statement run again is not prepared again: the connection keeps it, reset after each use,
// and reads its columns afresh once the schema changed under it.
TEST_F(RecordsetTest, AStatementRunAgainIsPreparedOnceAndFollowsSchemaChanges)
{
    const QString sql = "SELECT * FROM ATT WHERE COUNTY_ID = ?";
    const QByteArray text = sql.toUtf8();
    // Looks through the statements SQLite holds open on this connection for the one with exactly
    // this text, and expects to find it once.
    const auto kept = [&] {
        int found = 0;
        sqlite3_stmt* kept = nullptr;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db->handle(), nullptr); s; s = sqlite3_next_stmt(db->handle(), s))
            if (text == sqlite3_sql(s)) {
                ++found;
                kept = s;
            }
        EXPECT_EQ(found, 1);
        return kept;
    };
    // County 1 has a row in each of two years, the others one row each.
    for (int county = 1; county <= 3; ++county)
        EXPECT_EQ(db->query(sql, {county}).recordCount(), county == 1 ? 2 : 1);
    sqlite3_stmt* s = kept();
    ASSERT_NE(s, nullptr);
    // The counter belongs to one prepared statement, so 3 means that all three queries ran on the
    // same one. The last argument, 0, reads it without resetting it.
    EXPECT_EQ(sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0), 3);
    EXPECT_FALSE(sqlite3_stmt_busy(s));

    // SELECT * now yields one column more than when the statement was prepared, so field details
    // remembered from earlier runs would no longer fit.
    db->execute("ALTER TABLE ATT ADD COLUMN NOTE TEXT(10)");
    db->execute("UPDATE ATT SET NOTE = 'n' || COUNTY_ID");
    Recordset rs = db->query(sql, {2});
    ASSERT_TRUE(rs.hasField("NOTE"));
    EXPECT_EQ(rs.value("NOTE").toString(), "n2");
    EXPECT_EQ(rs.field(rs.fieldIndex("NOTE")).baseTable, "ATT");
    // Called for the check inside it: after the schema change there is still exactly one such
    // statement.
    kept();
    // A refused run leaves the kept statement reset, so the next run starts afresh.
    EXPECT_THROW(db->query(sql, {}), DbError);
    EXPECT_EQ(db->query(sql, {3}).value("NOTE").toString(), "n3");
}

TEST(ConnectionTest, RefusesMissingAndForeignFiles)
{
    QTemporaryDir dir;
    Connection missing(QDir(dir.path()).filePath("none.db"));
    EXPECT_THROW(missing.open(), DbError);
    // A failed open must leave the connection closed, not half open.
    EXPECT_FALSE(missing.isOpen());

    const QString junk = QDir(dir.path()).filePath("junk.db");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    // Closing writes out the buffered bytes, so the open below sees the whole file.
    f.close();
    Connection foreign(junk);
    EXPECT_THROW(foreign.open(), DbError);
    EXPECT_FALSE(foreign.isOpen());
}

} // namespace
