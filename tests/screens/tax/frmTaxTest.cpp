#include "TaxTestSupport.h"

#include "core/clsDataAccess.h"
#include "shell/CertKeys.h"

#include <QAction>
#include <QTest>
#include <QLineEdit>
#include <QApplication>

namespace {

using taxtest::ScreenTest;

class Tax : public ScreenTest {
protected:
    // The certificate number of the form's P-2 rows of both types, as stored.
    qint32 storedCertificate()
    {
        tv::Recordset all = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM Tax WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 0"));
        return GetGroupCertKey(all, GetSortOrder(taxtest::context(), QStringLiteral("Tax")));
    }

    void typeOver(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = box(column);
        ASSERT_NE(b, nullptr);
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        taxtest::settle();
    }
};

// Nothing is read before a type is chosen; each type shows its own rows, in key order, with
// the residence's code and names on the page.
TEST_F(Tax, ReadsNothingBeforeATypeAndEachTypeShowsItsRows)
{
    frmTax& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Property Taxes \\ FY 2003-04 \\ P-2 \\ Tallyvane Sample \\ Tallyvane "
                                              "Sample County Office of Education"));
    EXPECT_EQ(f.kindList()->objectName(), QStringLiteral("cboTaxType"));
    EXPECT_EQ(f.kindList()->currentIndex(), -1);
    EXPECT_EQ(f.rows().recordCount(), 0);
    // The fault: the counter read " 0 of 0 " before anything was read.
    EXPECT_EQ(f.rowPosition()->text(), QString());
    EXPECT_FALSE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_FALSE(f.cmdRecalculate->isEnabled());
    EXPECT_FALSE(f.ctlTax_11->isEnabled());
    EXPECT_FALSE(wasAsked(QStringLiteral("Click Add New")));

    choose(QStringLiteral("County"));
    EXPECT_EQ(gintTaxType, 0);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(label("lblCountyID"), QStringLiteral("56"));
    EXPECT_EQ(label("lblCountyName"), QStringLiteral("Ashgrove"));
    EXPECT_EQ(label("lblDistrictID"), QStringLiteral("56001"));
    EXPECT_EQ(label("lblDistrictName"), QStringLiteral("Ashgrove County Office of Education"));
    EXPECT_EQ(box(QStringLiteral("Secured"))->text(), QStringLiteral("800"));
    EXPECT_TRUE(f.ctlTax_11->isEnabled());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    click(f.cmdMoveNext);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(label("lblCountyID"), QStringLiteral("57"));
    EXPECT_EQ(label("lblDistrictName"), QStringLiteral("Tallyvane Sample County Office of Education"));
    EXPECT_EQ(box(QStringLiteral("Secured"))->text(), QStringLiteral("200"));

    choose(QStringLiteral("District"));
    EXPECT_EQ(gintTaxType, 1);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(label("lblDistrictID"), QStringLiteral("72610"));
    EXPECT_EQ(label("lblDistrictName"), QStringLiteral("Larkspur Hollow Elementary"));
    EXPECT_EQ(box(QStringLiteral("Secured"))->text(), QStringLiteral("9,000"));
    EXPECT_FALSE(f.bChanged);
}

// The fault: Tab from "Select TAX Type" went to the buttons, past the boxes the type opens.
TEST_F(Tax, TabFromTheTypeListGoesToTheFirstBox)
{
    frmTax& f = open();
    choose(QStringLiteral("County"));
    f.kindList()->setFocus(Qt::TabFocusReason);
    taxtest::settle();
    QTest::keyClick(f.kindList(), Qt::Key_Tab);
    taxtest::settle();
    QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(f.ctlTax_11->isAncestorOf(now)) << now->objectName().toStdString();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(now)) << now->objectName().toStdString();
}

// The move buttons, Add New, Delete, the type list and the copy follow the row position and
// the page's unsaved entries; Cancel puts the row back.
TEST_F(Tax, NavigatorAndLocksFollowPositionAndEdits)
{
    frmTax& f = open();
    QAction* copy = f.menuItem(QStringLiteral("mnuCopy"));
    ASSERT_NE(copy, nullptr);
    choose(QStringLiteral("County"));
    struct State {
        const char* name;
        std::function<void()> step;
        const char* position;
        bool back, forward, add, del, list, copy;
    };
    const State states[] = {
        {"first row", [] {}, "1 of 2", false, true, true, true, true, true},
        {"last row", [&] { click(f.cmdMoveLast); }, "2 of 2", true, false, true, true, true, true},
        {"typed", [&] { typeOver(QStringLiteral("Secured"), QStringLiteral("5")); }, "2 of 2", false, false, false,
         false, false, false},
        {"cancelled", [&] { click(f.cmdCancel); }, "2 of 2", true, false, true, true, true, true},
        {"back to first", [&] { click(f.cmdMoveFirst); }, "1 of 2", false, true, true, true, true, true},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        s.step();
        EXPECT_EQ(f.rowPosition()->text(), QLatin1String(s.position));
        EXPECT_EQ(f.cmdMoveFirst->isEnabled(), s.back);
        EXPECT_EQ(f.cmdMovePrevious->isEnabled(), s.back);
        EXPECT_EQ(f.cmdMoveNext->isEnabled(), s.forward);
        EXPECT_EQ(f.cmdMoveLast->isEnabled(), s.forward);
        EXPECT_EQ(f.cmdAddNew->isEnabled(), s.add);
        EXPECT_EQ(f.cmdDelete->isEnabled(), s.del);
        EXPECT_EQ(f.kindList()->isEnabled(), s.list);
        EXPECT_EQ(copy->isEnabled(), s.copy);
        EXPECT_FALSE(f.cmdEditCheck->isEnabled());
        EXPECT_FALSE(f.mnuFile_SaveAndCheck->isEnabled());
    }
    EXPECT_EQ(box(QStringLiteral("Secured"))->text(), QStringLiteral("800"));
    // In P-1 there is nothing to copy into.
    open(1);
    choose(QStringLiteral("County"));
    EXPECT_FALSE(form().menuItem(QStringLiteral("mnuCopy"))->isEnabled());
}

