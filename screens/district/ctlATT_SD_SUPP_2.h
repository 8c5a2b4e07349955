#pragma once

#include "shell/EntryPage.h"

// Page 2 of the attendance supplement screen (form 25): section B, lines B-1 to B-7. Elementary
// B-1 to B-6 and High School B-6 only show the row's figures; B-7 holds whole counts.
class ctlATT_SD_SUPP_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlATT_SD_SUPP_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
