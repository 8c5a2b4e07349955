/*
 * Checks the main window's LEA and entry screen grids against a sample database: which rows a
 * logon sees, how marks and correction flags are stored, and what the selection lists hand to the
 * runs. Most cases prepare rows by SQL, log on as a sample contact, act through menus, clicks or a
 * reload, and then compare the grid models, the global parameters and the stored rows. Others call
 * the listing functions directly with a scope filled in by hand. Preparation comes before the
 * logon or reload that reads it, because the grids show what was loaded then.
 */
#include "GridsTestSupport.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/FormListing.h"
#include "core/LeaListing.h"
#include "core/modMain.h"
#include "platform/Twips.h"
#include "shell/FormsGridModel.h"
#include "shell/frmMain.h"
#include "shell/GridView.h"
#include "shell/LeaGridModel.h"
#include "shell/MainGrids.h"
#include "shell/MainMenus.h"
#include "shell/Selection.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/NamedEntries.h"

namespace {

// Reduces LEA rows to short text keys, so that a whole listing, including its order, can be
// compared in one expectation.
class MainGridsTest : public shelltest::GridsTest {
protected:
    // Keys of the LEA grid's rows as "district/school".
    static QStringList listedLeas()
    {
        // Both ids go through toInt, so a zero-padded school id and a plain one give the same key:
        // a district row becomes "72630/0" and a charter "72630/5730011".
        QStringList keys;
        const tv::Recordset& rs = grids().rsDist();
        for (int r = 0; r < rs.storedRowCount(); ++r)
            keys << QStringLiteral("%1/%2").arg(rs.storedValue(r, rs.fieldIndex("DISTRICT_ID")).toInt())
                        .arg(rs.storedValue(r, rs.fieldIndex("SCHOOL_ID")).toInt());
        return keys;
    }

