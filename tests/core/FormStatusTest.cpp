/*
 * Follows a form's row in LEA_FORMS_STATUS through save, edit check, delete, open and close, and
 * covers the helpers around it: form notes, look-ups, the where clause, the infant unit comparison
 * and the zero date. Most tests set counts, key and dates in ctx with saved(), call one of the
 * status writers, and read the row back through statusRows(). The writers work from ctx and the
 * open database, and the form number is also held in gGlobalParam, so a test for another form sets
 * both. The last test changes the process time zone and must restore it.
 */
#include "core/FormNotes.h"
#include "core/FormStatus.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <ctime>

using tv::zeroDate;

namespace {

class FormStatusTest : public ::testing::Test {
protected:
    // Form 21 is the default here; tests for other forms change this and ctx.FormNo together.
    void SetUp() override { gGlobalParam.FormNo = 21; }

    tv::Recordset statusRows(int formNo = 21)
    {
        // The context's district only: the sample holds status rows of other districts.
        return db.connection().query("SELECT * FROM LEA_FORMS_STATUS WHERE FORM_NO = ? AND SCHOOL_DISTRICT_ID = ? "
                                     "ORDER BY SCHOOL_ID",
                                     {formNo, ctx.DistrictID});
    }

    // Puts into ctx what a save would leave there. Nothing reaches the database until a status
    // writer is called. The count is narrowed to 16 bits, so keep it below 32768.
    void saved(int records, qint32 certKey, const QDateTime& when)
    {
        ctx.NumRecord = qint16(records);
        ctx.CertKey = certKey;
        ctx.LastModifiedDate = when;
    }

