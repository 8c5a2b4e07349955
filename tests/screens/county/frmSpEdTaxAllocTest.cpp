/*
 * Drives the special education tax allocation screen, its copy dialog and its printed report
 * against a test database. A typical test sets up rows with SQL, opens the screen through the
 * fixture, types a percentage or clicks a button, and then compares the stored rows, the form's
 * status row, the prompts and the displayed text. A saved amount is the county's tax total times
 * the percentage times the office's ratio, so tax and ratio rows must be in place before the save.
 * Dialog answers are queued before the menu item that opens the dialog is triggered. The tests
 * also touch globals such as bDataCopied, gGlobalParam and gValidateClassName, which have to be
 * set or put back around the step that uses them.
 */
#include "core/AppInfo.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "CountyScreenSupport.h"
#include "platform/ComponentHost.h"
#include "platform/MaskNumBox.h"
#include "printing/modReports.h"
#include "printing/mPrintForm.h"
#include "printing/PrintingTestSupport.h"
#include "printing/SingleFormPrints.h"
#include "screens/county/ctlSpEdTaxAlloc_1.h"
#include "screens/county/frmSelpaCopy.h"
#include "screens/county/frmSpEdTaxAlloc.h"
#include "shell/CertKeys.h"
#include "shell/DataCombo.h"
#include "shell/EntryScreens.h"
#include "shell/frmNewRec.h"
#include "shell/PriorYear.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using tvtest::settle;

// The sample county office on form 89, as the main window hands it over.
clsGlobalParam officeContext(int period = 2)
{
    return tvtest::county::officeContext(period, 89, QStringLiteral("SpEdTaxAlloc"), QStringLiteral("Special Education Tax Allocation"),
                                         QStringLiteral("Special Education Property Tax Allocation by SELPA"));
}

// Binds the shared county screen fixture to form 89 and its percentage page. The helpers default
// to P-2 because most expectations are about that period's rows.
class SpEdTaxAllocScreen : public tvtest::county::CountyScreen<frmSpEdTaxAlloc, 2, &frmSpEdTaxAlloc::ctlSpEdTaxAlloc_11> {
protected:
    frmSpEdTaxAlloc& open(int period = 2)
    {
        // Opening again within one test is allowed: several tests do so to look at another period
        // or to start the next case from fresh data.
        return openScreen(officeContext(period));
    }

    tv::MaskNumBox* box() { return page()->numberBox(QStringLiteral("TaxPer")); }

    void typePercent(const QString& text) { tvtest::county::typeInto(box(), text); }

    QString header(const char* name) { return label(name, false); }

    QVariant stored(const QString& column, int selpa, int period = 2)
    {
        // The row is looked up by the SELPA code, such as 57500 or 57510, within the office's own
        // rows, so a test names only the column and the unit.
        return tvtest::county::officeStored(db, QStringLiteral("SpEdTaxAlloc"), column, selpa, period);
    }

    // Form 89 and period 2 are fixed here, so a test working in P-1 or P-3 can't use this to see
    // its status row.
    QVariant status(const QString& column) { return tvtest::county::formStatus(db, column, 0, 89, 2); }

    // The county's tax rows of tax type 0 in P-2, one per amount; none when empty.
    void setCountyTax(const QList<double>& totals)
    {
        auto& conn = db.connection();
        // Clearing first makes the total exactly the sum of the list, whatever the sample data or
        // an earlier case left behind.
        conn.execute("DELETE FROM Tax WHERE COUNTY_ID = 57 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND TaxType = 0");
        // Each amount goes to its own district number, counting up from 10577: {600000, 400000}
        // gives rows for 10577 and 10578. The save is expected to add up the whole county, not
        // just the office's own row.
        int district = 10577;
        for (double total : totals)
            conn.execute("INSERT INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TaxType, "
                         "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, Total, CERT_KEY) VALUES (2003, 2, 57, ?, 0, 0, 57, ?, ?, 0)",
                         {district, district, total}),
                ++district;
    }

    // The county office's special-education ratio: a number, NULL, or no Preload row at all.
    void setRatio(std::optional<QVariant> ratio)
    {
        auto& conn = db.connection();
        // The old row must go even when a new one follows, since "no row" and "a row with an empty
        // ratio" give different amounts on saving.
        conn.execute("DELETE FROM Preload WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 "
                     "AND SCHOOL_ID = 0 AND ROP = 0");
        // Three states come out of this: nullopt leaves no row, a null QVariant inserts a row
        // whose SpEdRatio is NULL, and a number inserts that number.
        if (ratio)
            conn.execute("INSERT INTO Preload (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, LEA_TYPE, "
                         "SpEdRatio) VALUES (2003, 57, 10577, 0, 0, 2, ?)",
                         {*ratio});
    }
};

