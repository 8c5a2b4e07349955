/*
 * Drives the GATE entry screen, its charter schools dialog, the certified and ASCII exchanges and
 * the printed form against a sample database, and judges them by the stored rows as much as by the
 * widgets. A context built for one LEA opens the form. Key presses and clicks then act on it, and
 * small query helpers read back the Gate rows and the LEA's status row. The tests share the
 * fixture's database, its current form and its list of prompts, besides a few program globals that
 * must be set before a form, dialog or report reads them. An answer has to be queued before the
 * click that raises its question. The exchange tests work with further databases, so that a row
 * can differ between the district, the county office and a receiver.
 */
#include "core/clsGlobalParam.h"
#include "certification/CertificationSupport.h"
#include "core/DatabaseBuilder.h"
#include "core/FormListing.h"
#include "core/FormStatus.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "shell/ctlTabCombo.h"
#include "core/modWinHelp.h"
#include "platform/BoundCheckBox.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/county/ctlGate_1.h"
#include "screens/county/frmGate.h"
#include "screens/county/frmGateCharter.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/modShell.h"
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "support/ExchangeSetUp.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using tv::report::PageModel;

namespace {

using tvtest::settle;

// The id is the SCHOOL_DISTRICT_ID of the queries below, and the county office has one too. A
// userGroup of 2 marks the county office and 3 a district.
struct Lea {
    int id;
    const char* name;
    int userGroup;
};
// The tests lean on what the sample holds for these four. The county office has its own ticked
// row. Larkspur Hollow has a ticked row and a charter row (5730029) at 0. Cedarbrook has no row,
// and Millrace Valley has just a charter row (5730128). Changing the sample's GATE rows changes
// the record counts expected below.
const Lea kCountyOffice{10577, "Tallyvane Sample County Office of Education", 2};
const Lea kLarkspur{72610, "Larkspur Hollow Elementary", 3};
const Lea kCedarbrook{72630, "Cedarbrook Joint Unified", 3};
const Lea kMillrace{72640, "Millrace Valley Unified", 3};

// The sample's GATE rows are of Annual 2003.
clsGlobalParam gateContext(const Lea& lea, int period = 3)
{
    // Starts from the shared sample context and overwrites what depends on the LEA, the period and
    // the form. Both the working and the logon group are set, so the user is logged on as the LEA
    // whose form is open.
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = lea.id;
    c.DistrictName = QLatin1String(lea.name);
    c.UserGroup = lea.userGroup;
    c.LogonUserGroup = lea.userGroup;
    c.ReportPeriod = period;
    // Period 3 gives "Annual" and any other number its P- text, so period 2 gives "P-2". The
    // window title is checked against this text.
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    // The same 28 is the FORM_NO in the status queries and in the export request. They have to
    // agree, or the tests would read another form's status.
    c.FormNo = 28;
    c.formname = QStringLiteral("GATE");
    c.FormDisplayName = QStringLiteral("GATE");
    c.FormDisplayTitle = QStringLiteral("Gifted and Talented Education");
    return c;
}

// Adds to the shared screen fixture the GATE context, the form's one check box and readers for the
// tables. The readers are fixed to fiscal year 2003, period 3, the context's default period, so a
// test of another period needs its own query.
class GateScreen : public tvtest::ScreenFixture<frmGate> {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A program global and not part of the form, so it outlives the test. TearDown empties it
        // again to keep the value from reaching tests of other screens.
        gPeriodSetting = QStringLiteral("3");
    }

    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
    }

    frmGate& open(const Lea& lea, int period = 3)
    {
        return openScreen(gateContext(lea, period));
    }

    tv::BoundCheckBox* box()
    {
        // Looked up through m_form at each call and not kept, so a test that opens the screen a
        // second time gets the new page's box. The cast gives null if the field is missing or is
        // another kind of widget.
        return qobject_cast<tv::BoundCheckBox*>(m_form->ctlGate_11->field(QStringLiteral("GateParticipation")));
    }

    // Tab once into the page and tick the box with Space, as a user does.
    void tabAndTick()
    {
        // The key goes to whatever has the focus, so this also tests the tab order. Space toggles:
        // on a form that opens ticked, as Larkspur Hollow's does, this helper clears the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        // A failed ASSERT in a helper returns from the helper alone. The calling test goes on, so
        // its later checks may fail as a consequence of this one.
        ASSERT_EQ(QApplication::focusWidget(), box());
        QTest::keyClick(box(), Qt::Key_Space);
        settle();
    }

    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    QVariant stored(const Lea& lea, int school = 0, const char* column = "GateParticipation")
    {
        // School 0 is the LEA's own row and any other number a charter school's. The column name
        // is put into the text because SQL cannot bind a name, while the ids are bound. Read with
        // toInt(), a NULL also gives 0, so tests that must tell a missing row from a stored 0 use
        // count().
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 "
                                                     "AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                                          .arg(QLatin1String(column)),
                                      {lea.id, school});
    }

    QVariant status(const Lea& lea, const char* column)
    {
        // There is one status row for the LEA's whole GATE, filed under SCHOOL_ID 0. The charter
        // rows its certificate covers show up here in NUM_RECORD and have no status of their own
        // in these tests.
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = 3 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND "
                                                     "SCHOOL_ID = 0 AND FORM_NO = 28")
                                          .arg(QLatin1String(column)),
                                      {lea.id});
    }

    int count(const QString& where)
    {
        // The condition is added to the statement as it stands, so the caller must give the year
        // and period itself where they matter.
        return db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Gate WHERE ") + where).toInt();
    }

    // What the export finds lacking in the LEA's GATE status row.
    QStringList shortfalls(const Lea& lea)
    {
        tv::Recordset row = db.connection().query("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 "
                                                  "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = 28",
                                                  {lea.id});
        row.moveFirst();
        // An empty list means the export finds nothing lacking. After an import changes a covered
        // row, the list holds "changed after its edit check".
        return tv::certification::editCheckShortfalls(row.value("NUM_RECORD"), row.value("NUM_ERROR"),
                                                      row.value("LAST_EDIT_CHECK_DATE"), row.value("LAST_MODIFIED_DATE"));
    }

    // The main grid's row of the LEA's GATE: whether its edit check is later than its last change.
    bool gridShowsChecked(const Lea& lea)
    {
        // Goes through the listing that feeds the main grid and not through the table, so the grid
        // and the export are tested separately on the same two dates.
        tv::Recordset row = tv::openFormListing(db.connection(), tv::FormListingScope::from(gateContext(lea)), 28, {});
        row.moveFirst();
        // An EXPECT because ASSERT needs a function that returns nothing, and this one returns a
        // bool.
        EXPECT_FALSE(row.eof());
        return tv::checkCoversChange(row.value("LAST_EDIT_CHECK_DATE"), row.value("LAST_MODIFIED_DATE"));
    }

    // Larkspur Hollow's installation, a copy of this one, where Riverstone Academy now takes part,
    // saved and checked there.
    QString larkspurWhereRiverstoneTakesPart()
    {
        // VACUUM INTO writes a full snapshot to a new file and fails if that file already has
        // content. This helper can therefore run once for each test database.
        const QString copy = QDir(db.folder()).filePath("district.db");
        db.connection().execute("VACUUM INTO ?", {copy});
        tv::Connection district(copy);
        district.open();
        // Changes the copy alone. The county office's database still has 0 for this school, so a 1
        // found there later must have come through the import.
        district.execute("UPDATE Gate SET GateParticipation = 1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                         "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029");
        // Read after the UPDATE, since the key below is computed from the row's values. A row read
        // earlier would give the key of the old participation.
        tv::Recordset row = district.query("SELECT * FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                                           "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029");
        row.moveFirst();
        district.execute("UPDATE Gate SET CERT_KEY = ? WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                         "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029",
                         {clsMyCRC32().GetCRC32(fcnGetStringForCertKey(district, "Gate", row, 57))});
        // Taken once the row's new CERT_KEY is stored, so that the group key and the record count
        // put into the status row describe the rows as they now stand.
        const tv::StoredGroupKey certified = tv::storedGroupCertKey(
            district, "Gate", {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID"}, {2003, 3, 57, 72610});
        // The check is stamped an hour after the change and the error count is 0, which leaves the
        // export nothing to hold against this GATE.
        district.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ?, NUM_RECORD = ?, NUM_ERROR = 0, "
                         "LAST_MODIFIED_DATE = '2004-06-01T09:00:00', LAST_EDIT_CHECK_DATE = '2004-06-01T10:00:00' WHERE "
                         "FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0 AND "
                         "FORM_NO = 28",
                         {certified.key, certified.rows});
        return copy;
    }

    // The county office's own GATE saved through its screen, whose Save records the check (it
    // offers no Check/Save).
    void saveCountyOfficesGate()
    {
        frmGate& f = open(kCountyOffice);
        EXPECT_FALSE(f.cmdEditCheck->isEnabled());
        EXPECT_EQ(f.cmdRecalculate->text(), QStringLiteral("&Save"));
        click(f.cmdRecalculate);
        // Drops the form so that no open page holds rows read before an import. The next call
        // opens a new one on what is then stored.
        m_form.reset();
    }
};

TEST_F(GateScreen, FirstOpeningIsClearAndATickSavedRecordsTheRowAndACheckedStatus)
{
    frmGate& f = open(kCedarbrook);
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("GATE \\ FY 2003-04 \\ Annual \\ Tallyvane Sample \\ Cedarbrook Joint Unified"));
    EXPECT_EQ(f.tabStrip()->PageCount(), 1);
    EXPECT_FALSE(box()->isChecked());
    EXPECT_FALSE(f.bChanged);
    // The screen opens on its box (it opened on the page's hidden start, a Tab before the box,
    // where a screen reader heard only the title).
    EXPECT_EQ(QApplication::focusWidget(), box());
    // The charter list and Check/Save stay off; Ctrl+K does nothing.
    EXPECT_FALSE(f.button(QStringLiteral("cmdCharter"))->isEnabled());
    EXPECT_FALSE(f.cmdEditCheck->isEnabled());
    EXPECT_FALSE(f.mnuFile_SaveAndCheck->isEnabled());
    tabAndTick();
    EXPECT_TRUE(box()->isChecked());
    EXPECT_TRUE(f.bChanged);
    // The tick is pending at this point, so a working shortcut would have something to save. The
    // count of 0 that follows shows that neither the tick nor Ctrl+K wrote a row.
    QTest::keyClick(&f, Qt::Key_K, Qt::ControlModifier);
    settle();
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72630 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 3"), 0);

    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72630 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND COUNTY_ID = 57 AND "
                    "SCHOOL_ID = 0"),
              1);
    EXPECT_EQ(stored(kCedarbrook).toInt(), 1);
    EXPECT_FALSE(stored(kCedarbrook, 0, "CERT_KEY").isNull());
    // One record, because Cedarbrook has no charter rows for its certificate to cover.
    EXPECT_EQ(status(kCedarbrook, "NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status(kCedarbrook, "NUM_ERROR").toInt(), 0);
    EXPECT_EQ(status(kCedarbrook, "NUM_WARNING").toInt(), 0);
    // Compared as 64-bit numbers: a CRC32 can be as high as 4294967295, which does not fit a
    // signed 32-bit int.
    EXPECT_EQ(status(kCedarbrook, "CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    EXPECT_FALSE(status(kCedarbrook, "LAST_MODIFIED_DATE").isNull());
    // Save stamps the change and the check with the same time. Equal dates have to count as
    // checked, since this form offers no separate Check/Save to make the check the later one.
    EXPECT_EQ(status(kCedarbrook, "LAST_EDIT_CHECK_DATE").toString(), status(kCedarbrook, "LAST_MODIFIED_DATE").toString());

    // Untick and save: 0, never an empty column; reopened, the box shows what was stored.
    QTest::keyClick(box(), Qt::Key_Space);
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(kCedarbrook).toInt(), 0);
    // Opened afresh so that the box is filled from the table and not left over from the clicks
    // above.
    open(kCedarbrook);
    EXPECT_FALSE(box()->isChecked());
}

TEST_F(GateScreen, OnlyAStoredOneTicksTheBox)
{
    struct Case {
        const char* stored;
        bool ticked;
    };
    // The test is for equality with 1 and not for any nonzero value: -1 and 2 leave the box clear,
    // just as 0 and NULL do.
    for (const Case c : {Case{"1", true}, Case{"0", false}, Case{"-1", false}, Case{"2", false}, Case{"NULL", false}}) {
        SCOPED_TRACE(c.stored);
        // Clears the row of the previous case, so that the form finds exactly one row for the
        // district.
        db.connection().execute(QStringLiteral("DELETE FROM Gate WHERE SCHOOL_DISTRICT_ID = 72630"));
        // The values follow the table's column order, with the participation sixth and the key
        // last. The case is put into the text and not bound, so that NULL arrives as SQL's NULL
        // and not as a four-letter string.
        db.connection().execute(QStringLiteral("INSERT INTO Gate VALUES (2003, 3, 57, 72630, 0, %1, NULL)")
                                    .arg(QLatin1String(c.stored)));
        frmGate& f = open(kCedarbrook);
        EXPECT_EQ(box()->isChecked(), c.ticked);
        // The page reports "0" even where the table holds 2 or NULL. Reading such a row must still
        // not count as an edit, hence the check of bChanged below.
        EXPECT_EQ(f.ctlGate_11->GateParticipation(), c.ticked ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_FALSE(f.bChanged);
    }
    // The property: code writes raise no change; text that is no number leaves the box.
    ctlGate_1 page;
    // Counts the change signals of a page that stands alone, without a form. It must still be 0
    // after both writes, because loading a row through the setter would otherwise mark the form as
    // edited.
    int changes = 0;
    QObject::connect(&page, &tv::EntryPage::PropChanged, [&changes] { ++changes; });
    page.setGateParticipation(QStringLiteral("1"));
    EXPECT_EQ(page.GateParticipation(), QStringLiteral("1"));
    page.setGateParticipation(QStringLiteral("abc"));
    EXPECT_EQ(page.GateParticipation(), QStringLiteral("1"));
    EXPECT_EQ(changes, 0);
    // SetLEAType leaves the box as designed.
    clsGlobalParam g;
    g.DistrictType = QStringLiteral("high");
    page.SetLEAType(g);
    EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("GateParticipation")));
}

TEST_F(GateScreen, ADistrictsCertificateCoversItsCharterRowsAndItsDeleteOnlyItsOwnRow)
{
    // The note dialog files the note under the catalogue's name. The fault: the delete (by "Gate")
    // left it behind.
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 3, 57, 72610, 0, 'GATE', 'plan filed')");
    frmGate& f = open(kLarkspur);
    EXPECT_TRUE(box()->isChecked());
    // Nothing was edited, but Save still writes the status row, and that gives the record count to
    // check.
    click(f.cmdRecalculate);
    // Its own row and Riverstone Academy's.
    EXPECT_EQ(status(kLarkspur, "NUM_RECORD").toInt(), 2);

    // Queued first, because the question comes up while the click is being handled and the test
    // could not answer it then.
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0"), 0);
    EXPECT_EQ(stored(kLarkspur, 5730029).toInt(), 0);
    // A charter school of another district in the same county. It guards against a delete that
    // reaches charter rows by county.
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 5730128"), 1);
    EXPECT_FALSE(box()->isChecked());
    // With its own row gone, the district's status must no longer claim a certificate or a check,
    // even though its charter row is still there.
    for (const char* column : {"NUM_RECORD", "CERTIFICATE_NUMBER", "LAST_MODIFIED_DATE", "LAST_EDIT_CHECK_DATE"})
        EXPECT_TRUE(status(kLarkspur, column).isNull()) << column;
    EXPECT_EQ(db.connection()
                  .scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE UPPER(FORM_NAME) = 'GATE' AND SCHOOL_DISTRICT_ID = 72610")
                  .toInt(),
              0);
    // Forgets the delete question, so that the next check sees just what printing asks.
    answers().asked.clear();
    QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
}

