/*
 * Turns what the days-of-operation page shows into column values of the current block-grant row,
 * and reads a row back to tell whether it is multi track. The writing goes in layers on the same
 * row: the single-track days with any zeroing of the tracks first, then the chosen track's values,
 * then the Nulls still left, so a later step may overwrite an earlier one. Column names come from
 * one list of value names, prefixed by a track letter.
 */
#include "core/BlockGrantRows.h"

#include "platform/Recordset.h"

namespace tv::blockgrant {

int formNo(const QString& districtType)
{
    return districtType == QLatin1String("UNIFIED") ? 45 : 43;
}

const QStringList& trackValueNames()
{
    static const QStringList names{
        QStringLiteral("G1to3ADA"),  QStringLiteral("G1to3ClassADA"),  QStringLiteral("G4to6ADA"),
        QStringLiteral("G4to6ClassADA"), QStringLiteral("G7to8ADA"), QStringLiteral("G7to8ClassADA"),
        QStringLiteral("G9to12ADA"), QStringLiteral("G9to12ClassADA"), QStringLiteral("KADA"),
        QStringLiteral("KClassADA"), QStringLiteral("NumberOfSchDayMT")};
    return names;
}

const QStringList& trackColumns()
{
    // Built once, on the first call. The letter is the outer loop, so index 0 is AG1to3ADA, 10 is
    // ANumberOfSchDayMT and 11 is BG1to3ADA.
    static const QStringList columns = [] {
        QStringList out;
        for (const char letter : {'A', 'B', 'C', 'D', 'E'})
            for (const QString& name : trackValueNames())
                out << QLatin1Char(letter) + name;
        return out;
    }();
    return columns;
}

char trackLetter(const QString& track)
{
    for (const char letter : {'A', 'B', 'C', 'D', 'E'})
        if (track == QStringLiteral("Track ") + QLatin1Char(letter))
            return letter;
    return 0;
}

namespace {

double number(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

void zeroTracks(Recordset& rows)
{
    for (const QString& column : trackColumns())
        rows.setValue(column, 0.0);
}

} // namespace

void SetTrackPageInRs(Recordset& rows, const TrackPageValues& page, int reportPeriod, int recordType,
                      bool optionDayYes)
{
    const QString st = QStringLiteral("NumberOfSchDayST");
    // The page's own columns by period.
    const bool copy = recordType != kHoursAndDays ||
                      (page.numberOfSchDayST > 0 && page.singleTrack) || !optionDayYes;
    // With the option day on, an hours-and-days row skips this unless the page is single track
    // with days above 0: 175 days on a multi-track page leave the stored days and tracks alone
    // here.
    if (copy) {
        if (reportPeriod == 1 || reportPeriod == 2) {
            // The days stay with the row when the page shows any (the row write's last step keeps them).
            rows.setValue(st, page.numberOfSchDayST > 0 ? page.numberOfSchDayST : 0.0);
            zeroTracks(rows);
        } else if (page.numberOfSchDayST > 0) {
            rows.setValue(st, page.numberOfSchDayST);
            zeroTracks(rows);
        } else {
            rows.setValue(st, 0.0);
        }
    }
    if (recordType == kHoursAndDays && page.numberOfSchDayST == 0 && page.multiTrack)
        rows.setValue(st, 0.0);
    // The chosen track, or no track at all.
    if (page.numberOfSchDayST == 0 && page.selectedTrack.isEmpty()) {
        zeroTracks(rows);
    } else {
        // Must follow the zeroing above, or the chosen track's values would be lost. An unknown
        // track text gives 0 and writes no track, yet the waiver is still stored.
        if (const char letter = trackLetter(page.selectedTrack)) {
            for (const QString& name : trackValueNames())
                rows.setValue(QLatin1Char(letter) + name, page.value(name));
        }
        rows.setValue(QStringLiteral("CHECKSBEAppWa"), page.sbeAppWa == 1 ? 1 : 0);
    }
    if (page.value(QStringLiteral("NumberOfSchDayMT")) > 0 || page.multiTrack || !page.selectedTrack.isEmpty()) {
        // Only Nulls are filled; figures already stored for the other tracks stay.
        for (const QString& column : trackColumns())
            if (rows.value(column).isNull())
                rows.setValue(column, 0.0);
    }
    rows.setValue(QStringLiteral("OptionDay"), recordType == kHoursAndDays && optionDayYes ? 1 : 0);
}

bool isMultiTrack(const Recordset& rows)
{
    for (const char letter : {'A', 'B', 'C', 'D', 'E'})
        if (number(rows.value(QLatin1Char(letter) + QStringLiteral("NumberOfSchDayMT"))) > 0)
            return true;
    return false;
}

} // namespace tv::blockgrant
