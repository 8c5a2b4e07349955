#pragma once

#include "screens/district/SmallSchoolScreen.h"

class ctlBRL_SD_NSCHS_ADA_1;

// The new necessary small continuation high schools screen, form 110 (table BRL_SD_NSCHS_ADA),
// on the small-school host; its save also demands an approval date of the report's fiscal year.
class frmBRL_SD_NSCHS_ADA : public SmallSchoolScreen {
    Q_OBJECT

public:
    explicit frmBRL_SD_NSCHS_ADA(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name BRL_SD_NSCHS_ADA.
    static void registerScreen();

    ctlBRL_SD_NSCHS_ADA_1* ctlBRL_SD_NSCHS_ADA_11 = nullptr;
};
