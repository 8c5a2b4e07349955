#pragma once

#include "shell/EntryScreen.h"

class ctlSelpaADAAlloc_1;

// Form 88, the SELPA ADA allocation (table SelpaADAAlloc): the county office shares its own
// attendance among the SELPA administrative units of its county, one row per unit chosen in the
// add-record dialog, stepped through with the move buttons. Each row shows the county office's
// county-program and county-operated-programs attendance, taken from its forms 26
// and 23 at every opening and save, and the two figures it allocates to the unit;
// the save stores their total.
class frmSelpaADAAlloc : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmSelpaADAAlloc(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // Under the catalogue name SELPAADAALLOC, with the designer of its printed form.
    static void registerScreen();

    static QString openingNotice();

    tv::Recordset& rsAlloc;
    ctlSelpaADAAlloc_1* ctlSelpaADAAlloc_11 = nullptr;

protected:
    tv::Recordset fetchRows() override;
    void rowShown() override;
    void writeRows() override;
    void calculate() override;

private:
    bool m_refreshed = false;
};
