/*
 * Exercises the ROC/P screen for district 72620 in fiscal year 2003, first its entry page alone
 * and then the whole form on a test database. The page tests load gGlobalParam themselves and call
 * the page directly. The screen tests open the form for a period, drive it through clicks, typed
 * text and queued dialog answers, and then compare what the page shows with what the tables hold.
 * Two tables matter throughout: RocpLocal has a row for each pair of ROC/P and district, while
 * RocpLocalAda has the approved value that the pairs of one ROC/P share. Prompt answers must be
 * queued before the click that raises the prompt.
 */
#include "core/FormStatus.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modWinHelp.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/MaskNumBox.h"
#include "printing/PrintingTestSupport.h"
#include "printing/SingleFormPrints.h"
#include "printing/modReports.h"
#include "core/AppInfo.h"
#include "screens/rocp/RocpOwnerHeader.h"
#include "screens/rocp/ctlRocpLocal_1.h"
#include "screens/rocp/frmRocpLocal.h"
#include "shell/DataCombo.h"
#include "shell/PriorYear.h"
#include "shell/frmNewRec.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tvtest::settle;

// The context used by both fixtures: form 94 of district 72620, with ROC/P 57902 as the district's
// own. The period is the part that varies; 3 is Annual, 1 and 2 are interim periods.
clsGlobalParam localContext(int period)
{
    clsGlobalParam c = tvtest::sampleFormContext({72620, QStringLiteral("Tallyvane Union High"), period, 94,
                                                  QStringLiteral("ROCPLOCAL"),
                                                  QStringLiteral("ROC/P ADA by Participating District")});
    c.RocpId = 57902;
    return c;
}

// Keeps the page's tab order and drops disabled boxes, so comparing the result with a list checks
// both which boxes are open and the order in which Tab reaches them.
QStringList tabNames(const tv::EntryPage& page)
{
    QStringList names;
    for (QWidget* w : page.tabOrder())
        if (w->isEnabled())
            names << w->objectName();
    return names;
}

} // namespace

// The page on its own: the period rule and the owner lines.
class RocpLocalPage : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    // The tests of this fixture assign gGlobalParam, which is shared by the whole program, hence
    // the guard next to the database.
    tvtest::GlobalContextGuard guard;
};

TEST_F(RocpLocalPage, ApprovedAndArvWorksBoxesTakeInputInAnnualOnly)
{
    struct Case {
        int period;
        QStringList enabled;
    };
    const Case cases[] = {
        {1, {"txtEstAnnADA"}},
        {2, {"txtEstAnnADA"}},
        {3, {"txtArvWORKSADA", "txtEstAnnADA", "txtArvWorksADAActual"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        // A new page for each period, so a box opened or closed by one case can't decide the next.
        // The check after the loop does the opposite and reuses one page.
        ctlRocpLocal_1 page;
        gGlobalParam = localContext(c.period);
        page.SetLEAType(gGlobalParam);
        EXPECT_EQ(tabNames(page), c.enabled);
    }
    // Annual after an interim period opens them again: the rule follows the period each time.
    ctlRocpLocal_1 page;
    gGlobalParam = localContext(1);
    page.SetLEAType(gGlobalParam);
    gGlobalParam = localContext(3);
    page.SetLEAType(gGlobalParam);
    EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("ArvWORKSADA")));
}

