#pragma once

#include "printing/ReportModel.h"

#include <QChar>

// The days-of-operation block the charter forms print below their lines: single track, multi
// track with the waiver, the five tracks' days and their ADA by grade span. The forms number
// its lines with their own section letter (form 41: C, form 45: D).
struct TrackDaysReportSection {
    QChar letter;
    const char* adaFormat = "#,##0.00;(#,##0.00)";
    bool spacedCaptions = true;      // "Grades 1 - 3" rather than "Grades 1-3"
    bool indexedAdaLines = false;    // underline names carry the track's index ("...x0")

    // Draws the block into body from y on; returns the y below the last track line.
    int add(tv::report::Section& body, int y, int right) const;
};
