/*
 * Exercises clsMyCollection through its public calls and fixes how loosely or strictly each one
 * compares values. One helper fills a list from literals, the other turns a list into plain texts
 * so that a whole result can be checked at once. Membership, the set operations and SameData
 * ignore case, while SameDataAndOrder goes position by position and tells case and type apart. The
 * tests share no state and can run in any order.
 */
#include "core/clsMyCollection.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Fills through Add rather than AddUnique, so repeats and nulls stay in the list; the tests on
// repeats depend on that.
clsMyCollection list(std::initializer_list<QVariant> values)
{
    clsMyCollection c;
    for (const QVariant& v : values)
        c.Add(v);
    return c;
}

// The result shows order, spelling and repeats but not the type of a value, so differences between
// a number and a text are tested with SameDataAndOrder instead.
QStringList texts(const clsMyCollection& c)
{
    return c.toStringList();
}

TEST(clsMyCollectionTest, NewAndEmptiedListsBehaveAlike)
{
    clsMyCollection fresh;
    // A list that was filled and then cleared must be indistinguishable from one that never held
    // anything.
    clsMyCollection emptied = list({"a", "b"});
    emptied.removeAll();
    for (const clsMyCollection* c : {&fresh, &emptied}) {
        EXPECT_EQ(c->Count(), 0);
        EXPECT_EQ(c->i1(), 1);
        EXPECT_EQ(c->i2(), 0);
        EXPECT_EQ(c->Join(","), "");
        EXPECT_FALSE(c->ContainData("a"));
        // Reading past the end gives an invalid QVariant rather than an error, even at the first
        // position of an empty list.
        EXPECT_FALSE(c->Item(1).isValid());
        EXPECT_EQ(c->Union(*c).Count(), 0);
        EXPECT_TRUE(c->SameData(clsMyCollection()));
        EXPECT_TRUE(c->SameDataAndOrder(clsMyCollection()));
    }
}

TEST(clsMyCollectionTest, MembershipIgnoresCaseAndNeverMatchesNull)
{
    clsMyCollection c = list({"FISCAL_YEAR", "5", ""});
    EXPECT_TRUE(c.ContainData("Fiscal_Year"));
    EXPECT_TRUE(c.ContainData(5));  // the number 5 matches the text 5
    // An empty text is an ordinary value that can be found; a null is not, even when the list
    // holds one.
    EXPECT_TRUE(c.ContainData(QString("")));
    EXPECT_FALSE(c.ContainData(QVariant()));
    // AddUnique sees FISCAL_YEAR as the same value, so the count stays at 3.
    c.AddUnique("fiscal_year");
    EXPECT_EQ(c.Count(), 3);

    clsMyCollection withNull = list({QVariant()});
    EXPECT_FALSE(withNull.ContainData(QVariant()));
}

TEST(clsMyCollectionTest, JoinsAndIndexes)
{
    EXPECT_EQ(list({"A", "B", "C"}).Join(","), "A,B,C");
    EXPECT_EQ(list({"A"}).Join(","), "A");

    clsMyCollection c = list({"a", "b"});
    c.setItem(7, "z");  // beyond the end: appended as element Count+1
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(3).toString(), "z");
    // Writing at 7 left no gap: the list has three elements and position 4 is already past the
    // end.
    EXPECT_FALSE(c.Item(4).isValid());
    c.setItem(1, "A");
    EXPECT_EQ(c.Item(1).toString(), "A");
    // Positions start at 1, so a write at 0 is dropped and a read at 0 gives an invalid value.
    c.setItem(0, "ignored");
    EXPECT_EQ(texts(c), (QStringList{"A", "b", "z"}));
    EXPECT_FALSE(c.Item(0).isValid());
}

