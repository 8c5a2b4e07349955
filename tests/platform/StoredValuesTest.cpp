#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using tv::Connection;
using tv::DbError;

namespace {

class StoredValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<Connection>(QDir(dir.path()).filePath("t.db"));
        db->open(true);
        // No declared type, so SQLite keeps each value in the class it was bound with.
        db->execute("CREATE TABLE V (ID INTEGER PRIMARY KEY, X)");
    }

    // The stored class and the value as an SQL literal.
    std::pair<QString, QString> stored(int id)
    {
        const tv::Recordset rs = db->query("SELECT typeof(X), quote(X) FROM V WHERE ID = ?", {id});
        return {rs.storedValue(0, 0).toString(), rs.storedValue(0, 1).toString()};
    }

    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
};

// One statement run once and a statement prepared for many rows bind through the same code;
// each value kind must be stored the same way by both.
TEST_F(StoredValuesTest, BothStatementKindsStoreEachValueKindAlike)
{
    const struct {
        const char* what;
        QVariant value;
        const char* storedClass;
        const char* literal;
    } cases[] = {
        {"null", QVariant(), "null", "NULL"},
        {"a figure holding none", QVariant(QMetaType(QMetaType::Double)), "null", "NULL"},
        {"a whole number holding none", QVariant(QMetaType(QMetaType::LongLong)), "null", "NULL"},
        {"int", 7, "integer", "7"},
        {"long long", qlonglong(1) << 40, "integer", "1099511627776"},
        {"unsigned", 4000000000u, "integer", "4000000000"},
        {"double", 2.5, "real", "2.5"},
        {"true is Jet's -1", true, "integer", "-1"},
        {"false", false, "integer", "0"},
        {"date", QDate(2003, 9, 2), "text", "'2003-09-02T00:00:00'"},
        {"date and time", QDateTime(QDate(2003, 10, 15), QTime(8, 30)), "text", "'2003-10-15T08:30:00'"},
        {"text", QStringLiteral("O'Brien"), "text", "'O''Brien'"},
        {"empty text is not null", QStringLiteral(""), "text", "''"},
        {"bytes", QByteArray("\x01\xff", 2), "blob", "X'01FF'"},
    };
    tv::PreparedStatement prepared(*db, "INSERT INTO V (ID, X) VALUES (?, ?)");
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::pair<QString, QString> expected{c.storedClass, c.literal};
        db->execute("INSERT INTO V (ID, X) VALUES (?, ?)", {++id, c.value});
        EXPECT_EQ(stored(id), expected) << "run once";
        EXPECT_EQ(prepared.execute({++id, c.value}), 1);
        EXPECT_EQ(stored(id), expected) << "prepared";
    }
}

TEST_F(StoredValuesTest, BothStatementKindsRefuseAWrongNumberOfValues)
{
    tv::PreparedStatement prepared(*db, "INSERT INTO V (ID, X) VALUES (?, ?)");
    for (const QVariantList& values : {QVariantList{1}, QVariantList{1, 2, 3}}) {
        EXPECT_THROW(db->execute("INSERT INTO V (ID, X) VALUES (?, ?)", values), DbError);
        EXPECT_THROW(prepared.execute(values), DbError);
    }
    EXPECT_EQ(db->scalar("SELECT count(*) FROM V").toInt(), 0);
}

// A prepared statement's mark keeps its value, text bytes included, from run to run until it
// is bound anew, so a run over similar rows binds only what changed.
TEST_F(StoredValuesTest, AMarkKeepsItsValueUntilBoundAgain)
{
    tv::PreparedStatement prepared(*db, "INSERT INTO V (ID, X) VALUES (?, ?)");
    prepared.bind(2, QStringLiteral("kept text"));
    for (int id = 1; id <= 3; ++id) {
        prepared.bind(1, id);
        EXPECT_EQ(prepared.execute(), 1);
    }
    prepared.bind(1, 4);
    prepared.bind(2, QStringLiteral("Zo\u00eb"));
    prepared.execute();
    prepared.bind(1, 5);
    prepared.bind(2, QVariant());
    prepared.execute();
    prepared.execute({6, QStringLiteral("all at once")});
    prepared.bind(1, 7);
    prepared.execute();
    const std::pair<QString, QString> kept{"text", "'kept text'"};
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(stored(id), kept) << id;
    EXPECT_EQ(stored(4), std::make_pair(QStringLiteral("text"), QStringLiteral("'Zo\u00eb'")));
    EXPECT_EQ(stored(5), std::make_pair(QStringLiteral("null"), QStringLiteral("NULL")));
    EXPECT_EQ(stored(7), std::make_pair(QStringLiteral("text"), QStringLiteral("'all at once'")));
    EXPECT_THROW(prepared.bind(3, 1), DbError);
}

