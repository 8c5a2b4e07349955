// The help window and a run's log window on the screen they open on, at every scale the suite
// runs this at (the entry shell_onscreen_scalefactor2: 200 % of a 1280 x 1024 screen, which
// leaves 640 x 512), with every LEA named as long as names run. The faults: at 200 % the help
// opened 54 pixels past the screen's right edge, narrower than its own bar of buttons; and the
// log of File > Print > Summary, under a label that named the charter school's 90-character
// names, opened 1272 pixels wide with its Save / Print / Close row cut in half.
#include "EveryWindow.h"

#include "core/Utilities.h"
#include "core/modWinHelp.h"
#include "shell/HelpWindow.h"
#include "shell/frmStatus.h"
#include "support/ProgramHelp.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <optional>

namespace {

class WindowsWithinTheScreen : public shelltest::EveryWindowTest {
protected:
    void SetUp() override
    {
        EveryWindowTest::SetUp();
        m_help.emplace();
    }
    void TearDown() override
    {
        m_help.reset();
        EveryWindowTest::TearDown();
    }

    // Whole on the screen's free area, each button and box within reach.
    static void expectWithin(QWidget& window, const QString& name)
    {
        const QRect room = window.screen()->availableGeometry();
        EXPECT_TRUE(room.contains(window.frameGeometry()))
            << name.toStdString() << " stands at " << window.frameGeometry().x() << "," << window.frameGeometry().y()
            << " " << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " on a screen of "
            << room.width() << "x" << room.height();
        shelltest::expectOnItsScreen(window, name);
        shelltest::expectEveryControlWithinReach(window, name);
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(&window))
                continue;
            const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
            EXPECT_TRUE(window.rect().contains(place)) << name.toStdString() << ": " << button->text().toStdString() << " is cut";
        }
    }

    std::optional<tvtest::ProgramHelp> m_help;
};

TEST_F(WindowsWithinTheScreen, TheHelpOpensWithinTheScreenBesideWhatAsksForIt)
{
    giveLeasLongNames();
    frmMain* main = logOn("Morgan Tresslar");
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // From the main window, and from an entry screen over it (form 45, opened from the grid).
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main, Qt::Key_F1);
    tvtest::settle();
    HelpWindow* help = HelpWindow::instance();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    expectWithin(*help, QStringLiteral("the help of the main window"));
    help->close();

    QTest::keyClick(&grids().leaGrid(), Qt::Key_Return);
    const int row = formRow(QStringLiteral("ATT_CS_BG_U"));
    ASSERT_GE(row, 0) << listedForms().join(' ').toStdString();
    grids().formsGrid().setCurrentRow(row);
    bool seen = false;
    prompts().queueDialog([&](QDialog& screen) {
        screen.show();
        screen.activateWindow();
        (void)QTest::qWaitForWindowActive(&screen);
        tvtest::settle();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &screen ? focus : &screen, Qt::Key_F1);
        tvtest::settle();
        if (HelpWindow* shown = HelpWindow::instance(); shown && shown->isVisible()) {
            seen = true;
            expectWithin(*shown, QStringLiteral("the help of form 45"));
            expectWithin(screen, QStringLiteral("form 45 beside its help"));
            shown->close();
        }
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&grids().formsGrid(), Qt::Key_Return);
    tvtest::settle();
    EXPECT_TRUE(seen) << "F1 on form 45 showed no help";
}

TEST_F(WindowsWithinTheScreen, ALogWindowKeepsItsButtonsWholeUnderLongNames)
{
    giveLeasLongNames();
    frmMain* main = logOn("Morgan Tresslar");
    ASSERT_NE(main, nullptr);
    // The charter school chosen, as for a print of its forms.
    QTest::keyClick(&grids().leaGrid(), Qt::Key_Return);
    tvtest::settle();
    ASSERT_GE(frmStatus::statusFor().size(), 200) << frmStatus::statusFor().toStdString();
    frmStatus::install();
    bool seen = false;
    prompts().queueDialog([&](QDialog& log) {
        log.show();
        tvtest::settle();
        seen = true;
        expectWithin(log, QStringLiteral("the log"));
        // The label names everything whole, on as many lines as it needs.
        auto* label = log.findChild<QLabel*>(QStringLiteral("lblStatusFor"));
        EXPECT_NE(label, nullptr);
        if (label) {
            EXPECT_EQ(label->text(), frmStatus::statusFor());
            EXPECT_TRUE(log.rect().contains(QRect(label->mapTo(&log, QPoint(0, 0)), label->size())));
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        }
        return int(QDialog::Accepted);
    });
    tv::TransferStatus(QStringLiteral("Summary Report.. Date & Time:  Mar-05-2004 14:07:09\r\n\r\nOperation Completed.\r\n"));
    EXPECT_TRUE(seen);
}

} // namespace
