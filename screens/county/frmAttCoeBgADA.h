#pragma once

#include "shell/EntryScreen.h"

class ctlAttCoeBgADA_1;

// The ADA allocation of form 49 (table AttCsBgCoeAda): a county-office charter school's
// block-grant ADA by district of residence, one row per district, added through the
// add-record dialog and stepped through with the move buttons. Opened only from form 49's
// "&ADA Allocation", with the global context on the charter school and form 49. It has no
// status row of its own: every save and delete rewrites form 49's certificate number and count,
// which cover both tables. No calculation, edit check, note or print.
class frmAttCoeBgADA : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmAttCoeBgADA(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The launch target frmAttCoeBgADA and the designer of its printed form.
    static void registerScreen();

    tv::Recordset& rsAttCsBgCoeAda;
    ctlAttCoeBgADA_1* ctlAttCoeBgADA_11 = nullptr;

protected:
    QString caption() const override;
    void calculate() override;
    void recordDeletion(bool rowsLeft) override;
};
