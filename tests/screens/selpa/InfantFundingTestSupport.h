#pragma once

#include "support/ScreenFixture.h"

namespace infanttest {

constexpr int kSelpa = 57500;

// The sample SELPA unit on form 102 in that period, as its contact's main window hands it over.
inline clsGlobalParam selpaContext(int period = 2)
{
    clsGlobalParam c = tvtest::sampleFormContext({kSelpa, QStringLiteral("Tallyvane Sample SELPA"), period, 102,
                                                  QStringLiteral("InfantFunding"), QStringLiteral("Infant Funding")});
    c.DistrictType = QStringLiteral("SELPA AU");
    c.UserGroup = 5;
    c.LogonUserGroup = 5;
    return c;
}

} // namespace infanttest
