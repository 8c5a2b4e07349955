#pragma once

#include "shell/EntryPage.h"

// Page B of the county-office attendance screen (form 26): ROC/P, adults and ArvWORKS ADA, lines
// B-1 to B-6. The Elementary column and AdultsHigh (the adult-education total the host writes)
// are closed by design; SetLEAType closes the ROC/P lines B-1 and B-5 of a county office whose
// ROC/P is blocked, and opens B-3 only in the counties that have handicapped-adult programs.
class ctlAttCoe_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAttCoe_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    // The counties whose county offices report handicapped adults (B-3).
    static bool handicappedAdultsCounty(int countyId);

    void SetLEAType(const clsGlobalParam& context) override;
};
