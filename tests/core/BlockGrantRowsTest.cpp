/*
 * Checks the choice of the form number, the list of track columns, and how SetTrackPageInRs
 * carries a page's days and track values into a row. The rows are built in memory by trackRow().
 * The track tests seed a row with marker numbers, apply a page to it and tell from the numbers
 * left which columns were written, zeroed or kept.
 */
#include "core/BlockGrantRows.h"
#include "platform/Recordset.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tv::blockgrant;

namespace {

// The track columns hold one value per track, while the three names added here belong to the row
// as a whole. addNew() supplies the row that the tests' setValue() calls write to.
tv::Recordset trackRow()
{
    QStringList names = trackColumns();
    names << QStringLiteral("NumberOfSchDayST") << QStringLiteral("CHECKSBEAppWa") << QStringLiteral("OptionDay");
    tv::Recordset rows = tvtest::makeRecordset(names);
    rows.addNew();
    return rows;
}

double at(const tv::Recordset& rows, const QString& column)
{
    return rows.value(column).toDouble();
}

} // namespace

TEST(BlockGrantRows, FormNumberIsFortyFiveOnlyForExactlyUnified)
{
    // The match is exact: another case or a trailing blank is enough to give 43, as does an empty
    // type.
    const struct {
        const char* type;
        int formNo;
    } cases[] = {{"UNIFIED", 45}, {"Unified", 43}, {"UNIFIED ", 43}, {"HIGH", 43}, {"ELEMENTARY", 43}, {"", 43}};
    for (const auto& c : cases)
        EXPECT_EQ(formNo(QString::fromLatin1(c.type)), c.formNo) << c.type;
}

TEST(BlockGrantRows, TrackColumnsRunTrackByTrackInPageOrder)
{
    const QStringList& columns = trackColumns();
    // Five tracks, A to E, of eleven columns each make 55, so index 10 is the last column of track
    // A and index 11 the first of track B.
    ASSERT_EQ(columns.size(), 55);
    EXPECT_EQ(columns.first(), QStringLiteral("AG1to3ADA"));
    EXPECT_EQ(columns.at(10), QStringLiteral("ANumberOfSchDayMT"));
    EXPECT_EQ(columns.at(11), QStringLiteral("BG1to3ADA"));
    EXPECT_EQ(columns.last(), QStringLiteral("ENumberOfSchDayMT"));
    EXPECT_EQ(trackLetter(QStringLiteral("Track C")), 'C');
    // The word's case counts: "track C" gives 0, just as an empty selection does.
    EXPECT_EQ(trackLetter(QStringLiteral("track C")), 0);
    EXPECT_EQ(trackLetter(QString()), 0);
}

// The page's days of operation into the row, by period and mode.
TEST(BlockGrantRows, TrackBindingByPeriodAndMode)
{
    struct Case {
        const char* name;
        int period;
        bool single, multi;
        const char* track;
        double st;            // page's single-track days
        double storedST;      // expected NumberOfSchDayST
        bool tracksZeroed;    // every track column 0 (else C carries the page, others stored)
    };
    const Case cases[] = {
        {"P-1 single track keeps the days and zeroes the tracks", 1, true, false, "", 180, 180, true},
        {"P-2 no track, no days: all zero", 2, false, false, "", 0, 0, true},
        {"Annual single track stores the days, zeroes the tracks", 3, true, false, "", 180, 180, true},
        {"Annual multi track keeps the other tracks", 3, false, true, "Track C", 0, 0, false},
    };
    for (const Case& c : cases) {
        tv::Recordset rows = trackRow();
        // Every number names its source: 7 was stored before, 3 comes from the page, and 0 was
        // written by the zeroing.
        for (const QString& column : trackColumns())
            rows.setValue(column, 7.0);
        rows.setValue(QStringLiteral("BKADA"), QVariant());  // a Null of another track
        rows.setValue(QStringLiteral("CHECKSBEAppWa"), 1);
        // 99 is neither the page's 180 nor 0, so a column the call did not touch would show.
        rows.setValue(QStringLiteral("NumberOfSchDayST"), 99.0);
        TrackPageValues page;
        page.singleTrack = c.single;
        page.multiTrack = c.multi;
        page.selectedTrack = QString::fromLatin1(c.track);
        page.numberOfSchDayST = c.st;
        page.sbeAppWa = 0;
        for (const QString& name : trackValueNames())
            page.values.insert(name, 3.0);
        // The last argument is true just for the annual multi-track case: periods 1 and 2 give
        // false, and so does period 3 with a single track.
        SetTrackPageInRs(rows, page, c.period, kHoursAndDays, c.period != 3 || c.single ? false : true);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(at(rows, QStringLiteral("NumberOfSchDayST")), c.storedST);
        if (c.tracksZeroed) {
            for (const QString& column : trackColumns())
                EXPECT_EQ(at(rows, column), 0.0) << column.toStdString();
        } else {
            // "Track C" was selected, so the C columns take the page's 3 while the columns of
            // tracks A and E keep their 7.
            EXPECT_EQ(at(rows, QStringLiteral("CKADA")), 3.0);
            EXPECT_EQ(at(rows, QStringLiteral("CNumberOfSchDayMT")), 3.0);
            EXPECT_EQ(at(rows, QStringLiteral("AKADA")), 7.0);
            EXPECT_EQ(at(rows, QStringLiteral("EG9to12ADA")), 7.0);
            // The Null of track B became 0.
            EXPECT_FALSE(rows.value(QStringLiteral("BKADA")).isNull());
            EXPECT_EQ(at(rows, QStringLiteral("BKADA")), 0.0);
            EXPECT_EQ(at(rows, QStringLiteral("CHECKSBEAppWa")), 0.0);
        }
    }
}

TEST(BlockGrantRows, NoTrackAndNoDaysKeepTheWaiverAndOptionDayFollowsTheKind)
{
    tv::Recordset rows = trackRow();
    rows.setValue(QStringLiteral("CHECKSBEAppWa"), 1);
    TrackPageValues none;
    SetTrackPageInRs(rows, none, 3, kHoursAndDays, true);
    // The waiver keeps its seeded 1 here, whereas the multi-track page above replaced the same 1
    // with its own 0.
    EXPECT_EQ(at(rows, QStringLiteral("CHECKSBEAppWa")), 1.0);
    // The true passed as the last argument arrives as 1 for kHoursAndDays; the kResident call
    // below passes true as well and still turns this 1 into 0.
    EXPECT_EQ(at(rows, QStringLiteral("OptionDay")), 1.0);
    for (const QString& column : trackColumns())
        EXPECT_EQ(at(rows, column), 0.0);
    // An ADA row never carries the cease-operation answer.
    SetTrackPageInRs(rows, none, 3, kResident, true);
    EXPECT_EQ(at(rows, QStringLiteral("OptionDay")), 0.0);
}

TEST(BlockGrantRows, MultiTrackWhenATrackHasDays)
{
    tv::Recordset rows = trackRow();
    // The new row has no days in any track, which counts as not multi-track; 180 days in track D
    // alone are enough to change the answer.
    EXPECT_FALSE(isMultiTrack(rows));
    rows.setValue(QStringLiteral("DNumberOfSchDayMT"), 180.0);
    EXPECT_TRUE(isMultiTrack(rows));
}
