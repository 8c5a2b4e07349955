#pragma once

#include "printing/ReportModel.h"

#include <QStringList>

// The printed form 50, landscape: one line per district of residence (its county as "00" and
// name, its district code and name, lines ), under the entry-screen page header and
// footer, and the sums of with their descriptions at the end.
class rptCS_BA : public tv::report::Report {
public:
    rptCS_BA();

    // The row's fields the detail line prints, in print order.
    static QStringList boundFields();
};
