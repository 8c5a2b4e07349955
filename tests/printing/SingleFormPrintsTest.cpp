/*
 * Runs the report printing routines against a test database and checks what they would put on
 * paper or on screen, together with the lines they log and the messages they show. A test usually
 * adds rows, sets the print globals or a PrintRequest, calls a routine directly or by name, and
 * then reads the captured page model. Queued dialog and prompt answers stand in for the user, and
 * a PDF printer set to landscape shows whether a portrait report leaves the printer as it found
 * it. The routines share process-wide globals such as strPrintLog, gGlobalParam and PrintOrigin,
 * so the fixtures reset them around each test and the table-driven tests clear the log between
 * cases. Captures, printers and queued answers must exist before the routine is called.
 */
#include "PrintingTestSupport.h"

#include "core/ErrorReport.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "platform/VbFormat.h"
#include "printing/ReportRenderer.h"
#include "printing/SingleFormPrints.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "shell/modShell.h"

#include <QPrinter>
#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace tv::printing;
using namespace tv::report;
using tv::Recordset;

namespace {

// The sample county's P-2 of 2003-04, printed at once.
PrintRequest sampleRequest()
{
    PrintRequest r;
    r.countyId = 57;
    r.countyName = "Tallyvane Sample";
    r.reportYear = 2003;
    // The tests expect the caption "Fiscal Year:  2003-04", with two blanks, from this text. That
    // fits a leading FY being dropped while the blank after it stays. The same remainder gives the
    // double blank in the preview title of the ROC/P form.
    r.fiscalYearText = "FY 2003-04";
    r.reportPeriod = 2;
    r.periodText = "P-2";
    r.printAtOnce = true;
    return r;
}

// The ROC/P district of the sample: Tallyvane Union High, two participating districts.
PrintRequest rocpRequest()
{
    PrintRequest r = sampleRequest();
    r.districtId = 72620;
    r.districtName = "Tallyvane Union High";
    // The certificate on the page is found through the status row of this form number, so tests
    // that expect one call addStatusRow with 94 and the same district.
    r.formNo = 94;
    r.formName = "ROCPLOCAL";
    r.tableKey = "ROCPLOCAL";
    r.formDisplayName = "ROC/P ADA by Participating District";
    r.formDisplayTitle = "ROC/P ADA by Participating District";
    return r;
}

// googletest builds a new fixture object for each test, so the database, prompts and clock start
// fresh. The globals outlive the object, which is why SetUp and TearDown reset them by hand.
// Derived fixtures must call these two from their own versions.
class SingleFormPrintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test, so registration has to bear being repeated in one process.
        // Without it the lookups by name, such as callPrintRoutine and GetReport, would depend on
        // some earlier test having registered the routines.
        registerSingleFormPrints();
        ModeText.clear();
        // A plain period adds nothing to the product line. Settings such as PY2 or PY3 append
        // "Corrections", as the test of the product line shows.
        gPeriodSetting = "2";
        tv::setAbortHandler([] {});
        bBatchPrint = false;
        bPrintFromScreen = false;
        // The routines append to this log and the tests compare it as a whole, so text left by an
        // earlier test would fail the next comparison.
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
    }
    void TearDown() override
    {
        ModeText.clear();
        gPeriodSetting.clear();
        bPrintFromScreen = false;
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
    }
    // Adds the district-level status row, school 0, for 2003, period 2, county 57. The certificate
    // is a number that the report shows as eight hexadecimal digits: 255 becomes 000000FF and -1
    // becomes FFFFFFFF. A form kept per school needs its own insert with the school's code.
    void addStatusRow(int district, int formNo, QVariant certificate)
    {
        db.connection().execute(
            "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
            "NUM_RECORD, CERTIFICATE_NUMBER) VALUES (2003, 2, 57, ?, 0, ?, 2, ?)",
            {district, formNo, certificate});
    }
    // A second, older LEA row of the district under another name (in place of the sample's own).
    void addOlderLeaRow(int district)
    {
        // The row differs from the report year's in year, county name and district name. A join
        // that matched the district but not the year would therefore show up in two ways: doubled
        // rows, or "Old Name" in the output.
        db.connection().execute("INSERT OR REPLACE INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE) "
                                "VALUES (2002, 57, 'Old County', ?, 'Old Name', 0, 3, 'OPEN')",
                                {district});
    }
    // Builds and runs the query for 2003, county 57, school 0 and short names. Key and table are
    // taken by value because BuildRocpPrintQuery may rewrite both in place, so a caller's own
    // strings stay as they were.
    Recordset rowsOf(QString key, QString table, long district, int selector = 0, int taxType = 0,
                     long period = 2, QString* tableOut = nullptr)
    {
        const auto [sql, params] = BuildRocpPrintQuery(key, table, 2003, 57, period, district, 0, false, selector, taxType);
        // Copied after the query is built, so the caller gets the table name as the builder left
        // it, for instance ATTCSBGCOEADA for ATTCSBGCOE with selector 2.
        if (tableOut)
            *tableOut = table;
        return db.connection().query(sql, params);
    }

    // Declared first, so it is constructed before the prompts and the clock and destroyed after
    // them.
    tvtest::TestDatabase db;
    // Records the messages a routine shows in asked and plays the answers a test has queued. Tests
    // with several cases clear asked themselves, because the scope lasts for the whole test.
    tvtest::PromptScope prompts;
    tvtest::FixedReportClock clock;
};

QString caption(const PageModel& model, int page, const QString& control)
{
    const DrawnItem* it = model.item(page, control);
    return it ? it->text : QStringLiteral("<missing %1>").arg(control);
}

TEST_F(SingleFormPrintsTest, QueriesReturnTheFormsRowsWithTheLeaRowOfTheirYear)
{
    addOlderLeaRow(72620);
    addOlderLeaRow(72630);
    auto& c = db.connection();
    // Amount differs from row to row, so the value read back tells which row a query let through.
    c.execute("CREATE TABLE FixtureForm (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
              "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, TYPE INTEGER, OptionDay INTEGER, Amount DOUBLE)");
    // The forms' own tables, where the schema has them, give way to fixtures with the columns the queries name.
    for (const char* table : {"ATTCSBGCOEADA", "ATTCSBGCOE", "ATT_CS_BG_U", "ATT_CS_RL"}) {
        c.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
        // Copies the columns and no rows, since FixtureForm is still empty here. The copies have
        // to be made before the inserts below, or the tables would start with rows and the counts
        // in the cases would be wrong.
        c.execute(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM FixtureForm").arg(QLatin1String(table)));
    }
    for (const char* table : {"FixtureForm", "ATTCSBGCOE"}) {
        // Of these four rows the first two belong to 2003, period 2. The third is of another year
        // and the fourth of another period, so a query that drops either condition returns more
        // than the expected 2. A further limit to type 1 leaves just the row with Amount 10.
        c.execute(QStringLiteral("INSERT INTO %1 VALUES (2003, 2, 57, 72630, 0, 1, 1, 10), (2003, 2, 57, 72630, 0, 2, 0, 20), "
                                 "(2002, 2, 57, 72630, 0, 1, 1, 30), (2003, 1, 57, 72630, 0, 1, 1, 40)")
                      .arg(QLatin1String(table)));
    }
    // The single row with 99 is found nowhere else, so reading it back proves that selector 2
    // switched to this table.
    c.execute("INSERT INTO ATTCSBGCOEADA VALUES (2003, 2, 57, 72630, 0, 1, 0, 99)");
    // Runs after FixtureForm has been filled, so these two tables receive its four rows as well.
    for (const char* table : {"ATT_CS_BG_U", "ATT_CS_RL"})
        c.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM FixtureForm").arg(QLatin1String(table)));

    // Key and table are separate because the key picks the query text and the table is what a
    // general text reads. CEASE is not a column of the fixtures, so a value there shows that the
    // query computes it. The lower-case att_cs_bg_u shows that the spelling of a key does not
    // matter.
    struct Case {
        const char* key;
        const char* table;
        int selector;
        int rows;
        const char* firstColumn;  // the column a key puts before the rest, checked on the first row
        const char* firstValue;
    } cases[] = {
        {"FixtureForm", "FixtureForm", 0, 2, "Amount", "10"},  // no text of its own: the standard filter
        {"att_cs_bg_u", "ATT_CS_BG_U", 0, 1, "TYPE", "1"},     // rows of type 1 only
        {"ATT_CS_RL", "ATT_CS_RL", 0, 2, "CEASE", "Yes"},
        {"ATTCSBGCOE", "ATTCSBGCOE", 1, 2, "CEASE", "Yes"},
        {"ATTCSBGCOE", "ATTCSBGCOE", 0, 2, "Amount", "10"},
        {"ATTCSBGCOE", "ATTCSBGCOE", 2, 1, "Amount", "99"},  // reads the ADA allocation table
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.key) + " selector " + std::to_string(k.selector));
        Recordset rows = rowsOf(k.key, k.table, 72630, k.selector);
        // An ASSERT leaves the test function at once, so no value is read from a set of the wrong
        // size. The later cases do not run then.
        ASSERT_EQ(rows.recordCount(), k.rows);
        rows.moveFirst();
        EXPECT_EQ(rows.value(QString::fromLatin1(k.firstColumn)).toString(), QLatin1String(k.firstValue));
        // The LEA row of the form's year only, never the older one.
        EXPECT_EQ(rows.value("school_district_name").toString(), "Cedarbrook Joint Unified");
    }

    // Calls the builder directly, not through rowsOf, because the point is the change to the
    // caller's own strings. rowsOf hands over copies and would hide the renaming.
    QString key = "ATTCSBGCOE";
    QString table = "ATTCSBGCOE";
    BuildRocpPrintQuery(key, table, 2003, 57, 2, 72630, 0, false, 2, 0);
    EXPECT_EQ(key, "ATTCSBGCOEADA");
    EXPECT_EQ(table, "ATTCSBGCOEADA");

    // A key without a text of its own gets the standard filter on the table it names, as
    // FixtureForm does above. A table that does not exist must therefore end in an exception and
    // not in an empty result, which would read as "no records".
    EXPECT_THROW(rowsOf("NoSuchForm", "NoSuchForm", 72630), std::exception);
}

