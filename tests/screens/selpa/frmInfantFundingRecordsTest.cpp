// The allocation and transfer pages of the infant funding screen (form 102), over the sample
// SELPA unit 57500 in P-2: three allocation rows, one transfer in and two out.
#include "../../printing/PrintingTestSupport.h"
#include "InfantFundingTestSupport.h"
#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "core/clsMyCRC32.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlInfantFunding_1.h"
#include "screens/selpa/ctlInfantFunding_2.h"
#include "screens/selpa/ctlInfantFunding_3.h"
#include "screens/selpa/ctlInfantFunding_4.h"
#include "screens/selpa/frmInfantFunding.h"
#include "screens/selpa/frmInfantFundingPrintChoice.h"
#include "shell/DataCombo.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmNewRec.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tvtest::settle;

using infanttest::kSelpa;
using infanttest::selpaContext;
// The message shown when a row page has nothing to list. Tests also check that it stays away while
// there are rows.
const QString kAddNew = QStringLiteral("Click Add New to add a new record");

// Drives the whole funding screen through its buttons, boxes and dialogs, then compares the stored
// rows, the status row and the certificate with figures worked out apart from the screen.
class InfantRecords : public tvtest::ScreenFixture<frmInfantFunding> {
protected:
    tvtest::BuiltComponentsScope components;

    // The period setting is a global, set after the base fixture is ready and cleared after it is
    // torn down, so that no later test inherits it. It names the same period, P-2, that the
    // queries below ask for.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        gPeriodSetting = QStringLiteral("2");
    }

    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
    }

    // Opens a fresh screen on the sample unit. The reset destroys an earlier window before the
    // next is built, which matters in the tests that call this in a loop. A reference kept from an
    // earlier call is invalid afterwards.
    frmInfantFunding& open()
    {
        m_form.reset();
        ComponentStatus(2003, 2);
        return openScreen(selpaContext());
    }


    // Tab 2 is the allocation page and tab 3 the transfer page; both use the second button bar.
    // Tabs 1 and 4 go with the first bar. Events are settled before returning, so a test can look
    // at the page at once.
    void showTab(int tab)
    {
        form().ctlTabCombo1->ShowPage(tab);
        settle();
    }

    // Setting the entry already chosen raises no change in Qt, so this acts on the page only when
    // the type differs from the current one. A text not in the list gives index -1 and leaves
    // nothing chosen.
    void chooseType(const QString& type)
    {
        form().cboTranType->setCurrentIndex(form().cboTranType->findText(type));
        settle();
    }

    // Enters a figure as a user would, ending with Tab so that focus leaves the box and whatever
    // the box or page does on leaving has happened before the test goes on. For text the box
    // refuses, this is the point after which its refusal can be read.
    void type(tv::EntryPage* page, const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = page->numberBox(column);
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    }

    // Picks the entries in the add-record dialog (an empty AU for the allocation page) and adds.
    void queuePick(const QString& au, const QString& district, QStringList* refusals = nullptr,
                   const QString& firstTry = {})
    {
        // The dialog opens later, when the test clicks Add New, so everything is captured by
        // value. The refusals pointer is copied too, and the list it points to must live until
        // that click is done.
        prompts->queueDialog([=, this](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add)
                return int(QDialog::Rejected);
            EXPECT_EQ(add->formNo(), 102);
            // An entry that is missing is reported together with the entries the list does hold,
            // which tells a wrong name in the test from a list filled wrongly.
            const auto pick = [](tv::DataCombo* c, const QString& text) {
                const int index = c->findText(text);
                EXPECT_GE(index, 0) << text.toStdString() << " in " << c->entries().join(", ").toStdString();
                c->setCurrentIndex(index);
            };
            // For a transfer, the dialog's county list holds the SELPA units, so the unit's name
            // is picked there, and before the district. The allocation page passes no unit and
            // leaves that list alone.
            if (!au.isEmpty())
                pick(add->dcoRES_COUNTY_ID, au);
            // Tries a district that is expected to be refused. Only prompts raised since the count
            // was taken are collected, and the missing keys show that the dialog did not accept
            // the choice. The second pick below then goes on in the same dialog.
            if (!firstTry.isEmpty()) {
                pick(add->dcoRES_SCHOOL_DISTRICT_ID, firstTry);
                const int before = int(prompts->asked.size());
                add->cmdAddNew->click();
                if (refusals)
                    for (int i = before; i < prompts->asked.size(); ++i)
                        *refusals << prompts->asked.at(i).text;
                EXPECT_FALSE(add->keys().has_value());
            }
            pick(add->dcoRES_SCHOOL_DISTRICT_ID, district);
            add->cmdAddNew->click();
            return add->result();
        });
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        return db.connection().scalar(sql, params);
    }

    // Reads one column of the status row that unit 57500 has for form 102. A column name cannot be
    // a bound parameter, so it is put into the text; the callers pass literals.
    QVariant status(const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 57500 AND SCHOOL_ID = 0 AND FORM_NO = 102")
                          .arg(QLatin1String(column)));
    }

    // Counts what is stored for the unit in P-2. For the transfer table that covers both
    // directions, whichever one the page is listing.
    int rows(const char* table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 57500")
                          .arg(QLatin1String(table)))
            .toInt();
    }

    // The certificate over every stored row of the three tables, worked out apart from the screen.
    qint32 expectedCertificate()
    {
        // Each table gives a group key over its sorted rows. The keys are joined as decimal text
        // with nothing between them, and the certificate is the CRC of that text. Keys 12, 0 and
        // -5, for example, give "12-5", as a zero key is left out. The order of the tables
        // therefore matters, and with no keys at all the result is 0.
        clsGlobalParam c = selpaContext();
        QString text;
        for (const char* table : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"}) {
            tv::Recordset rs = db.connection().query(
                QStringLiteral("SELECT * FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                               "SCHOOL_DISTRICT_ID = 57500 AND SCHOOL_ID = 0")
                    .arg(QLatin1String(table)));
            if (rs.recordCount() < 1)
                continue;
            const qint32 key = GetGroupCertKey(rs, GetSortOrder(c, QLatin1String(table)));
            if (key != 0)
                text += QString::number(key);
        }
        return text.isEmpty() ? 0 : clsMyCRC32().GetCRC32(text);
    }

    // Writes a known starting point: both dates at 2003-12-01 08:00, certificate 12 and 7 records,
    // which is three allocations, three transfers and the units row. OR REPLACE lets a loop call
    // this again to get the old dates back after a save or check has moved them.
    void addStatusRow()
    {
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, "
                                "LAST_MODIFIED_DATE, CERTIFICATE_NUMBER, PY_FORMS_CORRECTED, PY_REASON_CODE) VALUES "
                                "(2003, 2, 57, 57500, 0, 102, 7, 0, 1, '2003-12-01T08:00:00', '2003-12-01T08:00:00', 12, "
                                "'No', 0)");
    }
};

