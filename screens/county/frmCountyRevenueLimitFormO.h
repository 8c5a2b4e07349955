#pragma once

#include "shell/EntryScreen.h"

class ctlCountyRevenueLimitFormO_1;
class ctlCountyRevenueLimitFormO_2;
class ctlCountyRevenueLimitFormO_3;

// County revenue limit data, form 90 (table CountyRevenueLimitFormO): the county office's one
// row per year and period on three tabs, "Additional Funding", "Revenues" and "Expenditures".
// Saved as one row with school 0, edit-checked as "CountyRevenueLimitFormO"; no calculation.
// The program does not collect the Expenditures lines and has no printed form: page 3 says so and
// Print says the form has no printed layout in this program.
class frmCountyRevenueLimitFormO : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmCountyRevenueLimitFormO(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name COUNTYREVENUELIMITFORMO.
    static void registerScreen();

    // True when the county office's open row of the report year is not marked ExceptionERAF;
    // handed to page 2's SetLEAType.
    static bool notExceptionEraf(const clsGlobalParam& context);

    tv::Recordset& rsCountyRevenueLimitFormO;
    ctlCountyRevenueLimitFormO_1* ctlCountyRevenueLimitFormO_11 = nullptr;
    ctlCountyRevenueLimitFormO_2* ctlCountyRevenueLimitFormO_22 = nullptr;
    ctlCountyRevenueLimitFormO_3* ctlCountyRevenueLimitFormO_33 = nullptr;
    bool ExceptionERAF = true;

protected:
    bool pageEnterable(int page) const override { return page != 2; }
    void extraCommand(const QString& name) override;
};
