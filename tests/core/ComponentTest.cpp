/*
 * Runs the edit-check and calculation components from configuration to result against a test
 * database. ComponentStatus turns the component names stored for a period into two global class
 * names, from which CreateValidateObject and CallCalculationComponent then work, so a status check
 * has to come first. Other tests ask ComponentHost for classes directly, to see the reason given
 * when one cannot be made. Failures are followed through to the recorded prompts and to the
 * caller's records, which must stay as they were.
 */
#include "core/modValidationCalculation.h"
#include "platform/ComponentHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own database and prompt record, and empties the global class names around
// it, so that no test works with a component another one configured.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so an unbuilt sample component
        // shows up as this one message instead of a string of unrelated failures.
        ASSERT_FALSE(tv::ComponentHost::instance().libraryFile("TallyvaneSample").isEmpty())
            << "the sample component is not built in " << tvtest::builtComponentsFolder().toStdString();
        // These globals outlive a test; a name left over would let a calculation succeed without a
        // status check.
        gValidateClassName.clear();
        gCalculateClassName.clear();
    }

    void TearDown() override
    {
        // Cleared again so that later tests in the same process, with or without this fixture, do
        // not inherit the names.
        gValidateClassName.clear();
        gCalculateClassName.clear();
    }

    // One ATT_SD row of a district with values on both sides of the B-6 and C-8 sums.
    tv::Recordset attSdRow()
    {
        // ELEM_ADA_TOT starts at 12345, which is not the sum of its lines, so a test can tell a
        // calculated total from an untouched one. The 999 in ELEM_ADA_IND_STUDY lies outside the
        // B-6 sum and would stand out if it were added.
        db.connection().execute(
            "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
            "ELEM_REGSCHL_KINDER, ELEM_REGSCHL_GRADE1TO3, HIGH_REGSCHL_GRADE9TO12, HIGH_REG_OCCU_ADA, "
            "HIGH_ADULT_EDU_CORRECTIONAL, ELEM_ADA_IND_STUDY, ELEM_SUMMERSCHL_GRADEK12_CORE, "
            "ELEM_SUMMERSCHL_GRADE7TO8_INT, HIGH_SUMMERSCHL_GRADE7TO12, ELEM_ADA_TOT) "
            "VALUES (2003, 1, 57, 72630, 0, 10.25, 100.5, 200, 3.5, 1.25, 999, 40, 2, 7, 12345)");
        return db.connection().query("SELECT * FROM ATT_SD WHERE PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72630");
    }

    // Members are built in this order and destroyed in reverse, so the components scope is in
    // place before the database opens and ends after it closes.
    tvtest::BuiltComponentsScope components;
    tvtest::TestDatabase db;
    // The record of prompts grows through a test, so later assertions count the earlier prompts
    // too.
    tvtest::PromptScope prompts;
};

