/*
 * Runs the edit check against a test database and a component whose findings the tests write
 * themselves, then reads the error log, the counts and dates in the context, and the prompts. A
 * test fills gScript and calls tv::Validate, which reaches the scripted component through
 * gValidateClassName; the result then goes to tv::ShowEditCheckResult. Checking and showing are
 * separate steps, so the prompts are looked at between the two. The last test uses the built
 * sample component instead. gScript and gValidateClassName outlive a test, so TearDown puts them
 * back.
 */
#include "core/EditCheck.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modValidationCalculation.h"
#include "platform/ComponentHost.h"
#include "printing/EditCheckReport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// One scripted finding, holding just the columns the tests vary; ValidateRecords fills the others
// with fixed values. The members are pointers to string literals, so copying a Finding copies no
// text.
struct Finding {
    const char* table;
    const char* field;
    const char* where;
    const char* check;
    const char* type;
};

// The findings the scripted component answers with.
QVector<Finding> gScript;

class ScriptedValidate : public tv::clsValidate {
public:
    void SetConnectionString(const QString&) override {}
    tv::Recordset ValidateRecords(QString&, tv::Recordset&, tv::ComponentExtras*) override
    {
        tv::Recordset rs = tvtest::makeRecordset(
            {"FiscalYear", "PeriodID", "CountyID", "SchoolDistrictID", "School_ID", "Table_Name", "FieldName",
             "Where_Clause", "Error_Check", "Form_No", "Line_Name", "Error_Msg", "Where_Clause_Description",
             "Error_Type", "Res_County_ID", "Res_School_District_ID", "Line_Name2", "Column_No", "CAPTION"});
        // The values are matched to the column names above by position, so a column added there
        // needs a value at the same place here.
        for (const Finding& f : gScript)
            rs.appendStoredRow({2003, 2, 57, 72630, 0, f.table, f.field, f.where, f.check, 21, "A-1", "message",
                                "where", f.type, QVariant(), QVariant(), "A-1", 1, "Kindergarten"});
        rs.moveFirst();
        return rs;
    }
};

tv::ComponentObject* scriptedFactory(const char* klass)
{
    // Other class names get a null pointer, so only "Scripted.clsValidate" yields an object.
    return QByteArray(klass) == "clsValidate" ? new ScriptedValidate : nullptr;
}

class EditCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedClass = gValidateClassName;
        tv::ComponentHost::instance().registerBuiltIn("Scripted", scriptedFactory);
        gValidateClassName = "Scripted.clsValidate";
        // With this row in place, a log count of 0 proves that the check emptied the table and did
        // not merely add nothing.
        db.connection().execute("INSERT INTO Error_Log (FiscalYear) VALUES (1999)");  // from an earlier check
    }
    void TearDown() override
    {
        tv::ComponentHost::instance().registerBuiltIn("Scripted", nullptr);
        gValidateClassName = savedClass;
        gScript.clear();
    }
    // Counts log rows that meet a raw SQL condition; without an argument it counts the whole
    // table.
    int logged(const char* where = "1=1")
    {
        return db.connection().scalar(QString("SELECT count(*) FROM Error_Log WHERE %1").arg(where)).toInt();
    }

    // Members are destroyed in reverse order, so the guard, declared first, goes last, after the
    // database and the context.
    tvtest::GlobalContextGuard guard;
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    clsGlobalParam ctx = tvtest::sampleDistrictContext();
    QString savedClass;
    tv::Recordset records;
};

TEST_F(EditCheckTest, PassedDataEmptiesTheLogAndSaysSoWhenShown)
{
    const tv::EditCheckResult result = tv::Validate("ATT_SD", records, ctx);
    EXPECT_TRUE(result.ran);
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(logged(), 0);
    // The check itself shows nothing: its caller shows the result once its action committed.
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_EQ(ctx.NumError, 0);
    EXPECT_FALSE(tv::isZeroDate(ctx.EditCheckDate));
    // Both dates must be the same moment: a change date later than the check date would mark the
    // form as changed since its check.
    EXPECT_EQ(ctx.EditCheckDate, ctx.LastModifiedDate);
    EXPECT_EQ(gGlobalParam.FormNo, 21);

    tv::ShowEditCheckResult(result, ctx);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "The data has passed the edit check process");
}

