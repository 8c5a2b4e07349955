#pragma once

#include "shell/EntryPage.h"

// Page 2 of the county-office charter block grant screen, form 49 (instance ctlAttCsBgCoe_22, tab
// "Supplemental Instructional Hours"): the hours of lines B-1 to B-7 in an Elementary and a High
// School column. B-6 and B-7 are shown, never typed in (B-7 holds the totals the calculation
// fills, crossed as the printed form crosses them: TotalSupplementalInstructionalHoursHigh stands in
// the Elementary column). B-3's caption names other grades than its columns. The page's Tags
// carry the word rule (applyWordRule), which form 49's host never applies to it, so the designed
// states hold.
class ctlAttCsBgCoe_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAttCsBgCoe_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
