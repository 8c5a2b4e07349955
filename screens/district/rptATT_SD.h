#pragma once

#include "printing/ReportModel.h"

#include <QStringList>

// The printed form 21: one district's ATT_SD row, sections A to D in an Elementary and a High
// School column, under the entry-screen page header and footer. The print routine binds the
// row (joined with the LEA's qor_leas row) and fills the header; the report itself only lays
// out the body, with dark blocks over the cells that do not apply.
class rptATT_SD : public tv::report::Report {
public:
    rptATT_SD();

    // The fields the body prints, in print order (77).
    static QStringList boundFields();
};
