#pragma once

#include "screens/charter/AttCsRlPages.h"

// Page 1 of the charter revenue-limit screen (instance ctlATT_CS_RL_11, tab "Elementary and High
// School"): the cease-operation and first-year questions with the start date, the resident lines
// and the non-resident lines. Which boxes take entry is fixed by the
// table; the boxes' Tags are stored and read by nothing.
class ctlATT_CS_RL_1 : public AttCsRlQuestionPage {
    Q_OBJECT

public:
    explicit ctlATT_CS_RL_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The date box follows the first-year answer; in Annual the cease answer is fixed.
    void SetLEAType(const clsGlobalParam& context) override;
};
