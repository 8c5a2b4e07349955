/*
 * Lays out a report whose Detail section comes from two tables: three rows naming the owners of
 * the page, then six numbered figures at an even pitch. Control names are derived from the column
 * names and a running counter instead of being listed. The shared helpers add the page heading and
 * footer around the Detail section.
 */
#include "screens/rocp/rptRocpSchoolRevLocal.h"

#include "printing/EntryReportLayout.h"

using namespace tv::report;

rptRocpSchoolRevLocal::rptRocpSchoolRevLocal() : Report(QStringLiteral("rptRocpSchoolRevLocal"))
{
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    addEntryReportHeading(*this);
    auto& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 4500);
    d.setKeepTogether().setPageBreak(PageBreak::Before);
    // The column name serves twice, as the data source and, after "txt", as the control name:
    // ROP_DISTRICT is shown by txtROP_DISTRICT. Renaming a column here therefore renames its
    // control too.
    const struct {
        const char* caption;
        const char* code;
        const char* codeFormat;
        const char* name;
        int top;
    } owners[] = {{"ROC/P NAME", "ROP", "", "ROPNAME", 111},
                  {"ROC/P DISTRICT", "ROP_DISTRICT", "0;(0)", "ROPDISTNAME", 471},
                  {"SMALL HIGH SCHOOL", "SCHOOL_ID", "0;(0)", "HIGHSCHOOL", 831}};
    // Starts at 4 so that the first label is Label5; the owners take Label5 to Label7 and the
    // figures go on from Label8.
    int n = 4;
    for (const auto& o : owners) {
        d.addLabel(QStringLiteral("Label%1").arg(++n), {36, o.top, 2840, 300}, QLatin1String(o.caption))
            .fixedPitch()
            .bold()
            .grow();
        d.addField(QStringLiteral("txt") + QLatin1String(o.code), {3136, o.top, 1904, 300}, QLatin1String(o.code),
                   QLatin1String(o.codeFormat))
            .fixedPitch()
            .bold()
            .right()
            .grow();
        d.addField(QStringLiteral("txt") + QLatin1String(o.name), {5296, o.top, 4640, 300}, QLatin1String(o.name))
            .fixedPitch()
            .bold()
            .grow();
    }
    const struct {
        const char* caption;
        const char* line;
        const char* field;
    } lines[] = {
        {"Total ROC/P ADA", "A-1", "EstAnnualROCPADA"},
        {"Prior Year concurrently enrolled annual ROC/P ADA in the small high school (First Year Applicant Only)", "A-2",
         "PriorYearConcurrentlyEnrolledAnnualROCP"},
        {"Total Grades 9-12 ADA in the small high school", "A-3", "TotalGrades9to12ADASmallHighSchool"},
        {"Concurrently enrolled ROC/P ADA in the small high school", "A-4",
         "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool"},
        {"Number of ROC/P Full-time equivalent certificated employees at the small high school", "A-5",
         "NumberROCPCertifiedEmployeesSmallHighSchool"},
        {"School District ROC/P ADA", "A-6", "SDAllocatedROCPADA"},
    };
    const QString figure = QStringLiteral("#,##0.00;(#,##0.00)");
    // Steps by 480 for each figure: A-1 stands at 1479 and A-6 at 3879, with its rule at 4179.
    // That fits the section's height of 4500; a seventh line would put its rule at 4659, so the
    // section would have to grow.
    int top = 1479;
    for (const auto& line : lines) {
        d.addLabel(QStringLiteral("Label%1").arg(++n), {36, top, 5000, 300}, QLatin1String(line.caption)).fixedPitch().grow();
        d.addLabel(QStringLiteral("Label%1").arg(++n), {5300, top, 500, 300}, QLatin1String(line.line))
            .fixedPitch()
            .center()
            .grow();
        d.addField(QStringLiteral("txt") + QLatin1String(line.field), {6160, top, 1900, 300}, QLatin1String(line.field),
                   figure)
            .fixedPitch()
            .right()
            .grow();
        // Uses n without raising it, so a rule shares the number of the line label just added: A-1
        // has Label8, Label9 and Line9, and the next rule is Line11.
        d.addLine(QStringLiteral("Line%1").arg(n), {6160, top + 300, 1900, 0});
        top += 480;
    }
    addEntryReportFooter(*this);
    addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 3);
}