TEST_F(EditCheckTest, FindingsAreStoredOnceCountedAndShownInTheReport)
{
    gScript = {{"ATT_SD", "A", "w1", "first", "E"},
               {"ATT_SD", "A", "w1", "second", "E"},  // repeats the keys of the one before
               {"ATT_SD", "B", "w1", "x", "W"},
               {"ATT_SD", "C", "w1", "x", "e"},       // neither error nor warning
               {"ATT_SD", "D", "w1", "x", "W"}};
    const tv::EditCheckResult result = tv::Validate("ATT_SD", records, ctx);
    EXPECT_TRUE(result.ran);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.findings.recordCount(), 5);  // the report lists every finding
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());
    // Five findings give four rows, because the second has the same table, field and where clause
    // as the first. The next line shows that the earlier one is kept.
    EXPECT_EQ(logged(), 4);
    EXPECT_EQ(logged("ErrorCheck = 'first'"), 1);
    EXPECT_EQ(logged("Type = 0 AND EntityID = 0"), 4);
    EXPECT_EQ(ctx.NumError, 2);
    EXPECT_EQ(ctx.NumWarning, 2);
    EXPECT_EQ(gGlobalParam.NumWarning, 2);

    tv::ShowEditCheckResult(result, ctx);
    EXPECT_EQ(prompts->dialogsShown.size(), 1);  // the edit-check report
    EXPECT_TRUE(prompts->asked.isEmpty());
    tv::ShowEditCheckResult(result, ctx, /*quiet=*/true);
    EXPECT_EQ(prompts->dialogsShown.size(), 1);
}

TEST_F(EditCheckTest, SmallSchoolFormsCapTheirErrorCount)
{
    gScript = {{"T", "A", "w", "x", "E"}, {"T", "B", "w", "x", "E"}, {"T", "C", "w", "x", "E"},
               {"T", "D", "w", "x", "W"}, {"T", "E", "w", "x", "W"}};
    // Three errors and two warnings go in for both forms. The capped form reports 1 error and the
    // other all 3, while the warnings stay at 2. Both rounds use the same ctx, so counts that
    // added up would show 4 warnings in the second.
    for (const auto& [form, errors] : {std::pair{"BRL_SD_NSES_ADA", 1}, std::pair{"ATT_SD", 3}}) {
        EXPECT_FALSE(tv::Validate(form, records, ctx).passed) << form;
        EXPECT_EQ(ctx.NumError, errors) << form;
        EXPECT_EQ(ctx.NumWarning, 2) << form;
    }
}

TEST_F(EditCheckTest, MissingComponentLeavesTheContextUntouchedAndSaysSoEvenQuiet)
{
    gValidateClassName = "NoSuchComponent.clsValidate";
    // A value no check here would produce, so that finding it again shows the count was not
    // written.
    ctx.NumError = 7;
    const tv::EditCheckResult result = tv::Validate("ATT_SD", records, ctx);
    EXPECT_FALSE(result.ran);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(ctx.NumError, 7);
    EXPECT_TRUE(tv::isZeroDate(ctx.EditCheckDate));
    // The log is emptied even when no component can be created: the row from SetUp is gone.
    EXPECT_EQ(logged(), 0);
    tv::ShowEditCheckResult(result, ctx, /*quiet=*/true);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "Cannot create validation object");
}

TEST_F(EditCheckTest, SampleComponentFindsANegativeAttendanceValue)
{
    tvtest::BuiltComponentsScope components;
    ASSERT_TRUE(ComponentStatus(2003, 2));
    tv::Connection& c = db.connection();
    c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
              "VALUES (2003, 2, 57, 72630, 0)");
    tv::Recordset rs = c.query("SELECT * FROM ATT_SD");
    rs.setValue(5, -3.0);  // the first ADA column
    EXPECT_FALSE(tv::Validate("ATT_SD", rs, ctx).passed);
    // Lower bounds, since the sample component may report more than the one negative value.
    EXPECT_GE(ctx.NumError, 1);
    EXPECT_GE(logged("ErrorType = 'E'"), 1);
}

} // namespace
