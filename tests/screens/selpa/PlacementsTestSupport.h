#pragma once

#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

namespace placementstest {

// Millrace Valley Unified holds three school and two agency placements in P-1 2003; Larkspur
// Hollow Elementary one of each; Wrenfield Elementary belongs to no SELPA unit.
constexpr int kMillrace = 72640;
constexpr int kLarkspur = 72610;
constexpr int kWrenfield = 72650;

inline clsGlobalParam placementContext(int district = kMillrace, int period = 1)
{
    return tvtest::sampleFormContext({district,
                                      district == kMillrace    ? QStringLiteral("Millrace Valley Unified")
                                      : district == kLarkspur  ? QStringLiteral("Larkspur Hollow Elementary")
                                      : district == kWrenfield ? QStringLiteral("Wrenfield Elementary")
                                                               : QStringLiteral("District %1").arg(district),
                                      period, 101, QStringLiteral("SeNpsLci"),
                                      QStringLiteral("Nonpublic School and Licensed Children's Institution Placements")});
}

using tvtest::settle;

} // namespace placementstest
