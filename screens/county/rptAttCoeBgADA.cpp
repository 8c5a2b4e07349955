/*
 * Declares the ten grade-span lines of the printed charter block grant allocation and leaves the
 * page around them to the base class. form() feeds both the constructor and boundFields(), so a
 * line added there reaches the layout and the field list together. The constructor then changes
 * the heading alone.
 */
#include "screens/county/rptAttCoeBgADA.h"

using namespace tv::report;

namespace {

const char* const kAda = "#,##0.00;(#,##0.00)";

} // namespace

// Lines go in pairs: an even line is the classroom-based part of the odd line before it and names
// that line in its caption, so renumbering means changing captions too. A-1 to A-8 read elementary
// fields, A-9 and A-10 high school ones.
const EntryReportForm& rptAttCoeBgADA::form()
{
    static const EntryReportForm declared{
        QStringLiteral("rptAttCoeBgADA"),
        {},
        {
            {"A-1", "Total Kindergarten", {{EntryCell::Value, "KindergartenElementary"}}, kAda},
            {"A-2", "Classroom-based ADA included in line A-1", {{EntryCell::Value, "KClassRoomADAElem"}}, kAda},
            {"A-3", "Total Grades 1 - 3", {{EntryCell::Value, "Grades1to3Elementary"}}, kAda},
            {"A-4", "Classroom-based ADA included in line A-3", {{EntryCell::Value, "G1to3ClassRoomADAElem"}}, kAda},
            {"A-5", "Total Grades 4 - 6", {{EntryCell::Value, "Grades4to6Elementary"}}, kAda},
            {"A-6", "Classroom-based ADA included in line A-5", {{EntryCell::Value, "G4to6ClassRoomADAElem"}}, kAda},
            {"A-7", "Total Grades 7 - 8", {{EntryCell::Value, "Grades7to8Elementary"}}, kAda},
            {"A-8", "Classroom-based ADA included in line A-7", {{EntryCell::Value, "G7to8ClassRoomADAElem"}}, kAda},
            {"A-9", "Total Grades 9 - 12", {{EntryCell::Value, "Grades9to12High"}}, kAda},
            {"A-10", "Classroom-based ADA included in line A-9", {{EntryCell::Value, "G9to12ClassRoomADAHigh"}}, kAda},
        },
        {},
    };
    return declared;
}

QStringList rptAttCoeBgADA::boundFields()
{
    return ResidenceFormReport::boundFields(form());
}

rptAttCoeBgADA::rptAttCoeBgADA() : ResidenceFormReport(form(), {111, 471})
{
    // The static title takes the title's box; the label the print routine fills stays hidden.
    Section& heading = section(QStringLiteral("Section1"));
    ReportControl& title = heading.control(QStringLiteral("lblformname"));
    // Box and font are copied out first, so the new label can take them over and the old one is
    // not needed after another control joins the section.
    const QRect box = title.geometry;
    const FontSpec font = title.font;
    title.setCaption(QString()).setVisible(false);
    ReportControl& label3 =
        heading.addLabel(QStringLiteral("Label3"), box, QStringLiteral("Attendance Charter School Block Grant COE - ADA Allocation"));
    label3.font = font;
    label3.center();
}