    tvtest::GlobalContextGuard guard;
    tvtest::TestDatabase db;
    clsGlobalParam ctx = tvtest::sampleDistrictContext();
    // Two moments a day apart, so that a date read back tells which write it came from.
    const QDateTime t1{QDate(2004, 1, 10), QTime(9, 0)};
    const QDateTime t2{QDate(2004, 1, 11), QTime(9, 0)};
};

TEST_F(FormStatusTest, FirstSaveAddsTheRowAndACheckStampsItsDate)
{
    saved(1, -1234567, t1);
    // With false this is a plain save, which must not set the edit check date; with true, as
    // below, it records a check as well.
    tv::UpdateCOEFormsStatus(ctx, false);
    tv::Recordset rs = statusRows();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("PY_REASON_CODE").toInt(), 0);
    EXPECT_EQ(rs.value("PY_FORMS_CORRECTED").toString(), "No");
    EXPECT_EQ(rs.value("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(rs.value("CERTIFICATE_NUMBER").toLongLong(), -1234567);  // stored signed, never as text
    EXPECT_EQ(rs.value("LAST_MODIFIED_DATE").toDateTime(), t1);
    EXPECT_TRUE(rs.value("LAST_EDIT_CHECK_DATE").isNull());

    ctx.NumError = 2;
    ctx.NumWarning = 1;
    ctx.EditCheckDate = t2;
    ctx.LastModifiedDate = t2;
    tv::UpdateCOEFormsStatus(ctx, true);
    rs = statusRows();
    // The second write finds the row of the first by its LEA and form, so there is still one row.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("LAST_EDIT_CHECK_DATE").toDateTime(), t2);
    EXPECT_EQ(rs.value("NUM_ERROR").toInt(), 2);

    // A plain save afterwards leaves the check date behind the change date: changed, not checked.
    const QDateTime t3 = t2.addSecs(60);
    ctx.LastModifiedDate = t3;
    tv::UpdateCOEFormsStatus(ctx, false);
    rs = statusRows();
    EXPECT_EQ(rs.value("LAST_EDIT_CHECK_DATE").toDateTime(), t2);
    EXPECT_EQ(rs.value("LAST_MODIFIED_DATE").toDateTime(), t3);
}

TEST_F(FormStatusTest, SaveKeepsARecordedCorrection)
{
    saved(1, 5, t1);
    tv::UpdateCOEFormsStatus(ctx, false);
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 3, "
                            "PY_CORRECTION_NOTE = 'late data' WHERE SCHOOL_DISTRICT_ID = 72630");
    // New counts, key and date show that the save does rewrite the row, while the three correction
    // columns keep what was put there by hand.
    saved(2, 6, t2);
    tv::UpdateCOEFormsStatus(ctx, false);
    tv::Recordset rs = statusRows();
    EXPECT_EQ(rs.value("PY_FORMS_CORRECTED").toString(), "Yes");
    EXPECT_EQ(rs.value("PY_REASON_CODE").toInt(), 3);
    EXPECT_EQ(rs.value("PY_CORRECTION_NOTE").toString(), "late data");
    EXPECT_EQ(rs.value("NUM_RECORD").toInt(), 2);
}

// A reason code an earlier import stored, which no correction reason has: each status writer
// gives a form never corrected the code of none, so that its certification export travels, and a
// correction keeps its own, to be chosen again.
TEST_F(FormStatusTest, EachStatusWriteClearsAReasonCodeNoListHoldsOnAFormNeverCorrected)
{
    // One stored pair of correction mark and reason code, and the code expected after a status
    // write. With "No" or an empty mark, -1, 0.5, 'x' and 7 become 0, while 3 stays. With "Yes"
    // even -1 stays as it is.
    struct Case {
        const char* corrected;
        // Put into the statement as written, not bound, so that 0.5, 'x' and NULL reach the column
        // as a number, a text and a null.
        const char* code;  // as SQL
        const char* after;
    };
    const Case cases[] = {{"No", "-1", "0"},   {"No", "0.5", "0"},   {"No", "'x'", "0"},     {"No", "7", "0"},
                          {"", "-1", "0"},     {"No", "3", "3"},     {"No", "3.0", "3"},     {"No", "NULL", "-"},
                          {"Yes", "-1", "-1"}, {"Yes", "2", "2"}};
    // Saving and closing have separate writers, and the rule has to hold in both, so the whole
    // table of cases is run through each.
    for (const bool formClose : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.corrected) + " " + k.code + (formClose ? " (form close)" : " (save)"));
            saved(1, 5, t1);
            // Makes sure there is a row to update. Later rounds reuse it, which is harmless
            // because the update below sets both columns again.
            tv::UpdateCOEFormsStatus(ctx, false);
            db.connection().execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = ?, PY_REASON_CODE = "
                                                   "%1 WHERE SCHOOL_DISTRICT_ID = 72630 AND FORM_NO = 21")
                                        .arg(k.code),
                                    {k.corrected});
            saved(2, 6, t2);
            if (formClose)
                tv::UpdateFormStatus(ctx);
            else
                tv::UpdateCOEFormsStatus(ctx, true);
            // Read as text so that 3 and 3.0 can be told apart: the "3.0" case must come back as
            // "3". A null would compare as nothing, so it is shown as "-".
            EXPECT_EQ(db.connection()
                          .scalar("SELECT coalesce(CAST(PY_REASON_CODE AS TEXT), '-') FROM LEA_FORMS_STATUS WHERE "
                                  "SCHOOL_DISTRICT_ID = 72630 AND FORM_NO = 21")
                          .toString()
                          .toStdString(),
                      k.after);
        }
    }
}

TEST_F(FormStatusTest, SmallSchoolFormsKeepTheirStatusOnTheDistrictRow)
{
    // The same two saves for two schools are made on a form of each kind. Form 111 folds them into
    // the district's row, with school 0; form 21 keeps one row for each school.
    for (int form : {111, 21}) {
        gGlobalParam.FormNo = form;
        ctx.FormNo = form;
        ctx.SchoolId = 5730045;
        saved(1, 1, t1);
        tv::UpdateCOEFormsStatus(ctx, false);
        ctx.SchoolId = 5730060;
        saved(2, 2, t2);
        tv::UpdateCOEFormsStatus(ctx, false);
        tv::Recordset rs = statusRows(form);
        if (form == 111) {
            ASSERT_EQ(rs.recordCount(), 1);
            EXPECT_EQ(rs.value("SCHOOL_ID").toInt(), 0);
            // The later save replaces the earlier count: 2, not 1 + 2.
            EXPECT_EQ(rs.value("NUM_RECORD").toInt(), 2);
        } else {
            EXPECT_EQ(rs.recordCount(), 2);  // another school is another row
        }
    }
}

