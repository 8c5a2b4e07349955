/*
 * One class draws three status reports, and the Kind given to the constructor decides which.
 * Constant tables hold the names, titles, widths and columns; the constructor draws from them, and
 * layoutFormNumbers and countBoxes read the same tables, so that what is asked of the data and
 * what is filled in match the boxes on the page. registerDesigners makes the reports available by
 * name and has to run before one is requested that way. A new Kind needs a row in kKinds and a
 * case in each of the three switches.
 */
#include "certification/rptStatus.h"

#include "printing/modReports.h"

using namespace tv::report;

namespace {

// One attendance column. The order of the table sets the printed column number, which must agree
// with the number written inside the legend text. boundForm serves twice: as the form number to
// ask for and as the name of the field the box is bound to.
struct Column {
    const char* box;
    int left;
    const char* boundForm;  // the layout's binding; the attendance command binds some anew
    const char* legend;
};

// The attendance report's 18 columns with their legend lines.
const Column kAttendance[] = {
    {"txt21", 3442, "21", "1  : Attendance School District"},
    {"txt22", 3963, "22", "2  : Court-Ordered Voluntary Pupil Transfer"},
    {"txt23", 4594, "25", "3. : Attendance Supplement SD"},
    {"txt24", 5170, "25", "4  : Class Size Penalties SD"},
    {"txt25", 5812, "110", "5  : New Necessary Small Continuation High School -ADA"},
    {"txt26", 6466, "111", "6  : Necessary Small Elementary School - ADA"},
    {"txt27", 7042, "112", "7  : Necessary Small High School - ADA"},
    {"txt28", 7618, "28", "8  : Gifted and Talented Education"},
    {"txtHighRisk", 8194, "212", "9  : High-Risk Youth Education and Public Safety Program"},
    {"txtSmallRocp", 8770, "95", "10 : Small High School ROC/P ADA/Service Allocation"},
    {"txtROCP", 9346, "27", "11 : Handicapped ROCP"},
    {"txt45", 10004, "21", "12 : Attendance Charter School - Block Grant"},
    {"txt49", 10656, "21", "13 : Attendance Charter School - Revenue Limit"},
    {"txtCOOPCHart", 11192, "21", "14 : Attendance County Operated Charter Schools Program COE"},
    {"txtBGCOE", 11876, "21", "15 : Attendance Charter School Block Grant COE"},
    {"txt50", 12528, "21", "16 : Basic Aid Supplement Charter School"},
    {"txt48", 13064, "21", "17 : Educationally Disadvantaged Pupil Data"},
    {"txtCOERL", 13640, "21", "18 : Attendance COE Charter School - Revenue Limit"},
};

// The visible flag acts on the detail box alone: the heading is drawn either way, and a hidden box
// is still listed by countBoxes and its form by layoutFormNumbers.
struct SelpaColumn {
    const char* heading;
    int left;
    const char* box;
    const char* boundForm;
    bool visible;
};

const SelpaColumn kSelpa[] = {
    {"Infant Funding", 6728, "txtInfant", "102", true},
    {"Extraordinary Cost Pool", 8456, "txtECP", "101", false},
    {"NPS/LCI", 10328, "txtNPSLCI", "101", true},
    {"SNF", 12056, "txtSNF", "400", true},
};

// The designer name is both the report's own name and its key in the registry. The width, in
// twips, places everything that spans the page or hangs on its right edge.
struct KindRow {
    rptStatus::Kind kind;
    const char* designer;
    const char* title;
    int width;
};

const KindRow kKinds[] = {
    {rptStatus::Kind::Attendance, "rptStatus", "LEA Programs Status - Attendance", 14388},
    {rptStatus::Kind::RevenueLimit, "rptStatusRevLt", "LEA Programs Status -  Revenue Limit", 14256},
    {rptStatus::Kind::Selpa, "rptStatusSelpa", "LEA Programs Status - SELPA", 14256},
};

const KindRow& rowOf(rptStatus::Kind kind)
{
    for (const KindRow& r : kKinds)
        if (r.kind == kind)
            return r;
    // A kind without a row gets the attendance row, so callers need no null check, but such a
    // report would carry the attendance name and title.
    return kKinds[0];
}

// Each legend entry fills one line of its label, so the entries stand one under the other.
QString legend(int first, int last)
{
    // Both ends are zero-based and included: legend(0, 10) gives eleven lines, the entries
    // numbered 1 to 11. The range is not checked against the table.
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines << QLatin1String(kAttendance[i].legend);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Static, because the constructor needs the name for its base class, before m_kind has been set.
QString rptStatus::designerName(Kind kind)
{
    return QLatin1String(rowOf(kind).designer);
}

void rptStatus::registerDesigners()
{
    for (const KindRow& r : kKinds) {
        const Kind kind = r.kind;
        // The factory holds its own copy of the kind and makes a new report on each call, so two
        // open reports of one kind share no state.
        registerReportDesigner(QLatin1String(r.designer), [kind] { return std::make_unique<rptStatus>(kind); });
    }
}

QStringList rptStatus::layoutFormNumbers(Kind kind)
{
    QStringList forms;
    switch (kind) {
    case Kind::Attendance:
        for (const Column& c : kAttendance)
            forms << QLatin1String(c.boundForm);
        break;
    case Kind::RevenueLimit:
        forms << QStringLiteral("92");
        break;
    case Kind::Selpa:
        for (const SelpaColumn& c : kSelpa)
            forms << QLatin1String(c.boundForm);
        break;
    }
    // Several columns share a form, and a form should be asked for once. The first occurrence
    // stays in place: the 18 attendance columns come down to 10 numbers, and SELPA's 102, 101,
    // 101, 400 to 102, 101, 400.
    forms.removeDuplicates();
    return forms;
}

// Gives one box name per column, in column order and without merging, so its positions do not line
// up with those of layoutFormNumbers.
QStringList rptStatus::countBoxes() const
{
    QStringList boxes;
    switch (m_kind) {
    case Kind::Attendance:
        for (const Column& c : kAttendance)
            boxes << QLatin1String(c.box);
        break;
    case Kind::RevenueLimit:
        // The same box name as attendance column 18, but here bound to form 92. It must stay equal
        // to the name the constructor gives the box.
        boxes << QStringLiteral("txtCOERL");
        break;
    case Kind::Selpa:
        for (const SelpaColumn& c : kSelpa)
            boxes << QLatin1String(c.box);
        break;
    }
    return boxes;
}

rptStatus::rptStatus(Kind kind) : Report(designerName(kind)), m_kind(kind)
{
    const KindRow& row = rowOf(kind);
    // Right-hand boxes are placed from this width so that they end 144 short of it: for
    // attendance, 14388 - 2004 + 1860 = 14244, where the rules end too.
    const int w = row.width;
    addSection(SectionKind::ReportHeader, QStringLiteral("Section6"), 0);

    Section& head = addSection(SectionKind::PageHeader, QStringLiteral("Section2"), 1400);
    head.addLabel("Label15", {144, 0, w - 288, 288}, QLatin1String(row.title)).bold().size(12).center();
    head.addLabel("lblFiscalYear", {w - 2004, 288, 1860, 240}, QString()).bold().right();
    head.addLabel("lblCountyName", {144, 576, 6042, 240}, QString()).bold();
    head.addLabel("lblperiod", {w - 2004, 576, 1860, 240}, QString()).bold().right();
    head.addLine("Line1", {144, 864, w - 288, 0}, 15);
    head.addLine("Line2", {144, 1296, w - 288, 0}, 15);

    // Added before the switch, since the attendance case draws into this footer. The other kinds
    // put nothing there and keep it at height 0, so that their rows follow without a gap.
    GroupLevel& district = addGroup({}, QStringLiteral("Section4"), 0, QStringLiteral("Section5"),
                                    kind == Kind::Attendance ? 60 : 0);
    Section& d = addSection(SectionKind::Detail, QStringLiteral("Section1"), 450);

    switch (kind) {
    case Kind::Attendance: {
        head.addLabel("lblDistrictHeading", {144, 960, 3200, 240}, QStringLiteral("School District / School")).bold();
        // A long name wraps within its column and pushes the school's line down; none is cut.
        d.addField("Text1", {144, 0, 3250, 210}, "school_district_name").grow();
        d.addField("txtschool_name", {170, 210, 3142, 220}, "school_name").grow();
        int number = 1;
        for (const Column& c : kAttendance) {
            // The separator stands 40 twips left of its column and is 432 long, from 864 to 1296,
            // so it joins the two header rules. The first one, at 3402, just clears the name box
            // that ends at 3394.
            head.addLine(QStringLiteral("Sep%1").arg(number), {c.left - 40, 864, 0, 432}, 15);
            head.addLabel(QStringLiteral("lblCol%1").arg(number), {c.left, 960, 450, 240}, QString::number(number))
                .bold()
                .center();
            d.addField(QLatin1String(c.box), {c.left, 0, 450, 220}, QLatin1String(c.boundForm)).center();
            ++number;
        }
        district.footer->addLine("Line3", {144, 30, w - 288, 0}, 15);
        break;
    }
    case Kind::RevenueLimit:
        head.addLabel("lblDistrictHeading", {144, 1008, 3200, 285}, QStringLiteral("School District")).bold();
        head.addLabel("Label2", {7880, 1008, 3928, 285}, QStringLiteral("District Revenue Limit Adjustment")).bold().center();
        d.addField("Text1", {144, 0, 7476, 220}, "school_district_name").grow();
        d.addField("txtCOERL", {7880, 0, 3915, 220}, "92").center();
        break;
    case Kind::Selpa: {
        head.addLabel("lblDistrictHeading", {144, 1008, 3200, 285}, QStringLiteral("School District")).bold();
        int number = 1;
        for (const SelpaColumn& c : kSelpa) {
            head.addLabel(QStringLiteral("lblCol%1").arg(number++), {c.left, 1008, 1728, 285}, QLatin1String(c.heading))
                .bold()
                .center();
            d.addField(QLatin1String(c.box), {c.left, 0, 1728, 315}, QLatin1String(c.boundForm))
                .center()
                .setVisible(c.visible);
        }
        // Ends at 6544, short of the first column at 6728, so a long district name grows downwards
        // instead of running into the counts.
        d.addField("Text1", {144, 0, 6400, 220}, "school_district_name").grow();
        break;
    }
    }

    Section& foot = addSection(SectionKind::PageFooter, QStringLiteral("Section3"), 960);
    foot.addLine("Line4", {144, 0, w - 288, 0}, 30);
    foot.addLabel("Label18", {144, 144, 9000, 240}, agencyCaption()).bold();
    foot.addLabel("Label19", {144, 432, 9000, 240}, QStringLiteral("Corvenna")).bold();
    foot.addLabel("lblVersion", {144, 720, 1440, 240}, QString()).bold();
    foot.addLabel("Label16", {144, 720, w - 288, 240}, QStringLiteral("Page %p of %P")).bold().center();
    foot.addLabel("Label17", {w - 3144, 720, 3000, 240}, QStringLiteral("%d  %T")).bold().right();

    Section& rf = addSection(SectionKind::ReportFooter, QStringLiteral("Section7"), kind == Kind::Attendance ? 3100 : 0);
    if (kind == Kind::Attendance) {
        rf.addLine("Line5", {144, 144, w - 288, 0}, 15);
        // Eleven entries at 240 twips fill the height of 2640 exactly, and wrapping would break
        // that count. The split into 0 to 10 and 11 to 17 is written out, so a column added to
        // kAttendance also needs a wider range here.
        rf.addLabel("Label20", {144, 288, 7056, 2640}, legend(0, 10)).noWrap();
        rf.addLabel("Label21", {7344, 288, 6900, 2640}, legend(11, 17)).noWrap();
        rf.addLine("Line6", {144, 2990, w - 288, 0}, 15);
    }
    DataReport_Initialize();
}

void rptStatus::DataReport_Initialize()
{
    // Landscape: at 14256 to 14388 twips, nearly ten inches, the layouts are wider than an upright
    // letter page of 12240.
    setOrientation(2);
}
