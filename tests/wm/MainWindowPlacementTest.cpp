// Run under a real X server with a window manager (run-under-wm.sh): where a window first appears
// is the window manager's choice unless the program places it.
#include "shell/GridsTestSupport.h"

#include "WindowManagerSupport.h"
#include "shell/frmLogon.h"

#include <QScreen>

namespace {

class MainWindowPlacement : public shelltest::GridsTest {};

// The fault: the main window went where the logon left room, on a small screen with its lower right
// part off the screen.
TEST_F(MainWindowPlacement, TheMainWindowOpensCentredWhollyOnTheScreen)
{
    frmLogon* logon = tv::showLogon();
    ASSERT_NE(logon, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logon, tvtest::kBackstopMs));
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(wmtest::waitUntilPlaced(*main)) << "the window manager did not place the window";
    const QRect room = main->screen()->availableGeometry();
    const QRect frame = wmtest::frameOnTheServer(*main);
    EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                                      << " on " << room.width() << "x" << room.height();
    const QPoint offCentre = frame.center() - room.center();
    // Within the title bar, which the window manager adds once the window is placed.
    EXPECT_LE(offCentre.manhattanLength(), 40) << offCentre.x() << "," << offCentre.y();
}

} // namespace