TEST_F(FormStatusTest, DeleteEmptiesOrRekeysTheRowButNeverAddsOne)
{
    // Run before a status row exists, so that an insert by this writer would show up as a count of
    // 1.
    tv::UpdateSetCOEFormsStatus(ctx, true);
    EXPECT_EQ(statusRows().recordCount(), 0);

    saved(3, 77, t1);
    ctx.EditCheckDate = t1;
    tv::UpdateCOEFormsStatus(ctx, true);
    // Fills in columns that the save leaves alone, so that the checks below can tell a kept value
    // from one that was never there.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_EXPORT_DATE = ?, LAST_IMPORT_DATE = ?, "
                            "PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 2, NUM_ERROR = 1 WHERE SCHOOL_DISTRICT_ID = 72630",
                            {t1, t1});

    saved(2, 88, t2);
    // With false some rows are left after the delete: key, count and change date move on to 88, 2
    // and t2, while the error count and the correction stay.
    tv::UpdateSetCOEFormsStatus(ctx, false);
    tv::Recordset rs = statusRows();
    EXPECT_EQ(rs.value("CERTIFICATE_NUMBER").toInt(), 88);
    EXPECT_EQ(rs.value("NUM_RECORD").toInt(), 2);
    EXPECT_EQ(rs.value("LAST_MODIFIED_DATE").toDateTime(), t2);
    EXPECT_EQ(rs.value("NUM_ERROR").toInt(), 1);
    EXPECT_EQ(rs.value("PY_FORMS_CORRECTED").toString(), "Yes");

    // With true the last row has gone, so the row is emptied but not removed.
    tv::UpdateSetCOEFormsStatus(ctx, true);
    rs = statusRows();
    ASSERT_EQ(rs.recordCount(), 1);
    for (const char* col : {"CERTIFICATE_NUMBER", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE",
                            "LAST_EXPORT_DATE", "LAST_MODIFIED_DATE", "LAST_IMPORT_DATE", "PY_CORRECTION_NOTE"})
        EXPECT_TRUE(rs.value(col).isNull()) << col;
    // These two go back to their starting values, "No" and 0, and not to null like the columns
    // above.
    EXPECT_EQ(rs.value("PY_FORMS_CORRECTED").toString(), "No");
    EXPECT_EQ(rs.value("PY_REASON_CODE").toInt(), 0);
}

TEST_F(FormStatusTest, StatusWriteShareTheActionsTransaction)
{
    {
        // The transaction ends uncommitted at the closing brace and is rolled back there. The
        // status row vanishes with it only if the writer uses this connection and does not commit
        // by itself.
        tv::Transaction tx(db.connection());
        saved(1, 1, t1);
        tv::UpdateCOEFormsStatus(ctx, false);
        // no commit: the save failed later, so the status row must not claim it
    }
    EXPECT_EQ(statusRows().recordCount(), 0);
}