TEST_F(GateScreen, TheCountyOfficesCertificateCoversEveryCharterRowAndItsDeleteRemovesThemAll)
{
    frmGate& f = open(kCountyOffice);
    EXPECT_TRUE(box()->isChecked());
    click(f.cmdRecalculate);
    // Its own row, Riverstone Academy (Larkspur Hollow) and Kestrel Ridge (Millrace Valley).
    EXPECT_EQ(status(kCountyOffice, "NUM_RECORD").toInt(), 3);
    // The confirmation for a delete that reaches further than a district's: it takes the charter
    // rows of the whole county along with the office's own row.
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(count("COUNTY_ID = 57 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND SCHOOL_ID <> 0"), 0);
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 10577 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 3"), 0);
    // Larkspur Hollow's own row is not the county office's to delete.
    EXPECT_EQ(stored(kLarkspur).toInt(), 1);
    // The fault: the rows were read before the charter rows went: the next save wrote them back.
    QTest::keyClick(box(), Qt::Key_Space);
    // The delete left the box clear, so Space ticks it and this Save inserts a new row for the
    // county office.
    click(f.cmdRecalculate);
    EXPECT_EQ(count("COUNTY_ID = 57 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND SCHOOL_ID <> 0"), 0);
    EXPECT_EQ(stored(kCountyOffice).toInt(), 1);
    // Down from 3 to 1: the office's own new row, with no charter rows left to cover.
    EXPECT_EQ(status(kCountyOffice, "NUM_RECORD").toInt(), 1);
}

