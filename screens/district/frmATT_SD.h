#pragma once

#include "shell/EntryScreen.h"

class ctlATT_SD_1;
class ctlATT_SD_2;
class ctlATT_SD_3;
class ctlATT_SD_4;

// The district attendance screen, form 21 (table ATT_SD): one district's row on four pages
// behind a tab strip, on the entry-screen host. Its own rule: page 2 is only entered by the
// focus for a district with grades outside kindergarten to grade 8.
class frmATT_SD : public tv::EntryScreen {
    Q_OBJECT

public:
    // The screen works on its own copy of the context the main window prepared for form 21.
    explicit frmATT_SD(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name ATT_SD and the report rptATT_SD.
    static void registerScreen();

    tv::Recordset& rsATT_SD;
    ctlATT_SD_1* ctlATT_SD_11 = nullptr;
    ctlATT_SD_2* ctlATT_SD_22 = nullptr;
    ctlATT_SD_3* ctlATT_SD_33 = nullptr;
    ctlATT_SD_4* ctlATT_SD_44 = nullptr;

protected:
    bool pageEnterable(int index) const override;
};
