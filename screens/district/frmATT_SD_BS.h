#pragma once

#include "shell/EntryScreen.h"

class ctlATT_SD_BS_1;
class ctlATT_SD_BS_2;

// The basic-aid choice attendance screen, form 22 (table ATT_SD_BS): a basic-aid choice
// district's attendance by district of residence of its pupils, one row per residence
// district, added through frmNewRec and stepped through with the move buttons, on two pages
// behind a tab strip, on the entry-screen host. A unified district enters the grades of each
// row's residence district; any other district its own.
class frmATT_SD_BS : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmATT_SD_BS(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name ATT_SD_BS and the report rptATT_SD_BS.
    static void registerScreen();

    tv::Recordset& rsData;
    ctlATT_SD_BS_1* ctlATT_SD_BS_11 = nullptr;
    ctlATT_SD_BS_2* ctlATT_SD_BS_22 = nullptr;
};
