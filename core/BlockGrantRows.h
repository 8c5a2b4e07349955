#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace tv {

class Recordset;

// Rows of the charter block-grant table ATT_CS_BG_U: kinds 1 (resident ADA), 11 (non-resident
// ADA, unified districts only) and 2 (supplemental hours and days of operation).
namespace blockgrant {

constexpr int kResident = 1;
constexpr int kNonResident = 11;
constexpr int kHoursAndDays = 2;

// FORM_NO of a row: 45 for a charter school of a district whose type is exactly "UNIFIED",
// 43 for any other type ("Unified" and "UNIFIED " included). The add dialog's duplicate test,
// a new row and the row write all use it.
int formNo(const QString& districtType);

// The eleven values of one attendance track in their order: the page's property names, each
// stored as a column named by the track letter followed by the name.
const QStringList& trackValueNames();
// The 55 track columns, track by track A to E, each in the order above.
const QStringList& trackColumns();
// "Track A" .. "Track E" -> 'A' .. 'E'; any other text: 0.
char trackLetter(const QString& track);

// What the days-of-operation page shows, as the row write needs it.
struct TrackPageValues {
    bool singleTrack = false;
    bool multiTrack = false;
    QString selectedTrack;       // "" or "Track A" .. "Track E"
    int sbeAppWa = 0;            // the waiver box: 1 ticked
    double numberOfSchDayST = 0; // single-track days
    QMap<QString, double> values; // by trackValueNames(); a missing name counts as 0
    double value(const QString& name) const { return values.value(name, 0.0); }
};

// Puts the page's days of operation into the current row (the host's page-3 binding): the
// single-track days and the 55 track columns by report period and mode, the chosen track's
// values, the waiver, Nulls of the track columns as 0, and OptionDay. In P-1 and P-2 every
// track column becomes 0 and the single-track days are kept when above 0; in Annual
// single-track days above 0 are stored and zero the tracks, otherwise the days become 0 and
// the tracks stay as they are.
void SetTrackPageInRs(Recordset& rows, const TrackPageValues& page, int reportPeriod, int recordType,
                      bool optionDayYes);

// Whether a row is multi track: a track's day count above 0 (Null is not).
bool isMultiTrack(const Recordset& rows);

} // namespace blockgrant
} // namespace tv