TEST_F(SingleFormPrintsTest, SpecialKeysReturnTheirRowsWithTheLeaRowOfTheirYear)
{
    auto& c = db.connection();
    // Fixture tables with the columns each query names; rows of another year, period or county
    // stay out, and the LEA row beside each row is of its year (the sample keeps 2002 rows of
    // Tallyvane Union High and Fox Run under their former names).
    auto fixture = [&c](const QString& table, const QString& columns, const QString& rows) {
        c.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        // The five key columns come first in each fixture table, so a row literal starts with
        // year, period, county, district and school, followed by the columns passed in, in their
        // order.
        c.execute(QStringLiteral("CREATE TABLE %1 (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
                                 "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, %2)")
                      .arg(table, columns));
        c.execute(QStringLiteral("INSERT INTO %1 VALUES %2").arg(table, rows));
    };
    // Flags use -1 for true. The first row's -1 turns its name into "Brook School (User Added)",
    // and the second row's -1 does the same for "Elm House". Types 0 and 1 come back as NPS and
    // NPA. N3 is of another year and N4 of another period, so neither may appear.
    fixture("NpsFixture",
            "NpsNpaTypeID INTEGER, UserAddedNpsNpa INTEGER, code TEXT, Name TEXT, UserAddedLCI INTEGER, LCIName TEXT, "
            "LCIAddress TEXT, LCICity TEXT, LCIState TEXT, LCIZip TEXT",
            "(2003, 2, 57, 72620, 0, 0, -1, 'N1', 'Brook School', 0, 'Oak House', '1 Main', 'Vale', 'CA', '95000'), "
            "(2003, 2, 57, 72620, 0, 1, 0, 'N2', 'Hill Agency', -1, 'Elm House', '2 Side', 'Vale', 'CA', '95001'), "
            "(2002, 2, 57, 72620, 0, 0, 0, 'N3', 'Old School', 0, 'x', 'x', 'x', 'x', 'x'), "
            "(2003, 1, 57, 72620, 0, 0, 0, 'N4', 'P-1 School', 0, 'x', 'x', 'x', 'x', 'x')");
    fixture("PoolFixture", "UserAdded INTEGER, Name TEXT",
            "(2003, 2, 57, 72620, 0, -1, 'Added Claim'), (2003, 2, 57, 72620, 0, 0, 'Listed Claim'), "
            "(2003, 2, 56, 72620, 0, 0, 'Other County')");
    // A participation of 1 prints as YES and 0 as No. The 2002 row of district 72620 holds 0, so a
    // missing year condition would add a No beside the expected YES.
    fixture("GateFixture", "GateParticipation INTEGER",
            "(2003, 2, 57, 72620, 0, 1), (2003, 2, 57, 72630, 0, 0), (2002, 2, 57, 72620, 0, 0)");
    const QString allocation =
        "RES_SCHOOL_DISTRICT_ID INTEGER, ResSchoolDistName TEXT, AttCOE DOUBLE, AttCOEOP DOUBLE, DistADA DOUBLE, "
        "ADAAdjust DOUBLE, Total DOUBLE, TaxPer DOUBLE";
    // Residence districts: a district and a SELPA unit of the region, a district outside every
    // region, a ROC/P; then another year and another county.
    const QString allocationRows =
        "(2003, 2, 57, 57500, 0, 72620, 'Union High', 1, 1, 1, 1, 1, 0.5), "
        "(2003, 2, 57, 57500, 0, 57500, 'SELPA', 2, 2, 2, 2, 2, 0.25), "
        "(2003, 2, 57, 57500, 0, 72650, 'Wrenfield', 3, 3, 3, 3, 3, 0.125), "
        "(2003, 2, 57, 57500, 0, 57901, 'ROP', 4, 4, 4, 4, 4, 0.0625), "
        "(2002, 2, 57, 57500, 0, 72620, 'Union High', 5, 5, 5, 5, 5, 1), "
        "(2003, 2, 56, 57500, 0, 72620, 'Union High', 6, 6, 6, 6, 6, 1)";
    // Both allocation tables get the same rows, so the different results of the two keys can come
    // only from their queries: two lines for the ADA allocation, and for the tax allocation just
    // the SELPA line with TaxPer 0.25.
    fixture("AdaAllocFixture", allocation, allocationRows);
    fixture("TaxAllocFixture", allocation, allocationRows);
    // Two schools of the district count for 2003, period 2. Amount 3 is of another year and Amount
    // 4 of another period.
    fixture("RocpSchoolFixture", "Amount DOUBLE",
            "(2003, 2, 57, 72620, 5730052, 1), (2003, 2, 57, 72620, 5720001, 2), (2002, 2, 57, 72620, 5730052, 3), "
            "(2003, 1, 57, 72620, 5730052, 4)");
    // Rocpsummary is filled because ROCPSCHOOLREVLOCAL reads it whatever table the caller names,
    // which its case shows by passing AnyName. School 5739999 has no LEA row and its Amount 3
    // drops out of the join; Amount 4 is of 2002.
    for (const char* table : {"Rocpsummary", "SchoolLimitFixture"})
        fixture(QLatin1String(table), "Amount DOUBLE",
                "(2003, 2, 57, 72630, 5730045, 1), (2003, 2, 57, 72630, 5730060, 2), (2003, 2, 57, 72630, 5739999, 3), "
                "(2002, 2, 57, 72630, 5730045, 4)");
    // Three grade rows of one LEA must give one line, so the query has to reduce them. The row of
    // period 1 stays out.
    fixture("CspFixture", "GRADE TEXT",
            "(2003, 2, 57, 72630, 0, 'K'), (2003, 2, 57, 72630, 0, '1'), (2003, 2, 57, 72630, 0, '2'), "
            "(2003, 1, 57, 72630, 0, 'K')");

    // One case checks one column over the whole result. Several cases repeat a key to look at
    // different columns of the same rows.
    struct Case {
        const char* key;
        const char* table;
        // District 0 stands for the whole county, as the two allocation keys use it.
        long district;
        // With long names the query puts the code before the name and the address after it, with a
        // carriage return between the parts, for example "N1\rBrook School (User Added)".
        bool longNames;
        const char* column;  // the column checked on every row, values in row order
        QStringList values;
        const char* leaColumn;  // the LEA row's column beside each row (nullptr: the query joins none)
        QStringList leaValues;
    } cases[] = {
        {"SENPSLCI", "NpsFixture", 72620, false, "Name", {"Brook School (User Added)", "Hill Agency"},
         "school_district_name", {"Tallyvane Union High", "Tallyvane Union High"}},
        {"senpslci", "NpsFixture", 72620, false, "LCIName", {"Oak House", "Elm House (User Added)"}, nullptr, {}},
        {"SENPSLCI", "NpsFixture", 72620, false, "NpsNpaTypeID", {"NPS", "NPA"}, nullptr, {}},
        {"SENPSLCI", "NpsFixture", 72620, true, "Name", {"N1\rBrook School (User Added)", "N2\rHill Agency"}, nullptr, {}},
        {"SENPSLCI", "NpsFixture", 72620, true, "LCIName",
         {"Oak House\r1 Main\rVale\rCA  95000", "Elm House (User Added)\r2 Side\rVale\rCA  95001"}, nullptr, {}},
        {"SECOSTPOOL", "PoolFixture", 72620, false, "Name", {"Added Claim (User Added)", "Listed Claim"},
         "school_district_name", {"Tallyvane Union High", "Tallyvane Union High"}},
        {"GATE", "GateFixture", 72620, false, "GateParticipation", {"YES"}, "school_district_name", {"Tallyvane Union High"}},
        {"GATE", "GateFixture", 72630, false, "GateParticipation", {"No"}, nullptr, {}},
        // The whole county's lines, each beside its residence district's row: districts and units
        // of a region for the ADA allocation, SELPA units only for the tax allocation.
        {"SELPAADAALLOC", "AdaAllocFixture", 0, false, "ResSchoolDistName", {"Union High", "SELPA"},
         "SCHOOL_DISTRICT_NAME", {"Tallyvane Union High", "Tallyvane Sample SELPA"}},
        {"SPEDTAXALLOC", "TaxAllocFixture", 0, false, "TaxPer", {"0.25"}, "SCHOOL_DISTRICT_NAME", {"Tallyvane Sample SELPA"}},
        // Every school row of the district beside the district's own row.
        {"ROCPSCHOOL", "RocpSchoolFixture", 72620, false, "Amount", {"1", "2"}, "school_district_name",
         {"Tallyvane Union High", "Tallyvane Union High"}},
        // Each school row beside its own school's row; a school without one stays out.
        {"ROCPSCHOOLREVLOCAL", "AnyName", 72630, false, "Amount", {"1", "2"}, "school_name",
         {"Fox Run Elementary", "Lantern Continuation High"}},
        {"DISTSCHLLIMITK12", "SchoolLimitFixture", 72630, false, "Amount", {"1", "2"}, "school_name",
         {"Fox Run Elementary", "Lantern Continuation High"}},
        // One line per LEA, whatever its grade rows.
        {"BRL_SD_CSP_NEW", "CspFixture", 72630, false, "SCHOOL_DISTRICT_ID", {"72630"}, nullptr, {}},
        // The sample's own entry tables.
        {"SENPSLCI", "SeNpsLci", 57500, false, "NpsNpaTypeID", {"NPS", "NPA"}, "school_district_name",
         {"Tallyvane Sample SELPA", "Tallyvane Sample SELPA"}},
        {"SELPAADAALLOC", "SelpaADAAlloc", 0, false, "Total", {"156.5"}, "SCHOOL_DISTRICT_NAME", {"Tallyvane Sample SELPA"}},
        {"ROCPDISTRICT", "RocpDistrict", 72620, false, "ROPDISTNAME", {"Cedarbrook Joint Unified"}, "school_district_name",
         {"Tallyvane Union High"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.key) + " " + k.column);
        QString key = QLatin1String(k.key);
        QString table = QLatin1String(k.table);
        const auto [sql, params] = BuildRocpPrintQuery(key, table, 2003, 57, 2, k.district, 0, k.longNames, 0, 0);
        Recordset rows = c.query(sql, params);
        QStringList values;
        QStringList leaValues;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            // CStr writes a whole number without decimals, so an Amount stored as the double 1
            // compares equal to "1", and a share of 0.25 reads "0.25".
            values << vb::CStr(rows.value(QLatin1String(k.column)));
            if (k.leaColumn)
                leaValues << rows.value(QLatin1String(k.leaColumn)).toString();
        }
        // The queries set no order of their own: compare as sets.
        QStringList expected = k.values;
        QStringList expectedLea = k.leaValues;
        // Sorting keeps duplicates, so a row doubled by a join still makes the lists differ.
        for (QStringList* list : {&values, &expected, &leaValues, &expectedLea})
            list->sort();
        EXPECT_EQ(values, expected);
        EXPECT_EQ(leaValues, expectedLea);
        EXPECT_EQ(key, QLatin1String(k.key));  // only the ATTCSBGCOE switch renames
    }
}

