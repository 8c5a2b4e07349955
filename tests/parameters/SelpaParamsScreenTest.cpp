/*
 * Drives the SELPA parameter screen through its own widgets and checks what it lists, shows,
 * formats, accepts and opens. Nearly every test opens the form for a Logon and compares labels,
 * boxes and buttons with literals copied from the rows the fixture seeds, so a change to those
 * rows has to be carried over here. Prompts are read back from answers(), and an empty list there
 * means the screen asked nothing. The tests type into boxes and set values, but none of them
 * presses Save, so the stored rows stay as seeded.
 */
#include "SelpaParamsTestSupport.h"

#include "core/RecordBinding.h"

#include "core/modWinHelp.h"
#include "shell/LaunchTargets.h"
#include "shell/ctlTabCombo.h"
#include "support/ScreenFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

using namespace selpatest;

namespace {

class SelpaParamsScreen : public SelpaParamsTest {};

// One logon and the regions it must list. The first entry of regions doubles as the row the screen
// must stand on after opening, so the list may not be empty.
struct ScopeCase {
    const char* name;
    Logon logon;
    QStringList regions;
};

} // namespace

// ---- opening by logon group

TEST_F(SelpaParamsScreen, EachLogonGroupListsTheRowsOfItsScopeInRegionOrder)
{
    // The seeded rows are stored out of region order, so these lists check the sorting as well as
    // the scope. District 72630 has a row under 5701 and another under 5702 and must get both,
    // 570113 and 570202, while the SELPA logon stops at the three rows whose AU region is 5701.
    const ScopeCase cases[] = {
        {"county office: every district of the county and year", kCountyOffice,
         {"5701", "570101", "570113", "570201", "570202"}},
        {"school district: its own rows, in both regions", kDistrict, {"570113", "570202"}},
        {"SELPA: the rows of its AU region", kSelpa, {"5701", "570101", "570113"}},
    };
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        frmLeaSelpaParams& f = open(c.logon);
        EXPECT_EQ(listedRegions(), c.regions);
        EXPECT_EQ(shownRegion(), c.regions.first());
        EXPECT_EQ(position(), QStringLiteral("1 of %1").arg(c.regions.size()));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("SELPA Parameters"));
        EXPECT_TRUE(answers().asked.isEmpty()) << askedTexts().join('|').toStdString();
        // The screen opens on the first row, so the backward moves are off. Next and Last can be
        // expected on only because each case lists at least two rows.
        EXPECT_FALSE(f.cmdMoveFirst->isEnabled());
        EXPECT_FALSE(f.cmdMovePrevious->isEnabled());
        EXPECT_TRUE(f.cmdMoveNext->isEnabled());
        EXPECT_TRUE(f.cmdMoveLast->isEnabled());
        EXPECT_TRUE(f.cmdRecalculate->isEnabled());
        EXPECT_TRUE(f.cmdCancel->isEnabled());
        EXPECT_TRUE(f.cmdRestore->isEnabled());
        // Adding and deleting stay off even where the logon has rows.
        EXPECT_FALSE(f.cmdAddNew->isEnabled());
        EXPECT_FALSE(f.cmdDelete->isEnabled());
    }
}

TEST_F(SelpaParamsScreen, AScopeWithoutRowsSaysSoAndLeavesOnlyRestoreAndClose)
{
    // Group and district are those of kSelpa and district 57500 does have a seeded row; only the
    // region 9999 matches nothing. The empty list therefore shows that the region decides the
    // scope of group 5.
    const Logon elsewhere{5, 57500, "9999"};
    frmLeaSelpaParams& f = open(elsewhere);
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("No matching parameters available for this login. Cannot continue..")});
    // The empty position text carries a blank on both sides, unlike the "1 of 3" of a filled list.
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    for (QPushButton* b : {f.cmdRecalculate, f.cmdCancel, f.cmdMoveFirst, f.cmdMovePrevious, f.cmdMoveNext,
                           f.cmdMoveLast, f.cmdAddNew, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());
    EXPECT_TRUE(f.cmdRestore->isEnabled());
    EXPECT_TRUE(f.cmdClose->isEnabled());
    EXPECT_EQ(box("SSR")->value(), 0);
    EXPECT_EQ(box("SSRActual")->value(), 0);
}

