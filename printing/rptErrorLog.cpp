/*
 * Lays out and shows the list of edit-check findings. The constructor builds the sections with
 * fixed or placeholder captions, and Init then overwrites captions and switches columns on or off
 * from GParam. Preview runs the whole sequence: copy the context, sort a copy of the findings,
 * bind it, call Init, then show the report. Init finds its controls by section and control name,
 * so a name changed in the constructor must be changed there too.
 */
#include "printing/rptErrorLog.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "platform/VbFormat.h"
#include "printing/modReports.h"

#include <functional>

using namespace tv::report;

namespace {
const QColor kHeadingFill(0xE0, 0xE0, 0xE0);

// Column left edges, twips from the left margin.
constexpr int kLineNo = 0;
// A column's width is the distance to the next edge. Texts start 60 twips inside and are 100
// narrower than the column: Message runs from 4900 to 8800, so its text starts at 4960, is 3800
// wide and ends 40 short of the next edge.
constexpr int kCaption = 1100;
constexpr int kType = 4300;
constexpr int kMessage = 4900;
constexpr int kNote = 8800;
// At 1440 twips to the inch this is 7.5 inches.
constexpr int kWidth = 10800;
} // namespace

// Labels whose caption repeats their own name, such as lblPeriod, are placeholders that Init
// replaces; seeing that name on paper means its step failed or Init did not run.
rptErrorLog::rptErrorLog() : Report(QStringLiteral("rptErrorLog"))
{
    setCaption(QStringLiteral("Edit Check Report"));

    addSection(SectionKind::ReportHeader, QStringLiteral("Section4"), 0);

    Section& head = addSection(SectionKind::PageHeader, QStringLiteral("Section2"), 2050);
    head.addLabel("lblTitle", {0, 0, kWidth, 330}, "Edit Check Report").bold().size(12).center();
    head.addLabel("lblFormName", {0, 360, kWidth, 280}, "lblFormName").bold().size(10).center().grow();
    // Spans 700 to 1520 and so frames the three text rows at 760, 1000 and 1240, the last of which
    // ends at 1480.
    head.addRect("Shape1", {0, 700, kWidth, 820});
    head.addLabel("lblCountyName", {120, 760, 6300, 240}, QString());
    head.addLabel("lblFiscalYear", {6600, 760, 4080, 240}, "lblFiscalYear").right();
    head.addLabel("lblDistrictName", {120, 1000, 6300, 240}, QString());
    head.addLabel("lblPeriod", {6600, 1000, 4080, 240}, "lblPeriod").right();
    head.addLabel("Label9", {120, 1240, 1100, 240}, "CDS CODE").bold();
    head.addLabel("lblCountyID", {1250, 1240, 400, 240}, QString());
    head.addLabel("lblDistrictID", {1700, 1240, 900, 240}, QString());
    head.addLabel("lblSchoolID", {2650, 1240, 1400, 240}, QString());
    head.addRect("Shape2", {0, 1620, kWidth, 360}, kHeadingFill);
    head.addLabel("lblHdrLineNo", {kLineNo + 60, 1680, kCaption - kLineNo - 100, 240}, "Line No").bold();
    head.addLabel("lblHdrCaption", {kCaption + 60, 1680, kType - kCaption - 100, 240}, "Field Caption").bold();
    head.addLabel("lblHdrType", {kType, 1680, kMessage - kType, 240}, "Type").bold().center();
    head.addLabel("lblHdrMessage", {kMessage + 60, 1680, kNote - kMessage - 100, 240}, "Message").bold();
    head.addLabel("lblHdrNote", {kNote + 60, 1680, kWidth - kNote - 100, 240}, "Comments/Note").bold();
    // The edge goes into the name, for example "lnHdr1100", which keeps the names distinct as long
    // as the edges differ.
    for (int x : {kCaption, kType, kMessage, kNote})
        head.addLine(QStringLiteral("lnHdr%1").arg(x), {x, 1620, 0, 360});

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Section1"), 620);
    detail.addField("LINE_NAME", {kLineNo + 60, 40, 560, 240}, "LINE_NAME");
    // Shares the first column with LINE_NAME, which ends at 620: this field starts at 640 and is
    // 1100 - 680 = 420 wide, ending at 1060.
    detail.addField("column_no", {kLineNo + 640, 40, kCaption - kLineNo - 680, 240}, "column_no");
    detail.addField("CAPTION", {kCaption + 60, 40, kType - kCaption - 100, 240}, "CAPTION").grow();
    detail.addField("ERROR_TYPE", {kType, 40, kMessage - kType, 240}, "ERROR_TYPE").center();
    detail.addField("Error_msg", {kMessage + 60, 40, kNote - kMessage - 100, 240}, "Error_msg").grow();
    detail.addField("RES_COUNTY_ID", {kCaption + 60, 320, 400, 240}, "RES_COUNTY_ID", "00");
    detail.addField("RES_SCHOOL_DISTRICT_ID", {kCaption + 500, 320, 800, 240}, "RES_SCHOOL_DISTRICT_ID", "00000");
    // This field and WHERE_CLAUSE start hidden, so a form number that Init does not single out
    // shows neither.
    detail.addField("SCHOOL_ID", {kCaption + 1340, 320, 1000, 240}, "SCHOOL_ID", "0000000").setVisible(false);
    detail.addField("WHERE_CLAUSE", {kMessage + 60, 320, kNote - kMessage - 100, 240}, "WHERE_CLAUSE")
        .grow()
        .setVisible(false);
    detail.addLine("lnDetail", {0, 610, kWidth, 0}, 10, QColor(0x90, 0x90, 0x90));

    Section& foot = addSection(SectionKind::PageFooter, QStringLiteral("Section3"), 1500);
    foot.addLine("Line1", {0, 30, kWidth, 0}, 20);
    foot.addLabel("lblNote", {0, 80, 1000, 220}, "Note:").bold();
    foot.addLabel("lblNote1", {0, 300, kWidth, 220},
                  " 1. Error ( Type E ) message(s)  will stop you from Exporting data.");
    foot.addLabel("lblNote2", {0, 520, kWidth, 220},
                  " 2. Warning ( Type W ) message(s) will not stop you from Exporting data.");
    foot.addLabel("Label3", {0, 800, 7200, 220}, agencyCaption());
    foot.addLabel("label4", {0, 1020, 7200, 220}, "Corvenna");
    foot.addLabel("lblVersion", {0, 1240, 3000, 220}, "lblVersion");
    foot.addLabel("Label1", {3600, 1240, 3600, 220}, "Page %p of %P").center();
    foot.addLabel("Label2", {7200, 1240, 3600, 220}, "%d  %T").right();

    addSection(SectionKind::ReportFooter, QStringLiteral("Section5"), 0);
}