// A save stores the typed numbers, the stand-in's total, a key that recomputes, and the status
// row over both tax types, recorded checked.
TEST_F(Tax, SaveStoresValuesTotalKeyAndStatus)
{
    frmTax& f = open();
    choose(QStringLiteral("County"));
    click(f.cmdMoveNext);
    typeOver(QStringLiteral("Secured"), QStringLiteral("1,234"));
    typeOver(QStringLiteral("Unsecured"), QStringLiteral("-50"));
    EXPECT_TRUE(f.bChanged);
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Secured"), 0, 57, 10577).toDouble(), 1234.0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Unsecured"), 0, 57, 10577).toDouble(), -50.0);
    // of the row: 1234 - 50 + 10 + 5 + 5 + 1.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Total"), 0, 57, 10577).toDouble(), 1205.0);
    EXPECT_DOUBLE_EQ(f.ctlTax_11->value(QStringLiteral("Total")), 1205.0);

    tv::Recordset row = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM Tax WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                       "SCHOOL_DISTRICT_ID = 10577 AND TaxType = 0 AND RES_SCHOOL_DISTRICT_ID = 10577"));
    const QVariant key = row.value(QStringLiteral("CERT_KEY"));
    SetCertKeysInRs(QStringLiteral("Tax"), row, true);
    EXPECT_EQ(row.value(QStringLiteral("CERT_KEY")).toLongLong(), key.toLongLong());
    EXPECT_NE(key.toLongLong(), 0);

    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 4);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("NUM_WARNING")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), qint64(storedCertificate()));
}

// New rows take the names of their residence as a county office (County) or a district
// (District); the add dialog refuses a residence the type already has, not the other type's.
TEST_F(Tax, NewRowsTakeTheirTypesNames)
{
    frmTax& f = open();
    choose(QStringLiteral("County"));
    addRow(QStringLiteral("Ashgrove"), QStringLiteral("Ashgrove County Office of Education"));
    EXPECT_TRUE(wasAsked(QStringLiteral("Record already exists for this selection")));
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 2"));
    // A District row of the Harlow county office does not stand in the way of a County one.
    db.connection().execute(QStringLiteral(
        "INSERT INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TaxType, RES_COUNTY_ID, "
        "RES_SCHOOL_DISTRICT_ID, Secured) VALUES (2003, 2, 57, 10577, 0, 1, 58, 58001, 1)"));
    addRow(QStringLiteral("Harlow"), QStringLiteral("Harlow County Schools Office"));
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("3 of 3"));
    EXPECT_EQ(label("lblDistrictName"), QStringLiteral("Harlow County Schools Office"));
    type(QStringLiteral("Secured"), QStringLiteral("100"));
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(QStringLiteral("ResCountyName"), 0, 58, 58001).toString(), QStringLiteral("Harlow"));
    EXPECT_EQ(stored(QStringLiteral("ResSchoolDistName"), 0, 58, 58001).toString(),
              QStringLiteral("Harlow County Schools Office"));
    EXPECT_EQ(stored(QStringLiteral("ResDistrictType"), 0, 58, 58001).toString(), QStringLiteral("COUNTY OFFICE"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Total"), 0, 58, 58001).toDouble(), 100.0);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 6);

    choose(QStringLiteral("District"));
    addRow(QStringLiteral("Ashgrove"), QStringLiteral("Ashgrove Hills Elementary"));
    type(QStringLiteral("Secured"), QStringLiteral("70"));
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(QStringLiteral("ResCountyName"), 1, 56, 66925).toString(), QStringLiteral("Ashgrove"));
    EXPECT_EQ(stored(QStringLiteral("ResSchoolDistName"), 1, 56, 66925).toString(),
              QStringLiteral("Ashgrove Hills Elementary"));
    EXPECT_EQ(stored(QStringLiteral("ResDistrictType"), 1, 56, 66925).toString(), QStringLiteral("ELEMENTARY"));
    // The new row takes its place in key order, ahead of county 57's rows, and stays shown.
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 4"));
    EXPECT_EQ(label("lblDistrictName"), QStringLiteral("Ashgrove Hills Elementary"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 7);
}

// take input by tax type, residence county and the residence district's basic-aid
// and supplemental-tax flags; always, A-11 never.
TEST_F(Tax, EnablingFollowsTypeResidenceAndFlags)
{
    frmTax& f = open();
    ctlTax_1& page = *f.ctlTax_11;
    struct Case {
        const char* name;
        qint16 type;
        const char* county;
        const char* district;
        const char* prepare;
        bool a8, a9, a10, a12, a13;
    };
    const Case cases[] = {
        {"County, own county", 0, "57", "10577", nullptr, true, true, true, true, true},
        {"County, other county", 0, "56", "56001", nullptr, false, false, true, false, false},
        {"County, no residence", 0, "", "", nullptr, false, false, true, false, false},
        {"District, own county", 1, "57", "72630", nullptr, true, true, false, false, false},
        {"District, basic aid without supplemental taxes", 1, "57", "72610", nullptr, false, true, false, false, false},
        {"District, basic aid with supplemental taxes", 1, "57", "72610",
         "UPDATE qor_leas SET taxSlpExp = -1 WHERE SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0", true, true, false,
         false, false},
        {"District, other county", 1, "58", "68130", nullptr, false, false, false, false, false},
        {"District, no residence", 1, "", "", nullptr, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            db.connection().execute(QLatin1String(c.prepare));
        gintTaxType = c.type;
        page.setResidence(QLatin1String(c.county), QLatin1String(c.district), 2003);
        page.SetLEAType(f.GParam);
        EXPECT_EQ(page.isFieldEnabled(QStringLiteral("SupplementalTax")), c.a8);
        EXPECT_EQ(page.isFieldEnabled(QStringLiteral("EducationalRevenueAugmentationFund")), c.a9);
        EXPECT_EQ(page.isFieldEnabled(QStringLiteral("PriorYearRestrictedMonie")), c.a10);
        EXPECT_EQ(page.isFieldEnabled(QStringLiteral("CollegeERAF")), c.a12);
        EXPECT_EQ(page.isFieldEnabled(QStringLiteral("EstExcessERAF")), c.a13);
        EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("Secured")));
        EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("ReleasePriorYearTaxImpound")));
        EXPECT_FALSE(page.isFieldEnabled(QStringLiteral("Total")));
    }
}

