/*
 * Lays out a landscape list with four residence columns and six value columns, then a closing
 * block of sums. One table, kLines, supplies the column captions, the detail fields, the sums and
 * the value part of boundFields, so its order is the print order in all four. The constructor
 * first works out the column positions from the page width and then fills the sections from top to
 * bottom.
 */
#include "screens/charter/rptCS_BA.h"

#include "printing/EntryReportLayout.h"

using namespace tv::report;

namespace {

const char* const kAda = "#,##0.00;(#,##0.00)";

// The field serves both as the bound column and as the tail of the control names (txtADA_TOT,
// sumADA_TOT), so it has to be unique within the table.
struct Line {
    const char* number;
    const char* field;
    const char* description;
};

// The constructor counts these entries with a literal 6 in the column widths, the loops and the
// footer height. A new entry needs all of those changed, while boundFields follows by itself.
const Line kLines[] = {
    {"A-1", "ADA_TOT", "A-1 : Regular ADA Total"},
    {"A-2", "classADA", "A-2 : Classroom-based ADA reported in line A-1"},
    {"A-3", "SpEdRegADA",
     "A-3 : Special Ed-NonPublic, Nonsectarian Schools/Licensed children's Institutions ADA per E.C. 56836.16 "
     "reported in Regular ADA total"},
    {"A-4", "ClassADASpEd", "A-4 : Classroom-based ADA reported in line A-3"},
    {"A-5", "ExtyrADA", "A-5 : Extended Year ADA Total"},
    {"A-6", "ClassADAExtYr", "A-6 : Classroom-based ADA reported in line A-5"},
};

// Returns the control so that callers can chain alignment and weight. Fields do not pass through
// here and set the same font themselves.
ReportControl& text(Section& s, const QString& name, const QRect& at, const QString& caption)
{
    return s.addLabel(name, at, caption).fixedPitch().size(8);
}

} // namespace

rptCS_BA::rptCS_BA() : Report(QStringLiteral("rptCS_BA"))
{
    setOrientation(2);
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    Section& head = addEntryReportHeading(*this);
    const int w = entryReportWidth(*this);
    // Residence: county code, county name, district code, district name; then six value columns.
    const int value = 1500;
    const int codes = 700;
    // The name columns share what the fixed columns leave, so the width has to exceed 6 * 1500 + 2
    // * 700 = 10400. With w = 14400 each name gets 2000, the lefts are 0, 700, 2700 and 3400, and
    // the values start at 5400 and end exactly at 14400.
    const int names = (w - 6 * value - 2 * codes) / 2;
    const int lefts[] = {0, codes, codes + names, 2 * codes + names};
    const int valuesLeft = 2 * codes + 2 * names;
    // The column captions go below whatever the shared heading already holds, so its height is
    // read before it is enlarged.
    const int top = head.height;
    head.height = top + 520;
    text(head, QStringLiteral("lblResCounty"), {0, top + 40, codes + names - 40, 440},
         QStringLiteral("County of Residence"))
        .center()
        .bold()
        .grow();
    text(head, QStringLiteral("lblResDistrict"), {lefts[2], top + 40, codes + names - 40, 440},
         QStringLiteral("District of Residence"))
        .center()
        .bold()
        .grow();
    for (int i = 0; i < 6; ++i)
        text(head, QStringLiteral("lblCol%1").arg(i + 1), {valuesLeft + value * i, top + 40, value - 40, 240},
             QLatin1String(kLines[i].number))
            .center()
            .bold();
    head.addRect(QStringLiteral("shpHead"), {0, top, w, 500}, {}, Qt::black, 15);

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Section3"), 300);
    // The format pads the county to two digits, 7 printing as 07. The district code below has no
    // format.
    detail.addField(QStringLiteral("txtRES_COUNTY_ID"), {lefts[0], 40, codes - 60, 220}, QStringLiteral("RES_COUNTY_ID"),
                    QStringLiteral("00"))
        .fixedPitch()
        .size(8);
    detail.addField(QStringLiteral("txtRES_COUNTY_NAME"), {lefts[1], 40, names - 60, 220},
                    QStringLiteral("RES_COUNTY_NAME"))
        .fixedPitch()
        .size(8)
        .noWrap();
    detail.addField(QStringLiteral("txtRES_SCHOOL_DISTRICT_ID"), {lefts[2], 40, codes - 60, 220},
                    QStringLiteral("RES_SCHOOL_DISTRICT_ID"))
        .fixedPitch()
        .size(8);
    detail.addField(QStringLiteral("txtRES_SCHOOL_DISTRICT_NAME"), {lefts[3], 40, names - 60, 220},
                    QStringLiteral("RES_SCHOOL_DISTRICT_NAME"))
        .fixedPitch()
        .size(8)
        .noWrap();
    for (int i = 0; i < 6; ++i)
        detail.addField(QStringLiteral("txt%1").arg(QLatin1String(kLines[i].field)),
                        {valuesLeft + value * i, 40, value - 60, 220}, QLatin1String(kLines[i].field),
                        QLatin1String(kAda))
            .fixedPitch()
            .size(8)
            .right();
    detail.addLine(QStringLiteral("lnDetail"), {0, 290, w, 0});

    addEntryReportFooter(*this);

    // Six rows of 480 plus 200 give 3080. The last row starts at 120 + 5 * 480 = 2520 and its
    // label ends at 2960, inside the section.
    Section& foot = addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 6 * 480 + 200);
    int y = 120;
    for (int i = 0; i < 6; ++i) {
        text(foot, QStringLiteral("lblSum%1").arg(i + 1), {0, y, w - value - 200, 440},
             QLatin1String(kLines[i].description))
            .grow();
        // Bound to the same column as the detail field, but summed. This format has no part for
        // negatives, so a negative total prints with a minus sign, not in brackets.
        foot.addField(QStringLiteral("sum%1").arg(QLatin1String(kLines[i].field)), {w - value, y, value - 60, 220},
                      QLatin1String(kLines[i].field), QStringLiteral("#,##0.00"))
            .fixedPitch()
            .size(8)
            .right()
            .bold()
            .sum();
        y += 480;
    }
}

// The four residence names are written out again here, so a change to those detail fields has to
// be repeated in this list.
QStringList rptCS_BA::boundFields()
{
    QStringList out{QStringLiteral("RES_COUNTY_ID"), QStringLiteral("RES_COUNTY_NAME"),
                    QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("RES_SCHOOL_DISTRICT_NAME")};
    for (const Line& line : kLines)
        out << QLatin1String(line.field);
    return out;
}
