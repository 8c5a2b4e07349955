#pragma once

#include "shell/EntryPage.h"

// Page 2 of the charter county-program screen (instance ctlSciCs_22, tab "ROC/P, Adults and
// ArvWORKS"): the ROC/P, adult and welfare-to-work lines B-1 to B-12, each followed by its
// classroom-based part. Only the High School column takes entries: the host never runs the
// page's SetLEAType, so its designed states hold.
class ctlSciCs_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlSciCs_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