TEST_F(InfantRecords, AllocationMovesAndPositionText)
{
    frmInfantFunding& f = open();
    showTab(2);
    EXPECT_FALSE(prompts->wasAsked(kAddNew));
    EXPECT_TRUE(f.ctlInfantFunding_22->isEnabled());
    struct Step {
        QPushButton* button;
        const char* position;
        const char* district;
        const char* name;
        bool back;
        bool forward;
    };
    // The first step has no button: it is the state right after the tab opens. "back" stands for
    // First and Previous, "forward" for Next and Last, so the end rows close one pair each and the
    // middle row closes neither.
    const Step steps[] = {
        {nullptr, "1 of 3", "72610", "Larkspur Hollow Elementary", false, true},
        {f.cmdMoveNext2, "2 of 3", "72620", "Tallyvane Union High", true, true},
        {f.cmdMoveLast2, "3 of 3", "72630", "Cedarbrook Joint Unified", true, false},
        {f.cmdMovePrevious2, "2 of 3", "72620", "Tallyvane Union High", true, true},
        {f.cmdMoveFirst2, "1 of 3", "72610", "Larkspur Hollow Elementary", false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.position);
        if (s.button)
            click(s.button);
        EXPECT_EQ(f.Text2->text(), QLatin1String(s.position));
        EXPECT_EQ(f.ctlInfantFunding_22->DISTRICT_ID(), QLatin1String(s.district));
        EXPECT_EQ(f.ctlInfantFunding_22->districtName(), QLatin1String(s.name));
        EXPECT_EQ(f.cmdMoveFirst2->isEnabled(), s.back);
        EXPECT_EQ(f.cmdMovePrevious2->isEnabled(), s.back);
        EXPECT_EQ(f.cmdMoveNext2->isEnabled(), s.forward);
        EXPECT_EQ(f.cmdMoveLast2->isEnabled(), s.forward);
        for (QPushButton* b : {f.cmdAddNew2, f.cmdDelete2, f.cmdCancel2, f.cmdRecalculate2, f.cmdEditCheck2})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(f.mnuFile_Save->isEnabled());
        EXPECT_FALSE(f.bChanged);
    }
    EXPECT_EQ(f.ctlInfantFunding_22->numberBox(QStringLiteral("P2AllocDISOp"))->text().trimmed(), QStringLiteral("0.75"));

    // An edit keeps the row on the page: no move, Add New, Delete or tab change until Save or Cancel.
    type(f.ctlInfantFunding_22, QStringLiteral("P2AllocDISOp"), QStringLiteral("2"));
    EXPECT_TRUE(f.bChanged);
    for (QPushButton* b : {f.cmdMoveFirst2, f.cmdMovePrevious2, f.cmdMoveNext2, f.cmdMoveLast2, f.cmdAddNew2, f.cmdDelete2})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.ctlTabCombo1->tabCtl()->isEnabled());
    // Saving writes the edited row in place: the position stays at 1 of 3, the moves and the tabs
    // open again, and the table still holds three rows.
    click(f.cmdRecalculate2);
    EXPECT_DOUBLE_EQ(scalar("SELECT P2AllocDISOp FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SelpaAUDist = 72610")
                         .toDouble(),
                     2.0);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("1 of 3"));
    EXPECT_TRUE(f.cmdMoveNext2->isEnabled());
    EXPECT_TRUE(f.ctlTabCombo1->tabCtl()->isEnabled());
    EXPECT_EQ(rows("InfantFundingAllocation"), 3);
}

