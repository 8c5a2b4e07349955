#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

// "Block Grant COE": which of the two reports of the county office's charter block grant (form
// 49) the print routine prints, the form itself or its ADA allocation by district of residence.
// It records the choice in intCharterPrintChoice (1, 2, or 999 for none) and prints nothing
// itself. "&Close" is there only when the form's own screen asked for the print, and leaves the
// choice as it is; the window's close box acts as "&Close".
class frmCharterBlockGrantPrint : public QDialog {
    Q_OBJECT

public:
    explicit frmCharterBlockGrantPrint(QWidget* parent = nullptr);

    // Resets the choice to 999, shows the dialog modally and gives back the choice.
    static int choose(QWidget* parent = nullptr);
    // Hooks the dialog into the print of form 49 (ATTCSBGCOE): no choice, no print.
    static void registerPrintChoice();

    QRadioButton* optBG = nullptr;
    QRadioButton* optADA = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void cmdView_Click();
};
