#pragma once

#include "shell/EntryPage.h"

// Tab 1 of the state parameters screen: rows, each parameter's frozen original
// beside its new value. The Tags follow the word rule ("elem;disabled", "high"), which the
// screen never applies.
class ctlParam_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlParam_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
