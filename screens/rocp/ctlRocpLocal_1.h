#pragma once

#include "shell/EntryPage.h"

class QLabel;

// The one page of the district ROC/P and welfare-to-work ADA screen (form 94): the ROC/P and the
// participating district of the row shown, the approved ArvWORKS ADA of the ROC/P (A-1, shared
// by all pairs of that ROC/P and kept by the host, so not bound: Tag "I"), and the pair's ROC/P
// ADA and ArvWORKS ADA. take input in the Annual period only.
class ctlRocpLocal_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlRocpLocal_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The period is the main window's (global context), as the form has always read it.
    void SetLEAType(const clsGlobalParam& context) override;

    // The owner lines: the ROC/P as "00" and the district as it is, with their names.
    void setROP(const QString& code);
    void setROP_DISTRICT(const QString& code);
    // The report year whose names come first.
    void setReportYear(int year) { m_reportYear = year; }

    double ArvWORKSADA() const;
    void setArvWORKSADA(double value);

    QLabel* lblROP = nullptr;
    QLabel* lblROPName = nullptr;
    QLabel* lblSD = nullptr;
    QLabel* lblSDName = nullptr;

private:
    int m_reportYear = 0;
};
