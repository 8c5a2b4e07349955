/*
 * Drives a strip that offers the same pages either as tabs or as a list, and checks which page is
 * visible, which number the strip reports and how often TabClick is emitted. Most tests use a
 * small host form whose plain pages are registered under a caption and an object name. The focus
 * test builds real entry pages instead, because where the focus lands depends on which of their
 * controls are enabled. Tests that send keys to a focused control first wait for the form to be
 * the active window.
 */
#include "platform/Twips.h"
#include "shell/EntryPage.h"
#include "shell/ctlTabCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A host form with a strip and plain pages registered by name.
struct StripHost {
    // Must stay ahead of the strip: members are initialised in declaration order, and the strip's
    // initialiser calls form.get().
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    ctlTabCombo* strip = new ctlTabCombo(form.get());
    // Indexed from 0 while the strip counts pages from 1, so page 2 is pages.at(1). The form owns
    // these widgets as their parent.
    QList<QWidget*> pages;

    explicit StripHost(int pageCount)
    {
        strip->setParentForm(form.get());
        for (int i = 1; i <= pageCount; ++i) {
            auto* page = new QLineEdit(form.get());
            page->setObjectName(QStringLiteral("ctlPage_%1").arg(i));
            // Every page sits at the same spot, so only visibility tells which one is chosen.
            page->move(0, 40);
            // Hiding the others explicitly keeps them hidden when the form is shown; without it
            // form->show() would show every page at once.
            page->setVisible(i == 1);
            pages << page;
            EXPECT_TRUE(strip->AddItem(QStringLiteral("Page %1").arg(i), page->objectName()));
        }
        form->resize(600, 300);
        form->show();
    }

    // Gives the number of the visible page counted from 1, or 0 when none is visible. With only
    // the second page visible, i is 1 and the result is 2. A second visible page finds shown
    // already set and fails the expectation. The form has to be shown first, since isVisible() is
    // false for children of a hidden window.
    int shownPage() const
    {
        int shown = 0;
        for (int i = 0; i < pages.size(); ++i) {
            if (pages.at(i)->isVisible()) {
                EXPECT_EQ(shown, 0) << "two pages shown";
                shown = i + 1;
            }
        }
        return shown;
    }
};

TEST(ctlTabCombo, NextControlWrapsInBothModes)
{
    StripHost host(3);
    QSignalSpy clicks(host.strip, &ctlTabCombo::TabClick);
    EXPECT_EQ(host.strip->CurrentIndex(), 1);  // before any page was shown
    EXPECT_EQ(host.strip->TabNumber(), 1);
    EXPECT_EQ(host.strip->Mode(), QStringLiteral("Tab"));

    // Starting from page 1 of 3, the third step wraps from 3 to 1 and the fourth goes on to 2.
    const int tabOrder[] = {2, 3, 1, 2};
    for (int expected : tabOrder) {
        host.strip->NextControl();
        EXPECT_EQ(host.strip->CurrentIndex(), expected);
        EXPECT_EQ(host.strip->TabNumber(), expected);
        EXPECT_EQ(host.shownPage(), expected);
    }
    // One signal for each of the four steps, the wrapping one included.
    EXPECT_EQ(clicks.count(), 4);

    // Changing to the list carries the current page over, so the list starts at page 2.
    host.strip->cmdCombo()->click();
    EXPECT_EQ(host.strip->Mode(), QStringLiteral("Combo"));
    EXPECT_EQ(host.strip->cbotext(), QStringLiteral("Page 2"));
    EXPECT_TRUE(host.strip->cboCtl()->isVisible());
    EXPECT_FALSE(host.strip->tabCtl()->isVisible());

    // From page 2 the list goes to 3 and then wraps to 1.
    const int comboOrder[] = {3, 1};
    for (int expected : comboOrder) {
        host.strip->NextControl();
        EXPECT_EQ(host.strip->CurrentIndex(), expected);
        EXPECT_EQ(host.shownPage(), expected);
        EXPECT_EQ(host.strip->TabNumber(), 2);  // the tab list keeps its own selection
    }

    // Going back to tabs carries the list's page over: the tab selection moves from its kept 2 to
    // 1.
    host.strip->cmdTab()->click();
    EXPECT_EQ(host.strip->Mode(), QStringLiteral("Tab"));
    EXPECT_EQ(host.strip->TabNumber(), 1);
    EXPECT_EQ(host.strip->CurrentIndex(), 1);
    EXPECT_EQ(host.shownPage(), 1);
}

