/*
 * Checks the ctlPreload_1 page on its own, without the screen around it: which boxes each LEA type
 * opens, how rows are named, formatted and placed, and what the header shows. The helpers at the
 * top read box names, sides and tags from the page's controls, so the expected sets come from the
 * same tags the page carries, while fixed counts guard against a wrong tag. Tests that compare
 * with table columns or header names create a sample database first; the others need just the
 * page.
 */
#include "PreloadTestSupport.h"

#include "core/RecordBinding.h"
#include "platform/ControlTag.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

using preloadtest::settle;

namespace {

// The New Value columns a kind of LEA may edit, by its Tag.
QStringList columnsTagged(const ctlPreload_1& page, const QStringList& tags)
{
    // Follows the order of boundControls, the same order enabledBoxes uses, so the two lists can
    // be compared directly.
    QStringList columns;
    for (QWidget* box : tv::boundControls(page.Controls())) {
        if (tv::pairSide(box) == tv::PairSide::New && tags.contains(tv::controlTag(box)))
            columns << tv::pairColumn(box);
    }
    return columns;
}

QStringList enabledBoxes(const ctlPreload_1& page)
{
    QStringList names;
    for (QWidget* box : tv::boundControls(page.Controls())) {
        // Asks whether the box would be enabled if the page were, so the page's own state does not
        // matter. Qt takes a non-const ancestor, hence the cast. The first three letters, "txt",
        // are cut from the name.
        if (box->isEnabledTo(const_cast<ctlPreload_1*>(&page)))
            names << box->objectName().mid(3);
    }
    return names;
}

// One LEA type with the number of boxes it opens and the tags they carry. regularSchool matters
// for type 4, which stands for both charter and regular schools.
struct KindCase {
    const char* kind;
    int leaType;
    bool regularSchool;
    int enabled;
    QStringList tags;
};

class PreloadPageKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(PreloadPageKinds, EnableExactlyTheNewValuesTheKindMayEdit)
{
    const KindCase& c = GetParam();
    ctlPreload_1 page;
    // Another kind first: its boxes must not stay open.
    page.SetLEAType(clsGlobalParam(), c.leaType == 6 ? 3 : 6, false);
    // Type 6 was preceded by type 3, and the other types by type 6, so a change of kind is really
    // exercised each time.
    page.SetLEAType(clsGlobalParam(), c.leaType, false, c.regularSchool);
    const QStringList open = enabledBoxes(page);
    // The fixed count is checked as well as the names: a box with a wrong tag would change both
    // lists alike and slip through the comparison alone.
    EXPECT_EQ(open.size(), c.enabled);
    EXPECT_EQ(open, columnsTagged(page, c.tags));

    // With the third argument true the page closes every box, whatever the type.
    page.SetLEAType(clsGlobalParam(), c.leaType, true, c.regularSchool);
    EXPECT_TRUE(enabledBoxes(page).isEmpty());
}

// Tag 23 is shared by types 2 and 3: 18 boxes tagged 2 plus 12 tagged 23 give 30 for the county,
// and 25 plus 12 give 37 for the district. Types 5 and 0 open nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PreloadPageKinds,
    ::testing::Values(KindCase{"County", 2, false, 30, {"2", "23"}}, KindCase{"SchoolDistrict", 3, false, 37, {"3", "23"}},
                      KindCase{"CharterSchool", 4, false, 1, {"4C"}}, KindCase{"RegularSchool", 4, true, 6, {"4R"}},
                      KindCase{"ROCP", 6, false, 13, {"6"}}, KindCase{"Selpa", 5, false, 0, {}},
                      KindCase{"None", 0, false, 0, {}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.kind); });

// The same page goes from charter to regular school with type 4 both times, so the last flag alone
// must close one box and open six.
TEST(PreloadPage, TheSmallKindsEditTheirOwnRows)
{
    ctlPreload_1 page;
    page.SetLEAType(clsGlobalParam(), 4, false, false);
    EXPECT_EQ(enabledBoxes(page), QStringList{"SBEFact"});
    page.SetLEAType(clsGlobalParam(), 4, false, true);
    EXPECT_EQ(enabledBoxes(page), (QStringList{"PYAnnSsHADA", "PYAnnCerTechH", "PYSsAnnADAH", "PYAnnSsADA",
                                               "PYAnnCerTech", "PYSsAnnADA"}));
}