TEST_F(SingleFormPrintsTest, RocpLocalPairsPrintWithOrWithoutTheirApprovedTotal)
{
    addOlderLeaRow(72620);
    // A third pair whose ROC/P has no approved-ADA row prints too, its A-1 empty.
    db.connection().execute("INSERT INTO RocpLocal (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "ROP, ROP_DISTRICT, ROPNAME, EstAnnADA) VALUES (2003, 2, 57, 72620, 0, 57901, 72620, 'x', 5)");
    // Runs the key in two spellings, each serving as key and as table name. SQLite finds a table
    // whatever the case of its name, so the second pass tests the matching of the key.
    for (const char* key : {"ROCPLOCAL", "RocpLocal"}) {
        Recordset rows = rowsOf(key, key, 72620);
        // Two pairs come from the sample and one from the insert above. A join to the LEA rows
        // without the year would count six, because the district has an older row too.
        ASSERT_EQ(rows.recordCount(), 3) << key;
        int withoutTotal = 0;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            EXPECT_EQ(rows.value("school_district_name").toString(), "Tallyvane Union High");
            if (rows.value("ROP").toInt() == 57901) {
                ++withoutTotal;
                // The total has to be Null and not 0, since the form leaves A-1 empty for this
                // pair. It also shows that the join keeps a pair that has no approved total.
                EXPECT_TRUE(rows.value("ArvWORKSADA").isNull());
            } else {
                EXPECT_EQ(rows.value("ArvWORKSADA").toDouble(), 1234.5);
            }
        }
        // Without this count the loop would also pass if the pair without a total had been dropped
        // or had come twice while another was lost.
        EXPECT_EQ(withoutTotal, 1) << key;
    }
    // A district without pairs gives an empty set, not an error. The callers turn that into "No
    // Records to Print".
    EXPECT_EQ(rowsOf("ROCPLOCAL", "ROCPLOCAL", 72630).recordCount(), 0);
}

TEST_F(SingleFormPrintsTest, TaxRowsByTaxTypeAndTheGuard)
{
    auto& c = db.connection();
    // Zeta goes in before Alpha, so getting Alpha first proves that the query sorts by district
    // name. The third row has tax type 0 and a county in place of a district.
    c.execute("INSERT INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TaxType, "
              "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, ResCountyName, ResSchoolDistName) VALUES "
              "(2003, 2, 57, 72630, 0, 1, 57, 72640, 'Tallyvane Sample', 'Zeta'), "
              "(2003, 2, 57, 72630, 0, 1, 57, 72610, 'Tallyvane Sample', 'Alpha'), "
              "(2003, 2, 57, 72630, 0, 0, 56, 0, 'Ashgrove', NULL)");
    // The last argument picks the tax type: 1 returns the two district rows and 0 the single
    // county row. The number itself comes back as the words "School District" or "County".
    Recordset districts = rowsOf("TAX", "Tax", 72630, 0, 1);
    ASSERT_EQ(districts.recordCount(), 2);
    districts.moveFirst();
    EXPECT_EQ(districts.value("TaxType").toString(), "School District");
    EXPECT_EQ(districts.value("ResSchoolDistName").toString(), "Alpha");
    Recordset counties = rowsOf("TAX", "Tax", 72630, 0, 0);
    ASSERT_EQ(counties.recordCount(), 1);
    counties.moveFirst();
    EXPECT_EQ(counties.value("TaxType").toString(), "County");

    EXPECT_TRUE(HasTaxRows(57, 72630, 2003, 2, 1, 1));
    EXPECT_TRUE(HasTaxRows(57, 72610, 2003, 2, 1, 999));  // no rows, but no question asked
    EXPECT_FALSE(HasTaxRows(57, 72610, 2003, 2, 1, 1));
    EXPECT_TRUE(prompts->asked.isEmpty());  // not from the tax screen: no message
    // This flag decides whether an empty result is told to the user. The answer of HasTaxRows is
    // false either way; only the message is added.
    bPrintFromScreen = true;
    EXPECT_FALSE(HasTaxRows(57, 72610, 2003, 2, 1, 1));
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked.front().text, "No records to print");
    bPrintFromScreen = false;

    // The fault: a run left the LEA's log line without an outcome when the tax type had no rows.
    clsGlobalParam g;
    g.formname = "Tax";
    g.FormNo = 29;
    g.CountyID = 57;
    g.DistrictID = 72610;
    g.ReportYear = 2003;
    g.ReportPeriod = 2;
    // The choice is a global that the fixture does not reset, so its value is kept here and put
    // back after the call.
    const qint16 taxChoice = intTaxPrintChoice;
    intTaxPrintChoice = 1;
    bBatchPrint = true;
    strPrintLog.clear();
    tvtest::CapturedReports captured;
    mPrintForm(g, "Tax", false);
    // Put back before the checks, so that a failing check cannot leave later tests in batch mode.
    bBatchPrint = false;
    intTaxPrintChoice = taxChoice;
    // The log texts are compared to the last blank, and their spacing differs by routine: "\t- "
    // here, "\t - " for the entry-screen reports and "\t-  " for the small school and charter
    // routines.
    EXPECT_EQ(strPrintLog, "\t- No Records to Print\r\n");
    EXPECT_TRUE(captured.runs.empty());
}