TEST_F(FormStatusTest, NotesAreDeletedForExactlyOneFormAndLea)
{
    tv::Connection& c = db.connection();
    // There is no column list, so the values go in table order: year, period, county, district,
    // school, form name, note.
    const char* insert = "INSERT INTO VELK_FORM_NOTES VALUES (?, ?, ?, ?, ?, ?, 'n')";
    c.execute(insert, {2003, 2, 57, 72630, 0, "ATT_SD"});
    c.execute(insert, {2003, 1, 57, 72630, 0, "ATT_SD"});       // other period
    c.execute(insert, {2003, 2, 57, 72620, 0, "ATT_SD"});       // other district
    c.execute(insert, {2003, 2, 57, 72630, 0, "ATT_SD_SUPP"});  // other form
    // The sample's own notes count among the others.
    const int before = c.scalar("SELECT count(*) FROM VELK_FORM_NOTES").toInt();
    // The order of arguments differs from the inserts above: year, district, county, school, form,
    // period. Most are plain integers, so the compiler would not notice two of them swapped.
    tv::VelkNotesDeletion(2003, 72630, 57, 0, "ATT_SD", 2);
    // One fewer than before means that the three near misses, each differing in a single part of
    // the key, were left alone.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM VELK_FORM_NOTES").toInt(), before - 1);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM VELK_FORM_NOTES WHERE Period_ID = 2 AND School_District_ID = 72630 "
                       "AND FOrm_Name = 'ATT_SD'")
                  .toInt(),
              0);
}

// A note is read and filed on the connection it is given: a second database's note stays in that
// file, and the program's own database neither shows nor takes it.
TEST_F(FormStatusTest, ANoteIsFiledAndReadOnTheConnectionGiven)
{
    // Declared before the connection, so the connection is destroyed first; some platforms refuse
    // to delete a folder while a file in it is open.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("other.mdb"));
    ASSERT_TRUE(QFile::copy(db.path(), copy));
    tv::Connection other(copy);
    other.open();
    const tv::FormNoteKey key{2003, 2, 57, 72630, 0, QStringLiteral("ATT_SD")};
    // The sample may hold a note under this key, so the program's database is compared with its
    // own earlier state and not with an empty text.
    const QString before = tv::storedFormNote(db.connection(), key);
    // Filed before under another spelling of the form's name: the new note takes its place.
    other.execute("INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72630, 0, 'att_sd', 'old')");
    tv::saveFormNote(other, key, QStringLiteral("filed in the other file"));
    EXPECT_EQ(tv::storedFormNote(other, key), QStringLiteral("filed in the other file"));
    EXPECT_EQ(tv::storedFormNote(db.connection(), key), before);
    tv::deleteFormNote(other, key);
    // A key without a note reads as an empty string, not as an error.
    EXPECT_EQ(tv::storedFormNote(other, key), QString());
    EXPECT_EQ(tv::storedFormNote(db.connection(), key), before);
}

TEST_F(FormStatusTest, LookUps)
{
    // The name is matched without regard to case: the form is stored as ATT_SD.
    EXPECT_EQ(tv::getFormDetails("att_sd"), 21);
    EXPECT_THROW(tv::getFormDetails("x' OR '1'='1"), tv::DbError);
    // getSchoolList takes no context and reads the LEA from the global one, which has to be filled
    // first.
    gGlobalParam = ctx;
    // A known form without schools gives an empty set, while a text that is not a single form name
    // throws.
    EXPECT_EQ(tv::getSchoolList("ATT_SD").recordCount(), 0);
    EXPECT_THROW(tv::getSchoolList("ATT_SD b, qor_leas"), tv::DbError);
}

TEST_F(FormStatusTest, OpeningReadsCountsAndDatesWithNullsAsZero)
{
    clsGlobalParam open = ctx;
    // A stale count, as from a form opened before. There is no status row yet, so opening has to
    // set it to 0 and not leave it.
    open.NumRecord = 9;
    tv::OnFormOpen(open);
    EXPECT_EQ(open.NumRecord, 0);
    EXPECT_EQ(open.LastModifiedDate, zeroDate());

    saved(4, 1, t1);
    tv::UpdateCOEFormsStatus(ctx, false);
    // One count is null and the other is not, so the test shows that a null becomes 0 without
    // disturbing its neighbour.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = NULL, NUM_WARNING = 3 WHERE SCHOOL_DISTRICT_ID = 72630");
    tv::OnFormOpen(open);
    EXPECT_EQ(open.NumRecord, 4);
    EXPECT_EQ(open.NumError, 0);
    EXPECT_EQ(open.NumWarning, 3);
    EXPECT_EQ(open.LastModifiedDate, t1);
    EXPECT_EQ(open.EditCheckDate, zeroDate());
}

