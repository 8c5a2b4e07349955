#pragma once

#include "shell/EntryPage.h"

// Page 1 of the charter block-grant screen (instance ctlATT_CS_BG_U_11, tab "Elementary and High
// School"): the resident or non-resident ADA by grade span in four sections of ten lines (A-1 to
// A-40), the totals and the cumulative enrolment A-43. Each line uses one column;
// the cell it does not use is a grey placeholder "Unused" + line number that shows 0.00 and is
// never bound.
class ctlATT_CS_BG_U_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlATT_CS_BG_U_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // Boxes tagged "1" open for the ADA kinds (1 and 11) and close for any other kind; with no
    // kind yet (0) they stay as they are.
    void SetLEAType(const clsGlobalParam& context) override;
    void ctlATT_CS_BG_U_11_Disable() { setEnabled(false); }
    void ctlATT_CS_BG_U_11_Enable() { setEnabled(true); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
