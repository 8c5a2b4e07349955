#pragma once

#include "shell/EntryPage.h"

class QLabel;

// The one page of the ROC/P district ADA screen (table RocpDistrict): the ROC/P and the
// participating district of the row shown, and the ROC/P ADA estimated for the district.
class ctlRocpDistrict_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlRocpDistrict_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    void setROP(const QString& code);
    void setROP_DISTRICT(const QString& code);
    void setReportYear(int year) { m_reportYear = year; }

    QLabel* lblROP = nullptr;
    QLabel* lblROPName = nullptr;
    QLabel* lblSD = nullptr;
    QLabel* lblSDName = nullptr;

private:
    int m_reportYear = 0;
};
