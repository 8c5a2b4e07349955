#pragma once

#include "shell/EntryPage.h"

// Tab 2 of the state parameters screen: rows B-1 to B-47, each parameter's frozen original
// beside its new value, with the digit limits, negatives and Tags of each row. The Tags follow
// the word rule ("elem;disabled", "high"), which the screen never applies; the high-risk youth,
// class-size penalty, AB602 and two of the ROC/P rows carry none.
class ctlParam_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlParam_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
