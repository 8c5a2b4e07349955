#pragma once

#include "screens/charter/ctlATT_CS_RL_3.h"

// Page 3 of the county-office charter block grant screen, form 49 (instance ctlAttCsBgCoe_33, tab
// "Days of Operation"): the days-of-operation page of form 41 on form 49's frame. Single track with
// its days (C-1), or multi track with one of tracks A to E, its days (C-2) and its ADA reported at
// P-2 (C-3 to C-12), and the SBE waiver; the choice and its enabling are the shared track choice.
class ctlAttCsBgCoe_3 : public ctlATT_CS_RL_3 {
    Q_OBJECT

public:
    explicit ctlAttCsBgCoe_3(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
