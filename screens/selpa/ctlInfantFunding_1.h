#pragma once

#include "shell/EntryPage.h"

// Page 1 "Infant Funding" of form 102 (instance ctlInfantFunding_11): a SELPA administrative
// unit's infant units by program and their totals as available/allocated,
// operated, severe and non-severe, its designated instruction and services staff and
// the payment recipient. The allocated column, the totals and the two special day class
// operated boxes are display-only. The focus never leaves the page at its end: the end stop
// sends it back to the first open box.
class ctlInfantFunding_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlInfantFunding_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    // The sixteen numeric columns, row by row, left to right.
    static QStringList numberColumns();

    // The payment recipient as the list shows it; empty when none is chosen.
    QString InPmtType() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
