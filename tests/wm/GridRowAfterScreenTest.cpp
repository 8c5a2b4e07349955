// Run under a real X server with a window manager (run-under-wm.sh): where the keyboard focus
// lands once an entry screen closes is the main window's doing, the window manager's activation
// aside, and the user's next key goes there.
#include "shell/GridsTestSupport.h"

#include "WindowManagerSupport.h"

#include "shell/LeaGridModel.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

class GridRowAfterScreen : public shelltest::GridsTest {
protected:
    // The next dialog is shown for real and closed with its Close button once the window manager
    // has made it the active window, as a user looks at a screen and leaves it; records the
    // screen's class.
    void closeNextScreenSoon(QStringList& shown)
    {
        prompts().queueDialog([&shown](QDialog& dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className());
            QTimer::singleShot(0, &dialog, [&dialog] {
                (void)wmtest::waitUntilActivatedByTheWindowManager(dialog);
                if (auto* close = dialog.findChild<QPushButton*>(QStringLiteral("cmdClose")))
                    QTest::mouseClick(close, Qt::LeftButton);
                else
                    dialog.reject();
            });
            return dialog.exec();
        });
    }
};

// The fault: the focus went back to the LEA grid, so Enter, which opens the screen again from the
// entry-screen grid, chose the LEA anew instead: the current row jumped to the first screen and
// nothing opened.
TEST_F(GridRowAfterScreen, BackFromAScreenEnterOpensItAgainFromItsRow)
{
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, tvtest::kBackstopMs));
    press(grids().leaGrid(), 0, grids().leaModel().column("DISTRICT_NAME"));
    GridView& forms = grids().formsGrid();
    ASSERT_TRUE(forms.isEnabled());
    const int gate = formRow(QStringLiteral("GATE"));
    ASSERT_GT(gate, 0);

    QStringList shown;
    closeNextScreenSoon(shown);
    press(forms, gate, FormsGridModel::FORM_DISPLAY_NAME);
    QTest::keyClick(&forms, Qt::Key_Return);
    // The window manager gives the main window back once the screen has gone.
    ASSERT_TRUE(wmtest::waitUntilActivatedByTheWindowManager(*main));
    ASSERT_EQ(shown, QStringList{QStringLiteral("frmGate")});
    EXPECT_EQ(forms.currentIndex().row(), gate);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &forms);

    // The user's next Enter goes wherever the focus is.
    closeNextScreenSoon(shown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(wmtest::waitUntilActivatedByTheWindowManager(*main));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmGate"), QStringLiteral("frmGate")}));
    EXPECT_EQ(forms.currentIndex().row(), gate);
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
}

} // namespace
