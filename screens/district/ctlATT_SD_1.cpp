/*
 * Lays out a page of 17 attendance lines, each with a caption, a line number and two amount boxes,
 * one for Elementary and one for High School. The wording, columns, Tags and positions sit in
 * kLines, and layout walks that table once, deriving control names and tab positions from a
 * running index. Each box carries a Tag for the page's Grades rule, and the constructor hands the
 * finished layout to the base class.
 */
#include "screens/district/ctlATT_SD_1.h"

using tv::PageField;
using tv::PageLayout;

namespace {

// Tags are lists separated by semicolons, using the grade codes of the table below: A-2, Grades 1
// - 3, carries O;T;3 and A-5, Grades 9 - 12, carries 9;A;B;C. kLines copies these strings during
// static initialisation, which follows the order of definition within a source file, so they must
// stay above it.
const QString kElemGrades = QStringLiteral("K;O;T;3;4;5;6;7;8");
const QString kHighGrades = QStringLiteral("9;A;B;C");
const QString kDisabled = QStringLiteral("disabled");

// One line of section A. Captions of width 0 are one line, sized to their text.
struct Line {
    const char* number;
    const char* caption;
    const char* elem;
    QString elemTag;
    const char* high;
    QString highTag;
    int top;          // boxes
    // Equal to top except in A-15, whose caption and number sit 60 twips below the top of the
    // boxes (7620 against 7560).
    int captionTop;   // caption and line number
    int captionWidth;
    int captionHeight;
    int left;         // 0 for the first nine lines, 5 twips further right from A-10 on
    bool tipColon;    // the boxes' tool tip is the caption and a colon
};

// The order of the rows matters: a row's place sets its control names and tab positions, so
// inserting one renames and renumbers the rows after it.
const Line kLines[] = {
    {"A-1", "Kindergarten", "ELEM_REGSCHL_KINDER", QStringLiteral("K"), "HIGH_REGSCHL_KINDER", kDisabled, 960, 960, 5800, 300, 0, true},
    {"A-2", "Grades 1 - 3", "ELEM_REGSCHL_GRADE1TO3", QStringLiteral("O;T;3"), "HIGH_REGSCHL_GRADE1TO3", kDisabled, 1380, 1380, 5800, 300, 0, true},
    {"A-3", "Grades 4 - 6", "ELEM_REGSCHL_GRADE4TO6", QStringLiteral("4;5;6"), "HIGH_REGSCHL_GRADE4TO6", kDisabled, 1800, 1800, 5800, 300, 0, true},
    {"A-4", "Grades 7 - 8", "ELEM_REGSCHL_GRADE7TO8", QStringLiteral("7;8"), "HIGH_REGSCHL_GRADE7TO8", kDisabled, 2220, 2220, 5800, 300, 0, true},
    {"A-5", "Grades 9 - 12", "ELEM_REGSCHL_GRADE9TO12", kDisabled, "HIGH_REGSCHL_GRADE9TO12", kHighGrades, 2640, 2640, 5800, 300, 0, true},
    {"A-6", "Continuation Education", "ELEM_REGSCHL_CONT", kDisabled, "HIGH_REGSCHL_CONT", kHighGrades, 3060, 3060, 5800, 300, 0, true},
    {"A-7", "Opportunity Schools and Full-Day Opportunity Classes", "ELEM_REGSCHL_OPP", kElemGrades, "HIGH_REGSCHL_OPP", kHighGrades, 3480, 3480, 5800, 300, 0, true},
    {"A-8", "Home and Hospital", "ELEM_REGSCHL_HOME", kElemGrades, "HIGH_REGSCHL_HOME", kHighGrades, 3900, 3900, 5800, 300, 0, true},
    {"A-9", "Special Education - Special Day Class", "ELEM_SP_EDU_SP_DAY_CLASS", kElemGrades, "HIGH_SP_EDU_SP_DAY_CLASS", kHighGrades, 4320, 4320, 5800, 300, 0, true},
    {"A-10", "Special Education - Skilled Nursing Facility [E.C. 56836.16]", "SpEdSNF56836Elem", kElemGrades, "SpEdSNF56836High", kHighGrades, 4800, 4800, 0, 0, 5, false},
    {"A-11", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", "ELEM_SP_EDU_NONPUB_56366", kElemGrades, "HIGH_SP_EDU_NONPUB_56366", kHighGrades, 5220, 5220, 5805, 300, 5, false},
    {"A-12", "Special Ed - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution [E.C. 56836.16]", "ELEM_SP_EDU_NONPUB_56836", kElemGrades, "HIGH_SP_EDU_NONPUB_56836", kHighGrades, 5640, 5640, 5805, 420, 5, false},
    {"A-13", "Community Day School (Divisor 70/135/180)", "ELEM_COMM_DAYSCHL", kElemGrades, "HIGH_COMM_DAYSCHL", kHighGrades, 6300, 6300, 5805, 300, 5, true},
    {"A-14", "Extended Year Special Education - Special Day Class", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", kElemGrades, "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", kHighGrades, 7140, 7140, 0, 0, 5, true},
    {"A-15", "Extend Year Special Education - Skilled Nursing Facility [E.C. 56836.16]", "ExtSpEdSNF56836Elem", kElemGrades, "ExtSpEdSNF56836High", kHighGrades, 7560, 7620, 0, 0, 5, false},
    {"A-16", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", "ELEM_EXT_YEAR_NONPUB_56366", kElemGrades, "HIGH_EXT_YEAR_NONPUB_56366", kHighGrades, 8040, 8040, 0, 0, 5, false},
    {"A-17", "Extended Year Prog - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution [E.C. 56836.16]", "ELEM_EXT_YEAR_NONPUB_56836", kElemGrades, "HIGH_EXT_YEAR_NONPUB_56836", kHighGrades, 8460, 8460, 5805, 420, 5, false},
};

// The high-school box of A-12 has a shorter tool tip than its caption.
const char* const kA12HighTip = "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]";

// The Tag also decides the digit limit: HIGH_REGSCHL_KINDER is tagged disabled and allows 10
// digits, while ELEM_REGSCHL_KINDER, tagged K, allows 7.
PageField box(const char* column, const QString& tag, int left, int top, const QString& tip, int tabIndex)
{
    // Boxes that never take input allow ten digits, so any stored value fits.
    const int digits = tag == kDisabled ? 10 : 7;
    return PageField::number(QLatin1String(column), {left, top, 1500, 300}, tag, QString::fromLatin1(PageField::kAmountFormat),
                             2, digits)
        .tip(tip)
        .tabAt(tabIndex);
}

} // namespace

PageLayout ctlATT_SD_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlATT_SD_1");
    l.canvas = QSize(10800, 9480);
    // Under this rule the boxes open by the district's grade span, compared with their Tags.
    l.rule = tv::LeaRule::Grades;
    l.fields = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336}),
        PageField::heading(QStringLiteral("lblFieldsH(1501)"), QStringLiteral("Regular Elementary and High School ADA"),
                           {180, 540, 8000, 300}),
    };
    // Counts from 1. A-1 becomes lblFields(1001) and lblFields1(1501), and A-17 becomes
    // lblFields(1017) and lblFields1(1517).
    int index = 0;
    for (const Line& line : kLines) {
        ++index;
        // The second heading is added just ahead of its first line. The tops in kLines leave the
        // gap it needs: A-13 is at 6300, the heading at 6720 and A-14 at 7140. It takes no index,
        // so the numbering of the lines runs on unbroken.
        if (QLatin1String(line.number) == QLatin1String("A-14"))
            l.fields.append(PageField::heading(QStringLiteral("lblFieldsH(1502)"),
                                               QStringLiteral("Extended Year ADA (Divisor 175)"), {180, 6720, 0, 0}));
        const QString caption = QLatin1String(line.caption);
        const QString tip = line.tipColon ? caption + QLatin1Char(':') : caption;
        // A-8 is the one line whose caption and boxes differ in the colon: the caption's tip is
        // "Home and Hospital", the boxes' tip "Home and Hospital:".
        const QString captionTip = QLatin1String(line.number) == QLatin1String("A-8") ? caption : tip;
        const QString highTip = QLatin1String(line.number) == QLatin1String("A-12") ? QString::fromLatin1(kA12HighTip) : tip;
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + index), caption,
                                         {180, line.captionTop, line.captionWidth, line.captionHeight})
                            .tip(captionTip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index),
                                              QLatin1String(line.number), {6100 + line.left, line.captionTop, 600, 300}));
        l.fields.append(box(line.elem, line.elemTag, 6820 + line.left, line.top, tip, index));
        // The 17 is the number of rows in kLines. Elementary takes tab positions 1 to 17 and High
        // School 18 to 34, so the focus order goes down one column and then the other, although
        // the boxes are appended in pairs. With an 18th row and the 17 unchanged, that row's
        // Elementary box would share position 18 with the High School box of A-1.
        l.fields.append(box(line.high, line.highTag, 8440 + line.left, line.top, highTip, 17 + index));
    }
    return l;
}

// layout() can be called before the base class is constructed because it is static and touches no
// member.
ctlATT_SD_1::ctlATT_SD_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}
