/*
 * Builds page A from two tables, one of section headings and one of lines A-1 to A-18. Each line
 * becomes a caption, a line code, an Elementary box and a High School box, and its flags choose
 * between ADA and whole hours and close single Elementary boxes. All the work is done once in
 * layout(), whose result the constructor passes to EntryPage. The page keeps no state and has no
 * rule code of its own, so closing a column by district type is left to the base class through the
 * layout's rule.
 */
#include "screens/county/ctlAttCoe_1.h"

using tv::PageField;
using tv::PageLayout;

namespace {

// Negative ADA shows in parentheses after a blank, as the form always has.
const QString kAdaFormat = QStringLiteral("#,##0.00; (#,##0.00)");
// Used together with 0 decimals in layout(); the two must change together, or the box would show
// and accept different precision.
const QString kHoursFormat = QStringLiteral("#,##0");

struct Line {
    // The line code is stored as text and not counted from the row index, so a new or moved row
    // needs its code and those after it corrected by hand.
    const char* number;
    int top;
    const char* caption;
    const char* elementary;
    const char* high;
    const char* toolTip;  // null: the caption
    bool hours;
    // Closes the Elementary box alone; the High School box of the same line stays open. Set for
    // A-8 and A-9.
    bool elementaryClosed;
};

// Row order fixes the control names and the tab order, while the place on the page comes from the
// top value. Keep the two in step, or the focus will jump about the page. Two captions occur
// twice: "5th hour ADA" is A-13 and A-15, and "6th hour ADA" is A-14 and A-16; the columns behind
// them end in 1 and 2.
const Line kLines[] = {
    {"A-1", 960, "County School Tuition Fund [E.C. 2000 and E.C. 46380]", "CountySchoolTuitionFundElementary",
     "CountySchoolTuitionFundHigh", nullptr, false, false},
    {"A-2", 1380, "Juvenile Halls, Homes and Camps [E.C. 14057(b)-14058]", "JuvenileHallsHomesCampsElementary",
     "JuvenileHallsHomesCampsHigh", nullptr, false, false},
    {"A-3", 1800, "County Group Home and Institution Pupils [E.C. 42238.18]",
     "CountyGroupHomeInstitutionPupilsElementary", "CountyGroupHomeInstitutionPupilsHigh", nullptr, false, false},
    {"A-4", 2220,
     "Community Schools Pupils - Probation referred or on probation or parole          [E.C. 1981(c)(1) and (2) and "
     "E.C. 1982]",
     "CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1",
     "Community Schools Pupils - Probation referred or on probation or parole          [E.C.1981 (c)(1) and (2) and "
     "E.C.1982]",
     false, false},
    {"A-5", 2760,
     "Community Schools Pupils - Pupils expelled under                               [E.C. 48915 (c), E.C. "
     "1981(c)(3), and 1982.5]",
     "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2", nullptr, false, false},
    {"A-6", 3300, "Community Schools Pupils - Homeless [E.C. 1981(d) and E.C. 1981.2]",
     "CommunitySchoolsPupilsElementary3", "CommunitySchoolsPupilsHigh3",
     "Community Schools Pupils - Homeless [E.C. 1981 (d) and E.C. 1981.2]", false, false},
    {"A-7", 3780, "Opportunity Schools and Full-day Opportunity Classes [E.C. 48633-48634]",
     "OpportunitySchoolsElementary", "OpportunitySchoolsHigh", "Opportunity Schools and Full-day Opportunity Classes:",
     false, false},
    {"A-8", 4260, "Specialized Schools [E.C. 58801]", "SpecializedSchoolsElementary", "SpecializedSchoolsHigh",
     nullptr, false, true},
    {"A-9", 4680, "Technical, Agricultural and Natural Resource Conservation Schools [E.C. 1790]",
     "TechAGNationalResourceElementary", "TechAGNationalResourceHigh", nullptr, false, true},
    {"A-10", 5100, "ADA for Students in Arv-SAFE", "ADAStudentsArvSafeElementary", "ADAStudentsArvSafeHigh", nullptr,
     false, false},
    {"A-11", 5880, "Mandatory Expelled Pupils ADA", "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh",
     nullptr, false, false},
    {"A-12", 6360, "All Other Pupils ADA", "AllOtherPupilsElementary", "AllOtherPupilsHigh", nullptr, false, false},
    {"A-13", 7560, "5th hour ADA", "Th5hourADAElementary1", "Th5hourADAHigh1", "5th hour ADA:", false, false},
    {"A-14", 7980, "6th hour ADA", "Th6hourADAElementary1", "Th6hourADAHigh1", "6th hour ADA:", false, false},
    {"A-15", 8820, "5th hour ADA", "Th5hourADAElementary2", "Th5hourADAHigh2", "5th hour ADA:", false, false},
    {"A-16", 9240, "6th hour ADA", "Th6hourADAElementary2", "Th6hourADAHigh2", "6th hour ADA:", false, false},
    {"A-17", 10080, "Pupil Hours for 7th hour", "Th7hourADAElementary", "Th7hourADAHigh", "Pupil Hours for 7th hour:",
     true, false},
    {"A-18", 10500, "Pupil Hours for 8th hour", "Th8hourADAElementary", "Th8hourADAHigh", "Pupil Hours for 8th hour:",
     true, false},
};

struct Heading {
    int top;
    const char* caption;
};

// The headings are placed by their own tops between the lines and not tied to rows. The one at
// 7140 stands over A-13 at 7560 and the one at 8400 over A-15 at 8820, which is what tells these
// equal captions apart on the page.
const Heading kHeadings[] = {
    {540, "Elementary and High School (Use divisors 70/135/175)"},
    {5460, "Community Day School Program [E.C. 48664] (Use divisors 70/135/180)"},
    {6840, "Community Day School - Additional Funding"},
    {7140, "Mandatory Expelled Pupils [E.C. 48915(d)]"},
    {8400, "All Other Community Day School Pupils"},
    {9660, "After-School Supervised Attendance"},
};

} // namespace

