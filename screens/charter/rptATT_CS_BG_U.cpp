/*
 * Lays out the printed charter attendance reports: resident and non-resident ADA, supplemental
 * hours with days of operation, and a one-piece form holding all sections. Each form() builds its
 * declaration once, as a list of lines that tie a caption to field names, and the constructor
 * hands it to EntryFormReport. The hours report and the one-piece form then work on the finished
 * controls: they shift some down, put the cease question and start date in the gap and add the
 * track section below. Lines hold plain character pointers, so generated texts must outlive the
 * reports. registerDesigners ties report names to the functions that make them.
 */
#include "screens/charter/rptATT_CS_BG_U.h"

#include "core/clsGlobalParam.h"
#include "printing/modReports.h"
#include "screens/charter/TrackDaysReportSection.h"

#include <memory>

using namespace tv::report;

namespace {

// Two decimals, with negatives in parentheses: -1234.5 prints as (1,234.50).
const char* const kAda = "#,##0.00;(#,##0.00)";
// Whole numbers, with negatives in parentheses: -12 prints as (12).
const char* const kCount = "#,##0;(#,##0)";

// Short names for the line tables: V is a cell that shows a field, B closes the column a line does
// not use.
constexpr EntryCell V = EntryCell::Value;
constexpr EntryCell B = EntryCell::Block;
// The height of the value fields placed by hand below.
constexpr int kBox = 300;
const QColor kDark(64, 0, 64);

// Chooses captions only: the three variants print the same lines from the same fields, so a field
// changed in adaBody changes in all of them.
enum class AdaForm { Resident, NonResident, ElementaryHigh };

// Section A and section B of an ADA row. The non-resident report spells two captions its own
// way ("Total Grades 7 - 8", "Grades 7 - 8" and "Line A-9"), and so does the one-piece form of
// elementary and high school districts ("Total Grades 7 - 8 " and "Grades 7 - 8 " with their
// trailing blanks, a lower-case "classroom-based" on A-42).
QVector<EntryReportLine> adaBody(AdaForm variant)
{
    const bool nonResident = variant == AdaForm::NonResident;
    const bool elementaryHigh = variant == AdaForm::ElementaryHigh;
    // Field name stems in line order: an even index is a grade span's total, the odd index after
    // it the classroom-based part. The section number is added at the end, so "G4to6" in the third
    // section is field "G4to63".
    static const char* const stems[10] = {"Kinder", "ClassKinder", "G1to3", "ClassG1to3", "G4to6",
                                          "ClassG4to6", "G7to8", "ClassG7to8", "G9to12", "ClassG9to12"};
    // Captions for the even stems, found by i / 2: stem 6 takes caption 3, "Total Grades 7 and 8".
    static const char* const totals[5] = {"Total Kindergarten", "Total Grades 1 - 3", "Total Grades 4 - 6",
                                          "Total Grades 7 and 8", "Total Grades 9 - 12"};
    static const char* const headings[4] = {
        "Regular Elementary and High School",
        "Extended Year Special Education Special Day Class (Divisor 175 Days)",
        "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]  (Divisor 175 Days)",
        "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]  (Divisor 175 Days)",
    };
    // The strings live as long as the program: the lines keep pointers to them.
    static QList<QByteArray> texts;
    // Appending may move the byte arrays within the list, but not the characters they own, so
    // pointers handed out earlier stay good. Removing or changing an entry of texts would break
    // the lines that point to it.
    const auto keep = [](const QString& s) {
        texts.append(s.toLatin1());
        return texts.last().constData();
    };
    QVector<EntryReportLine> body;
    body.append({kEntryHeading,
                 elementaryHigh ? "Elementary and High School / NPS/LCI ADA"
                 : nonResident  ? "Elementary and High School / NPS/LCI ADA - Non Resident"
                                : "Elementary and High School / NPS/LCI ADA - Resident",
                 {}});
    // Four sections of ten lines make A-1 to A-40.
    for (int n = 1; n <= 4; ++n) {
        body.append({kEntryHeading, headings[n - 1], {}});
        for (int i = 0; i < 10; ++i) {
            // The line number runs on through the sections: n = 3 and i = 4 give 10 * 2 + 4 + 1 =
            // 25, printed as A-25.
            const int k = 10 * (n - 1) + i + 1;
            QString caption;
            // An even i is a total line. An odd i refers to the line just above it, so A-26 reads
            // "reported in line A-25".
            if (i % 2 == 0) {
                caption = QLatin1String(totals[i / 2]);
                if (nonResident && i == 6)
                    caption = QStringLiteral("Total Grades 7 - 8");
                if (elementaryHigh && i == 6)
                    caption = QStringLiteral("Total Grades 7 - 8 ");
            } else {
                const bool capital = nonResident && k == 10;
                caption = QStringLiteral("Classroom-based ADA reported in %1 A-%2")
                              .arg(capital ? QStringLiteral("Line") : QStringLiteral("line"))
                              .arg(k - 1);
            }
            // Built at run time, so it has to go through keep; the fixed captions elsewhere are
            // literals and need no keeping.
            const char* field = keep(QLatin1String(stems[i]) + QString::number(n));
            // The last two stems are grades 9 to 12. Their value goes in the High School column
            // and the Elementary column is blocked; for the other eight it is the reverse.
            const bool high = i >= 8;
            body.append({keep(QStringLiteral("A-%1").arg(k)), keep(caption),
                         high ? QVector<EntryReportCell>{{B, ""}, {V, field}} : QVector<EntryReportCell>{{V, field}, {B, ""}},
                         kAda});
        }
    }
    // The totals are fields of the row like the others; nothing is added up here, so the caption
    // only describes what the field should hold.
    body.append({"A-41", "ADA Totals (Sum of A-1 through A-39 excluding classroom-based ADA lines)",
                 {{V, "RES_ELEM_ADA_TOT"}, {V, "RES_HIGH_ADA_TOT"}}, kAda});
    body.append({"A-42",
                 elementaryHigh
                     ? "Classroom-based ADA Totals (Sum of A-2 through A-40 including only classroom-based ADA lines)"
                     : "Classroom-based ADA Totals (Sum of A-2 through A-40 including only Classroom-based ADA lines)",
                 {{V, "ClassTotElem"}, {V, "ClassTotHigh"}}, kAda});
    body.append({"A-43", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A (A-3,A-5,A-7,A-9)",
                 {{V, "RES_ELEM_GRADE1TO12_ENROLL"}, {V, "RES_HIGH_GRADE1TO12_ENROLL"}}, kCount});
    body.append({kEntryBar, "", {}});
    body.append({kEntryHeading,
                 "Special Ed-Nonpublic, Nonsectarian Schools/Licensed Children's Institutions ADA per E.C. 56836.16 "
                 "reported in Section A",
                 {}});
    // The order of this table is the printed order. As in section A, each total is followed by its
    // classroom-based line; high puts the value in the second column.
    const struct {
        const char* line;
        const char* caption;
        const char* field;
        bool high;
    } npsLines[] = {
        {"B-1", "Kindergarten", "RES_ELEM_SP_ED_KINDER", false},
        {"B-2", "Classroom-based ADA reported in line B-1", "ClassB2Elem", false},
        {"B-3", "Grades 1 - 3", "RES_ELEM_SP_ED_56836_1TO3", false},
        {"B-4", "Classroom-based ADA reported in line B-3", "ClassB4Elem", false},
        {"B-5", "Grades 4 - 6", "RES_ELEM_SP_ED_56836_4TO6", false},
        {"B-6", "Classroom-based ADA reported in line B-5", "ClassB6Elem", false},
        {"B-7", elementaryHigh ? "Grades 7 - 8 " : nonResident ? "Grades 7 - 8" : "Grades 7 and 8",
         "RES_ELEM_SP_ED_56836_7TO8", false},
        {"B-8", "Classroom-based ADA reported in line B-7", "ClassB8Elem", false},
        {"B-9", "Grades 9 - 12", "RES_HIGH_SP_ED_56836_9TO12", true},
        {"B-10", "Classroom-based ADA reported in line B-9", "ClassB10High", true},
    };
    // The table is local, but the lines copy its pointers, and those point to literals that
    // outlast the function.
    for (const auto& l : npsLines)
        body.append({l.line, l.caption,
                     l.high ? QVector<EntryReportCell>{{B, ""}, {V, l.field}} : QVector<EntryReportCell>{{V, l.field}, {B, ""}},
                     kAda});
    body.append({kEntryBar, "", {}});
    return body;
}

// One row per page: every detail starts a page of its own.
void rowPerPage(Report& report)
{
    // Applied to the body section that the other functions here also reach as Section3.
    report.section(QStringLiteral("Section3")).setPageBreak(PageBreak::Before);
}

// Section C of the hours row.
const QVector<EntryReportLine> kHoursBody = {
    {kEntryHeading, "Supplemental and Days of Operation", {}},
    {kEntryHeading, "Supplemental Instructional Hours  Summer School/Before School/After School/Saturday/Intersession", {}},
    {"C-1", "Grades K - 12 Core Instruction", {{V, "ELEM_SUMMERSCHL_GRADEK12_CORE"}, {V, "HIGH_SUMMERSCHL_GRADEK12_CORE"}}, kCount},
    {"C-2", "Grades 7 - 12 Remedial Instruction", {{V, "ELEM_SUMMERSCHL_GRADE7TO12"}, {V, "HIGH_SUMMERSCHL_GRADE7TO12"}}, kCount},
    {"C-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", {{V, "ELEM_SUMMERSCHL_RET_7TO9"}, {V, "HIGH_SUMMERSCHL_RET_7TO9"}}, kCount},
    {"C-4", "Grades 2 - 6 Pupils at Risk of Retention", {{V, "ELEM_SUMMERSCHL_RET_2TO6"}, {B, ""}}, kCount},
    // The low-score line reads as on form 21.
    {"C-5", "Grades 2 - 6 Low VESK Score", {{V, "ELEM_SUMMERSCHL_VESK_2TO6"}, {B, ""}}, kCount},
    {"C-6", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", {{V, "ELEM_SUMMERSCHL_7TO8_INT_PGM"}, {B, ""}}, kCount},
    {"C-7", "Total Supplemental Instructional Hours (Sum of C-1 through C-6)", {{V, "ELEM_SUPPL_INS_HR_TOT"}, {V, "HIGH_SUPPL_INS_HR_TOT"}}, kCount},
};

// Section C of the one-piece form: its own heading and line numbers.
const QVector<EntryReportLine> kHoursBodyE = {
    {kEntryHeading, "Supplemental Instructional Hours - Summer School/Before School/After School/Saturday/Intersession", {}},
    {"C-1", "Grades K - 12 Core Instruction", {{V, "ELEM_SUMMERSCHL_GRADEK12_CORE"}, {V, "HIGH_SUMMERSCHL_GRADEK12_CORE"}}, kCount},
    {"C-2", "Grades 7 - 12 Remedial Instruction", {{V, "ELEM_SUMMERSCHL_GRADE7TO12"}, {V, "HIGH_SUMMERSCHL_GRADE7TO12"}}, kCount},
    {"C-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", {{V, "ELEM_SUMMERSCHL_RET_7TO9"}, {V, "HIGH_SUMMERSCHL_RET_7TO9"}}, kCount},
    {"C-4", "Grades 2 - 6 Pupils at Risk of Retention", {{V, "ELEM_SUMMERSCHL_RET_2TO6"}, {B, ""}}, kCount},
    {"C-6", "Grades 2 - 6 Low VESK Score", {{V, "ELEM_SUMMERSCHL_VESK_2TO6"}, {B, ""}}, kCount},
    {"C-8", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", {{V, "ELEM_SUMMERSCHL_7TO8_INT_PGM"}, {B, ""}}, kCount},
    {"C-9", "Total Supplemental Instructional Hours (Sum of C-1 through C-6)", {{V, "ELEM_SUPPL_INS_HR_TOT"}, {V, "HIGH_SUPPL_INS_HR_TOT"}}, kCount},
};

// The room above section C for the cease question and the start date.
constexpr int kTopLines = 760;

// Section D from y on: single track, multi track with the waiver, the five tracks' days and
// ADA; returns the body's new height. The one-piece form spaces its grade captions and prints
// the track ADA in whole numbers.
int addTrackSection(Section& body, int y, int right, const char* adaFormat, bool spacedCaptions)
{
    // The letter D heads the section. add draws from y downwards and returns where it ended, so
    // what follows is placed from that result.
    y = TrackDaysReportSection{QLatin1Char('D'), adaFormat, spacedCaptions, false}.add(body, y, right);
    // The closing bar. If the section ends at 10000, the bar runs from 10060 to 10105 and the new
    // height is 10180, which leaves 75 below it.
    body.addRect(QStringLiteral("Shape5"), {0, y + 60, right, 45}, kDark, QColor());
    return y + 180;
}

} // namespace

// The declaration is made at the first call and kept, so adaBody runs once for it and reports can
// refer to it for as long as they live.
const EntryReportForm& rptATT_CS_BG_U_11::form()
{
    static const EntryReportForm declared{QStringLiteral("rptATT_CS_BG_U_11"),
                                          {QStringLiteral("Elementary"), QStringLiteral("High School")},
                                          adaBody(AdaForm::Resident),
                                          {}};
    return declared;
}

rptATT_CS_BG_U_11::rptATT_CS_BG_U_11() : rptATT_CS_BG_U_11(form()) {}

// Takes the declaration from outside so that the non-resident report and the unified form can
// share this layout under their own names and captions.
rptATT_CS_BG_U_11::rptATT_CS_BG_U_11(const EntryReportForm& f) : EntryFormReport(f)
{
    rowPerPage(*this);
}

// Differs from the resident form in name and captions only.
const EntryReportForm& rptATT_CS_BG_U_22::form()
{
    static const EntryReportForm declared{QStringLiteral("rptATT_CS_BG_U_22"),
                                          {QStringLiteral("Elementary"), QStringLiteral("High School")},
                                          adaBody(AdaForm::NonResident),
                                          {}};
    return declared;
}

// The base constructor does all the work; this report only supplies its own declaration.
rptATT_CS_BG_U_22::rptATT_CS_BG_U_22() : rptATT_CS_BG_U_11(form()) {}

const EntryReportForm& rptATT_CS_BG_U_33::form()
{
    // Section C has no column heads.
    static const EntryReportForm declared{QStringLiteral("rptATT_CS_BG_U_33"),
                                          {},
                                          kHoursBody,
                                          {}};
    // Made at the first call and not at program load, so kHoursBody is already filled when it is
    // copied, provided no other file's static initialiser asks for the form.
    return declared;
}

// The answer field, the line under it and the question's caption, which are shown or hidden
// together. The names must match those the constructor gives the controls.
QStringList rptATT_CS_BG_U_33::ceaseLine()
{
    return {QStringLiteral("txt200"), QStringLiteral("ln200"), QStringLiteral("lbl200")};
}

// Hides the question first and shows it again outside period 3. Because of the hiding, a repeated
// call also gives the right state when the period has changed to 3 in between.
void rptATT_CS_BG_U_33::Init()
{
    for (const QString& name : ceaseLine())
        control(QStringLiteral("Section3"), name).setVisible(false);
    if (gGlobalParam.ReportPeriod != 3)
        for (const QString& name : ceaseLine())
            control(QStringLiteral("Section3"), name).setVisible(true);
}

// The base class has already placed the title and section C when the body runs. The order matters
// from here on: measure, shift, add the new controls, extend the height, then Init.
rptATT_CS_BG_U_33::rptATT_CS_BG_U_33() : EntryFormReport(form())
{
    rowPerPage(*this);
    Section& body = section(QStringLiteral("Section3"));
    // The title stays on top; the question and the date go between it and section C.
    const ReportControl* firstHeading = nullptr;
    // The topmost control is taken as the title; of several at the same height the first one stays
    // chosen.
    for (const ReportControl& c : body.controls())
        if (!firstHeading || c.geometry.y() < firstHeading->geometry.y())
            firstHeading = &c;
    // Leaves 60 under the title; 300 is the fallback for a body without controls.
    const int titleBottom = firstHeading ? firstHeading->geometry.bottom() + 60 : 300;
    // Opens a gap of kTopLines under the title. The date field, the lowest control put there,
    // starts at 360 and is 300 high, so it ends at 660 of the 760.
    for (ReportControl& c : body.controls())
        if (&c != firstHeading)
            c.geometry.translate(0, kTopLines);
    const int right = entryReportWidth(*this);
    // The answer and the date line up with the High School column, whose position is read from the
    // first line's field. If that control is renamed, the fixed width of 1900 at the right edge is
    // used instead.
    const ReportControl* high = body.findControl(QStringLiteral("txtHIGH_SUMMERSCHL_GRADEK12_CORE"));
    // Position and width are copied out before controls are added, so nothing later depends on the
    // pointer into the section.
    const int valueLeft = high ? high->geometry.x() : right - 1900;
    const int valueWidth = high ? high->geometry.width() : 1900;
    // The caption stops 240 short of the value column: with the column at 8000 it is 7760 wide.
    body.addLabel(QStringLiteral("lbl200"), {0, titleBottom, valueLeft - 240, 240},
                  QStringLiteral("Did the charter school cease operation during the current fiscal year?"))
        .bold();
    // Named in ceaseLine, as are the line and the caption, so Init can switch it by period. The
    // date below is not in that list and prints in every period.
    body.addField(QStringLiteral("txt200"), {valueLeft, titleBottom, valueWidth, kBox}, QStringLiteral("CEASE")).right();
    body.addLine(QStringLiteral("ln200"), {valueLeft, titleBottom + 250, valueWidth, 0}, 10);
    body.addLabel(QStringLiteral("Label8"), {0, titleBottom + 360, valueLeft - 240, 240},
                  QStringLiteral("Enter Date (month, day, year) that instruction commenced"))
        .bold();
    body.addField(QStringLiteral("Text1"), {valueLeft, titleBottom + 360, valueWidth, kBox}, QStringLiteral("Dater"),
                  QStringLiteral("mm/dd/yyyy"))
        .right();
    body.addLine(QStringLiteral("Line9"), {valueLeft, titleBottom + 610, valueWidth, 0}, 10);

    // Section D: single track, multi track with the waiver, the five tracks' days and ADA.
    body.height = addTrackSection(body, body.height + kTopLines, right, kAda, false);
    // Has to come after the controls of ceaseLine are added, because it looks them up by name.
    Init();
}

std::unique_ptr<rptATT_CS_BG_U_11> rptATT_CS_BG_U_11::unified()
{
    // The blank print's unified form is the resident report under its own name.
    static const EntryReportForm declared = [] {
        // A copy, so the new name does not reach the resident report's own declaration. The copied
        // lines point to the same kept texts.
        EntryReportForm f = form();
        f.name = QStringLiteral("rptATT_CS_BG_U");
        return f;
    }();
    return std::unique_ptr<rptATT_CS_BG_U_11>(new rptATT_CS_BG_U_11(declared));
}

// Sections A and B followed directly by section C in one body, so a row's figures form one
// continuous list.
const EntryReportForm& rptATT_CS_BG_E::form()
{
    static const EntryReportForm declared{QStringLiteral("rptATT_CS_BG_E"),
                                          {QStringLiteral("Elementary"), QStringLiteral("High School")},
                                          adaBody(AdaForm::ElementaryHigh) + kHoursBodyE,
                                          {}};
    return declared;
}

// Works like the hours report, except that the gap opens in the middle of the body, in front of
// section C, and no Init switches the question by period.
rptATT_CS_BG_E::rptATT_CS_BG_E() : EntryFormReport(form())
{
    rowPerPage(*this);
    Section& body = section(QStringLiteral("Section3"));
    // The cease question (always printed, never answered) and the start date go between section B
    // and section C.
    const QString hoursHeading = QLatin1String(kHoursBodyE.first().caption);
    // Starts at the end of the body: if no control has the heading's caption, nothing is shifted
    // and the question goes below everything else.
    int sectionC = body.height;
    for (const ReportControl& c : body.controls())
        if (c.caption == hoursHeading)
            sectionC = c.geometry.y();
    // The heading itself moves too. With section C at 12000, the heading goes to 12760, the
    // question stands at 12000 and the date at 12360.
    for (ReportControl& c : body.controls())
        if (c.geometry.y() >= sectionC)
            c.geometry.translate(0, kTopLines);
    const int right = entryReportWidth(*this);
    // The same anchor and fallback as in the hours report, so captions and date line up with the
    // High School column.
    const ReportControl* high = body.findControl(QStringLiteral("txtHIGH_SUMMERSCHL_GRADEK12_CORE"));
    const int valueLeft = high ? high->geometry.x() : right - 1900;
    const int valueWidth = high ? high->geometry.width() : 1900;
    const int top = sectionC;
    body.addLabel(QStringLiteral("lbl200"), {0, top, valueLeft - 240, 240},
                  QStringLiteral("Did the charter school cease operation during the current fiscal year?"))
        .bold();
    // Placed at a fixed 8757 to 10071 and not at valueLeft, so it does not follow a change of the
    // column widths as Line9 does.
    body.addLine(QStringLiteral("ln200"), {8757, top + 250, 1314, 0}, 10);
    body.addLabel(QStringLiteral("Label8"), {0, top + 360, valueLeft - 240, 240},
                  QStringLiteral("Enter Date (month, day, year) that instruction commenced"))
        .bold();
    body.addField(QStringLiteral("Text1"), {valueLeft, top + 360, valueWidth, kBox}, QStringLiteral("Dater"),
                  QStringLiteral("mm/dd/yyyy"))
        .right();
    body.addLine(QStringLiteral("Line9"), {valueLeft, top + 610, valueWidth, 0}, 10);
    // The shift has lengthened the content by kTopLines, so the track section starts that much
    // below the old height, and the height it returns covers the whole body.
    body.height = addTrackSection(body, body.height + kTopLines, right, kCount, true);
}

// Each entry is a function that makes a new report, so registering builds none. The hours report
// therefore reads the period when it is made, not when it is registered.
void blockgrantreports::registerDesigners()
{
    // The name registered here is the one unified() gives its declaration; the two should be
    // changed together.
    registerReportDesigner(QStringLiteral("rptATT_CS_BG_U"), [] { return rptATT_CS_BG_U_11::unified(); });
    registerReportDesigner(QStringLiteral("rptATT_CS_BG_E"), [] { return std::make_unique<rptATT_CS_BG_E>(); });
    registerReportDesigner(QStringLiteral("rptATT_CS_BG_U_11"), [] { return std::make_unique<rptATT_CS_BG_U_11>(); });
    registerReportDesigner(QStringLiteral("rptATT_CS_BG_U_22"), [] { return std::make_unique<rptATT_CS_BG_U_22>(); });
    registerReportDesigner(QStringLiteral("rptATT_CS_BG_U_33"), [] { return std::make_unique<rptATT_CS_BG_U_33>(); });
}