// Values set from code must leave PropChanged silent, while typing must raise it; otherwise
// loading a record would look like an edit by the user.
TEST_F(RocpLocalPage, ValuesShowInTheFormatAndLetsRaiseNoChange)
{
    ctlRocpLocal_1 page;
    int changes = 0;
    QObject::connect(&page, &tv::EntryPage::PropChanged, [&] { ++changes; });
    page.setValue(QStringLiteral("EstAnnADA"), 1234.5);
    page.setArvWORKSADA(-12);
    // The box formats with a thousands separator and two decimals, so 1234.5 reads 1,234.50.
    EXPECT_EQ(page.numberBox(QStringLiteral("EstAnnADA"))->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(page.ArvWORKSADA(), -12.0);
    // This field was not set, and an untouched field reads as zero.
    EXPECT_EQ(page.value(QStringLiteral("ArvWorksADAActual")), 0.0);
    EXPECT_EQ(changes, 0);
    tvtest::retype(page.numberBox(QStringLiteral("EstAnnADA")), QStringLiteral("5"));
    // The exact number of signals is left open, since retyping may raise more than one.
    EXPECT_GT(changes, 0);
}

TEST_F(RocpLocalPage, OwnerLinesShowCodesAndTheOpenLeasNames)
{
    // The sample holds an older name of ROC/P 57902 in 2002; a closed ROC/P.
    db.connection().execute(
        "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, "
        "STAT_TYPE) VALUES (2003, 57, 57903, 'Old Mill ROP', 0, 6, 'CLOSED')");
    // A case gives the raw code, the code as it should be shown and the expected name. An empty
    // name means that no name is found, yet the code still has to appear: ROC/P 57903 shows its
    // number although it is closed.
    struct Case {
        const char* label;
        tv::rocp::OwnerKind kind;
        const char* code;
        const char* shownCode;
        const char* name;
    };
    using K = tv::rocp::OwnerKind;
    // The kind decides both the padding and the lookup: "7" becomes "07" as a ROC/P but stays "7"
    // as a district, and 72620 has no name when asked for as a ROC/P although a district has that
    // number.
    const Case cases[] = {
        {"one digit ROC/P", K::Rocp, "7", "07", ""},
        {"ROC/P of the report year", K::Rocp, "57902", "57902", "Cedar Valley Joint ROP"},
        {"closed ROC/P", K::Rocp, "57903", "57903", ""},
        {"district is no ROC/P", K::Rocp, "72620", "72620", ""},
        {"district unformatted", K::District, "7", "7", ""},
        {"district", K::District, "72630", "72630", "Cedarbrook Joint Unified"},
        {"county office", K::District, "10577", "10577", "Tallyvane Sample County Office of Education"},
        {"empty", K::Rocp, "", "", ""},
        {"no number", K::District, "abc", "abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QLabel code;
        // Starts with a text of its own, so the cases that expect an empty name prove that
        // showOwner clears what stood there before.
        QLabel name(QStringLiteral("before"));
        tv::rocp::showOwner(&code, &name, c.kind, QLatin1String(c.code), 2003);
        EXPECT_EQ(code.text(), QLatin1String(c.shownCode));
        EXPECT_EQ(name.text(), QLatin1String(c.name));
    }
    // In 2002 the older name is the one of the year.
    EXPECT_EQ(tv::rocp::ownerName(K::Rocp, QStringLiteral("57902"), 2002),
              QStringLiteral("Cedar Valley Regional Occupational Program"));
    // For a school the district goes along as a further argument; the other kinds above are looked
    // up without it.
    EXPECT_EQ(tv::rocp::ownerName(K::School, QStringLiteral("5730052"), 2003, QStringLiteral("72620")),
              QStringLiteral("Ridgeback High"));

    ctlRocpLocal_1 page;
    // The name depends on the year as well as on the code (57902 has another name in 2002), so the
    // year is set before the codes.
    page.setReportYear(2003);
    page.setROP(QStringLiteral("57902"));
    page.setROP_DISTRICT(QStringLiteral("72620"));
    EXPECT_EQ(page.lblROPName->text(), QStringLiteral("Cedar Valley Joint ROP"));
    EXPECT_EQ(page.lblSDName->text(), QStringLiteral("Tallyvane Union High"));
    // A null code must clear the name along with the number, or the name of the pair shown before
    // would stay on the page.
    page.setROP(QString());
    page.setROP_DISTRICT(QString());
    for (QLabel* l : {page.lblROP, page.lblROPName, page.lblSD, page.lblSDName})
        EXPECT_TRUE(l->text().isEmpty());
}

// Runs the real form against the test database. The helpers fall into two groups: open, addPair
// and type act as the user does, while status, pair, approved and count read the tables directly,
// so a test can tell a value that is only shown from one that is stored.
class RocpLocalScreen : public tvtest::ScreenFixture<frmRocpLocal> {
protected:
    frmRocpLocal& open(int period = 3) { return openScreen(localContext(period)); }

    // Fetched through m_form at each call and not kept, because some tests call open() more than
    // once.
    ctlRocpLocal_1* page() { return m_form->ctlRocpLocal_11; }

    // Add New, answering the dialog with the district of that name (empty: Cancel).
    void addPair(const QString& district)
    {
        // Queued ahead of the click below: the dialog opens during that click, and this function
        // then fills it in and closes it.
        prompts.prompts().queueDialog([district](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add || district.isEmpty())
                return int(QDialog::Rejected);
            // The ROC/P is the district's own, chosen and locked.
            EXPECT_FALSE(add->dcoRES_COUNTY_ID->isEnabled());
            EXPECT_EQ(add->dcoRES_COUNTY_ID->text(), QStringLiteral("Cedar Valley Joint ROP"));
            tv::DataCombo* picker = add->dcoRES_SCHOOL_DISTRICT_ID;
            // findText gives -1 for a name that isn't offered; the failure message then lists the
            // entries that are.
            const int index = picker->findText(district);
            EXPECT_GE(index, 0) << picker->entries().join(", ").toStdString();
            picker->setCurrentIndex(index);
            add->cmdAddNew->click();
            // Passes on the result the dialog set itself when its Add New button was clicked,
            // rather than assuming that it accepted the choice.
            return add->result();
        });
        click(m_form->cmdAddNew);
    }

    // Enters text the way a user does: focus the box, replace its text, leave it with Tab. The
    // settle() calls let pending events run, so what the page does on entering or leaving the box
    // has happened before the test goes on.
    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = page()->numberBox(column);
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    }

    // The text as displayed, with separators and with parentheses for negatives; use pair() or
    // approved() for the stored number.
    QString shown(const QString& column) { return page()->numberBox(column)->formattedText(); }

    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        return db.connection().scalar(sql, values);
    }
    // The column name is put into the SQL text because a placeholder can stand for a value but not
    // for a column. The period is bound as usual.
    QVariant status(const QString& column, int period = 3)
    {
        return scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0 AND FORM_NO = 94")
                          .arg(column),
                      {period});
    }
    // Reads one pair's row in Annual whatever period the screen was opened for, so it suits tests
    // that open period 3.
    QVariant pair(const QString& column, int district, int rop = 57902)
    {
        return scalar(QStringLiteral("SELECT %1 FROM RocpLocal WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                                     "SCHOOL_DISTRICT_ID = 72620 AND ROP = ? AND ROP_DISTRICT = ?")
                          .arg(column),
                      {rop, district});
    }
    // The approved value is keyed by ROC/P without a district, so pairs of the same ROC/P share
    // it. When there is no row the result is null, which the delete test uses to tell a removed
    // total from a zero one.
    QVariant approved(int rop = 57902)
    {
        return scalar(QStringLiteral("SELECT ArvWORKSAda FROM RocpLocalAda WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 "
                                     "AND SCHOOL_DISTRICT_ID = 72620 AND ROP = ?"),
                      {rop});
    }
    // The default condition covers district 72620 in Annual; tests pass their own condition for
    // other periods or for tables that need further columns.
    int count(const QString& table, const QString& where = QStringLiteral("FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                                                                          "SCHOOL_DISTRICT_ID = 72620"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    // The certificate number recomputed from the stored rows of the LEA in Annual.
    qint32 expectedCertificate()
    {
        // Builds its own Annual context instead of reading gGlobalParam, so the expected number
        // doesn't depend on what the screen has done to the global one.
        clsGlobalParam g = localContext(3);
        const QString lea = QStringLiteral(" WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND COUNTY_ID = 57 AND "
                                           "SCHOOL_DISTRICT_ID = 72620");
        tv::Recordset pairs = clsDataAccess().GetRecordset(QStringLiteral("SELECT * FROM RocpLocal") + lea);
        tv::Recordset totals = clsDataAccess().GetRecordset(QStringLiteral("SELECT * FROM RocpLocalAda") + lea);
        // A table without rows counts as 0 and GetGroupCertKey isn't called for it. The sort order
        // is asked for by table name, because the two tables have different columns.
        const qint32 a = pairs.recordCount() ? GetGroupCertKey(pairs, GetSortOrder(g, QStringLiteral("RocpLocal"))) : 0;
        const qint32 b =
            totals.recordCount() ? GetGroupCertKey(totals, GetSortOrder(g, QStringLiteral("RocpLocalAda"))) : 0;
        // The two keys are written as decimal text one after the other, a zero key being left out,
        // and the CRC is taken over that text. With keys 12 and 34 the text is "1234"; with 12 and
        // 0 it is "12"; with both 0 it is empty and the certificate number is 0.
        const QString text = (a ? QString::number(a) : QString()) + (b ? QString::number(b) : QString());
        return text.isEmpty() ? 0 : clsMyCRC32().GetCRC32(text);
    }
};

TEST_F(RocpLocalScreen, OpensOnTheFirstPairWithTheApprovedValueOfItsRocp)
{
    open();
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("1 of 2"));
    EXPECT_EQ(page()->lblROP->text(), QStringLiteral("57902"));
    EXPECT_EQ(page()->lblROPName->text(), QStringLiteral("Cedar Valley Joint ROP"));
    EXPECT_EQ(shown(QStringLiteral("ArvWORKSADA")), QStringLiteral("1,234.50"));
    EXPECT_FALSE(form().cmdEditCheck->isEnabled());
    // The menu lists Check/Save with its key, but the screen has no edit check.
    QAction* checkSave = form().menuItem(QStringLiteral("mnuFile_SaveAndCheck"));
    ASSERT_NE(checkSave, nullptr);
    EXPECT_TRUE(checkSave->isVisible());
    EXPECT_EQ(checkSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_FALSE(checkSave->isEnabled());
    EXPECT_TRUE(form().cmdAddNew->isEnabled());
    // The menu's Save serves a pair being added only; the button saves the pair shown.
    EXPECT_FALSE(form().menuItem(QStringLiteral("mnuFile_Save"))->isEnabled());
    EXPECT_TRUE(form().cmdRecalculate->isEnabled());
    // This prompt belongs to a screen without pairs, as the end of the delete test shows; with two
    // pairs it must stay away.
    EXPECT_FALSE(answers().wasAsked(QStringLiteral("Click Add New")));
}

// The fault: a long name ended in an ellipsis even where the lines below it stood empty, and where a
// line stood below it a screen reader read the cut text.
TEST_F(RocpLocalScreen, ALongOwnerNameWrapsWholeAndTheLinesBelowMakeRoomForIt)
{
    open();
    tvtest::expectReadable(form(), QStringLiteral("rocp_local"));
    const QString name = QStringLiteral("Tallyvane Sample County Office of Education");
    tv::rocp::showOwner(page()->lblSD, page()->lblSDName, tv::rocp::OwnerKind::District, QStringLiteral("10577"),
                        2003);
    settle();
    EXPECT_EQ(page()->lblSDName->text(), name);
    tvtest::expectReadable(form(), QStringLiteral("rocp_local_long_name"));
    // Below the ROC/P's name stands the district's line: it moves down for the name's lines.
    const int districtTop = page()->lblSDName->y();
    // The District kind is used on the ROC/P's labels on purpose: the county office is a name
    // known to be long enough to wrap, and the labels take what showOwner finds.
    tv::rocp::showOwner(page()->lblROP, page()->lblROPName, tv::rocp::OwnerKind::District, QStringLiteral("10577"),
                        2003);
    settle();
    EXPECT_EQ(page()->lblROPName->text(), name);
    // The accessible name has to hold the full text, not the text as broken into lines.
    EXPECT_EQ(page()->lblROPName->accessibleName(), name);
    EXPECT_FALSE(page()->lblROPName->geometry().intersects(page()->lblSDName->geometry()));
    EXPECT_FALSE(page()->lblROPName->geometry().intersects(page()->lblSD->geometry()));
    tvtest::expectReadable(form(), QStringLiteral("rocp_local_long_names"));
    // A name that fits takes one line again, and the lines below go back up.
    tv::rocp::showOwner(page()->lblROP, page()->lblROPName, tv::rocp::OwnerKind::District, QStringLiteral("72630"),
                        2003);
    EXPECT_EQ(page()->lblROPName->text(), QStringLiteral("Cedarbrook Joint Unified"));
    // There is no settle() after the last showOwner, so the lines must already be back in place
    // when it returns.
    EXPECT_EQ(page()->lblSDName->y(), districtTop);
}

TEST_F(RocpLocalScreen, NewPairSavesItsValuesNamesTotalAndACheckedStatus)
{
    // Frees district 72630 so that it can be added again, and leaves one pair. The row in
    // RocpLocalAda is not touched, so the approved 1,234.50 is still there for the new pair to
    // pick up.
    db.connection().execute("DELETE FROM RocpLocal WHERE PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 72620 AND "
                            "ROP_DISTRICT = 72630");
    open();
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("1 of 1"));
    addPair(QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("2 of 2"));
    EXPECT_TRUE(form().menuItem(QStringLiteral("mnuFile_Save"))->isEnabled());
    EXPECT_EQ(page()->lblSD->text(), QStringLiteral("72630"));
    // The approved value stored for the ROC/P by the first pair.
    EXPECT_EQ(shown(QStringLiteral("ArvWORKSADA")), QStringLiteral("1,234.50"));
    EXPECT_FALSE(form().cmdEditCheck->isEnabled());
    type(QStringLiteral("ArvWORKSADA"), QStringLiteral("2000"));
    // Typed in display format to check the way back: "1,234.50" must be stored as 1234.5, and
    // "(12.00)" below as -12.
    type(QStringLiteral("EstAnnADA"), QStringLiteral("1,234.50"));
    type(QStringLiteral("ArvWorksADAActual"), QStringLiteral("(12.00)"));
    click(form().cmdRecalculate);
    // A successful save asks nothing. If a prompt does come up, its text is printed with the
    // failure.
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("2 of 2"));
    EXPECT_DOUBLE_EQ(pair(QStringLiteral("EstAnnADA"), 72630).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(pair(QStringLiteral("ArvWorksADAActual"), 72630).toDouble(), -12.0);
    // The pair's row stores both owner names as they were at the save, besides the codes.
    EXPECT_EQ(pair(QStringLiteral("ROPNAME"), 72630).toString(), QStringLiteral("Cedar Valley Joint ROP"));
    EXPECT_EQ(pair(QStringLiteral("ROPDISTNAME"), 72630).toString(), QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_EQ(pair(QStringLiteral("SCHOOL_ID"), 72630).toInt(), 0);
    EXPECT_DOUBLE_EQ(approved().toDouble(), 2000.0);
    // One row still, so the save changed the ROC/P's total from 1234.5 to 2000 and did not add a
    // second one.
    EXPECT_EQ(count(QStringLiteral("RocpLocalAda")), 1);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 2);
    EXPECT_FALSE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    // The save stamps both dates with the same value and reports no errors: the screen has no edit
    // check, so a save also counts as the check.
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), expectedCertificate());
    // The other pair of the ROC/P shows the new approved value.
    EXPECT_FALSE(form().menuItem(QStringLiteral("mnuFile_Save"))->isEnabled());
    click(form().cmdMoveFirst);
    EXPECT_EQ(shown(QStringLiteral("ArvWORKSADA")), QStringLiteral("2,000.00"));
    EXPECT_FALSE(form().cmdEditCheck->isEnabled());
}