// Checks the formula tax × percentage / 100 × ratio, and that a save stores percentage and amount
// together without asking anything.
TEST_F(SpEdTaxAllocScreen, TheSaveStoresThePercentageAndTheAmountItComesTo)
{
    struct Case {
        const char* name;
        QList<double> taxes;
        // nullopt means no Preload row, which counts as a ratio of 1; a null value inside means a
        // row without a ratio, which leaves the amount empty.
        std::optional<QVariant> ratio;
        const char* typed;
        double percent;
        QVariant amount;  // invalid: stored empty
    };
    // In the first case 600,000 + 400,000 = 1,000,000, × 12.5 / 100 = 125,000, × 0.8 = 100,000.
    // Without a Preload row it stays at 125,000. With a NULL ratio the amount is stored as NULL,
    // not 0, while missing taxes or an empty box do give 0. A percentage of 150 is neither refused
    // nor capped, and 33.333333333 % of 1,000 is kept as about 266.666666664 rather than rounded
    // to cents.
    const Case cases[] = {
        {"tax, percentage and ratio", {600000, 400000}, QVariant(0.8), "12.5", 12.5, 100000.0},
        {"no Preload row: no ratio", {1000000}, std::nullopt, "12.5", 12.5, 125000.0},
        {"no tax rows", {}, QVariant(0.8), "12.5", 12.5, 0.0},
        {"an empty box", {1000000}, QVariant(0.8), "", 0, 0.0},
        {"over 100 taken as typed", {1000000}, QVariant(0.8), "150", 150, 1200000.0},
        {"unrounded", {1000}, QVariant(0.8), "33.333333333", 33.333333333, 1000 * (33.333333333 / 100) * 0.8},
        {"an empty ratio", {1000000}, QVariant(QMetaType(QMetaType::Double)), "12.5", 12.5, QVariant()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setCountyTax(k.taxes);
        setRatio(k.ratio);
        // The screen is opened anew for each case, after the tax and ratio rows are set, so
        // nothing typed for the previous case carries over.
        frmSpEdTaxAlloc& f = open();
        // Counted after opening, so a prompt raised by the opening itself doesn't disturb the
        // check that saving asks nothing.
        const qsizetype before = prompts.prompts().asked.size();
        typePercent(QString::fromLatin1(k.typed));
        click(f.cmdRecalculate);
        EXPECT_FALSE(f.bChanged);
        EXPECT_EQ(prompts.prompts().asked.size(), before);
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxPer"), 57500).toDouble(), k.percent);
        const QVariant amount = stored(QStringLiteral("TaxAmount"), 57500);
        if (k.amount.isValid())
            EXPECT_DOUBLE_EQ(amount.toDouble(), k.amount.toDouble());
        else
            EXPECT_TRUE(amount.isNull()) << amount.toString().toStdString();
        EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
        EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    }
}

// Adding a unit fills its code, school ID, county and name from the chosen SELPA; saving then
// works out the amount of that row alone.
TEST_F(SpEdTaxAllocScreen, AnAddedUnitGetsItsKeysNameAndAmountAndTheOtherRowKeepsItsAmount)
{
    // With a ratio of 0.5, 10 % of 2,000,000 comes to 100,000, the amount expected for the new
    // unit below.
    setCountyTax({2000000});
    setRatio(QVariant(0.5));
    frmSpEdTaxAlloc& f = open();
    EXPECT_EQ(header("lblCountyID"), QStringLiteral("57500"));
    EXPECT_EQ(header("lblCountyName"), QStringLiteral("Tallyvane Sample SELPA"));
    EXPECT_EQ(box()->text().trimmed(), QStringLiteral("60.500000000"));
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("1 of 1"));
    addRow(QStringLiteral("Quarry Ridge SELPA"));
    // The added row becomes the current one at once, before any save, and is counted in the total.
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("2 of 2"));
    EXPECT_EQ(header("lblCountyID"), QStringLiteral("57510"));
    EXPECT_EQ(header("lblCountyName"), QStringLiteral("Quarry Ridge SELPA"));
    typePercent(QStringLiteral("10"));
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxAmount"), 57510).toDouble(), 100000.0);
    // 57510 is the residence code and 5700010 the school ID of the same unit. Both must be stored,
    // since the copy dialog pairs them and ignores a code that stands beside another unit's
    // school.
    EXPECT_EQ(stored(QStringLiteral("SCHOOL_ID"), 57510).toInt(), 5700010);
    EXPECT_EQ(stored(QStringLiteral("COUNTY_ID"), 57510).toInt(), 57);
    EXPECT_EQ(stored(QStringLiteral("ResSchoolDistName"), 57510).toString(), QStringLiteral("Quarry Ridge SELPA"));
    // The sample row was saved under another tax total and keeps its amount.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxAmount"), 57500).toDouble(), 37.83);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 2);
    // A saved row must carry a certification key; rows inserted by SQL in these tests have 0
    // there.
    EXPECT_NE(stored(QStringLiteral("CERT_KEY"), 57510).toLongLong(), 0);
}

