#pragma once

#include "shell/EntryPage.h"

// The estimated annual ADA page of the small high school ROC/P service allocation: one whole
// number, B-1. Ready for a host; no screen places it, and no table holds a column
// EstimatedAnnualADA yet, so whoever places it decides where its value is kept.
class ctlRocpSchool_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlRocpSchool_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    double EstimatedAnnualADA() const;
    // Written by code: raises no PropChanged.
    void setEstimatedAnnualADA(double value);
};
