// Run under a real X server with a window manager (run-under-wm.sh): an entry screen is a modal
// window, which blocks every other window of the program, yet the help it opens must take the
// user's keys.
#include "shell/GridsTestSupport.h"

#include "WindowManagerSupport.h"

#include "core/modWinHelp.h"
#include "shell/HelpWindow.h"
#include "support/ProgramHelp.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <optional>

namespace {

class HelpOverScreen : public shelltest::GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        m_help.emplace();
    }
    void TearDown() override
    {
        m_help.reset();
        GridsTest::TearDown();
    }
    std::optional<tvtest::ProgramHelp> m_help;
};

TEST_F(HelpOverScreen, F1OnAModalScreenOpensHelpThatTakesTheKeys)
{
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, tvtest::kBackstopMs));
    GridView& forms = grids().formsGrid();
    QTest::keyClick(&grids().leaGrid(), Qt::Key_Return);
    ASSERT_TRUE(forms.isEnabled());
    const int row = formRow(QStringLiteral("ATT_SD"));
    ASSERT_GE(row, 0);
    forms.setCurrentRow(row);

    bool helpActive = false;
    bool offTheBox = false;
    QString typed;
    bool screenBack = false;
    prompts().queueDialog([&](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            (void)wmtest::waitUntilActivatedByTheWindowManager(dialog);
            QWidget* box = QApplication::focusWidget();
            QTest::keyClick(box, Qt::Key_F1);
            HelpWindow* help = HelpWindow::instance();
            helpActive = help && QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }, tvtest::kBackstopMs);
            if (!helpActive) {
                dialog.reject();
                return;
            }
            // The help never hides the box it was asked from, where the box is once the screen
            // made room for the help and the window manager has placed both.
            (void)wmtest::waitUntilPlaced(*help);
            (void)wmtest::waitUntilPlaced(dialog);
            offTheBox = !wmtest::frameOnTheServer(*help).intersects(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Tab"));
            if (auto* find = help->findChild<QLineEdit*>(QStringLiteral("txtFind")))
                typed = find->text();
            // Escape leaves the help; the screen is the user's again.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            screenBack = QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }, tvtest::kBackstopMs);
            dialog.reject();
        });
        return dialog.exec();
    });
    QTest::keyClick(&forms, Qt::Key_Return);
    ASSERT_EQ(prompts().dialogsShown.size(), 1);
    EXPECT_TRUE(helpActive);
    EXPECT_TRUE(offTheBox);
    EXPECT_EQ(typed, QStringLiteral("Tab"));
    EXPECT_TRUE(screenBack);
    ASSERT_NE(HelpWindow::instance(), nullptr);
    EXPECT_FALSE(HelpWindow::instance()->isVisible());
}

} // namespace