// The SELPA's name is shown as on form 88, which fills this header too.
TEST_F(SpEdTaxAllocScreen, ALongSelpaNameIsCutOnlyAtTheViewsEdgeAndWholeByHintScreenReaderAndKeyboard)
{
    const QString whole = QStringLiteral("Riverside County Special Education Local Plan Area of the Upper Millrace "
                                         "Valley, the Larkspur Hollow Foothills and the Cedar Plains");
    // The name is changed before opening because the header is filled as the screen loads. The
    // update covers every row with LEA_TYPE 5.
    db.connection().execute("UPDATE qor_leas SET SELPA_NAME = ? WHERE LEA_TYPE = 5", {whole});
    open();
    ASSERT_EQ(header("lblCountyID"), QStringLiteral("57500"));
    // The displayed name ends in an ellipsis character, which shows that it was cut to fit; the
    // helper on the next line is given the uncut name to compare with.
    EXPECT_TRUE(header("lblCountyName").endsWith(QChar(0x2026)));
    tvtest::county::expectSelpaNameAsResidenceNames(*page(), whole);
}

// The box takes up to three digits before the point and nine after it, so 12.5 is padded to
// 12.500000000 and 999.123456789 fits exactly.
TEST_F(SpEdTaxAllocScreen, ThePercentageShowsNineDecimalsTakesThreeDigitsAndParenthesesAsNegative)
{
    frmSpEdTaxAlloc& f = open();
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& k : {Case{"12.5", "12.500000000"}, Case{"999.123456789", "999.123456789"}}) {
        typePercent(QString::fromLatin1(k.typed));
        EXPECT_EQ(box()->text().trimmed(), QString::fromLatin1(k.shown)) << k.typed;
    }
    // A fourth digit before the point is refused.
    typePercent(QStringLiteral("1234"));
    // Only the limit is checked, not which digits remain: whatever the box makes of 1234, its
    // value must stay below 1,000.
    EXPECT_LT(page()->value(QStringLiteral("TaxPer")), 1000.0);
    // Parentheses are read as a minus sign, and the save keeps the negative value: (1.5) is stored
    // as -1.5.
    typePercent(QStringLiteral("(1.5)"));
    EXPECT_DOUBLE_EQ(page()->taxPer(), -1.5);
    click(f.cmdRecalculate);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxPer"), 57500).toDouble(), -1.5);
}

TEST_F(SpEdTaxAllocScreen, CopyDataIsOffInP1AndOnLaterAndAnEmptyOpeningOnlyPromptsToAdd)
{
    // Rows of all periods go, so the screen opens empty in P-1 and again in the later periods
    // below.
    db.connection().execute("DELETE FROM SpEdTaxAlloc");
    frmSpEdTaxAlloc& f = open(1);
    // Exactly one prompt may appear on an empty opening, the hint to add a record.
    ASSERT_EQ(prompts.prompts().asked.size(), 1);
    EXPECT_EQ(prompts.prompts().asked.at(0).text, QStringLiteral("Click Add New to add a new record"));
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("0 of 0"));
    ASSERT_NE(f.menuItem(QStringLiteral("mnuCopy")), nullptr);
    EXPECT_FALSE(f.menuItem(QStringLiteral("mnuCopy"))->isEnabled());
    QStringList menus;
    for (QAction* a : f.menuBar->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Note"), QStringLiteral("&Tools"),
                                  QStringLiteral("&Help")}));
    // The table is still empty here, so the copy item depends on the period and not on whether P-1
    // has rows to offer. That case is reported only when the item is used.
    for (int period : {2, 3}) {
        frmSpEdTaxAlloc& later = open(period);
        EXPECT_TRUE(later.menuItem(QStringLiteral("mnuCopy"))->isEnabled()) << period;
    }
}

// The percentage row and the status row are saved as one unit: when the status row can't be
// written, the percentage must not stay behind either.
TEST_F(SpEdTaxAllocScreen, ARefusedSaveKeepsRowsStatusRowAndTheEntryAndSaysSo)
{
    setCountyTax({1000000});
    frmSpEdTaxAlloc& f = open();
    typePercent(QStringLiteral("20"));
    // Both snapshots are taken after opening and typing but before the save, so any difference
    // afterwards comes from the save. The condition 1 = 1 takes in the whole table.
    const QString rows = snapshot(QStringLiteral("SpEdTaxAlloc"), QStringLiteral("1 = 1"));
    const QString statusRows = snapshot(QStringLiteral("LEA_FORMS_STATUS"), QStringLiteral("FORM_NO = 89"));
    // Insert and update are both blocked because the save may write the status row either way,
    // depending on whether one already exists.
    db.connection().execute("CREATE TRIGGER refuse_status BEFORE INSERT ON LEA_FORMS_STATUS BEGIN "
                            "SELECT RAISE(ABORT, 'status refused'); END");
    db.connection().execute("CREATE TRIGGER refuse_status_u BEFORE UPDATE ON LEA_FORMS_STATUS BEGIN "
                            "SELECT RAISE(ABORT, 'status refused'); END");
    click(f.cmdRecalculate);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("status refused")));
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Saving form 89 failed.")));
    EXPECT_EQ(snapshot(QStringLiteral("SpEdTaxAlloc"), QStringLiteral("1 = 1")), rows);
    EXPECT_EQ(snapshot(QStringLiteral("LEA_FORMS_STATUS"), QStringLiteral("FORM_NO = 89")), statusRows);
    // The entry stays marked as changed and the typed 20 stays in the box, so the user can try
    // again without retyping.
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box()->text().trimmed(), QStringLiteral("20.000000000"));
}