TEST_F(RocpLocalScreen, CertificateNumberOfPairsTotalsAndNothing)
{
    struct Case {
        const char* label;
        const char* prepare;
    };
    // The cases run on one database and deleted rows don't come back, so they go from the most
    // rows to none. Another order would leave the first case without its data.
    const Case cases[] = {
        {"pairs and totals", ""},
        {"pairs without totals", "DELETE FROM RocpLocalAda"},
        {"nothing", "DELETE FROM RocpLocal; DELETE FROM RocpLocalAda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each statement is run by itself. SkipEmptyParts matters for the first case: splitting an
        // empty text would otherwise give one empty statement to execute.
        for (const QString& sql : QString::fromLatin1(c.prepare).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            db.connection().execute(sql.trimmed());
        open();
        const qint32 expected = expectedCertificate();
        EXPECT_EQ(form().getRocpLocalGroupCertKey(), expected);
        // Comparing with the recomputed number alone would also pass if both sides were wrongly
        // zero, so each case also states whether zero is expected.
        if (QLatin1String(c.label) == QLatin1String("nothing"))
            EXPECT_EQ(expected, 0);
        else
            EXPECT_NE(expected, 0);
    }
}

TEST_F(RocpLocalScreen, DeletingTheLastPairOfARocpTakesItsTotalAndRecordsTheTime)
{
    // Adds a second ROC/P, 57901, with a single pair and a total of its own (44). Deleting that
    // pair leaves the ROC/P without pairs, while 57902 keeps its two.
    db.connection().execute("INSERT INTO RocpLocal (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "ROP, ROP_DISTRICT, EstAnnADA, ArvWorksADAActual, CERT_KEY) VALUES "
                            "(2003, 3, 57, 72620, 0, 57901, 72640, 5, 1, 0)");
    db.connection().execute("INSERT INTO RocpLocalAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "ROP, ArvWORKSAda, CERT_KEY) VALUES (2003, 3, 57, 72620, 0, 57901, 44, 0)");
    // The dates are set far in the past, so any stamp written by the delete differs from them.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE, LAST_EDIT_CHECK_DATE) VALUES "
                            "(2003, 3, 57, 72620, 0, 94, 3, '2001-01-01T00:00:00', '2001-01-01T00:00:00')");
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 3, 57, 72620, 0, 'ROCPLOCAL', 'n')");
    open();
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("1 of 3"));
    // Step to the pair of ROC/P 57901.
    while (page()->lblROP->text() != QStringLiteral("57901") && form().cmdMoveNext->isEnabled())
        click(form().cmdMoveNext);
    ASSERT_EQ(page()->lblROP->text(), QStringLiteral("57901"));
    EXPECT_EQ(shown(QStringLiteral("ArvWORKSADA")), QStringLiteral("44.00"));
    // Answers the question that the delete asks before it removes the pair.
    answers().queue(tv::PromptButton::Yes);
    click(form().cmdDelete);
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("1 of 2"));
    EXPECT_TRUE(approved(57901).isNull());
    // The total of 57902 must survive, since pairs of that ROC/P remain; a delete by district
    // alone would take it as well.
    EXPECT_DOUBLE_EQ(approved(57902).toDouble(), 1234.5);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 2);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), expectedCertificate());
    EXPECT_NE(status(QStringLiteral("LAST_MODIFIED_DATE")).toString(), QStringLiteral("2001-01-01T00:00:00"));
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));
    // The form's note belongs to the form as a whole and stays as long as a pair is left; it goes
    // with the last one, as checked further down.
    EXPECT_EQ(count(QStringLiteral("VELK_FORM_NOTES"),
                    QStringLiteral("SCHOOL_DISTRICT_ID = 72620 AND FORM_NAME = 'ROCPLOCAL' AND PERIOD_ID = 3")),
              1);

    // The last rows: every total and the notes go, the status row is emptied.
    for (int left = 2; left > 0; --left) {
        // Each delete asks again, so each round queues its own Yes.
        answers().queue(tv::PromptButton::Yes);
        click(form().cmdDelete);
    }
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("0 of 0"));
    EXPECT_EQ(count(QStringLiteral("RocpLocal")), 0);
    EXPECT_EQ(count(QStringLiteral("RocpLocalAda")), 0);
    EXPECT_EQ(count(QStringLiteral("VELK_FORM_NOTES"),
                    QStringLiteral("SCHOOL_DISTRICT_ID = 72620 AND FORM_NAME = 'ROCPLOCAL' AND PERIOD_ID = 3")),
              0);
    EXPECT_TRUE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Click Add New to add a new record")));
    // Either way of closing the page satisfies this: the page disabled as a whole, or none of its
    // fields enabled.
    EXPECT_FALSE(page()->isEnabled() && page()->hasEnabledField());
    // Other periods keep theirs.
    EXPECT_EQ(count(QStringLiteral("RocpLocalAda"), QStringLiteral("SCHOOL_DISTRICT_ID = 72620 AND PERIOD_ID = 2")), 1);
}

