#pragma once

#include "shell/EntryPage.h"

// Page 2 "Allocation" (instance ctlInfantFunding_22): the units allocated to the member
// districts. The page's fields and records are not built yet: the
// host keeps its tab disabled.
class ctlInfantFunding_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlInfantFunding_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    void ctlInfantFunding_22_Enable() { setEnabled(true); }
    void ctlInfantFunding_22_Disable() { setEnabled(false); }
};
