/*
 * Closes and resets forms on a test database and checks the certificate key, the status row, the
 * data rows and the calls made to the main window. RecordingMainWindow stands in for the real
 * window and writes down each notification in order. tv::OnFormClose counts and keys the rows and
 * writes the status; tv::ValidateDeleteFormStatus replaces the status row and may delete the data
 * rows. Both work from a context given to them, while gGlobalParam holds a second one that SetUp
 * makes equal at first.
 */
#include "core/FormClose.h"
#include "core/MainWindowLink.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Puts its notifications into one list, so a single comparison checks which calls came, with what
// arguments and in what order.
class RecordingMainWindow : public tv::MainWindowLink {
public:
    void refreshForms(const QList<int>& forms, const QString& category) override
    {
        // Only the first form number is kept. An empty list leaves nothing before the bar, so
        // "refreshForms(|A)" means no particular forms and category A.
        calls << QStringLiteral("refreshForms(%1|%2)").arg(forms.isEmpty() ? QString() : QString::number(forms[0]), category);
    }
    void refresh_dgForms() override { calls << "refresh_dgForms"; }
    void RefreshLEAs() override { calls << "RefreshLEAs"; }
    void setMainEnabled(bool enabled) override { calls << (enabled ? "enabled" : "disabled"); }
    void restoreLeaRow() override { calls << "restoreLeaRow"; }
    bool coeAttendanceChecked() const override { return true; }
    bool charterAttendanceChecked() const override { return false; }
    QStringList calls;
};

class FormCloseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gGlobalParam = ctx;
        tv::MainWindowLink::set(&main);
    }
    // The link holds a pointer to a member of this fixture, so it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { tv::MainWindowLink::set(nullptr); }
    tv::Connection& c() { return db.connection(); }
    // Names only the LEA key columns, so CERT_KEY is not given a value here and closing has to
    // supply it.
    void addRow() { c().execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 2, 57, 72630, 0)"); }
    tv::Recordset status() { return c().query("SELECT * FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND SCHOOL_DISTRICT_ID = 72630"); }

    tvtest::GlobalContextGuard guard;
    tvtest::TestDatabase db;
    RecordingMainWindow main;
    clsGlobalParam ctx = tvtest::sampleDistrictContext();
};

TEST_F(FormCloseTest, GroupKeyFollowsTheGivenOrderAndRefusesUnkeyedRows)
{
    tv::FieldInfo key;
    key.name = "CERT_KEY";
    tv::Recordset rows({key});
    // No rows give key 0, the same number the status row carries for an emptied form.
    EXPECT_EQ(tv::genFormCertKey(rows), 0);
    rows.appendStoredRow({-5});
    rows.appendStoredRow({17});
    const qint32 forward = tv::genFormCertKey(rows);
    tv::Recordset reversed({key});
    reversed.appendStoredRow({17});
    reversed.appendStoredRow({-5});
    // The same two keys, -5 and 17, in the other order must give another result, so a plain sum
    // would not do. Callers therefore have to pass rows in an agreed order.
    EXPECT_NE(tv::genFormCertKey(reversed), forward);
    // A row without a key is an error, not a zero; otherwise a group could be certified with one
    // of its rows left out.
    reversed.appendStoredRow({QVariant()});
    EXPECT_THROW(tv::genFormCertKey(reversed), tv::DbError);
}

TEST_F(FormCloseTest, ClosingKeysTheRowsAndWritesTheStatus)
{
    addRow();
    tv::OnFormClose(ctx);
    const QVariant key = c().scalar("SELECT CERT_KEY FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72630");
    ASSERT_FALSE(key.isNull());
    EXPECT_EQ(ctx.NumRecord, 1);
    EXPECT_NE(ctx.CertKey, 0);
    tv::Recordset rs = status();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("CERTIFICATE_NUMBER").toInt(), ctx.CertKey);
    // The window is enabled again before the lists are refreshed, and the comparison fails if the
    // two change places.
    EXPECT_EQ(main.calls, (QStringList{"enabled", "refreshForms(|A)"}));

    // After the last row went, the status row stays with record count 0 and key 0.
    c().execute("DELETE FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72630");
    tv::OnFormClose(ctx);
    rs = status();
    EXPECT_EQ(rs.value("NUM_RECORD").toInt(), 0);
    EXPECT_EQ(rs.value("CERTIFICATE_NUMBER").toInt(), 0);
}

