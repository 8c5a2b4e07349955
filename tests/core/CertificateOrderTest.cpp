// One group has one certificate on every path in every order: random groups whose text key
// columns mix figures, codes led by figures, signs and spaces, exponents, inf and NaN, and letters
// of either case, stored in shuffled orders and read into row sets in shuffled orders, against an
// order worked out here from the rule itself (NULL first, numbers by value, texts as texts case
// aside, then by case). The fault: the stored rows took figures before texts and the row set
// compared figures by value but a figure with a code as texts, which went round in circles.
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "shell/CertKeys.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <random>
#include <tuple>

namespace {

struct Row {
    QString code;
    QVariant name;  // a text or NULL
    qint64 track = 0;
    int certKey = 0;
};

// The rule, written plainly: each key column case-folded (NULL first, the track by value), then
// the texts as they are.
bool before(const Row& a, const Row& b)
{
    const auto folded = [](const Row& r) {
        return std::make_tuple(r.code.toCaseFolded(), !r.name.isNull(), r.name.toString().toCaseFolded(), r.track);
    };
    if (folded(a) != folded(b))
        return folded(a) < folded(b);
    return std::make_tuple(a.code, a.name.toString()) < std::make_tuple(b.code, b.name.toString());
}

class Texts {
public:
    explicit Texts(quint32 seed) : m_random(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // A code as people and files write them, or pieces of them put together.
    QString code()
    {
        static const QStringList kCodes{
            // figures
            "0", "5", "9", "10", "40", "99", "100", "007", "12345", "-3", "+2", "-0", "0.5", ".5", "5.", "1e5", "1E5",
            "1e-3", "-1e+2", "0x10", "1,000",
            // codes led by figures
            "4A", "1A", "4a", "1234-A", "100A", "5b", "12x", "3-B", "9Z",
            // signs and spaces
            "#1", " x", " 7", "7 ", "-", "+", "- 5", " ", "#", "$5", "5%",
            // inf and NaN
            "inf", "INF", "-inf", "+Inf", "NaN", "nan", "infinity", "-NaN",
            // letters of either case
            "a", "A", "b", "B", "ab", "Ab", "aB", "AB", "z", "Z", "NPS-2", "nps-10", "\u00e9", "\u00c9"};
        static const QString kPieces = QStringLiteral("0123456789aAbBeEzZ+-. #xX\u00e9\u00c9");
        if (below(3) > 0)
            return kCodes.at(below(int(kCodes.size())));
        QString text;
        for (int n = 1 + below(4); n > 0; --n)
            text += kPieces.at(below(int(kPieces.size())));
        return text;
    }

    QVariant name()
    {
        static const QStringList kNames{"x", "X", "1", "10", "9", "n a", "N A", "1e1"};
        const int pick = below(int(kNames.size()) + 1);
        return pick == int(kNames.size()) ? QVariant() : QVariant(kNames.at(pick));
    }

    template <class List>
    void shuffle(List& list)
    {
        std::shuffle(list.begin(), list.end(), m_random);
    }

private:
    std::mt19937 m_random;
};

TEST(CertificateOrderTest, EveryGroupInEveryOrderHasOneCertificateOnBothPaths)
{
    tvtest::TestDatabase db(false);
    tv::Connection& c = db.connection();
    c.executeScript(R"(
        CREATE TABLE ORDERDEMO (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER,
                                SCHOOL_ID INTEGER, Code TEXT(9), Name TEXT(20), Track INTEGER, CERT_KEY INTEGER,
                                PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Code,
                                             Name, Track));
    )");
    // A scratch table rewritten thousands of times: nothing of it need reach the disk.
    c.execute("PRAGMA synchronous = OFF");
    const QStringList lea{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
    clsGlobalParam context;
    const QString sort = GetSortOrder(context, "ORDERDEMO", &c);
    Texts texts(20031);
    int groups = 0;
    for (; groups < 300; ++groups) {
        // 2 to 8 rows, none alike in every key (as the table's key has them).
        std::vector<Row> rows;
        const int size = 2 + texts.below(7);
        while (int(rows.size()) < size) {
            Row row{texts.code(), texts.name(), texts.below(3), 0};
            const bool taken = std::any_of(rows.begin(), rows.end(), [&](const Row& r) {
                return r.code == row.code && r.name.isNull() == row.name.isNull() &&
                       r.name.toString() == row.name.toString() && r.track == row.track;
            });
            if (!taken) {
                row.certKey = -1000000 + groups * 100 + int(rows.size());
                rows.push_back(row);
            }
        }
        std::vector<Row> expectedOrder = rows;
        std::sort(expectedOrder.begin(), expectedOrder.end(), before);
        tv::GroupCertificate expected;
        for (const Row& r : expectedOrder)
            expected.add(std::optional<qint64>(r.certKey));
        QStringList what;
        for (const Row& r : expectedOrder)
            what << QStringLiteral("[%1|%2|%3]").arg(r.code, r.name.isNull() ? "NULL" : r.name.toString()).arg(r.track);
        SCOPED_TRACE(what.join(QLatin1Char(' ')).toStdString());

        for (int order = 0; order < 20; ++order) {
            texts.shuffle(rows);
            tv::Transaction write(c);
            c.execute("DELETE FROM ORDERDEMO");
            for (const Row& r : rows)
                c.execute("INSERT INTO ORDERDEMO VALUES (2003, 1, 1, 10, 0, ?, ?, ?, ?)",
                          {r.code, r.name, r.track, r.certKey});
            write.commit();
            const tv::StoredGroupKey stored = tv::storedGroupCertKey(c, "ORDERDEMO", lea, {2003, 1, 1, 10, 0});
            ASSERT_EQ(stored.rows, size);
            ASSERT_EQ(tv::certificateNumberText(stored.key), tv::certificateNumberText(expected.result()))
                << "stored, order " << order;
            // The row set in yet another order than the one stored.
            tv::Recordset read = c.query("SELECT * FROM ORDERDEMO");
            tv::Recordset rs(read.fields());
            QVector<int> shuffled(read.storedRowCount());
            std::iota(shuffled.begin(), shuffled.end(), 0);
            texts.shuffle(shuffled);
            for (const int row : shuffled) {
                QVector<QVariant> values;
                for (int field = 0; field < read.fields().size(); ++field)
                    values << read.storedValue(row, field);
                rs.appendStoredRow(values);
            }
            bool tied = true;
            ASSERT_EQ(tv::certificateNumberText(GetGroupCertKey(rs, sort, &tied)),
                      tv::certificateNumberText(expected.result()))
                << "row set, order " << order;
            ASSERT_FALSE(tied);
        }
    }
    EXPECT_EQ(groups, 300);
}

} // namespace
