#include "TaxTestSupport.h"

#include "printing/PrintRoutines.h"
#include "printing/PrintingTestSupport.h"
#include "printing/frmTaxSummary.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/tax/rptTax.h"
#include "shell/EntryScreens.h"

#include <QRadioButton>

using namespace tv::report;

namespace {

class TaxPrint : public taxtest::ScreenTest {
protected:
    // Answers the tax summary dialog: 0 COE, 1 School District, -1 Cancel, -2 Escape.
    void answerSummary(int choice)
    {
        answers().queueDialog([choice](QDialog& d) {
            auto* dialog = qobject_cast<frmTaxSummary*>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            if (choice == -1) {
                dialog->cmdClose->click();
            } else if (choice == -2) {
                dialog->reject();
            } else {
                (choice == 1 ? dialog->optDistrict : dialog->optCOE)->setChecked(true);
                dialog->cmdView->click();
            }
            return dialog->result();
        });
    }

    PageModel printFromScreen(int choice)
    {
        tvtest::CapturedReports captured;
        frmTax& f = open();
        choose(QStringLiteral("County"));
        answerSummary(choice);
        f.mnuFile_Print->trigger();
        taxtest::settle();
        EXPECT_FALSE(bPrintFromScreen);
        EXPECT_TRUE(PrintOrigin.isEmpty());
        EXPECT_EQ(captured.runs.size(), choice >= 0 ? 1u : 0u);
        return captured.runs.empty() ? PageModel() : captured.runs.front().model;
    }
};

// The summary dialog answers 0 or 1 as chosen, and 999 for Cancel and Escape even after an
// earlier choice. (Closing other than by its buttons kept the previous answer, which printed.)
TEST_F(TaxPrint, SummaryAnswers)
{
    const int cases[][2] = {{0, 0}, {1, 1}, {-1, 999}, {-2, 999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        intTaxPrintChoice = 1;
        answerSummary(c[0]);
        EXPECT_EQ(frmTaxSummary::ask(), c[1]);
    }
}

// County taxes print one block per row with the county's six ERAF totals after the last.
TEST_F(TaxPrint, CountyTaxesPrintWithTheirTotals)
{
    tvtest::FixedReportClock clock;
    const PageModel m = printFromScreen(0);
    ASSERT_EQ(m.pageCount(), 2);
    EXPECT_EQ(m.pagesWithText("County of Residence"), (QList<int>{1, 2}));
    EXPECT_EQ(m.pagesWithText("Ashgrove County Office of Education"), QList<int>{1});
    EXPECT_EQ(m.pagesWithText("Total ERAF"), QList<int>{2});
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/tax/golden"), QStringLiteral("rptTax_County"));
}

// District taxes print without the totals block.
TEST_F(TaxPrint, DistrictTaxesPrintWithoutTotals)
{
    tvtest::FixedReportClock clock;
    const PageModel m = printFromScreen(1);
    ASSERT_EQ(m.pageCount(), 2);
    EXPECT_EQ(m.pagesWithText("Cedarbrook Joint Unified"), QList<int>{1});
    EXPECT_TRUE(m.pagesWithText("Total ERAF").isEmpty());
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/tax/golden"), QStringLiteral("rptTax_District"));
}

// Cancel prints nothing; unsaved entries and a never-saved form are refused.
TEST_F(TaxPrint, Refusals)
{
    printFromScreen(-1);
    frmTax& f = open();
    choose(QStringLiteral("County"));
    tvtest::retype(box(QStringLiteral("Secured")), QStringLiteral("5"));
    taxtest::settle();
    f.mnuFile_Print->trigger();
    EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    click(f.cmdCancel);
    db.connection().execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = NULL WHERE FORM_NO = 29"));
    f.mnuFile_Print->trigger();
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
}

TEST_F(TaxPrint, IsTheDesignerOfTheTaxForm)
{
    const std::unique_ptr<Report> report = GetReport(QStringLiteral("TAX"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptTax"));
    for (const char* name : {"txtRES_COUNTY_ID", "Text1", "txtSecured", "txtTotal", "txtEstExcessERAF", "A1", "A6"})
        EXPECT_NE(report->findControl(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(rptTax::boundFields().size(), 17);
    // Both property-tax screens open from the grid by their catalogue names, form 30 with its report.
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("TAX")));
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("TaxMisc")));
    const std::unique_ptr<Report> misc = GetReport(QStringLiteral("TAXMISC"));
    ASSERT_TRUE(misc);
    EXPECT_EQ(misc->name(), QStringLiteral("rptTaxMisc"));
}

} // namespace
