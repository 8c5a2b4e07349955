// Run under a real X server with a window manager (run-under-wm.sh), clicked and typed through the
// server as a user does, on the State Parameters screen of forecasting 2003-04. The fault: the
// reason for a refused figure stood under its box in a tool tip over the box below; a click there
// only closed the tip, and what the user then typed went on into the refused box ("-" in A-16,
// a click on A-17, 3 typed: A-16 read "-31200").
#include "parameters/ParamTestSupport.h"

#include "../shell/GridsTestSupport.h"
#include "WindowManagerSupport.h"
#include "support/TestSupport.h"

#include "platform/MaskNumBox.h"
#include "shell/EntryScreen.h"
#include "support/UserSteps.h"

#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

namespace {

using paramtest::settle;

class RefusedBoxClick : public paramtest::ScreenTest {};

QLabel* shownTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("tvRefusedFigureTip") && w->isVisible())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

TEST_F(RefusedBoxClick, AClickOnTheBoxUnderARefusalsTipGoesToThatBox)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under run-under-wm.sh";
    frmParam& f = open();
    ASSERT_TRUE(wmtest::waitUntilPlaced(f)) << wmtest::placementSeen(f);
    f.tabStrip()->ShowPage(1);
    settle();
    tv::MaskNumBox* a16 = box(QStringLiteral("ZAVApproveGthADA"));
    tv::MaskNumBox* a17 = box(QStringLiteral("ProrationFactor"));
    ASSERT_NE(a16, nullptr);
    ASSERT_NE(a17, nullptr);
    const QString keptA16 = a16->text();
    const QString keptA17 = a17->text();

    // Into A-16 by Tab from A-15 on to A-17 and back, which scrolls the page to both.
    box(QStringLiteral("AllowGthFactor"))->setFocus(Qt::MouseFocusReason);
    settle();
    wmtest::xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("shift+Tab")});
    ASSERT_TRUE(QTest::qWaitFor([a16] { return a16->hasFocus(); }, tvtest::kBackstopMs))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("nothing"));
    settle();
    ASSERT_FALSE(a17->visibleRegion().isEmpty()) << "A-17 is out of view";
    wmtest::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("minus")});
    ASSERT_TRUE(QTest::qWaitFor([a16] { return !a16->refusal().isEmpty(); }, tvtest::kBackstopMs)) << a16->text().toStdString();
    QLabel* tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&tip] { return (tip = shownTip()) != nullptr; }, tvtest::kBackstopMs)) << "no reason shown";
    ASSERT_TRUE(wmtest::waitUntilPlaced(*tip)) << wmtest::placementSeen(*tip);
    const QRect below(a17->mapToGlobal(QPoint(0, 0)), a17->size());
    const QRect covered = wmtest::frameOnTheServer(*tip).intersected(below);
    ASSERT_FALSE(covered.isEmpty()) << "the reason no longer lies over A-17: the click below proves nothing";
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        f.screen()->grabWindow(0).save(QDir(folder).filePath(QStringLiteral("refused-box-tip.png")));

    // Where the tip covers A-17.
    const QPoint at = covered.center() * f.devicePixelRatio();
    wmtest::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(QTest::qWaitFor([a17] { return a17->hasFocus(); }, tvtest::kBackstopMs))
        << "the click did not reach A-17; the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("nothing"));
    wmtest::xdotool({QStringLiteral("type"), QStringLiteral("3")});
    EXPECT_TRUE(QTest::qWaitFor([a17] { return a17->text().contains(QLatin1Char('3')); }, tvtest::kBackstopMs))
        << a17->text().toStdString();
    settle();
    if (!folder.isEmpty())
        f.screen()->grabWindow(0).save(QDir(folder).filePath(QStringLiteral("refused-box-clicked-below.png")));
    EXPECT_EQ(a16->text(), keptA16) << "A-16 shows its kept figure again";
    EXPECT_FALSE(a16->toolTip().contains(QStringLiteral("negative"))) << "the reason stays as A-16's tip";
    EXPECT_EQ(shownTip(), nullptr) << "the reason stays after A-16 was left";
    EXPECT_NE(a17->text(), keptA17);
    EXPECT_EQ(a17->value(), 3.0) << a17->text().toStdString();
}

