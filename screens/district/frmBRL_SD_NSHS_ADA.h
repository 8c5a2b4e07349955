#pragma once

#include "screens/district/SmallSchoolScreen.h"

class ctlBRL_SD_NSHS_ADA_1;

// The necessary small high schools screen, form 112 (table BRL_SD_NSHS_ADA), on the small-school
// host; for a flagged district Check/Save also asks for a district ADA between 0 and 2501, and a
// school added here starts with FundingModel 1.
class frmBRL_SD_NSHS_ADA : public SmallSchoolScreen {
    Q_OBJECT

public:
    explicit frmBRL_SD_NSHS_ADA(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name BRL_SD_NSHS_ADA.
    static void registerScreen();

    ctlBRL_SD_NSHS_ADA_1* ctlBRL_SD_NSHS_ADA_11 = nullptr;
};
