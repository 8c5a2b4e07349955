#include "screens/selpa/frmSeNpsLci.h"

#include "screens/selpa/frmSeNPSLCICopy.h"

// Tools > "Copy Data": the placements of the prior period. The rows shown stay as they are;
// picking the type again reloads them.
void frmSeNpsLci::mnu_Copy_Click()
{
    frmSeNPSLCICopy::copyFromPriorPeriod(GParam, typeShown() >= 0, this);
}
