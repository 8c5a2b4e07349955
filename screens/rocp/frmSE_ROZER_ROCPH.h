#pragma once

#include "shell/EntryScreen.h"

class ctlSE_ROZER_ROCPH_1;

// The ROC/P handicapped-adult screen, form 27 (table SE_ROZER_ROCPH): one row per district or
// county office, year and period (SCHOOL_ID 0) on one page, calculated and edit-checked as
// "SE_ROZER_ROCPH". Its own rules: the page's Annual-only expenditures and the help topic by
// the user's group.
class frmSE_ROZER_ROCPH : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmSE_ROZER_ROCPH(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name SE_ROZER_ROCPH and the report rptSE_ROZER_ROCPH.
    static void registerScreen();

    static constexpr int kCountyOfficeHelp = 136;
    static constexpr int kDistrictHelp = 92;

    tv::Recordset& rsSE_ROZER_ROCPH;
    ctlSE_ROZER_ROCPH_1* ctlSE_ROZER_ROCPH_11 = nullptr;

protected:
    int helpTopic(int page) const override;
};