TEST_F(RocpLocalScreen, RefusedTotalLeavesTablesStatusAndEntriesAsTheyWere)
{
    // Makes the database refuse the update of the total alone. The approved row already exists for
    // 57902, so saving a changed value runs into the trigger.
    db.connection().execute("CREATE TRIGGER refuse_total BEFORE UPDATE ON RocpLocalAda "
                            "BEGIN SELECT RAISE(ABORT, 'total refused'); END");
    open();
    // Read before the edit, to be compared after the failed save.
    const QVariant modified = status(QStringLiteral("LAST_MODIFIED_DATE"));
    const QVariant certificate = status(QStringLiteral("CERTIFICATE_NUMBER"));
    type(QStringLiteral("EstAnnADA"), QStringLiteral("777"));
    type(QStringLiteral("ArvWORKSADA"), QStringLiteral("9"));
    // The failed save reports the database's message, and Cancel answers that prompt.
    answers().queue(tv::PromptButton::Cancel);
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("total refused")));
    // The trigger doesn't guard RocpLocal, so the old 412.75 shows that a pair isn't stored
    // without its total.
    EXPECT_DOUBLE_EQ(pair(QStringLiteral("EstAnnADA"), 72620).toDouble(), 412.75);
    EXPECT_DOUBLE_EQ(approved().toDouble(), 1234.5);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")), modified);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")), certificate);
    EXPECT_EQ(shown(QStringLiteral("EstAnnADA")), QStringLiteral("777.00"));
    EXPECT_EQ(shown(QStringLiteral("ArvWORKSADA")), QStringLiteral("9.00"));
    // The typed values stay on the page and still count as unsaved, so the user can try again
    // without typing them anew.
    EXPECT_TRUE(form().bChanged);
}

