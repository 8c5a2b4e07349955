#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
class QRadioButton;

// "Infant Funding Report selection": the infant funding screen's choice of its unit allocation,
// transfer or justification report. View previews the chosen one and leaves the dialog open for
// another; Cancel closes it.
class frmInfantFundingPrintChoice : public QDialog {
    Q_OBJECT

public:
    explicit frmInfantFundingPrintChoice(QWidget* parent = nullptr);

    // The opener's header values, handed on to the print routine unchanged.
    QString mfrmName;
    long mdistid = 0;
    long mCountID = 0;
    long mrptYEAR = 0;
    long mrptPERIOD = 0;
    QString mFiscalYearText;
    QString mPeriodText;
    QString mCountyName;
    QString mDistrictName;
    long mschlid = 0;
    int mFormNumber = 0;

    void cmdView_Click();
    void cmdClose_Click();

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optAllocationData = nullptr;
    QRadioButton* optTransfer = nullptr;
    QRadioButton* optJustification = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;
};
