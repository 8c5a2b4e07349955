// Run under a real X server with a window manager (run-under-wm.sh): another client destroys the
// main window's X window, as `xdotool windowclose` or a desktop that crashed does.
#include "shell/GridsTestSupport.h"

#include "core/DatabaseLock.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

class MainWindowLoss : public shelltest::GridsTest {};

// The fault: the program ran on with no window, holding the database: the next start was refused
// "Close that program", and there was none to close.
TEST_F(MainWindowLoss, AMainWindowDestroyedFromOutsideEndsTheProgramAsExitDoesAndFreesTheClaim)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is missing: scripts/test installs it";
    m_db->connection().execute("update ZAV_VELK_FORMS set SELECTED = 'Yes'");
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main, tvtest::kBackstopMs));
    ASSERT_TRUE(gAdoUtils);
    const QString database = gAdoUtils->databaseFile();
    // The program's start claims its database as it opens it; the tests' logon does not.
    gAdoUtils->setHoldsDatabase(true);
    gAdoUtils->OpenConn();
    ASSERT_NE(tv::DatabaseLock::heldHere(database), nullptr) << "the program holds no claim to free";
    ASSERT_TRUE(QFileInfo::exists(tv::DatabaseLock::lockFileOf(database)));
    m_endCalls = 0;

    QProcess close;
    close.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    close.start(xdotool, {QStringLiteral("windowclose"), QString::number(main->winId())});
    ASSERT_TRUE(close.waitForFinished(30000));
    ASSERT_EQ(close.exitCode(), 0);

    // Until the program has ended, or a generous while.
    QDeadlineTimer patience(30000);
    while (m_endCalls == 0 && !patience.hasExpired())
        QTest::qWait(20);
    ASSERT_EQ(m_endCalls, 1) << "the program runs on without its window";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMain::instance(), nullptr);
    EXPECT_EQ(visibleLogon(), nullptr);
    EXPECT_EQ(gAdoUtils, nullptr) << "the connection is closed and released";
    EXPECT_EQ(tv::DatabaseLock::heldHere(database), nullptr);
    EXPECT_FALSE(QFileInfo::exists(tv::DatabaseLock::lockFileOf(database)));
    // Exit's own work was done: the entry-screen marks are cleared.
    tv::Connection check(m_db->path());
    check.open();
    EXPECT_EQ(check.scalar(QStringLiteral("select count(*) from ZAV_VELK_FORMS where SELECTED <> 'No'")).toInt(), 0);
}

} // namespace
