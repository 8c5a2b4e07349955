#pragma once

#include "shell/EntryPage.h"

// Page 1 of the attendance supplement screen (form 25): the row's county and district of
// residence, and section A, lines, Elementary and High School. The boxes open by
// the grade codes in their Tags against the row's grade span, which the host sets.
class ctlATT_SD_SUPP_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlATT_SD_SUPP_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
