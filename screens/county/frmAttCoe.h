#pragma once

#include "shell/EntryScreen.h"

class ctlAttCoe_1;
class ctlAttCoe_2;
class ctlAttCoe_3;

// The county-office attendance screen, form 26 (table AttCoe): the county office's one row per
// year and period (school 0) behind a tab strip, edit-checked as "AttCoe", no calculation. Its
// own rules: one certificate number over its row and the adult-education allocation rows of
// AeCoe, the status resets of forms 95 and 88 (computed from these figures), the allocation rows
// deleted with the row, and "&Adult Ed. Allocation", which opens the allocation and carries
// its ADA total into AdultsHigh.
class frmAttCoe : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmAttCoe(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name ATTCOE and the report rptAttCoe.
    static void registerScreen();

    // "&Adult Ed. Allocation": refused for a record never saved; otherwise the allocation screen,
    // then the total of its ADA into AdultsHigh (a write by code) and a save.
    void cmdAdultEd_Click();

    tv::Recordset& rsAttCoe;
    ctlAttCoe_1* ctlAttCoe_11 = nullptr;
    ctlAttCoe_2* ctlAttCoe_22 = nullptr;
    ctlAttCoe_3* ctlAttCoe_33 = nullptr;

protected:
    void resetDependentForms() override;
    void calculate() override;
    QString deleteQuestion() const override;
    void deleteRows() override;
    void extraCommand(const QString& name) override;

private:
    int allocationRows() const;
};
