/*
 * Drives the adult education allocation screen with simulated clicks and typing, then checks what
 * it shows against what it stored in AeCoe and LEA_FORMS_STATUS. The screen runs under form 26's
 * context, so a save or delete must also bring form 26's status row up to date and reset the check
 * results of form 95. The fixture seeds rows straight into the database, opens the screen and
 * answers its dialogs from a prompt queue. Seeding has to come before opening, and an answer has
 * to be queued before the click that raises its question.
 */
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "platform/MaskNumBox.h"
#include "screens/county/ctlAeCoe_1.h"
#include "screens/county/frmAeCoe.h"
#include "shell/DataCombo.h"
#include "shell/PriorYear.h"
#include "shell/frmNewRec.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tvtest::settle;

// Starts from the shared sample context and overrides what this screen needs: county office 10577
// at school 0, under form 26. The status and row-count helpers below use the same identifiers, so
// a change here must be made there too.
clsGlobalParam allocationContext(int period)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = 10577;
    c.DistrictName = QStringLiteral("Tallyvane Sample County Office of Education");
    c.DistrictType = QString();
    c.UserGroup = 2;
    c.LogonUserGroup = 2;
    c.SchoolId = 0;
    c.ReportPeriod = period;
    // Period 2 gives "P-2", while 3 gives "Annual" instead of "P-3".
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FormNo = 26;
    c.formname = QStringLiteral("AttCoe");
    c.FormDisplayName = QStringLiteral("Attendance COE");
    return c;
}

// The helpers default to period 2, as open() does, so a test that opens another period must pass
// that number on to the row counts as well.
class AeCoeScreen : public tvtest::ScreenFixture<frmAeCoe> {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A program-wide setting, not part of the context passed to the screen. It stays "2" even
        // where a test opens the screen for period 3.
        gPeriodSetting = QStringLiteral("2");
    }

    void TearDown() override
    {
        ScreenFixture::TearDown();
        // Cleared because the global outlives the fixture and would otherwise carry over into the
        // next test of the process.
        gPeriodSetting.clear();
    }

    frmAeCoe& open(int period = 2)
    {
        return openScreen(allocationContext(period));
    }

    // Sends a real mouse event instead of calling the slot, so a disabled button does not react.
    // Events still pending afterwards are worked off before the caller checks anything.
    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // Add New, answering the add-record dialog with the district of residence of that name.
    void addRow(const QString& district)
    {
        // Queued ahead of the click because the dialog comes up while the click is still being
        // handled, and nothing after the click runs until it has been answered.
        prompts.prompts().queueDialog([district](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            // An empty name stands for Cancel. A dialog of another type is rejected too, which
            // leaves the screen without an addition instead of reading members that are not there.
            if (!add || district.isEmpty())
                return int(QDialog::Rejected);
            tv::DataCombo* picker = add->dcoRES_SCHOOL_DISTRICT_ID;
            const int index = picker->findText(district);
            // EXPECT instead of ASSERT, because ASSERT returns without a value and this lambda has
            // to return an int. The message lists the picker's entries, so a renamed sample
            // district is quickly found.
            EXPECT_GE(index, 0) << district.toStdString() << " among " << picker->entries().join(", ").toStdString();
            picker->setCurrentIndex(index);
            add->cmdAddNew->click();
            // The dialog's own result is passed on, so an addition that the dialog refuses is not
            // reported as accepted.
            return add->result();
        });
        click(m_form->cmdAddNew);
    }

    // Gives the box the focus first and leaves it by Tab, so the figure goes through the same
    // focus changes as a user's entry before a test presses a button.
    void typeAda(const QString& text)
    {
        tv::MaskNumBox* b = m_form->ctlAeCoe_11->numberBox(QStringLiteral("ADA"));
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    }

    // Returns the raw variant so that a test can tell NULL from a stored 0, which toInt() would
    // merge. The column name is spliced into the text because SQL cannot bind an identifier;
    // period and form number are bound.
    QVariant status(const QString& column, int formNo = 26, int period = 2)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 "
                                                     "AND SCHOOL_ID = 0 AND FORM_NO = ?")
                                          .arg(column),
                                      {period, formNo});
    }

    // Counts what is stored, not what is on the screen. An addition still being typed is missing
    // here although the row position already includes it.
    int allocationRows(int period = 2)
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM AeCoe WHERE PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = 10577", {period})
            .toInt();
    }

    // Writes a status row with one record, one error and check and change dates of 1 December
    // 2003. Tests recognise an untouched row by these values. OR REPLACE lets a test call it again
    // after the screen has changed the row.
    void seedStatus(int formNo, int period = 2)
    {
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, "
                                "LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE) VALUES (2003, ?, 57, 10577, 0, ?, 1, 1, 0, "
                                "'2003-12-01T08:00:00', '2003-12-01T08:00:00')",
                                {period, formNo});
    }

    // The fallback text makes a comparison fail readably when the control is missing or is no
    // label, where a null pointer would crash the test.
    QString residenceLine(const char* name)
    {
        auto* l = qobject_cast<QLabel*>(m_form->ctlAeCoe_11->control(QString::fromLatin1(name)));
        return l ? l->text().trimmed() : QStringLiteral("<no label>");
    }

    // Leaves the residence names out of the insert, so a name shown for a seeded row has to come
    // from somewhere else. The county of residence is a separate argument because a district code
    // can occur under two counties.
    void seedAllocation(int county, int district, double ada, int period = 2)
    {
        db.connection().execute("INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, ADA, CERT_KEY) VALUES (2003, ?, 57, 10577, 0, ?, ?, "
                                "?, 0)",
                                {period, county, district, ada});
    }
};

