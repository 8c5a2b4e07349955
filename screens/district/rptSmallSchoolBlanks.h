#pragma once

#include "printing/ReportModel.h"

// The blank forms of the necessary small school family (rptBRL_SD_NSES_ADA for form 111,
// rptBRL_SD_NSHS_ADA for 112, rptBRL_SD_NSCHS_ADA for 110), portrait: the entry-screen heading,
// the form's title, its column headings over a ruled grid to fill in by hand, and the ADA total
// box above the entry-screen footer.
class rptSmallSchoolBlank : public tv::report::Report {
public:
    // The designer of that name; an unknown name builds nothing but the shared bands.
    explicit rptSmallSchoolBlank(const QString& designerName);

    static QStringList designerNames();
    // Makes the three designers known to the report look-up.
    static void registerDesigners();
};
