/*
 * Lays out a report from two local tables, one for the rows that say whose page it is and one for
 * the numbered figures. Two loops turn the tables into labels, fields and rules in the Detail
 * section, and one label counter runs through both loops. The shared heading and footer helpers
 * supply the page frame, which is then adjusted through the section references they return.
 */
#include "screens/rocp/rptRocpSchool.h"

#include "printing/EntryReportLayout.h"

using namespace tv::report;

rptRocpSchool::rptRocpSchool() : Report(QStringLiteral("rptRocpSchool"))
{
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    Section& heading = addEntryReportHeading(*this);
    // The label is hidden, not removed, and a heading without such a control is left as it is.
    if (ReportControl* school = heading.findControl(QStringLiteral("lblSchoolID")))
        school->setVisible(false);
    auto& d = addSection(SectionKind::Detail, QStringLiteral("Section3"), 3772);
    d.setKeepTogether().setPageBreak(PageBreak::Before);
    // Positions are those of the frame, which starts 144 twips further left than the form's.
    const QString amount = QStringLiteral("#,##0.00;(#,##0.00)");
    // The control name is kept apart from the column because the two do not follow one pattern:
    // the control Text3 shows ROCPSCHOOL.SCHOOL_ID. An empty codeFormat gives the field no
    // pattern, as for ROP.
    struct Owner {
        const char* caption;
        const char* codeName;
        const char* codeColumn;
        const char* codeFormat;
        const char* nameName;
        const char* nameColumn;
        int top;
    };
    const Owner owners[] = {
        {"ROC/P", "txtROP", "ROP", "", "txtROPNAME", "ROPNAME", 111},
        {"School District", "txtROP_DISTRICT", "ROP_DISTRICT", "0;(0)", "txtROPDISTNAME", "ROPDISTNAME", 471},
        // The school's own code: qor_leas, beside it in the rows, has a SCHOOL_ID too.
        {"Small High School", "Text3", "ROCPSCHOOL.SCHOOL_ID", "0;(0)", "txtHIGHSCHOOL", "HIGHSCHOOL", 903},
    };
    // Counts on through both loops, so label names stay unique: the owners take Label1 to Label3
    // and the figures Label4 to Label11.
    int n = 0;
    for (const Owner& o : owners) {
        d.addLabel(QStringLiteral("Label%1").arg(++n), {36, o.top, 2840, 300}, QLatin1String(o.caption))
            .fixedPitch()
            .bold()
            .grow();
        d.addField(QLatin1String(o.codeName), {3136, o.top, 1900, 300}, QLatin1String(o.codeColumn),
                   QLatin1String(o.codeFormat))
            .fixedPitch()
            .bold()
            .right()
            .grow();
        d.addField(QLatin1String(o.nameName), {5296, o.top, 4636, 300}, QLatin1String(o.nameColumn))
            .fixedPitch()
            .bold()
            .grow();
    }
    // Tops, caption sizes and rules are given row by row because the spacing is uneven. The rule
    // is 300 below the top in the first three rows but 310 in A-4 (3328 to 3638), so ruleTop
    // cannot be worked out from top.
    struct Figure {
        const char* caption;
        const char* line;
        const char* column;
        int top;
        int captionWidth;
        int captionHeight;
        int ruleTop;
    };
    // Fourteen blanks before the parenthesis, as the printed form has always had them.
    const Figure figures[] = {
        {"Prior Year concurrently enrolled annual ROC/P ADA in the small high school              "
         "(First Year Applicant Only)",
         "A-1", "PriorYearConcurrentlyEnrolledAnnualROCP", 1407, 5000, 732, 1707},
        {"Total Grades 9 - 12 ADA in the small high school", "A-2", "TotalGrades9to12ADASmallHighSchool", 2199, 5148,
         300, 2499},
        {"Concurrently enrolled ROC/P ADA in the small high school", "A-3",
         "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", 2703, 5000, 444, 3003},
        {"Number of ROC/P Full-time equivalent certificated employees at the small high school", "A-4",
         "NumberROCPCertifiedEmployeesSmallHighSchool", 3328, 5144, 444, 3638},
    };
    int line = 0;
    for (const Figure& f : figures) {
        d.addLabel(QStringLiteral("Label%1").arg(++n), {36, f.top, f.captionWidth, f.captionHeight},
                   QLatin1String(f.caption))
            .fixedPitch()
            .grow();
        // Each figure uses two label numbers, the caption's and then this one: A-1 gets Label4 and
        // Label5.
        d.addLabel(QStringLiteral("Label%1").arg(++n), {5300, f.top, 500, 300}, QLatin1String(f.line))
            .fixedPitch()
            .center()
            .grow();
        d.addField(QStringLiteral("txt%1").arg(QLatin1String(f.column)), {6160, f.top, 1900, 300},
                   QLatin1String(f.column), amount)
            .fixedPitch()
            .right()
            .grow();
        // Rules have a counter of their own, giving Line1 to Line4 whatever the label numbers are.
        d.addLine(QStringLiteral("Line%1").arg(++line), {6160, f.ruleTop, 1900, 0});
    }
    // The helper's section is held by reference, so the added height (1515 - 1248 = 267) changes
    // the report's own footer and not a copy.
    Section& footer = addEntryReportFooter(*this);
    // The school form's footer stands taller than the frame's.
    footer.height += 1515 - 1248;
    addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 3);
}
