/*
 * Checks the data access layer against a small order table that is built afresh for each test. The
 * tests pass no connection to clsDataAccess or clsTableCols: both reach the table through the
 * shared owner gAdoUtils, while db.connection() serves for set-up and for reading results back.
 * Writes are confirmed by a fresh query or count, not by the recordset or return value alone. One
 * test retargets the shared owner and replaces a static default, so it has to put that default
 * back before it ends.
 */
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsTableCols.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class DataAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests count on these rows: two of 2003 and one of 2002, AT null in all three, SEEN
        // set only for school 1. The primary key names its columns in another order than the table
        // does, so a test can tell key order from column order.
        db.connection().executeScript(R"(
            CREATE TABLE T_ORDER (SCHOOL_ID INTEGER, FISCAL_YEAR SMALLINT, AMOUNT DECIMAL(12,2),
                                  NOTE TEXT(30), SEEN YESNO, AT DATETIME, PRIMARY KEY (FISCAL_YEAR, SCHOOL_ID));
            CREATE INDEX T_ORDER_NOTE ON T_ORDER (NOTE);
            CREATE TABLE T_NOKEY (A INTEGER);
            INSERT INTO T_ORDER VALUES (1, 2003, 10, 'one', -1, NULL), (2, 2003, 20, 'two', 0, NULL),
                                       (3, 2002, 30, 'three', 0, NULL);
        )");
    }

    tvtest::TestDatabase db;
};

TEST_F(DataAccessTest, RoundTripThroughTheSharedConnection)
{
    clsDataAccess da;
    tv::Recordset rs = da.GetRecordset("SELECT * FROM T_ORDER WHERE FISCAL_YEAR = ? ORDER BY SCHOOL_ID", {2003});
    ASSERT_EQ(rs.recordCount(), 2);
    // The recordset starts on its first row, so this edits school 1; moveLast then puts school 2
    // under deleteCurrent. The added row leaves AMOUNT unset, which has to arrive as null.
    rs.setValue("AMOUNT", 11.25);
    rs.moveLast();
    rs.deleteCurrent();
    rs.addNew();
    rs.setValue("SCHOOL_ID", 9);
    rs.setValue("FISCAL_YEAR", 2003);
    da.SubmitRecordset(rs);
    tv::Recordset check = da.GetRecordset("SELECT SCHOOL_ID, AMOUNT FROM T_ORDER WHERE FISCAL_YEAR = 2003 ORDER BY 1");
    // Two rows less one deleted plus one added is two again, so the count alone proves little; the
    // values below tell the rows apart.
    ASSERT_EQ(check.recordCount(), 2);
    EXPECT_EQ(check.value("AMOUNT").toDouble(), 11.25);
    check.moveNext();
    EXPECT_EQ(check.value("SCHOOL_ID").toInt(), 9);
    EXPECT_TRUE(check.value("AMOUNT").isNull());
}

TEST_F(DataAccessTest, ZapTableChecksNamesAndBindsTheConditions)
{
    using Op = tv::Condition::Op;
    clsDataAccess da;
    EXPECT_TRUE(da.ZapTable("t_order", {{"fiscal_year", 2002}}));
    EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM T_ORDER").toInt(), 2);
    // The conditions are joined by AND: school 2 goes, and school 1 stays though its year matches.
    // Joined by OR, both would go.
    EXPECT_TRUE(da.ZapTable("T_ORDER", {{"FISCAL_YEAR", 2003}, {"SCHOOL_ID", 1, Op::NotEqual}}));
    EXPECT_EQ(db.connection().scalar("SELECT SCHOOL_ID FROM T_ORDER").toInt(), 1);

    // A hostile value is only a value; a name that is not a column is refused before anything runs.
    EXPECT_TRUE(da.ZapTable("T_ORDER", {{"NOTE", "x' OR '1'='1"}}));
    // Matching no row still returns true. Pasted into the statement as text, the value would have
    // matched this last row and deleted it.
    EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM T_ORDER").toInt(), 1);
    EXPECT_THROW(da.ZapTable("T_ORDER", {{"1=1 OR SCHOOL_ID", 1}}), tv::DbError);
    // A null can be matched for equality but has no order, so Less with a null is refused instead
    // of quietly matching nothing.
    EXPECT_THROW(da.ZapTable("T_ORDER", {{"AT", QVariant(), Op::Less}}), tv::DbError);
    EXPECT_THROW(da.ZapTable("T_ORDER; DROP TABLE T_NOKEY"), tv::DbError);
    EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM T_ORDER").toInt(), 1);

    EXPECT_TRUE(da.ZapTable("T_ORDER", {{"AT", QVariant()}}));  // a null is matched with IS NULL
    EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM T_ORDER").toInt(), 0);
    EXPECT_TRUE(db.connection().tableExists("T_NOKEY"));
}

