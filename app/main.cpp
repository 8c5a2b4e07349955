#include "app/PaintedExit.h"
#include "core/AppInfo.h"
#include "core/modMain.h"
#include "exchange/ImportCertified.h"
#include "platform/ProgramFonts.h"
#include "screens/ScreenRegistry.h"
#include "shell/frmLogon.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <algorithm>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAV-QOR"));
    // Printed forms and pages draw with the program's own fonts, whatever the machine has.
    tv::registerProgramFonts(QDir(tv::programFolder()).filePath(QStringLiteral("fonts")));
    registerAllScreens();
    ImportRun::removeStaleCopies();
    armPaintedExit();
    const int code = Main([] { tv::showLogon(); });
    // Main returns once the logon has handed over to the main window; the program lives on while
    // a window is open.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool windowOpen = std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
    return (code == 0 && windowOpen) ? app.exec() : code;
}
