#include "screens/ScreenRegistry.h"

#include "certification/CertificationCommands.h"
#include "batch/frmECPBP.h"
#include "parameters/frmParam.h"
#include "parameters/frmPreload.h"
#include "screens/district/frmATT_SD.h"
#include "shell/PrintMenuCommands.h"
#include "shell/frmStatus.h"

// One line per screen. Registration is explicit: an object that registers itself from a static
// library is dropped by the linker when nothing else refers to it.
void registerAllScreens()
{
    frmATT_SD::registerScreen();
    frmParam::registerScreen();
    registerCertificationCommands();
    frmPreload::registerScreen();
    frmECPBP::registerScreen();
    frmStatus::install();
    tv::registerPrintMenuCommands();
}