TEST_F(GateScreen, ADistrictWithoutItsOwnRowSavesItAndLeavesTheCharterRows)
{
    // The fault: the page showed the first row of the district, a charter school's, and a save or
    // delete wrote or removed that school's row.
    frmGate& f = open(kMillrace);
    // Read before anything is clicked, to compare at the end. An unchanged key shows that the
    // charter school's row was not rewritten, even with the same values.
    const qint64 charterKey = stored(kMillrace, 5730128, "CERT_KEY").toLongLong();
    EXPECT_FALSE(box()->isChecked());
    EXPECT_FALSE(f.bChanged);
    tabAndTick();
    // Cancel goes back to what was loaded. The district has no row of its own, so that is a clear
    // box.
    click(f.cmdCancel);
    EXPECT_FALSE(box()->isChecked());
    answers().asked.clear();
    click(f.cmdDelete);
    // The district does have a charter row, but it does not count as the form's record, so Delete
    // has nothing to remove and says so.
    EXPECT_TRUE(wasAsked(QStringLiteral("No record(s) to delete")));
    QTest::keyClick(box(), Qt::Key_Space);
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(kMillrace).toInt(), 1);
    EXPECT_EQ(stored(kMillrace, 5730128).toInt(), 0);
    EXPECT_EQ(stored(kMillrace, 5730128, "CERT_KEY").toLongLong(), charterKey);
    // Two: the row just saved and Kestrel Ridge's, which the district's certificate covers though
    // its page never shows it.
    EXPECT_EQ(status(kMillrace, "NUM_RECORD").toInt(), 2);
}