TEST_F(FormStatusTest, FormCloseWriterStoresOnlyRealDates)
{
    ctx.FormNo = 24;
    gGlobalParam.FormNo = 24;
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 24");  // the writer adds the row
    saved(2, 42, t1);
    ctx.EditCheckDate = t1;
    tv::UpdateFormStatus(ctx);
    tv::Recordset rs = statusRows(24);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("LAST_EDIT_CHECK_DATE").toDateTime(), t1);
    EXPECT_TRUE(rs.value("PY_FORMS_CORRECTED").isNull());  // left to the table's defaults

    // Zero counts are real values and are written; zero dates stand for no date and are skipped.
    // The row therefore ends with 0 records and key 0 but still has t1 as its change date.
    saved(0, 0, zeroDate());
    ctx.EditCheckDate = zeroDate();
    tv::UpdateFormStatus(ctx);
    rs = statusRows(24);
    EXPECT_EQ(rs.value("NUM_RECORD").toInt(), 0);
    EXPECT_EQ(rs.value("CERTIFICATE_NUMBER").toInt(), 0);
    EXPECT_EQ(rs.value("LAST_MODIFIED_DATE").toDateTime(), t1);
}

// A pair of logon group and current user group, with the exact clause expected for it.
struct WhereCase {
    int logon, user;
    QString expected;
};

