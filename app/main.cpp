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
#include <thread>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAV-QOR"));
    // Printed forms and pages draw with the program's own fonts, whatever the machine has.
    // Reading the font files (and the machine's font configuration) takes as long as opening the
    // database, so it runs beside the start; the logon waits for it before it lays out any text.
    // Whatever the start shows before then still draws, with the machine's fonts.
    std::thread fonts([folder = QDir(tv::programFolder()).filePath(QStringLiteral("fonts"))] {
        tv::registerProgramFonts(folder);
    });
    const auto fontsRegistered = [&fonts] {
        if (fonts.joinable())
            fonts.join();
    };
    registerAllScreens();
    ImportRun::removeStaleCopies();
    armPaintedExit();
    const int code = Main([&] {
        fontsRegistered();
        tv::showLogon();
    });
    fontsRegistered();
    // Main returns once the logon has handed over to the main window; the program lives on while
    // a window is open.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool windowOpen = std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
    return (code == 0 && windowOpen) ? app.exec() : code;
}
