#pragma once

#include "shell/EntryPage.h"

#include <QString>

// The tax type the property-tax screen works on: 0 County, 1 District. It outlives the screen:
// until the user picks a type, it holds the type of the screen's previous use.
extern qint16 gintTaxType;

// The property-tax page of form 29: the county and district of residence of the row shown,
// then the amounts. take input by tax type and residence (SetLEAType).
class ctlTax_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlTax_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The residence lines: the county code as "00" and the names of the open LEAs with those
    // codes, the report year's row first. Empty texts blank the lines.
    void setResidence(const QString& countyId, const QString& districtId, int reportYear);

    void SetLEAType(const clsGlobalParam& context) override;
};
