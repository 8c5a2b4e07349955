/*
 * Builds section D of the district attendance screen from two static tables, one of lines and one
 * of bold heads, then narrows which boxes are open once the district is known. layout() walks the
 * lines in order, puts the heads due before a line in front of it, and adds a caption, a line
 * number, an Elementary box and a High School box. The constructor passes the finished layout to
 * EntryPage. SetLEAType() lets the base class apply the grade rule first and then closes
 * particular boxes by column name.
 */
#include "screens/district/ctlATT_SD_4.h"

#include "core/LeaAttributes.h"
#include "core/clsGlobalParam.h"

using tv::PageField;
using tv::PageLayout;

namespace {

const char* const kAda = PageField::kAmountFormat;
const char* const kCount = PageField::kCountFormat;

// The elem and high names are also the keys SetLEAType() uses to close boxes, so a column renamed
// in the table must be renamed there too. There is no tag for the High School box because layout()
// gives the same one to each line.
struct Line {
    const char* number;
    const char* caption;
    const char* elem;
    const char* elemTag;
    const char* high;
    const char* format;
    int top;
    int captionHeight;
};

const char* const kElemGrades = "K;O;T;3;4;5;6;7;8";

const Line kLines[] = {
    {"D-1", "ADA for students on full-time independent study included in Section A", "ELEM_ADA_IND_STUDY", kElemGrades,
     "HIGH_ADA_IND_STUDY", kAda, 540, 300},
    {"D-2", "ADA for Students Participating  in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-1",
     "ELEM_ADA_ARVWORK1", "disabled", "HIGH_ADA_ARVWORK1", kAda, 960, 600},
    {"D-3", "ADA for Students Participating in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-3 and B-4",
     "ELEM_ADA_ARVWORK2", "disabled", "HIGH_ADA_ARVWORK2", kAda, 1680, 600},
    {"D-4", "Apprentice Hours Pursuant to Section 3074 of the Labor Code", "ELEM_APPRENTICE_HR", "disabled",
     "HIGH_APPRENTICE_HR", kCount, 2400, 300},
    {"D-5", "Grades 1-12 Cumulative Enrollment Related to the ADA Reported in Section A", "ELEM_CUM_ADA_TOT", kElemGrades,
     "HIGH_CUM_ADA_TOT", kCount, 2820, 600},
    {"D-6", "5th Hour ADA", "ELEM_COMM_MAND_5TH_HR_ADA", kElemGrades, "HIGH_COMM_MAND_5TH_HR_ADA", kAda, 3960, 300},
    {"D-7", "6th Hour ADA", "ELEM_COMM_MAND_6TH_HR_ADA", kElemGrades, "HIGH_COMM_MAND_6TH_HR_ADA", kAda, 4380, 300},
    {"D-8", "5th Hour ADA", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", kElemGrades, "HIGH_COMM_ALL_OTHR_5TH_HR_ADA", kAda, 5220, 300},
    {"D-9", "6th Hour ADA", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", kElemGrades, "HIGH_COMM_ALL_OTHR_6TH_HR_ADA", kAda, 5640, 300},
    {"D-10", "Pupil Hours for 7th Hour", "ELEM_COMM_AFTER_7TH_HR", kElemGrades, "HIGH_COMM_AFTER_7TH_HR", kCount, 6480, 300},
    {"D-11", "Pupil Hours for 8th Hour", "ELEM_COMM_AFTER_8TH_HR", kElemGrades, "HIGH_COMM_AFTER_8TH_HR", kCount, 6900, 300},
};

// The bold heads between the lines: before the line named, at their own top.
struct Head {
    const char* before;
    const char* caption;
    int top;
};

// Heads are matched on the text of the line number, so a "before" that equals no number in kLines
// adds nothing. Two heads for one line keep their table order, as before D-6.
const Head kHeads[] = {
    {"D-6", "Community Day School - Additional Funds (Divisor 70/135/180) ", 3360},
    {"D-6", "Mandatory Expelled Pupils- [E.C. 48915 (d)]", 3660},
    {"D-8", "All Other Community Day School Pupils", 4800},
    {"D-10", "After-School Supervised Attendance", 6060},
};

PageField box(const char* column, const char* tag, int left, int top, const char* format, const QString& tip, int tabIndex)
{
    // QLatin1String compares the characters, not the pointers. The flag covers whole-number lines
    // in general: D-5, an enrollment count, gets 0 decimals just as the hours on D-4 do, while D-1
    // gets 2.
    const bool hours = QLatin1String(format) == QLatin1String(kCount);
    return PageField::number(QLatin1String(column), {left, top, 1500, 300}, QLatin1String(tag), QLatin1String(format),
                             hours ? 0 : 2)
        .tip(tip)
        .tabAt(tabIndex);
}

} // namespace

PageLayout ctlATT_SD_4::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlATT_SD_4");
    l.canvas = QSize(10800, 7440);
    l.rule = tv::LeaRule::Grades;
    l.fields = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336}),
    };
    // The head count runs on across lines and is not reset: the two heads before D-6 become
    // lblFieldsH(1501) and lblFieldsH(1502), and the one before D-8 becomes lblFieldsH(1503).
    int index = 0;
    int head = 0;
    for (const Line& line : kLines) {
        ++index;
        for (const Head& h : kHeads) {
            if (QLatin1String(h.before) == QLatin1String(line.number))
                l.fields.append(PageField::heading(QStringLiteral("lblFieldsH(%1)").arg(1501 + head++),
                                                   QLatin1String(h.caption), {180, h.top, 8000, 300}));
        }
        const QString caption = QLatin1String(line.caption);
        // The tips go by position, so a line inserted near the top shifts these rules. D-1 has a
        // colon on the box tip only, D-2 and D-3 have none, and D-4 onwards have it on both.
        const bool welfare = index == 2 || index == 3;
        const QString boxTip = welfare ? caption : caption + QLatin1Char(':');
        const QString captionTip = index <= 3 ? caption : caption + QLatin1Char(':');
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + index), caption,
                                         {180, line.top, 5800, line.captionHeight})
                            .tip(captionTip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index),
                                              QLatin1String(line.number), {6100, line.top, 600, 300}));
        l.fields.append(box(line.elem, line.elemTag, 6820, line.top, line.format, boxTip, index));
        // The tab order runs down the Elementary column, 1 to 11, then down High School, 12 to 22.
        // The 11 is the number of rows in kLines and has to change with it.
        l.fields.append(box(line.high, "9;A;B;C", 8440, line.top, line.format, boxTip, 11 + index));
    }
    return l;
}

ctlATT_SD_4::ctlATT_SD_4(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}

void ctlATT_SD_4::SetLEAType(const clsGlobalParam& context)
{
    // The base call comes first so that the closings below have the last word over the grade rule.
    tv::EntryPage::SetLEAType(context);
    if (context.RocpType == 1 || context.RocpType == 5) {
        setFieldEnabled(QStringLiteral("ELEM_ADA_ARVWORK1"), false);
        setFieldEnabled(QStringLiteral("HIGH_ADA_ARVWORK1"), false);
    }
    // Having the flag opens nothing by itself: the D-4 boxes then stay as the grade rule left
    // them.
    if (!tv::leaHasFlag(context, QStringLiteral("ApprenticeProgram"), 3)) {
        setFieldEnabled(QStringLiteral("HIGH_APPRENTICE_HR"), false);
        setFieldEnabled(QStringLiteral("ELEM_APPRENTICE_HR"), false);
    }
}