// Goes through adding a row three ways: cancelled, refused as a duplicate, and saved. A new row is
// shown and counted at the end of the list at once, but it reaches the table only with the save.
TEST_F(InfantRecords, AddNewSaveAndCancel)
{
    frmInfantFunding& f = open();
    showTab(2);
    // Starts from the second row so that Cancel has something to prove: returning to the first row
    // would read "1 of 3" and fail.
    click(f.cmdMoveNext2);

    // Add New, then Cancel: the row shown before comes back and nothing is written.
    queuePick({}, QStringLiteral("Millrace Valley Unified"));
    click(f.cmdAddNew2);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("4 of 4"));
    click(f.cmdCancel2);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("2 of 3"));
    EXPECT_EQ(f.ctlInfantFunding_22->districtName(), QStringLiteral("Tallyvane Union High"));
    EXPECT_FALSE(f.bNewRecord);
    EXPECT_EQ(rows("InfantFundingAllocation"), 3);

    // A district that has its row already is refused; the dialog stays open for another.
    QStringList refusals;
    queuePick({}, QStringLiteral("Millrace Valley Unified"), &refusals, QStringLiteral("Larkspur Hollow Elementary"));
    click(f.cmdAddNew2);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Record already exists for this selection")});
    EXPECT_EQ(f.Text2->text(), QStringLiteral("4 of 4"));
    EXPECT_EQ(f.ctlInfantFunding_22->DISTRICT_ID(), QStringLiteral("72640"));
    EXPECT_EQ(f.ctlInfantFunding_22->districtName(), QStringLiteral("Millrace Valley Unified"));
    // A new row may show its boxes blank or as zero; either will do, as long as no figure from the
    // row shown before is carried over.
    EXPECT_TRUE(f.ctlInfantFunding_22->numberBox(QStringLiteral("P1AllocSDC1Se"))->text().trimmed().isEmpty() ||
                f.ctlInfantFunding_22->value(QStringLiteral("P1AllocSDC1Se")) == 0.0);
    EXPECT_FALSE(f.ctlTabCombo1->tabCtl()->isEnabled());
    EXPECT_FALSE(f.cmdAddNew2->isEnabled());
    EXPECT_FALSE(f.cmdDelete2->isEnabled());
    type(f.ctlInfantFunding_22, QStringLiteral("P1AllocSDC1Se"), QStringLiteral("2.5"));
    // Parentheses enter a negative figure: "(1.25)" is stored as -1.25, which the check after the
    // save confirms.
    type(f.ctlInfantFunding_22, QStringLiteral("InDTSClass"), QStringLiteral("(1.25)"));
    click(f.cmdRecalculate2);

    EXPECT_EQ(rows("InfantFundingAllocation"), 4);
    tv::Recordset added = db.connection().query(
        "SELECT * FROM InfantFundingAllocation WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
        "SCHOOL_DISTRICT_ID = 57500 AND SCHOOL_ID = 0 AND SelpaAUDist = 72640 AND SelpaAUDistSchoolId = 0");
    ASSERT_EQ(added.recordCount(), 1);
    EXPECT_DOUBLE_EQ(added.value(QStringLiteral("P1AllocSDC1Se")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(added.value(QStringLiteral("InDTSClass")).toDouble(), -1.25);
    EXPECT_FALSE(added.value(QStringLiteral("CERT_KEY")).isNull());
    // The status row counts the records of the whole form: four allocations now, three transfers
    // and the one units row make 8.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 4 + 3 + 1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), expectedCertificate());
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(f.Text2->text(), QStringLiteral("4 of 4"));
    EXPECT_FALSE(f.bNewRecord);
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(f.ctlTabCombo1->tabCtl()->isEnabled());
}

// Leaves a single allocation row, so that one delete empties the page. The delete must bring the
// record count, certificate and modified date up to date but leave the check date alone, since the
// form has not been checked again.
TEST_F(InfantRecords, DeletingTheLastAllocationRowKeepsTheCheckDate)
{
    db.connection().execute("DELETE FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SelpaAUDist <> 72630");
    addStatusRow();
    frmInfantFunding& f = open();
    showTab(2);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("1 of 1"));

    // No: nothing changes.
    prompts->queue(tv::PromptButton::No);
    click(f.cmdDelete2);
    EXPECT_EQ(rows("InfantFundingAllocation"), 1);

    // The refused delete already asked the same question. Without clearing the list, the check for
    // it below would be met by that earlier prompt.
    prompts->asked.clear();
    prompts->queue(tv::PromptButton::Yes);
    click(f.cmdDelete2);
    EXPECT_EQ(rows("InfantFundingAllocation"), 0);
    // The empty position text has a space at each end, unlike "1 of 1", and is compared exactly.
    EXPECT_EQ(f.Text2->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_TRUE(prompts->wasAsked(kAddNew));
    EXPECT_FALSE(f.ctlInfantFunding_22->isEnabled());
    EXPECT_TRUE(f.ctlInfantFunding_22->DISTRICT_ID().isEmpty());
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3 + 1);  // the transfers and the units row
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), expectedCertificate());
    const QDateTime checked(QDate(2003, 12, 1), QTime(8, 0));
    EXPECT_EQ(QDateTime::fromString(status("LAST_EDIT_CHECK_DATE").toString(), Qt::ISODateWithMs), checked);
    EXPECT_NE(QDateTime::fromString(status("LAST_MODIFIED_DATE").toString(), Qt::ISODateWithMs), checked);
    EXPECT_TRUE(f.cmdAddNew2->isEnabled());
    EXPECT_FALSE(f.cmdDelete2->isEnabled());

    prompts->asked.clear();
    // Delete is closed by now, and a click on a disabled button does nothing, so the handler is
    // called directly to reach its own check for an empty list.
    f.cmdDelete2_Click();
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("No record(s) to delete")));
}

// Before: a figure the allocation box refused (too large, or no figure) left the box blank, and
// the bar's Save or Check/Save stored it as 0 without a word, where the main bar refused it.
TEST_F(InfantRecords, TheRowBarsSavesRefuseAFigureTheBoxRefused)
{
    // Covers a number too large for the box and a text that is no number, each with Save and with
    // Check/Save. In all four cases the stored figure must stay at 1 and focus must go back to the
    // refused box.
    const QString stored = QStringLiteral("SELECT P1AllocDIS FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND "
                                          "SCHOOL_DISTRICT_ID = 57500 AND SelpaAUDist = 72610");
    for (const char* typed : {"123456789012345678", "abc"}) {
        for (const bool check : {false, true}) {
            SCOPED_TRACE(std::string(typed) + (check ? ", Check/Save" : ", Save"));
            // Puts the figure back to 1 before each round, and the screen is opened after it, so
            // each round starts from the same stored value and the same box content.
            db.connection().execute("UPDATE InfantFundingAllocation SET P1AllocDIS = 1 WHERE PERIOD_ID = 2 AND "
                                    "SCHOOL_DISTRICT_ID = 57500 AND SelpaAUDist = 72610");
            frmInfantFunding& f = open();
            showTab(2);
            ASSERT_EQ(f.ctlInfantFunding_22->DISTRICT_ID(), QStringLiteral("72610"));
            tv::MaskNumBox* box = f.ctlInfantFunding_22->numberBox(QStringLiteral("P1AllocDIS"));
            ASSERT_EQ(box->value(), 1.0);
            type(f.ctlInfantFunding_22, QStringLiteral("P1AllocDIS"), QLatin1String(typed));
            // Without a refusal the rest of the round would prove nothing, because the save would
            // then have no cause to stop.
            ASSERT_FALSE(box->refusal().isEmpty());
            prompts->asked.clear();
            click(check ? f.cmdEditCheck2 : f.cmdRecalculate2);
            EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Nothing was saved."))) << box->refusal().toStdString();
            EXPECT_EQ(db.connection().scalar(stored).toDouble(), 1.0);
            EXPECT_EQ(QApplication::focusWidget(), box) << "the refused box is shown";
        }
    }
}

