#pragma once

#include "shell/EntryScreen.h"

class ctlHighRisk_1;
class ctlHighRisk_2;

// The high-risk youth screen, form 212 (table HighRiskYouth): one row per county office or
// district, year and period with first-time offenders on page 1 and transitioning youth on
// page 2, calculated and edit-checked as "HighRiskYouth". Its own rule: help by user group and tab.
class frmHighRiskYouth : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmHighRiskYouth(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name HIGHRISKYOUTH and the report rptHighRiskYouth.
    static void registerScreen();

    // Help topics by tab (from 0): a county office's user, anyone else.
    struct HelpTopics {
        int countyOffice;
        int other;
    };
    static constexpr HelpTopics kHelp[2] = {{183, 184}, {185, 186}};

    tv::Recordset& rsHighRiskYouth;
    ctlHighRisk_1* ctlHighRisk_11 = nullptr;
    ctlHighRisk_2* ctlHighRisk_22 = nullptr;

protected:
    int helpTopic(int page) const override;
};
