#include "SeSNFTestSupport.h"

#include "core/clsDataAccess.h"
#include "core/modCOE.h"

#include "core/modWinHelp.h"

#include <QAction>

namespace {

using snftest::AddAnswer;

// The status row that storeStatus leaves.
const QDateTime kModified(QDate(2003, 11, 2), QTime(10, 0));
const QDateTime kChecked(QDate(2003, 11, 3), QTime(9, 30));

class SeSNF : public snftest::ScreenTest {
protected:
    qint32 storedCertificate(int period = 2, int district = 72620)
    {
        tv::Recordset all = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM SeSNF WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0"),
            {period, district});
        return GetGroupCertKey(all, GetSortOrder(snftest::context(period, district), QStringLiteral("SeSNF")));
    }

    QAction* item(const char* name) { return form().menuItem(QLatin1String(name)); }
};

// The first activation picks "SNF" and shows the period's facilities; an LEA without any is
// told once how to begin, and only Add New and Close work then. Copy Data waits for P-2.
TEST_F(SeSNF, OpeningPicksSnfAndAnEmptyLeaIsToldOnce)
{
    // The agency type another placement screen left behind does not close the ADA and costs here.
    NpsNpaType = 1;
    frmSeSNF& f = open(2);
    EXPECT_EQ(NpsNpaType, 0);
    EXPECT_TRUE(page().isFieldEnabled(QStringLiteral("ADA")));
    EXPECT_TRUE(page().isFieldEnabled(QStringLiteral("SpEdCosts")));
    ASSERT_NE(f.kindList(), nullptr);
    EXPECT_EQ(f.kindList()->currentText(), QStringLiteral("SNF"));
    EXPECT_EQ(f.kindList()->count(), 1);
    EXPECT_EQ(page().SNFName(), QStringLiteral("Pinecrest Convalescent Hospital"));
    EXPECT_EQ(page().SNFLicense(), QStringLiteral("SNF-200310"));
    EXPECT_EQ(page().SNFZipCode(), QStringLiteral("95540"));
    EXPECT_EQ(box(QStringLiteral("SpEdCosts"))->text(), QStringLiteral("14,000.00"));
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    EXPECT_FALSE(f.cmdMoveNext->isEnabled());
    EXPECT_TRUE(item("mnu_Copy")->isEnabled());
    EXPECT_FALSE(item("mnuFile_SaveAndCheck")->isEnabled());
    EXPECT_TRUE(f.cmdEditCheck->isEnabled());
    EXPECT_FALSE(wasAsked(QStringLiteral("Click Add New")));

    // Larkspur Hollow Elementary has no facility in P-1.
    open(1, 72610);
    EXPECT_EQ(timesAsked(QStringLiteral("Click Add New to add a new record")), 1);
    EXPECT_EQ(form().rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(page().SNFName().isEmpty());
    EXPECT_FALSE(page().isEnabled());
    EXPECT_TRUE(form().cmdAddNew->isEnabled());
    for (QPushButton* b : {form().cmdDelete, form().cmdRecalculate, form().cmdEditCheck, form().cmdCancel,
                           form().cmdMoveFirst, form().cmdMoveLast})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(item("mnu_Copy")->isEnabled());
    EXPECT_FALSE(item("mnuFile_SaveAndCheck")->isEnabled());
    // Add New closed without a choice on the empty screen tells it again, and nothing changes.
    add({});
    EXPECT_EQ(timesAsked(QStringLiteral("Click Add New to add a new record")), 2);
    EXPECT_EQ(form().rowPosition()->text(), QStringLiteral(" 0 of 0 "));
}

// A facility added and saved keeps its texts, flags and SELPA county; typed figures are stored
// as the numbers they mean; the certificate and count cover every row of the LEA and period,
// of any type. A second save writes the same row again.
TEST_F(SeSNF, AddedFacilitySavesNumbersAndASecondSaveAppendsNothing)
{
    db.connection().execute(QStringLiteral(
        "INSERT INTO SeSNF (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
        "SelpaLocation, SNFName, SNFLicenseNumber, ADA, CERT_KEY) VALUES (2003, 2, 57, 72620, 0, 1, 57, "
        "'Other Type Home', 'X-1', 1, 5)"));
    frmSeSNF& f = open(2);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    add({QStringLiteral("Meadowlark Nursing Center")});
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(page().SNFName(), QStringLiteral("Meadowlark Nursing Center"));
    EXPECT_EQ(page().SNFAddress(), QStringLiteral("15 Meadow Ln"));
    EXPECT_TRUE(box(QStringLiteral("ADA"))->text().isEmpty() || box(QStringLiteral("ADA"))->text() == QStringLiteral("0.00"));
    EXPECT_TRUE(f.bChanged);
    EXPECT_FALSE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_TRUE(f.cmdCancel->isEnabled());

    type(QStringLiteral("ADA"), QStringLiteral("1,234.50"));
    type(QStringLiteral("SpEdCosts"), QStringLiteral("(12.00)"));
    type(QStringLiteral("StudentCount"), QStringLiteral("3"));
    type(QStringLiteral("RelatedCosts"), QStringLiteral("40.25"));
    click(f.cmdRecalculate);
    const QString name = QStringLiteral("Meadowlark Nursing Center");
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ADA"), name).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SpEdCosts"), name).toDouble(), -12.0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("StudentCount"), name).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("RelatedCosts"), name).toDouble(), 40.25);
    EXPECT_EQ(stored(QStringLiteral("UserAddedSNF"), name).toInt(), -1);
    EXPECT_EQ(stored(QStringLiteral("SelpaLocation"), name).toInt(), 57);
    EXPECT_EQ(stored(QStringLiteral("NpsNpaTypeID"), name).toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("SNFLicenseNumber"), name).toString(), QStringLiteral("SNF-300455"));
    EXPECT_EQ(stored(QStringLiteral("SNFCity"), name).toString(), QStringLiteral("Larkspur"));
    EXPECT_NE(stored(QStringLiteral("CERT_KEY"), name).toLongLong(), 0);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 3);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), qint64(storedCertificate()));
    EXPECT_FALSE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_TRUE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("2 of 2"));
    EXPECT_FALSE(f.bChanged);

    type(QStringLiteral("RelatedCosts"), QStringLiteral("41"));
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("RelatedCosts"), name).toDouble(), 41.0);
    EXPECT_EQ(stored(QStringLiteral("SNFAddress"), name).toString(), QStringLiteral("15 Meadow Ln"));

    // Add New, then Cancel: the facility shown before comes back and nothing is added.
    add({QStringLiteral("Bayview Care Center")});
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("3 of 3"));
    click(f.cmdCancel);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(page().SNFName(), name);
    EXPECT_EQ(rowCount(), 3);
}