TEST_F(ComponentTest, SampleComponentCalculatesAndChecksAttSd)
{
    // Success fills both global names in the form component.class, which the calls below rely on.
    ASSERT_TRUE(ComponentStatus(2003, 1));
    EXPECT_EQ(gValidateClassName, "TallyvaneSample.clsValidate");
    EXPECT_EQ(gCalculateClassName, "TallyvaneSample.clsCalculate");
    EXPECT_TRUE(prompts->asked.isEmpty());

    tv::Recordset rs = attSdRow();
    ASSERT_TRUE(CallCalculationComponent("ATT_SD", rs));
    EXPECT_TRUE(prompts->asked.isEmpty());
    // The row set must still stand on its first row, since the values below are read without
    // moving it.
    ASSERT_EQ(rs.absolutePosition(), 1);
    // B-6 sums A-1 through B-5 of its column (D-1 is not part of it); C-8 sums C-1 through C-7.
    EXPECT_DOUBLE_EQ(rs.value("ELEM_ADA_TOT").toDouble(), 110.75);
    // 200 + 3.5 + 1.25 gives 204.75, as 10.25 + 100.5 gives 110.75 for the elementary column; the
    // summer hours are 40 + 2 = 42 and 7 alone.
    EXPECT_DOUBLE_EQ(rs.value("HIGH_ADA_TOT").toDouble(), 204.75);
    EXPECT_DOUBLE_EQ(rs.value("ELEM_SUMMERSCHL_HR_TOT").toDouble(), 42);
    EXPECT_DOUBLE_EQ(rs.value("HIGH_SUMMERSCHL_HR_TOT").toDouble(), 7);
    rs.writeBack(db.connection());
    // The insert left HIGH_ADA_TOT out, so 204.75 in the table can only stem from the calculation.
    EXPECT_DOUBLE_EQ(db.connection().scalar("SELECT HIGH_ADA_TOT FROM ATT_SD WHERE PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72630").toDouble(), 204.75);

    // A calculated row passes the check.
    QString why;
    std::unique_ptr<tv::clsValidate> check = CreateValidateObject(gValidateClassName, &why);
    ASSERT_TRUE(check) << why.toStdString();
    QString form = "ATT_SD";
    // No findings on the calculated row means that the two found further down come from the two
    // edits alone.
    EXPECT_EQ(check->ValidateRecords(form, rs, nullptr).recordCount(), 0);

    // A negative value is an error; a zero total over non-zero lines a warning.
    rs.setValue("ELEM_REGSCHL_GRADE1TO3", -4.0);
    // The line beneath this total still holds 7. The elementary total also no longer fits its
    // lines after the -4, yet exactly two findings are expected, so a total that is merely out of
    // date is not reported.
    rs.setValue("HIGH_SUMMERSCHL_HR_TOT", 0.0);
    tv::Recordset findings = check->ValidateRecords(form, rs, nullptr);
    // A non-fatal check names each absent column in one run instead of stopping at the first.
    for (const char* fieldName :
         {"FiscalYear", "PeriodID", "CountyID", "SchoolDistrictID", "School_ID", "Table_Name", "FieldName",
          "Where_Clause", "Error_Check", "Form_No", "Line_Name", "Error_Msg", "Where_Clause_Description",
          "Error_Type", "Res_County_ID", "Res_School_District_ID", "Line_Name2", "Column_No"})
        EXPECT_TRUE(findings.hasField(fieldName)) << fieldName;
    // Fatal because the reads below need both rows; they also expect the error ahead of the
    // warning.
    ASSERT_EQ(findings.recordCount(), 2);
    findings.moveFirst();
    EXPECT_EQ(findings.value("Error_Type").toString(), "E");
    EXPECT_EQ(findings.value("FieldName").toString(), "ELEM_REGSCHL_GRADE1TO3");
    EXPECT_EQ(findings.value("Line_Name").toString(), "A-2");
    // The elementary field reports column 1 and the high school field below reports column 2,
    // while Line_Name gives the line within the form.
    EXPECT_EQ(findings.value("Column_No").toInt(), 1);
    EXPECT_EQ(findings.value("Form_No").toInt(), 21);
    EXPECT_EQ(findings.value("Table_Name").toString(), "ATT_SD");
    EXPECT_EQ(findings.value("SchoolDistrictID").toInt(), 72630);
    EXPECT_EQ(findings.value("Where_Clause").toString(), "County 57, District 72630");
    findings.moveNext();
    EXPECT_EQ(findings.value("Error_Type").toString(), "W");
    EXPECT_EQ(findings.value("FieldName").toString(), "HIGH_SUMMERSCHL_HR_TOT");
    EXPECT_EQ(findings.value("Line_Name").toString(), "C-8");
    EXPECT_EQ(findings.value("Column_No").toInt(), 2);
}

