/*
 * Opens the report dialogs of a fixed table one after another, each for a user group and district,
 * and clicks Print once with the first LEA and all listed reports selected. The log of that click,
 * which the fixture's status handler collects, is parsed into one outcome per report title.
 * Reports whose outcome is the no-layout message are gathered across the dialogs and must equal a
 * fixed list; the others must end in one of three accepted outcomes. Prompts raised along the way
 * pile up in the fixture and are checked once, after the last dialog.
 */
#include "../printing/PrintingTestSupport.h"
#include "ReportDialogSupport.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "shell/frmRevReport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every report dialog of the shipped catalogue, every report it lists, printed for its first
// LEA with the real print routines: each ends in one of the outcomes a user can read.
class ReportDialogWalk : public ReportDialogFixture<> {};

TEST_F(ReportDialogWalk, EveryListedReportPrintsOrSaysWhyNot)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    struct Dialog {
        const char* item;
        int group;
        int district;
    };
    // One item may stand here twice under different groups, as mnuNPSLCIEstimateReport does for 2
    // and 5, which is why the trace below names the group beside the item.
    const Dialog dialogs[] = {
        {"mnu_CtyLimits", 2, 10577},          {"mnu_DstLimits", 3, 72630},
        {"mnu_CharterLmt", 2, 10577},         {"mnu_ROCP", 2, 10577},
        {"mnuAB602Report", 5, 57500},         {"mnuNPSLCIEstimateReport", 2, 10577},
        {"mnuNPSLCIEstimateReport", 5, 57500}, {"mnuSNFPrintEstimate", 5, 57500},
        {"mnuECPrep", 2, 10577},              {"mnuInfantEntitlementReport", 2, 10577},
    };
    // The listed reports that no layout prints; every other one reaches its layout.
    const QStringList withoutLayout = {
        "AB 602",
        "ADA Adjustment Worksheet - Block Grant - EHS",
        "ADA Adjustment Worksheet - Block Grant COE",
        "ADA Adjustment Worksheet - Block Grant COE - Allocation",
        "ADA Adjustment Worksheet - Block Grant Unified - Non-Resident",
        "ADA Adjustment Worksheet - Block Grant Unified - Resident",
        "ADA Adjustment Worksheet - Charter COE Revenue Limit",
        "ADA Adjustment Worksheet - County Operated Charter Schools Program",
        "ADA Adjustment Worksheet - Revenue Limit - Non-Resident",
        "ADA Adjustment Worksheet - Revenue Limit - Resident",
        "Apportionment Summary",
        "Apprenticeship Funding Report",
        "Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Calculation",
        "Charter School Block Grant Funding  Unified",
        "Charter School Block Grant Funding COE",
        "Charter School Block Grant Funding EHS",
        "Charter School Categorical Block Grant Funding COE",
        "Charter School Categorical Block Grant Funding EHS",
        "Charter School Categorical Block Grant Funding Unified",
        "Charter School Revenue Limit Adjustment Report",
        "County Adult Education Funding",
        "County Community Day School Funding",
        "County Core Academic Program Funding",
        "County Office Begining Teachers Salary",
        "County Office Funds Transfer",
        "County Office Local Revenue",
        "County Office Revenue",
        "County PERS",
        "County Special Schools and Classes Report",
        "LEA Detail SNF Estimate Report",
        "Local Revenue Detail by District of Residence",
        "New Necessary Small Continuation High School Revenue",
        "Regional Occupational Classes/Programs (ROC/P)",
        "School District Adult Education",
        "School District Basic Aid Guarantee Adjustment",
        "School District Beginning Teachers Salary",
        "School District Community Day School Funding",
        "School District Core Academic Program Funding",
        "School District Local Revenue",
        "School District Meals for Needy Pupil",
        "School District PERS Safety Personnel",
        "School District Revenue Limit",
        "School District Revenue Limit Calculation",
        "School Districts Participating in a JPA or Single School District ROC/P Funding",
        "Small Regional Occupational Centers and Programs (ROC/P)",
        "Small School Service Allocation",
    };
    // For "\tLEA - 72630\t\tNo Records to Print" the first capture is 72630 and the second "No
    // Records to Print". The two tabs are what part the code from the outcome.
    const QRegularExpression leaLine(QStringLiteral("^\tLEA - (\\S+)\t\t(.*)$"));
    QStringList printedOrEmpty;
    QStringList noLayout;
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(std::string(d.item) + " group " + std::to_string(d.group));
        // Kept in a named variable declared before the dialog, since the dialog holds on to the
        // context it is given and must be destroyed first.
        const clsGlobalParam g = context(d.group, d.district);
        frmRevReport dialog(g, QLatin1String(d.item));
        ASSERT_GT(dialog.lstleas->count(), 0);
        ASSERT_GT(dialog.lstPrograms->count(), 0) << "the dialog lists no report";
        dialog.lstleas->clearSelection();
        dialog.lstleas->item(0)->setSelected(true);
        for (int i = 0; i < dialog.lstPrograms->count(); ++i)
            dialog.lstPrograms->item(i)->setSelected(true);
        // The handler appends to m_logs for the whole test, so without this the second dialog
        // would find two logs and fail the count below.
        m_logs.clear();
        dialog.cmdPrint->click();
        ASSERT_EQ(m_logs.size(), 1);
        QString title;
        QMap<QString, QString> outcomes;
        // A report's title comes on a line before its LEA line, so the last non-empty line that is
        // not an LEA line is taken as the title. Heading lines are held for a moment too, but the
        // next title overwrites them before an outcome is stored.
        for (const QString& line : m_logs[0].split(QStringLiteral("\r\n"))) {
            const QRegularExpressionMatch m = leaLine.match(line);
            if (m.hasMatch())
                outcomes.insert(title, m.captured(2));
            else if (!line.isEmpty())
                title = line;
        }
        for (int i = 0; i < dialog.lstPrograms->count(); ++i) {
            const QString listed = dialog.lstPrograms->item(i)->text();
            SCOPED_TRACE(listed.toStdString());
            // Checked before the lookup because value() returns an empty string for a missing
            // title, which would hide that the log left the report out.
            ASSERT_TRUE(outcomes.contains(listed)) << m_logs[0].toStdString();
            const QString outcome = outcomes.value(listed);
            // The expected text is built by the program's own function, so a change of its wording
            // there does not break this comparison.
            if (outcome == tv::noPrintedLayout(listed)) {
                noLayout << listed;
                continue;
            }
            EXPECT_TRUE(outcome == QLatin1String("Report Printed") || outcome == QLatin1String("No Records to Print") ||
                        outcome == QLatin1String("Not Applicable"))
                << "outcome: \"" << outcome.toStdString() << '"';
            printedOrEmpty << listed;
        }
    }
    // The same report can be listed by more than one dialog, so repeats are dropped first. The
    // comparison below depends on order, so withoutLayout must stay in plain character order:
    // "Funding  Unified" with two spaces comes before "Funding COE", as a space sorts before a
    // letter.
    noLayout.removeDuplicates();
    noLayout.sort();
    // Fails both when a report loses its layout and when a listed one gains it. The message joins
    // the names with quotes and commas, close to the form the list above is written in.
    EXPECT_EQ(noLayout, withoutLayout) << noLayout.join("\",\n\"").toStdString();
    // A dialog whose every report lacks a layout says so, as its preview would; nothing else is asked.
    for (const auto& asked : m_prompts->asked)
        for (const QString& line : asked.text.split(QStringLiteral("\r\n")))
            EXPECT_TRUE(line.endsWith(QLatin1String(": no printed layout in this program")) &&
                        withoutLayout.contains(line.section(QLatin1String(": no printed layout"), 0, 0)))
                << line.toStdString();
}

} // namespace
