#pragma once

#include "shell/EntryPage.h"

// Page 2 of the basic-aid choice attendance screen (form 22): section B, lines B-1 to B-7.
// B-6 (ADA totals) is display only; B-7 holds whole numbers.
class ctlATT_SD_BS_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlATT_SD_BS_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