TEST_F(RocpLocalScreen, InterimPeriodOpensOnlyTheDistrictAda)
{
    // The same period rule as in the page test, here reached through the whole form.
    open(1);
    EXPECT_EQ(tabNames(*page()), QStringList{QStringLiteral("txtEstAnnADA")});
}

TEST_F(RocpLocalScreen, PrintShowsEveryPairAlsoOneWithoutItsTotal)
{
    // The report is compared with a stored golden copy, so the clock must give the same time on
    // each run.
    tvtest::FixedReportClock clock;
    tv::printing::registerSingleFormPrints();
    ModeText.clear();
    // This pair has no row in RocpLocalAda, so a report that joined the two tables strictly would
    // drop it.
    db.connection().execute("INSERT INTO RocpLocal (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "ROP, ROP_DISTRICT, ROPNAME, ROPDISTNAME, EstAnnADA, ArvWorksADAActual, CERT_KEY) VALUES "
                            "(2003, 3, 57, 72620, 0, 57901, 72640, 'Tallyvane County ROP', 'Millrace Valley Unified', "
                            "-12, 2.5, 0)");
    // A known certificate number is written as an integer; the report prints the same value as
    // eight hex digits, 1A2B3C4D.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) "
                            "VALUES (2003, 3, 57, 72620, 0, 94, 3, ?, '2004-01-15T10:00:00')",
                            {0x1A2B3C4D});
    open();
    tvtest::CapturedReports captured;
    form().mnuFile_Print_Click();
    settle();
    // Must stop the test when nothing was captured, since front() on an empty list is undefined.
    ASSERT_EQ(captured.runs.size(), 1u);
    const tv::report::PageModel& m = captured.runs.front().model;
    // Three pairs fill three pages: two of ROC/P 57902, both with its approved 1,234.50, and one
    // for the pair added above, where -12 prints as (12.00) and the other ROC/P's total must not
    // appear.
    EXPECT_EQ(m.pageCount(), 3);
    EXPECT_EQ(m.pagesWithText(QStringLiteral("1,234.50")).size(), 2);
    const QList<int> lone = m.pagesWithText(QStringLiteral("Tallyvane County ROP"));
    ASSERT_EQ(lone.size(), 1);
    EXPECT_TRUE(m.hasText(lone.front(), QStringLiteral("(12.00)")));
    EXPECT_FALSE(m.hasText(lone.front(), QStringLiteral("1,234.50")));
    EXPECT_TRUE(m.hasText(1, QStringLiteral("Certificate Number: 1A2B3C4D")));
    EXPECT_TRUE(m.hasText(1, QStringLiteral("Page 1 of 3")));
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/rocp/golden"), QStringLiteral("rptRocpLocal"));
}

