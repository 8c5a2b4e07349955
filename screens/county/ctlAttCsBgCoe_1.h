#pragma once

#include "screens/charter/AttCsRlPages.h"

// Page 1 of the county-office charter block grant screen, form 49 (instance ctlAttCsBgCoe_11, tab
// "Elementary and High School"): the cease-operation and first-year questions with the start
// date, then the ADA by grade span, lines A-1 to A-10 (regular), A-11 to A-40 (three extended-year
// sections, kindergarten to grade 8 in the Elementary column, grades 9 to 12 in the High School
// column) and the totals, which the calculation fills. The cell a line does not use
// is a grey placeholder "Unused" + line number showing 0.00, never bound.
//
// Boxes are named after the columns they hold, not always after the column they stand in: on
// the Elementary box holds Grades1to3High and Grades9to12High (the printed form
// crosses them the same way). Tags are stored as designed and read by nothing.
class ctlAttCsBgCoe_1 : public AttCsRlQuestionPage {
    Q_OBJECT

public:
    explicit ctlAttCsBgCoe_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    // The placeholders, in line order.
    static QStringList placeholderNames();

    // The date box follows the first-year answer; in Annual the cease answer is fixed.
    void SetLEAType(const clsGlobalParam& context) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
