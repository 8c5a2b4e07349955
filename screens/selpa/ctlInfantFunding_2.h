#pragma once

#include "shell/EntryPage.h"

class QLabel;

// Page 2 "Allocation" (instance ctlInfantFunding_22): one member district's infant units as the
// SELPA unit allocated them and the district operated them, P-1 and P-2 (B-1 to B-6), and its
// DIS full-time equivalents (B-7, B-8). The host picks the row and sets every key; the page only
// looks up the district's name for its header. Tab from B-8 passes the entry stop and comes back
// to B-1: the focus never leaves the page.
class ctlInfantFunding_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlInfantFunding_2(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    // The 26 unit columns in tab order.
    static QStringList unitColumns();

    // The header: the school id is kept for the next look-up; the district id is shown with
    // the name of that open district, county office or SELPA unit.
    void setDISTRICT_SCHOOL_ID(int schoolId) { m_districtSchoolId = schoolId; }
    void setDISTRICT_ID(const QString& id);
    QString DISTRICT_ID() const;
    QString districtName() const;
    void ClearLabelCaptions();
    // The year whose LEA row names the district first.
    void setReportYear(int year) { m_reportYear = year; }

    void ctlInfantFunding_22_Enable() { setEnabled(true); }
    void ctlInfantFunding_22_Disable() { setEnabled(false); }

    QLabel* lblDistrictID = nullptr;
    QLabel* lblDistrictName = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_districtSchoolId = 0;
    int m_reportYear = 0;
};
