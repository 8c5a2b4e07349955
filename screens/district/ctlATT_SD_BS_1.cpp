/*
 * Builds section A of the basic-aid choice attendance screen: the residence lines at the top, then
 * seventeen attendance lines with an Elementary and a High School box each. layout() starts with
 * the fixed headings and walks kLines, adding a caption, a line number and two boxes per row. Each
 * row carries the tags of both its boxes, so the table alone decides which grades open a box and
 * which boxes stay closed. The constructor hands the result to EntryPage, and the grade rule
 * chosen in the layout works on those tags.
 */
#include "screens/district/ctlATT_SD_BS_1.h"

using tv::PageField;
using tv::PageLayout;

namespace {

// These strings must stay above kLines, which copies them. Objects at namespace scope in one
// source file are initialized from top to bottom, so a table placed first would copy strings that
// are not yet constructed. For the same reason layout() must not be called while another file's
// static objects are being initialized.
const QString kElemGrades = QStringLiteral("K;O;T;3;4;5;6;7;8");
const QString kHighGrades = QStringLiteral("9;A;B;C");
const QString kDisabled = QStringLiteral("disabled");

// Unlike a page where the High School boxes share one tag, both tags are kept per row here: A-1 to
// A-4 close the High School box, and A-5 and A-6 close the Elementary one.
struct Line {
    const char* number;
    const char* caption;
    const char* elem;
    QString elemTag;
    const char* high;
    QString highTag;
    int top;
    bool tipColon;  // the tool tip is the caption and a colon; captions ending in a citation have none
};

// The codes are matched to grades by the rows themselves: A-2, grades 1 - 3, uses O, T and 3, and
// A-5, grades 9 - 12, uses 9, A, B and C. The row order sets the control names and the tab order.
const Line kLines[] = {
    {"A-1", "Kindergarten", "ELEM_REGSCHL_KINDER", QStringLiteral("K"), "HIGH_REGSCHL_KINDER", kDisabled, 1410, true},
    {"A-2", "Grades 1 - 3", "ELEM_REGSCHL_GRADE1TO3", QStringLiteral("O;T;3"), "HIGH_REGSCHL_GRADE1TO3", kDisabled, 1860, true},
    {"A-3", "Grades 4 - 6", "ELEM_REGSCHL_GRADE4TO6", QStringLiteral("4;5;6"), "HIGH_REGSCHL_GRADE4TO6", kDisabled, 2310, true},
    {"A-4", "Grades 7 - 8", "ELEM_REGSCHL_GRADE7TO8", QStringLiteral("7;8"), "HIGH_REGSCHL_GRADE7TO8", kDisabled, 2760, true},
    {"A-5", "Grades 9 - 12", "ELEM_REGSCHL_GRADE9TO12", kDisabled, "HIGH_REGSCHL_GRADE9TO12", kHighGrades, 3210, true},
    {"A-6", "Continuation Education", "ELEM_REGSCHL_CONT", kDisabled, "HIGH_REGSCHL_CONT", kHighGrades, 3660, true},
    {"A-7", "Opportunity Schools and Full-Day Opportunity Classes", "ELEM_REGSCHL_OPP", kElemGrades, "HIGH_REGSCHL_OPP", kHighGrades, 4110, true},
    {"A-8", "Home and Hospital", "ELEM_REGSCHL_HOME", kElemGrades, "HIGH_REGSCHL_HOME", kHighGrades, 4530, true},
    {"A-9", "Special Education - Special Day Class", "ELEM_SP_EDU_SP_DAY_CLASS", kElemGrades, "HIGH_SP_EDU_SP_DAY_CLASS", kHighGrades, 4950, true},
    {"A-10", "Special Education - Skilled Nursing Facility [E.C. 56836.16]", "SpEdSNF56836Elem", kElemGrades, "SpEdSNF56836High", kHighGrades, 5400, false},
    {"A-11", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", "ELEM_SP_EDU_NONPUB_56366", kElemGrades, "HIGH_SP_EDU_NONPUB_56366", kHighGrades, 6000, false},
    {"A-12", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", "ELEM_SP_EDU_NONPUB_56836", kElemGrades, "HIGH_SP_EDU_NONPUB_56836", kHighGrades, 6420, false},
    {"A-13", "Community Day School (Divisor 70/135/180)", "ELEM_SP_EDU_COMM", kElemGrades, "HIGH_SP_EDU_COMM", kHighGrades, 6840, true},
    {"A-14", "Extended Year Special Education - Special Day Class", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", kElemGrades, "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", kHighGrades, 7740, true},
    {"A-15", "Extend Year Special Education - Skilled Nursing Facility [E.C. 56836.16]", "ExtSpEdSNF56836Elem", kElemGrades, "ExtSpEdSNF56836High", kHighGrades, 8160, false},
    {"A-16", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", "ELEM_EXT_YEAR_NONPUB_56366", kElemGrades, "HIGH_EXT_YEAR_NONPUB_56366", kHighGrades, 8640, false},
    {"A-17", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", "ELEM_EXT_YEAR_NONPUB_56836", kElemGrades, "HIGH_EXT_YEAR_NONPUB_56836", kHighGrades, 9120, false},
};

PageField box(const char* column, const QString& tag, int left, int top, const QString& tip, int tabIndex)
{
    // Boxes that never take input allow ten digits, so any stored value fits.
    const int digits = tag == kDisabled ? 10 : 7;
    // Each box has two decimals. The digit limit follows from the tag: the Elementary box of A-1,
    // tagged K, gets 7, and the High School box beside it, tagged disabled, gets 10.
    return PageField::number(QLatin1String(column), {left, top, 1500, 300}, tag,
                             QString::fromLatin1(PageField::kAmountFormat), 2, digits)
        .tip(tip)
        .tabAt(tabIndex);
}

} // namespace

PageLayout ctlATT_SD_BS_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlATT_SD_BS_1");
    l.canvas = QSize(10800, 9720);
    l.frameTop = 120;
    l.rule = tv::LeaRule::Grades;
    // The residence lines: the host fills the code and name labels (EntryPage::setResidenceLines).
    l.fields = {
        PageField::heading(QStringLiteral("lblFields(1001)"), QStringLiteral("County of Residence"), {180, 120, 5805, 330})
            .tip(QStringLiteral("County of Residence:")),
        PageField::heading(QStringLiteral("LBLRESCOUNTYID"), QString(), {6180, 120, 0, 0}),
        PageField::heading(QStringLiteral("LBLRESCOUNTYNAME"), QString(), {6960, 120, 0, 0}),
        PageField::heading(QStringLiteral("lblFields(1002)"), QStringLiteral("District of Residence"), {180, 480, 5805, 330})
            .tip(QStringLiteral("District of Residence:")),
        PageField::heading(QStringLiteral("LBLRESSCHOOLDISTID"), QString(), {6180, 480, 0, 0}),
        PageField::heading(QStringLiteral("LBLRESSCHOOLDISTNAME"), QString(), {6960, 480, 0, 0}),
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6825, 960, 1500, 330}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8445, 960, 1500, 330}),
        PageField::heading(QStringLiteral("lblFieldsH(1501)"), QStringLiteral("Regular Elementary and High School ADA"),
                           {180, 960, 5805, 330}),
    };
    // Counts from 1, so that A-1 gets lblFields1(1501) and tab position 1.
    int index = 0;
    for (const Line& line : kLines) {
        ++index;
        const QString number = QLatin1String(line.number);
        // The extended year heading is tied to the number A-14 and not to a position, so it stays
        // with that line if rows are added above. Its top, 7290, lies between A-13 at 6840 and
        // A-14 at 7740 and has to be moved by hand if those tops change.
        if (number == QLatin1String("A-14"))
            l.fields.append(PageField::heading(QStringLiteral("lblFieldsH(1502)"),
                                               QStringLiteral("Extended Year ADA (Divisor 175)"), {180, 7290, 5805, 330}));
        const QString caption = QLatin1String(line.caption);
        const QString tip = line.tipColon ? caption + QLatin1Char(':') : caption;
        // As laid out: A-15's labels sit a little below its boxes, A-13's code a little right.
        const int labelTop = number == QLatin1String("A-15") ? 8220 : line.top;
        const int codeLeft = number == QLatin1String("A-13") ? 6120 : 6105;
        // The residence captions already use lblFields(1001) and lblFields(1002), so the line
        // captions start one step later: A-1 is lblFields(1003) and A-17 is lblFields(1019).
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1002 + index), caption,
                                         {180, labelTop, 5805, 420})
                            .tip(tip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index), number,
                                              {codeLeft, labelTop, 600, 300}));
        // Only A-1 departs from the columns: its Elementary box is 15 units further right, and its
        // High School box is 30 units lower, at 1440 instead of 1410.
        const int elemLeft = number == QLatin1String("A-1") ? 6840 : 6825;
        const int highTop = number == QLatin1String("A-1") ? 1440 : line.top;
        l.fields.append(box(line.elem, line.elemTag, elemLeft, line.top, tip, index));
        // The 17 is the number of rows in kLines. Elementary boxes take tab positions 1 to 17 and
        // High School boxes 18 to 34, so the focus goes down one column before the other.
        l.fields.append(box(line.high, line.highTag, 8445, highTop, tip, 17 + index));
    }
    return l;
}

ctlATT_SD_BS_1::ctlATT_SD_BS_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
