#pragma once
// The main window over the sample database on a real X display with a window manager, its
// dialogs shown and run for real.

#include "shell/GridsTestSupport.h"

#include "WindowManagerSupport.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <memory>

namespace wmtest {

class RealWindowsTest : public shelltest::GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under run-under-wm.sh";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            << "xdotool is missing: scripts/test installs it";
        m_real = std::make_unique<RealDialogsScope>();
    }
    void TearDown() override
    {
        m_real.reset();
        GridsTest::TearDown();
    }

    RealDialogs& dialogs() { return *m_real->dialogs; }

    // Logs on and waits until the window manager has placed the main window; null when it did not.
    frmMain* logOnPlaced(const char* contact)
    {
        frmMain* main = logOn(contact);
        if (main && !waitUntilPlaced(*main))
            return nullptr;
        return main;
    }

    // The work has returned to the event loop the test runs in: what it held is carried out now.
    static void workEnded()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Should the program leave the dialog open, the test closes it after a while, so that the
    // failure is told rather than waited for.
    static void closeIfLeftOpen(QDialog& dialog, bool& leftOpen)
    {
        QTimer::singleShot(20000, &dialog, [&dialog, &leftOpen] {
            leftOpen = true;
            dialog.done(QDialog::Rejected);
        });
    }

private:
    std::unique_ptr<RealDialogsScope> m_real;
};

} // namespace wmtest
