#pragma once

#include "screens/charter/AttCsRlPages.h"

// Page 1 of the charter county-program screen (instance ctlSciCs_11): the cease-operation and
// first-year questions, the start date and the county-program lines, each program
// line up to A-31 followed by its classroom-based line; Elementary then High School.
class ctlSciCs_1 : public AttCsRlQuestionPage {
    Q_OBJECT

public:
    explicit ctlSciCs_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The framework's word rule by the district type, then the date box by the first-year
    // answer; in Annual the cease answer is locked.
    void SetLEAType(const clsGlobalParam& context) override;

    QWidget* Frame1 = nullptr;

protected:
    // A-1 brings the page back to its top, the questions in view.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
