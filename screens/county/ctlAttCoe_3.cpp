/*
 * Builds page C with lines C-1 to C-6, in whole hours except for the ADA line C-6. layout() first
 * creates all boxes open and then disables the ones named in a short list, and SetLEAType
 * afterwards adjusts C-4 and C-5 from the context. C-4 is set both ways on each call, while C-5 is
 * only ever closed. Since layout() leaves C-4 open, the county test takes effect only once
 * SetLEAType has run.
 */
#include "screens/county/ctlAttCoe_3.h"

#include "core/LeaAttributes.h"
#include "core/clsGlobalParam.h"

using tv::PageField;
using tv::PageLayout;

namespace {

const QString kHoursFormat = QStringLiteral("#,##0");
// One section only, without the parentheses part that the ADA formats of pages A and B have for
// negative values.
const QString kAdaFormat = QStringLiteral("#,##0.00");

struct Line {
    const char* number;
    int top;
    const char* caption;
    // Null on C-5 and C-6, where the caption serves as the tip. The other tips write the grade
    // range without blanks, as in "K-12" for "K - 12".
    const char* toolTip;
    const char* elementary;
    const char* high;
    // Chooses format and decimals together: true gives whole numbers, false two decimals. Only C-6
    // is false.
    bool hours;
};

const Line kLines[] = {
    {"C-1", 1200, "Grades K - 12 Core Instruction [E.C. 37253 and E.C. 42239]",
     "Grades K-12 Core Instruction [E.C. 37253 and E.C. 42239]", "GradesKto12CoreInstructionElementary",
     "GradesKto12CoreInstructionHigh", true},
    {"C-2", 1620, "Grades 7 - 12 Remedial Instruction [E.C. 37252 and E.C. 42239]",
     "Grades 7-12 Remedial Instruction [E.C. 37252 and E.C. 42239]", "Grades712RemedialInstructionElementary",
     "Grades712RemedialInstructionHigh", true},
    {"C-3", 2040, "Grades K - 4 Elementary Intensive Reading [E.C. 42239.1 and E.C. 53027]",
     "Grades K-4 Elementary Intensive Reading [E.C. 42239.1 and E.C. 53027]", "GradesK4ElemIntensiveElementary",
     "GradesK4ElemIntensiveHigh", true},
    {"C-4", 3120, "Grades 7 - 12 Core Instruction [E.C. 37253 and E.C. 42239]",
     "Grades 7-12 Core Instruction [E.C. 37253 and E.C. 42239]", "Grades7to12CoreInstructionElementaryMbCourt",
     "Grades7to12CoreInstructionHighMbCourt", true},
    {"C-5", 3840,
     "Apprentice Hours pursuant to Section 3074 of the Labor Code        (60-Minute Clock Hours (E.C. 8152))", nullptr,
     "ApprenticeHoursPursuantElementary", "ApprenticeHoursPursuantHigh", true},
    {"C-6", 4800, "ADA for Students on Full-Time Independent Study included in Section A", nullptr,
     "ADAStudentsonFulltimeIndependentStudyElementary", "ADAStudentsonFulltimeIndependentStudyHigh", false},
};

// Matched against the column names in kLines, so a renamed column has to be changed here as well;
// a name without a match is passed over silently and its box stays open.
const char* const kClosedByDesign[] = {"GradesK4ElemIntensiveElementary", "GradesK4ElemIntensiveHigh",
                                       "ApprenticeHoursPursuantElementary"};

} // namespace

