#pragma once

#include "shell/EntryPage.h"

// Page 3 of the district attendance screen (form 21): section C, supplemental instructional
// hours, lines C-1 to C-8, whole numbers. The grade span opens the boxes; C-6 to C-8 never open.
class ctlATT_SD_3 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlATT_SD_3(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
