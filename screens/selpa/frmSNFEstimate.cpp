#include "screens/selpa/frmSNFEstimate.h"

#include "core/PromptService.h"
#include "shell/LaunchTargets.h"

namespace {

const QString kName = QStringLiteral("frmSNFEstimate");

} // namespace

placement::Config frmSNFEstimate::estimateConfig()
{
    placement::Config c;
    c.placementTable = QStringLiteral("SeSNF");
    c.costColumn = QStringLiteral("SpEdCosts");
    c.resultTable = QStringLiteral("SeSNFEstimateReport");
    c.totalAdaColumn = QStringLiteral("TotSNFAda");
    c.subtotalColumn = QStringLiteral("SNFTuitionCostSubTot");
    c.attendance = {QStringLiteral("ATT_SD"),
                    {QStringLiteral("SpEdSNF56836Elem"), QStringLiteral("SpEdSNF56836High"),
                     QStringLiteral("ExtSpEdSNF56836Elem"), QStringLiteral("ExtSpEdSNF56836High")}};
    // A revenue limit per ADA: the deduction is the LEA's SNF ADA times it. Every LEA, the county
    // office too, takes its own district row of each source.
    c.transferColumn = QStringLiteral("TotNpsLciTrans1");
    // An estimate row whose placements were all deleted since the last run would print stale figures.
    c.removeRowsWithoutPlacements = true;
    c.stepCaption = QStringLiteral("Calculating [SNF Estimate]");
    c.logTitle = QStringLiteral("SNF Estimate Calculation.. Date & Time:  ");
    return c;
}

frmSNFEstimate::frmSNFEstimate(const clsGlobalParam& globeParam, QWidget* parent)
    : PlacementEstimateWindow(kName, QStringLiteral("SNF Estimate Reporting"), estimateConfig(), globeParam, parent)
{
}

void frmSNFEstimate::registerScreen()
{
    tv::registerLaunchTarget(kName, [](const tv::LaunchContext& launch) {
        frmSNFEstimate window(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.parent);
        tv::PromptService::instance().execDialog(window);
    });
}
