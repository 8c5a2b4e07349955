#pragma once

#include "shell/EntryPage.h"

class QLabel;

// Page 3 "Transfer" (instance ctlInfantFunding_33): the infant units of one transfer between
// another SELPA unit and a SELPA district, in (type 1: the unit sends, the district transfers in)
// or out (any other type), C-1 to C-4. The host picks the row and sets its keys; the page looks up
// the two names it shows (a new row looks its own up again as it is saved). The focus never leaves
// the page.
class ctlInfantFunding_3 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlInfantFunding_3(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    static QStringList unitColumns();

    // The direction, which sets the captions of the two lines and of the column.
    void setTranType(int type);
    int TranType() const { return m_tranType; }
    void setLabelCaptions();
    // School ids first: each id's look-up uses the school id stored at that moment.
    void setSCHOOL_ID(int schoolId) { m_auSchoolId = schoolId; }
    void setDISTRICT_SCHOOL_ID(int schoolId) { m_districtSchoolId = schoolId; }
    void setAU_ID(const QString& id);
    void setDISTRICT_ID(const QString& id);
    QString AU_ID() const;
    QString DISTRICT_ID() const;
    QString SelpaAuName() const;
    QString SelpaDistrictName() const;
    void ClearLabelCaptions();
    void setReportYear(int year) { m_reportYear = year; }

    void ctlInfantFunding_33_Enable() { setEnabled(true); }
    void ctlInfantFunding_33_Disable() { setEnabled(false); }

    QLabel* lblAU = nullptr;
    QLabel* lblAUID = nullptr;
    QLabel* lblAUName = nullptr;
    QLabel* lblDist = nullptr;
    QLabel* lblDistrictID = nullptr;
    QLabel* lblDistrictName = nullptr;
    QLabel* lblFieldsHE = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_tranType = 0;
    int m_auSchoolId = 0;
    int m_districtSchoolId = 0;
    int m_reportYear = 0;
    QString m_auName;        // the whole names looked up (empty where they could not be read)
    QString m_districtName;
};
