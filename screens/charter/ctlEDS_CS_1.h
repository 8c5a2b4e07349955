#pragma once

#include "shell/EntryPage.h"

// The one page of the charter additional funding screen (form 48): the school's pupils eligible
// for free and reduced-price meals and its English learners. The page enables and
// disables nothing: both boxes are open for every LEA and period.
class ctlEDS_CS_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlEDS_CS_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
