#include "shell/RefusedFigure.h"

#include "core/PromptService.h"
#include "platform/MaskNumBox.h"

#include <QWidget>

namespace tv {

bool figuresTaken(QWidget& area, const std::function<void(QWidget*)>& showBox)
{
    for (MaskNumBox* box : area.findChildren<MaskNumBox*>()) {
        if (box->refusal().isEmpty() || !box->isEnabled())
            continue;
        showMessage(box->refusal() + QStringLiteral("\r\nNothing was saved."));
        // Told once: the next save takes the value the box kept, once it shows it.
        box->refusalTold();
        if (showBox)
            showBox(box);
        else
            box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

} // namespace tv
