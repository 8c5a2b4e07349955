#pragma once

#include "shell/EntryPage.h"

// The one page of the charter basic aid supplement screen (form 50): the row's county and
// district of residence, and lines in ADA. In the Annual period are not
// reported and stay greyed.
class ctlCS_BA_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlCS_BA_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    void SetLEAType(const clsGlobalParam& context) override;
};