TEST(ctlTabCombo, OnePageStaysSelected)
{
    // With a single page the next page is the page itself.
    StripHost host(1);
    QSignalSpy clicks(host.strip, &ctlTabCombo::TabClick);
    host.strip->NextControl();
    host.strip->NextControl();
    EXPECT_EQ(host.strip->CurrentIndex(), 1);
    EXPECT_EQ(host.shownPage(), 1);
    EXPECT_EQ(clicks.count(), 2);  // the page is shown again each time
}

TEST(ctlTabCombo, PickingATabOrAListEntryShowsItsPage)
{
    StripHost host(3);
    QSignalSpy clicks(host.strip, &ctlTabCombo::TabClick);
    // Tab rectangles are indexed from 0, so index 2 is page 3.
    const QRect third = host.strip->tabCtl()->tabRect(2);
    QTest::mouseClick(host.strip->tabCtl(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(host.shownPage(), 3);
    EXPECT_EQ(host.strip->CurrentIndex(), 3);
    EXPECT_EQ(clicks.count(), 1);

    host.strip->cmdCombo()->click();
    host.strip->cboCtl()->setFocus();
    // The list took over page 3 when the mode changed, so one Up lands on page 2.
    QTest::keyClick(host.strip->cboCtl(), Qt::Key_Up);  // a choice made with the keyboard
    EXPECT_EQ(host.shownPage(), 2);
    EXPECT_EQ(host.strip->CurrentIndex(), 2);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ctlTabCombo, RegistrationAndLimits)
{
    QWidget form;
    ctlTabCombo strip(&form);
    strip.setParentForm(&form);
    EXPECT_EQ(strip.TabNumber(), 0);
    strip.NextControl();  // no pages: nothing happens
    for (int i = 0; i < ctlTabCombo::kMaxPages; ++i)
        ASSERT_TRUE(strip.AddItem(QStringLiteral("p%1").arg(i), QStringLiteral("ctl%1").arg(i)));
    // A refused item must leave no trace: the page count and the tab count both stay at 101 below.
    EXPECT_FALSE(strip.AddItem(QStringLiteral("one too many"), QStringLiteral("ctlX")));
    EXPECT_EQ(strip.PageCount(), 101);
    EXPECT_EQ(strip.tabCtl()->count(), 101);

    // Clears all pages at once, the list entries with them, and the selection returns to 0 as
    // before the first registration.
    strip.DelItem();
    EXPECT_EQ(strip.PageCount(), 0);
    EXPECT_EQ(strip.cboCtl()->count(), 0);
    EXPECT_EQ(strip.TabNumber(), 0);
    strip.AddItem(QStringLiteral("First"), QStringLiteral("ctlFirst"));
    EXPECT_EQ(strip.PageName(1), QStringLiteral("ctlFirst"));
    EXPECT_EQ(strip.Page(1), nullptr);  // no control of that name
}

// A page that holds what must be saved first can be left the only one to choose: the tabs, the
// list and the page keys then stay on it.
TEST(ctlTabCombo, APageEnabledAloneIsTheOnlyOneToChoose)
{
    StripHost host(3);
    host.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.form.get()));
    // Comes before the spy is created, so that showing page 2 is not counted among the clicks.
    host.strip->ShowPage(2);
    QSignalSpy clicks(host.strip, &ctlTabCombo::TabClick);
    host.strip->EnablePageAlone(2);
    EXPECT_FALSE(host.strip->PageChoosable(1));
    EXPECT_TRUE(host.strip->PageChoosable(2));
    EXPECT_FALSE(host.strip->PageChoosable(3));
    host.pages.at(1)->setFocus();
    // Three ways to leave page 2 are tried in turn: the page key, a click on the third tab, and
    // the first entry of the list.
    QTest::keyClick(host.pages.at(1), Qt::Key_Tab, Qt::ControlModifier);
    QTest::mouseClick(host.strip->tabCtl(), Qt::LeftButton, {}, host.strip->tabCtl()->tabRect(2).center());
    host.strip->cmdCombo()->click();
    // Emitting the signal directly reaches the strip's handler even if the list itself would not
    // let the entry be picked.
    emit host.strip->cboCtl()->activated(0);
    EXPECT_EQ(host.shownPage(), 2);
    EXPECT_EQ(host.strip->CurrentIndex(), 2);
    EXPECT_EQ(host.strip->cbotext(), QStringLiteral("Page 2"));
    EXPECT_EQ(clicks.count(), 0);

    host.strip->EnableAllPages();
    // Now in list mode, so this also shows that the page key works there once the pages are
    // released.
    host.pages.at(1)->setFocus();
    QTest::keyClick(host.pages.at(1), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(host.shownPage(), 3);
    EXPECT_EQ(host.strip->cbotext(), QStringLiteral("Page 3"));
    // The first signal since the spy was created: the blocked attempts emitted none.
    EXPECT_EQ(clicks.count(), 1);
}

// The fault: Ctrl+Tab onto a page whose boxes were all greyed left the focus on the page's
// hidden stop, so a screen reader said nothing. It goes to the page's first open control outside
// its boxes (an answer), or else to the page's tab (the list entry in list mode).
TEST(ctlTabCombo, CtrlTabOntoAPageThatTakesNoFigureFocusesANamedControl)
{
    auto form = std::make_unique<QWidget>();
    auto* strip = new ctlTabCombo(form.get());
    strip->setParentForm(form.get());
    QList<tv::EntryPage*> pages;
    for (int i = 1; i <= 3; ++i) {
        tv::PageLayout layout;
        layout.name = QStringLiteral("ctlPage_%1").arg(i);
        layout.canvas = {4000, 1500};
        layout.fields << tv::PageField::number(QStringLiteral("Figure"), {100, 100, 1200, 300});
        if (i == 3)
            layout.fields << tv::PageField::option(QStringLiteral("Answer"), QStringLiteral("Yes"), {100, 600, 800, 300},
                                                   QStringLiteral("Question"));
        auto* page = new tv::EntryPage(layout, form.get());
        page->setGeometry(0, 40, 500, 200);
        page->setVisible(i == 1);
        // Page 1 keeps its box open so the focus has somewhere to start; pages 2 and 3 take no
        // figure, and page 3 alone has an answer to fall back on.
        if (i > 1)
            page->field(QStringLiteral("Figure"))->setEnabled(false);
        pages << page;
        ASSERT_TRUE(strip->AddItem(QStringLiteral("Page %1").arg(i), page->objectName()));
    }
    form->resize(600, 300);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    strip->ShowPage(1);
    pages.at(0)->field(QStringLiteral("Figure"))->setFocus();
    // Sends the key to whatever holds the focus, so each step starts where the last one left it.
    // The repeated event processing lets a focus change that arrives through queued events finish
    // before the checks.
    const auto ctrlTab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        for (int i = 0; i < 8; ++i)
            QApplication::processEvents();
    };
    ctrlTab();
    EXPECT_EQ(strip->CurrentIndex(), 2);
    // Page 2 has no open control at all, so its tab takes the focus, and the next Ctrl+Tab is sent
    // from there.
    EXPECT_EQ(QApplication::focusWidget(), strip->tabCtl());
    ctrlTab();
    EXPECT_EQ(strip->CurrentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), pages.at(2)->option(QStringLiteral("Answer")));
    // In list mode the list entry takes it.
    strip->cmdCombo()->click();
    strip->ShowPage(1);
    pages.at(0)->field(QStringLiteral("Figure"))->setFocus();
    ctrlTab();
    EXPECT_EQ(strip->CurrentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), strip->cboCtl());
}