TEST_F(SingleFormPrintsTest, BatchPrintLogsTheCountAndLeavesThePrinterAsItWas)
{
    addStatusRow(72620, 94, 255);
    addOlderLeaRow(72620);
    tvtest::PdfPrinterScope printer;
    // The report itself is portrait. Starting from landscape lets the check after the call tell a
    // restored printer from one left with the report's own page setup.
    printer.printer.setPageOrientation(QPageLayout::Landscape);
    tvtest::CapturedReports captured;

    PrintEntryScreenReport(rocpRequest());

    // The number counts the two pairs of the district, which is also the number of pages below.
    EXPECT_EQ(strPrintLog, "\t - Number of Record(s) Printed = 2\r\n");
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& model = captured.runs.front().model;
    EXPECT_EQ(captured.runs.front().kind, ReportOutput::Kind::Print);
    EXPECT_EQ(model.page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(model.pageCount(), 2);  // one page per pair
    EXPECT_EQ(caption(model, 1, "lblcertkey"), "Certificate Number: 000000FF");
    EXPECT_EQ(caption(model, 1, "lblDistrictName"), "District: Tallyvane Union High");  // the report year's name
    EXPECT_EQ(caption(model, 1, "lblCountyID"), "57");
    EXPECT_EQ(caption(model, 1, "lblFiscalYear"), "Fiscal Year:  2003-04");
    // The stored 1234.5 prints with a thousands separator and two decimals.
    EXPECT_EQ(caption(model, 1, "txtArvWORKSADA"), "1,234.50");
    // The request is for a district and names no school, so this control must be left off the page
    // and not just emptied.
    EXPECT_EQ(model.item(1, "lblSchoolID"), nullptr);
    tvtest::expectGolden(model, "rocp_local");
}

TEST_F(SingleFormPrintsTest, PreviewHasItsCaptionAndSizeAndKeepsThePrinter)
{
    // -1 tests the top of the range: read as 32 bits it is FFFFFFFF, with no minus sign on the
    // page.
    addStatusRow(72620, 94, -1);
    tvtest::PdfPrinterScope printer;
    printer.printer.setPageOrientation(QPageLayout::Landscape);
    tvtest::CapturedReports captured;
    QString title;
    QSize size;
    // Must be queued before the print call, because the callback runs while the preview is open.
    // Title and size are copied out there, since the dialog is not available to the test
    // afterwards. Returning Rejected closes the preview.
    prompts->queueDialog([&](QDialog& dialog) {
        title = dialog.windowTitle();
        size = dialog.size();
        return int(QDialog::Rejected);
    });
    PrintRequest r = rocpRequest();
    r.printAtOnce = false;
    PrintEntryScreenReport(r);

    // A preview writes nothing to the log, which belongs to runs that print at once.
    EXPECT_TRUE(strPrintLog.isEmpty());
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().kind, ReportOutput::Kind::Preview);
    EXPECT_EQ(caption(captured.runs.front().model, 1, "lblcertkey"), "Certificate Number: FFFFFFFF");
    EXPECT_EQ(title, "ROC/P ADA by Participating District \\  2003-04 \\ P-2 \\ Tallyvane Sample \\ Tallyvane Union High");
    // Opened readable: most of the screen, not the report's designed 740 x 520.
    EXPECT_GE(size.width() * 10, QApplication::primaryScreen()->availableGeometry().width() * 8);
    EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(SingleFormPrintsTest, NoRowsAndBlankForms)
{
    tvtest::PdfPrinterScope printer;
    // The cases combine three choices: a district with or without rows, a run or a screen, and
    // real data or a blank form. The header number goes into the request's mode: 0 gives bare
    // captions, 1 the LEA's own, and 2 prints no blank here.
    struct Case {
        const char* what;
        long district;
        bool atOnce;
        bool blank;
        int header;
        const char* log;
        bool message;
        const char* countyName;  // empty: nothing printed
        const char* fiscalYear;
        const char* period;
    } cases[] = {
        {"run, no rows", 72630, true, false, 0, "\t - No Records to Print\r\n", false, "", "", ""},
        {"screen, no rows", 72630, false, false, 0, "", true, "", "", ""},
        {"blank, generic header", 72620, true, true, 0, "\t - Number of Record(s) Printed = 1\r\n", false, "County:",
         "Fiscal Year:\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0", ""},
        {"blank, LEA header", 72630, true, true, 1, "\t - Number of Record(s) Printed = 1\r\n", false,
         "County: Tallyvane Sample", "Fiscal Year:  2003-04", "P-2"},
        {"blank, other header", 72620, true, true, 2, "\t - No Records to Print\r\n", false, "", "", ""},
        {"blank from a screen", 72620, false, true, 1, "", true, "", "", ""},
    };
    // District 72630 gets a certificate although it has no pairs. The empty certificate expected
    // on its blank form is therefore a rule of blank forms and not the result of a missing status
    // row.
    addStatusRow(72630, 94, 255);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        strPrintLog.clear();
        // The prompts live as long as the test, so messages of the case before would be counted
        // again. The capture is declared inside the loop and starts empty by itself.
        prompts->asked.clear();
        tvtest::CapturedReports captured;
        PrintRequest r = rocpRequest();
        r.districtId = k.district;
        r.printAtOnce = k.atOnce;
        r.blank = k.blank;
        r.mode = k.header;
        PrintEntryScreenReport(r);
        EXPECT_EQ(strPrintLog, QString::fromUtf8(k.log));
        EXPECT_EQ(prompts->asked.size(), k.message ? 1 : 0);
        if (k.message) {
            EXPECT_EQ(prompts->asked.front().text, "No records to print");
        }
        if (!*k.countyName) {
            EXPECT_TRUE(captured.runs.empty());
            continue;
        }
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& model = captured.runs.front().model;
        EXPECT_EQ(model.pageCount(), 1);
        EXPECT_EQ(caption(model, 1, "lblCountyName"), QString::fromUtf8(k.countyName));
        // The expected text of the generic header holds eight non-breaking spaces, which are two
        // bytes each in UTF-8. It has to be read with fromUtf8; Latin-1 would turn each into two
        // characters and the comparison would fail.
        EXPECT_EQ(caption(model, 1, "lblFiscalYear"), QString::fromUtf8(k.fiscalYear));
        EXPECT_EQ(caption(model, 1, "lblperiod"), QString::fromUtf8(k.period));
        EXPECT_EQ(caption(model, 1, "lblcertkey"), "");  // a blank form has no certificate
        // District 72620 does have pairs, so this control would show a figure if the blank form
        // had read them.
        EXPECT_EQ(caption(model, 1, "txtEstAnnADA"), "");
    }
}

TEST_F(SingleFormPrintsTest, ProductLineByMode)
{
    tvtest::PdfPrinterScope printer;
    // The line is built as product name, then the mode text if a mode is on, then "Corrections"
    // for a PY period. With PY2 and reconciliation both are added: "Tallyvane - Reconciliation
    // Mode - Corrections".
    struct Case {
        bool reconciliation;
        bool forecasting;
        const char* modeText;
        const char* period;
        const char* line;
        bool certificateShown;
    } cases[] = {
        {false, false, "", "2", "Tallyvane", true},
        {true, false, "Reconciliation Mode", "2", "Tallyvane - Reconciliation Mode", false},
        {false, true, "Forecasting Mode 2004 - 05", "2", "Tallyvane - Forecasting Mode 2004 - 05", false},
        {true, false, "Reconciliation Mode", "PY2", "Tallyvane - Reconciliation Mode - Corrections", false},
        {false, false, "", "PY3", "Tallyvane - Corrections", true},
    };
    // One status row serves all the cases, so a certificate that is absent is absent because of
    // the mode. Corrections alone, as with PY3, leave it on the page.
    addStatusRow(72620, 94, 255);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        // The request says which LEA and form to print, but mode, mode text and period setting are
        // read from the globals. They must be set before the call.
        gGlobalParam.ReconciliationMode = k.reconciliation;
        gGlobalParam.ForecastingMode = k.forecasting;
        ModeText = k.modeText;
        gPeriodSetting = k.period;
        tvtest::CapturedReports captured;
        PrintEntryScreenReport(rocpRequest());
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& model = captured.runs.front().model;
        EXPECT_EQ(caption(model, 1, "Label4"), QString::fromUtf8(k.line));
        // In either mode the control is not drawn at all. That differs from a blank form, where it
        // is drawn with an empty text.
        EXPECT_EQ(model.item(1, "lblcertkey") != nullptr, k.certificateShown);
    }
}

TEST_F(SingleFormPrintsTest, RoutineAndDesignerAreFoundByName)
{
    EXPECT_TRUE(hasPrintRoutine("PrintEntryScreenReport"));
    // The lookup takes lower case although the request spells the name in capitals, so designers
    // are found whatever the spelling. The report still answers with its own name.
    const auto report = GetReport("rocplocal");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->name(), "rptRocpLocal");
    // mPrintForm reads the special forms' rows through the query builder.
    FormPrintHooks& hooks = formPrintHooks("GATE");
    // Checks just that the hooks are set. An empty hook would pass unnoticed until the form was
    // printed through mPrintForm, as the tax test does.
    EXPECT_TRUE(bool(hooks.mainRowsQuery));
    EXPECT_TRUE(bool(formPrintHooks("TAX").beforeReport));
}

// ---- necessary small school summaries ----

class SmallSchoolSummaryTest : public SingleFormPrintsTest {
protected:
    void SetUp() override
    {
        // The base has to run first because it replaces gGlobalParam with a fresh object. Called
        // last, it would wipe the county, district and year set here.
        SingleFormPrintsTest::SetUp();
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = "Tallyvane Sample";
        gGlobalParam.DistrictID = 72630;
        gGlobalParam.DistrictName = "Cedarbrook Joint Unified";
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.FiscalYearText = "FY 2003-04";
        gGlobalParam.FormDisplayName = "Necessary Small Elementary Schools";
    }
    void TearDown() override
    {
        // The base does not know PrintOrigin, so it is cleared here. Left at MAIN or FORM it would
        // decide between print and preview for tests that come later.
        PrintOrigin.clear();
        SingleFormPrintsTest::TearDown();
    }
    // Carries just the district. The summaries take county, year, period and captions from
    // gGlobalParam, so a test that needs another year changes the global and not the request.
    PrintRequest request(long district)
    {
        PrintRequest r;
        r.districtId = district;
        return r;
    }
};

TEST_F(SmallSchoolSummaryTest, RunPrintsTheDistrictsSchoolsGroupedWithTotals)
{
    auto& c = db.connection();
    // The summary names its schools through the LEA rows, so the added school needs a row here as
    // well as an attendance row. Its 11.60 is chosen to bring the sample's 88.40 to exactly
    // 100.00.
    c.execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
              "SCHOOL_ID, SCHOOL_NAME, LEA_TYPE, STAT_TYPE) VALUES (2003, 57, 'Tallyvane Sample', 72630, "
              "'Cedarbrook Joint Unified', 5730099, 'Hollow Creek Elementary', 4, 'OPEN')");
    c.execute("INSERT INTO BRL_SD_NSES_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "ELEM_ADA_GRADEK8, NumberOfTeacher) VALUES (2003, 2, 57, 72630, 5730099, 11.6, 1)");
    // The two leading zeros of this number test that the certificate is filled up to eight digits.
    addStatusRow(72630, 111, 0x00ABCDEF);
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    // MAIN makes the summaries print and log like a run. FORM makes them preview and show
    // messages.
    PrintOrigin = "MAIN";

    EXPECT_TRUE(callPrintRoutine("PrintNsesAdaSummary", request(72630)));

    EXPECT_EQ(strPrintLog, "\t-  Number of Record(s) Printed = 2\r\n");
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& model = captured.runs.front().model;
    EXPECT_TRUE(model.hasText(1, "ADA Total"));
    EXPECT_TRUE(model.hasText(1, "100.00"));  // 88.40 + 11.60, in the group and as the county total
    EXPECT_TRUE(model.hasText(1, "County Total"));
    EXPECT_EQ(caption(model, 1, "lblcertkey"), "Certificate Number: 00ABCDEF");
    EXPECT_EQ(caption(model, 1, "Label1"), "57  Tallyvane Sample");
    tvtest::expectGolden(model, "small_school_elementary");
}

