#pragma once

#include "printing/EntryReportLayout.h"

#include <QStringList>

// The printed form 212: first-time offenders and transitioning youth (B-1 to B-5)
// under their headings, whole numbers over rules.
class rptHighRiskYouth : public tv::report::EntryFormReport {
public:
    rptHighRiskYouth();

    static const tv::report::EntryReportForm& form();
    static QStringList boundFields();
};