// An edit check that finds 7 errors and 2 warnings.
class SevenErrorsValidate : public tv::clsValidate {
public:
    void SetConnectionString(const QString&) override {}
    // Ignores its arguments and returns the same nine findings each time, so the outcome depends
    // only on how the screen counts them.
    tv::Recordset ValidateRecords(QString&, tv::Recordset&, tv::ComponentExtras*) override
    {
        tv::Recordset rs = tvtest::makeRecordset(
            {"FiscalYear", "PeriodID", "CountyID", "SchoolDistrictID", "School_ID", "Table_Name", "FieldName",
             "Where_Clause", "Error_Check", "Form_No", "Line_Name", "Error_Msg", "Where_Clause_Description",
             "Error_Type", "Res_County_ID", "Res_School_District_ID", "Line_Name2", "Column_No", "CAPTION"});
        // Rows 0 to 6 have type "E" and rows 7 and 8 type "W". Each names a different field,
        // TaxPer0 to TaxPer8, while the line name is the same for all.
        for (int i = 0; i < 9; ++i)
            rs.appendStoredRow({2003, 2, 57, 10577, 0, "SpEdTaxAlloc", QStringLiteral("TaxPer%1").arg(i), "w", "check", 89,
                                "A-1", "message", "where", i < 7 ? "E" : "W", QVariant(), QVariant(), "A-1", 1,
                                "Percentage of Tax Allocation"});
        // Puts the cursor back on the first finding, so that reading starts there rather than at
        // the row appended last.
        rs.moveFirst();
        return rs;
    }
};

// Makes a new stub for the class name clsValidate and returns null for any other class asked of
// this component.
tv::ComponentObject* sevenErrorsFactory(const char* klass)
{
    return QByteArray(klass) == "clsValidate" ? new SevenErrorsValidate : nullptr;
}

// P-1 rows of the county office for both units, one of another LEA of the county (the sample's
// rows), and one of a unit code paired with the other unit's school (no such unit).
void seedPriorPeriod(tvtest::TestDatabase& db)
{
    // OR REPLACE lets the seeding run whether or not rows with these keys are already there.
    // CERT_KEY is 0 throughout, so a non-zero key after a copy must have been worked out by the
    // copy.
    const char* insert = "INSERT OR REPLACE INTO SpEdTaxAlloc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                         "RES_SCHOOL_DISTRICT_ID, ResSchoolDistName, TaxPer, TaxAmount, CERT_KEY) VALUES "
                         "(2003, 1, 57, ?, ?, ?, ?, ?, ?, 0)";
    db.connection().execute(insert, {10577, 0, 57500, QStringLiteral("Tallyvane Sample SELPA"), 40.0, 400.0});
    db.connection().execute(insert, {10577, 5700010, 57510, QStringLiteral("Quarry Ridge SELPA"), 30.25, 302.5});
    // Code 57500 belongs with school 0 and 57510 with 5700010. This row mixes the two, so a copy
    // that matched on the code alone would pick it up.
    db.connection().execute(insert, {10577, 5700010, 57500, QStringLiteral("no such unit"), 99.0, 990.0});
    db.connection().execute(insert, {72610, 0, 57500, QStringLiteral("Tallyvane Sample SELPA"), 11.0, 110.0});
}

