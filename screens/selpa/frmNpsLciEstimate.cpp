/*
 * Sets up the shared placement estimate for the NPS/LCI placements and makes it available as a
 * launch target. The configuration built here goes straight to the base window through the
 * constructor, and no figure is calculated in this code. Tables and columns are named by plain
 * strings, so a misspelt one still builds.
 */
#include "screens/selpa/frmNpsLciEstimate.h"

#include "core/PromptService.h"
#include "shell/LaunchTargets.h"

namespace {

const QString kName = QStringLiteral("frmNpsLciEstimate");

} // namespace

// Static because the constructor calls it while passing arguments to its base class, when no
// window object exists yet.
placement::Config frmNpsLciEstimate::estimateConfig()
{
    placement::Config c;
    c.placementTable = QStringLiteral("SeNpsLci");
    c.costColumn = QStringLiteral("TuitionCosts");
    c.resultTable = QStringLiteral("SeNpsLciEstimateReport");
    c.totalAdaColumn = QStringLiteral("TotNPSLCIAda");
    c.subtotalColumn = QStringLiteral("NPSTuitionCostSubTot");
    c.attendance = {QStringLiteral("ATT_SD"),
                    {QStringLiteral("ELEM_SP_EDU_NONPUB_56836"), QStringLiteral("HIGH_SP_EDU_NONPUB_56836"),
                     QStringLiteral("ELEM_EXT_YEAR_NONPUB_56836"), QStringLiteral("HIGH_EXT_YEAR_NONPUB_56836")}};
    // The LEA's total transfer, not a rate per ADA: the deduction multiplies it by the ADA as the
    // funds-transfer results hold it.
    c.transferColumn = QStringLiteral("TotNpsLciTrans2");
    // The county office takes its ADA from AttCoeCcSe instead of ATT_SD. The four columns keep the
    // order of the list above: elementary, high, elementary extended, high extended.
    c.countyOffice = placement::CountyOfficeSources{
        {QStringLiteral("AttCoeCcSe"),
         {QStringLiteral("NonPublicSchoolsLicensedChildrenInstitutionElementary"),
          QStringLiteral("NonPublicSchoolsLicensedChildrenInstitutionHigh"),
          QStringLiteral("NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended"),
          QStringLiteral("NonPublicSchoolsLicensedChildrenInstitutionHighExtended")}},
        QStringLiteral("TotNpsLciTrans2")};
    // Without this, a result row whose placements have since been deleted would keep the figures
    // of an earlier run.
    c.removeRowsWithoutPlacements = true;
    c.stepCaption = QStringLiteral("Calculating [NPS/LCI Estimate]");
    c.logTitle = QStringLiteral("NPS/LCI Estimate Calculation.. Date & Time:  ");
    return c;
}

frmNpsLciEstimate::frmNpsLciEstimate(const clsGlobalParam& globeParam, QWidget* parent)
    : PlacementEstimateWindow(kName, QStringLiteral("NPS/LCI Estimate Reporting"), estimateConfig(), globeParam,
                              parent)
{
}

void frmNpsLciEstimate::registerScreen()
{
    tv::registerLaunchTarget(kName, [](const tv::LaunchContext& launch) {
        // A launch without parameters falls back to the global ones. The window is a local object
        // and is destroyed once the dialog call returns.
        frmNpsLciEstimate window(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.parent);
        tv::PromptService::instance().execDialog(window);
    });
}