// Needs GParam filled in first. Visibility is only changed away from the constructor's state and
// never reset, so a second call for another form would keep columns shown or hidden for the
// previous one. Use a new report for each form.
void rptErrorLog::Init()
{
    // Each step stands alone: a label that cannot be set keeps its design-time caption.
    const auto step = [](const char* what, const std::function<void()>& fn) {
        // A throw skips the rest of its own step only: if the county label fails, the district
        // number is not set either, but the school step still runs. The error is reported with the
        // step's name, for example "Init (CDS code)".
        try {
            fn();
        } catch (...) {
            tv::ReportError(tv::errorFromException(std::current_exception(), QStringLiteral("rptErrorLog"),
                                                   QStringLiteral("Init (%1)").arg(QLatin1String(what))));
        }
    };
    const clsGlobalParam& g = GParam;
    Section& head = section(QStringLiteral("Section2"));
    Section& detail = section(QStringLiteral("Section1"));

    step("CDS code", [&] {
        head.control("lblCountyID").setCaption(vb::Format(g.CountyID, "00"));
        head.control("lblCountyName").setCaption("County: " + g.CountyName);
        head.control("lblDistrictID").setCaption(QString::number(g.DistrictID));
    });
    step("school", [&] {
        static const QStringList noSchoolPart{"DistrictSchoolRevenueLimitK12", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
                                              "BRL_SD_NSCHS_ADA"};
        // Zero means no school. The tests run in order, so a zero SchoolId decides before the form
        // name or number is looked at.
        if (g.SchoolId == 0) {
            head.control("lblSchoolID").setCaption(QString());
            head.control("lblDistrictName").setCaption("District: " + g.DistrictName);
        } else if (noSchoolPart.contains(g.formname, Qt::CaseSensitive)) {
            head.control("lblDistrictName").setCaption("District: " + g.DistrictName);
        } else if (QList<int>{95, 101, 100, 102, 400}.contains(g.FormNo)) {
            head.control("lblSchoolID").setVisible(false);
            head.control("lblDistrictName").setCaption("District: " + g.DistrictName);
        } else {
            // Pads to seven digits, so 123456 is shown as "0123456".
            head.control("lblSchoolID").setCaption(vb::Format(g.SchoolId, "0000000"));
            head.control("lblDistrictName").setCaption("District: " + g.DistrictName + " :  " + g.SchoolName);
        }
    });
    step("columns", [&] {
        if (g.FormNo == 95)
            detail.control("SCHOOL_ID").setVisible(true);
        else if (g.FormNo == 100)
            detail.control("WHERE_CLAUSE").setVisible(true);
        else if (g.FormNo == 101 || g.FormNo == 400)
            detail.control("WHERE_CLAUSE").setVisible(true);
        // Form 89 matches no branch above, so its school and clause fields are hidden already; the
        // change that shows is the loss of the district and county codes.
        if (g.FormNo == 89) {
            detail.control("SCHOOL_ID").setVisible(false);
            detail.control("WHERE_CLAUSE").setVisible(false);
            detail.control("RES_SCHOOL_DISTRICT_ID").setVisible(false);
            detail.control("RES_COUNTY_ID").setVisible(false);
        }
        if (g.FormNo == 45)
            detail.control("WHERE_CLAUSE").setVisible(true);
    });
    step("titles", [&] {
        head.control("lblFormName").setCaption(g.FormDisplayTitle);
        head.control("lblPeriod").setCaption(g.PeriodText);
        // Drops the first two characters of the year text; a text of two characters or fewer
        // leaves just the prefix. The window caption below keeps the full text.
        head.control("lblFiscalYear").setCaption("Fiscal Year: " + g.FiscalYearText.mid(2));
    });
    step("footer", [&] {
        Section& foot = section(QStringLiteral("Section3"));
        foot.control("lblVersion").setCaption(QString::number(g.ReportYear) + "-" + tv::versionText());
        // The mode flags come from the program-wide gGlobalParam, not from this report's own
        // GParam. The false passed below leaves the corrections suffix out even in a corrections
        // period.
        const bool otherMode = gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode;
        foot.control("label4").setCaption(productLine(otherMode, false));
    });
    // Runs outside the steps, so an exception here reaches the caller instead of being reported
    // and passed over.
    setCaption(g.FormDisplayName + " \\ " + g.FiscalYearText + " \\ " + g.PeriodText + " \\ " + g.CountyName + " \\ " +
               g.DistrictName);
    setWindowSize(QSize(740, 520));
}

QString rptErrorLog::findingsSort()
{
    // Sorts on Line_Name2 while the detail prints LINE_NAME, so the findings must carry both
    // columns.
    return QStringLiteral("Where_Clause, Res_County_ID, Res_School_District_ID,Line_Name2,Column_No ");
}

void rptErrorLog::SortFindings(tv::Recordset& findings)
{
    findings.setSort(findingsSort());
}

int rptErrorLog::Preview(const clsGlobalParam& context, const tv::Recordset& findings)
{
    auto report = std::make_unique<rptErrorLog>();
    report->GParam = context;
    // The caller's findings are const and setSort is a changing call, so the sort is applied to a
    // separate Recordset object.
    tv::Recordset sorted = findings;
    SortFindings(sorted);
    report->setDataSource(sorted);
    report->setOrientation(1);
    // Must come before Show, or the placeholder captions would be displayed.
    report->Init();
    return report->Show();
}
