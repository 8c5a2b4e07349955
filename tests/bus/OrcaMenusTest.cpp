// The menu keys as a screen reader's user presses them: real key presses through the X server,
// with Orca listening to every key on the accessibility bus (run-with-orca.sh starts it).
#include "../shell/GridsTestSupport.h"
#include "support/UserSteps.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The letters that reach a control other than a menu: a key meant for a menu that the menu never
// took (with the menu not open, Alt+F's F typed into a screen or chose its command there).
// It also tells when a K press has been delivered: keys reach the program in the keyboard's
// order, so by then a late Alt of the menu key before it has been delivered too.
class LetterSpy : public QObject {
public:
    QStringList letters;
    bool kDelivered = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_K)
            kDelivered = true;
        if (watched != QApplication::focusWidget())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool inMenu = widget && (qobject_cast<QMenu*>(widget->window()) || qobject_cast<QMenuBar*>(widget));
        if (!inMenu && !key->text().isEmpty() && key->text().at(0).isLetter())
            letters << QStringLiteral("%1 to %2").arg(key->text(), watched->objectName());
        return false;
    }
};

// Keys as the keyboard gives them ("alt+f", or several with blanks between): through the X
// server to the window that has the focus.
void keyThroughX(const char* keys)
{
    QProcess xdotool;
    QStringList args{QStringLiteral("key")};
    args << QString::fromLatin1(keys).split(QLatin1Char(' '));
    xdotool.start(QStringLiteral("xdotool"), args);
    ASSERT_TRUE(xdotool.waitForFinished(5000)) << "xdotool did not finish";
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

class OrcaMenusTest : public shelltest::GridsTest {};

// The fault: with Orca running, Alt+F was lost 11 times in 16, Alt+P or Alt+T once in two, and the
// letters after it went to the entry screen behind. Each menu key, pressed as a user presses it,
// opens its menu and keeps it open for the letter after it.
TEST_F(OrcaMenusTest, EveryMenuKeyOpensItsMenuEachTime)
{
    if (qEnvironmentVariable("TV_ORCA_RUNNING") != QLatin1String("1"))
        GTEST_SKIP() << "needs Orca: tests/bus/run-on-bus.sh tests/bus/run-with-orca.sh runs it";
    (void)QAccessible::isActive();
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, tvtest::kBackstopMs));
    tvtest::settle();
    LetterSpy spy;
    qApp->installEventFilter(&spy);
    const auto idle = [main] {
        auto* bar = main->findChild<QMenuBar*>();
        return !QApplication::activePopupWidget() && QApplication::activeWindow() == main &&
               !(bar && bar->activeAction()) && !qobject_cast<QMenuBar*>(QApplication::focusWidget());
    };
    struct Menu {
        const char* keys;
        const char* name;
    };
    for (const Menu& m : {Menu{"alt+f", "mnuFile"}, Menu{"alt+p", "mnuPeriod"}, Menu{"alt+t", "mnuTool"}}) {
        SCOPED_TRACE(m.keys);
        auto* menu = main->findChild<QMenu*>(QLatin1String(m.name));
        ASSERT_NE(menu, nullptr);
        int opened = 0;
        for (int time = 0; time < 16; ++time) {
            keyThroughX(m.keys);
            if (QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }, tvtest::kBackstopMs)) {
                // A letter no item of the menu carries is the open menu's, never the window's behind.
                spy.kDelivered = false;
                keyThroughX("k");
                if (QTest::qWaitFor([&spy] { return spy.kDelivered; }, tvtest::kBackstopMs) &&
                    QApplication::activePopupWidget() == menu)
                    ++opened;
            }
            // Esc closes the menu, a second one leaves the menu bar.
            for (int escape = 0; escape < 3 && !idle(); ++escape) {
                const bool menuOpen = QApplication::activePopupWidget() != nullptr;
                keyThroughX("Escape");
                (void)QTest::qWaitFor([&] { return idle() || (menuOpen && !QApplication::activePopupWidget()); },
                                      tvtest::kBackstopMs);
            }
            ASSERT_TRUE(idle()) << "the menu or its bar stays after Esc";
        }
        EXPECT_EQ(opened, 16);
    }
    qApp->removeEventFilter(&spy);
    EXPECT_TRUE(spy.letters.isEmpty()) << spy.letters.join(QStringLiteral(", ")).toStdString();
}

} // namespace