    // The LEAs these cases know, as "district/school": the lists are checked among these only,
    // so LEAs added to the sample for other screens leave the cases alone.
    static QStringList known(const QStringList& keys)
    {
        // A case that expects a further LEA needs its key here as well, since keys outside this
        // list take no part in the comparison.
        static const QStringList leas{"10577/0",       "10577/5730037", "57500/0",       "57901/0",       "57902/0",
                                      "72610/0",       "72610/5730029", "72620/0",       "72620/5730052", "72630/0",
                                      "72630/5730011", "72630/5730045", "72630/5730060", "72640/0",       "72690/0"};
        return tvtest::namedEntries(keys, leas);
    }
};

TEST_F(MainGridsTest, EachLogonGroupListsTheLeasItMaySee)
{
    struct Case {
        const char* contact;
        const char* kindItem;  // nullptr: the logon's own kind
        QStringList leas;      // district/school in the grid's order
        const char* caption;
    };
    // The keys are deliberately compared in sequence, and the sequence is not numeric: the
    // districts come as 72630, 72610, 72640, 72620. A changed sort order therefore fails a case
    // even when the same LEAs are listed.
    const Case cases[] = {
        {"Avery Lindqvist", nullptr, {"10577/0"}, "County Offices of Education"},
        {"Avery Lindqvist", "mnuLEA_SD_Attendance", {"72630/0", "72610/0", "72640/0", "72620/0"}, "District(s)"},
        {"Avery Lindqvist", "mnuLEA_Charter_Attendance", {"72630/5730011", "72610/5730029", "10577/5730037"},
         "Charter School(s)"},
        {"Avery Lindqvist", "mnuSELPA", {"57500/0", "10577/0", "72610/0", "72620/0", "72630/0", "72640/0"},
         "SELPA LEA(s)"},
        {"Jordan Okafor", nullptr, {"72630/0"}, "District(s)"},
        {"Jordan Okafor", "mnuLEA_Charter_Attendance", {"72630/5730011"}, "Charter School(s)"},
        {"Morgan Tresslar", nullptr, {"72630/5730011"}, "Charter School(s)"},
        {"Casey Whitfield", nullptr, {"57500/0", "10577/0", "72610/0", "72620/0", "72630/0", "72640/0"}, "SELPA LEA(s)"},
        {"Riley Castellanos", nullptr, {"10577/0"}, "County Auditor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contact) + " " + (c.kindItem ? c.kindItem : "logon kind"));
        frmMain* main = logOn(c.contact);
        ASSERT_NE(main, nullptr);
        // Without a menu choice the listing is the one the logon itself produced, so the null
        // cases check the starting kind and the others check a switch made afterwards.
        if (c.kindItem)
            choose(c.kindItem);
        EXPECT_EQ(known(listedLeas()), c.leas);
        EXPECT_EQ(main->lblLeaList()->text(), QLatin1String(c.caption));
        // The first listed LEA is the current one.
        const tv::Recordset& rs = grids().rsDist();
        EXPECT_EQ(gGlobalParam.DistrictID, rs.storedValue(0, rs.fieldIndex("DISTRICT_ID")).toInt());
        EXPECT_EQ(gGlobalParam.SchoolId, rs.storedValue(0, rs.fieldIndex("SCHOOL_ID")).toInt());
        logOut();
    }
}

TEST_F(MainGridsTest, ListingRulesNarrowByLogonKindAndYear)
{
    // A closed LEA, another year's row and a charter filled in by its district are never listed.
    tv::Connection& c = m_db->connection();
    // Takes 72640 out of every expected list below, although the first case would otherwise have
    // it among the open districts.
    c.execute("UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_DISTRICT_ID = 72640");
    // 72690/0 is one of the known keys, so this 2002 row would show up in the comparison if the
    // filter on report year 2003 let it through.
    c.execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
              "SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE, SELECTED) "
              "VALUES (2002, 57, 'Tallyvane Sample', 72690, 'Former District', 0, 3, 'OPEN', 'ELEMENTARY', 'No')");
    c.execute("UPDATE qor_leas SET CS_BA_CHARTER_FILL_BY_DIST = -1 WHERE SCHOOL_ID = 5730029");
    // Together with the -1 above, this leaves 5730011 as the only charter whose flag is neither
    // set nor null. The cases of kind 4 expect just that one, while the case 6/6 still lists
    // 5730029 and 5730037.
    c.execute("UPDATE qor_leas SET CS_BA_CHARTER_FILL_BY_DIST = NULL WHERE SCHOOL_ID = 5730037");

    struct Case {
        int logon, kind;
        QStringList leas;
    };
    const Case cases[] = {
        {2, 3, {"72630/0", "72610/0", "72620/0"}},
        // Neither a charter filled in by its district nor one whose flag is empty.
        {2, 4, {"72630/5730011"}},
        {3, 4, {"72630/5730011"}},
        {7, 7, {"10577/0"}},
        // A contact group without rules of its own lists every open LEA of the county.
        {6, 6, {"57902/0", "72630/0", "72630/5730011", "72630/5730045", "72630/5730060", "72610/0", "72610/5730029",
                "57901/0", "10577/0", "10577/5730037", "57500/0", "72620/0", "72620/5730052"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "logon " << k.logon << " kind " << k.kind);
        // The scope is filled in directly, without a logon, so logon group and listed kind can be
        // combined freely. Every case uses the same county, district and year, which leaves the
        // two group numbers as the only difference.
        tv::LeaListingScope scope;
        scope.logonUserGroup = k.logon;
        scope.userGroup = k.kind;
        scope.countyId = 57;
        scope.districtId = 72630;
        scope.logonDistrictId = 72630;
        scope.reportYear = 2003;
        tv::Recordset rs = tv::openLeaListing(c, scope);
        QStringList keys;
        for (; !rs.eof(); rs.moveNext())
            keys << QStringLiteral("%1/%2").arg(rs.value("DISTRICT_ID").toInt()).arg(rs.value("SCHOOL_ID").toInt());
        EXPECT_EQ(known(keys), k.leas);
    }
}

TEST_F(MainGridsTest, SelpaListingOfADistrictThatIsAnAdministrativeUnitTakesItsRegionsBound)
{
    // A region text with a quote must reach the query as a value, not as SQL.
    tv::Connection& c = m_db->connection();
    // In SQL the doubled quote stands for one, so the stored region is 57'02. This type 5 row
    // makes district 72620 an administrative unit with a region that differs from the one in the
    // scope.
    c.execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
              "SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE, SELPA_AU_REGION, SELPA_DISTRICTREGION, SELECTED) "
              "VALUES (2003, 57, 'Tallyvane Sample', 72620, 'Tallyvane Union High', 0, 5, 'OPEN', 'SELPA AU', "
              "'57''02', '57''02', 'No')");
    c.execute("UPDATE qor_leas SET SELPA_AU_REGION = '57''02' WHERE SCHOOL_DISTRICT_ID = 72640");
    tv::LeaListingScope scope;
    scope.logonUserGroup = 3;
    scope.userGroup = 5;
    scope.countyId = 57;
    scope.logonDistrictId = 72620;
    scope.reportYear = 2003;
    scope.selpaAu = true;
    // Differs on purpose from the region stored for 72620. The expected result, 72620 and 72640,
    // shares the region 57'02, which shows that the listing takes the region from the district's
    // own row and not from this value.
    scope.auRegion = QStringLiteral("5701");
    tv::Recordset rs = tv::openLeaListing(c, scope);
    QStringList keys;
    // The school part of the key is a literal 0 because only district ids are read here; the
    // result says nothing about SCHOOL_ID.
    for (; !rs.eof(); rs.moveNext())
        keys << rs.value("DISTRICT_ID").toString() + QStringLiteral("/0");
    EXPECT_EQ(known(keys), (QStringList{"72620/0", "72640/0"}));
    EXPECT_EQ(tv::selpaRegionsOf(c, 72610, QStringLiteral("5701")), QStringList{"5701"});
}

TEST_F(MainGridsTest, DistrictInP1ListsExactlyTheApplicableFormsWithTheirStatus)
{
    // Inserted before the logon, because the logon adds the missing status rows and must find this
    // one already present. The -1 and the 3 are the certificate number and record count looked for
    // below.
    insertStatus(21, -1, 0, 3);
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(gGlobalParam.PeriodText, QStringLiteral("P-1"));
    // District forms of category A collected in P-1 of 2003 (class size penalties is P-2 only).
    const QStringList expected{"ATT_SD",          "ATT_SD_BS",       "ATT_SD_SUPP", "BRL_SD_NSCHS_ADA",
                               "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA", "GATE",        "HighRiskYouth",
                               "RocpDistrict",    "ROCPSCHOOL",      "SE_ROZER_ROCPH",  "SMALL SCHOOL FUNDING MODEL"};
    // The comparison is of the full list in order, so an extra form fails it just as a missing one
    // does.
    EXPECT_EQ(listedForms(), expected);
    const FormsGridModel& m = grids().formsModel();
    const int attSd = formRow("ATT_SD");
    ASSERT_GE(attSd, 0);
    EXPECT_EQ(m.cellText(attSd, FormsGridModel::CERTIFICATE_NUMBER), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(m.cellText(attSd, m.column("NUM_RECORD")), QStringLiteral("3"));
    EXPECT_EQ(m.cellText(attSd, m.column("LAST_MODIFIED_DATE")), QStringLiteral("10/02/2003"));
    // GATE had no status row inserted by this test, and its certificate cell is empty text, not a
    // row of zeros.
    EXPECT_EQ(m.cellText(formRow("GATE"), FormsGridModel::CERTIFICATE_NUMBER), QString());
    EXPECT_EQ(m.headerData(FormsGridModel::FORM_DISPLAY_NAME, Qt::Horizontal).toString(),
              QStringLiteral("ENTRY SCREEN NAME"));

    // Every form the district works with in P-1 got its status row (the revenue forms too), and
    // the existing one kept its values.
    EXPECT_EQ(stored("SELECT count(*) FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 "
                     "AND PERIOD_ID = 1 AND PY_FORMS_CORRECTED = 'No' AND PY_REASON_CODE = 0"),
              QStringLiteral("23"));
    EXPECT_EQ(stored("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND PERIOD_ID = 1 "
                     "AND SCHOOL_DISTRICT_ID = 72630"),
              QStringLiteral("3"));

    // The revenue limit kind lists category R.
    choose("mnuLEA_SD_Revenue");
    // The same logon is kept; only the listed kind changes, and the attendance forms give way to
    // the three revenue forms.
    EXPECT_EQ(listedForms(), (QStringList{"DistrictLimitK12", "ROCPLOCAL", "ROCPSCHOOLREVLOCAL"}));
}

TEST_F(MainGridsTest, CertificateNumbersShowAsEightHexDigits)
{
    struct Case {
        int form;
        QVariant stored;
        const char* shown;
    };
    // Negative numbers are shown as their 32-bit two's complement: -1 gives FFFFFFFF, and
    // -333610194 + 4294967296 = 3961357102, which is EC1D832E. Small values are padded with zeros,
    // so 16 gives 00000010. Null stays blank and is thereby kept apart from 0, which shows as
    // 00000000.
    const Case cases[] = {{21, 0, "00000000"}, {22, 16, "00000010"}, {25, -1, "FFFFFFFF"},
                          {28, -333610194, "EC1D832E"}, {27, QVariant(), ""}};
    for (const Case& c : cases)
        insertStatus(c.form, c.stored, 0);
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Finds the row by form number in the recordset and then uses it as the model's row, which
        // relies on both having the same row order. A form that is not listed gives -1 and stops
        // at the assertion before any cell is read.
        const int row = [&] {
            const tv::Recordset& rs = grids().rsForm();
            for (int r = 0; r < rs.storedRowCount(); ++r)
                if (rs.storedValue(r, FormsGridModel::FORM_NO).toInt() == c.form)
                    return r;
            return -1;
        }();
        ASSERT_GE(row, 0);
        EXPECT_EQ(grids().formsModel().cellText(row, FormsGridModel::CERTIFICATE_NUMBER), QLatin1String(c.shown));
    }
}

TEST_F(MainGridsTest, StatusRowWithEmptyOrUnknownReasonStillListsItsForm)
{
    // The fault: an inner join on the reasons dropped these forms from the grid.
    insertStatus(22, QVariant(), QVariant());
    // The two rows cover two ways a reason can fail to match: the row before this holds null, and
    // this one holds code 99, which the case treats as unknown. Both forms must be listed, and the
    // reason cell is blank.
    insertStatus(25, QVariant(), 99);
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    EXPECT_TRUE(listedForms().contains("ATT_SD_BS"));
    EXPECT_TRUE(listedForms().contains("ATT_SD_SUPP"));
    EXPECT_EQ(grids().formsModel().cellText(formRow("ATT_SD_SUPP"), FormsGridModel::REASON_CODE), QString());
}

// A reason is shown only beside a correction: a mark read as "No" (an odd mark an outside write
// left, or "No" itself) shows none, whatever code its row keeps. The fault: the reason of code 2
// stood beside "No".
TEST_F(MainGridsTest, NoReasonIsShownBesideAFormReadAsNoCorrection)
{
    // All three rows carry reason code 2 and differ only in the mark. The lower-case "yes" is the
    // telling one: it is read as "No", so the match is case-sensitive and the reason stays hidden.
    insertStatus(21, QVariant(), 2, 1, 72630, 1, "Yes");
    insertStatus(22, QVariant(), 2, 1, 72630, 1, "yes");
    insertStatus(25, QVariant(), 2, 1, 72630, 1, "No");
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    const QString reason = stored("SELECT PY_REASON_DESC FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 2");
    // Guards the comparisons below: with an empty description, a shown reason and a suppressed one
    // would look alike.
    ASSERT_FALSE(reason.isEmpty());
    const FormsGridModel& forms = grids().formsModel();
    EXPECT_EQ(forms.cellText(formRow("ATT_SD"), FormsGridModel::CORRECTED), "Yes");
    EXPECT_EQ(forms.cellText(formRow("ATT_SD"), FormsGridModel::REASON_CODE), reason);
    for (const char* form : {"ATT_SD_BS", "ATT_SD_SUPP"}) {
        SCOPED_TRACE(form);
        EXPECT_EQ(forms.cellText(formRow(form), FormsGridModel::CORRECTED), "No");
        EXPECT_EQ(forms.cellText(formRow(form), FormsGridModel::REASON_CODE), QString());
    }
}

TEST_F(MainGridsTest, FormsNotCollectedInTheReportYearAreNeitherListedNorGivenStatusRows)
{
    // Must run before the logon, which both lists the forms and creates their status rows. The
    // count taken next is the base for showing that none were added.
    m_db->connection().execute("UPDATE ZAV_VELK_FORMS SET FY_2003 = 'N' WHERE FORM_NO IN (28, 92)");
    // The sample's own status rows of these forms stay as they are; the logon adds none.
    const QString statusRows = stored("SELECT count(*) FROM LEA_FORMS_STATUS WHERE FORM_NO IN (28, 92)");
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    EXPECT_FALSE(listedForms().contains("GATE"));
    EXPECT_EQ(stored("SELECT count(*) FROM LEA_FORMS_STATUS WHERE FORM_NO IN (28, 92)"), statusRows);

    // A year the catalogue has no column for collects nothing.
    gGlobalParam.ReportYear = 2004;
    // Built after the year was changed, so the scope carries 2004. Both the count and the
    // initialisation then return 0 instead of raising a database error.
    tv::FormListingScope scope = tv::FormListingScope::from(gGlobalParam);
    EXPECT_EQ(tv::countApplicableForms(m_db->connection(), scope, std::nullopt), 0);
    EXPECT_EQ(tv::Initialize_Forms_status(m_db->connection(), scope), 0);
}

TEST_F(MainGridsTest, MissingStatusRowsAreAddedInOneTransaction)
{
    // The fault: each row was written on its own, so a refused row left the others behind.
    tv::Connection& c = m_db->connection();
    // Refuses form 28 alone, so the rows of other forms can be inserted until it is reached. That
    // makes it possible to see whether those rows survive the failure.
    c.execute("CREATE TRIGGER refuse_gate BEFORE INSERT ON LEA_FORMS_STATUS WHEN NEW.FORM_NO = 28 "
              "BEGIN SELECT RAISE(ABORT, 'form 28 refused'); END");
    tv::FormListingScope scope = tv::FormListingScope::from(tvtest::sampleDistrictContext());
    scope.reportPeriod = 1;
    scope.periodText = QStringLiteral("P-1");
    const QString before = stored("SELECT count(*) FROM LEA_FORMS_STATUS WHERE PERIOD_ID = 1");
    EXPECT_THROW(tv::Initialize_Forms_status(c, scope), tv::DbError);
    // An unchanged count means that rows written before the refused one were rolled back along
    // with it.
    EXPECT_EQ(stored("SELECT count(*) FROM LEA_FORMS_STATUS WHERE PERIOD_ID = 1"), before);

    c.execute("DROP TRIGGER refuse_gate");
    EXPECT_EQ(tv::Initialize_Forms_status(c, scope), 22);  // the placements the sample saved have theirs
    // A repeated call finds nothing missing, so initialisation can run at each logon without
    // doubling rows.
    EXPECT_EQ(tv::Initialize_Forms_status(c, scope), 0);
}

TEST_F(MainGridsTest, CategoryListingLeavesOutFormsByCorrectionPeriodAndAuditor)
{
    tv::Connection& c = m_db->connection();
    // Brings forms 27 and 28 into category T for the county office, so that they compete with the
    // forms already in that listing.
    c.execute("UPDATE ZAV_VELK_FORMS SET COE = 'Y', CATEGORY = 'T' WHERE FORM_NO IN (27, 28)");
    struct Case {
        int logon;
        bool p2;
        QList<int> listed;
    };
    // For logon group 2 the correction switch changes nothing. For group 7 it adds form 30, while
    // form 89 is absent in both states.
    const Case cases[] = {
        {2, false, {27, 28, 29, 30, 89}},
        // P-2 corrections leave forms 27 and 28 listed, so the Correction Reason window reaches their marks.
        {2, true, {27, 28, 29, 30, 89}},
        {7, false, {27, 28, 29}},
        {7, true, {27, 28, 29, 30}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "logon " << k.logon << (k.p2 ? " P-2 corrections" : ""));
        tv::FormListingScope scope;
        scope.userGroup = 2;
        scope.logonUserGroup = k.logon;
        scope.countyId = 57;
        scope.districtId = 10577;
        scope.reportYear = 2003;
        scope.reportPeriod = 2;
        scope.periodText = QStringLiteral("P-2");
        scope.correctionP2 = k.p2;
        // Clears the rows left by the previous case, so that the listing depends only on the
        // status rows created for this scope.
        c.execute("DELETE FROM LEA_FORMS_STATUS");
        tv::Initialize_Forms_status(c, scope);
        // The auditor keeps status rows for its tax forms only.
        tv::Recordset rs = tv::openFormListing(c, scope, std::nullopt, QStringLiteral("T"));
        QList<int> forms;
        for (; !rs.eof(); rs.moveNext())
            forms << rs.value("FORM_NO").toInt();
        // Only membership is checked here; sorting removes the listing's own order from the
        // comparison.
        std::sort(forms.begin(), forms.end());
        EXPECT_EQ(forms, k.listed);
    }
}

TEST_F(MainGridsTest, ClickingTheMarkColumnTogglesAndPersistsTheMark)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    choose("mnuLEA_SD_Attendance");
    GridView& lea = grids().leaGrid();
    const int selected = grids().leaModel().column("SELECTED");
    const QString district72610 = "SELECT SELECTED FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0";
    // The row index stays valid through the presses that follow, because marking a row does not
    // reorder the grid.
    const int row = listedLeas().indexOf("72610/0");

