#pragma once

#include "shell/EntryPage.h"

#include <QString>

// The miscellaneous funds page of form 30: the residence header of the property-tax pages, then
// A-1 royalties and bonuses, A-2 payments in lieu of taxes and A-3 their total, which is shown
// and never typed (Tag "disabled", the entry pages' word rule).
class ctlTaxMisc_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlTaxMisc_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    void setResidence(const QString& countyId, const QString& districtId, int reportYear);
};
