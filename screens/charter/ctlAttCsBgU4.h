#pragma once

#include "shell/EntryPage.h"

// Page 4 of the charter block-grant screen (instance ctlAttCsBgU4, tab "NPS/LCI ADA"): the
// special-education ADA of nonpublic schools and licensed children's institutions included in
// Section A, B-1 to B-10, kindergarten to grade 8 in the Elementary column and grades 9 to 12 in
// the High School column. The other ten cells are grey placeholders (unused1 .. unused9,
// unused110) that show 0.00 and are never bound.
class ctlAttCsBgU4 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAttCsBgU4(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The ten fields (Tag "1") open for kinds 1 and 11 and close for any other kind; kind 0
    // leaves the page as it is.
    void SetLEAType(const clsGlobalParam& context) override;
    void ctlATTCSBGU4_Disable() { setEnabled(false); }
    void ctlATTCSBGU4_Enable() { setEnabled(true); }
};