class RefusedBoxClickInAScreen : public shelltest::GridsTest {};

// The same in an entry screen, which runs modally over the main window: there the click on the
// tip did nothing, the tip stayed, and the next key went on into the refused box (form 41, A-1
// "12345678901234567890", a click on A-2 under the tip).
TEST_F(RefusedBoxClickInAScreen, AClickOnTheTipGoesToTheBoxBelowIt)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under run-under-wm.sh";
    frmMain* main = logOn("Sam Rowanbeck");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(wmtest::waitUntilPlaced(*main)) << wmtest::placementSeen(*main);
    QTest::keyClick(&grids().leaGrid(), Qt::Key_Return);
    const int row = formRow(QStringLiteral("ATT_CS_RL"));
    ASSERT_GE(row, 0);
    bool walked = false;
    prompts().queueDialog([&](QDialog& screen) {
        QTimer::singleShot(0, &screen, [&] {
            walked = true;
            const auto done = qScopeGuard([&screen] { screen.reject(); });
            ASSERT_TRUE(screen.isModal());
            ASSERT_TRUE(wmtest::waitUntilPlaced(screen)) << wmtest::placementSeen(screen);
            ASSERT_TRUE(wmtest::waitUntilActivatedByTheWindowManager(screen));
            auto* a1 = screen.findChild<tv::MaskNumBox*>(QStringLiteral("txtELEM_REGSCHL_KINDER"));
            auto* a2 = screen.findChild<tv::MaskNumBox*>(QStringLiteral("txtADAClassEK"));
            ASSERT_NE(a1, nullptr);
            ASSERT_NE(a2, nullptr);
            ASSERT_TRUE(a1->isEnabled() && a2->isEnabled());
            const QString keptA1 = a1->text();
            // The screen's opening (its message, a focus it passes on) runs first: were it still
            // posted, it would take the focus between the check below and the keys typed.
            settle();
            a1->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([a1] { return a1->hasFocus(); }, tvtest::kBackstopMs));
            wmtest::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a")});
            wmtest::xdotool({QStringLiteral("type"), QStringLiteral("12345678901234567890")});
            ASSERT_TRUE(QTest::qWaitFor([a1] { return !a1->refusal().isEmpty(); }, tvtest::kBackstopMs)) << a1->text().toStdString();
            QLabel* tip = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&tip] { return (tip = shownTip()) != nullptr; }, tvtest::kBackstopMs)) << "no reason shown";
            ASSERT_TRUE(wmtest::waitUntilPlaced(*tip)) << wmtest::placementSeen(*tip);
            const QRect below(a2->mapToGlobal(QPoint(0, 0)), a2->size());
            const QRect covered = wmtest::frameOnTheServer(*tip).intersected(below);
            ASSERT_FALSE(covered.isEmpty()) << "the reason no longer lies over A-2: the click below proves nothing";
            tvtest::picture(screen, QStringLiteral("refused-box-tip-form41"));

            const QPoint at = covered.center() * screen.devicePixelRatio();
            wmtest::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
            EXPECT_TRUE(QTest::qWaitFor([a2] { return a2->hasFocus(); }, tvtest::kBackstopMs))
                << "the click did not reach A-2; the focus is on "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : std::string("nothing"));
            EXPECT_TRUE(QTest::qWaitFor([] { return shownTip() == nullptr; }, tvtest::kBackstopMs)) << "the reason stays";
            wmtest::xdotool({QStringLiteral("type"), QStringLiteral("3")});
            EXPECT_TRUE(QTest::qWaitFor([a2] { return a2->text().contains(QLatin1Char('3')); }, tvtest::kBackstopMs))
                << a2->text().toStdString();
            settle();
            tvtest::picture(screen, QStringLiteral("refused-box-clicked-below-form41"));
            EXPECT_EQ(a1->text(), keptA1) << "A-1 shows its kept figure again";
            EXPECT_EQ(a2->value(), 3.0) << a2->text().toStdString();
        });
        return screen.exec();
    });
    grids().formsGrid().setCurrentRow(row);
    QTest::keyClick(&grids().formsGrid(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(walked) << "form 41 did not open";
}

} // namespace
