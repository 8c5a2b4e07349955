#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

// Asks whose taxes a tax print shows: the school districts' (1) or the county office's (0). The
// answer goes to intTaxPrintChoice; "&Cancel", and closing the window any other way, answer 999.
class frmTaxSummary : public QDialog {
    Q_OBJECT

public:
    explicit frmTaxSummary(QWidget* parent = nullptr);

    // Shows the dialog modally and answers intTaxPrintChoice as it left it.
    static int ask(QWidget* parent = nullptr);

    void cmdView_Click();
    void cmdClose_Click();

    QRadioButton* optDistrict = nullptr;
    QRadioButton* optCOE = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;

    // Escape and the window's close end here too.
    void reject() override;
};
