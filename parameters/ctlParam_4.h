#pragma once

#include "shell/EntryPage.h"

// Tab 3 of the state parameters screen (its class number is 4): rows C-1 to C-24, the
// small-district supplemental instruction amounts and, under "Others", the COLA, restoration,
// deficit, half-cap and adjustment factors, each frozen original beside its new value.
class ctlParam_4 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlParam_4(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
