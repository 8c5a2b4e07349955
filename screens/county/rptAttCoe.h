#pragma once

#include "printing/EntryReportLayout.h"

#include <QStringList>

// The printed form 26: the county office's attendance row, lines A-1 to C-6 in the Elementary
// and High School columns, then the adult-education ADA by district of residence, which the
// print routine fills from the allocation rows or hides when there are none.
class rptAttCoe : public tv::report::EntryFormReport {
public:
    rptAttCoe();

    static const tv::report::EntryReportForm& form();
    static QStringList boundFields();
};