TEST_F(SmallSchoolSummaryTest, NoRowsIsLoggedInARunAndToldOnAScreen)
{
    // The three summaries must answer alike when there is nothing to print, so one loop holds them
    // to the same texts.
    const char* const routines[] = {"PrintNsesAdaSummary", "PrintNshsAdaSummary", "PrintNschsAdaSummary"};
    for (const char* routine : routines) {
        SCOPED_TRACE(routine);
        tvtest::CapturedReports captured;
        strPrintLog.clear();
        prompts->asked.clear();
        PrintOrigin = "MAIN";
        // District 72610 has no small school rows in the sample, so the routine reaches its
        // "nothing to print" branch.
        callPrintRoutine(QLatin1String(routine), request(72610));
        EXPECT_EQ(strPrintLog, "\t-  No Records to Print\r\n");
        EXPECT_TRUE(prompts->asked.isEmpty());
        // The fault: the continuation high member previewed an empty report and then failed.
        PrintOrigin = "FORM";
        callPrintRoutine(QLatin1String(routine), request(72610));
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_EQ(prompts->asked.front().text, "No records to print");
        // The capture spans both calls, so neither the run nor the screen may have sent out an
        // empty report.
        EXPECT_TRUE(captured.runs.empty());
    }
}

TEST_F(SmallSchoolSummaryTest, ScreenPreviewsAndKeepsThePrinter)
{
    tvtest::PdfPrinterScope printer;
    printer.printer.setPageOrientation(QPageLayout::Landscape);
    tvtest::CapturedReports captured;
    // The answer that closes the preview has to be waiting before the routine opens it.
    prompts->queueDialog([](QDialog&) { return int(QDialog::Rejected); });
    PrintOrigin = "FORM";
    callPrintRoutine("PrintNschsAdaSummary", request(72630));
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().kind, ReportOutput::Kind::Preview);
    EXPECT_TRUE(captured.runs.front().model.hasText(1, "64.25"));
    EXPECT_TRUE(strPrintLog.isEmpty());
    EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(SmallSchoolSummaryTest, DistrictAdaTotals)
{
    auto& c = db.connection();
    // Without an attendance row the total is 0, not an error. The context set in SetUp is what the
    // two functions search by, as they take no arguments.
    EXPECT_EQ(GetElementaryAdaTotal(), 0.0);  // no attendance row
    c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "ELEM_REGSCHL_KINDER, ELEM_REGSCHL_GRADE1TO3, ELEM_REGSCHL_GRADE4TO6, ELEM_REGSCHL_GRADE7TO8, "
              "ELEM_REGSCHL_OPP, ELEM_REGSCHL_HOME, ELEM_SP_EDU_SP_DAY_CLASS, ELEM_EXT_YEAR_SP_EDU_DAY_CLASS, "
              "HIGH_REGSCHL_GRADE9TO12, HIGH_REGSCHL_OPP, HIGH_REGSCHL_HOME, HIGH_SP_EDU_SP_DAY_CLASS, "
              "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS) VALUES (2003, 2, 57, 72630, 0, 10.50, 20.25, 0, 0, 0, 0, 0, 0, "
              "100, 1.5, NULL, 0, 0)");
    // Adds 10.50 for kindergarten and 20.25 for grades 1 to 3; the other elementary columns are 0.
    EXPECT_DOUBLE_EQ(GetElementaryAdaTotal(), 30.75);
    // The fault: one Null column made the whole total 0.
    EXPECT_DOUBLE_EQ(GetHighAdaTotal(), 101.5);
    // The functions read the period from the context at each call. Period 1 has no row, so the
    // total falls back to 0.
    gGlobalParam.ReportPeriod = 1;
    EXPECT_EQ(GetElementaryAdaTotal(), 0.0);
}

// ---- charter county-program attendance with tracks ----

class SciCsTrackTest : public SingleFormPrintsTest {
protected:
    void SetUp() override
    {
        SingleFormPrintsTest::SetUp();
        // The context must be filled after the base SetUp, which resets it. Tests that need
        // another charter school call useSchool again.
        useSchool(10577, "Tallyvane Sample County Office of Education", 5730037, "Tallyvane County Community Charter");
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = "Tallyvane Sample";
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.FiscalYearText = "FY 2003-04";
        gGlobalParam.FormDisplayName = "Attendance COE Charter School";
    }
    // Changes the district and school and leaves county, year and period alone. Call it before
    // request(), which copies the district out of the context.
    void useSchool(long district, const char* districtName, long school, const char* schoolName)
    {
        gGlobalParam.DistrictID = district;
        gGlobalParam.DistrictName = districtName;
        gGlobalParam.SchoolId = school;
        gGlobalParam.SchoolName = schoolName;
    }
    static PrintRequest request(const char* origin)
    {
        PrintRequest r;
        r.districtId = gGlobalParam.DistrictID;
        r.origin = origin;
        // The comparison is exact, so "form" in lower case asks for printing. The test of the
        // origins relies on this.
        r.printAtOnce = QLatin1String(origin) != QLatin1String("FORM");
        return r;
    }
    // The names of the drawn controls of the report whose names start with `prefix`, every page.
    static QStringList drawn(const PageModel& model, const QString& prefix)
    {
        // Each entry is "control=text", in page order and then in drawing order. A comparison with
        // a list therefore checks the names, the texts, the order and how often a control was
        // drawn. The prefix matches in either case.
        QStringList names;
        for (const Page& page : model.pages)
            for (const DrawnItem& it : page.items)
                if (it.control.startsWith(prefix, Qt::CaseInsensitive))
                    names << it.control + "=" + it.text;
        return names;
    }
};

TEST_F(SciCsTrackTest, ThreeTracksPrintTheProgramLinesOnceAndATrackBlockEach)
{
    auto& c = db.connection();
    // addStatusRow cannot be used here because it writes school 0, while this form's certificate
    // belongs to the charter school. 2748 is ABC in hexadecimal, hence 00000ABC below.
    c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
              "NUM_RECORD, CERTIFICATE_NUMBER) VALUES (2003, 2, 57, 10577, 5730037, 55, 1, 2748)");
    // The fault: a second charter school of the district was counted as printed too.
    c.execute("INSERT INTO SciCs (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "CountySchoolTuitionFundElementary) VALUES (2003, 2, 57, 10577, 5730098, 99)");
    tvtest::PdfPrinterScope printer;
    printer.printer.setPageOrientation(QPageLayout::Landscape);
    tvtest::CapturedReports captured;
    // A heading already in the log shows that the routine appends its outcome to the line and does
    // not replace what the run wrote.
    strPrintLog = "\tLEA: 10577";

    EXPECT_TRUE(callPrintRoutine("PrintSciCsTrack", request("MAIN")));

    EXPECT_EQ(strPrintLog, "\tLEA: 10577\t-  Number of Record(s) Printed = 1\r\n");
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().kind, ReportOutput::Kind::Print);
    EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Landscape);
    const PageModel& model = captured.runs.front().model;
    EXPECT_EQ(model.page.orientation, QPageLayout::Portrait);
    // The view gives a row for each track, yet the program line may be drawn once. A list with a
    // single entry fails if the figure is repeated for tracks B and C.
    EXPECT_EQ(drawn(model, "txtCountySchoolTuitionFundElementary"), QStringList{"txtCountySchoolTuitionFundElementary=12.50"});
    EXPECT_EQ(drawn(model, "txtMyTrack"), (QStringList{"txtMyTrack=Track A", "txtMyTrack=Track B", "txtMyTrack=Track C"}));
    // The differing day counts tie the figures to the tracks: 163 belongs to A, 164 to B and 162
    // to C, so a mixed-up order would show.
    EXPECT_EQ(drawn(model, "txtNumberOfSchDayMT"),
              (QStringList{"txtNumberOfSchDayMT=163.00", "txtNumberOfSchDayMT=164.00", "txtNumberOfSchDayMT=162.00"}));
    EXPECT_TRUE(drawn(model, "lblscics").isEmpty());  // the zero labels stay hidden
    EXPECT_FALSE(model.pagesWithText("99.00").size());
    EXPECT_EQ(caption(model, 1, "lblcertkey"), "Certificate Number: 00000ABC");
    EXPECT_EQ(caption(model, 1, "lblSchoolID"), "5730037");
    EXPECT_EQ(caption(model, 1, "lblDistrictName"),
              "District: Tallyvane Sample County Office of Education - Tallyvane County Community Charter");
    EXPECT_EQ(caption(model, 1, "lblCountyName"), "County: Tallyvane Sample");
    EXPECT_EQ(caption(model, 1, "lblformname"), "Attendance COE Charter School - Revenue Limit");
    EXPECT_EQ(caption(model, 1, "lblFiscalYear"), "Fiscal Year:  2003-04");
    // The extra school is removed first, so the stored page model rests on the sample's rows
    // alone.
    c.execute("DELETE FROM SciCs WHERE SCHOOL_ID = 5730098");
    tvtest::CapturedReports golden;
    callPrintRoutine("PrintSciCsTrack", request("MAIN"));
    ASSERT_EQ(golden.runs.size(), 1u);
    tvtest::expectGolden(golden.runs.front().model, "scics_track");
}

