#pragma once

#include "shell/EntryPage.h"

// Page 1 of the district attendance screen (form 21): section A, regular elementary and high
// school ADA, lines. The boxes open by the district's grade span (their Tags).
class ctlATT_SD_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlATT_SD_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
