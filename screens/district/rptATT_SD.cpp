#include "screens/district/rptATT_SD.h"

#include "printing/EntryReportLayout.h"

#include <QHash>

using namespace tv::report;

namespace {

const char* const kAda = "#,##0.00;(#,##0.00)";
const char* const kHours = "#,##0;(#,##0)";

// The cell kinds of a body line's two value columns.
enum class Cell {
    Value,       // the field prints
    Block,       // a dark block, no field
    BlockOver,   // a dark block over a bound (dark) box: the value does not show
    DarkValue,   // the value prints on a dark box
};

struct BodyLine {
    const char* line;  // "A-1"; "heading" and "bar" for the lines between
    const char* caption;
    Cell elemKind;
    const char* elem;
    Cell highKind;
    const char* high;
    const char* format;
};

constexpr Cell V = Cell::Value;
constexpr Cell B = Cell::Block;
constexpr Cell O = Cell::BlockOver;
constexpr Cell D = Cell::DarkValue;

const BodyLine kBody[] = {
    {"heading", "Regular Elementary and High School ADA", V, "", V, "", nullptr},
    {"A-1", "Kindergarten", V, "ELEM_REGSCHL_KINDER", O, "HIGH_REGSCHL_KINDER", kAda},
    {"A-2", "Grades 1 - 3", V, "ELEM_REGSCHL_GRADE1TO3", O, "HIGH_REGSCHL_GRADE1TO3", kAda},
    {"A-3", "Grades 4 - 6", V, "ELEM_REGSCHL_GRADE4TO6", O, "HIGH_REGSCHL_GRADE4TO6", kAda},
    {"A-4", "Grades 7 - 8", V, "ELEM_REGSCHL_GRADE7TO8", O, "HIGH_REGSCHL_GRADE7TO8", kAda},
    {"A-5", "Grades 9 - 12", O, "ELEM_REGSCHL_GRADE9TO12", V, "HIGH_REGSCHL_GRADE9TO12", kAda},
    {"A-6", "Continuation Education", O, "ELEM_REGSCHL_CONT", V, "HIGH_REGSCHL_CONT", kAda},
    {"A-7", "Opportunity Schools and Full-Day Opportunity Classes", V, "ELEM_REGSCHL_OPP", V, "HIGH_REGSCHL_OPP", kAda},
    {"A-8", "Home and Hospital", V, "ELEM_REGSCHL_HOME", V, "HIGH_REGSCHL_HOME", kAda},
    {"A-9", "Special Education - Special Day Class", V, "ELEM_SP_EDU_SP_DAY_CLASS", V, "HIGH_SP_EDU_SP_DAY_CLASS", kAda},
    {"A-10", "Special Education - Skilled Nursing Facility [E.C. 56836.16]", V, "SpEdSNF56836Elem", V, "SpEdSNF56836High",
     kAda},
    {"A-11", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", V, "ELEM_SP_EDU_NONPUB_56366", V,
     "HIGH_SP_EDU_NONPUB_56366", kAda},
    {"A-12", "Special Ed - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution  [E.C. 56836.16]", V,
     "ELEM_SP_EDU_NONPUB_56836", V, "HIGH_SP_EDU_NONPUB_56836", kAda},
    {"A-13", "Community Day School (Divisor 70/135/180)", V, "ELEM_COMM_DAYSCHL", V, "HIGH_COMM_DAYSCHL", kAda},
    {"heading", "Extended Year ADA (Divisor 175)", V, "", V, "", nullptr},
    {"A-14", "Extended Year Special Education - Special Day Class", V, "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", V,
     "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", kAda},
    {"A-15", "Extended Year Special Education - Skilled Nursing Facility [E.C. 56836.16]", V, "ExtSpEdSNF56836Elem", V,
     "ExtSpEdSNF56836High", kAda},
    {"A-16", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", V, "ELEM_EXT_YEAR_NONPUB_56366", V,
     "HIGH_EXT_YEAR_NONPUB_56366", kAda},
    {"A-17", "Extended Year Prog - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution    [E.C. 56836.16]", V,
     "ELEM_EXT_YEAR_NONPUB_56836", V, "HIGH_EXT_YEAR_NONPUB_56836", kAda},
    {"bar", "", V, "", V, "", nullptr},
    {"B-1", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)", O, "ELEM_REG_OCCU_ADA", V, "HIGH_REG_OCCU_ADA",
     kAda},
    {"heading", "Classes for Adults ADA (Divisor 85/135/175)", V, "", V, "", nullptr},
    {"B-2", "Concurrently Enrolled Secondary Students", O, "ELEM_ADULT_EDU_CONCURR", V, "HIGH_ADULT_EDU_CONCURR", kAda},
    {"B-3", "Adults Enrolled, State Apportioned", O, "ELEM_ADULT_EDU_NOT_CONCURR", V, "HIGH_ADULT_EDU_NOT_CONCURR", kAda},
    {"B-4",
     "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
     "Participating in Full-Time Independent Study",
     O, "ELEM_ADULT_STU_18TH_FULL_STUDY", V, "HIGH_ADULT_STU_18TH_FULL_STUDY", kAda},
    {"B-5", "Adults in Correctional Facilities ADA", O, "ELEM_ADULT_EDU_CORRECTIONAL", V, "HIGH_ADULT_EDU_CORRECTIONAL",
     kAda},
    {"B-6", "ADA Totals (Sum of A-1 through B-5)", V, "ELEM_ADA_TOT", V, "HIGH_ADA_TOT", kAda},
    {"bar", "", V, "", V, "", nullptr},
    {"heading",
     "Supplemental Instructional Hours - Summer School / Before School/ After School/Saturday/Intersession", V, "", V,
     "", nullptr},
    {"C-1", "Grades K - 12 Core Instruction", V, "ELEM_SUMMERSCHL_GRADEK12_CORE", V, "HIGH_SUMMERSCHL_GRADEK12_CORE", kHours},
    {"C-2", "Grades 7 - 12 Remedial Instruction", V, "ELEM_SUMMERSCHL_GRADE7TO12", V, "HIGH_SUMMERSCHL_GRADE7TO12", kHours},
    {"C-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", V, "ELEM_SUMMERSCHL_RISK_7TO9", V,
     "HIGH_SUMMERSCHL_RISK_7TO9", kHours},
    {"C-4", "Grades 2 - 6 Pupils at Risk of Retention", V, "ELEM_SUMMERSCHL_RISK_2TO6", B, "", kHours},
    {"C-5", "Grades 2 - 6 Low VESK Score", V, "ELEM_SUMMERSCHL_VESK_2TO6", B, "", kHours},
    {"C-6", "Grades K - 4 Elementary Intensive Reading Program", D, "ELEM_SUMMERSCHL_INT_K4", B, "", kHours},
    {"C-7", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", D, "ELEM_SUMMERSCHL_GRADE7TO8_INT", B, "",
     kHours},
    {"C-8", "Total Supplemental Hours (Sum of C-1 through C-7)", V, "ELEM_SUMMERSCHL_HR_TOT", V, "HIGH_SUMMERSCHL_HR_TOT",
     kHours},
    {"bar", "", V, "", V, "", nullptr},
    {"D-1", "ADA For Students on Full-time Independent Study Included in Section A (A-1 through A-7,A-9,A-13)", V,
     "ELEM_ADA_IND_STUDY", V, "HIGH_ADA_IND_STUDY", kAda},
    {"D-2", "ADA for Students Participating in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-1", B, "", V,
     "HIGH_ADA_ARVWORK1", kAda},
    {"D-3", "ADA for Students Participating in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-3 and B-4", B,
     "", V, "HIGH_ADA_ARVWORK2", kAda},
    {"D-4", "Apprentice Hours Pursuant to Section 3074 of the Labor Code", B, "", V, "HIGH_APPRENTICE_HR", kHours},
    {"D-5", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-2,A-3,A-4,A-5)", V,
     "ELEM_CUM_ADA_TOT", V, "HIGH_CUM_ADA_TOT", kHours},
    {"heading", "Community Day School - Additional Funds (Divisor 70/135/180)", V, "", V, "", nullptr},
    {"heading", "Mandatory Expelled Pupils- [E.C. 48915(d)]", V, "", V, "", nullptr},
    {"D-6", "5th Hour ADA", V, "ELEM_COMM_MAND_5TH_HR_ADA", V, "HIGH_COMM_MAND_5TH_HR_ADA", kAda},
    {"D-7", "6th Hour ADA", V, "ELEM_COMM_MAND_6TH_HR_ADA", V, "HIGH_COMM_MAND_6TH_HR_ADA", kAda},
    {"heading", "All Other Community Day School Pupils", V, "", V, "", nullptr},
    {"D-8", "5th Hour ADA", V, "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", V, "HIGH_COMM_ALL_OTHR_5TH_HR_ADA", kAda},
    {"D-9", "6th Hour ADA", V, "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", V, "HIGH_COMM_ALL_OTHR_6TH_HR_ADA", kAda},
    {"heading", "After-School Supervised Attendance", V, "", V, "", nullptr},
    {"D-10", "Pupil Hours for 7th Hour", V, "ELEM_COMM_AFTER_7TH_HR", V, "HIGH_COMM_AFTER_7TH_HR", kHours},
    {"D-11", "Pupil Hours for 8th Hour", V, "ELEM_COMM_AFTER_8TH_HR", V, "HIGH_COMM_AFTER_8TH_HR", kHours},
};