    // Another column leaves the mark (it chooses the LEA); the mark column toggles and writes at once.
    press(lea, row, grids().leaModel().column("DISTRICT_NAME"));
    EXPECT_EQ(stored(district72610), QStringLiteral("No"));
    EXPECT_TRUE(grids().formsGrid().isEnabled());
    // The stored mark goes from "No" to "Yes" with this press and back to "No" with the third. The
    // press also makes 72610 the current LEA, so marking and choosing happen together in this
    // column.
    press(lea, row, selected);
    EXPECT_EQ(stored(district72610), QStringLiteral("Yes"));
    EXPECT_EQ(grids().leaModel().cellText(row, selected), QStringLiteral("Yes"));
    EXPECT_EQ(gGlobalParam.DistrictID, 72610);
    press(lea, row, selected);
    EXPECT_EQ(stored(district72610), QStringLiteral("No"));

    // Select All keeps the current row and the current LEA; the marks survive a reload.
    press(lea, listedLeas().indexOf("72640/0"), 3);
    // The position counts from 1 while the grid's current row counts from 0, hence the comparison
    // with before - 1 further down.
    const int before = grids().leaPosition();
    QTest::mouseClick(main->cmdSelection(2), Qt::LeftButton);
    // The listed districts are those of the county in the report year.
    const QString listed = "FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND STAT_TYPE = 'OPEN' AND LEA_TYPE = 3";
    // The distinct values collapse to a single "Yes" only if no listed row holds another mark; a
    // mixture would give both words joined by a comma. The next query applies the same check to
    // all other rows, so Select All must not reach beyond the listing.
    EXPECT_EQ(stored("SELECT group_concat(DISTINCT SELECTED) FROM qor_leas WHERE " + listed), QStringLiteral("Yes"));
    EXPECT_EQ(stored("SELECT group_concat(DISTINCT SELECTED) FROM qor_leas WHERE NOT (" + listed + ")"),
              QStringLiteral("No"));
    EXPECT_EQ(grids().leaPosition(), before);
    EXPECT_EQ(lea.currentRow(), before - 1);
    // Reloads from the database, so the "Yes" read afterwards is a stored mark and not one kept in
    // the model.
    main->RefreshTopandBottomGrid(true);
    EXPECT_EQ(grids().leaModel().cellText(0, selected), QStringLiteral("Yes"));
    QTest::mouseClick(main->cmdSelection(3), Qt::LeftButton);
    // No filter is used here: after the clearing button not one row of the table may still hold
    // "Yes".
    EXPECT_EQ(stored("SELECT group_concat(DISTINCT SELECTED) FROM qor_leas"), QStringLiteral("No"));