TEST_F(SciCsTrackTest, WithoutTracksEveryTrackLineShowsZero)
{
    // Harbor Point, the county office's charter of type 5, reported its lines without tracks.
    useSchool(10577, "Tallyvane Sample County Office of Education", 5730045, "Harbor Point Community Charter");
    // This school gets program lines but no track rows. It must still be printed, so the view has
    // to keep rows without a track.
    db.connection().execute("INSERT INTO SciCs (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "CountySchoolTuitionFundElementary, ClassCountySchoolTuitionFundElementary, CERT_KEY) "
                            "VALUES (2003, 2, 57, 10577, 5730045, 4.5, 4.5, 0)");
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    callPrintRoutine("PrintSciCsTrack", request("MAIN"));
    EXPECT_EQ(strPrintLog, "\t-  Number of Record(s) Printed = 1\r\n");
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& model = captured.runs.front().model;
    EXPECT_EQ(drawn(model, "txtCountySchoolTuitionFundElementary"), QStringList{"txtCountySchoolTuitionFundElementary=4.50"});
    const QStringList zeros = drawn(model, "lblscics");
    // Asserted before the texts are filtered: 46 labels, of which the next line wants all 46 to
    // read 0.00. A second block would give 92.
    ASSERT_EQ(zeros.size(), 46);  // one track block, D-1 to D-46
    EXPECT_EQ(zeros.filter("=0.00").size(), 46);
    // One block whose track name is drawn but empty, which differs from no block at all.
    EXPECT_EQ(drawn(model, "txtMyTrack"), QStringList{"txtMyTrack="});
    // Without a status row the school's code still comes from the context.
    EXPECT_EQ(caption(model, 1, "lblSchoolID"), "5730045");
    EXPECT_EQ(caption(model, 1, "lblcertkey"), "");
}

TEST_F(SciCsTrackTest, OriginDecidesBetweenPreviewAndPrint)
{
    tvtest::PdfPrinterScope printer;
    printer.printer.setPageOrientation(QPageLayout::Landscape);
    struct Case {
        const char* what;
        long school;
        const char* origin;
        ReportOutput::Kind kind;  // what goes out, when anything does
        bool out;
        const char* log;
    } cases[] = {
        {"screen previews", 5730037, "FORM", ReportOutput::Kind::Preview, true, ""},
        {"lower-case form prints", 5730037, "form", ReportOutput::Kind::Print, true, "\t-  Number of Record(s) Printed = 1\r\n"},
        {"run without rows", 5730077, "MAIN", ReportOutput::Kind::Print, false, "\t-  No Records to Print\r\n"},
        {"screen without rows previews an empty form", 5730077, "FORM", ReportOutput::Kind::Preview, true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Changes the school's code alone. The title stays the same in the two preview cases, as
        // it names the district and not the school.
        gGlobalParam.SchoolId = k.school;
        strPrintLog.clear();
        prompts->asked.clear();
        QString title;
        // An answer is queued only for a case that opens a preview, so none is left over for the
        // next case.
        if (k.kind == ReportOutput::Kind::Preview)
            prompts->queueDialog([&](QDialog& dialog) {
                title = dialog.windowTitle();
                return int(QDialog::Rejected);
            });
        tvtest::CapturedReports captured;
        callPrintRoutine("PrintSciCsTrack", request(k.origin));
        EXPECT_EQ(strPrintLog, QString::fromUtf8(k.log));
        EXPECT_TRUE(prompts->asked.isEmpty());
        EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Landscape);
        ASSERT_EQ(captured.runs.size(), k.out ? 1u : 0u);
        if (!k.out)
            continue;
        EXPECT_EQ(captured.runs.front().kind, k.kind);
        if (k.kind == ReportOutput::Kind::Preview) {
            EXPECT_EQ(title, "Attendance COE Charter School \\ Fiscal Year:  2003-04 \\ P-2 \\ County: Tallyvane Sample \\ "
                             "District: Tallyvane Sample County Office of Education");
        }
    }
}

// The fault: Blank Reports answered "no printed layout in this program" for form 55, which prints
// from its screen: its blank is the screen's layout, for the turn's LEA, with no figure on it.
TEST_F(SciCsTrackTest, TheBlankFormIsTheScreensLayoutWithoutItsFigures)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    prompts->queueDialog([](QDialog&) { return int(QDialog::Rejected); });
    callPrintRoutine("PrintSciCsTrack", request("FORM"));
    ASSERT_EQ(captured.runs.size(), 1u);
    // Kept as a copy and not as a reference, because the loop below clears captured.runs while the
    // screen's page is still needed for comparison.
    const PageModel screen = captured.runs.front().model;
    ASSERT_FALSE(drawn(screen, "txtCountySchoolTuitionFundElementary").isEmpty());

    // The run hands the turn's LEA in the request; the context holds another one.
    useSchool(72610, "Larkspur Hollow Elementary", 5730029, "Riverstone Academy Charter");
    PrintRequest blank = sampleRequest();
    blank.districtId = 10577;
    blank.districtName = "Tallyvane Sample County Office of Education";
    blank.schoolId = 5730037;
    blank.schoolName = "Tallyvane County Community Charter";
    blank.blank = true;
    blank.mode = 1;
    // Mode 1 prints the LEA's header and mode 0 bare captions. With mode 1 and the school that has
    // rows, the form repeats its three track blocks; the other two cases give one empty block.
    struct Case {
        const char* what;
        int mode;
        long school;  // 5730077 has no rows: one empty form
        const char* schoolCode;
        const char* district;
    } cases[] = {
        {"the school's rows", 1, 5730037, "5730037",
         "District: Tallyvane Sample County Office of Education - Tallyvane County Community Charter"},
        {"a school without rows", 1, 5730077, "5730077",
         "District: Tallyvane Sample County Office of Education - Tallyvane County Community Charter"},
        {"programs only", 0, 5730037, "", "District: "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        blank.mode = k.mode;
        blank.schoolId = k.school;
        strPrintLog.clear();
        captured.runs.clear();
        callPrintRoutine("PrintSciCsTrack", blank);
        // A blank form counts as one record, also for a school that has no rows.
        EXPECT_EQ(strPrintLog, "\t-  Number of Record(s) Printed = 1\r\n");
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& form = captured.runs.front().model;
        EXPECT_EQ(captured.runs.front().kind, ReportOutput::Kind::Print);
        EXPECT_EQ(form.reportName, screen.reportName);
        // No figure; each track block is named by its track, so that no blank page comes twice.
        QStringList figures = drawn(form, "txt");
        const QStringList tracks = drawn(form, "txtMyTrack");
        // The list holds drawn controls even when their text is empty, so an empty list means that
        // no figure control was drawn. Track names are taken out first because they are allowed to
        // remain.
        figures.removeIf([](const QString& d) { return d.startsWith(QLatin1String("txtMyTrack=")); });
        EXPECT_TRUE(figures.isEmpty()) << figures.join('|').toStdString();
        EXPECT_EQ(tracks.join('|'), k.mode == 1 && k.school == 5730037
                                        ? QStringLiteral("txtMyTrack=Track A|txtMyTrack=Track B|txtMyTrack=Track C")
                                        : QStringLiteral("txtMyTrack="));
        EXPECT_TRUE(drawn(form, "lblscics").isEmpty());
        EXPECT_TRUE(form.pagesWithText("Certificate Number").isEmpty());
        // The screen's captions and line codes: for the school's rows, block for block; with no
        // rows, one empty block of them.
        for (const QString& prefix : {QStringLiteral("lblCaption"), QStringLiteral("lblCode")}) {
            const QStringList blankOnes = drawn(form, prefix), screenOnes = drawn(screen, prefix);
            EXPECT_FALSE(blankOnes.isEmpty());
            if (k.mode == 1 && k.school == 5730037) {
                // The whole lists have to match, including order and repeats, as the blank has the
                // same three blocks as the screen. With one block the lists are shorter, so the
                // check below asks only that each caption also occurs on the screen.
                EXPECT_TRUE(blankOnes == screenOnes) << prefix.toStdString();
            }
            for (const QString& one : blankOnes)
                EXPECT_TRUE(screenOnes.contains(one)) << one.toStdString();
        }
        EXPECT_EQ(caption(form, 1, "lblSchoolID"), QLatin1String(k.schoolCode));
        EXPECT_EQ(caption(form, 1, "lblDistrictName"), QLatin1String(k.district));
        EXPECT_EQ(caption(form, 1, "lblCountyName"), k.mode ? "County: Tallyvane Sample" : "County: ");
    }
}

TEST_F(SciCsTrackTest, AFailureIsReportedUnderItsNameAndLoggedAsSuch)
{
    db.connection().execute("DROP VIEW ScicsIncludeTrack");
    // SQLite accepts a view over a table that does not exist and reports it when the view is read.
    // The failure therefore happens inside the print routine, not here.
    db.connection().execute("CREATE VIEW ScicsIncludeTrack AS SELECT * FROM SciCs JOIN NoSuchTracks");
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    // The error box needs an answer, and it has to be queued before the routine fails.
    prompts->queue(tv::PromptButton::Ignore);
    callPrintRoutine("PrintSciCsTrack", request("MAIN"));
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked.front().text.contains("PrintSciCsTrack"));
    // The line says why, in the error box's words.
    EXPECT_TRUE(strPrintLog.startsWith("\t-  Print Failed: ")) << strPrintLog.toStdString();
    EXPECT_TRUE(strPrintLog.contains("NoSuchTracks")) << strPrintLog.toStdString();
    // The failure comes while the rows are read, so nothing may have gone to the printer by then.
    EXPECT_TRUE(captured.runs.empty());
}

TEST_F(SciCsTrackTest, TheGroupingListNamesColumnsOfTheView)
{
    const QString list = GetSciCsFieldList();
    // The list is text made of quoted names with commas between them and exactly one blank at the
    // end. The three checks fix that form for code that splits or joins it.
    EXPECT_TRUE(list.startsWith("'scics.COUNTY_ID','scics.school_id'"));
    EXPECT_TRUE(list.endsWith("'scics.CERT_KEY' "));
    EXPECT_FALSE(list.endsWith("  "));
    // The condition is false for all rows, so the result brings the view's columns without reading
    // data.
    const Recordset view = db.connection().query("SELECT * FROM ScicsIncludeTrack WHERE 1 = 0");
    QStringList missing;
    int count = 0;
    for (QString name : list.split(',')) {
        name = name.trimmed();
        // The loop variable is a copy, so trimming leaves the list alone. Trimming is needed for
        // the last name, which carries the trailing blank.
        ASSERT_TRUE(name.startsWith('\'') && name.endsWith('\'')) << name.toStdString();
        ++count;
        // Cuts off the quotes and looks the name up with its prefix, so 'scics.CERT_KEY' is
        // searched as scics.CERT_KEY. A negative index means that the view has no such column.
        if (view.fieldIndex(name.mid(1, name.size() - 2)) < 0)
            missing << name;
    }
    // Adding a column to the list or taking one out requires a change here too.
    EXPECT_EQ(count, 112);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
    const auto report = CreateReport("rptsciCsTrack");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->name(), "rptSciCsTrack");
    EXPECT_TRUE(hasPrintRoutine("PrintSciCsTrack"));
}

} // namespace

