#pragma once

#include "shell/EntryPage.h"

class QLabel;

// The one page of the combined ROC/P and small high school allocation screen (form 96): the
// ROC/P's total ROC/P ADA (A-1, kept per ROC/P by the host, so not bound: Tag "I"), the row's
// ROC/P, participating district and small high school, the four small high school figures
// and the district's allocated ROC/P ADA. Only one of takes
// input, by the ROC/P's type.
class ctlRocpSchoolRevLocal_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlRocpSchoolRevLocal_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The owner lines: the ROC/P and the school as "00", the district as it is, with their names.
    void setROP(const QString& code);
    void setROP_DISTRICT(const QString& code);
    void setROPSchool(const QString& code);
    // The report year whose names come first.
    void setReportYear(int year) { m_reportYear = year; }

    double EstAnnualROCPADA() const;
    void setEstAnnualROCPADA(double value);
    double SDAllocatedROCPADA() const;
    void setSDAllocatedROCPADA(double value);

    // Type 3: the allocation is typed and the total computed; any other type the reverse.
    void ToggleFieldsA1andA6(int rocpType);

    QLabel* lblROP = nullptr;
    QLabel* lblROPName = nullptr;
    QLabel* lblSD = nullptr;
    QLabel* lblSDName = nullptr;
    QLabel* lblSchool = nullptr;
    QLabel* lblSchoolName = nullptr;

private:
    int m_reportYear = 0;
    QString m_district;  // the district code shown, which the school's name is sought in
};
