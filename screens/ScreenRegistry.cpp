/*
 * Runs the registration functions of the screens, report designers, commands and print parts in
 * one fixed sequence. It keeps no state and creates no screen object itself, since the calls go to
 * static or free functions. Nothing is caught here, so an exception from one registration would
 * stop those after it.
 */
#include "screens/ScreenRegistry.h"

#include "certification/CertificationCommands.h"
#include "batch/frmBatch.h"
#include "batch/frmECPBP.h"
#include "exchange/AsciiExportCommand.h"
#include "exchange/frmExport.h"
#include "exchange/frmImport.h"
#include "exchange/frmImportAscii.h"
#include "exchange/frmTransfer.h"
#include "exchange/frmUpdateCDS.h"
#include "parameters/frmParam.h"
#include "parameters/frmAB602.h"
#include "parameters/frmLeaSelpaParams.h"
#include "parameters/frmPreload.h"
#include "printing/RevReports.h"
#include "printing/SingleFormPrints.h"
#include "screens/charter/frmATT_CS_BG_U.h"
#include "screens/charter/frmATT_CS_RL.h"
#include "screens/charter/frmCS_BA.h"
#include "screens/charter/frmSciCs.h"
#include "screens/district/frmATT_SD.h"
#include "screens/district/frmATT_SD_BS.h"
#include "screens/district/frmATT_SD_SUPP.h"
#include "screens/district/frmBRL_SD_CSP_NEW.h"
#include "screens/district/frmBRL_SD_NSCHS_ADA.h"
#include "screens/district/frmBRL_SD_NSES_ADA.h"
#include "screens/district/frmBRL_SD_NSHS_ADA.h"
#include "screens/district/rptBRL_SD_CSP_NEW.h"
#include "screens/district/rptSmallSchoolBlanks.h"
#include "screens/charter/frmEDS_CS.h"
#include "screens/county/frmAttCoe.h"
#include "screens/county/frmAttCoeCcSe.h"
#include "screens/county/frmAttCoeBgADA.h"
#include "screens/county/frmAttCoeCHCcSe.h"
#include "screens/county/frmAttCsBgCoe.h"
#include "screens/county/frmCountyRevenueLimitFormO.h"
#include "screens/county/frmGate.h"
#include "screens/county/frmSelpaADAAlloc.h"
#include "screens/county/frmSpEdTaxAlloc.h"
#include "screens/county/frmHighRiskYouth.h"
#include "screens/rocp/frmSE_ROZER_ROCPH.h"
#include "screens/rocp/frmRocpLocal.h"
#include "screens/rocp/frmRocpDistrict.h"
#include "screens/rocp/frmRocpSchoolRevLocal.h"
#include "screens/rocp/frmRocpSchool.h"
#include "screens/rocp/frmRocpLocalSchool.h"
#include "screens/tax/frmTax.h"
#include "screens/tax/frmTaxMisc.h"
#include "screens/selpa/frmInfantEntitlement.h"
#include "screens/selpa/frmInfantFunding.h"
#include "screens/selpa/frmSeCostPool.h"
#include "screens/selpa/frmSeNpsLci.h"
#include "screens/selpa/frmSeSNF.h"
#include "screens/selpa/frmSNFEstimate.h"
#include "screens/selpa/frmNpsLciEstimate.h"
#include "screens/UnspecifiedScreens.h"
#include "shell/PrintMenuCommands.h"
#include "shell/frmRestoreBackup.h"
#include "shell/frmStatus.h"

// One line per screen. Registration is explicit: an object that registers itself from a static
// library is dropped by the linker when nothing else refers to it.
void registerAllScreens()
{
    // A new screen needs its include above and a call in this list. Leaving the call out still
    // compiles and links, so the omission shows only at run time, when the screen cannot be found.
    frmATT_SD::registerScreen();
    frmATT_CS_BG_U::registerScreen();
    frmATT_CS_RL::registerScreen();
    frmATT_SD_BS::registerScreen();
    frmATT_SD_SUPP::registerScreen();
    frmBRL_SD_CSP_NEW::registerScreen();
    frmBRL_SD_NSCHS_ADA::registerScreen();
    frmBRL_SD_NSES_ADA::registerScreen();
    frmBRL_SD_NSHS_ADA::registerScreen();
    // Where two calls register the same designer name, the later one wins, because
    // registerReportDesigner replaces the earlier factory. For the same reason a test that puts
    // its own designer in place must do so after this function has run, or its factory is
    // overwritten.
    rptSmallSchoolBlank::registerDesigners();
    frmSE_ROZER_ROCPH::registerScreen();
    frmRocpLocal::registerScreen();
    frmRocpDistrict::registerScreen();
    frmRocpSchoolRevLocal::registerScreen();
    frmRocpSchool::registerScreen();
    frmRocpLocalSchool::registerScreen();
    frmEDS_CS::registerScreen();
    frmCS_BA::registerScreen();
    frmSciCs::registerScreen();
    frmAttCoe::registerScreen();
    frmAttCoeCcSe::registerScreen();
    frmAttCoeBgADA::registerScreen();
    frmAttCoeCHCcSe::registerScreen();
    frmAttCsBgCoe::registerScreen();
    frmTax::registerScreen();
    frmTaxMisc::registerScreen();
    frmInfantFunding::registerScreen();
    frmInfantEntitlement::registerScreen();
    frmSeCostPool::registerScreen();
    frmSeNpsLci::registerScreen();
    // A single call that stands for a group of screens, so the number of lines here is not the
    // number of screens.
    tv::registerUnspecifiedScreens();
    frmGate::registerScreen();
    frmSelpaADAAlloc::registerScreen();
    frmSpEdTaxAlloc::registerScreen();
    frmSeSNF::registerScreen();
    frmSNFEstimate::registerScreen();
    frmHighRiskYouth::registerScreen();
    frmCountyRevenueLimitFormO::registerScreen();
    frmParam::registerScreen();
    registerCertificationCommands();
    // A separate call from that of frmBRL_SD_CSP_NEW above. GetReport turns the key
    // "BRL_SD_CSP_NEW" into the designer name "rptBRL_SD_CSP_NEW" and gives nullptr as long as no
    // factory is registered under it.
    rptBRL_SD_CSP_NEW::registerDesigner();
    frmPreload::registerScreen();
    frmLeaSelpaParams::registerScreen();
    frmECPBP::registerScreen();
    frmNpsLciEstimate::registerScreen();
    frmAB602::registerScreen();
    frmExport::registerScreen();
    frmImport::registerScreen();
    frmImportAscii::registerScreen();
    // The entry points differ in name and kind: this one is a free function in a namespace, the
    // next a static registerCommand, so the list cannot be reduced to a loop over one common
    // function.
    tv::exchange::registerAsciiExportCommand();
    frmRestoreBackup::registerCommand();
    frmUpdateCDS::registerScreen();
    frmTransfer::registerScreen();
    frmBatch::registerScreen();
    // Connects the log window to TransferStatus, so code that runs before this point cannot count
    // on the window receiving its messages.
    frmStatus::install();
    tv::registerPrintMenuCommands();
    // The print parts come last, after the screens have been registered. Keep any new call that
    // replaces an earlier registration below the one it replaces.
    tv::printing::registerSingleFormPrints();
    tv::printing::registerRevReports();
}
