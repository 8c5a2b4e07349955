// Where the focus is as an entry screen opens: on a control that takes it, on the page shown.
// The fault: form 45 of a charter school reporting hours opened on its greyed page 2 with the
// focus on the page's hidden start, where a screen reader heard nothing but the title; the rule
// that passes the focus off a page that takes none ran once, not until a page took it.
#include "EveryWindow.h"

#include "platform/AccessibleControls.h"
#include "shell/EntryScreen.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QTest>

namespace {

// What is wrong with the focus of a window as it opens; empty when it is on a control that takes
// it: enabled, shown, reached by Tab, no stop that passes it on, on the strip's page shown.
QString focusFault(QWidget& window)
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("no control has the focus");
    const QString which = w->objectName() + QStringLiteral(" (") + QLatin1String(w->metaObject()->className()) +
                          QLatin1Char(')');
    if (w->window() != &window)
        return QStringLiteral("the focus is outside the window, on ") + which;
    if (w->property(tv::kSilentFocusProperty).toBool())
        return QStringLiteral("the focus is on a stop that passes it on, ") + which;
    if (!w->isEnabled() || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
        return QStringLiteral("the focus is on a control that does not take it, ") + which;
    if (auto* screen = qobject_cast<tv::EntryScreen*>(&window)) {
        ctlTabCombo& strip = *screen->tabStrip();
        for (int i = 1; i <= strip.PageCount(); ++i) {
            QWidget* page = strip.Page(i);
            if (page && page->isAncestorOf(w) && !page->isVisible())
                return QStringLiteral("the focus is on page %1, which is not shown: ").arg(i) + which;
        }
    }
    return {};
}

class OpeningFocusTest : public shelltest::EveryWindowTest {};

TEST_F(OpeningFocusTest, EveryEntryScreenOpensOnAControlThatTakesTheFocus)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    QStringList faults;
    int looked = 0;
    const Look opening = [&](QWidget& window, const QString& name) {
        // The screen as it opens, not its further pages, its widening or its Add New Record dialog.
        if (name.contains(QLatin1String(" page ")) || name.contains(QLatin1String(" widened")) ||
            name.contains(QLatin1String(", Add New Record")))
            return;
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window, tvtest::kBackstopMs);
        tvtest::settle();
        ++looked;
        if (const QString fault = focusFault(window); !fault.isEmpty())
            faults << name + QStringLiteral(": ") + fault;
    };
    walkEntryScreens(*main, opening);
    walkScreensOnARow(opening);
    EXPECT_GT(looked, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Form 45 as its user opens it from the grids, for a charter school reporting hours in Annual.
TEST_F(OpeningFocusTest, Form45ForACharterOfHoursOpensOnAControlThatTakesTheFocus)
{
    frmMain* main = logOn("Sam Rowanbeck");
    ASSERT_NE(main, nullptr);
    choose("mnuPeriod_Annual");
    choose("mnuLEA_Charter_Attendance");
    tvtest::settle();
    const int lea = leaRowOf(72640, 5730177);
    ASSERT_GE(lea, 0);
    press(grids().leaGrid(), lea, -1);
    const int row = formRow(QStringLiteral("ATT_CS_BG_U"));
    ASSERT_GE(row, 0);
    QString fault = QStringLiteral("did not open");
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        screen.activateWindow();
        (void)QTest::qWaitForWindowActive(&screen, tvtest::kBackstopMs);
        tvtest::settle();
        fault = focusFault(screen);
        return int(QDialog::Rejected);
    });
    press(grids().formsGrid(), row, -1);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

} // namespace
