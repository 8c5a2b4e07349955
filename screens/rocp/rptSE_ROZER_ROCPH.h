#pragma once

#include "printing/EntryReportLayout.h"

#include <QStringList>

// The printed form 27: the LEA's ROC/P handicapped-adult row, lines with the ADA and
// the Annual-only expenditures side by side, under the entry-screen page header and footer.
class rptSE_ROZER_ROCPH : public tv::report::EntryFormReport {
public:
    rptSE_ROZER_ROCPH();

    static const tv::report::EntryReportForm& form();
    static QStringList boundFields();
};