PageLayout ctlAttCoe_3::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlAttCoe_3");
    l.canvas = QSize(10800, 5760);
    l.frameTop = 120;
    // No district-type rule applies here; the list above and SetLEAType decide which boxes are
    // closed.
    l.rule = tv::LeaRule::None;
    // The heading heights allow 240 for each text line. The three-line one starts at 2400 and is
    // 720 high, so it ends at 3120, exactly where C-4 begins; another line of text would run into
    // C-4.
    l.fields = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 240}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 240}),
        PageField::heading(QStringLiteral("lblFieldsH(0)"),
                           QStringLiteral("Supplemental Instruction Hours (Community School Only)\n"
                                          "Summer School/Before School/After School/Saturday/Intersession"),
                           {180, 540, 7995, 480}),
        PageField::heading(QStringLiteral("lblFieldsH(1)"),
                           QStringLiteral("Supplemental Instruction Hours (Marbrook County Only)\n"
                                          "Summer School/Before School/After School/Saturday/Intersession\n"
                                          "Marbrook County High School For the Arts"),
                           {180, 2400, 7995, 720}),
        PageField::heading(QStringLiteral("lblFieldsH(2)"), QStringLiteral("Apprentice Program"), {180, 3420, 6500, 240}),
        PageField::heading(QStringLiteral("lblFieldsH(3)"), QStringLiteral("Independent Study Program"),
                           {180, 4380, 6500, 240}),
    };
    const int count = int(std::size(kLines));
    for (int i = 0; i < count; ++i) {
        const Line& line = kLines[i];
        const QString caption = QLatin1String(line.caption);
        const QString tip = line.toolTip ? QLatin1String(line.toolTip) : caption;
        const QString format = line.hours ? kHoursFormat : kAdaFormat;
        const int decimals = line.hours ? 0 : 2;
        // C-5 is picked by position. Its caption needs two lines, hence the height of 420, and its
        // Elementary box has a tip worded apart from the caption. A row inserted above would move
        // both to another line.
        const bool apprentice = i == 4;
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(i), caption,
                                         {180, line.top, 5800, apprentice ? 420 : 300})
                            .tip(tip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(i), QLatin1String(line.number),
                                              {6105, line.top, 600, 300}));
        const QString elementaryTip =
            apprentice ? QStringLiteral("Apprentice Hours pursuant to Section 3074 of the Labor Code [60 Minute Clock "
                                        "Hours(E.C. 8152)]")
                       : tip;
        // The last argument allows nine digits before the point. C-6 (i = 5) has its Elementary
        // box 15 units further right than the others.
        l.fields.append(PageField::number(QLatin1String(line.elementary), {i == 5 ? 6840 : 6825, line.top, 1500, 300},
                                          QStringLiteral("elem"), format, decimals, 9)
                            .tip(elementaryTip)
                            .tabAt(i + 1));
        // With six rows the Elementary boxes have 1 to 6 and the High School ones 7 to 12, so C-4
        // has 4 and 10. Closed boxes keep their numbers.
        l.fields.append(PageField::number(QLatin1String(line.high), {8445, line.top, 1500, 300}, QStringLiteral("high"),
                                          format, decimals, 9)
                            .tip(tip)
                            .tabAt(count + i + 1));
    }
    // The loop must take the fields by reference, or it would disable copies. It runs after all
    // boxes are appended, and the kind test keeps labels and headings out.
    for (PageField& f : l.fields) {
        for (const char* column : kClosedByDesign) {
            if (f.kind == tv::FieldKind::Number && f.name == QLatin1String(column))
                f.disabled();
        }
    }
    return l;
}

ctlAttCoe_3::ctlAttCoe_3(QWidget* parent) : tv::EntryPage(layout(), parent) {}

void ctlAttCoe_3::SetLEAType(const clsGlobalParam& context)
{
    // The apprentice line closes for good when the county office's open row of the year marks
    // no apprentice program (LEA type 2: a county office).
    if (!tv::leaHasFlag(context, QStringLiteral("ApprenticeProgram"), 2)) {
        // There is no branch that enables these boxes, so a later context with the program does
        // not reopen them. The Elementary one is already disabled by layout().
        setFieldEnabled(QStringLiteral("ApprenticeHoursPursuantHigh"), false);
        setFieldEnabled(QStringLiteral("ApprenticeHoursPursuantElementary"), false);
    }
    // Both boxes get the result on each call, so they open and close again as the county in the
    // context changes.
    const bool court = context.CountyID == kCourtCounty;
    setFieldEnabled(QStringLiteral("Grades7to12CoreInstructionElementaryMbCourt"), court);
    setFieldEnabled(QStringLiteral("Grades7to12CoreInstructionHighMbCourt"), court);
}
