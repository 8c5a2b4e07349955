#pragma once

#include "shell/EntryScreen.h"

class ctlSpEdTaxAlloc_1;

// Form 89, the special-education tax allocation (table SpEdTaxAlloc): the county office gives
// each SELPA administrative unit of its county a percentage of the county's special-education
// property tax, one row per unit chosen in the add-record dialog, stepped through with the move
// buttons as on form 88. The save stores the percentage with the amount it comes to.
class frmSpEdTaxAlloc : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmSpEdTaxAlloc(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // Under the catalogue name SPEDTAXALLOC.
    static void registerScreen();

    // The amount a row of that percentage receives: the county's tax total of tax type 0 for the
    // year and period × (percentage / 100) × the county office's special-education ratio of the
    // year, unrounded. No tax rows: 0; no Preload row: no ratio; an empty ratio: no amount.
    static QVariant taxAmount(const clsGlobalParam& context, double taxPer);

    tv::Recordset& rsAlloc;
    ctlSpEdTaxAlloc_1* ctlSpEdTaxAlloc_11 = nullptr;

protected:
    void rowShown() override;
    void writeRows() override;
    void calculate() override;
    void extraCommand(const QString& name) override;
};