namespace {

// ---- infant funding reports ----

PrintRequest infantRequest(const char* key)
{
    // The fiscal year text is the finished caption here, while sampleRequest passes the short FY
    // form. District 57500 with school 0 is the SELPA unit whose rows the sample holds, and mode 1
    // asks for the LEA's header on a blank form.
    PrintRequest r;
    r.tableKey = key;
    r.countyId = 57;
    r.districtId = 57500;
    r.schoolId = 0;
    r.reportYear = 2003;
    r.reportPeriod = 2;
    r.fiscalYearText = "Fiscal Year:  2003-04";
    r.periodText = "P-2";
    r.countyName = "Tallyvane Sample";
    r.districtName = "Tallyvane Sample SELPA";
    r.formNo = 102;
    r.printAtOnce = true;
    r.mode = 1;
    return r;
}

TEST_F(SingleFormPrintsTest, TransferRowsPrintInTypeOrderForTheYearAndPeriod)
{
    auto& c = db.connection();
    // Another year's and another period's rows of the unit stay out.
    c.execute("INSERT INTO InfantFundingTransfer (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "TrType, SelpaAU, SelpaAuSchoolId, SelpaDist, SelpaDistSchoolId, TrSDC1) VALUES "
              "(2002, 2, 57, 57500, 0, 1, 9, 0, 9, 0, 99), (2003, 4, 57, 57500, 0, 1, 9, 0, 9, 0, 99)");
    addStatusRow(57500, 102, 255);
    tvtest::PdfPrinterScope printer;
    printer.printer.setPageOrientation(QPageLayout::Landscape);
    tvtest::CapturedReports captured;

    EXPECT_TRUE(callPrintRoutine("PrintInfantFundingTransfer", infantRequest("INFANTFUNDINGTRANSFER")));

    EXPECT_EQ(strPrintLog, "\t - Number of Record(s) Printed = 3");  // the run's next heading starts the next line
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& model = captured.runs.front().model;
    const QStringList texts = model.texts(1);
    const int in = texts.indexOf("Sending SELPA AU");
    const int out = texts.indexOf("Receiving SELPA AU");
    // indexOf gives -1 for a text that is not there, and -1 would pass the order check below. The
    // presence of both texts is therefore asserted first.
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    EXPECT_LT(in, out);
    // The three printed rows are one of the sending type and two of the receiving type.
    EXPECT_EQ(texts.count("Receiving SELPA AU"), 2);
    EXPECT_TRUE(texts.contains("Transferring in SELPA District"));
    EXPECT_TRUE(texts.contains("1,234.50"));
    // A negative amount prints in parentheses without a minus sign.
    EXPECT_TRUE(texts.contains("(2.00)"));
    EXPECT_TRUE(texts.contains("07"));
    EXPECT_FALSE(texts.contains("99.00"));
    EXPECT_EQ(caption(model, 1, "lblName"), "Tallyvane Sample SELPA");
    EXPECT_EQ(caption(model, 1, "lblcertkey"), "Certificate Number: 000000FF");
    EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Landscape);
    tvtest::expectGolden(model, "infant_transfer");
}

TEST_F(SingleFormPrintsTest, InfantReportsWithoutRowsAndBlank)
{
    tvtest::PdfPrinterScope printer;
    // Expected logs differ between the two routines. The transfer report's count has no line
    // break, while the justification's count ends with one. "No Records to Print" has none in
    // either case here.
    struct Case {
        const char* what;
        const char* routine;
        long district;
        bool atOnce;
        bool blank;
        int header;
        const char* log;
        bool message;
        bool printed;
    } cases[] = {
        {"transfer, run, no rows", "PrintInfantFundingTransfer", 72610, true, false, 1, "\t - No Records to Print", false, false},
        {"transfer, screen, no rows", "PrintInfantFundingTransfer", 72610, false, false, 1, "", true, false},
        {"transfer, blank", "PrintInfantFundingTransfer", 72610, true, true, 0, "\t - Number of Record(s) Printed = 1", false, true},
        {"justification, run, no rows", "PrintInfantFundingJustification", 72610, true, false, 1,
         "\t - No Records to Print", false, false},
        {"justification, blank", "PrintInfantFundingJustification", 57500, true, true, 1,
         "\t - Number of Record(s) Printed = 1\r\n", false, true},
        {"justification, blank from a screen", "PrintInfantFundingJustification", 57500, false, true, 1, "", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        strPrintLog.clear();
        prompts->asked.clear();
        tvtest::CapturedReports captured;
        PrintRequest r = infantRequest("");
        r.districtId = k.district;
        r.printAtOnce = k.atOnce;
        r.blank = k.blank;
        r.mode = k.header;
        callPrintRoutine(QLatin1String(k.routine), r);
        EXPECT_EQ(strPrintLog, QString::fromUtf8(k.log));
        EXPECT_EQ(prompts->asked.size(), k.message ? 1 : 0);
        ASSERT_EQ(captured.runs.size(), k.printed ? 1u : 0u);
        if (!k.printed)
            continue;
        const PageModel& model = captured.runs.front().model;
        EXPECT_EQ(caption(model, 1, "lblcertkey"), "");
        // Mode 0 belongs to the blank transfer form. With no row to say which direction applies,
        // its heading names both: "Sending / Receiving SELPA AU".
        if (k.header == 0) {
            EXPECT_EQ(caption(model, 1, "lblCountyName"), "County:");
            EXPECT_EQ(caption(model, 1, "lblFiscalYear"), "Fiscal Year:\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0");
            EXPECT_TRUE(model.texts(1).contains("Sending / Receiving SELPA AU"));
        } else {
            EXPECT_EQ(caption(model, 1, "lblCountyName"), "County: Tallyvane Sample");
        }
    }
}

TEST_F(SingleFormPrintsTest, JustificationOfTheReportYear)
{
    auto& c = db.connection();
    // The fault: the older year's row printed beside the report year's.
    c.execute("INSERT INTO InfantFunding (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Justification) "
              "VALUES (2002, 2, 57, 57500, 0, 'Last year''s reasons')");
    tvtest::PdfPrinterScope printer;
    {
        tvtest::CapturedReports captured;
        callPrintRoutine("PrintInfantFundingJustification", infantRequest("INFANTFUNDINGJUSTIFICATION"));
        EXPECT_EQ(strPrintLog, "\t - Number of Record(s) Printed = 1\r\n");
        ASSERT_EQ(captured.runs.size(), 1u);
        EXPECT_FALSE(captured.runs.front().model.texts(1).contains("Last year's reasons"));
        tvtest::expectGolden(captured.runs.front().model, "infant_justification");
    }
    // A justification of blanks counts as no record, but a Null one still prints its page. The two
    // are different cases for the routine, so a change to its filter must treat them separately.
    struct Case {
        QVariant text;
        const char* log;
        bool printed;
    } cases[] = {{QVariant(QStringLiteral("   ")), "\t - No Records to Print\r\n", false},
                 {QVariant(), "\t - Number of Record(s) Printed = 1\r\n", true}};
    for (const Case& k : cases) {
        strPrintLog.clear();
        // Updates the 2003 row alone. The older year keeps its text, so a query that ignored the
        // year would still find something to print in the first case.
        c.execute("UPDATE InfantFunding SET Justification = ? WHERE FISCAL_YEAR = 2003", {k.text});
        tvtest::CapturedReports captured;
        callPrintRoutine("PrintInfantFundingJustification", infantRequest("INFANTFUNDINGJUSTIFICATION"));
        EXPECT_EQ(strPrintLog, QString::fromUtf8(k.log));
        EXPECT_EQ(captured.runs.size(), k.printed ? 1u : 0u);
    }
}

TEST_F(SingleFormPrintsTest, AllocationDataListsEachMemberOnce)
{
    auto& c = db.connection();
    // The member of two parameter rows alone (the sample's other members' rows go).
    c.execute("DELETE FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SelpaAUDist <> 72630");
    // The fault: two parameter rows of the member (two regions) printed it twice.
    c.execute("INSERT INTO LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SELPA_AUREGION, "
              "SELPA_DISTRICTREGION, SchoolDistrictName, SDCrate) VALUES "
              "(2003, 57, 72630, '5701', '570103', 'Cedarbrook Joint Unified', 1), "
              "(2003, 57, 72630, '5701', '570199', 'Cedarbrook Joint Unified', 1), "
              "(2004, 57, 72630, '5701', '570103', 'Cedarbrook Joint Unified', 1)");
    // A year without state parameters prints nothing.
    c.execute("INSERT INTO InfantFundingAllocation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "SelpaAUDist, SelpaAUDistSchoolId, P1AllocSDC1Se) VALUES (2004, 2, 57, 57500, 0, 72630, 0, 5)");
    // The member, its allocation and its parameter row for 2004 all exist by now. With the state
    // parameters deleted, their absence is the one reason left for the empty result.
    c.execute("DELETE FROM Param WHERE FISCAL_YEAR = 2004");
    addStatusRow(57500, 102, -1);
    tvtest::PdfPrinterScope printer;
    {
        tvtest::CapturedReports captured;
        EXPECT_TRUE(callPrintRoutine("PrintInfantFundingAllocationData", infantRequest("INFANTFUNDINGALLOCATIONDATA")));
        EXPECT_EQ(strPrintLog, "\t - Number of Record(s) Printed = 1");
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& model = captured.runs.front().model;
        EXPECT_EQ(caption(model, 1, "lblcertkey"), "Certificate Number: FFFFFFFF");
        EXPECT_EQ(caption(model, 1, "txtP1AllocSDC1Se"), "2.00");
        EXPECT_EQ(caption(model, 1, "txtCounty_id"), "57");
        tvtest::expectGolden(model, "infant_allocation_data");
    }
    strPrintLog.clear();
    PrintRequest r = infantRequest("INFANTFUNDINGALLOCATIONDATA");
    r.reportYear = 2004;
    tvtest::CapturedReports captured;
    callPrintRoutine("PrintInfantFundingAllocationData", r);
    EXPECT_EQ(strPrintLog, "\t - No Records to Print");
    EXPECT_TRUE(captured.runs.empty());
}

// Here formName and tableKey differ in case, and the year text goes back to the short FY form,
// which the preview title of this report shows unchanged.
PrintRequest entitlementRequest()
{
    PrintRequest r = infantRequest("INFANTFUNDINGBP");
    r.formName = "InfantFundingBP";
    r.fiscalYearText = "FY 2003-04";
    return r;
}

// Takes the request by value, so the pointer to the local result is set in a copy and does not
// outlive the call in the caller's request.
QString runEntitlement(PrintRequest r)
{
    // If the routine ends without writing an answer, this marker comes back and the comparison
    // fails with a clear text.
    QString result = "<not answered>";
    r.resultText = &result;
    EXPECT_TRUE(callPrintRoutine("PrintInfantFundingAllocation", r));
    return result;
}

TEST_F(SingleFormPrintsTest, EntitlementListsEveryMemberInTheSummary)
{
    auto& c = db.connection();
    // Gives the unit an older row named "Old Name". The check of lblName shows that the header
    // uses the row of the report year.
    addOlderLeaRow(57500);
    // A member of county 1, district 612 without a name still gets its summary line.
    c.execute("INSERT INTO INFANTFUNDINGBP (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaAuDist, "
              "SelpaAuDistSchoolID, Actual_County, SchoolDistrictName, C17) VALUES (2003, 2, 57, 57500, 0, 612, 0, 1, NULL, 10)");
    tvtest::PdfPrinterScope printer;
    printer.printer.setPageOrientation(QPageLayout::Landscape);
    tvtest::CapturedReports captured;

    EXPECT_EQ(runEntitlement(entitlementRequest()), "Report Printed");

    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().kind, ReportOutput::Kind::Print);
    const PageModel& model = captured.runs.front().model;
    EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Landscape);
    // The summary lists stand on the last page, after the members' own pages.
    const int last = model.pageCount();
    EXPECT_EQ(caption(model, last, "lblList1"), "01     00612     \n"
                                                 "57     72610     Larkspur Hollow Elementary\n"
                                                 "57     72630     Cedarbrook Joint Unified\n");
    // The lists are separate controls with one line for each member, so their lines must stay in
    // step: 10 belongs to 01 00612 and 1,234 to Larkspur Hollow. Rounding is for display; the
    // total below is 58,033.
    EXPECT_EQ(caption(model, last, "lblList2"), "10\n1,234\n56,789\n");  // 1234.4 prints whole
    EXPECT_EQ(caption(model, last, "lblList3"), "$\n$\n$\n");
    EXPECT_EQ(caption(model, last, "Function1"), "58,033");
    // The fault: the summary printed twenty empty ruled lines with their "$" under the list.
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(model.item(last, QStringLiteral("Extra%1").arg(i)), nullptr) << i;
    // Each member district starts its own page; the SELPA lines come from the unit's row of the report year.
    EXPECT_EQ(model.pagesWithText("[E.C. 56432]").size(), 3);
    EXPECT_EQ(caption(model, 1, "lblName"), "Tallyvane Sample SELPA");
    EXPECT_EQ(caption(model, 1, "lblformname"), "SELPA Infant Funding Ages 0-2 Program Report");
    EXPECT_EQ(caption(model, 1, "lblcertkey"), "");
    EXPECT_TRUE(strPrintLog.isEmpty());  // the report dialog writes the log line
    // Removes the added member, so the stored page model holds the sample's rows alone.
    c.execute("DELETE FROM INFANTFUNDINGBP WHERE SelpaAuDist = 612");
    tvtest::CapturedReports sample;
    EXPECT_EQ(runEntitlement(entitlementRequest()), "Report Printed");
    ASSERT_EQ(sample.runs.size(), 1u);
    tvtest::expectGolden(sample.runs.front().model, "infant_entitlement");
}