    // Entry screens: after the row selector, the forms grid and its buttons work.
    press(lea, row, -1);
    // The forms grid takes no useful click while it is greyed, so a press on the LEA row selector,
    // column -1, has to come first.
    ASSERT_TRUE(grids().formsGrid().isEnabled());
    EXPECT_TRUE(main->cmdSelection(0)->isEnabled());
    const int gate = formRow("GATE");
    ASSERT_GE(gate, 0);
    press(grids().formsGrid(), gate, 0);
    EXPECT_EQ(stored("SELECT SELECTED FROM ZAV_VELK_FORMS WHERE FORM_NO = 28"), QStringLiteral("Yes"));
    EXPECT_EQ(grids().formsGrid().currentRow(), gate);
    QTest::mouseClick(main->cmdSelection(0), Qt::LeftButton);
    // The number of marks in the whole catalogue equals the number of listed forms, so forms
    // outside the current list remain unmarked.
    EXPECT_EQ(stored("SELECT count(*) FROM ZAV_VELK_FORMS WHERE SELECTED = 'Yes'"), QString::number(listedForms().size()));
    // Unlike the LEA grid, which keeps its row, the forms grid goes back to its first row after
    // Select All.
    EXPECT_EQ(grids().formsGrid().currentRow(), 0);
    QTest::mouseClick(main->cmdSelection(1), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT count(*) FROM ZAV_VELK_FORMS WHERE SELECTED = 'Yes'"), QStringLiteral("0"));
}

// The line asking for an LEA stands while the entry screens wait for one and goes once an LEA is
// chosen; it comes back whenever the list of entry screens is greyed again.
TEST_F(MainGridsTest, TheLineAskingForAnLeaStandsOnlyWhileTheEntryScreensWaitForOne)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    QLabel* ask = main->lblBottomCaption();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->text(), QStringLiteral("You must select an LEA to activate the Entry Screens"));
    choose("mnuLEA_SD_Attendance");
    // Choosing a kind makes an LEA current in the global parameters but does not enable the forms
    // grid; that takes a press on the LEA row.
    ASSERT_FALSE(grids().formsGrid().isEnabled());
    EXPECT_FALSE(ask->isHidden());
    press(grids().leaGrid(), listedLeas().indexOf("72610/0"), grids().leaModel().column("DISTRICT_NAME"));
    ASSERT_TRUE(grids().formsGrid().isEnabled());
    // isHidden() reports the label's own hidden state, whereas isVisible() would also depend on
    // whether its parent windows are shown.
    EXPECT_TRUE(ask->isHidden());
    // Picks the kind that is already listed, which shows that the list is greyed by any such
    // reload and not only by a change of kind.
    choose("mnuLEA_SD_Attendance");
    ASSERT_FALSE(grids().formsGrid().isEnabled());
    EXPECT_FALSE(ask->isHidden());
}

