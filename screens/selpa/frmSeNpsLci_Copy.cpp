#include "screens/selpa/frmSeNpsLci.h"

#include "core/PromptService.h"

// Tools > "Copy Data": copying the placements of the prior period comes with the copy dialog.
void frmSeNpsLci::mnu_Copy_Click()
{
    tv::showNotYetImplemented();
}
