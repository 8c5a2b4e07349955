#pragma once

#include "shell/EntryPage.h"

// Tab 4 of the state parameters screen: the proration factors and rates D-1 to D-18, each
// frozen original beside its new value, with nine decimals (D-18 three).
class ctlParam_3 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlParam_3(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