TEST_F(AeCoeScreen, SaveAddsTheRowWithItsNamesAndWritesFormTwentySixsCertificate)
{
    // Both rows start with an error count and a check date, so a NULL found later in form 95's row
    // proves that the save cleared it.
    seedStatus(26);
    seedStatus(95);
    frmAeCoe& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Adult Education COE"));
    EXPECT_EQ(f.rsAeCoe.recordCount(), 2);
    addRow(QStringLiteral("Tallyvane Union High"));
    typeAda(QStringLiteral("5.5"));
    EXPECT_TRUE(f.bChanged);
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(allocationRows(), 3);
    // The code of Tallyvane Union High, the district added above; the queries below use it to find
    // the new row.
    const QVariantList key{72620};
    EXPECT_EQ(db.connection().scalar("SELECT ADA FROM AeCoe WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = ?", key)
                  .toDouble(),
              5.5);
    EXPECT_EQ(db.connection()
                  .scalar("SELECT ResSchoolDistName FROM AeCoe WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = ?", key)
                  .toString(),
              QStringLiteral("Tallyvane Union High"));
    EXPECT_FALSE(
        db.connection().scalar("SELECT CERT_KEY FROM AeCoe WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = ?", key).isNull());
    // Form 26's row and the three allocation rows; its certificate covers both tables.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 4);
    // The stored certificate must equal the key the screen itself holds after the save, so the two
    // cannot drift apart.
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 95).isNull());
    EXPECT_TRUE(status("NUM_ERROR", 95).isNull());

    // Deleting a row keeps form 26's status with what is left and stamps the deletion.
    const QVariant modified = status("LAST_MODIFIED_DATE");
    // The save has already emptied form 95's check results. They are filled again so that the NULL
    // checked at the end can be put down to the deletion.
    seedStatus(95);
    prompts.prompts().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(allocationRows(), 2);
    // One row of form 26 plus the two allocation rows left: 1 + 2 = 3, down from 4.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);
    EXPECT_FALSE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(status("NUM_ERROR", 95).isNull());
}

