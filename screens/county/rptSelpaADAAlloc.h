#pragma once

#include "printing/EntryReportLayout.h"

// The printed SELPA ADA allocation (form 88): under the entry-screen heading, one block per
// SELPA row, the SELPA's code as "00", the unit's school id as "0000000" and its name, then
// lines A-1 to A-5 (the total the page keeps hidden prints here).
class rptSelpaADAAlloc : public tv::report::EntryFormReport {
public:
    rptSelpaADAAlloc();

    static const tv::report::EntryReportForm& form();
    // The row's fields a block prints, in print order.
    static QStringList boundFields();
};
