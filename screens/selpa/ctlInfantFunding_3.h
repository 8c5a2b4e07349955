#pragma once

#include "shell/EntryPage.h"

// Page 3 "Transfer" (instance ctlInfantFunding_33): the units transferred in from
// or out to other SELPA administrative units. The page's fields and records are not built yet: the
// host keeps its tab disabled.
class ctlInfantFunding_3 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlInfantFunding_3(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    void ctlInfantFunding_33_Enable() { setEnabled(true); }
    void ctlInfantFunding_33_Disable() { setEnabled(false); }
};