// A trigger refuses the update of the allocation row. The status row must then keep its
// certificate, date and count, or it would describe a save that did not take place.
TEST_F(InfantRecords, ARefusedRowWriteStopsTheSave)
{
    addStatusRow();
    db.connection().execute("CREATE TRIGGER refuse_allocation BEFORE UPDATE ON InfantFundingAllocation "
                            "BEGIN SELECT RAISE(ABORT, 'allocation is read-only'); END");
    frmInfantFunding& f = open();
    showTab(2);
    type(f.ctlInfantFunding_22, QStringLiteral("P1AllocDIS"), QStringLiteral("9"));
    const QVariant certificate = status("CERTIFICATE_NUMBER");
    const QVariant modified = status("LAST_MODIFIED_DATE");
    // Cancel answers the error box and ends the save. The entry stays unsaved on the page, and the
    // tabs stay closed so that it cannot be left behind.
    prompts->setDefault(tv::PromptButton::Cancel);
    f.cmdRecalculate2->click();
    settle();
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("allocation is read-only")));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), certificate);
    EXPECT_EQ(status("LAST_MODIFIED_DATE"), modified);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 7);
    // The entry stays on the page, still to be saved.
    EXPECT_TRUE(f.bChanged);
    EXPECT_DOUBLE_EQ(f.ctlInfantFunding_22->value(QStringLiteral("P1AllocDIS")), 9.0);
    EXPECT_FALSE(f.ctlTabCombo1->tabCtl()->isEnabled());
    db.connection().execute("DROP TRIGGER refuse_allocation");
    // With the trigger gone, the same entry is saved without being typed again, which shows that
    // the failed save lost neither the figure nor the mark that there is something to save.
    click(f.cmdRecalculate2);
    EXPECT_DOUBLE_EQ(scalar("SELECT P1AllocDIS FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SelpaAUDist = 72610")
                         .toDouble(),
                     9.0);
}

// The "In" rows, type 1, are deleted first, so one direction is empty while "Out" keeps its two
// rows. The test then switches between them, drops an unsaved entry by a switch, and follows a new
// "In" row through two saves.
TEST_F(InfantRecords, TransferTypesRowsAndNames)
{
    db.connection().execute("DELETE FROM InfantFundingTransfer WHERE PERIOD_ID = 2 AND TrType = 1");
    frmInfantFunding& f = open();
    showTab(3);
    // Until a direction is chosen the page lists nothing: no position text, no entry and no Add
    // New, since a new row would have no type.
    EXPECT_FALSE(f.ctlInfantFunding_33->isEnabled());
    EXPECT_TRUE(f.Text2->text().isEmpty());
    EXPECT_FALSE(f.cmdAddNew2->isEnabled());

    // "In" with only "Out" rows: the empty page.
    chooseType(QStringLiteral("In"));
    EXPECT_EQ(f.Text2->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(prompts->wasAsked(kAddNew));
    EXPECT_FALSE(f.ctlInfantFunding_33->isEnabled());
    EXPECT_EQ(f.ctlInfantFunding_33->lblAU->text(), QStringLiteral("Sending SELPA AU"));
    EXPECT_TRUE(f.cmdAddNew2->isEnabled());
    chooseType(QStringLiteral("Out"));
    EXPECT_EQ(f.Text2->text(), QStringLiteral("1 of 2"));
    EXPECT_TRUE(f.ctlInfantFunding_33->isEnabled());
    EXPECT_EQ(f.ctlInfantFunding_33->lblDist->text(), QStringLiteral("Transferring out SELPA District"));
    EXPECT_EQ(f.ctlInfantFunding_33->lblFieldsHE->text(), QStringLiteral("Transfer out Units"));
    EXPECT_EQ(f.ctlInfantFunding_33->AU_ID(), QStringLiteral("7"));

    // A type change drops an entry not yet saved; a following save writes the row shown.
    queuePick(QStringLiteral("Ashgrove Valley SELPA"), QStringLiteral("Larkspur Hollow Elementary"));
    click(f.cmdAddNew2);
    // The two stored "Out" rows and the new one make three. Switching to "In" below discards the
    // new one, and the table still holds two.
    EXPECT_EQ(f.Text2->text(), QStringLiteral("3 of 3"));
    type(f.ctlInfantFunding_33, QStringLiteral("TrSDC1"), QStringLiteral("4"));
    chooseType(QStringLiteral("In"));
    EXPECT_FALSE(f.bNewRecord);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(f.Text2->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_EQ(rows("InfantFundingTransfer"), 2);

    // Added with the names the page shows; a later save leaves them as stored.
    queuePick(QStringLiteral("Ashgrove Valley SELPA"), QStringLiteral("Millrace Valley Unified"));
    click(f.cmdAddNew2);
    EXPECT_EQ(f.ctlInfantFunding_33->SelpaAuName(), QStringLiteral("Ashgrove Valley SELPA"));
    EXPECT_EQ(f.ctlInfantFunding_33->AU_ID(), QStringLiteral("56500"));
    type(f.ctlInfantFunding_33, QStringLiteral("TrRs"), QStringLiteral("0.5"));
    click(f.cmdRecalculate2);
    // The end of a query for the new row, shared by several reads that differ only in the column
    // put in front. It names both LEAs and the type, so a row stored under the wrong direction
    // would not be found.
    const char* const added = "FROM InfantFundingTransfer WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 57500 AND TrType = 1 "
                              "AND SelpaAU = 56500 AND SelpaAuSchoolId = 0 AND SelpaDist = 72640 AND SelpaDistSchoolId = 0";
    EXPECT_EQ(scalar(QStringLiteral("SELECT SelpaAuName ") + QLatin1String(added)).toString(),
              QStringLiteral("Ashgrove Valley SELPA"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SelpaDistrictName ") + QLatin1String(added)).toString(),
              QStringLiteral("Millrace Valley Unified"));
    EXPECT_EQ(f.Text2->text(), QStringLiteral("1 of 1"));
    // The certificate covers the "Out" rows too, although only "In" is listed.
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), expectedCertificate());
    // Three allocations, three transfers and the units row make 7. The transfers are the two "Out"
    // rows and the new "In" row.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3 + 3 + 1);

    // Renames the unit in the LEA table after the row was stored. The next save changes a figure
    // only, and the name read back must still be the one stored when the row was added.
    db.connection().execute("UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = 'Ashgrove SELPA Renamed' WHERE SCHOOL_DISTRICT_ID = 56500");
    type(f.ctlInfantFunding_33, QStringLiteral("TrRs"), QStringLiteral("0.75"));
    EXPECT_FALSE(f.cboTranType->isEnabled());
    click(f.cmdRecalculate2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT TrRs ") + QLatin1String(added)).toDouble(), 0.75);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SelpaAuName ") + QLatin1String(added)).toString(),
              QStringLiteral("Ashgrove Valley SELPA"));
    EXPECT_TRUE(f.cboTranType->isEnabled());
}