TEST_F(GateScreen, ARefusedWriteLeavesRowsStatusAndTickAsTheyWere)
{
    // SQLite runs this trigger before an UPDATE of Gate, and ABORT undoes that statement and
    // returns the message. Inserts and deletes still pass. Larkspur Hollow is used because it
    // already has a row, so its Save is an UPDATE.
    db.connection().execute("CREATE TRIGGER refuse_gate BEFORE UPDATE ON Gate "
                            "BEGIN SELECT RAISE(ABORT, 'GATE rows locked by the state'); END");
    frmGate& f = open(kLarkspur);
    const QString modified = status(kLarkspur, "LAST_MODIFIED_DATE").toString();
    // This form opens ticked, so the helper clears the box. The pending edit is 1 to 0.
    tabAndTick();
    EXPECT_FALSE(box()->isChecked());
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("GATE rows locked by the state")));
    // The form must go on treating the edit as unsaved. If it dropped the flag here, closing would
    // lose the edit without a question.
    EXPECT_TRUE(f.bChanged);
    EXPECT_FALSE(box()->isChecked());
    EXPECT_EQ(stored(kLarkspur).toInt(), 1);
    EXPECT_EQ(status(kLarkspur, "LAST_MODIFIED_DATE").toString(), modified);
    EXPECT_EQ(status(kLarkspur, "NUM_RECORD").toInt(), 2);

    answers().asked.clear();
    // Yes to saving runs into the trigger again. As the save fails, the form has to stay open with
    // the edit in it.
    answers().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to save the data?")));
    EXPECT_TRUE(f.isVisible());
    click(f.cmdCancel);
    // Cancel brings back the stored 1, which the refused writes left in place.
    EXPECT_TRUE(box()->isChecked());
    EXPECT_FALSE(f.bChanged);
}

TEST_F(GateScreen, HelpFollowsTheUsersGroup)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    struct Case {
        Lea lea;
        int topic;
    };
    // The same key on the same form leads to a different help topic for the county office than for
    // a district.
    for (const Case& c : {Case{kCountyOffice, 181}, Case{kLarkspur, 182}}) {
        frmGate& f = open(c.lea);
        help.opened.clear();
        QTest::keyClick(&f, Qt::Key_F1);
        settle();
        // An ASSERT, because reading the first entry of an empty list would crash the run.
        ASSERT_EQ(help.opened.size(), 1);
        EXPECT_EQ(help.opened.at(0).toString(), tv::helpContextUrl(tv::kHelpFileMain, c.topic).toString()) << c.topic;
    }
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("GATE")));
}

