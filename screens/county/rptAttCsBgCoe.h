#pragma once

#include "screens/charter/rptATT_CS_RL.h"

// The printed form 49: one county-office charter school's AttCsBgCoe row. The cease-operation
// answer (CEASE, computed by the print query; hidden in the Annual period) and the start date, the
// grade-span ADA and the supplemental hours B-1 to B-7 in an Elementary and a High
// School column, then the single-track days, the waiver and the five tracks' days and ADA, laid
// out as form 41's. Fields print as bound, also where a name does not match its column heading
// (A-3, A-9 and B-7, as the screen shows them).
class rptAttCsBgCoe : public rptATT_CS_RL {
public:
    rptAttCsBgCoe();

    static const tv::report::EntryReportForm& form();
    // The designer "rptAttCsBgCoe", hiding the cease line when the print serves the Annual period.
    static void registerDesigner();
};