// Uses the two pages alone, without the screen. District 72610 gets rows for 2002 and 2004 beside
// the 2003 row of the sample, each with its own name, so the name found tells which year's row was
// used.
TEST(InfantHeaderLookUps, ByDistrictAndSchoolTheReportYearsNameFirst)
{
    tvtest::TestDatabase db;
    db.connection().execute(
        "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, "
        "STAT_TYPE) VALUES (2002, 57, 72610, 'Larkspur Hollow School District', 0, 3, 'OPEN'), "
        "(2004, 57, 72610, 'Larkspur Hollow Union', 0, 3, 'OPEN')");
    ctlInfantFunding_2 allocation;
    ctlInfantFunding_3 transfer;
    struct Case {
        const char* what;
        int page;         // 2 allocation district, 3 transfer unit, 4 transfer district
        const char* id;
        int school;
        int year;
        const char* name;
    };
    // The cases share two page objects and depend on their order, because a case starts with the
    // name left by the one before. The last case needs this: its id is no number, so the name
    // found for " 72620 " stays. A blank id, by contrast, clears the name. For 2010, a year with
    // no row, the 2004 name is taken as the latest.
    const Case cases[] = {
        {"member district", 2, "72610", 0, 2003, "Larkspur Hollow Elementary"},
        {"the report year's row wins", 2, "72610", 0, 2002, "Larkspur Hollow School District"},
        {"a year without a row: the latest", 2, "72610", 0, 2010, "Larkspur Hollow Union"},
        {"another school id", 2, "72610", 5, 2003, ""},
        {"a county office", 2, "10577", 0, 2003, "Tallyvane Sample County Office of Education"},
        {"blank id", 2, "   ", 0, 2003, ""},
        {"a SELPA unit by its school", 3, "57510", 5700010, 2003, "Quarry Ridge SELPA"},
        {"a SELPA unit with school id 0", 3, "57510", 0, 2003, ""},
        {"a district is no SELPA unit", 3, "72610", 0, 2003, ""},
        {"transfer district", 4, " 72620 ", 0, 2003, "Tallyvane Union High"},
        {"a quote in the id", 4, "72620' OR '1'='1", 0, 2003, "Tallyvane Union High"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLabel* id = nullptr;
        QLabel* name = nullptr;
        if (c.page == 2) {
            // Year and school id go in before the district id, so all three belong to this case by
            // the time the name is read.
            allocation.setReportYear(c.year);
            allocation.setDISTRICT_SCHOOL_ID(c.school);
            allocation.setDISTRICT_ID(QLatin1String(c.id));
            id = allocation.lblDistrictID;
            name = allocation.lblDistrictName;
        } else if (c.page == 3) {
            transfer.setReportYear(c.year);
            transfer.setSCHOOL_ID(c.school);
            transfer.setAU_ID(QLatin1String(c.id));
            id = transfer.lblAUID;
            name = transfer.lblAUName;
        } else {
            transfer.setReportYear(c.year);
            transfer.setDISTRICT_SCHOOL_ID(c.school);
            transfer.setDISTRICT_ID(QLatin1String(c.id));
            id = transfer.lblDistrictID;
            name = transfer.lblDistrictName;
        }
        // The id label shows the text as given, blanks included: " 72620 " still finds its
        // district but is not trimmed on the page.
        EXPECT_EQ(id->text(), QLatin1String(c.id));
        // A text that is no number looks nothing up: the name before it stays.
        EXPECT_EQ(name->text(), QLatin1String(c.name));
    }
    transfer.ClearLabelCaptions();
    EXPECT_TRUE(transfer.SelpaAuName().isEmpty());
    EXPECT_TRUE(transfer.SelpaDistrictName().isEmpty());
    EXPECT_EQ(transfer.lblAU->text(), QStringLiteral("SELPA AU"));  // the direction captions stay
}

// The box list, its tab order and its formats are checked first, then the way round from the last
// box. The count is asserted before the entries are taken by position, since a shorter list would
// be read past its end.
TEST(InfantAllocationPage, FieldsFormatAndTabFromB8BackToB1)
{
    ctlInfantFunding_2 page;
    const QStringList columns = ctlInfantFunding_2::unitColumns();
    ASSERT_EQ(columns.size(), 26);
    EXPECT_EQ(page.tabOrder().size(), 26);
    EXPECT_EQ(page.tabOrder().first()->objectName(), QStringLiteral("txtP1AllocSDC1Se"));
    EXPECT_EQ(page.tabOrder().at(3)->objectName(), QStringLiteral("txtP2AllocSDC1SeOp"));
    EXPECT_EQ(page.tabOrder().last()->objectName(), QStringLiteral("txtInDTSClass"));
    page.setValue(QStringLiteral("P2AllocDIS"), -1234.5);
    // The formatted text of a negative figure has a leading blank before the parenthesis, and the
    // comparison includes it.
    EXPECT_EQ(page.numberBox(QStringLiteral("P2AllocDIS"))->formattedText(), QStringLiteral(" (1,234.50)"));
    EXPECT_EQ(page.field(QStringLiteral("P1AllocSDC2Nse"))->toolTip(), QStringLiteral("Special Day Class (2 Aides) Non-Severe:"));

    // Tab in the last box is expected to raise OnEnter once, and the handler answers with another
    // Tab, as the host does. Focus must then be on the first box, and OnReachEnd must not be
    // raised, because a host could take it as a reason to leave the page.
    int entered = 0, reachedEnd = 0;
    QObject::connect(&page, &tv::EntryPage::OnEnter, [&] {
        ++entered;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // as the host answers it
    });
    QObject::connect(&page, &tv::EntryPage::OnReachEnd, [&] { ++reachedEnd; });
    page.resize(900, 500);
    page.show();
    // Keyboard focus needs a window that is really shown; without this wait the key press could
    // come before the page can hold focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.field(QStringLiteral("InDTSClass"))->setFocus();
    settle();
    QTest::keyClick(page.field(QStringLiteral("InDTSClass")), Qt::Key_Tab);
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtP1AllocSDC1Se"));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(reachedEnd, 0);
}

// The district type is compared exactly, letter case included: "Elem" closes all 26 boxes, while
// "ELEM", "elem" and "ELEMENTARY" leave them open. The types of one case go to the same page in
// turn, which is how the pair "Elem", "high" shows that nothing is opened again.
TEST(InfantAllocationPage, SetLeaTypeClosesEveryUnitBoxForAnElemDistrictOnly)
{
    // The fault: the page's rule did nothing: an "Elem" district kept all 26 boxes open.
    const QStringList columns = ctlInfantFunding_2::unitColumns();
    struct Case {
        QStringList districtTypes;  // SetLEAType with each in turn on one page
        bool open;
    };
    const Case cases[] = {
        {{"Elem"}, false},
        {{"high"}, true},
        {{"ELEM"}, true},
        {{"elem"}, true},
        {{"ELEMENTARY"}, true},
        {{""}, true},
        // The rule only closes: a later type opens nothing again.
        {{"Elem", "high"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.districtTypes.join(QStringLiteral(", ")).toStdString());
        ctlInfantFunding_2 page;
        for (const QString& type : k.districtTypes) {
            clsGlobalParam context;
            context.ReportYear = 2003;
            context.DistrictType = type;
            page.SetLEAType(context);
        }
        for (const QString& column : columns)
            EXPECT_EQ(page.isFieldEnabled(column), k.open) << column.toStdString();
    }
}

// The fault: a name that could not be looked up left the previous row's name on the page, and the
// new transfer stored it.
TEST_F(InfantRecords, ATransferWhoseNamesCannotBeReadStoresNoOtherLeasName)
{
    frmInfantFunding& f = open();
    showTab(3);
    chooseType(QStringLiteral("Out"));
    ASSERT_FALSE(f.ctlInfantFunding_33->lblAUName->text().isEmpty());
    const QString shownBefore = f.ctlInfantFunding_33->lblAUName->text();
    // This dialog is handled here and not through queuePick, because the LEA table has to
    // disappear between the choice and Add New. The lists are already filled by then, so the
    // choice still succeeds, and only the look-up of the names for the new row fails.
    prompts->queueDialog([this](QDialog& dialog) {
        auto* add = qobject_cast<frmNewRec*>(&dialog);
        if (!add)
            return int(QDialog::Rejected);
        add->dcoRES_COUNTY_ID->setCurrentIndex(add->dcoRES_COUNTY_ID->findText(QStringLiteral("Ashgrove Valley SELPA")));
        add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(
            add->dcoRES_SCHOOL_DISTRICT_ID->findText(QStringLiteral("Millrace Valley Unified")));
        // The names cannot be read from the moment the new row is chosen.
        db.connection().execute("ALTER TABLE qor_leas RENAME TO qor_leas_away");
        add->cmdAddNew->click();
        return add->result();
    });
    click(f.cmdAddNew2);
    ASSERT_TRUE(f.bNewRecord);
    EXPECT_EQ(f.ctlInfantFunding_33->AU_ID(), QStringLiteral("56500"));
    for (const QLabel* name : {f.ctlInfantFunding_33->lblAUName, f.ctlInfantFunding_33->lblDistrictName})
        EXPECT_TRUE(name->text().startsWith(QLatin1String("The name could not be read"))) << name->text().toStdString();
    EXPECT_NE(f.ctlInfantFunding_33->lblAUName->text(), shownBefore);
    // The label shows the error text, but the name handed out for storing is empty. If it returned
    // the label's text, the message could end up in the table as the name of a SELPA unit.
    EXPECT_TRUE(f.ctlInfantFunding_33->SelpaAuName().isEmpty());
    type(f.ctlInfantFunding_33, QStringLiteral("TrRs"), QStringLiteral("0.5"));
    prompts->asked.clear();
    click(f.cmdRecalculate2);
    // The save is refused while the names are missing, and the count below confirms that no row
    // was written, not even one with blank names.
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Saving form 102 failed.")));
    const char* const added = "FROM InfantFundingTransfer WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 57500 AND "
                              "SelpaAU = 56500 AND SelpaDist = 72640";
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) ") + QLatin1String(added)).toInt(), 0);

    // Once the names can be read, the save stores the new row's own.
    db.connection().execute("ALTER TABLE qor_leas_away RENAME TO qor_leas");
    // Saves the same entry again without choosing or typing anything. The names must therefore be
    // looked up anew during the save, since those on the page could not be read.
    click(f.cmdRecalculate2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SelpaAuName ") + QLatin1String(added)).toString(),
              QStringLiteral("Ashgrove Valley SELPA"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SelpaDistrictName ") + QLatin1String(added)).toString(),
              QStringLiteral("Millrace Valley Unified"));
}

// Printing works from what is stored, so an unsaved entry stops it before the choice dialog opens.
// Once the entry is cancelled, a single dialog is used to preview all three reports one after the
// other.
TEST_F(InfantRecords, PrintRefusesUnsavedEntriesAndEachOptionPreviewsItsReport)
{
    tvtest::PdfPrinterScope printer;
    tvtest::FixedReportClock clock;
    frmInfantFunding& f = open();
    showTab(2);
    type(f.ctlInfantFunding_22, QStringLiteral("P1AllocDIS"), QStringLiteral("3"));
    f.mnuFile_Print->trigger();
    settle();
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());
    // Drops the entry, as the second Print would otherwise be refused like the first and the
    // dialog queued below would not be used.
    click(f.cmdCancel2);

    tvtest::CapturedReports captured;
    QStringList asked;
    QStringList names;
    // Capturing by reference is allowed here because the dialog runs inside the Print trigger
    // further down, while this test's variables are still alive.
    prompts->queueDialog([&](QDialog& dialog) {
        auto* choice = qobject_cast<frmInfantFundingPrintChoice*>(&dialog);
        if (!choice)
            return int(QDialog::Rejected);
        EXPECT_EQ(choice->windowTitle(), QStringLiteral("Infant Funding Report selection"));
        EXPECT_EQ(choice->mFiscalYearText, QStringLiteral("Fiscal Year:  2003-04"));
        EXPECT_EQ(choice->mCountyName, QStringLiteral("County : Tallyvane Sample"));
        // View with no option set must ask for a report type and preview nothing; the count of
        // three captured runs below would show an extra one.
        choice->cmdView->click();
        for (const auto& a : prompts->asked)
            asked << a.text;
        for (QRadioButton* option : {choice->optAllocationData, choice->optTransfer, choice->optJustification}) {
            option->setChecked(true);
            choice->cmdView->click();
            settle();
        }
        return int(QDialog::Rejected);
    });
    f.mnuFile_Print->trigger();
    settle();
    EXPECT_TRUE(asked.contains(QStringLiteral("Please select report type")));
    ASSERT_EQ(captured.runs.size(), 3u);
    const char* const golden[] = {"infant_allocation", "infant_transfer", "infant_justification"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(golden[i]);
        EXPECT_EQ(captured.runs[i].kind, tv::report::ReportOutput::Kind::Preview);
        tvtest::expectGoldenIn(captured.runs[i].model, QStringLiteral("tests/screens/selpa/golden"), QLatin1String(golden[i]));
    }
    const QStringList transfer = captured.runs[1].model.texts(1);
    // In the transfer report the "In" rows, headed by the sending unit, come before the "Out"
    // rows, headed by the receiving unit.
    EXPECT_LT(transfer.indexOf(QStringLiteral("Sending SELPA AU")), transfer.indexOf(QStringLiteral("Receiving SELPA AU")));
    EXPECT_EQ(captured.runs[0].model.pagesWithText(QStringLiteral("Larkspur Hollow Elementary")).size(), 1);
}

} // namespace