// Returns the texts in display order, so a comparison checks the order of the list as well as its
// content.
QStringList labels(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Each list item carries the unit's code and school ID as data beside its label. Moving items
// between the lists changes their order, so text and data must travel together or the wrong row
// would be copied.
TEST_F(SpEdTaxAllocScreen, TheCopyDialogOffersTheOfficesOwnRowsAndMovesKeepEachKeyWithItsLabel)
{
    seedPriorPeriod(db);
    // The dialog is given P-2 but lists the P-1 rows, so these must be seeded before it is built.
    // Of the four, only the two with a matching code and school of district 10577 appear.
    frmSelpaCopy dialog(officeContext(2));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Copy Tax Allocation Percentages"));
    EXPECT_EQ(dialog.cmdAddNew->text(), QStringLiteral("&Copy Tax Allocation Data"));
    EXPECT_EQ(labels(dialog.lstSchools),
              (QStringList{QStringLiteral("57510 Quarry Ridge SELPA     30.250000000%"),
                           QStringLiteral("57500 Tallyvane Sample SELPA     40.000000000%")}));
    // ">" brings a block over lowest first; "<<" appends in order; each key stays with its label.
    dialog.lstSchools->item(0)->setSelected(true);
    dialog.lstSchools->item(1)->setSelected(true);
    dialog.cmdRight->click();
    ASSERT_EQ(dialog.lstSelected->count(), 2);
    EXPECT_TRUE(dialog.lstSelected->item(0)->text().startsWith(QStringLiteral("57500")));
    EXPECT_TRUE(dialog.changed());
    dialog.cmdLeftAll->click();
    ASSERT_EQ(dialog.lstSchools->count(), 2);
    for (int i = 0; i < 2; ++i) {
        const QListWidgetItem* item = dialog.lstSchools->item(i);
        // The label starts with the five-digit code, which must equal the first value in the
        // item's data.
        EXPECT_EQ(item->data(Qt::UserRole).toList().value(0).toString(), item->text().left(5)) << i;
    }
    // After the round trip the list is in the reverse of its opening order: 57500 with school 0
    // now comes first and 57510 with 5700010 second.
    EXPECT_EQ(dialog.lstSchools->item(0)->data(Qt::UserRole).toList().value(1).toInt(), 0);
    EXPECT_EQ(dialog.lstSchools->item(1)->data(Qt::UserRole).toList().value(1).toInt(), 5700010);

    prompts.prompts().asked.clear();
    // With everything moved back the right-hand list is empty, so the copy only says that there is
    // nothing to copy.
    dialog.cmdAddNew->click();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("No Records to Copy")));
}

// Covers the three kinds of P-2 row after a copy: 57500 replaced, 57510 added, and 57520, which
// has no P-1 row, left with its own values but given a key.
TEST_F(SpEdTaxAllocScreen, ACopyInP2ReplacesAndAddsTheChosenRowsOnlyAndRekeysTheOthers)
{
    seedPriorPeriod(db);
    // A third unit's current row that is not chosen.
    db.connection().execute("INSERT INTO SpEdTaxAlloc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "RES_SCHOOL_DISTRICT_ID, TaxPer, TaxAmount, CERT_KEY) VALUES (2003, 2, 57, 10577, 7, 57520, 5, 50, 0)");
    const QDateTime checked(QDate(2003, 11, 24), QTime(9, 0));
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 89");
    // NUM_RECORD is left out, so the 3 expected later must come from the copy. The counts 3 and 4
    // are there to be cleared, and the check date is there to be kept.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "FORM_NO, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE) VALUES (2003, 2, 57, 10577, 0, 89, 3, 4, ?)",
                            {checked});
    frmSelpaCopy dialog(officeContext(2));
    dialog.cmdRightAll->click();
    // This global outlives the dialog, so it is reset just before the copy; a true value
    // afterwards can then only come from this click.
    bDataCopied = false;
    dialog.cmdAddNew->click();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Copy operation completed")));
    EXPECT_TRUE(bDataCopied);
    // After a completed copy the units return to the left-hand list, ready to be chosen again.
    EXPECT_EQ(dialog.lstSelected->count(), 0);
    EXPECT_EQ(dialog.lstSchools->count(), 2);
    // The chosen rows, with their P-1 percentage and amount.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxPer"), 57500).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxAmount"), 57500).toDouble(), 400.0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxAmount"), 57510).toDouble(), 302.5);
    // The unit code with the other unit's school was not chosen and stays behind.
    EXPECT_EQ(db.connection()
                  .scalar("SELECT COUNT(*) FROM SpEdTaxAlloc WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 57500 "
                          "AND SCHOOL_ID = 5700010")
                  .toInt(),
              0);
    // Another LEA's row is neither offered nor copied.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM SpEdTaxAlloc WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610").toInt(), 0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxPer"), 57520).toDouble(), 5.0);
    tv::Recordset rows = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM SpEdTaxAlloc WHERE SCHOOL_DISTRICT_ID = 10577 AND PERIOD_ID = 2"));
    EXPECT_EQ(rows.recordCount(), 3);
    tv::Recordset fresh = rows;
    // Works the keys out once more from the rows as they stand after the copy; each stored key
    // must match, including that of 57520, which was inserted with 0.
    SetCertKeysInRs(QStringLiteral("SpEdTaxAlloc"), fresh, false);
    rows.moveFirst();
    for (fresh.moveFirst(); !fresh.eof(); fresh.moveNext(), rows.moveNext()) {
        EXPECT_NE(rows.value(QStringLiteral("CERT_KEY")).toLongLong(), 0);
        EXPECT_EQ(rows.value(QStringLiteral("CERT_KEY")).toLongLong(), fresh.value(QStringLiteral("CERT_KEY")).toLongLong());
    }
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    EXPECT_EQ(status("NUM_WARNING").toInt(), 0);
    // The copy clears the error and warning counts but keeps the date of the last check, while the
    // modification date moves on past it.
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toDateTime(), checked);
    EXPECT_GT(status("LAST_MODIFIED_DATE").toDateTime(), checked);
}

