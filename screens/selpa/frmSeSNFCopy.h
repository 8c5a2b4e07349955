#pragma once

#include "screens/shared/frmTaxCopy.h"

// "Copy SNF Data": the two-list copy dialog over the LEA's facilities of the prior period, each
// line the facility's name, a no-break space and its licence number, each keeping its row's key
// as item data. Every chosen row replaces the current period's row of the same facility or joins
// the period, in one transaction with the period's new certification keys and the status row
// (count, no errors or warnings, the edit-check date kept). The screen that opened it reloads after.
class frmSeSNFCopy : public frmTaxCopy {
    Q_OBJECT

public:
    explicit frmSeSNFCopy(const clsGlobalParam& context, QWidget* parent = nullptr);

    static PriorPeriodCopy snfCopy();
};
