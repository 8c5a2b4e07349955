#pragma once

#include "shell/EntryScreen.h"

class ctlAttCoeCHCcSe_1;

// Form 47 (table AttCoeCHCcSe): a county-office charter school's community school, special day
// class and special-education ADA by district of residence, one row per district, added
// through the add-record dialog and stepped through with the move buttons. Save writes the shown
// row, runs the calculation "AttCoeCHCcSe" over all the LEA's rows (it fills the totals A-15 and
// A-16), certifies and writes the status row; Check/Save also runs the edit check. Opened from
// the main window for a county-office charter school, with the LEA grid's district and school.
class frmAttCoeCHCcSe : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmAttCoeCHCcSe(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The entry screen "ATTCOECHCCSE" and the designer of its printed form.
    static void registerScreen();

    tv::Recordset& rsForm;
    ctlAttCoeCHCcSe_1* ctlAttCoeCHCcSe_11 = nullptr;
};