TEST_F(AeCoeScreen, ALockedDatabaseLeavesTheRowsAndStatusRowsAsTheyWere)
{
    seedStatus(26);
    seedStatus(95);
    // SQLite's RAISE(ABORT) makes the statement fail with a text of the test's choosing. That
    // gives a repeatable refusal, and the text can be looked for in the prompts.
    db.connection().execute("CREATE TRIGGER refuse_insert BEFORE INSERT ON AeCoe "
                            "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END");
    db.connection().execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON AeCoe "
                            "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END");
    frmAeCoe& f = open();
    addRow(QStringLiteral("Tallyvane Union High"));
    typeAda(QStringLiteral("5.5"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("row locked by the state")));
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(f.ctlAeCoe_11->value(QStringLiteral("ADA")), 5.5);
    EXPECT_EQ(allocationRows(), 2);
    // Still the seeded 1. A save that updated the status although the insert failed would show
    // another count here, such as 4 for form 26's row and three allocation rows.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status("NUM_ERROR", 95).toInt(), 1);

    // The pending addition has to go first, because Delete is locked while an entry is unsaved.
    click(f.cmdCancel);
    // The refused save left the same message in the list. Without clearing it, the next check
    // would pass even if the delete reported nothing.
    prompts.prompts().asked.clear();
    prompts.prompts().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("row locked by the state")));
    EXPECT_EQ(allocationRows(), 2);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status("NUM_ERROR", 95).toInt(), 1);

    // Closing with an addition, Yes to the save question: the refused save keeps the screen open
    // with the entry.
    addRow(QStringLiteral("Tallyvane Union High"));
    typeAda(QStringLiteral("2.25"));
    prompts.prompts().asked.clear();
    prompts.prompts().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Do you want to save the data?")));
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("row locked by the state")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ctlAeCoe_11->value(QStringLiteral("ADA")), 2.25);
    EXPECT_EQ(allocationRows(), 2);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    // Let the test end without another question.
    db.connection().execute("DROP TRIGGER refuse_insert");
    // The entry of 2.25 is still unsaved, so closing the screen brings the save question again; No
    // discards it.
    prompts.prompts().queue(tv::PromptButton::No);
}

TEST_F(AeCoeScreen, AnEmptyAllocationOpensAtNoRowWithOnlyAddNewAndSaysHowToBegin)
{
    // The sample has no allocation rows for period 3, which makes this the empty case without
    // deleting anything.
    frmAeCoe& f = open(3);
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("0 of 0"));
    EXPECT_EQ(prompts.prompts().asked.size(), 1);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.cmdAddNew);
    for (QPushButton* b : {f.cmdDelete, f.cmdMoveFirst, f.cmdMoveNext, f.cmdRecalculate, f.cmdCancel})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // An addition shows its place and locks the moves; Cancel drops it and adds nothing.
    addRow(QStringLiteral("Tallyvane Union High"));
    // The position counts the addition in progress, so it reads "1 of 1" while the table still
    // holds no row for the period.
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("1 of 1"));
    EXPECT_FALSE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    click(f.cmdCancel);
    EXPECT_EQ(allocationRows(3), 0);
}