TEST(PreloadPage, NamesEveryPreloadValueColumnOnceWithItsTwinInRowOrder)
{
    tvtest::TestDatabase db;
    QStringList valueColumns;
    for (const tv::ColumnInfo& c : db.connection().columns(QStringLiteral("Preload")))
        valueColumns << c.name;
    // Skips the first seven columns, which leaves the value columns at the end of the table.
    valueColumns = valueColumns.mid(7);  // the key, LEA_TYPE and CHARTER_ID have no box
    ASSERT_EQ(valueColumns.size(), 75);

    ctlPreload_1 page;
    QStringList newValues;
    QStringList originals;
    // Sorts each box into one of two lists by its side, keeping the order of the controls.
    for (QWidget* box : tv::boundControls(page.Controls()))
        (tv::pairSide(box) == tv::PairSide::New ? newValues : originals) << tv::pairColumn(box);
    EXPECT_EQ(QSet<QString>(newValues.begin(), newValues.end()).size(), 75);
    EXPECT_EQ(QSet<QString>(newValues.begin(), newValues.end()),
              QSet<QString>(valueColumns.begin(), valueColumns.end()));
    // Lists compare element by element, so each original must stand at the same place as its new
    // value.
    EXPECT_EQ(originals, newValues);
    // Tab runs down the rows: A-1's box first, A-75's last, then the page's end.
    QStringList tabbed;
    for (QWidget* w : page.tabOrder())
        tabbed << w->objectName();
    EXPECT_EQ(tabbed.first(), QStringLiteral("txtPyAmtMeal"));
    EXPECT_EQ(tabbed.at(1), QStringLiteral("txtSBEFact"));
    // Positions count from 0, so 74 is the seventy-fifth box.
    EXPECT_EQ(tabbed.at(74), QStringLiteral("txtROCPExcessPYRocpReserve"));
    // A column that merely begins with "Actual" is a new value of its own.
    EXPECT_EQ(tv::pairSide(page.field(QStringLiteral("ActualAnnual199192ADA"))), tv::PairSide::New);
    EXPECT_EQ(tv::controlTag(page.field(QStringLiteral("ActualAnnual199192ADA"))), QStringLiteral("2"));

    // Counts the new values by tag and, on the way, requires the tag "elem" on each original.
    QMap<QString, int> perTag;
    for (QWidget* box : tv::boundControls(page.Controls())) {
        if (tv::pairSide(box) == tv::PairSide::New)
            ++perTag[tv::controlTag(box)];
        else
            EXPECT_EQ(tv::controlTag(box), QStringLiteral("elem")) << box->objectName().toStdString();
    }
    // The counts add up to 75, so a column with two boxes would show here even though the sets
    // above would hide it.
    EXPECT_EQ(perTag, (QMap<QString, int>{{"3", 25}, {"2", 18}, {"23", 12}, {"6", 13}, {"4R", 6}, {"4C", 1}}));
}

TEST(PreloadPage, ShowsEachRowInItsOwnFormat)
{
    ctlPreload_1 page;
    struct Shown {
        const char* box;
        double value;
        const char* text;
    };
    // Each value is chosen so that its format shows: 1234.5 needs the thousands comma and a second
    // decimal, and 0.25 must be filled up to six places.
    const Shown cases[] = {
        {"PyAmtMeal", 1.5, "1.5000"},
        {"PYP2ADAStudent", -1234.5, " (1,234.50)"},
        // show every amount in parentheses, positive ones too.
        {"ROCPExcessTaxes", 1234.5, "(1,234.50)"},
        {"ROCPExcessTaxesActual", 1234.5, "(1,234.50)"},
        {"ROCPExcessPYRocpReserve", 1234, "(1,234)"},
        {"ROCPExcessLocalIncomeperADA", 1234.5, "1,234.50"},
        {"SpEdRatio", 0.25, "0.250000"},
        {"SpEdAdjFactorCtyRevLt", 0.5, "0.5000000"},
        {"CSPStateDistRatio", 0.95, "0.9500"},
        {"PYAdultEntitlement", 1234, "1,234"},
        // the new value whole, its original with two decimals.
        {"ADANResCHD", 12.75, "13"},
        {"ADANResCHDActual", 12.75, "12.75"},
    };
    for (const Shown& c : cases) {
        auto* b = qobject_cast<tv::MaskNumBox*>(page.control(QStringLiteral("txt") + c.box));
        ASSERT_NE(b, nullptr) << c.box;
        b->setValue(c.value);
        EXPECT_EQ(b->formattedText(), QString::fromLatin1(c.text)) << c.box;
        // The format changes the text and not the value: 12.75 appears as 13 and is still read
        // back as 12.75.
        EXPECT_EQ(b->value(), c.value) << c.box;
    }
}

