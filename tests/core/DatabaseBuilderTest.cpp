/*
 * Exercises database creation and the error prompt that wraps failing actions. The first test only
 * queries a ready-made database from the test support code, while the second drives creation
 * itself on paths inside a temporary folder. The last one scripts the user's button presses in
 * advance, so a thrown exception can be followed through retry, ignore and abort without a real
 * dialog.
 */
#include "core/DatabaseBuilder.h"
#include "core/ErrorReport.h"
#include "core/clsMyAdoUtils.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(DatabaseBuilderTest, ShippedDatabaseHoldsTheTablesAndSampleCounty)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    for (const char* table : {"qor_leas", "ZAV_VELK_FORMS", "LEA_FORMS_STATUS", "VELK_FORM_NOTES", "Error_Log",
                              "ComponentType", "ComponentConfiguration", "PY_CORRECTION_REASON", "CONTACTS",
                              "EXPORT_FILE_INFO", "ATT_SD", "taxcoe", "taxcoe1", "taxsd2", "taxsd"})
        EXPECT_TRUE(c.tableExists(table)) << table;

    // QStringList equality depends on order, so this pins the sequence of the key columns as well
    // as their names.
    EXPECT_EQ(c.primaryKey("ATT_SD"),
              (QStringList{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"}));
    // One contact for each user group, and the sample component configured for every period.
    EXPECT_EQ(c.scalar("SELECT count(DISTINCT USER_GROUP) FROM CONTACTS").toInt(), 5);
    for (int period = 1; period <= 3; ++period)
        EXPECT_EQ(c.scalar("SELECT count(*) FROM ComponentConfiguration WHERE Fiscal_Year = 2003 AND Period_ID = ?",
                           {period})
                      .toInt(),
                  2)
            << period;
    // Lower bounds let the sample data gain rows without breaking the test; the exact counts
    // elsewhere do not.
    EXPECT_GE(c.scalar("SELECT count(*) FROM qor_leas WHERE LEA_TYPE = 3").toInt(), 4);
    EXPECT_GE(c.scalar("SELECT count(*) FROM qor_leas WHERE CHARTER_ID = 'Y'").toInt(), 2);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 0").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT FORM_NAME FROM ZAV_VELK_FORMS WHERE FORM_NO = 21").toString(), "ATT_SD");
}

TEST(DatabaseBuilderTest, NeverOverwritesAndLeavesNoHalfBuiltFile)
{
    QTemporaryDir dir;
    // The Data folder does not exist yet, so creation has to make it as well as the file.
    const QString path = QDir(dir.path()).filePath("Data/REZARA.db");
    EXPECT_TRUE(tv::ensureDatabase(path));
    // The result tells whether a file was created: true on the first call, false once it exists.
    // createDatabase instead throws on an existing file.
    EXPECT_FALSE(tv::ensureDatabase(path));
    EXPECT_THROW(tv::createDatabase(path), tv::DbError);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + ".building"));

    // A folder that cannot be created leaves nothing behind.
    const QString blocked = QDir(dir.path()).filePath("file-not-folder");
    // A plain file now holds the name that the path below needs as a folder, so making the folder
    // must fail.
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_THROW(tv::createDatabase(blocked + "/Data/REZARA.db"), tv::DbError);
}

TEST(ErrorReportTest, ExceptionBoxCarriesItsLinesAndRetryRunsTheActionAgain)
{
    tvtest::PromptScope prompts;
    // Answers are used in order: the first throw gets Retry and runs the action again, the second
    // gets Ignore and ends it with false, giving two runs and two prompts.
    prompts->queue(tv::PromptButton::Retry);
    prompts->queue(tv::PromptButton::Ignore);
    int runs = 0;
    const bool done = tv::runAction("clsDataAccess", "SubmitRecordset", [&] {
        ++runs;
        throw tv::DbError("Saving form 21 failed.", "UNIQUE constraint failed");
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(runs, 2);
    // ASSERT stops the test here on a mismatch, since indexing an empty list below would be
    // invalid.
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_EQ(prompts->asked[0].title, "Exception");
    const QString text = prompts->asked[0].text;
    // The Description entry shows both DbError arguments joined into one sentence.
    for (const char* line : {"Error No: -2147467259", "Description: Saving form 21 failed. The database says: UNIQUE",
                             "Project: Tallyvane", "Source: clsDataAccess", "Procedure: SubmitRecordset",
                             "Version: 3.18"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();

    bool aborted = false;
    tv::setAbortHandler([&] { aborted = true; });
    prompts->queue(tv::PromptButton::Abort);
    EXPECT_FALSE(tv::runAction("m", "p", [] { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(aborted);
    // An action that returns normally yields true and needs no queued answer.
    EXPECT_TRUE(tv::runAction("m", "p", [] {}));
}

} // namespace