TEST(GetWhereClauseTest, TermsFollowTheLogonKind)
{
    // The logon group decides first how narrow the clause is. Logon groups 2 and 7 stop at the
    // county, even for 7/4, where the user group is 4. Logon group 3 adds the district, and also
    // the school when the user group is 4; 4/4 goes down to the school as well.
    for (const WhereCase& c :
         {WhereCase{2, 3, " WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ?"},
          WhereCase{7, 4, " WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ?"},
          WhereCase{3, 3, " WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"},
          WhereCase{3, 4, " WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                          "AND SCHOOL_ID = ?"},
          WhereCase{4, 4, " WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                          "AND SCHOOL_ID = ?"}}) {
        clsGlobalParam ctx;
        ctx.LogonUserGroup = c.logon;
        ctx.UserGroup = c.user;
        QVariantList params;
        EXPECT_EQ(tv::GetWhereClause(ctx, params), c.expected) << c.logon << "/" << c.user;
        // The values are bound by position, so each question mark needs exactly one: three for
        // 2/3, four for 3/3, five for 3/4.
        EXPECT_EQ(params.size(), c.expected.count('?'));
    }
}

TEST(InfantUnitsTest, JustificationPageFollowsDifferingUnits)
{
    // Allotted and operated units for three of the four pairs, and whether they count as
    // different. The SDC2 pair is 0 and 0 in each case, so it never decides the result.
    struct Case {
        QVariant sdc1a, sdc1o, rsA, rsO, disA, disO;
        bool differs;
    };
    const QVariant null;
    // In the third case null against 3 is not a difference. The fourth has the same null but also
    // 1 against 2, and is true: a null leaves out its own pair, not the whole comparison.
    for (const Case& c : {Case{1, 1, 2, 2, 3, 3, false}, Case{1, 1, 2, 3, 3, 3, true}, Case{1, 1, 2, 2, null, 3, false},
                          Case{1, 2, 2, 2, null, 3, true}}) {
        tv::Recordset rs = tvtest::makeRecordset({"InAllocSDC1", "InOpSDC1", "InAllocSDC2", "InOpSDC2", "InAllocRs",
                                                  "InOpRs", "InAllocDIS", "InOpDIS"},
                                                 tv::FieldType::Double);
        rs.appendStoredRow({c.sdc1a, c.sdc1o, 0, 0, c.rsA, c.rsO, c.disA, c.disO});
        rs.moveFirst();
        // The function returns true when units differ, which its name does not suggest; callers
        // should read true as "the justification page is needed".
        EXPECT_EQ(tv::bTab4CheckPassed(rs), c.differs);
    }
}

} // namespace

// The zero date is told without reckoning most moments in the local zone: held against the
// comparison with the local zero moment over drawn moments of every kind of time, near the zero
// date and far from it, in local zones on either side of UTC.
TEST(ZeroDateTest, IsToldAsTheComparisonWithTheLocalZeroMomentTellsIt)
{
    const QByteArray zoneBefore = qgetenv("TZ");
    // qgetenv returns an empty array both for an unset variable and for an empty one, so this is
    // asked separately for the clean-up at the end.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // A fixed start gives the same moments in each run, so a failure can be repeated.
    quint64 state = 20260;
    const auto below = [&state](int n) {
        // A linear congruential step; unsigned overflow wraps, which is its modulus. The low bits
        // of such a generator repeat quickly, so the result is taken from the high 31. It lies
        // between 0 and n - 1, so n must be above 0.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state >> 33) % quint64(n));
    };
    const QList<QTimeZone> zones{QTimeZone("Pacific/Kiritimati"), QTimeZone("Pacific/Pago_Pago"),
                                 QTimeZone("America/New_York"), QTimeZone("Asia/Kolkata")};
    int zeros = 0;
    for (const char* local : {"UTC", "Pacific/Kiritimati", "Pacific/Pago_Pago", "America/New_York", "Asia/Kathmandu"}) {
        qputenv("TZ", local);
        // The C library keeps the zone it has read; without this call the changed variable might
        // go unnoticed. The zero moment below is local, so it has to be made anew after each
        // change.
        tzset();
        const QDateTime zero = tv::zeroDate();
        // The near days run from 27 December 1899 to 2 January 1900. About half of those moments
        // fall on a full hour, which makes exact hits on the zero moment likely. Days stop at 28
        // so that each month has them.
        for (int i = 0; i < 3000; ++i) {
            // Most within three days of the zero date, by the second; some of any year.
            const QDateTime wall = below(5) == 0
                                       ? QDateTime(QDate(1700 + below(500), 1 + below(12), 1 + below(28)),
                                                   QTime(below(24), below(60), below(60)), Qt::UTC)
                                       : QDateTime(QDate(1899, 12, 27 + below(7)), QTime(0, 0), Qt::UTC)
                                             .addSecs(below(2) ? below(86400) : 3600 * below(24));
            QDateTime value;
            switch (below(5)) {
            case 0: value = wall; break;
            case 1: value = QDateTime(wall.date(), wall.time(), Qt::LocalTime); break;
            // Offsets in steps of 900 seconds, from -56 to +56 quarter hours, which is 14 hours on
            // either side of UTC.
            case 2: value = QDateTime(wall.date(), wall.time(), Qt::OffsetFromUTC, 900 * (below(113) - 56)); break;
            case 3: value = QDateTime(wall.date(), wall.time(), zones[below(int(zones.size()))]); break;
            // The zero moment itself or one second to either side, in UTC or local time: the
            // closest values that must still be told apart.
            default: value = zero.addSecs(below(3) - 1).toTimeSpec(below(2) ? Qt::UTC : Qt::LocalTime); break;
            }
            if (below(50) == 0)
                value = QDateTime();
            // The plain comparison is the yardstick that isZeroDate has to match; an invalid value
            // counts as a zero date too.
            const bool expected = !value.isValid() || value == zero;
            zeros += expected ? 1 : 0;
            EXPECT_EQ(tv::isZeroDate(value), expected) << local << " " << value.toString(Qt::ISODateWithMs).toStdString();
        }
    }
    // An unset variable is removed again and not set to an empty text, which the C library may
    // read as UTC. The tzset call afterwards brings the process back to that zone for later tests.
    if (hadZone)
        qputenv("TZ", zoneBefore);
    else
        qunsetenv("TZ");
    tzset();
    // Among the 15000 draws there must be enough zero moments, or the loop could pass by comparing
    // false with false.
    EXPECT_GT(zeros, 200);
}