const QColor kDark(64, 0, 64);

// Layout of the body in twips: caption, line label, Elementary and High School values.
constexpr int kCaptionWidth = 5040;
constexpr int kLineLeft = 5100;
constexpr int kLineWidth = 1000;
constexpr int kElemLeft = 6250;
constexpr int kHighLeft = 8350;
constexpr int kValueWidth = 1872;
constexpr int kTextLine = 240;
constexpr int kCharsPerLine = 44;  // of the fixed-pitch 9 point captions in the caption column

// The boxes of lines keep the names they had on the form.
QString boxName(const QString& field)
{
    static const QHash<QString, QString> renamed{{QStringLiteral("SpEdSNF56836Elem"), QStringLiteral("Text1")},
                                                 {QStringLiteral("SpEdSNF56836High"), QStringLiteral("Text2")},
                                                 {QStringLiteral("ExtSpEdSNF56836Elem"), QStringLiteral("Text3")},
                                                 {QStringLiteral("ExtSpEdSNF56836High"), QStringLiteral("Text4")}};
    return renamed.value(field, QStringLiteral("txt") + field);
}

int captionLines(const QString& caption)
{
    return std::max(1, int((caption.size() + kCharsPerLine - 1) / kCharsPerLine));
}

} // namespace

QStringList rptATT_SD::boundFields()
{
    QStringList fields;
    for (const BodyLine& line : kBody) {
        for (const char* field : {line.elem, line.high}) {
            if (*field)
                fields << QLatin1String(field);
        }
    }
    return fields;
}