// A write the database refuses rolls back and says so: rows, status row and entries stay; at
// close the refused save keeps the screen open. The fault: it carried on as saved.
TEST_F(Tax, RefusedWriteLeavesEverythingAndSaysSo)
{
    frmTax& f = open();
    choose(QStringLiteral("County"));
    const QVariant certificate = status(QStringLiteral("CERTIFICATE_NUMBER"));
    const QVariant modified = status(QStringLiteral("LAST_MODIFIED_DATE"));
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER refuse_tax BEFORE UPDATE ON Tax BEGIN SELECT RAISE(ABORT, 'tax rows are locked'); END"));
    typeOver(QStringLiteral("Secured"), QStringLiteral("999"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("tax rows are locked")));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Secured"), 0, 56, 56001).toDouble(), 800.0);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")), certificate);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")), modified);
    EXPECT_EQ(box(QStringLiteral("Secured"))->text(), QStringLiteral("999"));
    EXPECT_TRUE(f.bChanged);

    answers().queue(tv::PromptButton::Yes);     // save the changes?
    answers().queue(tv::PromptButton::Cancel);  // the refusal
    f.cmdClose_Click();
    taxtest::settle();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box(QStringLiteral("Secured"))->text(), QStringLiteral("999"));
}

// Delete: one of two rows keeps the notes; the type's last row takes the notes although
// District rows remain, whose count and certificate the status row then holds; the form's last
// row empties the status row.
TEST_F(Tax, DeleteKeepsStatusAndNotesRight)
{
    frmTax& f = open();
    answers().setDefault(tv::PromptButton::Yes);
    choose(QStringLiteral("County"));
    const QVariant modified = status(QStringLiteral("LAST_MODIFIED_DATE"));
    click(f.cmdDelete);
    EXPECT_EQ(taxRows(2, 0), 1);
    EXPECT_EQ(stored(QStringLiteral("Secured"), 0, 56, 56001), QVariant());
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 3);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), qint64(storedCertificate()));
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")), modified);
    EXPECT_EQ(notes(), 1);

    click(f.cmdDelete);
    EXPECT_EQ(taxRows(2, 0), 0);
    EXPECT_EQ(taxRows(2, 1), 2);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 2);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), qint64(storedCertificate()));
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));

    choose(QStringLiteral("District"));
    click(f.cmdDelete);
    click(f.cmdDelete);
    EXPECT_EQ(taxRows(2), 0);
    EXPECT_TRUE(status(QStringLiteral("NUM_RECORD")).isNull());
    EXPECT_TRUE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_TRUE(status(QStringLiteral("CERTIFICATE_NUMBER")).isNull());
    // The P-1 rows are another period's.
    EXPECT_EQ(taxRows(1), 4);
}

} // namespace
