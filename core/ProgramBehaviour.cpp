/*
 * Switches on the program-wide window behaviours by calling their installers in turn; nothing is
 * passed or checked, so a further behaviour needs just another call here.
 */
#include "core/ProgramBehaviour.h"

#include "core/WaitScope.h"
#include "platform/AccessibleControls.h"
#include "platform/AltKeyGuard.h"
#include "platform/ElidedTexts.h"
#include "platform/MenuBarFocus.h"
#include "platform/OptionGroupKeys.h"
#include "platform/WindowsOnScreen.h"

namespace tv {

void installProgramBehaviour()
{
    installAltKeyGuard();
    installAccessibleControls();
    installOptionGroupKeys();
    installMenuBarFocus();
    installWindowsOnScreen();
    installWindowEnds();
    installElidedTexts();
}

} // namespace tv