TEST_F(MainGridsTest, AnOddMarkIsLeftByTheFormsClickAndCountsAsMarkedInAnyCase)
{
    // Written by SQL before the logon, since the grid's own clicks store only "Yes" and "No" in
    // these cases.
    m_db->connection().execute("UPDATE ZAV_VELK_FORMS SET SELECTED = 'YES' WHERE FORM_NO = 28");
    // LEA_TYPE 3 limits the query to the district's own row; charter schools share the same
    // SCHOOL_DISTRICT_ID under type 4.
    const QString district = "SELECT SELECTED FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72630 AND LEA_TYPE = 3";
    m_db->connection().execute("UPDATE qor_leas SET SELECTED = 'yes' WHERE SCHOOL_DISTRICT_ID = 72630 AND LEA_TYPE = 3");
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    // The row selector chooses the LEA and enables the forms grid without touching the LEA's "yes"
    // mark, which the later steps still need.
    press(grids().leaGrid(), 0, -1);
    press(grids().formsGrid(), formRow("GATE"), 0);
    EXPECT_EQ(stored("SELECT SELECTED FROM ZAV_VELK_FORMS WHERE FORM_NO = 28"), QStringLiteral("YES"));
    Selection& s = grids().selection();
    // The selection lists ignore case, so "YES" counts as one program and "yes" as one LEA,
    // although the click handling compares more strictly.
    EXPECT_EQ(s.GetSelectedProgram().size(), 1);
    EXPECT_EQ(s.GetExportSelected().size(), 1);
    // The LEA click treats only "Yes" as marked: "yes" becomes "Yes" first.
    press(grids().leaGrid(), 0, 0);
    EXPECT_EQ(stored(district), QStringLiteral("Yes"));
    // Two presses are needed to clear the mark: "yes" is not equal to "Yes", so the first press
    // sets the mark and only the second removes it.
    press(grids().leaGrid(), 0, 0);
    EXPECT_EQ(stored(district), QStringLiteral("No"));
}

