#pragma once

#include "shell/EntryPage.h"

// The one page "ADA" of form 47 (table AttCoeCHCcSe): the district of residence (code and name
// lines the host fills) and lines in an Elementary and a High School column, each
// programme line followed by the classroom-based ADA it includes. Tab and Enter run down the
// Elementary column, then the High School one. The totals show what the
// calculation stored and never take the focus. The host enables or disables the page as a whole.
class ctlAttCoeCHCcSe_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAttCoeCHCcSe_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    // The 32 columns: the Elementary column, then the High School one.
    static QStringList lineColumns();
    // The four total columns.
    static QStringList totalColumns();
};