TEST_F(AeCoeScreen, AnAdditionAfterThreeRowsComesFourthAndStaysLastOnceSaved)
{
    // Together with the sample's two rows this makes three, so that the addition becomes the
    // fourth.
    seedAllocation(57, 72620, 3.0);
    frmAeCoe& f = open();
    EXPECT_EQ(f.rsAeCoe.recordCount(), 3);
    addRow(QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("4 of 4"));
    typeAda(QStringLiteral("2.5"));
    // An edit locks the moves, Add New and Delete until it is saved or cancelled.
    for (QPushButton* b : {f.cmdMoveFirst, f.cmdMovePrevious, f.cmdAddNew, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    // The new row has code 72630 and the sample already holds 72640. Had the save sorted the rows
    // by code, the addition would have moved up from the last place.
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("4 of 4"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_EQ(f.ctlAeCoe_11->value(QStringLiteral("ADA")), 2.5);

    EXPECT_EQ(allocationRows(), 4);
}

// A residence name is cut only where the window, as it is now, has no room: the user widens the
// window and the whole name shows; narrowed again, it ends in a mark and is a Tab stop.
TEST_F(AeCoeScreen, AResidenceNameShowsAsMuchAsTheWindowHasRoomFor)
{
    const QString whole = QStringLiteral("Cedarbrook Joint Unified School District of the Upper Millrace Valley and "
                                         "the Larkspur Hollow Foothills");
    // Renamed before the screen opens, because addRow finds the district in the picker by its full
    // text.
    db.connection().execute("UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = ? WHERE FISCAL_YEAR = 2003 AND "
                            "SCHOOL_DISTRICT_ID = 72630",
                            {whole});
    frmAeCoe& f = open();
    addRow(whole);
    f.show();
    settle();
    auto* name = qobject_cast<QLabel*>(f.ctlAeCoe_11->control(QStringLiteral("LBLRESSCHOOLDISTNAME")));
    ASSERT_NE(name, nullptr);
    // Character 0x2026 is the ellipsis. The test stops here if the name is not cut at the opening
    // width, since the widening would then prove nothing.
    ASSERT_TRUE(name->text().endsWith(QChar(0x2026))) << "the window as it opens has no room for it";
    EXPECT_EQ(name->focusPolicy(), Qt::TabFocus);
    // Kept so that the window can return to exactly the width at which the name was cut.
    const int opened = f.width();
    f.resize(opened * 2, f.height());
    settle();
    EXPECT_EQ(name->text(), whole);
    EXPECT_EQ(name->focusPolicy(), Qt::NoFocus) << "a whole name is no Tab stop";
    f.resize(opened, f.height());
    settle();
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026)));
    // With the ellipsis taken off, what remains must be the beginning of the full name, which
    // shows that the cut is made at the end.
    EXPECT_TRUE(whole.startsWith(name->text().chopped(1)));
    EXPECT_EQ(name->accessibleName(), whole);
    EXPECT_EQ(name->toolTip(), whole);
    EXPECT_EQ(name->focusPolicy(), Qt::TabFocus);
}

// Cancel has to leave add mode completely. If the screen still took itself to be adding, the save
// below would insert a third row instead of updating the one on view.
TEST_F(AeCoeScreen, AddNewThenCancelThenSaveUpdatesTheShownRowAndAddsNone)
{
    frmAeCoe& f = open();
    const QString shown = residenceLine("LBLRESSCHOOLDISTID");
    addRow(QStringLiteral("Cedarbrook Joint Unified"));
    click(f.cmdCancel);
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), shown);
    typeAda(QStringLiteral("99"));
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(allocationRows(), 2);
    EXPECT_EQ(db.connection()
                  .scalar("SELECT ADA FROM AeCoe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND "
                          "RES_SCHOOL_DISTRICT_ID = ?",
                          {shown.toInt()})
                  .toDouble(),
              99.0);
}

TEST_F(AeCoeScreen, ClosingDuringAnAdditionAsksAndAYesStoresTheRowWithNoAda)
{
    struct Case {
        tv::PromptButton answer;
        int rowsAfter;
    };
    // The Yes case stores a row and removes it again at the end of its pass, so the No case also
    // starts from the sample's two rows.
    for (const Case& c : {Case{tv::PromptButton::Yes, 3}, Case{tv::PromptButton::No, 2}}) {
        SCOPED_TRACE(c.rowsAfter);
        open();
        addRow(QStringLiteral("Cedarbrook Joint Unified"));
        prompts.prompts().asked.clear();
        prompts.prompts().queue(c.answer);
        form().close();
        settle();
        EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Do you want to save the data?")));
        EXPECT_EQ(allocationRows(), c.rowsAfter);
        const QVariant ada = db.connection().scalar(
            "SELECT ADA FROM AeCoe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND RES_SCHOOL_DISTRICT_ID = 72630");
        if (c.rowsAfter == 3) {
            EXPECT_EQ(ada.toDouble(), 0.0);
            db.connection().execute(
                "DELETE FROM AeCoe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND RES_SCHOOL_DISTRICT_ID = 72630");
        } else {
            EXPECT_FALSE(ada.isValid() && !ada.isNull());
        }
    }
}