TEST(clsMyCollectionTest, SetOperationsReturnNewListsWithoutRepeats)
{
    const clsMyCollection ab = list({"a", "B", "a"});
    // The left list keeps its order and first spelling; b is already there as B, so c is the one
    // value added.
    EXPECT_EQ(texts(ab.Union(list({"b", "c"}))), (QStringList{"a", "B", "c"}));
    // Order and spelling come from the argument: C matches c, x is absent from the left, the
    // second c is a repeat, and A matches a.
    EXPECT_EQ(texts(list({"a", "b", "c"}).Intersect(list({"C", "x", "c", "A"}))), (QStringList{"C", "A"}));
    // B removes b, and the repeated a shrinks to one even though nothing subtracted it.
    EXPECT_EQ(texts(list({"a", "b", "a", "c"}).Subtract(list({"B"}))), (QStringList{"a", "c"}));
    EXPECT_EQ(texts(ab), (QStringList{"a", "B", "a"}));  // unchanged
}

TEST(clsMyCollectionTest, SameDataIgnoresRepeatsButSameDataAndOrderComparesExactly)
{
    // Both sides reduce to a and b, whatever the number of repeats.
    EXPECT_TRUE(list({"a", "a", "b"}).SameData(list({"a", "b", "b"})));
    EXPECT_FALSE(list({"a", "b"}).SameData(list({"a", "b", "c"})));
    EXPECT_TRUE(list({"a", "B"}).SameData(list({"b", "A"})));

    EXPECT_TRUE(list({"a", "B"}).SameDataAndOrder(list({"a", "B"})));
    EXPECT_FALSE(list({"a", "B"}).SameDataAndOrder(list({"a", "b"})));  // case counts here
    EXPECT_FALSE(list({5}).SameDataAndOrder(list({"5"})));              // a number never equals a text
    EXPECT_TRUE(list({5}).SameDataAndOrder(list({5.0})));
    EXPECT_TRUE(list({QVariant(), "x"}).SameDataAndOrder(list({"y", "x"})));  // null positions do not count
}

// Two different dates were taken as equal: a date's toDouble() is 0.
TEST(clsMyCollectionTest, SameDataAndOrderComparesEachValueByItsType)
{
    const QDate day(2003, 7, 1);
    // Each pair states whether the two values count as equal. 9007199254740993 is 2^53 + 1 and
    // becomes 9007199254740992 as a double, so whole numbers have to be compared as integers. A
    // null matches whatever stands opposite it.
    const struct Case {
        const char* what;
        QVariant a, b;
        bool same;
    } cases[] = {
        {"the same date", day, QDate(2003, 7, 1), true},
        {"two dates", day, QDate(2004, 6, 30), false},
        {"a date and its midnight", day, QDateTime(day, QTime(0, 0)), true},
        {"a date and a later moment of it", day, QDateTime(day, QTime(9, 30)), false},
        {"two moments", QDateTime(day, QTime(9, 30)), QDateTime(day, QTime(9, 31)), false},
        {"two times of day", QTime(8, 0), QTime(17, 0), false},
        {"a date and its text", day, QStringLiteral("2003-07-01"), false},
        {"a date and a number", day, 0, false},
        {"a date and a null", day, QVariant(), true},
        {"the same text", QStringLiteral("Ab"), QStringLiteral("Ab"), true},
        {"texts differing in case", QStringLiteral("Ab"), QStringLiteral("ab"), false},
        {"an empty text and zero", QString(""), 0, false},
        {"a whole and a fraction of one value", 5, 5.0, true},
        {"two numbers", 5, 5.25, false},
        {"whole numbers a double cannot tell apart", qint64(9007199254740993LL), qint64(9007199254740992LL), false},
        {"a yes and -1", true, -1, true},
        {"a yes and 1", true, 1, false},
        {"a null and a text", QVariant(), QStringLiteral("x"), true},
        {"two nulls", QVariant(), QVariant(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(list({c.a}).SameDataAndOrder(list({c.b})), c.same);
        // The two values may have different types, so a comparison led by the left one's type
        // could answer differently when swapped.
        EXPECT_EQ(list({c.b}).SameDataAndOrder(list({c.a})), c.same) << "either way round";
        // The equal first element k moves the pair to position 2, which catches a comparison that
        // stops after the first.
        EXPECT_EQ(list({"k", c.a}).SameDataAndOrder(list({"k", c.b})), c.same) << "at a later position";
    }
}

} // namespace