// The edit-check report prints Where_Clause under each message of these forms: it names the row
// as a reader knows it, never as a query.
TEST_F(ComponentTest, FindingsNameTheirRowReadably)
{
    ASSERT_TRUE(ComponentStatus(2003, 1));
    // One form with the rows to insert, the query that reads them back, and the row names expected
    // in the findings, in row order.
    struct Case {
        const char* form;
        const char* insert;
        const char* select;
        QStringList names;
    };
    // Each inserted row carries a negative value, so that it yields at least one finding to read a
    // name from. The three ATT_CS_BG_U rows differ in TYPE, and the second also in its residence
    // district; sorting by Kinder1 descending returns them as -1, -2, -3, which fixes the order of
    // the expected names.
    const Case cases[] = {
        {"ATT_CS_BG_U",
         "INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO, Kinder1) VALUES (2003, 1, 57, 72630, 5730001, 57, 72630, 1, 45, -1), "
         "(2003, 1, 57, 72630, 5730001, 57, 72631, 11, 45, -2), (2003, 1, 57, 72630, 5730001, 57, 72630, 2, 45, -3)",
         "SELECT * FROM ATT_CS_BG_U WHERE SCHOOL_ID = 5730001 ORDER BY Kinder1 DESC",
         {"Elementary and High School - NPS/LCI ADA - Resident",
          "Elementary and High School - NPS/LCI ADA - Non Resident",
          "Supplemental Instructional Hours and Days of Operation"}},
        {"SeCostPool",
         "INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TOLMERAStudentID, "
         "Name, TotalNonPubSinglePlace) VALUES (2003, 1, 57, 72630, 0, '000123456789', 'Oak Hill School', -5)",
         "SELECT * FROM SeCostPool WHERE TOLMERAStudentID = '000123456789'",
         {"Placement at Oak Hill School"}},
        {"SeNpsLci",
         "INSERT INTO SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, Code, "
         "Name, LCIName, ADA) VALUES (2003, 1, 57, 72630, 0, 0, 'X1', 'Bright Path', 'Cedar House', -1)",
         "SELECT * FROM SeNpsLci WHERE Code = 'X1'", {"Bright Path / Cedar House"}},
        {"SeSNF",
         "INSERT INTO SeSNF (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
         "SelpaLocation, SNFName, ADA) VALUES (2003, 1, 57, 72630, 0, 0, 57, 'Willow Care', -1)",
         "SELECT * FROM SeSNF WHERE SNFName = 'Willow Care'", {"Willow Care"}},
    };
    for (const Case& c : cases) {
        db.connection().execute(QString::fromLatin1(c.insert));
        tv::Recordset rows = db.connection().query(QString::fromLatin1(c.select));
        std::unique_ptr<tv::clsValidate> check = CreateValidateObject(gValidateClassName);
        ASSERT_TRUE(check);
        QString form = QLatin1String(c.form);
        tv::Recordset findings = check->ValidateRecords(form, rows, nullptr);
        QStringList names;
        // With no findings the loop ends at once and the empty list fails the comparison, so a
        // check that found nothing cannot pass here.
        for (findings.moveFirst(); !findings.eof(); findings.moveNext())
            names << findings.value("Where_Clause").toString();
        // The first occurrence of each name is kept, so the order still follows the rows.
        names.removeDuplicates();  // a row may have several findings
        EXPECT_EQ(names, c.names) << c.form;
    }
}

TEST_F(ComponentTest, UnknownCalculationLeavesTheRecordsAlone)
{
    // The period has a working component, so the failure below is due to the unknown form name and
    // not to the configuration.
    ASSERT_TRUE(ComponentStatus(2003, 3));
    tv::Recordset rs = attSdRow();
    QString failure;
    // The reason comes back through the last argument, which lets a caller handle it in code.
    EXPECT_FALSE(CallCalculationComponent("NOT_A_FORM", rs, nullptr, &failure));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_DOUBLE_EQ(rs.value("ELEM_ADA_TOT").toDouble(), 12345);
    // With no pending changes, a later write-back would have nothing of the failed attempt to
    // store.
    EXPECT_FALSE(rs.hasPendingChanges());
}

TEST_F(ComponentTest, RefusedAndMissingClassNames)
{
    struct Case {
        const char* className;
        const char* reasonPart;
    };
    // The reasons follow the stages of a lookup: the shape of the name, then the library, then the
    // class within it, then the kind of class. A name of the right shape has one dot between
    // component and class, and no blanks, slashes or line breaks; TallyvaneSample alone fails for
    // want of a class part.
    const Case cases[] = {
        {"../TallyvaneSample.clsCalculate", "refused"},
        {"/tmp/TallyvaneSample.clsCalculate", "refused"},
        {"Tallyvane Sample.clsCalculate", "refused"},
        {"TallyvaneSample", "refused"},
        {"TallyvaneSample.cls.Calculate", "refused"},
        {"TallyvaneSample\n.clsCalculate", "refused"},  // was let through and looked for as a file
        {"", "refused"},
        {"NoSuchComponent.clsCalculate", "not installed"},
        {"TallyvaneSample.clsNothing", "has no class"},
        {"TallyvaneSample.clsValidate", "not a calculation class"},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(tv::ComponentHost::instance().createCalculate(c.className, &why)) << c.className;
        EXPECT_TRUE(why.contains(c.reasonPart)) << c.className << ": " << why.toStdString();
    }
    QString why;
    // The reverse mix-up: a class that exists but calculates must not be handed out as an edit
    // check.
    EXPECT_FALSE(tv::ComponentHost::instance().createValidate("TallyvaneSample.clsCalculate", &why));
    EXPECT_TRUE(why.contains("not an edit-check class")) << why.toStdString();
}