namespace {

// Delete while a type is chosen leaves that type listed; the other type's rows stay stored and
// count in the status row.
TEST_F(InfantRecords, DeletingATransferKeepsTheTypeChosen)
{
    frmInfantFunding& f = open();
    showTab(3);
    chooseType(QStringLiteral("In"));
    EXPECT_EQ(f.Text2->text(), QStringLiteral("1 of 1"));
    prompts->queue(tv::PromptButton::Yes);
    click(f.cmdDelete2);
    EXPECT_EQ(f.Text2->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(prompts->wasAsked(kAddNew));
    EXPECT_EQ(rows("InfantFundingTransfer"), 2);
    // Three allocations, the two "Out" transfers left and the units row make 6, although the page
    // lists none of them at this point.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3 + 2 + 1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), expectedCertificate());
    chooseType(QStringLiteral("Out"));
    EXPECT_EQ(f.Text2->text(), QStringLiteral("1 of 2"));
}

// Closing with an unsaved allocation entry asks to save it; Yes writes the row shown.
TEST_F(InfantRecords, ClosingAsksToSaveTheRowBeingEdited)
{
    struct Case {
        tv::PromptButton answer;
        double stored;
    };
    // "No" comes first and must leave the stored 1, which is also the starting value of the second
    // round. "Yes" then writes the 4. The window closes after either answer.
    for (const Case& c : {Case{tv::PromptButton::No, 1.0}, Case{tv::PromptButton::Yes, 4.0}}) {
        frmInfantFunding& f = open();
        showTab(2);
        type(f.ctlInfantFunding_22, QStringLiteral("P2AllocDIS"), QStringLiteral("4"));
        prompts->queue(c.answer);
        click(f.cmdClose2);
        EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Do you want to save the data?")));
        EXPECT_FALSE(f.isVisible());
        EXPECT_DOUBLE_EQ(scalar("SELECT P2AllocDIS FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SelpaAUDist = 72610")
                             .toDouble(),
                         c.stored);
    }
}

} // namespace

namespace {

// Tab from the first bar's Close goes back into page 1 or 4, not on to the tab strip.
TEST_F(InfantRecords, TabFromCloseReturnsToThePageShown)
{
    for (int tab : {1, 4}) {
        SCOPED_TRACE(tab);
        frmInfantFunding& f = open();
        showTab(tab);
        // The two pages are of different classes, so one side is cast to the common base to give
        // the conditional expression a single type.
        tv::EntryPage* page = tab == 1 ? static_cast<tv::EntryPage*>(f.ctlInfantFunding_11) : f.ctlInfantFunding_44;
        f.cmdClose->setFocus();
        settle();
        QTest::keyClick(f.cmdClose, Qt::Key_Tab);
        settle();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Any box within the page will do; the check is that focus is somewhere inside it and not
        // on the tab strip.
        EXPECT_TRUE(page->isAncestorOf(focus)) << focus->objectName().toStdString();
    }
}

} // namespace

namespace {

// The File menu's Save on the allocation page saves its row; Check/Save of the second bar also
// checks the form and records the check date.
TEST_F(InfantRecords, MenuSaveAndCheckSaveOfTheSecondBar)
{
    // Supplies a known old check date. Save must leave it as it is, while Check/Save must replace
    // it, and that difference is what tells the two commands apart here.
    addStatusRow();
    frmInfantFunding& f = open();
    showTab(2);
    type(f.ctlInfantFunding_22, QStringLiteral("P1AllocDIS"), QStringLiteral("6"));
    ASSERT_TRUE(f.mnuFile_Save->isEnabled());
    f.mnuFile_Save->trigger();
    settle();
    EXPECT_DOUBLE_EQ(scalar("SELECT P1AllocDIS FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SelpaAUDist = 72610")
                         .toDouble(),
                     6.0);
    EXPECT_EQ(QDateTime::fromString(status("LAST_EDIT_CHECK_DATE").toString(), Qt::ISODateWithMs),
              QDateTime(QDate(2003, 12, 1), QTime(8, 0)));
    EXPECT_FALSE(f.bChanged);

    // A different figure from the one just saved, so that a Check/Save that only checked and did
    // not write would still read 6 and fail.
    type(f.ctlInfantFunding_22, QStringLiteral("P1AllocDIS"), QStringLiteral("7"));
    prompts->asked.clear();
    click(f.cmdEditCheck2);
    EXPECT_DOUBLE_EQ(scalar("SELECT P1AllocDIS FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SelpaAUDist = 72610")
                         .toDouble(),
                     7.0);
    EXPECT_NE(QDateTime::fromString(status("LAST_EDIT_CHECK_DATE").toString(), Qt::ISODateWithMs),
              QDateTime(QDate(2003, 12, 1), QTime(8, 0)));
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3 + 3 + 1);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("1 of 3"));
}

