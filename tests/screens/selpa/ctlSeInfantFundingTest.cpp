/*
 * Checks the infant funding page without a screen or database: which of its boxes are open, how
 * the district type closes them, and how Tab and Enter move between them. The first test only
 * reads states, while the second shows the page in a window, because focus and keys need one.
 */
#include "core/clsGlobalParam.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlSeInfantFunding_1.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Handling an event can post further ones, so a single pass may not be enough for a focus change
// to finish.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// Lists the open boxes in the order of properties(), so the expected lists have to keep that order
// too.
QStringList openBoxes(const ctlSeInfantFunding_1& page)
{
    QStringList open;
    for (const QString& p : ctlSeInfantFunding_1::properties())
        if (page.isFieldEnabled(p))
            open << p;
    return open;
}

TEST(SeInfantFundingPage, TwelveBoxesTheirStatesAndTheDistrictTypeRule)
{
    ctlSeInfantFunding_1 page;
    const QStringList all = ctlSeInfantFunding_1::properties();
    ASSERT_EQ(all.size(), 12);
    const QStringList open{"SDC1Severe", "SDC1NonSevere", "SDC2Severe", "SDC2NonSevere", "RSPOperated", "DISOperated"};
    EXPECT_EQ(openBoxes(page), open);
    EXPECT_EQ(ctlSeInfantFunding_1::unitsColumn(QStringLiteral("SDC2NonSevere")), QStringLiteral("InNSeSDC2"));
    EXPECT_EQ(ctlSeInfantFunding_1::unitsColumn(QStringLiteral("DISAllocated")), QStringLiteral("InAllocDIS"));
    page.setValue(QStringLiteral("RSPOperated"), 1234.5);
    EXPECT_EQ(page.numberBox(QStringLiteral("RSPOperated"))->formattedText(), QStringLiteral("1,234.50"));

    // By the district type: "Elem" closes every box (all tagged "high"); others close nothing more.
    struct Case {
        const char* type;
        QStringList open;
    };
    // The match is exact, including case: "ELEMENTARY" leaves the six boxes open, and only "Elem"
    // closes them.
    const Case cases[] = {{"high", open}, {"ELEMENTARY", open}, {"", open}, {"Elem", {}}};
    for (const Case& k : cases) {
        // A fresh page for each type, so that boxes closed by one case cannot affect another.
        ctlSeInfantFunding_1 fresh;
        clsGlobalParam context;
        context.DistrictType = QLatin1String(k.type);
        fresh.SetLEAType(context);
        EXPECT_EQ(openBoxes(fresh), k.open) << k.type;
    }
}

TEST(SeInfantFundingPage, TheEndStopRaisesOnReachEndOnce)
{
    ctlSeInfantFunding_1 page;
    int reached = 0;
    QObject::connect(&page, &tv::EntryPage::OnReachEnd, [&] { ++reached; });
    int edits = 0;
    QObject::connect(&page, &tv::EntryPage::PropChanged, [&] { ++edits; });
    page.resize(700, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QWidget* last = page.field(QStringLiteral("DISOperated"));
    last->setFocus();
    settle();
    QTest::keyClicks(last, QStringLiteral("2"));
    EXPECT_EQ(edits, 1);
    // DISOperated is the last open box, so leaving it raises OnReachEnd instead of moving to a
    // further box.
    QTest::keyClick(last, Qt::Key_Tab);
    settle();
    EXPECT_EQ(reached, 1);
    // Enter moves on as Tab does.
    page.field(QStringLiteral("SDC1NonSevere"))->setFocus();
    settle();
    QTest::keyClick(page.field(QStringLiteral("SDC1NonSevere")), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), page.field(QStringLiteral("SDC2Severe")));
}

} // namespace
