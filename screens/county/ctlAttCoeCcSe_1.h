#pragma once

#include "shell/EntryPage.h"

// The one page "ADA" of form 23 (table AttCoeCcSe): the district of residence (code and name
// lines the host fills) and lines in an Elementary and a High School column. Tab and
// Enter run down the Elementary column, then the High School one. The totals A-8 show what the
// calculation stored and never take the focus. A column the district of residence does not
// serve is closed on lines; its special-education lines
// stay open.
class ctlAttCoeCcSe_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAttCoeCcSe_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    // The 16 columns: the Elementary column, then the High School one.
    static QStringList lineColumns();
    // The columns a blocked column closes (A-1, A-2, A-3, A-6, A-7 of that column).
    static QStringList blockedColumns(bool highSchool);

    bool ElementaryBlocked() const { return m_elementaryBlocked; }
    void setElementaryBlocked(bool blocked);
    bool HighSchoolBlocked() const { return m_highSchoolBlocked; }
    void setHighSchoolBlocked(bool blocked);

    // The host's layout call keeps the blocking last set.
    void SetLEAType(const clsGlobalParam& context) override;

private:
    bool m_elementaryBlocked = false;
    bool m_highSchoolBlocked = false;
};