TEST_F(SpEdTaxAllocScreen, ARefusedCopyPutsBackEveryReplacedRow)
{
    seedPriorPeriod(db);
    const QString before = snapshot(QStringLiteral("SpEdTaxAlloc"), QStringLiteral("1 = 1"));
    // Quarry Ridge is added first; then the sample unit's P-2 row is deleted and its copy refused: both go back.
    db.connection().execute("CREATE TRIGGER refuse_sample_unit BEFORE INSERT ON SpEdTaxAlloc WHEN NEW.RES_SCHOOL_DISTRICT_ID = 57500 "
                            "BEGIN SELECT RAISE(ABORT, 'copy refused'); END");
    frmSelpaCopy dialog(officeContext(2));
    dialog.cmdRightAll->click();
    bDataCopied = false;
    dialog.cmdAddNew->click();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("copy refused")));
    EXPECT_FALSE(prompts.prompts().wasAsked(QStringLiteral("Copy operation completed")));
    EXPECT_FALSE(bDataCopied);
    EXPECT_EQ(snapshot(QStringLiteral("SpEdTaxAlloc"), QStringLiteral("1 = 1")), before);
    // Both units remain selected after the failure, so the copy can be repeated without choosing
    // them again.
    EXPECT_EQ(dialog.lstSelected->count(), 2);
}

TEST_F(SpEdTaxAllocScreen, TheScreenReloadsAfterACompletedCopyOnlyAndSaysWhenP1HasNoRows)
{
    db.connection().execute("DELETE FROM SpEdTaxAlloc");
    frmSpEdTaxAlloc& f = open(2);
    // Drops the prompt raised by the empty opening, leaving only what the copy item says.
    prompts.prompts().asked.clear();
    f.menuItem(QStringLiteral("mnuCopy"))->trigger();
    settle();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Data does not exist")));

    seedPriorPeriod(db);
    // Closed without copying: nothing reloaded.
    prompts.prompts().queueDialog([](QDialog&) { return int(QDialog::Rejected); });
    f.menuItem(QStringLiteral("mnuCopy"))->trigger();
    settle();
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("0 of 0"));

    // Move one unit right, copy, close: the copied row is shown.
    prompts.prompts().queueDialog([](QDialog& dialog) {
        auto* copy = qobject_cast<frmSelpaCopy*>(&dialog);
        // Any other dialog is simply rejected, so an unexpected one doesn't lead to a null pointer
        // being used.
        if (!copy)
            return int(QDialog::Rejected);
        // The first item is Quarry Ridge, 57510, as the list opens with that unit on top.
        copy->lstSchools->item(0)->setSelected(true);
        copy->cmdRight->click();
        copy->cmdAddNew->click();
        return int(QDialog::Accepted);
    });
    f.menuItem(QStringLiteral("mnuCopy"))->trigger();
    settle();
    // The screen puts the flag back to false once it has reloaded, so a later dialog closed
    // without copying doesn't count as a copy.
    EXPECT_FALSE(bDataCopied);
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("1 of 1"));
    EXPECT_EQ(header("lblCountyID"), QStringLiteral("57510"));
    EXPECT_EQ(box()->text().trimmed(), QStringLiteral("30.250000000"));
    EXPECT_TRUE(page()->isEnabled());
    // Saved on the screen, the copied row gets this period's amount.
    setCountyTax({1000});
    // Taxes and ratio change while the screen is open, yet the save uses them: 1,000 × 10 % = 100
    // with no ratio row, in place of the 302.5 copied from P-1.
    setRatio(std::nullopt);
    typePercent(QStringLiteral("10"));
    click(f.cmdRecalculate);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxAmount"), 57510).toDouble(), 100.0);
}

