/*
 * Checks how a form key is turned into a new report through the table of keys and the registered
 * designers. GetReport and reportDesignerFor start from a form key, CreateReport from the name of
 * the designer. DesignerScope registers simple reports that carry just a name, so the tests can
 * tell which designer was used.
 */
#include "printing/modReports.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tv::report;

namespace {

// Puts test designers in place for a test's lifetime and gives the previous ones back.
class DesignerScope {
public:
    // The lambda keeps its own copy of the name, as it is called long after add() has returned.
    // Add a name once per scope: a second add would save the test's own factory as the previous
    // one.
    void add(const QString& designer)
    {
        m_previous.emplace_back(designer, registerReportDesigner(designer, [designer] {
                                    return std::make_unique<Report>(designer);
                                }));
    }
    ~DesignerScope()
    {
        for (auto& [name, factory] : m_previous)
            registerReportDesigner(name, factory);
    }

private:
    std::vector<std::pair<QString, ReportFactory>> m_previous;
};

} // namespace

TEST(GetReport, KeysMatchInAnyCaseAndEachCallMakesANewReport)
{
    DesignerScope designers;
    designers.add("rptATT_SD");
    designers.add("rptInfantFundingAllocation");
    designers.add("rptCertPage");

    auto a = GetReport("ATT_SD");
    auto b = GetReport("att_sd");
    ASSERT_TRUE(a && b);
    // Two calls must not share a report, because a print changes the controls of the one it gets.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->name(), "rptATT_SD");
    EXPECT_EQ(b->name(), "rptATT_SD");

    auto infant = GetReport("INFANTFUNDINGBP");
    auto allocation = GetReport("InfantFundingAllocation");
    ASSERT_TRUE(infant && allocation);
    EXPECT_EQ(infant->name(), allocation->name());
    ASSERT_TRUE(GetReport("rptcertpage"));
    EXPECT_EQ(GetReport("rptcertpage")->name(), "rptCertPage");
}

TEST(GetReport, NamesOutsideTheTableOrNotYetBuiltGiveNoReport)
{
    DesignerScope designers;
    designers.add("rptATT_SD");
    // Apart from letter case a key must match exactly: a space at either end, an empty name or the
    // designer's own name finds nothing.
    for (const QString& name : {QString(), QStringLiteral("ATT_SD "), QStringLiteral(" ATT_SD"),
                                QStringLiteral("NOT_A_FORM"), QStringLiteral("rptATT_SD")})
        EXPECT_EQ(GetReport(name), nullptr) << name.toStdString();
    // A key of the table whose designer no issue has built yet.
    EXPECT_EQ(reportDesignerFor("AECOE"), "rptAeCoe");
    EXPECT_EQ(GetReport("AECOE"), nullptr);
}

TEST(GetReport, TableHoldsEveryKeyOnceWithItsDesigner)
{
    const QStringList keys = reportKeys();
    EXPECT_EQ(keys.size(), 102);
    // A set drops duplicates, so an equal size proves that no key occurs twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 102);
    EXPECT_EQ(keys.first(), "ROCPSCHOOL");
    EXPECT_EQ(keys.last(), "VELKLEANOTES");
    // Keys whose designer cannot be told by putting rpt before the key, or which share one
    // designer, as the two CATBLKFUND keys do.
    const struct {
        const char* key;
        const char* designer;
    } odd[] = {{"ATT_CS_BG_U", "rptATT_CS_BG_U_11"},       {"ATTCSBGCOEADA", "rptAttCoeBgADA"},
               {"INFANTFUNDINGBP", "rptInfantFundingAllocation"}, {"SENPSLCIESTIMATEREPORT", "rptSeNpsLciMainSummary"},
               {"SESNFESTIMATEREPORT", "rptSeSNFMainSummary"},    {"ADASCICSN", "rptADASciCs"},
               {"CATBLKFUNDEHS", "rptCatBlkFund"},               {"CATBLKFUNDCOE", "rptCatBlkFund"},
               {"HIGHRISKYOUTH", "rptHighRiskYouth"},            {"RPTCERTPAGE", "rptCertPage"}};
    for (const auto& row : odd)
        EXPECT_EQ(reportDesignerFor(row.key), row.designer) << row.key;
}

TEST(GetReport, CreateReportFindsADesignerByItsClassName)
{
    DesignerScope designers;
    // Looked up below under its own name in any letter case, with no form key involved.
    designers.add("rptSeNpsLciFormSummary");
    ASSERT_TRUE(CreateReport("RPTSENPSLCIFORMSUMMARY"));
    EXPECT_EQ(CreateReport("rptSeNpsLciFormSummary")->name(), "rptSeNpsLciFormSummary");
    EXPECT_EQ(CreateReport("rptNothing"), nullptr);
}
