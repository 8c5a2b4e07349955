#pragma once

#include "shell/EntryPage.h"

// The one page of the adult-education allocation (form 26's AeCoe rows): the district of
// residence (code and name lines the host fills) and its adult-education ADA.
class ctlAeCoe_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAeCoe_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
