// The step an export's line asks on a form's screen names the control that screen offers: Save
// where its Check/Save is off (its save records the form checked), Check/Save everywhere else.
#include "core/FormSteps.h"
#include "shell/EntryScreenDeclaration.h"

#include "screens/charter/frmATT_CS_BG_U.h"
#include "screens/charter/frmATT_CS_RL.h"
#include "screens/charter/frmCS_BA.h"
#include "screens/charter/frmEDS_CS.h"
#include "screens/charter/frmSciCs.h"
#include "screens/county/frmAeCoe.h"
#include "screens/county/frmAttCoe.h"
#include "screens/county/frmAttCoeBgADA.h"
#include "screens/county/frmAttCoeCHCcSe.h"
#include "screens/county/frmAttCoeCcSe.h"
#include "screens/county/frmAttCsBgCoe.h"
#include "screens/county/frmCountyRevenueLimitFormO.h"
#include "screens/county/frmGate.h"
#include "screens/county/frmHighRiskYouth.h"
#include "screens/county/frmSelpaADAAlloc.h"
#include "screens/county/frmSpEdTaxAlloc.h"
#include "screens/district/frmATT_SD.h"
#include "screens/district/frmATT_SD_BS.h"
#include "screens/district/frmATT_SD_SUPP.h"
#include "screens/district/frmBRL_SD_CSP_NEW.h"
#include "screens/district/frmBRL_SD_NSCHS_ADA.h"
#include "screens/district/frmBRL_SD_NSES_ADA.h"
#include "screens/district/frmBRL_SD_NSHS_ADA.h"
#include "screens/rocp/frmRocpDistrict.h"
#include "screens/rocp/frmRocpLocal.h"
#include "screens/rocp/frmRocpLocalSchool.h"
#include "screens/rocp/frmRocpSchoolRevLocal.h"
#include "screens/rocp/frmSE_ROZER_ROCPH.h"
#include "screens/selpa/frmInfantFunding.h"
#include "screens/selpa/frmSeCostPool.h"
#include "screens/selpa/frmSeNpsLci.h"
#include "screens/selpa/frmSeSNF.h"
#include "screens/tax/frmTax.h"
#include "screens/tax/frmTaxMisc.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportSteps, EveryDeclaredScreenIsAskedForTheControlItOffers)
{
    using Declared = const tv::EntryScreenDeclaration& (*)();
    const Declared screens[] = {
        &frmSeNpsLci::formDeclaration,
        &frmSeSNF::formDeclaration,
        &frmSeCostPool::formDeclaration,
        &frmInfantFunding::formDeclaration,
        &frmSE_ROZER_ROCPH::formDeclaration,
        &frmRocpSchoolRevLocal::formDeclaration,
        &frmRocpLocal::formDeclaration,
        &frmRocpDistrict::formDeclaration,
        &frmRocpLocalSchool::formDeclaration,
        &frmATT_CS_RL::formDeclaration,
        &frmCS_BA::formDeclaration,
        &frmATT_CS_BG_U::formDeclaration,
        &frmSciCs::formDeclaration,
        &frmEDS_CS::formDeclaration,
        &frmCountyRevenueLimitFormO::formDeclaration,
        &frmGate::formDeclaration,
        &frmAttCoe::formDeclaration,
        &frmHighRiskYouth::formDeclaration,
        &frmAttCsBgCoe::formDeclaration,
        &frmAttCoeBgADA::formDeclaration,
        &frmSpEdTaxAlloc::formDeclaration,
        &frmAeCoe::formDeclaration,
        &frmAttCoeCcSe::formDeclaration,
        &frmAttCoeCHCcSe::formDeclaration,
        &frmSelpaADAAlloc::formDeclaration,
        &frmTax::formDeclaration,
        &frmTaxMisc::formDeclaration,
        &frmATT_SD::formDeclaration,
        &frmBRL_SD_CSP_NEW::formDeclaration,
        &frmATT_SD_BS::formDeclaration,
        &frmBRL_SD_NSHS_ADA::formDeclaration,
        &frmATT_SD_SUPP::formDeclaration,
        &frmBRL_SD_NSCHS_ADA::formDeclaration,
        &frmBRL_SD_NSES_ADA::formDeclaration,
    };
    for (const Declared declared : screens) {
        const tv::EntryScreenDeclaration& d = declared();
        SCOPED_TRACE(d.module.toStdString());
        // A companion table's screen is opened from its form's, whose step the line names.
        if (QStringList{"ATTCSBGCOEADA", "AECOE"}.contains(d.table.toUpper()))
            continue;
        bool offered = false;
        for (const tv::EntryButton& b : d.buttons)
            offered = offered || (b.name == QLatin1String("cmdEditCheck") && b.state != tv::EntryButtonState::Never);
        EXPECT_EQ(tv::checkingSave(d.table).toStdString(), offered ? "Check/Save" : "Save") << d.table.toStdString();
    }
}

}  // namespace
