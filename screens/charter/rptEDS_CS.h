#pragma once

#include "printing/EntryReportLayout.h"

#include <QStringList>

// The printed form 48: the charter school's two pupil counts, lines, under the
// entry-screen page header and footer.
class rptEDS_CS : public tv::report::EntryFormReport {
public:
    rptEDS_CS();

    static const tv::report::EntryReportForm& form();
    static QStringList boundFields();
};