TEST_F(RocpLocalScreen, APairWhoseRocpHasNoTotalShowsZeroApprovedAda)
{
    // The sample data for period 1 already has a pair of ROC/P 57901 without a total, so nothing
    // is inserted here.
    open(1);
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("1 of 3"));
    while (page()->lblROP->text() != QStringLiteral("57901") && form().cmdMoveNext->isEnabled())
        click(form().cmdMoveNext);
    ASSERT_EQ(page()->lblROPName->text(), QStringLiteral("Tallyvane County ROP"));
    // The missing total must read as zero and not keep the value of the pair shown before, while
    // the pair's own figure still appears.
    EXPECT_EQ(shown(QStringLiteral("ArvWORKSADA")), QStringLiteral("0.00"));
    EXPECT_EQ(shown(QStringLiteral("EstAnnADA")), QStringLiteral("8.50"));
}

TEST_F(RocpLocalScreen, HelpTopicFollowsTheUsersGroup)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    open();
    form().mnuHelp_Help_Click();
    // Changed while the form is open: the second click must open another topic, so the group is
    // read at each click and not once at opening.
    gGlobalParam.UserGroup = 2;
    form().mnuHelp_Help_Click();
    EXPECT_EQ(help.opened, tvtest::HelpCapture::topics({104, 68}));
}