TEST_F(FormCloseTest, ClosingCertifiesTheRowsInTheOrderASaveTakes)
{
    // Grades whose bytes order otherwise than a certificate takes them: "A" and "a" are one
    // grade to the order until every key has been compared. The fault: closing took them by bytes.
    for (const char* grade : {"b", "A", "a", "B", "#"})
        c().execute("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) "
                    "VALUES (2003, 2, 57, 72630, 0, ?, 0, 20, 1, 1)",
                    {QString::fromLatin1(grade)});
    // The sample context is set up for form 21, so the form's name and number have to be changed
    // together.
    ctx.formname = "BRL_SD_CSP_NEW";
    ctx.FormNo = 24;
    tv::OnFormClose(ctx);
    // A district's user closes the form for the district and its schools.
    const tv::StoredGroupKey stored = tv::storedGroupCertKey(
        c(), "BRL_SD_CSP_NEW", {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID"}, {2003, 2, 57, 72630});
    // The expected key is worked out from the stored rows without SCHOOL_ID in the group, as
    // closing covers the whole district. By bytes the five grades would run # A B a b; an order
    // that ignores case puts both As before both Bs. As the key depends on order, the two sides
    // agree only if they sort alike.
    EXPECT_EQ(ctx.NumRecord, stored.rows);
    EXPECT_EQ(tv::certificateNumberText(ctx.CertKey), tv::certificateNumberText(stored.key));
}

TEST_F(FormCloseTest, ResetReplacesTheStatusRowAndMarksTheFormsOwnLea)
{
    addRow();
    c().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                "FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, PY_REASON_CODE) VALUES (2003, 2, 57, 72630, 0, 21, 4, 'Yes', 2)");
    c().execute("UPDATE qor_leas SET PY_LEA_CORRECTED = 'Yes' WHERE SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0");
    gGlobalParam.DistrictID = 72610;  // the LEA grid may show another LEA; the form's LEA counts
    tv::ValidateDeleteFormStatus(ctx);

    EXPECT_EQ(c().scalar("SELECT count(*) FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72630").toInt(), 0);  // never saved: leftovers go
    tv::Recordset rs = status();
    ASSERT_EQ(rs.recordCount(), 1);
    // The old row held 4, so a null shows that the row was replaced and not just updated in its
    // correction columns.
    EXPECT_TRUE(rs.value("NUM_RECORD").isNull());
    EXPECT_EQ(rs.value("PY_FORMS_CORRECTED").toString(), "No");
    EXPECT_EQ(c().scalar("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 "
                         "AND LEA_TYPE = 3")
                  .toString(),
              "No");
    // The LEA list is refreshed first and the form grid last; the order is part of the check.
    EXPECT_EQ(main.calls, (QStringList{"RefreshLEAs", "refreshForms(|A)", "refresh_dgForms"}));
}

TEST_F(FormCloseTest, ResetKeepsTheRowsOfASavedFormAndAddsNoStatusRow)
{
    addRow();
    tv::ValidateDeleteFormStatus(ctx);  // no status row: nothing inserted
    EXPECT_EQ(status().recordCount(), 0);
    // LAST_MODIFIED_DATE is what sets this row apart as a saved form; the test above leaves it out
    // and loses its data rows.
    c().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                "FORM_NO, LAST_MODIFIED_DATE) VALUES (2003, 2, 57, 72630, 0, 21, '2004-01-01T00:00:00')");
    tv::ValidateDeleteFormStatus(ctx);
    // One row was added and none since, so neither reset deleted it: not the one without a status
    // row, nor the one on a saved form. Only the status is cleared.
    EXPECT_EQ(c().scalar("SELECT count(*) FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72630").toInt(), 1);
    EXPECT_TRUE(status().value("LAST_MODIFIED_DATE").isNull());
}

} // namespace
