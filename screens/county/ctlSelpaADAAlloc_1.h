#pragma once

#include "shell/EntryPage.h"

class QLabel;

// The one page of the SELPA ADA allocation (table SelpaADAAlloc): the SELPA (code and name) and
// lines. are the county office's own attendance, grey and never typed;
// are typed; A-5, the total the save computes, is laid out and bound but never shown.
class ctlSelpaADAAlloc_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlSelpaADAAlloc_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // Shows the SELPA of a row: its code as "00" and the name of the open SELPA unit with that
    // code and school id, the report year's row first; an empty code empties both.
    void setSelpa(const QString& districtId, int schoolId, int reportYear);
    // The same on any page's code and name labels; the name starts at nameLeft or right of the code,
    // and is cut only where the page's view has no room for it (tv::EntryPage::showName).
    static void showSelpa(tv::EntryPage& page, QLabel* code, QLabel* name, int nameLeft, const QString& districtId,
                          int schoolId, int reportYear);

    QLabel* lblCountyID = nullptr;
    QLabel* lblCountyName = nullptr;

private:
    int m_nameLeft = 0;  // where the name is laid out
};
