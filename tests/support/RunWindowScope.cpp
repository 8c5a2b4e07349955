/*
 * Replaces the run window's clock, the transfer status handler and the screen resolution for the
 * scope's lifetime; the destructor undoes them in reverse order.
 */
#include "support/RunWindowScope.h"

#include "platform/Twips.h"
#include "shell/RunWindow.h"

namespace tvtest {

RunWindowScope::RunWindowScope(const QDateTime& runAt)
{
    tv::RunWindow::setClock([runAt] { return runAt; });
    m_previousLog = tv::setTransferStatusHandler([this](const QString& text) { logs << text; });
    tv::twips::overrideDpi(96);
}

RunWindowScope::~RunWindowScope()
{
    tv::twips::overrideDpi(0);
    tv::setTransferStatusHandler(m_previousLog);
    tv::RunWindow::setClock({});
    tv::ScreenMouseEnabled(true);
}

} // namespace tvtest
