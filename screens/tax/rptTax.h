#pragma once

#include "screens/shared/ResidenceAttendance.h"

#include <QStringList>

// The printed form 29: one block per Tax row of the tax type chosen for the print, each on a
// new page: the county and district of residence, then. After the last block the
// county taxes' print adds the six ERAF totals of the county (band Sect65, filled by the print
// routine's figures and hidden for district taxes).
class rptTax : public tv::residence::ResidenceFormReport {
public:
    rptTax();

    static const tv::report::EntryReportForm& form();
    // The fields the block prints, in print order: the residence, then the thirteen amounts.
    static QStringList boundFields();
};