// The fault: File > Check/Save on the allocation and transfer pages saved and checked only the
// units page, so the figure typed on the page shown was dropped under "passed".
TEST_F(InfantRecords, FileCheckSaveOnTheRowPagesSavesAndChecksTheRowShown)
{
    struct Case {
        int tab;
        const char* type;  // the transfer type chosen first, or none
        const char* column;
        const char* stored;
    } cases[] = {
        {2, nullptr, "P2AllocResSpltOp",
         "SELECT P2AllocResSpltOp FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SelpaAUDist = 72610"},
        {3, "Out", "TrSDC1",
         "SELECT TrSDC1 FROM InfantFundingTransfer WHERE PERIOD_ID = 2 AND TrType = 2 AND SelpaAU = 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Sets the check date back for each case. The first case moves it, and without this the
        // second would pass even if its page were never checked.
        addStatusRow();
        frmInfantFunding& f = open();
        showTab(c.tab);
        if (c.type)
            chooseType(QLatin1String(c.type));
        ASSERT_TRUE(f.mnuFile_SaveAndCheck->isEnabled());
        tv::EntryPage* page = c.tab == 2 ? static_cast<tv::EntryPage*>(f.ctlInfantFunding_22) : f.ctlInfantFunding_33;
        type(page, QLatin1String(c.column), QStringLiteral("5"));
        ASSERT_TRUE(f.bChanged);
        prompts->asked.clear();
        f.mnuFile_SaveAndCheck->trigger();
        settle();
        EXPECT_DOUBLE_EQ(scalar(QLatin1String(c.stored)).toDouble(), 5.0);
        // The box is read as well as the table, because a reload of the page during the check
        // could bring back the old figure even though the new one was stored.
        EXPECT_DOUBLE_EQ(page->numberBox(QLatin1String(c.column))->value(), 5.0);
        EXPECT_NE(QDateTime::fromString(status("LAST_EDIT_CHECK_DATE").toString(), Qt::ISODateWithMs),
                  QDateTime(QDate(2003, 12, 1), QTime(8, 0)))
            << "the form is checked";
        EXPECT_FALSE(f.bChanged);
    }
}

// The print choice, laid out alone narrower than its title, is shown as wide as its title needs
// for the title bar to show it whole, as is every dialog the prompt service shows.
TEST(InfantFundingPrintChoiceTitle, TheDialogShowsItsWholeTitle)
{
    frmInfantFundingPrintChoice choice;
    const int room = tv::titleRoom(choice);
    // If the dialog were already wide enough by itself, the width check at the end would pass
    // without the prompt service having done anything.
    ASSERT_LT(choice.sizeHint().width(), room) << "laid out alone, the dialog would cut its title";
    int shown = 0;
    // The timer fires once execDialog has its event loop running. It notes the width at which the
    // dialog is shown and then closes it; without the reject the call would wait for a user and
    // not return.
    QTimer::singleShot(0, &choice, [&] {
        shown = choice.width();
        choice.reject();
    });
    tv::WidgetPromptService().execDialog(choice);
    EXPECT_GE(shown, room);
    EXPECT_EQ(choice.windowTitle(), QStringLiteral("Infant Funding Report selection"));
}

} // namespace