TEST_F(SingleFormPrintsTest, EntitlementWithoutRowsBlankAndPreview)
{
    tvtest::PdfPrinterScope printer;
    printer.printer.setPageOrientation(QPageLayout::Landscape);
    struct Case {
        const char* what;
        long period;
        bool atOnce;
        bool blank;
        const char* result;
        bool shown;
    } cases[] = {
        {"no rows in the period", 4, true, false, "No Records to Print", false},
        {"no rows, preview", 4, false, false, "No Records to Print", false},
        {"blank: printed without the summary lists", 2, true, true, "Report Printed", false},
        {"preview", 2, false, false, "Report Printed", true},
        {"the report dialog's key alone", 2, true, false, "Report Printed", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The routine reports through this global that a preview was opened. The fixture does not
        // reset it, so it is cleared before each case and once more after the loop.
        bPreviewShown = false;
        prompts->asked.clear();
        tvtest::CapturedReports captured;
        QString title;
        if (k.shown)
            prompts->queueDialog([&](QDialog& dialog) {
                title = dialog.windowTitle();
                return int(QDialog::Rejected);
            });
        PrintRequest r = entitlementRequest();
        // The case is recognised by the beginning of its description, so rewording that text would
        // silently leave formName filled and the case would no longer test the key alone.
        if (QLatin1String(k.what).startsWith(QLatin1String("the report dialog")))
            r.formName.clear();  // the dialog hands the catalogue name as the key only
        r.reportPeriod = k.period;
        r.printAtOnce = k.atOnce;
        r.blank = k.blank;
        EXPECT_EQ(runEntitlement(r), QString::fromUtf8(k.result));
        EXPECT_EQ(bPreviewShown, k.shown);
        // The answer goes back through resultText, so even a preview without rows shows no message
        // of its own.
        EXPECT_TRUE(prompts->asked.isEmpty());
        EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Landscape);
        const bool printed = QLatin1String(k.result) == QLatin1String("Report Printed");
        ASSERT_EQ(captured.runs.size(), printed ? 1u : 0u);
        if (!printed)
            continue;
        const PageModel& model = captured.runs.front().model;
        if (k.blank) {
            // On a blank form the summary controls are still drawn, with nothing in them.
            EXPECT_EQ(caption(model, model.pageCount(), "lblList1"), "");
            EXPECT_EQ(caption(model, model.pageCount(), "lblList2"), "");
        }
        if (k.shown) {
            EXPECT_EQ(title, "Infant Funding \\ FY 2003-04 \\ P-2 \\ Tallyvane Sample \\ Tallyvane Sample SELPA");
        }
    }
    bPreviewShown = false;
}

TEST_F(SingleFormPrintsTest, EntitlementMembersAreNeverDoubled)
{
    // The fault: a second line-item row under another spelling printed every member twice.
    EXPECT_THROW(db.connection().execute("INSERT INTO EdpNumber (TableName, lineItem1) VALUES ('InfantFundingBP', 'x')"),
                 std::exception);
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    EXPECT_EQ(runEntitlement(entitlementRequest()), "Report Printed");
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().model.pagesWithText("[E.C. 56432]").size(), 2);
    // Without its line-item row the report has nothing to print.
    db.connection().execute("DELETE FROM EdpNumber WHERE TableName = 'INFANTFUNDINGBP'");
    // The members are still there, but the join to the line-item row now finds nothing, so the
    // answer is the same as for a unit without members.
    EXPECT_EQ(runEntitlement(entitlementRequest()), "No Records to Print");
}

TEST_F(SingleFormPrintsTest, EntitlementProductLineAndCertificateByMode)
{
    tvtest::PdfPrinterScope printer;
    // The request is the usual one; the mode comes from the globals alone. It adds the mode to the
    // product line and takes the certificate control off the page.
    gGlobalParam.ReconciliationMode = true;
    ModeText = "Reconciliation Mode";
    tvtest::CapturedReports captured;
    EXPECT_EQ(runEntitlement(entitlementRequest()), "Report Printed");
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(caption(captured.runs.front().model, 1, "Label4"), "Tallyvane - Reconciliation Mode");
    EXPECT_EQ(captured.runs.front().model.item(1, "lblcertkey"), nullptr);
    // A designer of another family is refused, reported, and never answers printed.
    PrintRequest other = entitlementRequest();
    // Changes formName and leaves the key as it is, so the name is what picks the designer when
    // both are given. An empty name falls back to the key, as the test before last shows.
    other.formName = "INFANTFUNDINGTRANSFER";
    prompts->queue(tv::PromptButton::Ignore);
    // The reason goes back to the caller and the error box appears as well, so the answer queued
    // above is needed. The box names the routine, the result names the refused form.
    EXPECT_TRUE(runEntitlement(other).startsWith("Print Failed: INFANTFUNDINGTRANSFER is not the infant entitlement"));
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked.front().text.contains("PrintInfantFundingAllocation"));
}

} // namespace
