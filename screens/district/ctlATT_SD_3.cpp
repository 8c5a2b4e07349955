/*
 * Lays out eight lines of supplemental instructional hours, each with an Elementary and a High
 * School box for whole numbers. As kLines holds a Tag for each box, a line's grades can be split
 * between the two columns, and box closes those whose Tag is empty. The constructor builds the
 * controls through the base class and then adjusts the section heading, which it finds by its
 * name.
 */
#include "screens/district/ctlATT_SD_3.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

namespace {

struct Line {
    const char* number;
    const char* caption;
    const char* tip;
    const char* elem;
    // Only C-6 and C-7 leave it empty. C-8 has "elem;disabled", which is not empty, so box does
    // not close it and its state is left to the grade rule.
    const char* elemTag;  // empty: no Tag, the box keeps its designed (closed) state
    const char* high;
    const char* highTag;
    int top;
    int captionWidth;  // 0: one line, sized to the caption
    // The three lefts are kept per line because they are not uniform: C-5 to C-8 sit 5 twips
    // further right than C-1 to C-4, apart from the Elementary box of C-8, which is at 6840.
    int numberLeft;
    int elemLeft;
    int highLeft;
};

// Where a line's grades span both columns, the Tags divide them at grade 9. C-3, Grades 2 - 9, has
// T;3;4;5;6;7;8 for Elementary and 9 for High School. Lines that end below grade 9, such as C-4,
// have their High School box disabled.
const Line kLines[] = {
    {"C-1", "Grades K - 12 Core Instruction", "Grades K - 12 Core Instruction:", "ELEM_SUMMERSCHL_GRADEK12_CORE",
     "K;O;T;3;4;5;6;7;8", "HIGH_SUMMERSCHL_GRADEK12_CORE", "9;A;B;C", 1260, 5800, 6100, 6820, 8440},
    {"C-2", "Grades 7 - 12 Remedial Instruction", "Grades 7 - 12 Remedial Instruction:", "ELEM_SUMMERSCHL_GRADE7TO12",
     "7;8", "HIGH_SUMMERSCHL_GRADE7TO12", "9;A;B;C", 1680, 5800, 6100, 6820, 8440},
    {"C-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention",
     "Grades 2 - 9 for Pupils Retained/Recommended for Retention:", "ELEM_SUMMERSCHL_RISK_7TO9", "T;3;4;5;6;7;8",
     "HIGH_SUMMERSCHL_RISK_7TO9", "9", 2100, 5800, 6100, 6820, 8440},
    {"C-4", "Grades 2 - 6 Pupils at Risk of Retention", "Grades 2 - 6 Pupils at Risk of Retention",
     "ELEM_SUMMERSCHL_RISK_2TO6", "T;3;4;5;6", "HIGH_SUMMERSCHL_RISK_2TO6", "disabled", 2520, 0, 6100, 6820, 8440},
    {"C-5", "Grades 2 - 6 Low VESK Score",
     "Grades 2 - 6 Low VESK Score (Report only hours served prior to January 1, 2003):", "ELEM_SUMMERSCHL_VESK_2TO6",
     "T;3;4;5;6", "HIGH_SUMMERSCHL_VESK_2TO6", "disabled", 3000, 0, 6105, 6825, 8445},
    {"C-6", "Grades K - 4 Elementary Intensive Reading", "Grades K - 4 Elementary Intensive Reading:",
     "ELEM_SUMMERSCHL_INT_K4", "", "HIGH_SUMMERSCHL_INT_K4", "disabled", 3420, 0, 6105, 6825, 8445},
    {"C-7", "Grades 7 - 8 Intensive Algebra Instruction Academies",
     "Grades 7 - 8 Intensive Algebra Instruction Academies:", "ELEM_SUMMERSCHL_GRADE7TO8_INT", "",
     "HIGH_SUMMERSCHL_GRADE7TO8_INT", "disabled", 3840, 0, 6105, 6825, 8445},
    {"C-8", "Total Supplemental Instructional Hours", "Total Supplemental Instructional Hours", "ELEM_SUMMERSCHL_HR_TOT",
     "elem;disabled", "HIGH_SUMMERSCHL_HR_TOT", "disabled", 4260, 0, 6105, 6840, 8445},
};

// These are counts of hours, so the boxes use the count format with 0 decimals. No digit limit is
// passed, which leaves it at the default of PageField::number.
PageField box(const char* column, const char* tag, int left, int top, const char* tip, int tabIndex)
{
    PageField f = PageField::number(QLatin1String(column), {left, top, 1500, 300}, QLatin1String(tag),
                                    QString::fromLatin1(PageField::kCountFormat), 0)
                      .tip(QLatin1String(tip))
                      .tabAt(tabIndex);
    // An untagged box is left alone by the grade rule: it stays as designed, closed.
    if (QLatin1String(tag).isEmpty())
        f.disabled();
    return f;
}

} // namespace

PageLayout ctlATT_SD_3::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlATT_SD_3");
    l.canvas = QSize(10800, 5760);
    l.rule = tv::LeaRule::Grades;
    l.fields = {
        PageField::heading(
            QStringLiteral("lblFieldsH(1501)"),
            QStringLiteral("Supplemental Instructional Hours - Summer School/Before School/After School/Saturday/Intersession"),
            {120, 540, 7995, 480})
            .tip(QStringLiteral("Supplemental Instructional Hours - Summer School / Before School/ After "
                                "School/Saturday/Intersession")),
        PageField::columnHeading(QStringLiteral("lblFieldsHE(5001)"), QStringLiteral("Elementary"), {6820, 300, 1500, 336}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH(5002)"), QStringLiteral("High School"), {8440, 300, 1500, 336}),
    };
    int index = 0;
    for (const Line& line : kLines) {
        ++index;
        // Width and height go to 0 together, so that a caption sized to its text is not held to a
        // height of 300.
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + index), QLatin1String(line.caption),
                                         {180, line.top, line.captionWidth, line.captionWidth > 0 ? 300 : 0})
                            .tip(QLatin1String(line.tip)));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index),
                                              QLatin1String(line.number), {line.numberLeft, line.top, 600, 300}));
        l.fields.append(box(line.elem, line.elemTag, line.elemLeft, line.top, line.tip, index));
        // The 8 is the number of rows in kLines: Elementary has tab positions 1 to 8 and High
        // School 9 to 16. It must grow with the table, or a ninth row's Elementary box would share
        // position 9 with the High School box of C-1.
        l.fields.append(box(line.high, line.highTag, line.highLeft, line.top, line.tip, 8 + index));
    }
    return l;
}

// The heading can be looked up here because the base class, constructed first, has already been
// given the layout. The name must match the one used in layout(); if the cast yields null, the
// wrapping is skipped without any message.
ctlATT_SD_3::ctlATT_SD_3(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // The section heading is two lines high: it wraps like a caption.
    if (auto* heading = qobject_cast<QLabel*>(control(QStringLiteral("lblFieldsH(1501)"))))
        heading->setWordWrap(true);
}
