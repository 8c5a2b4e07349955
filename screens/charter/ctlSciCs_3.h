#pragma once

#include "shell/EntryPage.h"

namespace tv {
class MaskNumBox;
}

// Page 3 of the charter county-program screen (instance ctlSciCs_33, tab "Supplemental
// Instructional Hours and Other"): supplemental instructional hours C-1 to C-8 (the C-8 totals
// are the calculation's) and apprentice hours C-9. Open for every LEA: C-1 to C-3 in both
// columns, C-4 and C-5 Elementary, C-9 High; the host never runs the page's SetLEAType.
class ctlSciCs_3 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlSciCs_3(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The High School cells of C-4, C-5 and C-7: closed boxes bound to nothing.
    tv::MaskNumBox* ST1 = nullptr;
    tv::MaskNumBox* ST3 = nullptr;
    tv::MaskNumBox* ST6 = nullptr;
};