TEST_F(ComponentTest, StatusNamesWhatIsMissing)
{
    tv::Connection& c = db.connection();
    // Removes the edit-check and the calculation entry of the period together, so one prompt has
    // to report both, one to a line.
    c.execute("DELETE FROM ComponentConfiguration WHERE Period_ID = 2");
    EXPECT_FALSE(ComponentStatus(2003, 2));
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].title, "Tallyvane");
    EXPECT_EQ(prompts->asked[0].text,
              "No Validation Component defined in database\nNo Calculation Component defined in database");

    // The class name drops the blanks; the message keeps the name as stored.
    c.execute("UPDATE ComponentConfiguration SET ComponentName = 'Missing ' WHERE Period_ID = 1 AND ComponentTypeID = 2");
    EXPECT_FALSE(ComponentStatus(2003, 1));
    ASSERT_EQ(prompts->asked.size(), 2);
    // Two blanks stand before "not": one stored with the name, one belonging to the message.
    EXPECT_EQ(prompts->asked[1].text, "Missing  not present");
    // The name is set although the status check failed, so a caller that ignores the result gets
    // as far as trying to create the object.
    EXPECT_EQ(gCalculateClassName, "Missing.clsCalculate");
    // One missing component does not keep the other from being set up.
    EXPECT_EQ(gValidateClassName, "TallyvaneSample.clsValidate");

    // Such a class then cannot calculate, and the records stay as the caller had them.
    tv::Recordset rs = attSdRow();
    // Without a failure argument the reason is shown as a prompt, the third in this test.
    EXPECT_FALSE(CallCalculationComponent("ATT_SD", rs));
    ASSERT_EQ(prompts->asked.size(), 3);
    EXPECT_EQ(prompts->asked[2].text, "Cannot create calculation object");
    EXPECT_DOUBLE_EQ(rs.value("ELEM_ADA_TOT").toDouble(), 12345);

    // A name that could reach outside the components folder is refused, and says why.
    c.execute("UPDATE ComponentConfiguration SET ComponentName = '../evil' WHERE Period_ID = 3 AND ComponentTypeID = 1");
    EXPECT_FALSE(ComponentStatus(2003, 3));
    ASSERT_EQ(prompts->asked.size(), 4);
    // The reason follows in brackets; its wording is left open here.
    EXPECT_TRUE(prompts->asked[3].text.startsWith("../evil not present (")) << prompts->asked[3].text.toStdString();
    // The calculation component of this period is in order, so the message has a single line.
    EXPECT_FALSE(prompts->asked[3].text.contains('\n'));
}

TEST_F(ComponentTest, NoCalculationBeforeAnyStatusCheck)
{
    tv::Recordset rs = attSdRow();
    // SetUp emptied the class names and no status check has filled them, so there is no object to
    // create. The user sees the same message as for a component that is not installed.
    EXPECT_FALSE(CallCalculationComponent("ATT_SD", rs));
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "Cannot create calculation object");
}

TEST_F(ComponentTest, AFailingQueryIsReportedAsUnknownError)
{
    // Dropping the table makes a query inside ComponentStatus fail. The error must end there as a
    // false result and one prompt, and must not reach the caller as an exception.
    db.connection().execute("DROP TABLE ComponentType");
    EXPECT_FALSE(ComponentStatus(2003, 1));
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.startsWith("Unknown Error in ComponentStatus - ")) << prompts->asked[0].text.toStdString();
}

} // namespace
