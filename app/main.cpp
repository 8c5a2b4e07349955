#include "app/PaintedExit.h"
#include "core/AppInfo.h"
#include "core/DamagedWhileRunning.h"
#include "core/ProgramBehaviour.h"
#include "core/modMain.h"
#include "exchange/ImportCertified.h"
#include "platform/Connection.h"
#include "platform/ProgramFonts.h"
#include "screens/ScreenRegistry.h"
#include "shell/HelpWindow.h"
#include "shell/frmLogon.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#if defined(TV_HAVE_DBUS)
#include <QDBusConnection>
#endif

#include <algorithm>
#include <thread>

namespace {

// Threads of the start, each joined before the logon needs what it did.
class StartThreads {
public:
    template <typename Work>
    void start(Work&& work)
    {
        m_threads.emplace_back(std::forward<Work>(work));
    }
    void join()
    {
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
    }
    ~StartThreads() { join(); }

private:
    std::vector<std::thread> m_threads;
};

} // namespace

int main(int argc, char* argv[])
{
    // Nothing runs beside the start until the application object exists: Qt's plug-ins, settings
    // and fonts are not safe to touch from another thread while it is being made.
    QApplication app(argc, argv);
    tv::nameApplication();
    // Printed forms and pages draw with the program's own fonts, whatever the machine has.
    // Reading the font files takes about as long as the rest of the start, so it runs beside it;
    // the logon waits for it before it lays out any text. Whatever the start shows before then
    // still draws, with the machine's fonts.
    StartThreads ahead;
    ahead.start([fonts = QDir(tv::programFolder()).filePath(QStringLiteral("fonts"))] {
        tv::registerProgramFonts(fonts);
    });
    // Import folders left by a run that never ended are removed beside the start.
    ahead.start([] { ImportRun::removeStaleCopies(); });
#if defined(TV_HAVE_DBUS)
    // Qt's accessibility bridge asks for the session bus as the first text is set, and where the
    // machine has none, the bus library tries to start one, which held the logon for several
    // milliseconds. Asked here, beside the start, the answer is kept by the time the logon asks.
    ahead.start([] { QDBusConnection::sessionBus(); });
#endif
    registerAllScreens();
    tv::installProgramBehaviour();
    HelpWindow::install();
    armPaintedExit();
    const int code = Main([&] {
        ahead.join();
        tv::showLogon();
    });
    ahead.join();
    // Main returns once the logon has handed over to the main window; the program lives on while
    // a window is open.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool windowOpen = std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
    const int status = (code == 0 && windowOpen) ? app.exec() : code;
    // A run whose work ended because its database was found damaged says so to whoever started it.
    return tv::exitStatusAfterWork(status);
}
