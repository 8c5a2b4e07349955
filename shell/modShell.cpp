/*
 * Keeps the program-wide texts and the one handler that endProgram runs; while none is installed,
 * endProgram quits the application's event loop.
 */
#include "shell/modShell.h"

#include "core/AppInfo.h"
#include "core/modMain.h"

#include <QCoreApplication>

QString strUserMode;
QString strNewContactName;
QString strOpenFormName;
QString LogoutText;
int ForecastYearIndex = 0;

namespace tv {

namespace {
EndProgramHandler& handlerSlot()
{
    static EndProgramHandler handler;
    return handler;
}
} // namespace

void endProgram()
{
    if (handlerSlot())
        handlerSlot()();
    else
        QCoreApplication::quit();
}

EndProgramHandler setEndProgramHandler(EndProgramHandler handler)
{
    // A moved-from std::function has an unspecified value, so the slot is assigned anew at once.
    EndProgramHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

QString shownVersionText()
{
    return gVersionText.isEmpty() ? versionText() : gVersionText;
}

} // namespace tv