rptATT_SD::rptATT_SD() : Report(QStringLiteral("rptATT_SD"))
{
    defaultFont.family = QStringLiteral("Courier New");
    defaultFont.fixedPitch = true;
    defaultFont.pointSize = 9;
    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    addEntryReportHeading(*this);

    Section& body = addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    const int ruleRight = kHighLeft + kValueWidth;
    int y = 60;
    int n = 0;
    for (const BodyLine& line : kBody) {
        ++n;
        const QString name = QLatin1String(line.line);
        const QString caption = QLatin1String(line.caption);
        if (name == QLatin1String("bar")) {
            body.addRect(QStringLiteral("Shape%1").arg(100 + n), {0, y + 40, ruleRight, 40}, Qt::black, QColor());
            y += 160;
            continue;
        }
        const int lines = captionLines(caption);
        const int height = lines * kTextLine + 80;
        if (name == QLatin1String("heading")) {
            body.addLabel(QStringLiteral("Label%1").arg(100 + n), {0, y, kCaptionWidth, lines * kTextLine}, caption).bold();
            if (n == 1) {
                body.addLabel(QStringLiteral("lblElementary"), {kElemLeft, y, kValueWidth, kTextLine},
                              QStringLiteral("Elementary"))
                    .bold()
                    .right();
                body.addLabel(QStringLiteral("lblHighSchool"), {kHighLeft, y, kValueWidth, kTextLine},
                              QStringLiteral("High School"))
                    .bold()
                    .right();
            }
            y += height;
            continue;
        }
        body.addLabel(QStringLiteral("Label%1").arg(100 + n), {0, y, kCaptionWidth, lines * kTextLine}, caption);
        body.addLabel(QStringLiteral("lbl") + QString(name).remove(QLatin1Char('-')), {kLineLeft, y, kLineWidth, kTextLine},
                      name)
            .center();
        const auto cell = [&](Cell kind, const char* field, int x) {
            const QString column = QLatin1String(field);
            if (!column.isEmpty()) {
                ReportControl& box =
                    body.addField(boxName(column), {x, y, kValueWidth, kTextLine}, column, QLatin1String(line.format))
                        .right();
                if (kind != Cell::Value)
                    box.fill(kDark);
            }
            // The block is drawn after the box, so it covers the value.
            if (kind == Cell::Block || kind == Cell::BlockOver)
                body.addRect(QStringLiteral("Shape%1x%2").arg(100 + n).arg(x), {x, y - 20, kValueWidth, 260}, kDark,
                             QColor());
            body.addLine(QStringLiteral("Line%1x%2").arg(100 + n).arg(x), {x, y + 250, kValueWidth, 0}, 10);
        };
        cell(line.elemKind, line.elem, kElemLeft);
        cell(line.highKind, line.high, kHighLeft);
        y += height;
    }
    body.height = y + 60;
    addEntryReportFooter(*this);
    addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
}