TEST_F(RocpLocalScreen, CancelledAddNewGoesBackToThePairShownBefore)
{
    // Makes room for the pair that is added and then cancelled, and leaves the pair of district
    // 72620 as the one to go back to.
    db.connection().execute("DELETE FROM RocpLocal WHERE PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 72620 AND "
                            "ROP_DISTRICT = 72630");
    open();
    addPair(QStringLiteral("Cedarbrook Joint Unified"));
    ASSERT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("2 of 2"));
    click(form().cmdCancel);
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("1 of 1"));
    EXPECT_EQ(page()->lblSD->text(), QStringLiteral("72620"));
    EXPECT_EQ(shown(QStringLiteral("EstAnnADA")), QStringLiteral("412.75"));
    // A save afterwards updates that pair and adds none.
    type(QStringLiteral("EstAnnADA"), QStringLiteral("400"));
    // After a cancel the form must have left its adding state; otherwise this save would insert a
    // second row, which the count below would reveal.
    click(form().cmdRecalculate);
    EXPECT_EQ(count(QStringLiteral("RocpLocal")), 1);
    EXPECT_DOUBLE_EQ(pair(QStringLiteral("EstAnnADA"), 72620).toDouble(), 400.0);
}

TEST_F(RocpLocalScreen, CancelWithAPairShownTabsOnIntoThePagesFirstOpenBox)
{
    // Two Tabs from Cancel pass Close and enter the page, which hands the focus to its first open box.
    const struct {
        int period;
        const char* edited;
        const char* focused;
    } cases[] = {{3, "EstAnnADA", "ArvWORKSADA"}, {1, "EstAnnADA", "EstAnnADA"}};
    // Annual tells the first open box from the edited one: EstAnnADA is changed, yet the focus
    // must land on ArvWORKSADA. In period 1 EstAnnADA is the only open box, so both are the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        open(c.period);
        ASSERT_TRUE(form().rowPosition()->text().trimmed().startsWith(QStringLiteral("1 of")));
        // Taken before typing, because Cancel has to bring back exactly this text in place of 999.
        const QString before = shown(QLatin1String(c.edited));
        type(QLatin1String(c.edited), QStringLiteral("999"));
        click(form().cmdCancel);
        EXPECT_EQ(shown(QLatin1String(c.edited)), before);
        EXPECT_EQ(QApplication::focusWidget(), page()->numberBox(QLatin1String(c.focused)));
    }
}