TEST(PreloadPage, RowsCarryTheirCaptionsTipsAndPlaces)
{
    ctlPreload_1 page;
    // Gives null when the name is unknown or the control is not a QLabel, so a wrong name must be
    // caught before the pointer is used.
    const auto label = [&](const QString& name) { return qobject_cast<QLabel*>(page.control(name)); };
    ASSERT_NE(label("lblFields_PyAmtMeal"), nullptr);
    EXPECT_EQ(label("lblFields_PyAmtMeal")->text(), QStringLiteral("Prior Year Amount Per Pupil Meal - (Meals for Needy)"));
    EXPECT_EQ(label("lblFields1_ROCPExcessPYRocpReserve")->text(), QStringLiteral("A-75"));
    EXPECT_EQ(label("lblFields1_PyAmtMeal")->text(), QStringLiteral("A-1"));
    EXPECT_EQ(page.field("PYPELRAK12")->toolTip(), QStringLiteral("PY October PELRA K-12 Enrollment (County Core Supplement)"));
    EXPECT_EQ(label("lblFields_PYPELRAK12")->toolTip(),
              QStringLiteral("PY October PELRA K-12 Enrollment (School District Core Supplement)"));
    EXPECT_EQ(label("lblFields_UnEmploymentIn197576")->toolTip(), QStringLiteral("1975 - 76 Unemployment Insurance"));
    EXPECT_EQ(page.field("GrantAwardCapFTActual")->toolTip(), QStringLiteral("Grant Award Cap First Time Offenders:"));
    const QString excess = label("lblFields_ROCPrevLtExcessGrowthADA")->text();
    // The caption holds a run of 69 spaces, and the length of 142 makes sure none was trimmed or
    // collapsed.
    EXPECT_EQ(excess.size(), 142);
    EXPECT_TRUE(excess.contains(QString(69, QLatin1Char(' '))));
    // The "$" of the money rows, and none elsewhere.
    QStringList dollars;
    for (QWidget* w : page.Controls()) {
        // "lblDollar_" has ten characters; what follows is the column name.
        if (w->objectName().startsWith(QLatin1String("lblDollar_")))
            dollars << w->objectName().mid(10);
    }
    EXPECT_EQ(dollars, (QStringList{"PriorYearGrowthFunding", "PriorYearExcessGrowthFunding",
                                    "TotalROCPRevenueReceivedArvWORKSRevenue", "ROCPrevLtExcessGrowthADA",
                                    "ROCPExcessTaxes", "ROCPExcessLocalIncomeperADA",
                                    "SmallROCPRevArvWORKSRevenueIyrApplicant", "BRLHarrowmereADA", "BRLBrimsolADA",
                                    "BRLFernhollowADA", "PreloadFactorRevLtAdj", "ROCPExcessPYRocpReserve"}));
    // A-26's new value stands a little above its original; A-59's a little below.
    EXPECT_LT(page.field("PYBaseRevLimitADA")->y(), page.field("PYBaseRevLimitADAActual")->y());
    // y grows downwards, so the larger value is the lower box.
    EXPECT_GT(page.field("GrantAwardCapTY")->y(), page.field("GrantAwardCapTYActual")->y());
    // 25 section headings, in order down the page.
    int previous = -1;
    for (int n = 1; n <= 25; ++n) {
        QLabel* heading = label(QStringLiteral("Label5(%1)").arg(n));
        // Stops at the first missing heading, because the next line reads its position.
        ASSERT_NE(heading, nullptr) << n;
        EXPECT_GT(heading->y(), previous);
        previous = heading->y();
    }
    EXPECT_EQ(label("Label5(25)")->text(), QStringLiteral("ROC/P"));
    EXPECT_EQ(label("Label5(20)")->toolTip(), QStringLiteral("Charter In-Lieu Property School District Level"));
}