// A value is read as its column's declared type, whatever class SQLite stored it in; a row
// read by a query and a single value read by scalar() agree.
TEST_F(StoredValuesTest, ValuesReadAsTheirDeclaredType)
{
    const struct {
        const char* declared;
        const char* literal;
        QVariant expected;
    } cases[] = {
        {"INTEGER", "2.7", qlonglong(2)},
        {"SMALLINT", "'7'", qlonglong(7)},
        {"INTEGER", "'12x'", QStringLiteral("12x")},
        {"DOUBLE", "3", 3.0},
        {"DOUBLE", "'abc'", QStringLiteral("abc")},
        {"CURRENCY", "5", 5.0},
        {"YESNO", "-1", -1},
        {"DATETIME", "'2003-10-15T08:30:00'", QDateTime(QDate(2003, 10, 15), QTime(8, 30))},
        {"DATETIME", "'not a date'", QStringLiteral("not a date")},
        {"TEXT(10)", "'abc'", QStringLiteral("abc")},
        {"TEXT(10)", "''", QStringLiteral("")},
        {"TEXT(10)", "NULL", QVariant()},
        {"BLOB", "X'01FF'", QByteArray("\x01\xff", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 holding %2").arg(c.declared, c.literal).toStdString());
        db->execute("DROP TABLE IF EXISTS R");
        db->execute(QStringLiteral("CREATE TABLE R (ID INTEGER PRIMARY KEY, X %1)").arg(c.declared));
        db->execute(QStringLiteral("INSERT INTO R VALUES (1, %1)").arg(c.literal));
        const tv::Recordset rs = db->query("SELECT X FROM R");
        ASSERT_EQ(rs.storedRowCount(), 1);
        const QVariant read = rs.storedValue(0, 0);
        EXPECT_EQ(read.typeId(), c.expected.typeId()) << read.typeName();
        EXPECT_EQ(read, c.expected);
        const QVariant single = db->scalar("SELECT X FROM R");
        EXPECT_EQ(single.typeId(), c.expected.typeId()) << single.typeName();
        EXPECT_EQ(single, c.expected);
    }
}

// Rows come back whole and in order, each with every column, however many there are.
TEST_F(StoredValuesTest, ManyRowsComeBackWholeAndInOrder)
{
    db->execute("CREATE TABLE W (ID INTEGER PRIMARY KEY, A DOUBLE, B TEXT, C INTEGER)");
    tv::PreparedStatement insert(*db, "INSERT INTO W VALUES (?, ?, ?, ?)");
    const int rows = 3000;
    {
        tv::Transaction tx(*db);
        for (int i = 0; i < rows; ++i)
            insert.execute({i, i / 4.0, i % 3 ? QVariant(QStringLiteral("r%1").arg(i)) : QVariant(), i * 7});
        tx.commit();
    }
    const tv::Recordset rs = db->query("SELECT * FROM W ORDER BY ID");
    ASSERT_EQ(rs.storedRowCount(), rows);
    ASSERT_EQ(rs.recordCount(), rows);
    for (int i = 0; i < rows; i += 97) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs.storedValue(i, 0), QVariant(qlonglong(i)));
        EXPECT_EQ(rs.storedValue(i, 1), QVariant(i / 4.0));
        EXPECT_EQ(rs.storedValue(i, 2), i % 3 ? QVariant(QStringLiteral("r%1").arg(i)) : QVariant());
        EXPECT_EQ(rs.storedValue(i, 3), QVariant(qlonglong(i * 7)));
    }
}

} // namespace

namespace {

// A prepared statement keeps the bytes of the texts it binds for SQLite to read in place: each
// run must store its own texts, however their lengths and kinds change from run to run, and a
// query run again with other texts must find by them.
TEST_F(StoredValuesTest, APreparedStatementStoresEachRunsOwnTexts)
{
    db->execute("CREATE TABLE T (ID INTEGER PRIMARY KEY, A TEXT, B TEXT)");
    const QVariant none;
    const QVector<std::pair<QVariant, QVariant>> runs{
        {QStringLiteral("a long text that holds many characters"), QStringLiteral("short")},
        {QStringLiteral("b"), QStringLiteral("a longer one than before")},
        {QStringLiteral("Año"), QStringLiteral("€ “q”")},
        {QStringLiteral(""), none},
        {none, QStringLiteral("x")},
        {QStringLiteral("cc"), 12},
        {QString(500, QLatin1Char('z')), QStringLiteral("é")},
        {QStringLiteral("d"), QStringLiteral("")},
    };
    tv::PreparedStatement insert(*db, "INSERT INTO T VALUES (?, ?, ?)");
    for (int i = 0; i < runs.size(); ++i)
        ASSERT_EQ(insert.execute({i, runs[i].first, runs[i].second}), 1);
    tv::PreparedStatement find(*db, "SELECT ID FROM T WHERE A = ? AND B = ?");
    for (int i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        const tv::Recordset rs = db->query("SELECT A, B, typeof(A), typeof(B) FROM T WHERE ID = ?", {i});
        ASSERT_EQ(rs.storedRowCount(), 1);
        EXPECT_EQ(rs.storedValue(0, 0).toString(), runs[i].first.toString());
        EXPECT_EQ(rs.storedValue(0, 0).isNull(), runs[i].first.isNull());
        EXPECT_EQ(rs.storedValue(0, 1).toString(), runs[i].second.toString());
        EXPECT_EQ(rs.storedValue(0, 1).isNull(), runs[i].second.isNull());
        if (runs[i].first.isNull() || runs[i].second.isNull())
            continue;
        QVector<qint64> found;
        find.forEachRow({runs[i].first, runs[i].second}, [&](const QVariantList& row) { found << row[0].toLongLong(); });
        EXPECT_EQ(found, QVector<qint64>{i});
        EXPECT_TRUE(find.hasRow({runs[i].first, runs[i].second}));
        EXPECT_FALSE(find.hasRow({runs[i].first, QStringLiteral("none such")}));
    }
}

} // namespace
