/*
 * Turns a table of fifty printed lines into the layout of one entry page. layout() walks kLines
 * and makes a caption, a line number and an Elementary and a High School box from each row, while
 * small helpers keyed by line number supply the tags, tips and number widths that depart from the
 * pattern. The constructor hands the finished layout to the shared question page, so which line
 * boxes are open is settled before the page exists. Later calls to SetLEAType go to the base's
 * question rules, and the class keeps no state of its own.
 */
#include "screens/charter/ctlATT_CS_RL_1.h"



using tv::PageField;

namespace {

// Positions and sizes use the same units as the layout's canvas. The columns depend on each other:
// 6825 plus a box of 1500 ends at 8325, which leaves a gap of 120 before the High School column at
// 8445. Widening the boxes by more than that makes the columns overlap.
constexpr int kCaptionLeft = 180;
constexpr int kElemLeft = 6825;
constexpr int kHighLeft = 8445;
constexpr int kBoxWidth = 1500;
constexpr int kBoxHeight = 300;

// One printed line with its two boxes. The last three members have defaults, so most rows stop
// after the open flags. Rows are filled by position, so one that moves a box must also give
// captionWidth: A-13 writes 0 there to reach elemLeft.
struct Line {
    // More than the printed number: it also yields the tab positions and selects the special cases
    // in storedTag, boxTip, narrowNumber and layout(). Renumbering a row means revisiting each of
    // those tests.
    int number;
    // Shared by the line number, both boxes and the caption, except that A-25's caption is placed
    // separately.
    int top;
    const char* caption;
    const char* elem;   // the box's name after "txt" (the column but for letter case)
    const char* high;
    const char* tip;    // caption label and both boxes, unless told below
    // The two flags alone decide whether layout() closes a line box. The lower grades open the
    // elementary box, grades 9 - 12 the high school box, and the total lines A-23, A-24, A-48 and
    // A-49 neither.
    bool elemOpen;
    bool highOpen;
    // Zero leaves the caption to be sized to its text; any other width comes with a fixed height
    // of 435.
    int captionWidth = 0;  // two-line captions: their fixed size
    // Rows override these for boxes that stand 15 to the right of their column, such as A-10 at
    // 6840 and 8460.
    int elemLeft = kElemLeft;
    int highLeft = kHighLeft;
};

// Resident, then non-resident A-26 to A-50 (captions keep their blanks and A-19's
// spelling, as printed).
const Line kLines[] = {
    {1, 1200, "Total Kindergarten", "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER", "Total Kindergarten:", true, false},
    {2, 1620, "Classroom-based ADA included in line A-1", "ADAClassEK", "ADAClassHK", "Classroom-based ADA included in line A-1:", true, false},
    {3, 2040, "Total Grades 1 - 3", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE1TO3", "Total Grades 1 - 3:", true, false},
    {4, 2460, "Classroom-based ADA included in line A-3", "ADAClassE1to3", "ADAClassH1to3", "Classroom-based ADA included in line A-3:", true, false},
    {5, 2880, "Total Grades 4 - 6", "ELEM_REGSCHL_GRADE4TO6", "HIGH_REGSCHL_GRADE4TO6", "Total Grades 4 - 6:", true, false},
    {6, 3300, "Classroom-based ADA included in line A-5", "ADAClassE4to6", "ADAClassH4to6", "Classroom-based ADA included in line A-5:", true, false},
    {7, 3720, "Total Grades 7 - 8", "ELEM_REGSCHL_GRADE7TO8", "HIGH_REGSCHL_GRADE7TO8", "Total Grades 7 - 8:", true, false},
    {8, 4140, "Classroom-based ADA included in line A-7", "ADAClassE7to8", "ADAClassH7to8", "Classroom-based ADA included in line A-7:", true, false},
    {9, 4560, "Total Grades 9 - 12", "ELEM_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_GRADE9TO12", "Total Grades 9 - 12:", false, true},
    {10, 4980, "Classroom-based ADA included in line A-9", "ADAClassE9to12", "ADAClassH9to12", "Classroom-based ADA included in line A-9:", false, true, 0, 6840, 8460},
    {11, 5400, "Total Special Education - Special Day Class", "ELEM_SP_ED_SP_DAY_CLASS", "HIGH_SP_ED_SP_DAY_CLASS", "Total Special Education - Special Day Class:", true, true},
    {12, 5820, "Classroom-based ADA included in line A-11", "AdaSpEdDayClassE", "AdaSpEdDayClassH", "Classroom-based ADA included in line A-11", true, true},
    {13, 6240, "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", "ELEM_SP_ED_NONPUB_56366", "HIGH_SP_ED_NONPUB_56366", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", true, true, 0, 6840},
    {14, 6660, "Classroom-based ADA included in line A-13", "AdaSpEdNps56366E", "AdaSpEdNps56366H", "Classroom-based ADA included in line A-13:", true, true},
    {15, 7080, "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", "ELEM_SP_ED_NONPUB_56836", "HIGH_SP_ED_NONPUB_56836", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", true, true},
    {16, 7440, "Classroom-based ADA included in line A-15", "AdaSpEdNps56836E", "AdaSpEdNps56836H", "Classroom-based ADA included in line A-15:", true, true},
    {17, 8160, "Extended Year Special Education - Special Day Class", "SpDayElem", "SpDayHigh", "Extended Year Special Education - Special Day Class:", true, true},
    {18, 8580, "Classroom-based  ADA included in line A-17", "ClassSpDayElem", "ClassSpDayHigh", "Classroom-based  ADA included in line A-17", true, true},
    {19, 9000, "Extended Year Program, Special Eucation, Nonpublic, Nonsectarian Schools [E.C.56366 (a)(7)]", "ExtYrNpNsElem", "ExtYrNpNsHigh", "Extended Year Program, Special Eucation, Nonpublic, Nonsectarian Schools [E.C.56366 (a)(7)]", true, true, 5715},
    {20, 9540, "Classroom-based ADA included in line A-19", "ClassExtYrNpNsElem", "ClassExtYrNpNsHigh", "Classroom-based ADA included in line A-19", true, true},
    {21, 9960, "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]", "ExtYrNpNs1Elem", "ExtYrNpNs1High", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]", true, true, 4905},
    {22, 10500, "Classroom-based ADA included in line A-21", "ClassExtYrNpNs1Elem", "ClassExtYrNpNs1High", "Classroom-based ADA included in line A-21", true, true},
    {23, 10920, "ADA Totals", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ADA Totals:", false, false},
    {24, 11280, "Classroom-based ADA Totals", "ClassTotElem", "ClassTotHigh", "Classroom-based ADA Totals:", false, false},
    {25, 11640, "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A", "ELEM_GRADE1TO12_CUM_ENROLL", "HIGH_GRADE1TO12_CUM_ENROLL", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A", true, true, 5475},
    {26, 12240, "Total Kindergarten ", "NRES_ELEM_KINDER", "NRES_HIGH_KINDER", "Kindergarten :", true, false},
    {27, 12660, "Classroom-based ADA included in line A-26", "AdaNonResClassEK", "AdaNonResClassHK", "Classroom-based ADA included in line A-26", true, false},
    {28, 13080, "Total Grades 1 - 3 ", "NRES_ELEM_GRADE1TO3", "NRES_HIGH_GRADE1TO3", "Grades 1 - 3 :", true, false},
    {29, 13500, "Classroom-based ADA included in line A-28", "AdaNonResClassE1to3", "AdaNonResClassH1to3", "Classroom-based ADA included in line A-28", true, false, 0, 6840},
    {30, 13920, "Total Grades 4 - 6 ", "NRES_ELEM_GRADE4TO6", "NRES_HIGH_GRADE4TO6", "Grades 4 - 6 :", true, false},
    {31, 14340, "Classroom-based ADA included in line A-30", "AdaNonResClassE4to6", "AdaNonResClassH4to6", "Classroom-based ADA included in line A-30", true, false},
    {32, 14760, "Total Grades 7 and 8", "NRES_ELEM_GRADE7TO8", "NRES_HIGH_GRADE7TO8", "Grades 7 and 8:", true, false},
    {33, 15180, "Classroom-based ADA included in line A-32", "AdaNonResClassE7to8", "AdaNonResClassH7to8", "Classroom-based ADA included in line A-32", true, false},
    {34, 15600, "Total Grades 9 - 12 ", "NRES_ELEM_GRADE9TO12", "NRES_HIGH_GRADE9TO12", "Grades 9 - 12 :", false, true},
    {35, 16020, "Classroom-based ADA included in line A-34", "AdaNonResClassE9to12", "AdaNonResClassH9to12", "Classroom-based ADA included in line A-34", false, true},
    {36, 16560, "Total Special Education - Special Day Class", "TotSpEdSDCElem", "TotSpEdSDCHigh", "Total Special Education - Special Day Class:", true, true},
    {37, 16980, "Classroom-based ADA included in line A-36", "ClassTotSpEdSDCElem", "ClassTotSpEdSDCHigh", "Classroom-based ADA included in line A-36", true, true},
    {38, 17400, "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", "TotSpEdNPNS56366Elem", "TotSpEdNPNS56366High", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", true, true},
    {39, 17820, "Classroom-based ADA included in line A-38", "ClassTotSpEdNPNS56366Elem", "ClassTotSpEdNPNS56366High", "Classroom-based ADA included in line A-38", true, true},
    {40, 18240, "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", "TotSpEdNPNS56836Elem", "TotSpEdNPNS56836High", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", true, true},
    {41, 18600, "Classroom-based ADA included in line A-40", "ClassTotSpEdNPNS56836Elem", "ClassTotSpEdNPNS56836High", "Classroom-based ADA included in line A-40", true, true},
    {42, 19320, "Extended Year Special Education - Special Day Class", "SpDayNRElem", "SpDayNRHigh", "Extended Year Special Education - Special Day Class:", true, true},
    {43, 19740, "Classroom-based  ADA included in line A-42", "ClassSpDayNRElem", "ClassSpDayNRHigh", "Classroom-based  ADA included in line A-42", true, true},
    {44, 20160, "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C.56366 (a)(7)]", "ExtYrNpNsNRElem", "ExtYrNpNsNRHigh", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C.56366 (a)(7)]", true, true, 5715},
    {45, 20700, "Classroom-based ADA included in line A-44", "ClassExtYrNpNsNRElem", "ClassExtYrNpNsNRHigh", "Classroom-based ADA included in line A-44", true, true, 0, 6840},
    {46, 21120, "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]", "ExtYrNpNS1NRElem", "ExtYrNpNS1NRHigh", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]", true, true, 4905},
    {47, 21660, "Classroom-based ADA included in line A-46", "ClassExtYrNpNS1NRElem", "ClassExtYrNpNS1NRHigh", "Classroom-based ADA included in line A-46", true, true},
    {48, 22080, "ADA Totals", "NRES_ELEM_ADA_TOT", "NRES_HIGH_ADA_TOT", "ADA Totals:", false, false},
    {49, 22560, "Classroom-based ADA totals", "ClassTotNRElem", "ClassTotNRHigh", "Classroom-based ADA totals:", false, false},
    {50, 23100, "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A", "NRES_ELEM_GRADE1TO12_ENROLL", "NRES_HIGH_GRADE1TO12_ENROLL", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A", true, true},
};

// The stored Tags: read by nothing on this page.
QString storedTag(int line, bool high)
{
    // The plain tag is the column's side; the cases below add the word disabled before or after
    // it, and that order is part of the stored text.
    const QString side = high ? QStringLiteral("high") : QStringLiteral("elem");
    // Resident lines never carry the extra word, so the tests below deal with A-26 to A-50 alone.
    if (line <= 25)
        return side;
    // The tag is independent of the table's flags: A-46 and A-47 get the word here although their
    // elementary boxes are open.
    if (!high && (line == 34 || line == 35 || line == 46 || line == 47))
        return QStringLiteral("disabled;elem");
    // A-28 to A-33 are closed in the high school column, while A-42 to A-45 are open there and
    // carry the same tag.
    if (high && ((line >= 28 && line <= 33) || (line >= 42 && line <= 45)))
        return QStringLiteral("disabled;high");
    // Here the word follows the side: A-26 high gives "high;disabled", and A-48 gives
    // "elem;disabled" and "high;disabled" for its two boxes.
    if ((high && (line == 26 || line == 27)) || line == 48 || line == 49)
        return side + QStringLiteral(";disabled");
    return side;
}

// Gives a box its tip where the wording differs from the caption label's by a colon or a blank.
// The label takes the row's tip directly, so an exception added here changes the boxes and leaves
// the label as it was.
QString boxTip(const Line& l, bool high)
{
    // The elementary box goes without the closing colon that the label and the high school box
    // have.
    if (l.number == 11 && !high)
        return QStringLiteral("Total Special Education - Special Day Class");
    // The reverse of A-11: the high school box gains a colon that the row's tip lacks.
    if (l.number == 12 && high)
        return QStringLiteral("Classroom-based ADA included in line A-11:");
    // This box has a blank before the colon; the label and the elementary box read "Grades 7 and
    // 8:".
    if (l.number == 32 && high)
        return QStringLiteral("Grades 7 and 8 :");
    if (l.number == 36 && !high)
        return QStringLiteral("Total Special Education - Special Day Class");
    // There is no test of the side, so both boxes get the colon and the label alone stays without
    // it.
    if (l.number == 47)
        return QStringLiteral("Classroom-based ADA included in line A-46:");
    return QString::fromLatin1(l.tip);
}

// Tells which line numbers use the small rectangle, 420 by 195 instead of 600 by 300. Both share
// one centre, since 6195 + 210 and 6105 + 300 each give 6405, so the numbers still line up down
// the page.
bool narrowNumber(int line)
{
    // A-23 falls between the ranges and keeps the wide rectangle, although its neighbours A-22 and
    // A-24 are narrow.
    return (line >= 17 && line <= 22) || line == 24 || (line >= 42 && line <= 47);
}

} // namespace

// Static and built anew on each call, because the constructor needs the result before there is an
// object to ask.
tv::PageLayout ctlATT_CS_RL_1::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlATT_CS_RL_1");
    // The height has to cover the last row: A-50 starts at 23100 and its boxes end at 23400, which
    // leaves 465 below them. Rows added at the end need a taller canvas.
    l.canvas = {10380, 23865};
    l.frameTop = 60;
    l.rule = tv::LeaRule::None;
    // Must stay off while the tags contain the word disabled for boxes that the table opens, such
    // as A-46 elementary.
    l.tagDisables = false;
    // Headings are sized to their text (the system font is wider than the printed form's); the
    // column headings stand centred over their boxes.
    QVector<PageField>& f = l.fields;
    // A rectangle with zero width and height leaves the size to the text. The date box takes tab
    // position 12, directly before A-1's elementary box at 13.
    f << PageField::heading(QStringLiteral("lblFieldsH2"),
                            QStringLiteral("Did the charter school cease operation during the current fiscal year?"),
                            {200, 120, 0, 0})
      << PageField::heading(QStringLiteral("lblFieldsH1"), QStringLiteral("Is this Charter School in its First Year of Operation?"),
                            {kCaptionLeft, 360, 0, 0})
      << PageField::heading(QStringLiteral("lblFieldsH0"),
                            QStringLiteral("Enter Date (month, day, year) that instruction commenced"), {kCaptionLeft, 600, 0, 0})
      << PageField::heading(QStringLiteral("lblFields1_30"), QStringLiteral("A"), {8040, 600, 135, 195})
      << PageField::date(QStringLiteral("Dater"), {kHighLeft, 600, kBoxWidth, kBoxHeight}).tabAt(12)
      << questionOptions({8445, 120, 735, 195}, {9305, 120, 615, 195}, {8440, 360, 735, 195}, {9300, 360, 615, 195}, true)
      << PageField::heading(QStringLiteral("lblFieldsH"), QStringLiteral("Regular Elementary and High School - Resident"),
                            {kCaptionLeft, 900, 0, 0})
      << PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {kElemLeft, 900, kBoxWidth, 195})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {kHighLeft, 900, kBoxWidth, 195})
      << PageField::heading(QStringLiteral("lblFieldsX"), QStringLiteral("Extended Year ADA (Divisor 175)"),
                            {kCaptionLeft, 7755, 0, 0})
      << PageField::heading(QStringLiteral("lblFieldsH1514"), QStringLiteral("Regular Elementary and High School - Non-Resident"),
                            {kCaptionLeft, 12000, 0, 0})
      << PageField::heading(QStringLiteral("lblFields31"), QStringLiteral("Extended Year ADA (Divisor 175)"),
                            {kCaptionLeft, 18960, 0, 0});
    // Fields are appended row by row, each row as caption, line number, elementary box, high
    // school box. Focus order does not follow this sequence; it comes from the tabAt values.
    for (const Line& line : kLines) {
        // The two enrolment lines count pupils, so they use the count format with 0 decimals; the
        // other lines hold attendance amounts with 2.
        const bool enrolment = line.number == 25 || line.number == 50;
        // A-25's caption wraps onto two lines, so it starts 60 above its boxes, at 11580 against
        // 11640. A-50 has the same words but no fixed width, and its caption starts level with its
        // boxes.
        const int captionTop = line.number == 25 ? 11580 : line.top;
        // A-19, for example, gets a block of 5715 by 435, while A-20 gets 0 by 0 and is sized to
        // its text.
        const QRect captionRect = line.captionWidth ? QRect(kCaptionLeft, captionTop, line.captionWidth, 435)
                                                    : QRect(kCaptionLeft, captionTop, 0, 0);
        f << PageField::label(QStringLiteral("lblFields%1").arg(line.number), QString::fromLatin1(line.caption), captionRect)
                 .tip(QString::fromLatin1(line.tip))
          << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(line.number), QStringLiteral("A-%1").arg(line.number),
                                   narrowNumber(line.number) ? QRect(6195, line.top, 420, 195)
                                                             : QRect(6105, line.top, 600, 300));
        // False comes first, so the elementary box is made before the high school one; the flag
        // then picks name, position, tag, tip and tab for that side.
        for (const bool high : {false, true}) {
            const bool open = high ? line.highOpen : line.elemOpen;
            PageField box = PageField::number(QLatin1String(high ? line.high : line.elem),
                                              {high ? line.highLeft : line.elemLeft, line.top, kBoxWidth, kBoxHeight},
                                              storedTag(line.number, high),
                                              QString::fromLatin1(enrolment ? PageField::kCountFormat : PageField::kAmountFormat),
                                              enrolment ? 0 : 2, open ? 7 : 10);
            box.tip(boxTip(line, high)).tabAt((high ? 62 : 12) + line.number);
            // Closing follows the table and not the tag. A closed box still receives its tab
            // position, so the numbering has no gaps to account for.
            if (!open)
                box.disabled();
            f << box;
        }
    }
    return l;
}

// layout() can be called among the base's arguments because it is static and touches no member
// that is not yet built.
ctlATT_CS_RL_1::ctlATT_CS_RL_1(QWidget* parent) : AttCsRlQuestionPage(layout(), parent) {}

// Applies the context to the questions and the date that depends on them. The boxes of A-1 to A-50
// are not revisited here and keep the state layout() gave them.
void ctlATT_CS_RL_1::SetLEAType(const clsGlobalParam& context)
{
    applyQuestionRules(context);
}
