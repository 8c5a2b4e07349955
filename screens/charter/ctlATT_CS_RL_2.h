#pragma once

#include "shell/EntryPage.h"

// Page 2 of the charter revenue-limit screen (instance ctlATT_CS_RL_22, tab "Supplemental
// Instructional Hours"): hours B-1 to B-9 (no B-5), elementary and high school. The open boxes are
// fixed by the table for every LEA and period; the Tags are stored and read by nothing.
class ctlATT_CS_RL_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlATT_CS_RL_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