// Deleting one of two units lowers the record count and keeps the check result; deleting the last
// one clears the modification date and removes the form's note.
TEST_F(SpEdTaxAllocScreen, DeleteKeepsTheCheckOfTheRestEmptiesTheStatusWithTheLastAndARefusalChangesNothing)
{
    db.connection().execute("INSERT INTO SpEdTaxAlloc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "RES_SCHOOL_DISTRICT_ID, TaxPer, TaxAmount, CERT_KEY) VALUES (2003, 2, 57, 10577, 5700010, 57510, 5, 50, 0)");
    const QDateTime checked(QDate(2003, 11, 24), QTime(9, 0));
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 89");
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE) "
                            "VALUES (2003, 2, 57, 10577, 0, 89, 2, 1, 2, ?, ?)",
                            {checked, checked});
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                            "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, 2, 57, 10577, 0, 'SPEDTAXALLOC', 'Shares agreed')");
    frmSpEdTaxAlloc& f = open();
    // Both lambdas query the database on every call, so the same expression gives the state before
    // and after the refused delete.
    const auto rowsNow = [&] { return snapshot(QStringLiteral("SpEdTaxAlloc"), QStringLiteral("PERIOD_ID = 2")); };
    const auto statusNow = [&] { return snapshot(QStringLiteral("LEA_FORMS_STATUS"), QStringLiteral("FORM_NO = 89")); };

    // Refused by the database: rows and status row as they were.
    const QString rowsBefore = rowsNow();
    const QString statusBefore = statusNow();
    db.connection().execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON SpEdTaxAlloc BEGIN "
                            "SELECT RAISE(ABORT, 'allocation locked'); END");
    confirmDelete();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("allocation locked")));
    EXPECT_EQ(rowsNow(), rowsBefore);
    EXPECT_EQ(statusNow(), statusBefore);
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("1 of 2"));
    // The trigger must go before the next attempt, or that delete would be refused as well.
    db.connection().execute("DROP TRIGGER refuse_delete");

    confirmDelete();
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("1 of 1"));
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 1);
    EXPECT_EQ(status("NUM_WARNING").toInt(), 2);
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toDateTime(), checked);
    EXPECT_GT(status("LAST_MODIFIED_DATE").toDateTime(), checked);

    // Cleared so that the hint to add a record can only come from the deletion of the last unit.
    prompts.prompts().asked.clear();
    confirmDelete();
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(header("lblCountyID"), QString());
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
    // An empty modification date marks the form as never saved; printing goes by the same column
    // and answers "No records to print".
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE School_District_ID = 10577").toInt(), 0);
}

