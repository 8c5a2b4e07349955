// Every screen of a charter school names the school last in its window's caption, after the
// form, year, period, county and district, as every other screen names its LEA.
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "screens/charter/frmATT_CS_BG_U.h"
#include "screens/charter/frmATT_CS_RL.h"
#include "screens/charter/frmCS_BA.h"
#include "screens/charter/frmEDS_CS.h"
#include "screens/charter/frmSciCs.h"
#include "screens/county/frmAttCoeCHCcSe.h"
#include "screens/county/frmAttCsBgCoe.h"
#include "screens/district/frmATT_SD.h"
#include "shell/PriorYear.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

TEST(CharterCaptions, EachCharterScreenEndsItsCaptionWithTheSchoolsName)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;
    // The period setting and component status are set up before any screen is built, and match the
    // P-2 text given to each context below.
    gPeriodSetting = QStringLiteral("2");
    ASSERT_TRUE(ComponentStatus(2003, 2));
    gPriorYearMode = false;

    // One screen and its expectation. namesSchool decides both whether the context carries a
    // school and whether the caption must end with one.
    struct Case {
        const char* form;
        bool namesSchool;
        std::function<std::unique_ptr<QWidget>(const clsGlobalParam&)> open;
    };
    const Case cases[] = {
        {"CS_BA", true, [](const clsGlobalParam& c) { return std::make_unique<frmCS_BA>(c); }},
        {"ATT_CS_BG_U", true, [](const clsGlobalParam& c) { return std::make_unique<frmATT_CS_BG_U>(c); }},
        {"ATT_CS_RL", true, [](const clsGlobalParam& c) { return std::make_unique<frmATT_CS_RL>(c); }},
        {"EDS_CS", true, [](const clsGlobalParam& c) { return std::make_unique<frmEDS_CS>(c); }},
        {"SciCs", true, [](const clsGlobalParam& c) { return std::make_unique<frmSciCs>(c); }},
        {"AttCsBgCoe", true, [](const clsGlobalParam& c) { return std::make_unique<frmAttCsBgCoe>(c); }},
        {"ATTCOECHCCSE", true, [](const clsGlobalParam& c) { return std::make_unique<frmAttCoeCHCcSe>(c); }},
        // A district's screen names no school.
        {"ATT_SD", false, [](const clsGlobalParam& c) { return std::make_unique<frmATT_SD>(c); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        clsGlobalParam c = tvtest::sampleDistrictContext();
        // The district case gets school 0 and an empty name, so its caption should stop at the
        // district.
        c.SchoolId = k.namesSchool ? 5730011 : 0;
        c.SchoolName = k.namesSchool ? QStringLiteral("Bright Meadow Charter") : QString();
        c.DistrictName = QStringLiteral("Cedarbrook Joint Unified");
        c.DistrictType = QStringLiteral("UNIFIED");
        c.CountyName = QStringLiteral("Tallyvane Sample");
        c.FiscalYearText = QStringLiteral("FY 2003-04");
        c.PeriodText = QStringLiteral("P-2");
        c.formname = QLatin1String(k.form);
        c.FormDisplayName = QStringLiteral("Form %1").arg(QLatin1String(k.form));
        // The global and the constructor argument hold the same values, so it doesn't matter which
        // of the two a screen reads.
        gGlobalParam = c;
        // The screen is never shown; its title is read after construction and one pass of events.
        // It is destroyed at the end of each turn, before the next context replaces the global.
        const std::unique_ptr<QWidget> screen = k.open(c);
        QApplication::processEvents();
        QString expected = QStringLiteral("Form %1 \\ FY 2003-04 \\ P-2 \\ Tallyvane Sample \\ Cedarbrook Joint Unified")
                               .arg(QLatin1String(k.form));
        if (k.namesSchool)
            expected += QStringLiteral(" \\ Bright Meadow Charter");
        // The whole title is compared, so a changed order or a stray trailing separator fails too.
        EXPECT_EQ(screen->windowTitle(), expected);
    }
    // Cleared by hand so the period "2" doesn't carry over into later tests of the same process.
    gPeriodSetting.clear();
}

} // namespace
