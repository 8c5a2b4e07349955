#pragma once

#include "screens/charter/BlockGrantPages.h"

// Page 2 of the charter block-grant screen (instance ctlATT_CS_BG_U_22, tab "Supplemental
// Instructional Hours"): the cease-operation and first-year questions, the date instruction
// commenced (txtDater) and the hours C-1 to C-7 in an Elementary and a High School column. Its
// entries belong to the hours-and-days row (kind 2); on the ADA rows they are closed.
class ctlATT_CS_BG_U_2 : public BlockGrantHoursPage {
    Q_OBJECT

public:
    explicit ctlATT_CS_BG_U_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The date and the eight hours boxes open for kind 2 only; the first-year answers too (on
    // another kind No is chosen); the cease answers only for kind 2 outside Annual.
    void SetLEAType(const clsGlobalParam& context) override;
    void ctlATT_CS_BG_U_22_Disable() { setEnabled(false); }
    void ctlATT_CS_BG_U_22_Enable() { setEnabled(true); }
};