TEST(ctlTabCombo, StaysOneRowHighAndDisablesWhole)
{
    StripHost host(2);
    // At 96 dots per inch, 315 twips are 315 / 1440 * 96 = 21 pixels. Converting here keeps the
    // check valid at other resolutions.
    const int rowHeight = tv::twips::toPixelsY(315, host.strip);
    host.strip->resize(500, 200);
    EXPECT_EQ(host.strip->height(), rowHeight);
    // Both a taller and a shorter request must end at the same row height.
    host.strip->resize(40, 5);
    EXPECT_EQ(host.strip->height(), rowHeight);

    host.strip->cboCTL_Disable();
    for (QWidget* w : {static_cast<QWidget*>(host.strip->tabCtl()), static_cast<QWidget*>(host.strip->cboCtl()),
                       static_cast<QWidget*>(host.strip->cmdCombo()), static_cast<QWidget*>(host.strip->cmdTab())})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    host.strip->cboCTL_Enable();
    EXPECT_TRUE(host.strip->cmdTab()->isEnabled());

    // Unlike the calls above, this is checked on a page, and on the second one, which is not the
    // page being shown.
    host.strip->EnableCtl(false);
    EXPECT_FALSE(host.pages.at(1)->isEnabled());
    host.strip->EnableCtl(true);
    EXPECT_TRUE(host.pages.at(1)->isEnabled());
}

} // namespace
