#pragma once

// Flags the charter attendance hosts share with their track pages.

// The cease-operation question is answered Yes, so days of operation must be reported.
extern bool gbOptionDayYes;
// A switch of track was refused because of unsaved entries: the track page shows its previous
// track again.
extern bool gbTrackChangeRefused;