TEST_F(MainGridsTest, CountyOfficeSelectsThreeLeasAndTwoFormsForItsRuns)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    choose("mnuLEA_SD_Attendance");
    const int selected = grids().leaModel().column("SELECTED");
    for (const char* lea : {"72610/0", "72620/0", "72640/0"})
        press(grids().leaGrid(), listedLeas().indexOf(lea), selected);
    // Makes 72630 the current LEA without marking it. The result must then hold the three marked
    // LEAs and leave the current one out.
    press(grids().leaGrid(), listedLeas().indexOf("72630/0"), -1);
    for (const char* form : {"ATT_SD", "GATE"})
        press(grids().formsGrid(), formRow(form), 0);

    Selection& s = grids().selection();
    // GetSelected adds to this counter instead of setting it, so it has to start from zero for the
    // count of 3 to mean this call's rows.
    s.mintLEACount = 0;
    ASSERT_TRUE(s.ValidateSelection(true, true));
    const Selection::Rows leas = s.GetSelected();
    EXPECT_EQ(s.mintLEACount, 3);
    ASSERT_EQ(leas.size(), 3);
    // School ids come padded to seven digits. The rows follow the grid's order, 72610, 72640,
    // 72620, and not the order in which they were clicked.
    EXPECT_EQ(leas[0], (QStringList{"72610", "0000000", "Larkspur Hollow Elementary", "", "57", "No", "3", "570101", ""}));
    EXPECT_EQ(leas[1], (QStringList{"72640", "0000000", "Millrace Valley Unified", "", "57", "No", "3", "570104", ""}));
    EXPECT_EQ(leas[2], (QStringList{"72620", "0000000", "Tallyvane Union High", "", "57", "No", "3", "570102", ""}));
    const Selection::Rows forms = s.GetSelectedProgram();
    EXPECT_EQ(s.mintProgramCount, 2);
    ASSERT_EQ(forms.size(), 2);
    // The fields are display name, form number, form name, correction mark and record count; the
    // runs address them by position, as the next check does with index 2.
    EXPECT_EQ(forms[0], (QStringList{"Attendance School District", "21", "ATT_SD", "No", "3"}));
    EXPECT_EQ(forms[1][2], QStringLiteral("GATE"));
    // The lists leave the grids where they were.
    EXPECT_EQ(gGlobalParam.DistrictID, 72630);
    EXPECT_EQ(grids().formsGrid().currentRow(), formRow("GATE"));
}

TEST_F(MainGridsTest, WithoutMarksGetSelectedGivesTheCurrentLeaAndTheListsAreEmpty)
{
    ASSERT_NE(logOn("Morgan Tresslar"), nullptr);
    Selection& s = grids().selection();
    // Starts from 5 to show that the counter accumulates: the fallback row raises it to 6, and the
    // export list, which has no such fallback, leaves it there. The program counter, in contrast,
    // ends at 0 and simply reflects its own list.
    s.mintLEACount = 5;
    const Selection::Rows leas = s.GetSelected();
    EXPECT_EQ(s.mintLEACount, 6);
    ASSERT_EQ(leas.size(), 1);
    // The fallback row is built for the current LEA and leaves both name fields empty, unlike the
    // rows of marked LEAs. Only the first five fields are compared.
    EXPECT_EQ(leas[0].mid(0, 5), (QStringList{"72630", "5730011", "", "", "57"}));
    EXPECT_TRUE(s.GetExportSelected().isEmpty());
    EXPECT_EQ(s.mintLEACount, 6);
    EXPECT_TRUE(s.GetSelectedProgram().isEmpty());
    EXPECT_EQ(s.mintProgramCount, 0);
}

