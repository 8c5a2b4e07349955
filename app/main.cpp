#include "app/PaintedExit.h"
#include "core/AppInfo.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "exchange/ImportCertified.h"
#include "platform/Connection.h"
#include "platform/ProgramFonts.h"
#include "screens/ScreenRegistry.h"
#include "shell/HelpWindow.h"
#include "shell/frmLogon.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QWidget>
#if defined(TV_HAVE_DBUS)
#include <QDBusConnection>
#endif
#if defined(TV_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <thread>

namespace {

// The folder the start will take as the program's, known before the application object is.
QString startingProgramFolder()
{
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    return program.exists() ? QFileInfo(program.canonicalFilePath()).path() : QString();
}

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
    // Setting up the display is the longest part of a start and needs none of this, so it runs
    // beside it: the database the start opens is opened and its schema read (the start takes
    // that handle if it opens the same file), the machine's font configuration is read, and
    // import folders left by a run that never ended are removed.
    //
    // Qt takes the first thread that asks for its thread data for the program's main thread.
    QThread::currentThread();
    const QString folder = startingProgramFolder();
    if (!folder.isEmpty())
        tv::Connection::openAhead([folder] { return clsGlobalParam::regularDatabaseIn(folder); });
    StartThreads ahead;
#if defined(TV_HAVE_FONTCONFIG)
    ahead.start([] { FcInit(); });
#endif
    ahead.start([] { ImportRun::removeStaleCopies(); });

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAV-QOR"));
    // Printed forms and pages draw with the program's own fonts, whatever the machine has.
    // Reading the font files takes about as long as the rest of the start, so it runs beside it;
    // the logon waits for it before it lays out any text. Whatever the start shows before then
    // still draws, with the machine's fonts.
    ahead.start([fonts = QDir(tv::programFolder()).filePath(QStringLiteral("fonts"))] {
        tv::registerProgramFonts(fonts);
    });
#if defined(TV_HAVE_DBUS)
    // Qt's accessibility bridge asks for the session bus as the first text is set, and where the
    // machine has none, the bus library tries to start one, which held the logon for several
    // milliseconds. Asked here, beside the start, the answer is kept by the time the logon asks.
    ahead.start([] { QDBusConnection::sessionBus(); });
#endif
    registerAllScreens();
    HelpWindow::install();
    armPaintedExit();
    const int code = Main([&] {
        ahead.join();
        tv::showLogon();
    });
    ahead.join();
    // A start that ended before opening its database (a second copy, a missing folder) closes
    // what was opened ahead.
    tv::Connection::discardOpenedAhead();
    // Main returns once the logon has handed over to the main window; the program lives on while
    // a window is open.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool windowOpen = std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
    return (code == 0 && windowOpen) ? app.exec() : code;
}
