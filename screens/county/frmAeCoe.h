#pragma once

#include "shell/EntryScreen.h"

class ctlAeCoe_1;

// The adult-education allocation of form 26 (table AeCoe): the county office's adult ADA by
// district of residence, one row per district, added through the add-record dialog and stepped
// through with the move buttons. Opened only from form 26's "&Adult Ed. Allocation"; its rows
// share form 26's certificate number and status row, and every save or delete clears the check
// of form 95.
class frmAeCoe : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmAeCoe(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The launch target frmAeCoe.
    static void registerScreen();

    tv::Recordset& rsAeCoe;
    ctlAeCoe_1* ctlAeCoe_11 = nullptr;

protected:
    QString caption() const override;
    void calculate() override;
    void recordDeletion(bool rowsLeft) override;
};