TEST_F(SelpaParamsScreen, TheMovesStepThroughTheDistrictsWithTheirHeaderAndOwnOriginals)
{
    // The scope holds 5701, 570101 and 570113 in that order, so Last lands on Cedarbrook Joint
    // Unified and Previous then on Larkspur Hollow Elementary.
    frmLeaSelpaParams& f = open(kSelpa);
    EXPECT_EQ(header("lblCtyId"), QStringLiteral("57"));
    EXPECT_EQ(header("lblCtyName"), QStringLiteral("Tallyvane Sample"));
    EXPECT_EQ(header("lblDistId"), QStringLiteral("57500"));
    EXPECT_EQ(header("lblDistName"), QStringLiteral("Tallyvane Sample SELPA"));
    EXPECT_EQ(header("lblSelpaCode"), QStringLiteral("5701"));
    click(f.cmdMoveLast);
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    EXPECT_EQ(header("lblDistName"), QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_EQ(header("lblSelpaCode"), QStringLiteral("570113"));
    EXPECT_EQ(box("TotalK12ADA")->value(), 5102.25);
    // The two rows differ in this column, 41000 here and 42000 one step back, so a frozen box that
    // failed to follow the move would be noticed.
    EXPECT_EQ(box("SDCrateActual")->value(), 41000);
    EXPECT_TRUE(f.cmdMovePrevious->isEnabled());
    EXPECT_FALSE(f.cmdMoveNext->isEnabled());
    click(f.cmdMovePrevious);
    EXPECT_EQ(position(), QStringLiteral("2 of 3"));
    EXPECT_EQ(box("SDCrate")->value(), 42000);
    EXPECT_EQ(box("SDCrateActual")->value(), 42000);
    // A Null shows 0.
    EXPECT_EQ(box("InAllocDIS")->formattedText(), QStringLiteral("0.00"));
    // Filling the boxes on each move must not count as an edit by the user.
    EXPECT_FALSE(f.bChanged);
}

TEST_F(SelpaParamsScreen, MenusBarSizeAndHelpAreThoseOfTheSelpaScreen)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());

    frmLeaSelpaParams& f = open();
    EXPECT_EQ(f.frameGeometry().size(), QSize(740, 520));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    QStringList menus;
    for (QAction* a : f.menuBar->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Help"}));
    // Check/Save, Print and Printer Setup are hidden: no report of these parameters exists.
    QStringList fileItems;
    // Hidden actions are left out and a separator is written as "-", so the list compared below is
    // the menu as the user sees it, with the shortcut after each text.
    for (QAction* a : f.menuBar->actions().first()->menu()->actions()) {
        if (a->isVisible())
            fileItems << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(' ') + a->shortcut().toString());
    }
    EXPECT_EQ(fileItems, (QStringList{"Save Ctrl+S", "-", "Close Ctrl+E"}));
    // Left to right along the bar.
    QList<QWidget*> bar{f.cmdMoveFirst, f.cmdMovePrevious, f.rowPosition(), f.cmdMoveNext, f.cmdMoveLast,
                        f.cmdAddNew, f.cmdDelete, f.cmdRecalculate, f.cmdRestore, f.cmdCancel, f.cmdClose};
    // Compares each widget's left edge with that of its left neighbour; the loop starts at 1 so
    // that at(i - 1) exists.
    for (int i = 1; i < bar.size(); ++i)
        EXPECT_LT(bar.at(i - 1)->x(), bar.at(i)->x()) << bar.at(i)->objectName().toStdString();
    EXPECT_EQ(f.cmdMoveFirst->toolTip(), QStringLiteral("Move First (Alt+Home)"));
    EXPECT_EQ(f.cmdDelete->toolTip(), QStringLiteral("Delete Current Record"));
    EXPECT_EQ(f.cmdRecalculate->text(), QStringLiteral("&Save"));
    EXPECT_EQ(f.cmdRestore->text(), QStringLiteral("&Restore"));
    EXPECT_EQ(f.cmdCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(f.cmdClose->text(), QStringLiteral("Clos&e"));
    EXPECT_EQ(f.tabStrip()->objectName(), QStringLiteral("ctlTabCombo1"));

    QTest::keyClick(&f, Qt::Key_F1);
    ASSERT_EQ(help.opened.size(), 1);
    EXPECT_EQ(help.opened.first().toString(), tv::helpContextUrl(tv::kHelpFileMain, 117).toString());
}

