#pragma once

#include <QString>
#include <QStringList>

namespace tv {
class Recordset;
}

// Flags the charter attendance hosts share with their track pages.

// The cease-operation question is answered Yes, so days of operation must be reported.
extern bool gbOptionDayYes;
// A switch of track was refused because of unsaved entries: the track page shows its previous
// track again.
extern bool gbTrackChangeRefused;

namespace charterdays {

// The tracks whose days of operation a row stores in its own columns (forms 41, 45 and 49) and a
// save under the cease answer No takes: "Track A" to "Track E" for each track holding a figure
// among `trackMembers` (the names after the track letter), but the track on show, whose figures
// the save writes as the page shows them.
QStringList storedTrackNames(const tv::Recordset& row, const QStringList& trackMembers, const QString& shown);
// A save under the cease answer No deletes the days of operation stored for `tracks`, those the
// page never showed too: true when there are none or the user answered Yes to deleting them.
bool ceaseNoDeletes(const QStringList& tracks);
// The question it asks.
QString ceaseNoQuestion(const QStringList& tracks);

} // namespace charterdays
