// Run under a real X server with a window manager (run-under-wm.sh), also at 200 % (the entry
// wm_scalefactor2: a 1280 x 1024 desktop leaves 640 x 512). The faults: there the help opened 54
// pixels past the right edge, its title bar above the top of the screen; and under 90-character
// names the log of a run opened wider than the screen, its Save / Print / Close row cut in half.
#include "shell/EveryWindow.h"

#include "WindowManagerSupport.h"

#include "core/PromptService.h"
#include "core/modWinHelp.h"
#include "shell/HelpWindow.h"
#include "shell/WindowHelp.h"
#include "shell/frmStatus.h"
#include "core/Utilities.h"

#include <QPushButton>
#include "support/ProgramHelp.h"
#include "support/UserSteps.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QDir>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <optional>

namespace {

class HelpWithinTheScreen : public shelltest::EveryWindowTest {
protected:
    void SetUp() override
    {
        EveryWindowTest::SetUp();
        m_help.emplace();
        tv::installWindowHelpKey();
    }
    void TearDown() override
    {
        m_help.reset();
        EveryWindowTest::TearDown();
    }

    // F1 in the window; the help with the frame the window manager drew, once it is placed. The
    // topic it opened at, when asked.
    static void expectHelpWithin(QWidget& window, const QString& name, QString* topic = nullptr)
    {
        SCOPED_TRACE(name.toStdString());
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_F1);
        HelpWindow* help = HelpWindow::instance();
        ASSERT_TRUE(help && QTest::qWaitFor([help] { return help->isVisible(); }, tvtest::kBackstopMs)) << "no help";
        ASSERT_TRUE(wmtest::waitUntilPlaced(*help)) << wmtest::placementSeen(*help);
        tvtest::settle();
        // Once the window manager's frame is known the help may move within once more.
        (void)wmtest::waitUntilPlaced(*help);
        const QRect desk = help->screen()->availableGeometry();
        const QRect framed = wmtest::frameOnTheServer(*help);
        EXPECT_TRUE(desk.contains(framed)) << "help framed at " << framed.x() << "," << framed.y() << " "
                                           << framed.width() << "x" << framed.height() << " on " << desk.width()
                                           << "x" << desk.height() << ": " << wmtest::placementSeen(*help);
        const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            help->screen()->grabWindow(0).save(QDir(folder).filePath(QStringLiteral("help-within-%1-%2.png")
                                                                         .arg(name, QString::number(help->devicePixelRatio()))));
        if (topic)
            if (auto* page = help->findChild<QTextBrowser*>(QStringLiteral("txtHelp")))
                *topic = page->source().fragment();
        help->close();
    }

    std::optional<tvtest::ProgramHelp> m_help;
};

TEST_F(HelpWithinTheScreen, FromTheMainWindowAndAnEntryScreen)
{
    frmMain* main = logOn("Morgan Tresslar");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(wmtest::waitUntilPlaced(*main)) << wmtest::placementSeen(*main);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, tvtest::kBackstopMs));
    expectHelpWithin(*main, QStringLiteral("main"));

    QTest::keyClick(&grids().leaGrid(), Qt::Key_Return);
    const int row = formRow(QStringLiteral("ATT_CS_BG_U"));
    ASSERT_GE(row, 0);
    grids().formsGrid().setCurrentRow(row);
    bool seen = false;
    prompts().queueDialog([&](QDialog& screen) {
        QTimer::singleShot(0, &screen, [&] {
            EXPECT_TRUE(wmtest::waitUntilPlaced(screen)) << wmtest::placementSeen(screen);
            (void)wmtest::waitUntilActivatedByTheWindowManager(screen);
            seen = true;
            expectHelpWithin(screen, QStringLiteral("form45"));
            screen.reject();
        });
        return screen.exec();
    });
    QTest::keyClick(&grids().formsGrid(), Qt::Key_Return);
    tvtest::settle();
    EXPECT_TRUE(seen);
}