TEST_F(MainGridsTest, ValidateSelectionRefusesRunsWithNothingToActOn)
{
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    using Run = Selection::Run;
    struct Case {
        bool leaMarked, formMarked;
        bool needsLea, needsForm;
        Run run;
        bool goesOn;
        const char* message;  // "" when none
        int blankWithoutLea;
    };
    // The run kind decides how a missing LEA is treated. With a form marked, the two blank runs go
    // on and count one blank; other runs refuse. With nothing marked, blank reports ask for a
    // program but blank certification asks for an LEA. The ASCII export uses the singular wording,
    // "a program". When needsLea is false, an unmarked LEA is ignored and only the form matters.
    const Case cases[] = {
        {false, true, true, true, Run::BlankReports, true, "", 1},
        {false, true, true, true, Run::BlankCertification, true, "", 1},
        {false, false, true, true, Run::BlankReports, false, shelltest::kChooseLeaThenSelectPrograms, 0},
        {false, false, true, true, Run::BlankCertification, false, "Select one or more LEA(s) and try again", 0},
        {false, true, true, true, Run::Other, false, "Select one or more LEA(s) and try again", 0},
        {true, false, true, true, Run::AsciiExport, false, shelltest::kChooseLeaThenSelectProgram, 0},
        {true, false, true, true, Run::Other, false, shelltest::kChooseLeaThenSelectPrograms, 0},
        {false, false, false, true, Run::Other, false, shelltest::kChooseLeaThenSelectPrograms, 0},
        {false, true, false, true, Run::Other, true, "", 0},
        {true, true, true, true, Run::AsciiExport, true, "", 0},
    };
    tv::Connection& c = m_db->connection();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "LEA " << k.leaMarked << " form " << k.formMarked << " run " << int(k.run));
        // Writes the mark to all rows, both "Yes" and "No", so no case inherits marks from the one
        // before.
        c.execute("UPDATE qor_leas SET SELECTED = ?", {k.leaMarked ? "Yes" : "No"});
        c.execute("UPDATE ZAV_VELK_FORMS SET SELECTED = ?", {k.formMarked ? "Yes" : "No"});
        // Brings the marks written by SQL into the grids and greys the forms list again, which the
        // expected wording depends on.
        frmMain::instance()->RefreshTopandBottomGrid(true);
        // No LEA chosen: the Entry Screens list is greyed, so a refusal asks for the LEA first.
        ASSERT_FALSE(grids().formsGrid().isEnabled());
        // Forgets the prompts of earlier cases, so the comparison below sees only what this
        // validation asked.
        prompts().asked.clear();
        Selection& s = grids().selection();
        s.mintBlankWithoutLEA = 0;
        EXPECT_EQ(s.ValidateSelection(k.needsLea, k.needsForm, k.run), k.goesOn);
        // An empty message in the table means that no prompt at all is expected, not a prompt with
        // empty text.
        EXPECT_EQ(askedTexts(), *k.message ? QStringList{QLatin1String(k.message)} : QStringList());
        EXPECT_EQ(s.mintBlankWithoutLEA, k.blankWithoutLea);
    }
}

TEST_F(MainGridsTest, GetSelectedAllListsTheLogonScopeOfTheReportYear)
{
    tv::Connection& c = m_db->connection();
    // Another year's row of the SELPA unit must not come twice.
    c.execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
              "SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE, AU_COUNTY, SELPA_AU_REGION, SELPA_DISTRICTREGION) "
              "VALUES (2002, 57, 'Tallyvane Sample', 57500, 'Tallyvane Sample SELPA', 0, 5, 'OPEN', 'SELPA AU', 57, "
              "'5701', '5701')");
    struct Case {
        const char* contact;
        QStringList leas;  // district/school/type
    };
    const Case cases[] = {
        {"Avery Lindqvist",
         {"10577/0/2", "72610/0/3", "72620/0/3", "72630/0/3", "72640/0/3", "10577/5730037/4", "72610/5730029/4",
          "72630/5730011/4", "57500/0/5"}},
        {"Jordan Okafor", {"72630/0/3", "72630/5730011/4"}},
        {"Morgan Tresslar", {"72630/5730011/4"}},
        {"Riley Castellanos", {"10577/0/2"}},
    };
    // Every LEA the cases know, with its type, so no known LEA comes where it must not.
    QStringList knownTyped;
    // The union has to be complete before the first comparison. Filtering by a case's own keys
    // would hide a wrong extra LEA; with the union, 10577/0/2 appearing for Jordan Okafor makes
    // that case fail.
    for (const Case& k : cases)
        knownTyped << k.leas;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.contact);
        ASSERT_NE(logOn(k.contact), nullptr);
        Selection& s = grids().selection();
        s.mintLEACount = 0;
        QStringList keys;
        for (const QStringList& row : s.GetSelectedALL())
            keys << QStringLiteral("%1/%2/%3").arg(row[0]).arg(row[1].toInt()).arg(row[6]);
        EXPECT_EQ(tvtest::namedEntries(keys, knownTyped), k.leas);
        // Compared with the unfiltered keys, so the counter must include LEAs that the cases do
        // not know.
        EXPECT_EQ(s.mintLEACount, keys.size());
        logOut();
    }
    ASSERT_NE(logOn("Casey Whitfield"), nullptr);
    QStringList selpa;
    for (const QStringList& row : grids().selection().GetSelectedALL())
        selpa << QStringLiteral("%1/%2").arg(row[0]).arg(row[1].toInt());
    selpa = known(selpa);
    // This logon is checked for membership only, so the keys are sorted as text and the type is
    // left out of them.
    selpa.sort();
    EXPECT_EQ(selpa, (QStringList{"10577/0", "57500/0", "72610/0", "72620/0", "72630/0", "72640/0"}));
}

