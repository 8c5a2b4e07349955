/*
 * Lays out the days-of-operation block of a printed form by moving y down from one line to the
 * next. The single-track count comes first, then the waiver and the five day counts, then a grid
 * of ten ADA lines by five tracks. Fields are bound by column name, and the section letter goes
 * into both the printed line codes and the object names.
 */
#include "screens/charter/TrackDaysReportSection.h"

#include <QColor>

using namespace tv::report;

namespace {

// The part after the semicolon prints negative counts in parentheses.
const char* const kCount = "#,##0;(#,##0)";
constexpr int kBox = 300;
const QColor kRule(64, 0, 64);
const char* const kTracks = "ABCDE";

struct TrackLine {
    int number;
    const char* caption;
    const char* stem;
};
const TrackLine kTrackLines[] = {
    {3, "Kindergarten", "KADA"},   {4, "Classroom-based", "KClassADA"},
    {5, "Grades 1-3", "G1to3ADA"}, {6, "Classroom-based", "G1to3ClassADA"},
    {7, "Grades 4-6", "G4to6ADA"}, {8, "Classroom-based", "G4to6ClassADA"},
    {9, "Grades 7-8", "G7to8ADA"}, {10, "Classroom-based", "G7to8ClassADA"},
    {11, "Grades 9-12", "G9to12ADA"}, {12, "Classroom-based", "G9to12ClassADA"},
};

} // namespace

int TrackDaysReportSection::add(Section& body, int y, int right) const
{
    const auto code = [this](int n) { return QString(letter) + QLatin1Char('-') + QString::number(n); };
    const auto bare = [this](int n) { return QString(letter) + QString::number(n); };
    body.addRect(QStringLiteral("Shape4"), {0, y, right, 45}, kRule, QColor());
    y += 120;
    body.addLabel(QStringLiteral("Label20"), {0, y, 3000, 240}, QStringLiteral("Single Track")).bold();
    y += 300;
    body.addLabel(QStringLiteral("Label21"), {0, y, 5895, 240},
                  QStringLiteral("Number of school days from July 1 through June 30"));
    body.addLabel(QStringLiteral("lbl") + bare(1), {7630, y, 465, 240}, code(1)).center();
    body.addField(QStringLiteral("txtNumberOfSchDayST"), {right - 1602, y, 1602, kBox},
                  QStringLiteral("NumberOfSchDayST"), QLatin1String(kCount))
        .right();
    // The underline sits 250 below the top of a box 300 high, so it falls inside the box.
    body.addLine(QStringLiteral("Line") + bare(1), {right - 1602, y + 250, 1602, 0}, 10);
    y += 420;
    body.addLabel(QStringLiteral("Label22"), {0, y, 3000, 240}, QStringLiteral("Multi Track")).bold();
    body.addLabel(QStringLiteral("Label23"), {right - 1602 - 2250, y, 2160, 240}, QStringLiteral("SBE Approved waiver"))
        .bold();
    // The stored flag prints as a number.
    body.addField(QStringLiteral("txtCHECKSBEAppWa"), {right - 1602, y, 1602, kBox}, QStringLiteral("CHECKSBEAppWa"),
                  QLatin1String(kCount))
        .right();
    y += 360;
    body.addLabel(QStringLiteral("Label24"), {0, y, 5895, 240},
                  QStringLiteral("Number of school days from July 1 through June 30"));
    y += 300;
    body.addLabel(QStringLiteral("lbl") + bare(2), {570, y, 465, 240}, code(2)).center();
    // The steps are 1728 for boxes 1602 wide, which leaves gaps of 126; the last box ends at 9774.
    const int dayLefts[5] = {1260, 2988, 4716, 6444, 8172};
    for (int t = 0; t < 5; ++t) {
        const QString column = QLatin1Char(kTracks[t]) + QStringLiteral("NumberOfSchDayMT");
        body.addField(QStringLiteral("txt") + column, {dayLefts[t], y, 1602, kBox}, column, QLatin1String(kCount))
            .right();
        body.addLine(QStringLiteral("Line%1x%2").arg(bare(2)).arg(t), {dayLefts[t], y + 250, 1602, 0}, 10);
    }
    y += 420;
    body.addLabel(QStringLiteral("Label25"), {0, y, 2600, 240}, QStringLiteral("ADA Reported at P-2")).bold();
    // The last step is 1296 instead of 1440, so that the fifth column also ends at 9774, in line
    // with the day counts above.
    const int adaLefts[5] = {2988, 4428, 5868, 7308, 8604};
    for (int t = 0; t < 5; ++t)
        body.addLabel(QStringLiteral("lblTrack%1").arg(QLatin1Char(kTracks[t])), {adaLefts[t], y, 1170, 240},
                      QStringLiteral("TRACK ") + QLatin1Char(kTracks[t]))
            .bold()
            .center();
    y += 300;
    for (const TrackLine& line : kTrackLines) {
        QString caption = QLatin1String(line.caption);
        // Limited to the grade captions, because "Classroom-based" has a hyphen that must stay as
        // it is.
        if (spacedCaptions && caption.startsWith(QLatin1String("Grades")))
            caption.replace(QLatin1Char('-'), QStringLiteral(" - "));
        body.addLabel(QStringLiteral("Label") + bare(line.number), {138, y, 2193, 240}, caption).center();
        body.addLabel(QStringLiteral("lbl") + bare(line.number), {2442, y, 465, 240}, code(line.number)).center();
        for (int t = 0; t < 5; ++t) {
            const QString column = QLatin1Char(kTracks[t]) + QLatin1String(line.stem);
            body.addField(QStringLiteral("txt") + column, {adaLefts[t], y, 1170, kBox}, column, QLatin1String(adaFormat))
                .right();
            // For track A and KADA this gives "LineAKADAx0" or "LineAKADA". Both are unique, as
            // the column already holds the track letter.
            const QString name = indexedAdaLines ? QStringLiteral("Line%1x%2").arg(column).arg(t)
                                                 : QStringLiteral("Line%1").arg(column);
            body.addLine(name, {adaLefts[t], y + 250, 1170, 0}, 10);
        }
        y += 432;
    }
    // The steps above the grid add up to 2220 and the ten lines to 4320, so the result is the
    // starting y plus 6540.
    return y;
}
