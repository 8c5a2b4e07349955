#pragma once

#include "shell/EntryPage.h"

// Page 2 of the district attendance screen (form 21): section B, ROC/P and adult ADA, lines
// B-1 to B-6. Only the High School boxes of B-1 to B-5 ever take input; the ROC/P type and
// the county office's adult education close some of them.
class ctlATT_SD_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlATT_SD_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The grade rule, then: line B-1 closed for ROC/P types 1 and 5, and High School B-2 to
    // B-4 closed for a district taking part in the county office's adult education.
    void SetLEAType(const clsGlobalParam& context) override;
};
