#include "platform/ShapedRecordset.h"
#include "platform/VbFormat.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using tv::DbError;
using tv::Recordset;
using tv::ShapedRecordset;

namespace {

using Row = QVector<QVariant>;
const QVariant kNull;

Recordset rowsOf(const QStringList& names, const QVector<Row>& rows, tv::FieldType type = tv::FieldType::Unknown)
{
    Recordset rs = tvtest::makeRecordset(names, type);
    for (const Row& r : rows)
        rs.appendStoredRow(r);
    rs.moveFirst();
    return rs;
}

// A level as text, one "a|b|c" line per row, Null as "~".
QStringList levelText(const ShapedRecordset& s, int level)
{
    QStringList out;
    for (int r = 0; r < s.rowCount(level); ++r) {
        QStringList cells;
        for (int f = 0; f < s.fields(level).size(); ++f) {
            const QVariant v = s.value(level, r, f);
            cells << (v.isNull() || !v.isValid() ? QStringLiteral("~") : vb::CStr(v));
        }
        out << cells.join('|');
    }
    return out;
}

QStringList recordsetText(const Recordset& source)
{
    Recordset rs = source;
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int f = 0; f < rs.fieldCount(); ++f) {
            const QVariant v = rs.value(f);
            cells << (v.isNull() || !v.isValid() ? QStringLiteral("~") : vb::CStr(v));
        }
        out << cells.join('|');
    }
    return out;
}

QList<int> chapterOf(const ShapedRecordset& s, int level, int row)
{
    const QVector<int>& c = s.children(level, row);
    return QList<int>(c.begin(), c.end());
}

// Status-like rows: LEA name, form, record count. Not ordered by LEA.
Recordset statusRows()
{
    return rowsOf({"LEA", "FORM_NO", "NUM_RECORD"},
                  {{"Larkspur", 21, 3}, {"Cedarbrook", 21, 1}, {"Larkspur", 28, kNull}, {kNull, 21, 4},
                   {"Larkspur", 21, 2}, {kNull, 45, kNull}});
}

struct GroupCase {
    const char* name;
    QVector<Row> rows;
    QStringList parentRows;          // keys and the sum, in first-appearance order
    QList<QList<int>> chapters;      // former top rows of each parent
};

class GroupByTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupByTest, GroupsByKeyWithSums)
{
    const GroupCase& c = GetParam();
    const ShapedRecordset shape = ShapedRecordset(rowsOf({"LEA", "FORM_NO", "NUM_RECORD"}, c.rows))
                                      .groupBy({"LEA"}, {{"NUM_RECORD", "Total"}});
    ASSERT_EQ(shape.depth(), 2);
    EXPECT_EQ(shape.chapter(0), "Command1");
    EXPECT_EQ(levelText(shape, 0), c.parentRows);
    ASSERT_EQ(shape.rowCount(0), c.chapters.size());
    for (int p = 0; p < shape.rowCount(0); ++p)
        EXPECT_EQ(chapterOf(shape, 0, p), c.chapters[p]) << p;
    EXPECT_EQ(shape.rowCount(1), c.rows.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupByTest,
    ::testing::Values(
        GroupCase{"Empty", {}, {}, {}},
        // Rows of one key need not stand together; the parent comes where its key first appears.
        GroupCase{"Scattered",
                  {{"Larkspur", 21, 3}, {"Cedarbrook", 21, 1}, {"Larkspur", 28, 2}},
                  {"Larkspur|5", "Cedarbrook|1"},
                  {{0, 2}, {1}}},
        // Null keys form one group of their own; Null values add nothing, and a group of Nulls sums to Null.
        GroupCase{"NullKeysAndValues",
                  {{kNull, 21, kNull}, {"Larkspur", 21, 2}, {kNull, 45, 4}, {"Millrace", 21, kNull}},
                  {"~|4", "Larkspur|2", "Millrace|~"},
                  {{0, 2}, {1}, {3}}},
        // Text keys compare without regard to case, as the database does.
        GroupCase{"CaseOfKeys", {{"larkspur", 21, 1}, {"LARKSPUR", 22, 1.5}}, {"larkspur|2.5"}, {{0, 1}}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(ShapedRecordset, RelatesChildrenByKeysAndNestsToAnyDepth)
{
    // Certified rows related to their statement rows, grouped by certificate: three levels.
    const Recordset certified =
        rowsOf({"CERTIFICATE", "SCHOOL_DISTRICT_ID", "FORM_GROUP_NAME"},
               {{"000000FF", 72610, "ATT_SD"}, {"FFFFFFFF", 72620, "ATT_SD"}, {"000000FF", 72630, "GATE"},
                {"0000000A", 72640, kNull}});
    const Recordset statements =
        rowsOf({"FORM_GROUP", "SNO", "CERT_CONTENT"},
               {{"ATT_SD", 1, "District statement"}, {"GATE", 1, "Gate statement"}, {"ATT_SD", 2, "County statement"}});
    const ShapedRecordset shape = ShapedRecordset(certified)
                                      .relate(ShapedRecordset(statements), {"FORM_GROUP_NAME"}, {"FORM_GROUP"}, "Command2")
                                      .groupBy({"CERTIFICATE"});
    ASSERT_EQ(shape.depth(), 3);
    EXPECT_EQ(shape.chapter(0), "Command1");
    EXPECT_EQ(shape.chapter(1), "Command2");
    EXPECT_EQ(shape.chapter(2), QString());
    EXPECT_EQ(levelText(shape, 0), (QStringList{"000000FF", "FFFFFFFF", "0000000A"}));
    EXPECT_EQ(chapterOf(shape, 0, 0), (QList<int>{0, 2}));
    // A statement row belongs to every certified row of its group; a Null key relates to nothing.
    EXPECT_EQ(chapterOf(shape, 1, 0), (QList<int>{0, 2}));
    EXPECT_EQ(chapterOf(shape, 1, 1), (QList<int>{0, 2}));
    EXPECT_EQ(chapterOf(shape, 1, 2), (QList<int>{1}));
    EXPECT_EQ(chapterOf(shape, 1, 3), QList<int>{});
    EXPECT_EQ(shape.value(2, 1, "CERT_CONTENT").toString(), "Gate statement");

    // A fourth level: the groups grouped again.
    const ShapedRecordset four =
        ShapedRecordset(rowsOf({"REGION", "CERTIFICATE"}, {{"North", "000000FF"}, {"North", "0000000A"}}))
            .relate(shape, {"CERTIFICATE"}, {"CERTIFICATE"}, "Command3");
    EXPECT_EQ(four.depth(), 4);
    EXPECT_EQ(chapterOf(four, 0, 1), QList<int>{2});

    EXPECT_THROW(ShapedRecordset(certified).relate(ShapedRecordset(statements), {"NOT_THERE"}, {"FORM_GROUP"}, "C"),
                 DbError);
    EXPECT_THROW(ShapedRecordset(certified).groupBy({"NOT_THERE"}), DbError);
}

struct PivotCase {
    const char* name;
    QStringList required;
    QStringList fields;
    QStringList rows;
};

class PivotTest : public ::testing::TestWithParam<PivotCase> {};

TEST_P(PivotTest, TurnsFormNumbersIntoColumns)
{
    const PivotCase& c = GetParam();
    const Recordset out = tv::pivotRows(statusRows(), {"LEA"}, "FORM_NO", "NUM_RECORD", c.required);
    EXPECT_EQ(out.fieldNames(), c.fields);
    EXPECT_EQ(recordsetText(out), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PivotTest,
    ::testing::Values(
        // Two Larkspur rows of form 21 are summed into one cell; a cell of Nulls or of no rows is Null.
        PivotCase{"Found", {}, {"LEA", "21", "28", "45"}, {"Larkspur|5|~|~", "Cedarbrook|1|~|~", "~|4|~|~"}},
        // A form number that never occurs still gets its column, blank, in number order.
        PivotCase{"Required",
                  {"24", "212", "21"},
                  {"LEA", "21", "24", "28", "45", "212"},
                  {"Larkspur|5|~|~|~|~", "Cedarbrook|1|~|~|~|~", "~|4|~|~|~|~"}}),
    [](const ::testing::TestParamInfo<PivotCase>& info) { return std::string(info.param.name); });

TEST(ShapedRecordset, PivotOfNoRowsKeepsTheRequiredColumns)
{
    const Recordset none = rowsOf({"LEA", "FORM_NO", "NUM_RECORD"}, {});
    const Recordset out = tv::pivotRows(none, {"LEA"}, "FORM_NO", "NUM_RECORD", {"21"});
    EXPECT_EQ(out.fieldNames(), (QStringList{"LEA", "21"}));
    EXPECT_EQ(out.recordCount(), 0);
    // An LEA whose only row has no form (a left join without status rows) keeps its line.
    const Recordset lonely = rowsOf({"LEA", "FORM_NO", "NUM_RECORD"}, {{"Millrace", kNull, kNull}});
    EXPECT_EQ(recordsetText(tv::pivotRows(lonely, {"LEA"}, "FORM_NO", "NUM_RECORD")), QStringList{"Millrace"});
    EXPECT_THROW(tv::pivotRows(none, {"LEA"}, "NOT_THERE", "NUM_RECORD"), DbError);
}

} // namespace
