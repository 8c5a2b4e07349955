#include "printing/EntryReportLayout.h"

#include "printing/modReports.h"

namespace tv::report {

int entryReportWidth(const Report& report)
{
    return report.page().printableWidth();
}

Section& addEntryReportHeading(Report& report)
{
    const int w = entryReportWidth(report);
    const int half = w / 2;
    Section& s = report.addSection(SectionKind::PageHeader, QStringLiteral("Section1"), 1260);
    const auto label = [&s](const char* name, const QRect& rect, const QString& caption) -> ReportControl& {
        return s.addLabel(QLatin1String(name), rect, caption).fixedPitch().bold();
    };
    label("lblformname", {0, 0, w, 300}, "lblformname").size(10.5).center().grow();
    s.addRect("Shape2", {0, 330, w, 30}, Qt::black, QColor());
    label("lblCountyName", {0, 420, half, 220}, QString());
    label("lblFiscalYear", {half, 420, w - half, 220}, "lblFiscalYear").right();
    label("lblDistrictName", {0, 660, w - 2200, 220}, QString()).noWrap();
    label("lblperiod", {w - 2200, 660, 2200, 220}, "lblperiod").right();
    label("Label9", {0, 900, 1000, 220}, "CDS CODE");
    label("lblCountyID", {1050, 900, 350, 220}, QString());
    label("lblDistrictID", {1450, 900, 800, 220}, QString());
    label("lblSchoolID", {2300, 900, 2000, 220}, QString());
    label("lblcertkey", {half, 900, w - half, 220}, QString()).right();
    s.addRect("Shape1", {0, 1170, w, 30}, Qt::black, QColor());
    return s;
}

Section& addEntryReportFooter(Report& report)
{
    const int w = entryReportWidth(report);
    Section& s = report.addSection(SectionKind::PageFooter, QStringLiteral("Sec45"), 1000);
    s.addRect("Shape6", {0, 0, w, 30}, Qt::black, QColor());
    s.addLabel("Label3", {0, 90, w, 220}, agencyCaption()).fixedPitch().bold();
    s.addLabel("Label4", {0, 330, w, 220}, "Corvenna").fixedPitch().bold();
    s.addLabel("lblVersion", {0, 570, 3000, 220}, "lblVersion").fixedPitch().bold();
    s.addLabel("Label1", {0, 570, w, 220}, "Page %p of %P").fixedPitch().bold().center();
    s.addLabel("Label2", {w - 3600, 570, 3600, 220}, "%d  %T").fixedPitch().bold().right();
    return s;
}

} // namespace tv::report
