/*
 * Builds the four tab pages of the parameter screen directly, without the screen around them, and
 * checks them against the database schema, the layout in twips, the number formats, the typing
 * limits and the district type rule. The tests get their pages from makePage, and those that cover
 * whole tabs loop over kTabs for the row counts and label prefixes. Boxes come in pairs, a new
 * value and its original, matched through pairColumn and pairSide; the labels of a row are found
 * by a name ending in the same column. Each test builds its own pages, so no state passes between
 * tests.
 */
#include "ParamTestSupport.h"

#include "core/RecordBinding.h"
#include "platform/ControlTag.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QSignalSpy>
#include <functional>

namespace {

// The pages by the tab that shows them: tab 3 is ctlParam_4, tab 4 ctlParam_3.
std::unique_ptr<tv::EntryPage> makePage(int tab)
{
    // Each call makes a new page that the caller owns. A number outside 1 to 4 also ends in
    // ctlParam_3, so a mistyped tab in a case table shows up later, as a column that is not found,
    // and not here.
    switch (tab) {
    case 1:
        return std::make_unique<ctlParam_1>();
    case 2:
        return std::make_unique<ctlParam_2>();
    case 3:
        return std::make_unique<ctlParam_4>();
    default:
        return std::make_unique<ctlParam_3>();
    }
}

// The prefix and the position of a row, counted from 1, make its label: row 8 of tab 2 reads
// "B-8". The counts add up to 54 + 47 + 24 + 18 = 143, the total expected below, so a parameter
// added to a page changes both its row count here and that total.
const struct {
    int tab;
    const char* prefix;
    int rows;
} kTabs[] = {{1, "A-", 54}, {2, "B-", 47}, {3, "C-", 24}, {4, "D-", 18}};

// Gathers the columns named by the boxes of all tabs and crosses them off the columns of the Param
// table. The names come from the schema of the sample database, so a column added there without a
// row on a page fails the test.
TEST(ParamPages, TheFourTabsNameEveryParameterOnceEachBesideItsOriginal)
{
    tvtest::TestDatabase db;
    QStringList paramColumns;
    for (const tv::ColumnInfo& c : db.connection().columns(QStringLiteral("Param")))
        paramColumns << c.name;
    QStringList frozenColumns;
    for (const tv::ColumnInfo& c : db.connection().columns(QStringLiteral("ParamActual")))
        frozenColumns << c.name;
    // A comparison of lists: the two tables need the same columns in the same order, not just the
    // same set.
    EXPECT_EQ(frozenColumns, paramColumns);
    // The year has no box on the pages, so it would otherwise be reported as missing. It is taken
    // out only after the two tables have been compared, as both of them have it.
    paramColumns.removeOne(QStringLiteral("FISCAL_YEAR"));

    // The only text controls of a page that are bound to no column. They are compared as a list,
    // so each page must have both, once each and in this order.
    const QStringList sentinels{QStringLiteral("txtDUMMYOnReachEndFocus"), QStringLiteral("txtDUMMYOnReachEnd")};
    QStringList everyNewColumn;
    for (const auto& t : kTabs) {
        SCOPED_TRACE(t.tab);
        const auto page = makePage(t.tab);
        QStringList newColumns;
        QStringList originalColumns;
        QStringList others;
        for (QWidget* control : page->Controls()) {
            const QString name = control->objectName();
            if (!name.startsWith(QLatin1String("txt")))
                continue;
            // Unbound controls are set aside before pairColumn and pairSide are asked about them,
            // since they belong to no pair.
            if (!tv::isBoundControl(control)) {
                others << name;
                continue;
            }
            // Spelt as the schema spells it, letter case included.
            const QString suffix = name.mid(3 + tv::pairColumn(control).size());
            // The suffix is what follows "txt" and the column in the control's name. For
            // txtProFactorActual and the column ProFactor, 3 + 9 characters are dropped and
            // "Actual" is left; for txtProFactor nothing is left.
            if (tv::pairSide(control) == tv::PairSide::New) {
                newColumns << tv::pairColumn(control);
                EXPECT_TRUE(suffix.isEmpty()) << name.toStdString();
            } else {
                originalColumns << tv::pairColumn(control);
                EXPECT_EQ(suffix, QStringLiteral("Actual")) << name.toStdString();
            }
        }
        EXPECT_EQ(others, sentinels);
        // A wrong count does not stop the test, so the label loop below is also bounded by the
        // size of the list; otherwise at(n - 1) could run past its end.
        EXPECT_EQ(newColumns.size(), t.rows);
        // Both lists follow the order of Controls(), so equality means that each new value has
        // exactly one original and that the pairs come in the same order on both sides.
        EXPECT_EQ(originalColumns, newColumns);
        // Each row's label, in row order.
        for (int n = 1; n <= t.rows && n <= newColumns.size(); ++n) {
            const QString label = QLatin1String(t.prefix) + QString::number(n);
            auto* rowLabel = qobject_cast<QLabel*>(page->control(QStringLiteral("lblFields1_") + newColumns.at(n - 1)));
            ASSERT_NE(rowLabel, nullptr) << label.toStdString();
            EXPECT_EQ(rowLabel->text(), label);
        }
        everyNewColumn += newColumns;
    }
    EXPECT_EQ(everyNewColumn.size(), 143);
    // Each column found on a page removes one entry from this list. A name the table lacks, or one
    // met a second time, finds nothing to remove and goes to the other list. Only when both end
    // empty does each parameter appear exactly once.
    QStringList missing = paramColumns;
    QStringList unknownOrRepeated;
    for (const QString& column : everyNewColumn) {
        if (!missing.removeOne(column))
            unknownOrRepeated << column;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(unknownOrRepeated.isEmpty()) << unknownOrRepeated.join(QLatin1Char(' ')).toStdString();
}

TEST(ParamPages, CaptionsKeepClearOfTheRowLabelsAndShowAllTheirLines)
{
    // Sized to their text in a font wider than the designed one, long captions ran into the
    // row labels ("...for Grades K-3A-46").
    for (const auto& t : kTabs) {
        const auto page = makePage(t.tab);
        for (QWidget* control : tv::boundControls(page->Controls())) {
            // The labels are named by column, so one box of each pair is enough to visit every row
            // once.
            if (tv::pairSide(control) != tv::PairSide::New)
                continue;
            const QString column = tv::pairColumn(control);
            SCOPED_TRACE(column.toStdString());
            auto* caption = qobject_cast<QLabel*>(page->control(QStringLiteral("lblFields_") + column));
            auto* rowLabel = qobject_cast<QLabel*>(page->control(QStringLiteral("lblFields1_") + column));
            ASSERT_NE(caption, nullptr);
            ASSERT_NE(rowLabel, nullptr);
            // QRect::right() is the last pixel covered, x + width - 1. A caption at x 12 and 100
            // wide ends at 111, so a row label starting at 112 passes and one starting at 111
            // fails.
            EXPECT_LT(caption->geometry().right(), rowLabel->x());
            // The height of a wrapped caption depends on the width it was given, so it is asked
            // for at that width. A caption on one line can also be cut off sideways, which is why
            // its width is checked as well.
            const int needed = caption->wordWrap() ? caption->heightForWidth(caption->width())
                                                   : caption->sizeHint().height();
            EXPECT_GE(caption->height(), needed);
            if (!caption->wordWrap()) {
                EXPECT_GE(caption->width(), caption->sizeHint().width());
            }
            // A "$" mark stands clear of the row label and of the original.
            if (QWidget* dollar = page->control(QStringLiteral("lblDollar_") + column)) {
                // Only some rows have the mark, so its absence is no failure. Both comparisons
                // allow the mark to share one pixel column with its neighbour, because right() is
                // itself a covered pixel.
                EXPECT_GE(dollar->x(), rowLabel->geometry().right());
                EXPECT_LE(dollar->geometry().right(), page->field(column + QStringLiteral("Actual"))->x());
            }
        }
    }
}

TEST(ParamPages, RowsStandWhereTheirLayoutsPutThem)
{
    const auto tab2 = makePage(2);
    const auto tab3 = makePage(3);
    // A missing control is reported by name and gives an empty rectangle, so the remaining
    // positions are still checked. ASSERT_NE cannot be used here: it returns without a value, and
    // this lambda returns a QRect.
    const auto at = [](const std::unique_ptr<tv::EntryPage>& page, const QString& name) {
        QWidget* w = page->control(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w ? w->geometry() : QRect();
    };
    // Expected positions go through the twips conversion too, so they hold at other display
    // resolutions. Tab 2 serves as the reference widget for the positions on tab 3 as well.
    const auto twips = [&tab2](int x, int y) { return tv::twips::toPixels(QPoint(x, y), tab2.get()); };
    // Labels and boxes 60 twips apart: the caption of B-8, the original of B-23, both boxes of B-42.
    EXPECT_EQ(at(tab2, "lblFields_ProFactor").topLeft(), twips(180, 3480));
    EXPECT_EQ(at(tab2, "lblFields1_ProFactor").topLeft(), twips(6105, 3540));
    EXPECT_EQ(at(tab2, "txtHRiskEnrCapTYActual").topLeft(), twips(6825, 9840));
    EXPECT_EQ(at(tab2, "txtHRiskEnrCapTY").topLeft(), twips(8445, 9900));
    EXPECT_EQ(at(tab2, "txtROCPHandiDEAF").topLeft(), twips(8445, 18180));
    EXPECT_EQ(at(tab2, "lblFields1_ROCPHandiDEAF").topLeft(), twips(6105, 18240));
    EXPECT_EQ(at(tab2, "txtROCPHandiORTHOActual").topLeft(), twips(6840, 18600));
    EXPECT_EQ(at(tab2, "lblFields1_GATEMinFundGuarantee").topLeft(), twips(6120, 11700));
    // The "$" marks of the money rows, and no other row.
    QStringList dollars;
    // The marks are collected in the order of Controls(), so the expected list fixes their order
    // as well as which rows have one. The 10 characters dropped are "lblDollar_".
    for (QWidget* w : tab2->Controls()) {
        if (w->objectName().startsWith(QLatin1String("lblDollar_")))
            dollars << w->objectName().mid(10);
    }
    EXPECT_EQ(dollars, (QStringList{"BRLHarrowmereCOLA", "BRLBrimsolCOLA", "BRLFernhollowCOLA", "minus100FactorRevLtAdj",
                                    "AdultEdRate"}));
    // Only the vertical position is compared; the 0 passed for x plays no part.
    EXPECT_EQ(at(tab2, "lblDollar_BRLFernhollowCOLA").top(), twips(0, 12990).y());
    // B-39 is stored "Materials && Equipment" and shows one ampersand.
    EXPECT_EQ(qobject_cast<QLabel*>(tab2->control(QStringLiteral("lblFields_SelpaAB602LowIncidenceRate")))->text(),
              QStringLiteral("SELPA AB602 - Low Incidence Materials & Equipment Rate"));

    // Tab 3: its own columns of boxes, "Others" above C-7, "$" on C-3, C-4 and C-7.
    EXPECT_EQ(at(tab3, "txtSuppInsFactor6IntensiveActual").topLeft(), twips(6840, 480));
    EXPECT_EQ(at(tab3, "txtSuppInsFactor6Intensive").topLeft(), twips(8460, 480));
    EXPECT_EQ(at(tab3, "lblFields1_SuppInsFactor7Intensive").topLeft(), twips(6105, 972));
    EXPECT_EQ(at(tab3, "lblFields_SuppInsFactor7Intensive").topLeft(), twips(180, 960));
    EXPECT_EQ(at(tab3, "lblFields1_ROCPEstAdjFActor").topLeft(), twips(6105, 12300));
    // This heading belongs to no column, so it is looked up by its indexed name. Its place is
    // checked relative to the rows around it: below SuppInsFactor8Reading and above BTSCola.
    auto* others = qobject_cast<QLabel*>(tab3->control(QStringLiteral("lblFields(2)")));
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(others->text(), QStringLiteral("Others"));
    EXPECT_TRUE(others->font().bold());
    EXPECT_LT(others->y(), at(tab3, "txtBTSCola").y());
    EXPECT_GT(others->y(), at(tab3, "txtSuppInsFactor8Reading").y());
    EXPECT_EQ(at(tab3, "lblDollar_BTSCola").top(), twips(0, 4170).y());
    EXPECT_NE(tab3->control(QStringLiteral("lblDollar_SuppInsFactor8Intensive")), nullptr);
    EXPECT_NE(tab3->control(QStringLiteral("lblDollar_SuppInsFactor6Reading")), nullptr);
    EXPECT_EQ(tab3->control(QStringLiteral("lblDollar_SuppInsFactor6Intensive")), nullptr);

    // Both heights leave room under the lowest row checked above: 21180 against 18600 on tab 2,
    // 12900 against 12300 on tab 3.
    EXPECT_EQ(tab2->canvas()->height(), tv::twips::toPixelsY(21180, tab2.get()));
    EXPECT_EQ(tab3->canvas()->height(), tv::twips::toPixelsY(12900, tab3.get()));
}

// Values are set by code, not typed, so the digit limits do not apply: ThreSELPa shows 75,000
// although only one digit can be typed there. Rounding touches the text alone: ProrationFactor
// shows "1" and still holds 0.975.
TEST(ParamPages, BoxesShowTheirRowsFormatOnBothSides)
{
    const struct {
        int tab;
        const char* column;
        double value;
        const char* shown;
    } cases[] = {
        {4, "AeSdStateProrationFactor", 1.5, "1.500000000"},           // D-1
        {4, "PersCurrentRateQuellport", 0.098765432, "0.098765432"},   // D-17
        {4, "PercentIncrease", 1.125, "1.125"},                        // D-18, three decimals
        {1, "ProOneTimeFactor", 0.5, "0.50000000"},                    // A-30, eight decimals
        {1, "BasicAidFactor", 2400, "2,400"},                          // A-31, whole numbers
        {1, "ProrationFactor", 0.975, "1"},                            // A-17, whole numbers
        {1, "UnifCap", 0.018, "0.018"},
        {1, "ElemCap", 0.01523, "0.01523"},
        {1, "PersCurrentRate", 0.10421, "0.10421"},
        {1, "FundRateADA", 5846.21, "5,846.21"},
        {1, "EstCOLAAdjFactor", 0.9915, "0.9915"},
        {1, "BGPADA9to12", 5488, "5,488"},
        {2, "SuppInsFactor1a", 1.5, "1.50"},                           // B-1
        {2, "SuppInsFactor4a", 250, "250"},                            // B-4
        {2, "CtySpecialClass1", 12345.5, "12,345.50"},                 // B-5
        {2, "COLASDC", 245, "245"},                                    // B-9
        {2, "FundRateHigh", 2500.5, "2,500.50"},                       // B-14
        {2, "HRiskAcaPerHrFT", 12.75, "13"},                           // B-18, whole dollars
        {2, "HRiskEnrCapTY", 123456, "123456"},                        // B-23, no separator
        {2, "OtherSELPAs", 75000, "75,000.00"},                        // B-24
        {2, "ThreSELPa", 75000, "75,000"},                             // B-25, more than its one digit
        {2, "GATEStateWidePerADAAmt", 8.5, "8.50"},                    // B-26
        {2, "GATEMinFundGuarantee", 1500, "1,500"},                    // B-27
        {2, "PLFactorRevLtAdj", 12.5, "12.50"},                        // B-32
        {2, "minus100FactorRevLtAdj", -100, " (100)"},                 // B-33
        {2, "minus100FactorRevLtAdj", 100, "100"},                     // B-33
        {2, "StWideAvgG48Penalty", 12.5, "12.50"},                     // B-37
        {2, "SelpaAB602LowIncidenceRate", 0.25, "0.250000000"},        // B-39
        {2, "SelpaAB602NSSADAThreshold", 1234567, "1234567"},          // B-40
        {2, "ROCPHandiORTHO", 1234.5, "1,234.50"},                     // B-43
        {2, "PriorYearAddOn", 12.5, "12.5000"},                        // B-44
        {2, "DisAdv1to10", 1234, "1,234"},                             // B-46
        {3, "SuppInsFactor6Intensive", -2.5, " (2.50)"},               // C-1
        {3, "SuppInsFactor7Intensive", 1234, "1,234"},                 // C-2
        {3, "BTSCola", 0.5, "0.5000"},                                 // C-7
        {3, "RestorationFactor", 0.5, "0.50"},                         // C-8
        {3, "CtyRevLtCOLADeficitFactor", -0.025, " (0.02500)"},        // C-9
        {3, "RevCalcDeficitFactor1", 1234.5, "1,234.50000"},           // C-11
        {3, "RevLtCalcCOLA", 0.0231, "0.0231"},                        // C-13
        {3, "EstAdjFActor", 0.5, "0.50000000"},                        // C-18, eight decimals
        {3, "AeSdDeficitFactor1", 0.5, "0.50000"},                     // C-19
        {3, "ROCPEstAdjFActor", 0.5, "0.500000000"},                   // C-24, nine decimals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const auto page = makePage(c.tab);
        // Counts the page's change signals while both boxes are filled. Setting a value by code
        // must raise none, whereas typing must, as the next test checks.
        QSignalSpy changed(page.get(), &tv::EntryPage::PropChanged);
        const QString column = QLatin1String(c.column);
        for (const QString& name : {column, column + QStringLiteral("Actual")}) {
            auto* box = qobject_cast<tv::MaskNumBox*>(page->control(QStringLiteral("txt") + name));
            ASSERT_NE(box, nullptr) << name.toStdString();
            box->setValue(c.value);
            // The original has to show the same text as the new value. In the rows with a negative
            // format the minus becomes a leading space and parentheses, so -2.5 reads " (2.50)".
            EXPECT_EQ(box->formattedText(), QLatin1String(c.shown)) << name.toStdString();
            // What the box holds is the value written, whatever it shows.
            EXPECT_EQ(box->value(), c.value);
        }
        EXPECT_EQ(changed.count(), 0);
    }
}

// Types into a box that holds 5 and reads the result without leaving it. A refused entry brings
// back the 5, not the part that still fitted: "1000" in a box of three digits does not leave 100.
// An accepted entry is held as rounded for display, so "12.75" in a whole dollar box becomes 13,
// unlike a value set by code.
TEST(ParamPages, TypingIsLimitedByEachRowsDigitsAndSign)
{
    const struct {
        int tab;
        const char* column;
        const char* typed;
        bool taken;
        double held;  // the value afterwards; 5 was there before
    } cases[] = {
        {2, "minus100FactorRevLtAdj", "-100", true, -100},   // B-33 takes a minus
        {2, "minus100FactorRevLtAdj", "(12)", true, -12},
        {2, "minus100FactorRevLtAdj", "1000", false, 5},     // three digits
        {2, "PLFactorRevLtAdj", "-5", false, 5},             // B-32 takes none
        {2, "PLFactorRevLtAdj", "999.99", true, 999.99},
        {2, "GATEStateWidePerADAAmt", "99.99", true, 99.99}, // B-26: two digits before the point
        {2, "GATEStateWidePerADAAmt", "100", false, 5},
        {2, "ThreSELPa", "7", true, 7},                      // B-25: one digit
        {2, "ThreSELPa", "75", false, 5},
        {2, "ProFactor", "12", false, 5},                    // B-8: one digit
        {2, "ProFactor", "1.4", true, 1},                    // no decimals: rounded as shown
        {2, "HRiskAcaPerHrFT", "12.75", true, 13},           // whole dollars
        {2, "SelpaAB602NSSADAThreshold", "9999999", true, 9999999},
        {2, "SelpaAB602NSSADAThreshold", "10000000", false, 5},
        {2, "SelpaAB602LowIncidenceRate", "999.123456789", true, 999.123456789},
        {2, "ROCPHandiORTHO", "-1", false, 5},               // a negative section, yet no negatives
        {3, "EstAdjFActor", "0.123456789", true, 0.12345679},        // C-18: eight decimals
        {3, "ROCPEstAdjFActor", "0.123456789", true, 0.123456789},   // C-24: nine
        {3, "CtyRevLtCOLADeficitFactor", "-0.025", true, -0.025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const auto page = makePage(c.tab);
        // The page is shown before the box is given the focus, since a hidden widget cannot hold
        // the keyboard focus.
        page->resize(900, 600);
        page->show();
        auto* box = page->numberBox(QLatin1String(c.column));
        ASSERT_NE(box, nullptr);
        // Written before the spy is attached, so that the spy counts only signals raised from the
        // typing onwards.
        page->setValue(QLatin1String(c.column), 5);
        QSignalSpy changed(page.get(), &tv::EntryPage::PropChanged);
        box->setFocus(Qt::TabFocusReason);
        // The first key then replaces the 5. Without the selection the "7" typed into ThreSELPa
        // would join it as a second digit, and that box takes one.
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(c.typed));
        EXPECT_EQ(box->refusal().isEmpty(), c.taken) << box->refusal().toStdString();
        EXPECT_DOUBLE_EQ(box->value(), c.held);
        // Holds for refused entries too: the page signals a change even where the box ends up with
        // its old value.
        EXPECT_GT(changed.count(), 0);
    }
}

TEST(ParamPages, TheWordRuleDisablesTaggedNewValuesOnlyForElementaryDistricts)
{
    // The rule reads the district type in any case by its start, where the page's own rule
    // compared "Elem" and "high" exactly; the screen never applies it. Tab 2's high-risk youth,
    // class-size penalty, AB602 and first two ROC/P rows carry no Tags and stay open.
    const struct {
        const char* districtType;
        bool newValuesDisabled;
    } cases[] = {{"Elem", true}, {"ELEMENTARY", true}, {"high", false}, {"Unified", false}, {"", false}};
    for (const auto& c : cases) {
        for (const auto& t : kTabs) {
            SCOPED_TRACE(std::string(c.districtType) + " tab " + std::to_string(t.tab));
            // A new page for each district type and tab, so boxes disabled for one type cannot
            // carry over to the next.
            const auto page = makePage(t.tab);
            clsGlobalParam context;
            context.DistrictType = QLatin1String(c.districtType);
            context.ReportYear = 2003;
            // The rule works from the context it is handed, so the district type has to be set
            // before this call.
            page->SetLEAType(context);
            int newBoxes = 0;
            QStringList untagged;
            for (QWidget* control : tv::boundControls(page->Controls())) {
                const bool tagged = !tv::controlTag(control).isEmpty();
                // Originals stay disabled for every district type, and one that has a tag must
                // have exactly this text. They are left out of the row count and of the untagged
                // list, which cover new values only.
                if (tv::pairSide(control) == tv::PairSide::Original) {
                    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
                    EXPECT_EQ(tv::controlTag(control), tagged ? QStringLiteral("elem;disabled") : QString());
                    continue;
                }
                ++newBoxes;
                if (!tagged)
                    untagged << tv::pairColumn(control);
                // A new value is closed only when both conditions hold. For "Elem", ProFactor has
                // a tag and is disabled, while HRiskEnrCapTY has none and stays open; for
                // "Unified" both stay open.
                EXPECT_EQ(control->isEnabled(), !(c.newValuesDisabled && tagged)) << control->objectName().toStdString();
            }
            // Keeps the loop from passing on a page where it found too few boxes to check.
            EXPECT_EQ(newBoxes, t.rows);
            // The untagged columns are expected in row order. They are 12 of the 47 rows of tab 2,
            // which leaves 35 that the rule can close; on the other tabs it can close every row.
            if (t.tab == 2) {
                EXPECT_EQ(untagged, (QStringList{"HRiskAcaPerHrFT", "HRiskNonAcaPerHrFT", "HRiskEnrCapFT",
                                                 "HRiskAcaPerHrTY", "HRiskNonAcaPerHrTY", "HRiskEnrCapTY",
                                                 "StWideAvgG48Penalty", "ADAFactorG48Penalty",
                                                 "SelpaAB602LowIncidenceRate", "SelpaAB602NSSADAThreshold",
                                                 "ROCPHandiVisually", "ROCPHandiDEAF"}));
            } else {
                EXPECT_TRUE(untagged.isEmpty());
            }
        }
    }
}

} // namespace