// The fault: F1 in the first message of Necessary Small Elementary School, shown as the screen
// opens and before the window manager had activated it, opened "Main window and menus" (the box
// was the main window's), and at 200 % the help ended 12 pixels below the screen. It opens the
// screen's own topic, within the screen.
TEST_F(HelpWithinTheScreen, FromAScreensOpeningMessage)
{
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(wmtest::waitUntilPlaced(*main)) << wmtest::placementSeen(*main);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, tvtest::kBackstopMs));
    QTest::keyClick(&grids().leaGrid(), Qt::Key_Return);
    const int row = formRow(QStringLiteral("BRL_SD_NSES_ADA"));
    ASSERT_GE(row, 0);
    grids().formsGrid().setCurrentRow(row);
    bool opened = false;
    QString fromBox, fromScreen;
    bool boxSeen = false;
    // The screen's first message as the program shows it, on the desktop.
    prompts().queue([&](const tv::PromptRequest& request) {
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&box] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); }, tvtest::kBackstopMs));
            if (!box)
                return;
            boxSeen = true;
            EXPECT_TRUE(wmtest::waitUntilPlaced(*box)) << wmtest::placementSeen(*box);
            expectHelpWithin(*box, QStringLiteral("form111-first-message"), &fromBox);
            static_cast<QMessageBox*>(box)->accept();
        });
        return tv::WidgetPromptService().ask(request);
    });
    prompts().queueDialog([&](QDialog& screen) {
        opened = true;
        QTimer::singleShot(0, &screen, [&] {
            // After its opening messages.
            (void)QTest::qWaitFor([&] {
                const QWidget* over = QApplication::activeModalWidget();
                return boxSeen && !(over && over->inherits("QMessageBox"));
            }, 10000);
            (void)wmtest::waitUntilActivatedByTheWindowManager(screen);
            expectHelpWithin(screen, QStringLiteral("form111"), &fromScreen);
            screen.reject();
        });
        return screen.exec();
    });
    QTest::keyClick(&grids().formsGrid(), Qt::Key_Return);
    tvtest::settle();
    ASSERT_TRUE(opened) << "form 111 did not open";
    EXPECT_TRUE(boxSeen) << "form 111 said nothing as it opened";
    EXPECT_FALSE(fromScreen.isEmpty());
    EXPECT_NE(fromScreen, QStringLiteral("keyword-main-menu"));
    EXPECT_EQ(fromBox, fromScreen);
}

TEST_F(HelpWithinTheScreen, TheLogOfARunUnderLongNames)
{
    giveLeasLongNames();
    frmMain* main = logOn("Morgan Tresslar");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(wmtest::waitUntilPlaced(*main)) << wmtest::placementSeen(*main);
    QTest::keyClick(&grids().leaGrid(), Qt::Key_Return);
    tvtest::settle();
    ASSERT_GE(frmStatus::statusFor().size(), 200) << frmStatus::statusFor().toStdString();
    frmStatus::install();
    bool seen = false;
    prompts().queueDialog([&](QDialog& log) {
        QTimer::singleShot(0, &log, [&] {
            EXPECT_TRUE(wmtest::waitUntilPlaced(log)) << wmtest::placementSeen(log);
            tvtest::settle();
            seen = true;
            const QRect desk = log.screen()->availableGeometry();
            const QRect framed = wmtest::frameOnTheServer(log);
            EXPECT_TRUE(desk.contains(framed)) << wmtest::placementSeen(log);
            for (QPushButton* button : log.findChildren<QPushButton*>()) {
                const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
                EXPECT_TRUE(framed.contains(place) && desk.contains(place)) << button->text().toStdString() << " is cut";
            }
            const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                log.screen()->grabWindow(0).save(
                    QDir(folder).filePath(QStringLiteral("log-long-names-%1.png").arg(log.devicePixelRatio())));
            log.accept();
        });
        return log.exec();
    });
    tv::TransferStatus(QStringLiteral("Summary Report.. Date & Time:  Mar-05-2004 14:07:09\r\n\r\nOperation Completed.\r\n"));
    EXPECT_TRUE(seen);
}

} // namespace