TEST_F(AeCoeScreen, DeletingTheOnlyRowLeavesFormTwentySixsStatusWithItsOwnRowAndTheDeletionTime)
{
    // Takes away one of the sample's two rows, so that a single Delete in the screen empties the
    // allocation.
    db.connection().execute(
        "DELETE FROM AeCoe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND RES_SCHOOL_DISTRICT_ID = 72610");
    seedStatus(26);
    seedStatus(95);
    // Form 26's own rows are counted instead of assumed, because with the allocation empty they
    // alone make up the expected record count.
    const int attCoeRows =
        db.connection()
            .scalar("SELECT COUNT(*) FROM AttCoe WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577")
            .toInt();
    frmAeCoe& f = open();
    ASSERT_EQ(f.rsAeCoe.recordCount(), 1);
    prompts.prompts().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(allocationRows(), 0);
    EXPECT_EQ(f.rowPosition()->text().trimmed(), QStringLiteral("0 of 0"));
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_EQ(status("NUM_RECORD").toInt(), attCoeRows);
    // A certificate is required only where form 26 still has a row to certify.
    if (attCoeRows > 0) {
        EXPECT_FALSE(status("CERTIFICATE_NUMBER").isNull());
    }
    EXPECT_NE(status("LAST_MODIFIED_DATE").toString(), QStringLiteral("2003-12-01T08:00:00"));
    // The seeded date lies in 2003, so a year from 2020 on shows that the deletion stamped the
    // current time.
    EXPECT_GE(status("LAST_MODIFIED_DATE").toDateTime().date().year(), 2020);
    EXPECT_TRUE(status("NUM_ERROR", 95).isNull());
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 95).isNull());
}

TEST_F(AeCoeScreen, TheSameDistrictCodeUnderTwoCountiesShowsTheNameOfTheRowsCounty)
{
    // District 72640 of county 19 as well, under another name.
    db.connection().execute("CREATE TEMP TABLE other_lea AS SELECT * FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                            "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72640 AND LEA_TYPE = 3");
    db.connection().execute("UPDATE other_lea SET COUNTY_ID = 19, COUNTY_NAME = 'Foxglove', "
                            "SCHOOL_DISTRICT_NAME = 'Foxglove Hills Unified'");
    db.connection().execute("INSERT INTO qor_leas SELECT * FROM other_lea");
    seedAllocation(19, 72640, 4.0);
    frmAeCoe& f = open();
    ASSERT_EQ(f.rsAeCoe.recordCount(), 3);
    struct Seen {
        QString county, countyName, name;
    };
    QList<Seen> seen;
    // Row numbers passed to showRow start at 1. The loop visits all three rows and picks by
    // district code, so it does not depend on how the two rows of 72640 are sorted.
    for (int i = 1; i <= 3; ++i) {
        f.showRow(i);
        settle();
        if (residenceLine("LBLRESSCHOOLDISTID") == QStringLiteral("72640"))
            seen.append({residenceLine("LBLRESCOUNTYID"), residenceLine("LBLRESCOUNTYNAME"),
                         residenceLine("LBLRESSCHOOLDISTNAME")});
    }
    ASSERT_EQ(seen.size(), 2);
    for (const Seen& s : seen) {
        if (s.county == QStringLiteral("19")) {
            EXPECT_EQ(s.countyName, QStringLiteral("Foxglove"));
            EXPECT_EQ(s.name, QStringLiteral("Foxglove Hills Unified"));
        } else {
            // The other row must belong to county 57. A lookup by district code alone would give
            // both rows the same name and fail in one of the branches.
            EXPECT_EQ(s.county, QStringLiteral("57"));
            EXPECT_EQ(s.name, QStringLiteral("Millrace Valley Unified"));
        }
    }
}

} // namespace