TEST_F(SpEdTaxAllocScreen, PrintRefusesUnsavedEntriesAndAFormNeverSavedAndPrintsEachUnitWithTheTotals)
{
    setCountyTax({600000, 400000});
    setRatio(QVariant(0.8));
    frmSpEdTaxAlloc& f = open();
    // The 5 is typed but not saved, which is enough for printing to be refused. Cancelling drops
    // it, so the next attempt gets past that check and meets the empty date.
    typePercent(QStringLiteral("5"));
    f.mnuFile_Print_Click();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    click(f.cmdCancel);
    // The tax row still exists; only the date is emptied, which shows that printing looks at the
    // status row and not at the number of units.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = NULL WHERE FORM_NO = 89 AND PERIOD_ID = 2");
    f.mnuFile_Print_Click();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("No records to print")));

    // Two units saved on the screen: 60.5 % and 12.5 % of 800,000.
    typePercent(QStringLiteral("60.5"));
    click(f.cmdRecalculate);
    addRow(QStringLiteral("Quarry Ridge SELPA"));
    typePercent(QStringLiteral("12.5"));
    click(f.cmdRecalculate);
    // A fixed certificate number, like the fixed clock below, keeps the page the same from run to
    // run, as the comparison with the stored golden needs.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = 123456789 WHERE FORM_NO = 89 AND "
                            "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");

    tvtest::FixedReportClock clock;
    tv::printing::registerSingleFormPrints();
    const std::unique_ptr<tv::report::Report> designer = GetReport(QStringLiteral("SPEDTAXALLOC"));
    ASSERT_TRUE(designer);
    EXPECT_EQ(designer->name(), QStringLiteral("rptSpEdTaxAlloc"));
    ModeText.clear();
    tvtest::CapturedReports captured;
    bPrintFromScreen = false;
    const clsGlobalParam g = officeContext();
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("SpEdTaxAlloc"), false);
    ASSERT_EQ(captured.runs.size(), 1u);
    const tv::report::PageModel& m = captured.runs.front().model;
    // 60.5 % of 800,000 is 484,000 and 12.5 % is 100,000; the totals are 73 % and 584,000.
    for (const char* text : {"Quarry Ridge SELPA", "Tallyvane Sample SELPA", "5700010", "60.500000000", "12.500000000",
                             "484,000.00", "100,000.00", "73.000000000", "584,000.00", "Percentage Unallocated"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/county/golden"), QStringLiteral("rptSpEdTaxAlloc"));
}

// An edit check that finds errors still saves the entry. Seven errors are recorded as 1, both in
// the status row and in gGlobalParam, and the two warnings as 2.
TEST_F(SpEdTaxAllocScreen, CheckSaveWithSevenErrorsAndTwoWarningsRecordsOneAndTwo)
{
    const QString savedClass = gValidateClassName;
    tv::ComponentHost::instance().registerBuiltIn("SevenErrors", sevenErrorsFactory);
    frmSpEdTaxAlloc& f = open();
    // Switched only after the screen is open and just before the check that should use the stub.
    gValidateClassName = "SevenErrors.clsValidate";
    typePercent(QStringLiteral("20"));
    click(f.cmdEditCheck);
    // The registration and the class name are global, so both are put back before the
    // expectations; otherwise later tests would get the nine made-up findings too.
    tv::ComponentHost::instance().registerBuiltIn("SevenErrors", nullptr);
    gValidateClassName = savedClass;
    EXPECT_FALSE(f.bChanged);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxPer"), 57500).toDouble(), 20.0);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 1);
    EXPECT_EQ(status("NUM_WARNING").toInt(), 2);
    EXPECT_EQ(gGlobalParam.NumError, 1);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
}

// As a new user would: the sample county office in P-2 copies one unit from P-1, changes its
// percentage, saves, prints, closes and finds it again; help opens topic 177.
TEST_F(SpEdTaxAllocScreen, FromOpeningACopiedUnitIsChangedSavedPrintedAndFoundAgain)
{
    seedPriorPeriod(db);
    frmSpEdTaxAlloc& f = open(2);
    prompts.prompts().queueDialog([](QDialog& dialog) {
        auto* copy = qobject_cast<frmSelpaCopy*>(&dialog);
        if (!copy)
            return int(QDialog::Rejected);
        copy->lstSchools->item(0)->setSelected(true);
        copy->cmdRight->click();
        copy->cmdAddNew->click();
        // Closing with Cancel after a completed copy still brings the copied unit onto the screen:
        // the reload follows the copy, not the button that closed the dialog.
        copy->cmdCancel->click();
        return copy->result();
    });
    f.menuItem(QStringLiteral("mnuCopy"))->trigger();
    settle();
    // The sample unit 57500 was already in P-2 and stays current; the copied 57510 is the second
    // row, hence the move to the last one.
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("1 of 2"));
    f.cmdMoveLast->click();
    settle();
    EXPECT_EQ(header("lblCountyID"), QStringLiteral("57510"));
    typePercent(QStringLiteral("33.5"));
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    // The sample county's P-2 county-office taxes (251) and the office's ratio 0.8.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxAmount"), 57510).toDouble(), 251 * (33.5 / 100) * 0.8);
    const QString pictures = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    // A picture is saved only when the environment variable names a folder; an ordinary run skips
    // this.
    if (!pictures.isEmpty()) {
        EXPECT_TRUE(f.grab().save(QDir(pictures).filePath(QStringLiteral("sped_tax_alloc.png"))));
    }

    tvtest::CapturedReports captured;
    f.mnuFile_Print_Click();
    settle();
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_FALSE(captured.runs.front().model.pagesWithText(QStringLiteral("33.500000000")).isEmpty());
    // The report shows the taxes with the ratio already applied: 251 × 0.8 = 200.8.
    const tv::report::DrawnItem* taxes = captured.runs.front().model.item(1, QStringLiteral("Label10"));
    ASSERT_TRUE(taxes);
    EXPECT_EQ(taxes->text, QStringLiteral("200.8"));

    f.close();
    settle();
    EXPECT_FALSE(f.isVisible());
    // Opening again reads the rows from the database, so the 33.5 found below was really stored
    // and not just left in the box.
    frmSpEdTaxAlloc& again = open(2);
    again.cmdMoveLast->click();
    settle();
    EXPECT_EQ(box()->text().trimmed(), QStringLiteral("33.500000000"));
    EXPECT_EQ(again.declaration().pages.at(0).helpContext, 177);
    EXPECT_EQ(again.declaration().pages.at(0).tabCaption, QStringLiteral("Tax Allocation"));
}

// An addition still in progress is dropped when a copy completes, so the typed 7 is never stored
// and the screen returns to its first row.
TEST_F(SpEdTaxAllocScreen, ACompletedCopyDuringAnAdditionEndsItAsCancelDoes)
{
    frmSpEdTaxAlloc& f = open(2);
    addRow(QStringLiteral("Quarry Ridge SELPA"));
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("2 of 2"));
    typePercent(QStringLiteral("7"));
    prompts.prompts().queueDialog([](QDialog& dialog) {
        auto* copy = qobject_cast<frmSelpaCopy*>(&dialog);
        if (!copy)
            return int(QDialog::Rejected);
        copy->cmdRightAll->click();
        copy->cmdAddNew->click();
        return int(QDialog::Accepted);
    });
    f.menuItem(QStringLiteral("mnuCopy"))->trigger();
    settle();
    EXPECT_FALSE(f.bChanged);
    // The total is still two because the copy brought in the same unit 57510 that was being added;
    // the position goes from the second row to the first.
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("1 of 2"));
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    // The unit being added came over from P-1 instead, with its P-1 percentage.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxPer"), 57510).toDouble(), 30.25);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("TaxPer"), 57500).toDouble(), 40.0);
}
