// The order a list on screen sorts rows in (setSort) beside the one certificates take them in
// (certificateRows), and the edit stamps that tell a save which rows changed.
#include "platform/Recordset.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>

using tv::FieldInfo;
using tv::FieldType;
using tv::Recordset;

namespace {

// Rows of one sorted column, CODE, beside their place as added (ROW, from 1).
Recordset column(const QVariantList& values)
{
    FieldInfo row;
    row.name = QStringLiteral("ROW");
    row.type = FieldType::Integer;
    FieldInfo code;
    code.name = QStringLiteral("CODE");
    code.type = FieldType::Text;
    Recordset rs({row, code});
    for (int i = 0; i < values.size(); ++i)
        rs.appendStoredRow({i + 1, values.at(i)});
    return rs;
}

QString viewOrder(Recordset rs, const QString& sort)
{
    rs.setSort(sort);
    QStringList rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows << rs.value(0).toString();
    return rows.join(QLatin1Char(','));
}

QString certificateOrder(const Recordset& rs, const QString& keys, bool* tied)
{
    QStringList rows;
    for (const int row : rs.certificateRows(keys, tied))
        rows << rs.storedValue(row, 0).toString();
    return rows.join(QLatin1Char(','));
}

struct OrderCase {
    const char* label;
    QVariantList values;
    const char* sort;
    const char* order;  // the ROW values in sorted order, as a list on screen shows them
    const char* certificate;  // as a certificate takes them (ascending keys only)
    bool tied;  // for the certificate
};

TEST(RecordsetOrderTest, ListsSortFiguresByValueAndCertificatesTakeTextsAsTexts)
{
    const QDateTime early(QDate(2003, 7, 1), QTime(8, 0));
    const QDateTime late(QDate(2003, 7, 1), QTime(13, 5));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OrderCase cases[] = {
        {"codes sort as text without regard to case", {"NPS-20", "nps-10", "NPS-3"}, "CODE", "2,1,3", "2,1,3", false},
        {"codes already in order stay", {"LCI-1", "LCI-2", "LCI-3"}, "CODE", "1,2,3", "1,2,3", false},
        {"descending", {"LCI-1", "LCI-3", "LCI-2"}, "CODE DESC", "2,3,1", "", false},
        {"codes apart only in case: a list keeps their order, a certificate takes upper case first",
         {"nps-7", "NPS-7", "NPS-1"}, "CODE", "3,1,2", "3,2,1", false},
        {"number texts: a list by value, a certificate as texts", {"10", "9", " 2.5 ", "-1"}, "CODE", "4,3,2,1",
         "3,4,1,2", false},
        {"an exponent: a number on a list, a text in a certificate", {"1e1", "9", "11"}, "CODE", "2,1,3", "3,1,2", false},
        {"the same value written two ways ties on a list alone", {"10", "9", "1e1"}, "CODE", "2,1,3", "1,3,2", false},
        {"inf and nan are texts in a certificate", {"inf", "1e300", "-INF", "NaN"}, "CODE", "", "3,2,1,4", false},
        {"figures beside codes go round on a list, not in a certificate", {"40", "5", "4A"}, "CODE", "", "1,3,2",
         false},
        {"numbers as held", {qlonglong(12), 3.5, 7, true}, "CODE", "4,2,3,1", "4,2,3,1", false},
        {"numbers before texts", {"0", 12, "a", 3.5}, "CODE", "", "4,2,1,3", false},
        {"a NaN held goes with the nulls", {1.0, nan, 2.0, QVariant()}, "CODE", "", "2,4,1,3", true},
        {"nulls first and tied", {"B", QVariant(), "A", QVariant()}, "CODE", "2,4,3,1", "2,4,3,1", true},
        {"dates", {late, early, QVariant()}, "CODE", "3,2,1", "3,2,1", false},
        {"two keys: equal codes ordered by the row", {"B", "a", "b", "A"}, "CODE, ROW DESC", "4,2,3,1", "", false},
        {"two keys: case tells rows apart only after every key", {"b", "B", "a", "A"}, "CODE, ROW", "3,4,1,2",
         "3,4,1,2", false},
        {"no sort keeps the stored order", {"B", "A"}, "", "1,2", "1,2", false},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Recordset rs = column(c.values);
        if (*c.order) {
            EXPECT_EQ(viewOrder(rs, QString::fromLatin1(c.sort)), QString::fromLatin1(c.order));
        }
        if (*c.certificate) {
            bool tied = !c.tied;
            EXPECT_EQ(certificateOrder(rs, QString::fromLatin1(c.sort), &tied), QString::fromLatin1(c.certificate));
            EXPECT_EQ(tied, c.tied);
        }
    }
    EXPECT_THROW(column({"A", "B"}).certificateRows(QStringLiteral("CODE DESC")), tv::DbError);
}

TEST(RecordsetOrderTest, CertificateRowsLeaveTheViewAndSkipDeletedAndFilteredRows)
{
    Recordset rs = column({"C", "A", "B", "D"});
    rs.setSort(QStringLiteral("CODE DESC"));
    rs.setAbsolutePosition(2);
    rs.deleteCurrent();  // C
    rs.setFilter(QStringLiteral("CODE <> 'B'"));
    rs.setAbsolutePosition(1);
    EXPECT_EQ(certificateOrder(rs, QStringLiteral("CODE"), nullptr), QStringLiteral("2,4"));
    // The view is as it was: still sorted down, still at its first row.
    EXPECT_EQ(rs.value(QStringLiteral("CODE")).toString(), QStringLiteral("D"));
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_THROW(rs.certificateRows(QStringLiteral("NOSUCH")), tv::DbError);
}

TEST(RecordsetOrderTest, EditStampsTellTheRowsSetOrAddedAfterAMarkInCopiesToo)
{
    Recordset rs = column({"A", "B", "C"});
    rs.setAbsolutePosition(1);
    rs.setValue(QStringLiteral("CODE"), QStringLiteral("A2"));
    const quint64 mark = Recordset::editMark();
    Recordset copy = rs;
    copy.setAbsolutePosition(2);
    copy.setValue(QStringLiteral("CODE"), QStringLiteral("B2"));
    copy.addNew();
    const auto edited = [mark](Recordset& r) {
        QString seen;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            seen += r.editedSince(mark) ? QLatin1Char('x') : QLatin1Char('-');
        return seen;
    };
    // Set before the mark, set after it, as read, added after it.
    EXPECT_EQ(edited(copy), QStringLiteral("-x-x"));
    EXPECT_EQ(edited(rs), QStringLiteral("---"));
    // Written back or not, a row set after the mark stays so; a row as read is never edited.
    copy.acceptChanges();
    EXPECT_EQ(edited(copy), QStringLiteral("-x-x"));
    EXPECT_GT(Recordset::editMark(), mark);
    copy.moveFirst();
    EXPECT_FALSE(copy.editedSince(Recordset::editMark()));
}

} // namespace
