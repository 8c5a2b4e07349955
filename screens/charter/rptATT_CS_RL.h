#pragma once

#include "printing/EntryReportLayout.h"

#include <QStringList>

// The printed form 41: one charter school's ATT_CS_RL row. The cease-operation answer and the
// start date, the resident and non-resident ADA lines and the supplemental hours
// B-1 to B-8 in an Elementary and a High School column, then the single-track days (C-1), the
// waiver, the five tracks' days (C-2) and their ADA (C-3 to C-12). The print routine binds the
// row with its computed CEASE and fills the header; in the Annual period the cease line is
// hidden (hideCeaseLine), by the period of the print it serves.
class rptATT_CS_RL : public tv::report::EntryFormReport {
public:
    rptATT_CS_RL();

    static const tv::report::EntryReportForm& form();
    // The controls of the cease-operation line.
    static QStringList ceaseLine();
    void hideCeaseLine();

protected:
    // Another form's report on the same answers and track part (form 49's), with its own lines.
    explicit rptATT_CS_RL(const tv::report::EntryReportForm& lines);
};
