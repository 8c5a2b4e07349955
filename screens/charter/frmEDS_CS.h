#pragma once

#include "shell/EntryScreen.h"

class ctlEDS_CS_1;

// The charter additional funding screen, form 48 (table EDS_CS): one row per charter school,
// year and period on one page. No calculation and no edit check: Check/Save is off, and every
// save records the form checked with no errors, as this form has always done.
class frmEDS_CS : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmEDS_CS(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name EDS_CS and the report rptEDS_CS.
    static void registerScreen();

    tv::Recordset& rsEDS_CS;
    ctlEDS_CS_1* ctlEDS_CS_11 = nullptr;
};
