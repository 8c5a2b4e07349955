#pragma once

#include "shell/EntryPage.h"

// The one page of the ROC/P handicapped-adult screen (form 27): the ADA and the program
// expenditures of the programs for visually, hearing and orthopedically handicapped adults,
// with their totals, which the calculation fills. Expenditures are entered in the Annual period
// only: boxes whose Tag holds "A" are disabled in P-1 and P-2.
class ctlSE_ROZER_ROCPH_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlSE_ROZER_ROCPH_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // Disables the Annual-only boxes in P-1 and P-2. It never enables: a box it disabled stays
    // disabled whatever a later call is told.
    void SetLEAType(const clsGlobalParam& context) override;
};