TEST_F(SelpaParamsScreen, TheSelpaParametersCommandOpensTheScreen)
{
    frmLeaSelpaParams::registerScreen();
    ASSERT_TRUE(tv::hasLaunchTarget(QStringLiteral("frmLeaSelpaParams")));
    clsGlobalParam mainCopy = context(kSelpa);
    gGlobalParam.LogonUserGroup = 5;
    QString title;
    QString shown;
    // The handler has to be queued before the launch, because it stands in for the user while the
    // dialog is up. It copies the texts out since the checks run after openLaunchTarget has
    // returned, and its cast relies on the target creating a frmLeaSelpaParams.
    answers().queueDialog([&](QDialog& d) {
        auto& screen = static_cast<frmLeaSelpaParams&>(d);
        title = screen.windowTitle();
        shown = screen.rowPosition()->text();
        return int(QDialog::Rejected);
    });
    tv::LaunchContext launch;
    launch.globeParam = &mainCopy;
    // The launch counts as successful although the handler ends the dialog with Rejected.
    EXPECT_TRUE(tv::openLaunchTarget(QStringLiteral("frmLeaSelpaParams"), launch));
    EXPECT_EQ(title, QStringLiteral("SELPA Parameters"));
    EXPECT_EQ(shown, QStringLiteral("1 of 3"));
}

// ---- the page

TEST_F(SelpaParamsScreen, TheNewBoxesNameEveryValueColumnOnceEachWithItsOriginal)
{
    open();
    const QStringList keyAndHeader{"FISCAL_YEAR", "AU_COUNTY", "SCHOOL_DISTRICT_ID", "SELPA_AUREGION",
                                   "SELPA_DISTRICTREGION", "SchoolDistrictName"};
    QStringList valueColumns;
    // The columns come from the database and not from a list kept here, so a column added to the
    // table without its two boxes makes the comparison below fail. The seeded table has 34
    // columns; less the six of the key and header, 28 remain.
    for (const tv::ColumnInfo& c : db.connection().columns(QStringLiteral("LeaSelpaParams"))) {
        if (!keyAndHeader.contains(c.name, Qt::CaseInsensitive))
            valueColumns << c.name;
    }
    ASSERT_EQ(valueColumns.size(), 28);
    QStringList newBoxes;
    QStringList originals;
    QStringList others;
    for (QWidget* w : page().Controls()) {
        const QString name = w->objectName();
        if (!name.startsWith(QLatin1String("txt")))
            continue;
        if (name.startsWith(QLatin1String("txtDUMMY")))
            continue;
        // "txtSSRActual" loses its first three characters and then its last six, which leaves
        // "SSR". The suffix has to be tested before the cast, because the frozen boxes are
        // MaskNumBoxes too and would otherwise land in newBoxes.
        if (name.endsWith(QLatin1String("Actual")))
            originals << name.mid(3).chopped(6);
        else if (qobject_cast<tv::MaskNumBox*>(w))
            newBoxes << name.mid(3);
        else
            others << name;
    }
    // List equality also compares the order, so the controls must come in the order of the table's
    // columns.
    EXPECT_EQ(newBoxes, valueColumns);
    EXPECT_EQ(originals, valueColumns);
    EXPECT_TRUE(others.isEmpty()) << others.join(' ').toStdString();
    for (const QString& column : valueColumns)
        EXPECT_FALSE(box(column + "Actual")->isEnabled()) << column.toStdString();
    // The total is the one New Value box checked here as disabled, which is why the Enter walk
    // below passes over it.
    EXPECT_FALSE(box("InAllocTotal")->isEnabled());
}

