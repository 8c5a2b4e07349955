#pragma once

#include "core/modWinHelp.h"
#include "shell/HelpWindow.h"
#include "support/TestSupport.h"

namespace tvtest {

// The program's own help window behind F1 and the Help menu, reading the help file of this
// checkout, for as long as it lives; then the help window goes and the opener before it is back.
class ProgramHelp {
public:
    ProgramHelp()
    {
        tv::setHelpProgramFolder(sourcePath(QString()));
        m_previous = tv::setHelpOpener(&HelpWindow::open);
    }
    ~ProgramHelp()
    {
        delete HelpWindow::instance();
        tv::setHelpOpener(m_previous);
        tv::setHelpProgramFolder(QString());
    }
    ProgramHelp(const ProgramHelp&) = delete;
    ProgramHelp& operator=(const ProgramHelp&) = delete;

private:
    tv::HelpOpener m_previous;
};

} // namespace tvtest