TEST_F(MainGridsTest, CorrectionFlagsFollowEachLeasOwnForms)
{
    tv::Connection& c = m_db->connection();
    // 72630 has a corrected form; 72620 carries a stale mark; 72610 has one for another period.
    insertStatus(21, QVariant(), 1, 2, 72630, 2, "Yes");
    // Period 3 lies outside the period 2 set below, so this corrected form must not give 72610 a
    // mark.
    insertStatus(21, QVariant(), 1, 2, 72610, 3, "Yes");
    c.execute("UPDATE qor_leas SET PY_LEA_CORRECTED = 'Yes' WHERE SCHOOL_DISTRICT_ID IN (72620, 72640)");
    // The inner query sorts by district, so the joined text has a steady order and all four flags
    // can be compared as one string.
    const QString flags = "SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || PY_LEA_CORRECTED, ' ') FROM "
                          "(SELECT * FROM qor_leas WHERE LEA_TYPE = 3 AND FISCAL_YEAR = 2003 AND "
                          "SCHOOL_DISTRICT_ID IN (72610, 72620, 72630, 72640) ORDER BY SCHOOL_DISTRICT_ID)";

    // The fault: a county reload only set marks, so 72620 kept its stale "Yes".
    gPeriodSetting = QStringLiteral("PY_P2");
    // Both period globals are set before the logon, so that it starts in the correction mode of
    // period 2.
    gGlobalParam.ReportPeriod = 2;
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    main->RefreshTopandBottomGrid(true);
    // 72630 gains its mark from its own corrected form, 72620 and 72640 lose theirs for lack of
    // one, and 72610 stays at "No".
    EXPECT_EQ(stored(flags), QStringLiteral("72610:No 72620:No 72630:Yes 72640:No"));
    logOut();

    // The fault: a district's reload without corrected forms cleared the whole county.
    c.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No'");
    // With no corrected form left anywhere, both this mark and the one on 72630 are outdated. They
    // differ only in whether the coming district logon covers them.
    c.execute("UPDATE qor_leas SET PY_LEA_CORRECTED = 'Yes' WHERE SCHOOL_DISTRICT_ID = 72640");
    c.execute("UPDATE qor_leas SET PY_LEA_CORRECTED = 'Yes' WHERE SCHOOL_DISTRICT_ID = 72630");
    main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    main->RefreshTopandBottomGrid(true);
    // The district logon clears 72630, which is in its scope, and leaves the "Yes" of 72640, which
    // it does not list.
    EXPECT_EQ(stored(flags), QStringLiteral("72610:No 72620:No 72630:No 72640:Yes"));
    // In correction mode the LEA grid shows the column, the forms grid its two columns.
    // Wide enough for its header, which lost its last letters at its 1100 twips before.
    EXPECT_GE(grids().leaGrid().columnWidthTwips(grids().leaModel().column("CORRECTED")), 1100 - 15);
    EXPECT_FALSE(grids().formsGrid().isColumnHidden(FormsGridModel::REASON_CODE));
}

TEST_F(MainGridsTest, GridsAreLaidOutInTwipsByListedKind)
{
    // At 96 dpi one pixel is 1440 / 96 = 15 twips, so the tolerance of 15 below allows one pixel
    // of rounding. For example, 2500 twips is 166.67 pixels, and both 166 (2490) and 167 (2505)
    // pass.
    tv::twips::overrideDpi(96);
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    const LeaGridModel& lea = grids().leaModel();
    GridView& grid = grids().leaGrid();
    auto width = [&](const char* column) { return grid.columnWidthTwips(lea.column(QLatin1String(column))); };
    EXPECT_NEAR(width("DISTRICT_NAME"), 2500, 15);
    EXPECT_NEAR(width("SCHOOL_ID"), 1200, 15);  // wide enough for its header
    // A hidden column reports width 0, so this loop checks hiding through the same measure as the
    // visible widths.
    for (const char* hidden : {"FISCAL_YEAR", "LOCATION_COUNTY_ID", "LEA_TYPE", "CORRECTED", "SELPA_ID"})
        EXPECT_EQ(width(hidden), 0) << hidden;
    EXPECT_EQ(lea.cellText(0, lea.column("COUNTY_ID")), QStringLiteral("57"));
    // Changing the kind lays the columns out anew: SELPA_ID was hidden a moment ago and now gets
    // 2100 twips, while the school columns disappear.
    choose("mnuSELPA");
    EXPECT_NEAR(width("SELPA_COUNTY"), 1500, 15);
    EXPECT_NEAR(width("SELPA_ID"), 2100, 15);
    for (const char* hidden : {"SCHOOL_ID", "SCHOOL_NAME", "DISTRICT_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE"})
        EXPECT_EQ(width(hidden), 0) << hidden;
    // One listed LEA hides the LEA selection buttons but keeps them usable.
    choose("mnuLEA_COE_Attendance");
    // Enabled and visible are checked separately, because hiding the button must not disable its
    // command.
    EXPECT_TRUE(main->cmdSelection(2)->isEnabled());
    EXPECT_FALSE(main->cmdSelection(2)->isVisible());

    GridView& forms = grids().formsGrid();
    EXPECT_NEAR(forms.columnWidthTwips(FormsGridModel::FORM_DISPLAY_NAME), 5000, 15);
    // These are fixed column positions in the forms model, so inserting or moving a model column
    // means revising this list.
    for (int hidden : {2, 3, 4, 5, 6, 15, 16, 17})
        EXPECT_TRUE(forms.isColumnHidden(hidden)) << hidden;
    tv::twips::overrideDpi(0);
}

TEST_F(MainGridsTest, SnapshotWhenAsked)
{
    // The case runs only on request, because it writes an image to the given path; otherwise it is
    // reported as skipped.
    const QString path = qEnvironmentVariable("TV_GRIDS_SNAPSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "set TV_GRIDS_SNAPSHOT to a .png path";
    // Gives the picture a filled certificate cell, EC1D832E, and a record count to show.
    insertStatus(21, -333610194, 0, 3);
    frmMain* main = logOn(qEnvironmentVariable("TV_GRIDS_CONTACT", "Avery Lindqvist").toUtf8().constData());
    ASSERT_NE(main, nullptr);
    choose("mnuLEA_SD_Attendance");
    press(grids().leaGrid(), 1, grids().leaModel().column("SELECTED"));
    // Follows the marking press so that row 0 becomes the chosen LEA while row 1 keeps its mark;
    // the picture then shows both states, and the forms grid is ready for the next press.
    press(grids().leaGrid(), 0, -1);
    press(grids().formsGrid(), 0, 0);
    // Lets pending layout and paint events run, so that the grabbed image shows the state after
    // the last press.
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->grab().save(path));
}

} // namespace