// ---- the charter schools list

// A GATE's export of Annual 2003 from `c`: the county office's (its own row and every charter
// school's) or a district's (its own and its charter schools').
ExportRun::Result exportGate(tv::Connection& c, const QString& folder, const Lea& lea)
{
    // The logon group and district follow the LEA while the working group stays 3, for the county
    // office as well. The logon is what tells a county office's export from a district's here.
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 3);
    ctx.logonUserGroup = lea.userGroup;
    ctx.userGroup = 3;
    ctx.districtId = ctx.logonDistrictId = lea.id;
    ExportRun::Request request;
    request.leas = {{QString::number(lea.id), "0000000", "", "", "57", "NO", QString::number(lea.userGroup), "", "", "1"}};
    request.programs = {{"Gifted and Talented Education", "28", "GATE", "3"}};
    request.partial = true;
    request.programExportType = 3;
    // Succeeds when the folder already exists, so a test may export to the same folder again after
    // a refusal.
    QDir().mkpath(folder);
    ExportRun run(c, ctx, folder, QStringLiteral("WQX"));
    run.kdfLimits = {1, 8192};
    return run.run(request);
}

// The county office imports Larkspur Hollow's GATE, whose charter school's row changed: the
// county office's own GATE covers that row too, so it shows changed after its check, the log
// names it with the step its screen offers, and that step mends it.
TEST_F(GateScreen, AnImportThatChangesARowTheCountyOfficesGateCoversShowsItChangedUntilSave)
{
    const QString folder = QDir(db.folder()).filePath("Export");
    QString districtFile;
    {
        // The inner block closes the district's database once the file is written. From there on
        // the file is all that passes between the two installations.
        tv::Connection district(larkspurWhereRiverstoneTakesPart());
        district.open();
        const ExportRun::Result exported = exportGate(district, QDir(db.folder()).filePath("DistrictExport"), kLarkspur);
        ASSERT_TRUE(exported.exported) << exported.log.toStdString();
        districtFile = QDir(db.folder()).filePath("DistrictExport/" + exported.fileName);
    }

    saveCountyOfficesGate();
    ASSERT_EQ(status(kCountyOffice, "NUM_RECORD").toInt(), 3);
    // The starting point must be clean and checked, or the shortfall found after the import would
    // prove nothing about the import.
    ASSERT_EQ(shortfalls(kCountyOffice), QStringList());
    EXPECT_TRUE(gridShowsChecked(kCountyOffice));

    ImportRun run(db.connection(), tvtest::countyOffice(2003, 3), QStringLiteral("WQX"));
    // Answers each question of the run with the same code, so that the import goes on without a
    // prompt.
    run.ask = [](const QString&, const QString&) { return 6; };
    // The file is opened and judged first, and the import then works on what was accepted. The
    // refusal text is added to the failure message, since a bare false would not tell why.
    ASSERT_TRUE(run.bDatabaseValid(districtFile)) << run.refusal().toStdString();
    QString log;
    ASSERT_TRUE(run.ImportCertified(log, QDateTime::currentDateTime())) << log.toStdString();
    EXPECT_EQ(stored(kLarkspur, 5730029).toInt(), 1);
    EXPECT_TRUE(log.contains("\tLEA 10577 0000000: its Gifted and Talented Education covers rows this import changed, so "
                             "it is changed after its edit check. Save it, then export it.\r\n"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("LEA 72610 0000000: its")) << "the group written is not named" << log.toStdString();
    // The import changed Riverstone Academy's row, which belongs both to Larkspur Hollow's group
    // and to the county office's. The office's change date moves past its check date, while its
    // screen was not touched.
    EXPECT_EQ(shortfalls(kCountyOffice), QStringList{"changed after its edit check"});
    EXPECT_FALSE(gridShowsChecked(kCountyOffice));
    const ExportRun::Result refused = exportGate(db.connection(), folder, kCountyOffice);
    EXPECT_FALSE(refused.exported);
    // The step named is the one the screen offers: its Check/Save is off, and Save records it checked.
    EXPECT_TRUE(refused.log.contains("LEA: 10577\t\t-- Export Failed: changed after its edit check. Open the form and "
                                     "Save it, then export it.\r\n"))
        << refused.log.toStdString();

    // Save, and it travels with Riverstone Academy's row as now stored.
    saveCountyOfficesGate();
    EXPECT_EQ(shortfalls(kCountyOffice), QStringList());
    EXPECT_TRUE(gridShowsChecked(kCountyOffice));
    // The same call that was refused above. The Save in between is the one difference, and the
    // count of 3 is the office's own row and the two charter schools'.
    const ExportRun::Result exported = exportGate(db.connection(), folder, kCountyOffice);
    ASSERT_TRUE(exported.exported) << exported.log.toStdString();
    EXPECT_TRUE(exported.log.contains("LEA: 10577\t\t-- Number of Records Exported = 3")) << exported.log.toStdString();
    EXPECT_TRUE(exported.log.endsWith("\r\n\r\nExport Operation Completed.")) << exported.log.toStdString();

    // A fresh installation takes the file whole, the charter school's row as the county office holds it.
    m_form.reset();
    const QString taken = QDir(folder).filePath(exported.fileName);
    tvtest::TestDatabase fresh;
    // The new database starts with GATE rows of its own. They are removed so that the row found at
    // the end can have come from the file alone.
    fresh.connection().execute("DELETE FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3");
    ImportRun receiver(fresh.connection(), tvtest::countyOffice(2003, 3), QStringLiteral("WQX"));
    receiver.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(receiver.bDatabaseValid(taken)) << receiver.refusal().toStdString();
    QString freshLog;
    ASSERT_TRUE(receiver.ImportCertified(freshLog, QDateTime::currentDateTime())) << receiver.refusal().toStdString();
    EXPECT_EQ(fresh.connection()
                  .scalar("SELECT GateParticipation FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                          "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029")
                  .toInt(),
              1)
        << freshLog.toStdString();
}

// The same through the ASCII import: Larkspur Hollow's text file of its GATE, taken at the county
// office, changes a row the county office's GATE covers.
TEST_F(GateScreen, AnAsciiImportThatChangesARowTheCountyOfficesGateCoversShowsItChangedUntilSave)
{
    const QString text = QDir(db.folder()).filePath("Larkspur GATE.txt");
    {
        tv::Connection district(larkspurWhereRiverstoneTakesPart());
        district.open();
        tv::exchange::AsciiExportRun ascii;
        ascii.displayName = QStringLiteral("Gifted and Talented Education");
        // The name of the table, while displayName is the title that appears in the import's log.
        ascii.formName = QStringLiteral("Gate");
        ascii.formNo = 28;
        ascii.leas = {{QStringLiteral("72610"), QStringLiteral("0000000"), QStringLiteral("57")}};
        ascii.year = 2003;
        ascii.period = 3;
        ascii.path = text;
        ascii.started = QDateTime::currentDateTime();
        const tv::exchange::AsciiExportResult written = tv::exchange::ExportAsciiFile(district, ascii);
        ASSERT_TRUE(written.rowsExported) << written.error.toStdString();
    }

    saveCountyOfficesGate();
    ASSERT_EQ(shortfalls(kCountyOffice), QStringList());
    ASSERT_TRUE(gridShowsChecked(kCountyOffice));
    // Millrace Valley's change date, kept for comparison after the import. It must not be empty,
    // as two empty texts would be equal and the later check would pass without showing anything.
    const QString before = db.connection().scalar("SELECT LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 "
                                                  "AND PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 72640 AND FORM_NO = 28")
                               .toString();
    ASSERT_FALSE(before.isEmpty());

    tv::exchange::AsciiImport import(db.connection(), tvtest::asciiCountyOffice(db.connection(), 2003, 3));
    import.ask = [](const QString&, const QString&) { return 1; };  // Yes to All
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(import.importFile(file)) << import.refusalText().toStdString();
    EXPECT_EQ(stored(kLarkspur, 5730029).toInt(), 1);
    // The file has been read and its rows written by now, as the check above shows. This call then
    // gives the log of the group.
    const QString log = import.importGroup();
    // Two rows overwritten: Larkspur Hollow's own and Riverstone Academy's. The two LEAs are told
    // different things. The county office's GATE is changed after its check, while Larkspur
    // Hollow's, whose rows came from a text file, has its check cleared altogether.
    EXPECT_TRUE(log.contains("\tNumber of Records Overwritten = 2\r\n\tLEA 10577 0000000: its Gifted and Talented "
                             "Education covers rows this import changed, so it is changed after its edit check. Save it, "
                             "then export it.\r\nEdit Check Cleared: LEA 72610 0000000, FY 2003-04 Annual, Gifted and "
                             "Talented Education: this import wrote its rows, so its edit check was cleared: no check has "
                             "read them. Open the form and Save it, then export it.\r\n\r\n"))
        << log.toStdString();
    // One LEA is named as covering the changed rows, the county office. A second mention would
    // mean that a district was drawn in as well.
    EXPECT_EQ(log.count("covers rows this import changed"), 1) << log.toStdString();
    EXPECT_EQ(shortfalls(kCountyOffice), QStringList{"changed after its edit check"});
    EXPECT_FALSE(gridShowsChecked(kCountyOffice));
    // A district's GATE covers only its own district's rows: another district's is left alone.
    EXPECT_EQ(db.connection()
                  .scalar("SELECT LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                          "SCHOOL_DISTRICT_ID = 72640 AND FORM_NO = 28")
                  .toString(),
              before);
    const QString folder = QDir(db.folder()).filePath("Export");
    const ExportRun::Result refused = exportGate(db.connection(), folder, kCountyOffice);
    EXPECT_FALSE(refused.exported);
    EXPECT_TRUE(refused.log.contains("LEA: 10577\t\t-- Export Failed: changed after its edit check")) << refused.log.toStdString();
    // The refusal has to give the reason the user can act on, the outdated check, and not a
    // mismatch of keys that the same import brought about.
    EXPECT_FALSE(refused.log.contains("do not match the certificate")) << refused.log.toStdString();

    // Save mends it; the export travels, and a fresh installation takes it with Riverstone
    // Academy's row as the county office now holds it.
    saveCountyOfficesGate();
    EXPECT_EQ(shortfalls(kCountyOffice), QStringList());
    EXPECT_TRUE(gridShowsChecked(kCountyOffice));
    const ExportRun::Result exported = exportGate(db.connection(), folder, kCountyOffice);
    ASSERT_TRUE(exported.exported) << exported.log.toStdString();
    EXPECT_TRUE(exported.log.contains("LEA: 10577\t\t-- Number of Records Exported = 3")) << exported.log.toStdString();
    const QString receiver = QDir(db.folder()).filePath("receiver.db");
    tv::createDatabase(receiver, true);
    tv::Connection fresh(receiver);
    fresh.open();
    ImportRun take(fresh, tvtest::countyOffice(2003, 3), QStringLiteral("WQX"));
    take.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(take.bDatabaseValid(QDir(folder).filePath(exported.fileName))) << take.refusal().toStdString();
    QString taken;
    ASSERT_TRUE(take.ImportCertified(taken, QDateTime::currentDateTime())) << take.refusal().toStdString();
    EXPECT_EQ(fresh.scalar("SELECT GateParticipation FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                          "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029")
                  .toInt(),
              1)
        << taken.toStdString();
}

// Adds the charter schools dialog to the GATE fixture. It keeps the database, the queued answers
// and the table readers, but builds the dialog directly and not through the form's button, which
// is off for a district.
class GateCharterDialog : public GateScreen {
protected:
    std::unique_ptr<frmGateCharter> openDialog(const Lea& lea = kCountyOffice, int period = 3, int county = 57)
    {
        clsGlobalParam c = gateContext(lea, period);
        c.CountyID = county;
        // The dialog's constructor takes no arguments, so the context must be in the global before
        // the dialog is built. The county can be changed on its own to get one without schools.
        gGlobalParam = c;
        return std::make_unique<frmGateCharter>();
    }

    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    QStringList charterRows()
    {
        // Sorted by school number, so the expected lists do not depend on the order in which the
        // dialog inserted the rows. An entry reads district/school, as in "72610/5730029".
        tv::Recordset rs = tv::Recordset::open(db.connection(),
                                               "SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM Gate WHERE COUNTY_ID = 57 AND "
                                               "FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND SCHOOL_ID <> 0 ORDER BY SCHOOL_ID");
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + QLatin1Char('/') + rs.value(1).toString();
        return out;
    }
};

TEST_F(GateCharterDialog, ListsTheEligibleAndTheParticipatingSchoolsWithTheirKeys)
{
    auto d = openDialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("GATE - Schools List"));
    // The left list holds schools that could take part and the right one those that have a row.
    // The right list runs by name, with Kestrel Ridge before Riverstone Academy although its
    // district number is higher.
    EXPECT_EQ(texts(d->lstSchools), QStringList{QStringLiteral("72640    5730136    Willowbend Charter")});
    EXPECT_EQ(texts(d->lstSelected), (QStringList{QStringLiteral("72640    5730128    Kestrel Ridge Charter"),
                                                  QStringLiteral("72610    5730029    Riverstone Academy Charter")}));
    EXPECT_GT(frmGateCharter::horizontalExtent(d->lstSchools), 0);
    EXPECT_TRUE(d->cmdAddNew->isEnabled());
    // A move with nothing selected changes nothing.
    d->MoveSchoolsRightGate();
    EXPECT_FALSE(d->unsaved());
    // Two moved together arrive in reverse order.
    d->lstSelected->item(0)->setSelected(true);
    d->lstSelected->item(1)->setSelected(true);
    d->MoveSchoolsLeftGate();
    EXPECT_TRUE(d->unsaved());
    // Moved schools go to the end of the list, the last selected first: Riverstone Academy, then
    // Kestrel Ridge. That puts Riverstone Academy at index 1, which the next step relies on.
    EXPECT_EQ(texts(d->lstSchools), (QStringList{QStringLiteral("72640    5730136    Willowbend Charter"),
                                                 QStringLiteral("72610    5730029    Riverstone Academy Charter"),
                                                 QStringLiteral("72640    5730128    Kestrel Ridge Charter")}));
    // Keys come from the item data, not from the text: a changed text saves the same keys.
    d->lstSchools->item(1)->setText(QStringLiteral("renamed"));
    d->lstSchools->item(1)->setSelected(true);
    d->MoveSchoolsRightGate();
    answers().queue(tv::PromptButton::Ok);
    EXPECT_TRUE(d->SaveSchools());
    EXPECT_TRUE(wasAsked(QStringLiteral("Record(s) saved")));
    // Riverstone Academy was moved back, and its row was saved under its real ids despite the text
    // "renamed". Kestrel Ridge stayed on the left, so its row is gone.
    EXPECT_EQ(charterRows(), QStringList{QStringLiteral("72610/5730029")});
    EXPECT_FALSE(d->unsaved());
    // The status row written is the current LEA's: its row and every charter row of the county.
    EXPECT_EQ(status(kCountyOffice, "NUM_RECORD").toInt(), 2);
    EXPECT_EQ(status(kCountyOffice, "LAST_EDIT_CHECK_DATE").toString(),
              status(kCountyOffice, "LAST_MODIFIED_DATE").toString());
}

TEST_F(GateCharterDialog, AParticipantWhoseFundingChangedStaysAndAClosedSchoolIsDropped)
{
    // This school has a row, which keeps it in the right list whatever its funding type now is.
    // The closed school below also has a row but is left out of both lists.
    db.connection().execute("UPDATE qor_leas SET CharterFundingType = 'L' WHERE SCHOOL_ID = 5730128");
    db.connection().execute("UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_ID = 5730029");
    auto d = openDialog();
    EXPECT_EQ(texts(d->lstSelected), QStringList{QStringLiteral("72640    5730128    Kestrel Ridge Charter")});
    EXPECT_EQ(texts(d->lstSchools), QStringList{QStringLiteral("72640    5730136    Willowbend Charter")});
    // Nothing was moved, yet saving writes the right list as it stands, so the closed school's row
    // goes with this save.
    EXPECT_TRUE(d->SaveSchools());
    EXPECT_EQ(charterRows(), QStringList{QStringLiteral("72640/5730128")});
}

TEST_F(GateCharterDialog, AnEmptyCountyLeavesOnlyCloseAndACountyWithoutRowsIsRefused)
{
    // County 56 has no schools to list, so the move and save buttons have nothing to work on.
    auto empty = openDialog(kCountyOffice, 3, 56);
    EXPECT_EQ(empty->lstSchools->count() + empty->lstSelected->count(), 0);
    for (QPushButton* b : {empty->cmdRightAll, empty->cmdRight, empty->cmdLeft, empty->cmdLeftAll, empty->cmdAddNew})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(empty->cmdCancel->isEnabled());
    empty->reject();
    // No school was moved, so closing must not ask about saving.
    EXPECT_TRUE(answers().asked.isEmpty());

    // The county has no GATE row in 2003's P-2 period: refused, the participating list emptied,
    // nothing written.
    db.connection().execute("DELETE FROM Gate WHERE COUNTY_ID = 57 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 2");
    auto refused = openDialog(kCountyOffice, 2);
    // Fills the right list first, so that finding it empty after the refusal means something.
    refused->MoveAllSchoolsRightGate();
    ASSERT_GT(refused->lstSelected->count(), 0);
    EXPECT_FALSE(refused->SaveSchools());
    EXPECT_TRUE(wasAsked(QStringLiteral("Records not saved for Gifted and Talented Education.")));
    EXPECT_EQ(refused->lstSelected->count(), 0);
    // The refused save must not create the county's first rows for this period.
    EXPECT_EQ(count("COUNTY_ID = 57 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 2"), 0);
}

TEST_F(GateCharterDialog, AFailureBetweenDeleteAndInsertKeepsTheOldRows)
{
    // The fault: the delete and the inserts were separate: a failed insert lost every charter row
    // and the dialog still said "Record(s) saved".
    db.connection().execute("CREATE TRIGGER refuse_insert BEFORE INSERT ON Gate "
                            "BEGIN SELECT RAISE(ABORT, 'no new GATE rows today'); END");
    const QVariant modified = status(kCountyOffice, "LAST_MODIFIED_DATE");
    auto d = openDialog();
    d->MoveAllSchoolsRightGate();
    EXPECT_FALSE(d->SaveSchools());
    EXPECT_TRUE(wasAsked(QStringLiteral("no new GATE rows today")));
    EXPECT_FALSE(wasAsked(QStringLiteral("Record(s) saved")));
    EXPECT_EQ(charterRows(), (QStringList{QStringLiteral("72610/5730029"), QStringLiteral("72640/5730128")}));
    // The status row is part of the same promise: a failed save may not give it a new change date.
    EXPECT_EQ(status(kCountyOffice, "LAST_MODIFIED_DATE"), modified);

    // Close with unsaved moves: No leaves the table alone.
    d->MoveAllSchoolsLeftGate();
    // The failed save left the moves pending, and more were made since, so closing asks. No must
    // leave both charter rows in the table.
    answers().queue(tv::PromptButton::No);
    d->reject();
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to save the data?")));
    EXPECT_EQ(charterRows().size(), 2);
}

// ---- the printed form

TEST_F(GateScreen, ThePrintedFormsMatchTheirGoldenPages)
{
    // Holds the report's date and time still. Otherwise the pages would differ from the golden
    // files at each run.
    tvtest::FixedReportClock clock;
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("gate"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptGATE"));
    struct Case {
        Lea lea;
        const char* golden;
    };
    for (const Case& c : {Case{kLarkspur, "rptGATE_district"}, Case{kCountyOffice, "rptGATE_county_office"}}) {
        SCOPED_TRACE(c.golden);
        // Made anew for each case, so the count of one run below refers to this LEA's printing
        // alone.
        tvtest::CapturedReports captured;
        ModeText.clear();
        const clsGlobalParam g = gateContext(c.lea);
        // The context goes both into the global and into the call, so that code reading either one
        // prints the same LEA.
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("Gate"), false);
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& m = captured.runs.front().model;
        EXPECT_TRUE(m.hasText(1, QStringLiteral("YES")));
        EXPECT_TRUE(m.hasText(1, QStringLiteral("A-1")));
        const bool county = c.lea.userGroup == 2;
        // The county office lists its participating charter schools by name; a district lists none.
        const QString list = m.texts(1).join(QLatin1Char('|'));
        // The heading, the blank line and both schools are matched as one text, which also fixes
        // their order. The result is compared with `county`, so for a district the list must be
        // absent.
        EXPECT_EQ(list.contains(QStringLiteral("Charter Schools Funded Through Revenue Limits\n\n72640    5730128    "
                                               "Kestrel Ridge Charter\n72610    5730029    Riverstone Academy Charter")),
                  county);
        tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/county/golden"), QLatin1String(c.golden));
    }
}

} // namespace