TEST_F(DataAccessTest, AddTableCopiesColumnsAndOnlyThePrimaryKey)
{
    // Declared before the connection so that it is destroyed after it: the file is closed before
    // its folder is removed.
    QTemporaryDir other;
    tv::Connection target(QDir(other.path()).filePath("copy.db"));
    target.open(true);
    clsDataAccess().AddTable(target, "T_ORDER");
    const auto cols = target.columns("T_ORDER");
    ASSERT_EQ(cols.size(), 6);
    EXPECT_EQ(cols[2].declaredType, "DOUBLE");    // decimal becomes double
    EXPECT_EQ(cols[3].declaredType, "TEXT(30)");  // text keeps its length
    EXPECT_EQ(target.primaryKey("T_ORDER"), (QStringList{"FISCAL_YEAR", "SCHOOL_ID"}));
    // SQLite stores no SQL text for the index it makes itself for a primary key, so this counts
    // just those made by CREATE INDEX. A copied T_ORDER_NOTE would make it 1.
    EXPECT_EQ(target.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL").toInt(), 0);
    EXPECT_EQ(target.scalar("SELECT count(*) FROM T_ORDER").toInt(), 0);

    // Declared types are copied into the new table's statement. The fault: a type written as a
    // quoted text went in as SQL, and this one gave the copy a column the table does not have.
    db.connection().execute(R"(CREATE TABLE T_ODD (A 'INT, "EXTRA" TEXT', B DOUBLE PRECISION, C))");
    EXPECT_THROW(clsDataAccess().AddTable(target, "T_ODD"), tv::DbError);
    EXPECT_FALSE(target.tableExists("T_ODD"));
    // A type of two words is kept whole, a column without a type stays without one, and
    // NUMERIC(12, 2) becomes DOUBLE as DECIMAL does.
    db.connection().execute("CREATE TABLE T_PLAIN (B DOUBLE PRECISION, C, D NUMERIC(12, 2))");
    clsDataAccess().AddTable(target, "T_PLAIN");
    EXPECT_EQ(target.columns("T_PLAIN").value(0).declaredType, "DOUBLE PRECISION");
    EXPECT_EQ(target.columns("T_PLAIN").value(1).declaredType, "");
    EXPECT_EQ(target.columns("T_PLAIN").value(2).declaredType, "DOUBLE");
}

TEST_F(DataAccessTest, ConnectionOwnerReopensLazilyAndRetargets)
{
    clsMyAdoUtils& ado = *gAdoUtils;
    ado.CloseConn();
    ado.CloseConn();  // closing twice is harmless
    EXPECT_FALSE(ado.isOpen());
    // Conn opens the closed connection again by itself.
    EXPECT_EQ(ado.Conn().scalar("SELECT count(*) FROM T_ORDER").toInt(), 3);

    // A second owner has its own connection; closing it leaves the shared one open.
    clsMyAdoUtils second(db.path());
    second.Conn();
    second.CloseConn();
    EXPECT_TRUE(ado.isOpen());

    const QString copy = QDir(db.folder()).filePath("other.db");
    ASSERT_TRUE(QFile::copy(db.path(), copy));
    // Emptying the original after the copy was taken makes the count tell which file is open: 3 is
    // the copy, 0 the original.
    ado.Conn().execute("DELETE FROM T_ORDER");
    QString target = copy;
    ado.ResetMDBFile(target);
    // Retargeting closes the connection and leaves the opening to the next Conn.
    EXPECT_FALSE(ado.isOpen());
    EXPECT_EQ(ado.Conn().scalar("SELECT count(*) FROM T_ORDER").toInt(), 3);  // the copy, opened by Conn
    EXPECT_EQ(dataSourceOf(ado.ConnectionString), copy);

    clsMyAdoUtils::defaultDatabaseFile() = [&] { return db.path(); };
    QString empty;
    ado.ResetMDBFile(empty);
    EXPECT_EQ(empty, db.path());  // the caller's variable receives the default path
    EXPECT_EQ(ado.Conn().scalar("SELECT count(*) FROM T_ORDER").toInt(), 0);
    // The default outlives this test, and the function set above reads the fixture's db, which is
    // gone once the test ends.
    clsMyAdoUtils::defaultDatabaseFile() = [] { return gGlobalParam.MDBFile(); };
}

TEST_F(DataAccessTest, SchemaQueries)
{
    clsMyAdoUtils& ado = *gAdoUtils;
    clsTableCols cols;
    EXPECT_EQ(cols.getCols("t_order").Join(","), "SCHOOL_ID,FISCAL_YEAR,AMOUNT,NOTE,SEEN,AT");
    EXPECT_EQ(cols.getPKeys("T_ORDER").Join(","), "FISCAL_YEAR,SCHOOL_ID");
    // An unknown table gives an empty list, not an exception.
    EXPECT_EQ(cols.getCols("NO_SUCH_TABLE").Count(), 0);
    EXPECT_EQ(cols.getPKeys("T_NOKEY").Count(), 0);
    EXPECT_EQ(ado.getPKFields("T_NOKEY").Count(), 0);
    EXPECT_TRUE(ado.getTables().ContainData("t_order"));
    EXPECT_EQ(ado.getFields("T_ORDER").Count(), 6);

    // YESNO falls outside the three named kinds and gives OTHER; an empty table or column name
    // gives NA.
    struct Case { const char* table; const char* column; const char* expected; };
    for (const Case& c : {Case{"T_ORDER", "SCHOOL_ID", "NUMBER"}, Case{"T_ORDER", "AMOUNT", "NUMBER"},
                          Case{"T_ORDER", "NOTE", "STRING"}, Case{"T_ORDER", "AT", "DATE"},
                          Case{"T_ORDER", "SEEN", "OTHER"}, Case{"T_ORDER", "", "NA"}, Case{"", "NOTE", "NA"}})
        EXPECT_EQ(ado.getFieldDataType(c.table, c.column), c.expected) << c.table << "." << c.column;

    tv::Recordset rs = ado.Conn().query("SELECT NOTE, SEEN, AMOUNT * 2 AS TWICE FROM T_ORDER");
    EXPECT_EQ(clsMyAdoUtils::getFieldDataTypeNew(rs.field(0)), "STRING");
    EXPECT_EQ(clsMyAdoUtils::getFieldDataTypeNew(rs.field(1)), "OTHER");

    EXPECT_EQ(ado.Dlookup("DISTINCT NOTE", "T_ORDER", {{"SCHOOL_ID", 2}}).toString(), "two");
    // The year leaves schools 1 and 2, and SEEN = -1 leaves school 1, hence "one".
    EXPECT_EQ(ado.Dlookup("DISTINCT note", "t_order", {{"FISCAL_YEAR", 2003}, {"SEEN", -1}}).toString(), "one");
    // No matching row gives an invalid QVariant, which a caller can test for with isValid.
    EXPECT_FALSE(ado.Dlookup("DISTINCT NOTE", "T_ORDER", {{"SCHOOL_ID", 99}}).isValid());
    // The table, the looked-up column and the condition's column are each checked as names, and
    // each bad one throws.
    EXPECT_THROW(ado.Dlookup("DISTINCT NOTE", "T_ORDER x; --", {}), tv::DbError);
    EXPECT_THROW(ado.Dlookup("DISTINCT NOSUCH", "T_ORDER", {}), tv::DbError);
    EXPECT_THROW(ado.Dlookup("DISTINCT NOTE", "T_ORDER", {{"SCHOOL_ID = 2 OR 1", 1}}), tv::DbError);
}

TEST_F(DataAccessTest, LiveRecordsetFromTheOwnerWritesThrough)
{
    tv::Recordset rs = gAdoUtils->getNewRecordSet("SELECT * FROM T_ORDER WHERE SCHOOL_ID = ?", {1});
    ASSERT_FALSE(rs.eof());
    rs.setValue("NOTE", "uno");
    // update writes the current row at once, without SubmitRecordset; the lookup below reads it
    // back with a query of its own.
    rs.update();
    EXPECT_EQ(gAdoUtils->Dlookup("DISTINCT NOTE", "T_ORDER", {{"SCHOOL_ID", 1}}).toString(), "uno");
}

TEST_F(DataAccessTest, JetFunctionsAreAvailableInQueries)
{
    tv::Connection& c = db.connection();
    EXPECT_EQ(c.scalar("SELECT Nz(NULL, 7)").toInt(), 7);
    EXPECT_EQ(c.scalar("SELECT Nz(NULL)").toInt(), 0);
    // An empty string is not null, so the fallback 7 is not used.
    EXPECT_EQ(c.scalar("SELECT Nz('', 7)").toString(), "");
    EXPECT_EQ(c.scalar("SELECT IIf(1 > 0, 'yes', 'no')").toString(), "yes");
    EXPECT_EQ(c.scalar("SELECT Mid('ABCDEF', 2, 3)").toString(), "BCD");
    // Str keeps the first place for the sign: a space for 5, the minus for -5.
    EXPECT_EQ(c.scalar("SELECT Str(5)").toString(), " 5");
    EXPECT_EQ(c.scalar("SELECT Str(-5)").toString(), "-5");
    EXPECT_EQ(c.scalar("SELECT Val('12abc')").toDouble(), 12.0);
    EXPECT_EQ(c.scalar("SELECT CStr(1234.5)").toString(), "1234.5");
    // The part after the semicolon formats negatives and supplies the parentheses in place of the
    // minus sign.
    EXPECT_EQ(c.scalar("SELECT Format(-1234.5, '#,##0.00;(#,##0.00)')").toString(), "(1,234.50)");
    EXPECT_EQ(c.scalar("SELECT Format(1, '00000000')").toString(), "00000001");
}

} // namespace