// Check/Save edit-checks every row of the LEA and period and records the check; the stand-in
// check finds the negative cost.
TEST_F(SeSNF, CheckSaveRecordsTheEditCheck)
{
    frmSeSNF& f = open(2);
    type(QStringLiteral("SpEdCosts"), QStringLiteral("(5.00)"));
    click(f.cmdEditCheck);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SpEdCosts"), QStringLiteral("Pinecrest Convalescent Hospital")).toDouble(), -5.0);
    EXPECT_FALSE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
    EXPECT_GE(status(QStringLiteral("NUM_ERROR")).toInt(), 1);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
}

// Delete: one of two rows renews the certificate, count and change date and keeps the check's
// date and counts and the notes; the last row empties the status row and takes the notes.
TEST_F(SeSNF, DeleteRenewsOrEmptiesTheStatusRow)
{
    storeStatus(1);
    storeNote(1);
    answers().setDefault(tv::PromptButton::Yes);
    frmSeSNF& f = open(1);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 3"));
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_EQ(rowCount(1), 2);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD"), 1).toInt(), 2);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER"), 1).toLongLong(), qint64(storedCertificate(1)));
    EXPECT_NE(status(QStringLiteral("LAST_MODIFIED_DATE"), 1).toDateTime(), kModified);
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE"), 1).toDateTime(), kChecked);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR"), 1).toInt(), 2);
    EXPECT_EQ(notes(1), 1);

    click(f.cmdDelete);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    EXPECT_TRUE(f.cmdDelete->isEnabled());
    click(f.cmdDelete);
    EXPECT_EQ(rowCount(1), 0) << askedSoFar();
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    for (const char* column : {"NUM_RECORD", "CERTIFICATE_NUMBER", "LAST_MODIFIED_DATE", "LAST_EDIT_CHECK_DATE", "NUM_ERROR"})
        EXPECT_TRUE(status(QLatin1String(column), 1).isNull()) << column;
    EXPECT_EQ(notes(1), 0);
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    // The other period and the other LEA keep theirs.
    EXPECT_EQ(rowCount(2), 1);
    EXPECT_EQ(rowCount(1, 72640), 1);
}

