#pragma once

#include "screens/district/SmallSchoolScreen.h"

class ctlBRL_SD_NSES_ADA_1;

// The necessary small elementary schools screen, form 111 (table BRL_SD_NSES_ADA), on the
// small-school host; for a flagged district Check/Save also asks for a district ADA between 0
// and 2501.
class frmBRL_SD_NSES_ADA : public SmallSchoolScreen {
    Q_OBJECT

public:
    explicit frmBRL_SD_NSES_ADA(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name BRL_SD_NSES_ADA.
    static void registerScreen();

    ctlBRL_SD_NSES_ADA_1* ctlBRL_SD_NSES_ADA_11 = nullptr;
};
