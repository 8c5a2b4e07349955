#pragma once

#include "printing/EntryReportLayout.h"

#include <QStringList>

// The printed form 21: one district's ATT_SD row, sections A to D in an Elementary and a High
// School column, under the entry-screen page header and footer. The print routine binds the
// row (joined with the LEA's qor_leas row) and fills the header; the declaration only lists the
// body's lines, with dark blocks over the cells that do not apply.
class rptATT_SD : public tv::report::EntryFormReport {
public:
    rptATT_SD();

    static const tv::report::EntryReportForm& form();
    // The fields the body prints, in print order (77).
    static QStringList boundFields();
};