PageLayout ctlAttCoe_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlAttCoe_1");
    // The height must hold the last line: A-18 starts at 10500 and its boxes end at 10800. A line
    // added below needs a taller canvas.
    l.canvas = QSize(10800, 11220);
    l.frameTop = 120;
    l.rule = tv::LeaRule::Words;
    l.fields = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 240}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 240}),
    };
    int index = 0;
    for (const Heading& h : kHeadings)
        l.fields.append(PageField::heading(QStringLiteral("lblFieldsH(%1)").arg(index++),
                                           QLatin1String(h.caption), {180, h.top, 7800, 240}));
    const int count = int(std::size(kLines));
    // The index does more than count: it numbers the controls, sets the tab order and picks A-4
    // and A-5 (i = 3 and 4) for the taller caption size. A row inserted above them would pass that
    // size on to other lines.
    for (int i = 0; i < count; ++i) {
        const Line& line = kLines[i];
        const QString caption = QLatin1String(line.caption);
        const QString tip = line.toolTip ? QLatin1String(line.toolTip) : caption;
        // The two long captions wrap onto a second line within their labels.
        const QSize captionSize = i == 3 ? QSize(5685, 420) : i == 4 ? QSize(5160, 420) : QSize(5800, 300);
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(i), caption,
                                         {180, line.top, captionSize.width(), captionSize.height()})
                            .tip(tip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(i), QLatin1String(line.number),
                                              {6100, line.top, 600, 300}));
        const QString format = line.hours ? kHoursFormat : kAdaFormat;
        const int decimals = line.hours ? 0 : 2;
        // Kept in a variable, unlike the High School box, because two lines still have to be
        // disabled before it is appended. Their Tag keeps the word elem beside disabled, so it
        // still names the column.
        PageField elementary =
            PageField::number(QLatin1String(line.elementary), {6820, line.top, 1500, 300},
                              line.elementaryClosed ? QStringLiteral("elem;disabled") : QStringLiteral("elem"), format,
                              decimals)
                .tip(tip)
                .tabAt(i + 1);
        if (line.elementaryClosed)
            elementary.disabled();
        l.fields.append(elementary);
        // The High School boxes continue the count after the whole Elementary column: with 18 rows
        // A-1 has 1 and 19, and A-18 has 18 and 36. The closed boxes of A-8 and A-9 keep their
        // numbers 8 and 9.
        l.fields.append(PageField::number(QLatin1String(line.high), {8440, line.top, 1500, 300}, QStringLiteral("high"),
                                          format, decimals)
                            .tip(tip)
                            .tabAt(count + i + 1));
    }
    return l;
}

// layout() runs before the base class is constructed, which works because it is static and touches
// no member of the page.
ctlAttCoe_1::ctlAttCoe_1(QWidget* parent) : tv::EntryPage(layout(), parent) {}
