#pragma once

#include "shell/EntryPage.h"

// Page 4 of the district attendance screen (form 21): section D, independent study,
// welfare-to-work, apprentice hours, cumulative enrolment and community day school, lines D-1
// to D-11.
class ctlATT_SD_4 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlATT_SD_4(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The grade rule, then: line D-2 closed for ROC/P types 1 and 5, and line D-4 closed unless
    // the district runs an apprentice programme this year.
    void SetLEAType(const clsGlobalParam& context) override;
};