TEST_F(SelpaParamsScreen, EachRowShowsItsFormatAndTakesItsDigits)
{
    // One display rule: value is put into the box, shown is the text it must give, and
    // integerDigits the number of digits the box allows before the point. The row label serves
    // only to name the case when a check fails.
    struct Display {
        const char* row;
        const char* column;
        double value;
        const char* shown;
        int integerDigits;
        int decimals;
    };
    const Display cases[] = {
        {"A-6", "SSR", 1.25, "1.2500", 7, 4},
        {"A-13", "TotalK12ADA", 0.5, "0.50", 12, 2},
        {"A-15", "Str", 0.5, "0.500000000", 3, 9},
        {"A-21", "BaseRate", 0.5, "0.5000000", 12, 7},
        {"A-23", "LowIncidence", 1234, "1,234", 12, 0},
        {"A-9", "SDCrate", -1.5, " (1.50)", 7, 2},
        {"A-28", "SupplementtoBaseRate", 4.25, "4.250000000", 12, 9},
    };
    open();
    for (const Display& c : cases) {
        SCOPED_TRACE(c.row);
        // The New Value box and its frozen twin must format alike, so both take the same value.
        // For example -1.5 in SDCrate gives " (1.50)", with a leading blank and brackets in place
        // of the sign.
        for (const QString& name : {QString::fromLatin1(c.column), QString::fromLatin1(c.column) + "Actual"}) {
            tv::MaskNumBox* b = box(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            b->setValue(c.value);
            EXPECT_EQ(b->formattedText(), QString::fromLatin1(c.shown)) << name.toStdString();
            EXPECT_EQ(b->integerDigits(), c.integerDigits) << name.toStdString();
        }
    }
    // A-15 takes no fourth digit before the point, A-23 no decimals.
    typeInto("Str", "1234");
    // Str allows three digits before the point, so "1234" is refused and the box keeps the 0.5 the
    // loop above put there. The next text that fits clears the refusal.
    EXPECT_FALSE(box("Str")->refusal().isEmpty());
    EXPECT_EQ(box("Str")->value(), 0.5);
    typeInto("Str", "999.123456789");
    EXPECT_TRUE(box("Str")->refusal().isEmpty());
    EXPECT_DOUBLE_EQ(box("Str")->value(), 999.123456789);
    typeInto("LowIncidence", "12.5");
    EXPECT_EQ(box("LowIncidence")->value(), 13);  // rounded as shown
    typeInto("TotalK12ADA", "123456789012");
    EXPECT_EQ(box("TotalK12ADA")->value(), 123456789012.0);
    // The county shows at least two digits.
    page().setAuCty(7);
    EXPECT_EQ(header("lblCtyId"), QStringLiteral("07"));
    // The sign does not count towards the two digits: -3 becomes "-03".
    page().setAuCty(-3);
    EXPECT_EQ(header("lblCtyId"), QStringLiteral("-03"));
}

TEST_F(SelpaParamsScreen, EnterWalksTheNewValuesSkippingTheTotalAndGoesRoundFromTheLastRow)
{
    open();
    box("InAllocSDC1")->setFocus(Qt::TabFocusReason);
    settle();
    QStringList visited;
    // Of the 28 value boxes the disabled total takes no focus, which leaves 27 stops; the 28th
    // pass records where the focus goes after the last row. The name is noted before the key is
    // sent, so the starting box comes first in the list.
    for (int i = 0; i < 28; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    QStringList expected;
    const char* const order[] = {"InAllocSDC1", "InAllocSDC2", "InAllocRs", "InAllocDIS", "SSR", "NSSSR", "SSSR",
                                 "SDCrate", "RSPrate", "DISrate", "Aiderate", "TotalK12ADA", "TotalADA", "Str",
                                 "IncidenceMultiplier", "AllFundsEntitlement", "SuppBase", "COLAperK12ADA",
                                 "DecGrowth", "BaseRate", "PSRSRate", "LowIncidence", "Apportionment",
                                 "NPSLCIEntitlement", "NPSECPEntitlement", "SuppEq200102", "SupplementtoBaseRate"};
    for (const char* column : order)
        expected << QStringLiteral("txt") + QLatin1String(column);
    // The first box once more, reached by going round from SupplementtoBaseRate.
    expected << QStringLiteral("txtInAllocSDC1");
    EXPECT_EQ(visited, expected);
}