TEST(PreloadPage, NoCaptionRunsIntoTheLineBelowIt)
{
    ctlPreload_1 page;
    QList<QLabel*> left;
    for (QWidget* w : page.Controls()) {
        auto* label = qobject_cast<QLabel*>(w);
        // The captions and headings of the rows, below the LEA header.
        if (label && label->x() < page.canvas()->width() / 4 && label->y() >= page.field("PyAmtMeal")->y() - 30)
            left << label;
    }
    // The loop below compares neighbours only, so the labels must first be sorted by height.
    std::sort(left.begin(), left.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    // One caption and no more for each of the 75 rows, plus 25 headings. Without this count a
    // filter that caught too little would let the test pass.
    ASSERT_EQ(left.size(), 75 + 25);
    // bottom() is y plus height minus 1. A label at 10 with height 20 ends at 29, so the next may
    // start at 29 or below.
    for (int i = 1; i < left.size(); ++i)
        EXPECT_LE(left.at(i - 1)->geometry().bottom(), left.at(i)->y())
            << left.at(i - 1)->objectName().toStdString() << " runs into " << left.at(i)->objectName().toStdString();
}

TEST(PreloadPage, HeaderShowsTheCodesInTheirFormats)
{
    ctlPreload_1 page;
    page.setCtyId(5);
    page.setSchoolId(1234);
    page.setDistid(7);
    page.setRocppId(7);
    // Padding sets a least width and never cuts: 5 becomes 05 and 123 stays whole, while the
    // district and ROC/P codes are not padded at all.
    EXPECT_EQ(page.headerLabel("lblCtyId")->text(), QStringLiteral("05"));
    EXPECT_EQ(page.headerLabel("lblSchoolId")->text(), QStringLiteral("0001234"));
    EXPECT_EQ(page.headerLabel("lblDistId")->text(), QStringLiteral("7"));
    EXPECT_EQ(page.headerLabel("lblRocpId")->text(), QStringLiteral("7"));
    page.setCtyId(123);
    EXPECT_EQ(page.headerLabel("lblCtyId")->text(), QStringLiteral("123"));
    // Type 0 hides the whole header without reading anything.
    page.ControlHeader(0, 2003);
    // The page is never shown, so isVisible() would be false for every label; isHidden() tells
    // whether the label itself was hidden.
    for (const char* name : {"lblCtyHeader", "lblCtyId", "lblCtyName", "lblDistHeader", "lblDistName", "lblSchoolId",
                             "lblROCPHeader", "lblRocpName"})
        EXPECT_TRUE(page.headerLabel(name)->isHidden()) << name;
}

TEST(PreloadPage, HeaderRowsFollowTheLeaType)
{
    // Not named again below, but it must exist while ControlHeader looks up the names.
    tvtest::TestDatabase db;
    ctlPreload_1 page;
    struct Visible {
        int type;
        QStringList shown;
    };
    const Visible cases[] = {
        {2, {"lblCtyHeader", "lblDistHeader"}},
        {3, {"lblCtyHeader", "lblDistHeader"}},
        {4, {"lblCtyHeader", "lblDistHeader", "lblSchoolHeader"}},
        {6, {"lblCtyHeader", "lblROCPHeader"}},
    };
    // The codes are set before ControlHeader runs, since the names it shows belong to them.
    page.setCtyId(57);
    page.setDistid(72630);
    page.setSchoolId(5730045);
    page.setRocppId(57902);
    for (const Visible& c : cases) {
        // One page runs through all the types, so a heading left over from the type before would
        // appear in the list.
        page.ControlHeader(c.type, 2003);
        QStringList shown;
        for (const char* heading : {"lblCtyHeader", "lblDistHeader", "lblSchoolHeader", "lblROCPHeader"}) {
            if (!page.headerLabel(heading)->isHidden())
                shown << heading;
        }
        EXPECT_EQ(shown, c.shown) << c.type;
    }
    page.ControlHeader(4, 2003);
    EXPECT_EQ(page.headerLabel("lblSchoolName")->text(), QStringLiteral("Fox Run Elementary"));
    EXPECT_EQ(page.headerLabel("lblDistName")->text(), QStringLiteral("Cedarbrook Joint Unified"));
    page.ControlHeader(6, 2003);
    EXPECT_EQ(page.headerLabel("lblRocpName")->text(), QStringLiteral("Cedar Valley Joint ROP"));
    // The ROC/P row takes the district row's place.
    EXPECT_EQ(page.headerLabel("lblROCPHeader")->y(), page.headerLabel("lblDistHeader")->y());
}

TEST(PreloadPage, EnteringTheFirstRowBringsTheCanvasToItsTop)
{
    ctlPreload_1 page;
    // Small enough that the rows do not fit and the canvas has to scroll.
    page.resize(700, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // A disabled box cannot take the focus, so a type that edits both boxes used below is set
    // first.
    page.SetLEAType(clsGlobalParam(), 3, false);
    page.field("PYBaseRevLtADA")->setFocus();
    settle();
    // Proves the canvas really moved; otherwise the zero at the end would mean nothing.
    EXPECT_GT(page.vScroll()->value(), 0);
    page.field("PyAmtMeal")->setFocus();
    settle();
    EXPECT_EQ(page.vScroll()->value(), 0);
}

} // namespace
