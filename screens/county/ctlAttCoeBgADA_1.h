#pragma once

#include "shell/EntryPage.h"

// The one page of form 49's ADA allocation (table AttCsBgCoeAda): the district of residence
// (code and name lines the host fills) and ten grade-span lines, each span's total followed by
// the classroom-based ADA it includes. Every line takes input while the page is enabled; the
// host enables or disables the page as a whole.
class ctlAttCoeBgADA_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAttCoeBgADA_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    // The ten columns in line order, A-1 to A-10.
    static QStringList lineColumns();
};
