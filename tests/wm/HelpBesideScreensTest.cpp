// Run under a real X server with a window manager (run-under-wm.sh), on its 1280-pixel desktop: an
// entry screen opens centred, 740 pixels wide, and leaves 270 pixels on either side, too little
// for the help. The fault: the help then covered about 290 pixels of the screen: the captions of
// forms 24, 26 and 41, and on Copy P-1 to P-2 the list and the buttons its topic explains.
#include "shell/EveryWindow.h"

#include "WindowManagerSupport.h"

#include "core/modWinHelp.h"
#include "shell/EntryScreen.h"
#include "shell/HelpWindow.h"
#include "shell/WindowHelp.h"
#include "support/ProgramHelp.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <optional>

namespace {

class HelpBesideScreens : public shelltest::GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        m_help.emplace();
        // F1 in a window without a Help menu, as the program has it.
        tv::installWindowHelpKey();
    }
    void TearDown() override
    {
        m_help.reset();
        GridsTest::TearDown();
    }

    struct Seen {
        bool helpShown = false;
        QRect window, help, box, desk;
    };

    // F1 in the window, as the user presses it in the box that has the focus; what lies where
    // once the window manager has placed the help.
    static Seen pressF1(QWidget& window, const QString& name)
    {
        Seen seen;
        QWidget* box = QApplication::focusWidget();
        if (!box || box->window() != &window)
            box = &window;
        seen.box = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
        QTest::keyClick(box, Qt::Key_F1);
        HelpWindow* help = HelpWindow::instance();
        seen.helpShown = help && QTest::qWaitFor([help] { return help->isVisible(); }, tvtest::kBackstopMs);
        if (!seen.helpShown)
            return seen;
        // The window manager maps and moves the windows a moment later: both are read once it has
        // framed them and they stand where the program put them.
        EXPECT_TRUE(wmtest::waitUntilPlaced(*help)) << "the help was never placed: " << wmtest::placementSeen(*help);
        EXPECT_TRUE(wmtest::waitUntilPlaced(window)) << "the window was never placed: " << wmtest::placementSeen(window);
        tvtest::settle();
        const auto boxNow = [&] { return QRect(box->mapToGlobal(QPoint(0, 0)), box->size()); };
        seen.window = wmtest::frameOnTheServer(window);
        seen.help = wmtest::frameOnTheServer(*help);
        seen.box = boxNow();
        seen.desk = window.screen()->availableGeometry();
        const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            window.screen()->grabWindow(0).save(QDir(folder).filePath(QStringLiteral("help-beside-") + name + ".png"));
        help->close();
        return seen;
    }

    void expectBeside(const Seen& seen, const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(seen.helpShown);
        EXPECT_FALSE(seen.help.intersects(seen.window))
            << "help " << seen.help.left() << ".." << seen.help.right() << ", window " << seen.window.left() << ".."
            << seen.window.right();
        EXPECT_FALSE(seen.help.intersects(seen.box)) << "over the box in use";
        EXPECT_TRUE(seen.desk.contains(seen.window)) << "the window left the desktop";
        EXPECT_GE(seen.help.width(), 360) << "too narrow to read";
    }

    std::optional<tvtest::ProgramHelp> m_help;
};

TEST_F(HelpBesideScreens, TheHelpOfACentredScreenLeavesItWhole)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    ASSERT_GE(main->screen()->availableGeometry().width(), 1280);
    for (const QString& name : {QStringLiteral("BRL_SD_CSP_NEW"), QStringLiteral("ATTCOE"), QStringLiteral("ATT_CS_RL")}) {
        clsGlobalParam context = tvtest::sampleFormContext(shelltest::contextFor(m_db->connection(), name));
        gGlobalParam = context;
        Seen seen;
        int width = 0;
        prompts().queueDialog([&](QDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&] {
                // F1 once the window manager has framed and placed the screen, as a user sees it.
                EXPECT_TRUE(wmtest::waitUntilPlaced(dialog)) << "the screen was never placed: " << wmtest::placementSeen(dialog);
                width = wmtest::frameOnTheServer(dialog).width();
                seen = pressF1(dialog, name);
                dialog.reject();
            });
            return dialog.exec();
        });
        tv::openEntryScreen(name, context, main);
        tvtest::settle();
        EXPECT_LE(width, 800) << name.toStdString();
        expectBeside(seen, name);
    }
}

TEST_F(HelpBesideScreens, TheHelpOfCopyP1ToP2LeavesItsListAndButtonsWhole)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    const QString name = QStringLiteral("TAX");
    clsGlobalParam context = tvtest::sampleFormContext(shelltest::contextFor(m_db->connection(), name));
    context.ReportPeriod = 2;
    gGlobalParam = context;
    Seen seen;
    bool copyOpened = false;
    prompts().queueDialog([&](QDialog& screen) {
        QTimer::singleShot(0, &screen, [&] {
            EXPECT_TRUE(wmtest::waitUntilPlaced(screen)) << "the screen was never placed: " << wmtest::placementSeen(screen);
            prompts().queueDialog([&](QDialog& copy) {
                copyOpened = true;
                QTimer::singleShot(0, &copy, [&] {
                    EXPECT_TRUE(wmtest::waitUntilPlaced(copy)) << "the copy dialog was never placed: " << wmtest::placementSeen(copy);
                    seen = pressF1(copy, QStringLiteral("copy"));
                    copy.reject();
                });
                return copy.exec();
            });
            if (auto* entry = qobject_cast<tv::EntryScreen*>(&screen))
                if (QAction* copy = entry->menuItem(QStringLiteral("mnuCopy")))
                    copy->trigger();
            tvtest::settle();
            screen.reject();
        });
        return screen.exec();
    });
    tv::openEntryScreen(name, context, main);
    tvtest::settle();
    ASSERT_TRUE(copyOpened) << "Copy P-1 to P-2 did not open";
    expectBeside(seen, QStringLiteral("Copy P-1 to P-2"));
}

} // namespace
