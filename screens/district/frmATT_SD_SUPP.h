#pragma once

#include "shell/EntryScreen.h"

class ctlATT_SD_SUPP_1;
class ctlATT_SD_SUPP_2;

// The attendance supplement screen, form 25 (table ATT_SD_SUPP): the supplemental attendance
// of a flagged district by district of residence, one row per residence district, added
// through frmNewRec and stepped through with the move buttons, on two pages behind a tab
// strip, on the entry-screen host. A unified district enters the grades of each row's
// residence district; any other district its own.
class frmATT_SD_SUPP : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmATT_SD_SUPP(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name ATT_SD_SUPP and the report rptATT_SD_SUPP.
    static void registerScreen();

    tv::Recordset& rsData;
    ctlATT_SD_SUPP_1* ctlATT_SD_SUPP_11 = nullptr;
    ctlATT_SD_SUPP_2* ctlATT_SD_SUPP_22 = nullptr;
};
