/*
 * Prints a form by calling mPrintForm directly, with no screen shown, and checks the captured page
 * model: first single texts that must appear, then the whole model against a golden file. The
 * facility inserted here joins the one the test database already holds. Registration comes before
 * both the report lookup and the print.
 */
#include "SeSNFTestSupport.h"

#include "core/AppInfo.h"
#include "printing/PrintingTestSupport.h"
#include "printing/SingleFormPrints.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"

namespace {

// The printed form of two facilities, one of them added by a user (its state "AV"), under the
// SELPA heading: one block of lines each, as the page shows them.
TEST(rptSeSNF, TwoFacilitiesOneUserAdded)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    db.connection().execute(QStringLiteral(
        "INSERT INTO SeSNF (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
        "SelpaLocation, SNFName, SNFAddress, SNFCity, SNFState, SNFZip, SNFLicenseNumber, UserAddedSNF, ADA, SpEdCosts, "
        "StudentCount, RelatedCosts, CERT_KEY) VALUES (2003, 2, 57, 72620, 0, 0, 57, 'Sunrise Manor', '5 Elm St', "
        "'Reno', 'AV', '89502', 'NV-77', -1, 0.75, -120.5, 1234, 60, 0)"));
    // NUM_RECORD is 2 to match the two facilities; OR REPLACE lets the statement work whether or
    // not the key already has a status row.
    db.connection().execute(QStringLiteral(
        "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
        "CERTIFICATE_NUMBER, NUM_RECORD, LAST_MODIFIED_DATE) VALUES (2003, 2, 57, 72620, 0, 400, 123456789, 2, "
        "'2004-01-14T10:00:00')"));
    tvtest::FixedReportClock clock;
    tv::printing::registerSingleFormPrints();
    frmSeSNF::registerScreen();
    const std::unique_ptr<tv::report::Report> designer = GetReport(QStringLiteral("SESNF"));
    ASSERT_TRUE(designer);
    EXPECT_EQ(designer->name(), QStringLiteral("rptSeSNF"));
    // Both are globals that an earlier test in the same process could have left set, so the print
    // starts from known values.
    ModeText.clear();
    bPrintFromScreen = false;
    const clsGlobalParam g = snftest::context(2);
    gGlobalParam = g;
    tvtest::CapturedReports captured;
    mPrintForm(g, QStringLiteral("SeSNF"), false);
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_EQ(captured.runs.size(), 1u);
    const tv::report::PageModel& m = captured.runs.front().model;
    // The stored -120.5 must print as (120.50) and 1234 as 1,234.
    for (const char* text : {"Tallyvane Sample SELPA", "Tallyvane Union High", "Pinecrest Convalescent Hospital",
                             "Sunrise Manor", "SNF-200310", "14,000.00", "(120.50)", "1,234", "AV", "0.75"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/selpa/golden"), QStringLiteral("rptSeSNF"));
}

} // namespace
