#pragma once

#include "shell/EntryScreen.h"

class ctlTax_1;

// The property-tax screen, form 29 (table Tax): the taxes a county auditor passes on to each
// county office (County) or school district (District) of residence, for one LEA, year and
// period. Nothing is read until a tax type is chosen; then its rows are stepped through with
// the move buttons in key order, one per residence added through frmNewRec. Every save runs
// the calculation, keys the rows and records the form checked, its certificate number and
// count over the rows of both types. In P-2, Tools copies chosen P-1 rows over (frmTaxCopy).
class frmTax : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmTax(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name TAX and the report rptTax.
    static void registerScreen();

    ctlTax_1* ctlTax_11 = nullptr;

protected:
    QStringList kinds() const override;
    tv::Recordset fetchRows() override;
    std::optional<NewRecKeys> chooseNewKeys() override;
    void writeRows() override;
    void setCertificate() override;
    void recordDeletion(bool rowsLeft) override;
    void rowShown() override;
    void saved() override;
    void printForm() override;
    void extraCommand(const QString& name) override;
    bool commandAllowed(const QString& name) const override;

private:
    // Every Tax row of the LEA, year and period, of both tax types.
    tv::Recordset formRows() const;
    void copyPriorPeriod();

};
