#pragma once

#include "shell/EntryPage.h"

// Page A of the county-office attendance screen (form 26): lines, each with an
// Elementary and a High School figure (ADA, and pupil hours on ). The focus runs
// down the Elementary column, then down the High School one. Elementary are closed
// by design; the district type closes a whole column (the words rule).
class ctlAttCoe_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAttCoe_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
