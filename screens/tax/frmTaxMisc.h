#pragma once

#include "shell/EntryScreen.h"

class ctlTaxMisc_1;

// The miscellaneous funds screen, form 30 (table TaxMisc): a county office's royalties and
// bonuses and its payments in lieu of taxes, one row per county office or district of
// residence, stepped through with the move buttons in key order and added through frmNewRec.
// Every save runs the calculation, keys the row and records the form checked with the count
// and certificate of the screen's rows. Opened without rows, each activation tells how to
// begin until Add New is clicked.
class frmTaxMisc : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmTaxMisc(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name TAXMISC and the report rptTaxMisc.
    static void registerScreen();

    ctlTaxMisc_1* ctlTaxMisc_11 = nullptr;

protected:
    std::optional<NewRecKeys> chooseNewKeys() override;
    void writeRows() override;
    void recordDeletion(bool rowsLeft) override;
    void rowShown() override;
    void saved() override;
    bool event(QEvent* e) override;

private:
    // "AddNew" of the screen that opened without rows, until Add New is clicked.
    bool m_startAddNew = false;
    int m_activations = 0;
};
