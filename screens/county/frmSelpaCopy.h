#pragma once

#include "screens/shared/frmTaxCopy.h"

// "Copy Tax Allocation Percentages": the two-list copy dialog over the county office's SELPA
// rows of the previous period (the percentage in each label, the unit's two codes as item
// data). The chosen rows replace or join the current period's rows of the same units in one
// transaction; every current row is keyed again and the status row records the save, its
// edit-check date kept. A copied row keeps its percentage and amount until saved on the screen.
class frmSelpaCopy : public frmTaxCopy {
    Q_OBJECT

public:
    explicit frmSelpaCopy(const clsGlobalParam& context, QWidget* parent = nullptr);

    static PriorPeriodCopy spEdTaxCopy();
};
