#pragma once

#include "shell/EntryPage.h"

class QLabel;

// The one page of the special-education tax allocation (table SpEdTaxAlloc): the SELPA (code and
// name, looked up as form 88's page does) and line A-1, the percentage of the county's
// special-education tax the unit receives. The amount is computed by the save, not shown here.
class ctlSpEdTaxAlloc_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlSpEdTaxAlloc_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    void setSelpa(const QString& districtId, int schoolId, int reportYear);
    // The percentage typed; an empty box reads as 0.
    double taxPer() const;

    QLabel* lblCountyID = nullptr;
    QLabel* lblCountyName = nullptr;

private:
    int m_nameLeft = 0;
};