// The notes go when the type shown loses its last row, although a row of another type remains,
// whose count the status row then holds.
TEST_F(SeSNF, DeleteOfTheLastSnfRowTakesTheNotesBesideAnotherType)
{
    storeStatus(2);
    storeNote(2);
    db.connection().execute(QStringLiteral(
        "INSERT INTO SeSNF (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
        "SelpaLocation, SNFName, SNFLicenseNumber, ADA, CERT_KEY) VALUES (2003, 2, 57, 72620, 0, 1, 57, "
        "'Other Type Home', 'X-1', 1, 5)"));
    answers().setDefault(tv::PromptButton::Yes);
    frmSeSNF& f = open(2);
    click(f.cmdDelete);
    EXPECT_EQ(rowCount(2), 1);
    EXPECT_EQ(notes(2), 0);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD"), 2).toInt(), 1);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER"), 2).toLongLong(), qint64(storedCertificate(2)));
}

// A write the database refuses rolls back and says so: rows, status row and entries stay, and
// the refused save at close keeps the screen open. The fault: the rows were passed over silently and
// the status row written all the same.
TEST_F(SeSNF, RefusedWriteLeavesEverythingAndSaysSo)
{
    storeStatus(2);
    frmSeSNF& f = open(2);
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER refuse_snf BEFORE UPDATE ON SeSNF BEGIN SELECT RAISE(ABORT, 'snf rows are locked'); END"));
    type(QStringLiteral("ADA"), QStringLiteral("9"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("snf rows are locked")));
    const QString name = QStringLiteral("Pinecrest Convalescent Hospital");
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ADA"), name).toDouble(), 1.0);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 111);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")).toDateTime(), kModified);
    EXPECT_EQ(box(QStringLiteral("ADA"))->text(), QStringLiteral("9.00"));
    EXPECT_TRUE(f.bChanged);

    answers().queue(tv::PromptButton::Yes);     // save the changes?
    answers().queue(tv::PromptButton::Cancel);  // the refusal
    f.cmdClose_Click();
    snftest::settle();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box(QStringLiteral("ADA"))->text(), QStringLiteral("9.00"));
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 111);
}

// F1 opens topic 600 of the help file.
TEST_F(SeSNF, HelpOpensItsTopic)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    frmSeSNF& f = open(2);
    QTest::keyClick(&f, Qt::Key_F1);
    snftest::settle();
    EXPECT_EQ(help.opened, tvtest::HelpCapture::topics({600}));
}

// A delete the database refuses keeps the row, the status row and the screen as they were.
TEST_F(SeSNF, RefusedDeleteKeepsEverything)
{
    storeStatus(1);
    storeNote(1);
    answers().setDefault(tv::PromptButton::Yes);
    frmSeSNF& f = open(1);
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER keep_snf BEFORE DELETE ON SeSNF BEGIN SELECT RAISE(ABORT, 'placements are kept'); END"));
    answers().queue(tv::PromptButton::Yes);     // delete?
    answers().queue(tv::PromptButton::Cancel);  // the refusal
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("placements are kept")));
    EXPECT_EQ(rowCount(1), 3);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 3"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD"), 1).toInt(), 9);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE"), 1).toDateTime(), kModified);
    EXPECT_EQ(notes(1), 1);
    EXPECT_TRUE(f.isEnabled());
}

// Print refuses unsaved entries and a form never saved.
TEST_F(SeSNF, PrintRefusesUnsavedEntriesAndAnUnsavedForm)
{
    // The sample's rows as an import brought them, the form never saved in P-2.
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 400 AND PERIOD_ID = 2");
    frmSeSNF& f = open(2);
    type(QStringLiteral("ADA"), QStringLiteral("2"));
    f.mnuFile_Print_Click();
    EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    click(f.cmdCancel);
    f.mnuFile_Print_Click();
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
}

} // namespace
