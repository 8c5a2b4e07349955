/*
 * Builds the page with the cease and first-year questions, the start date and the supplemental
 * hours of lines C-1 to C-7. One table drives both halves: layout() makes bound boxes for cells
 * with a column name, and the constructor puts placeholders where the High School cell has none.
 * The question behaviour comes from the shared base page. SetLEAType combines the row kind in
 * gRecordType with the report period, so both must be current when it is called.
 */
#include "screens/charter/ctlATT_CS_BG_U_2.h"

#include "core/BlockGrantRows.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "platform/MaskDateBox.h"

#include <QLabel>
#include <QRadioButton>

using tv::PageField;

namespace {

// One cell of the grid. Either column or placeholder is filled, and the empty one tells the code
// which kind of box to make.
struct Box {
    const char* column;  // empty: a grey placeholder, never bound
    const char* placeholder;
    int left;
    int top;
    int tab;
    const char* tag;
};

// The Elementary cell has a column on each line; the High School cell may have none.
struct Line {
    const char* number;
    const char* caption;
    int top;
    Box elem;
    Box high;
};

// C-5 reads "Low VESK Score", as on form 21. C-6's Elementary box and the totals are grey; the
// High School cells of C-4 to C-6 are placeholders.
const Line kLines[] = {
    {"C-1", "Grades K - 12 Core Instruction", 1740, {"ELEM_SUMMERSCHL_GRADEK12_CORE", "", 6840, 1740, 2, "2"},
     {"HIGH_SUMMERSCHL_GRADEK12_CORE", "", 8445, 1740, 8, "2"}},
    {"C-2", "Grades 7 - 12 Remedial Instruction", 2160, {"ELEM_SUMMERSCHL_GRADE7TO12", "", 6840, 2160, 3, "2"},
     {"HIGH_SUMMERSCHL_GRADE7TO12", "", 8445, 2160, 9, "2"}},
    {"C-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", 2580,
     {"ELEM_SUMMERSCHL_RET_7TO9", "", 6840, 2595, 4, "2"}, {"HIGH_SUMMERSCHL_RET_7TO9", "", 8445, 2595, 10, "2"}},
    {"C-4", "Grades 2 - 6 Pupils At Risk of Retention", 3000, {"ELEM_SUMMERSCHL_RET_2TO6", "", 6825, 3000, 5, "2"},
     {"", "unused1", 8445, 3000, 23, "W"}},
    {"C-5", "Grades 2 - 6 Low VESK Score", 3480, {"ELEM_SUMMERSCHL_VESK_2TO6", "", 6825, 3480, 6, "2"},
     {"", "unused3", 8445, 3510, 24, "W"}},
    {"C-6", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", 3900,
     {"ELEM_SUMMERSCHL_7TO8_INT_PGM", "", 6825, 3885, 7, ""}, {"", "unused5", 8445, 3885, 25, "W"}},
    {"C-7", "Total Supplemental Instructional Hours", 4320, {"ELEM_SUPPL_INS_HR_TOT", "", 6840, 4320, 22, "W"},
     {"HIGH_SUPPL_INS_HR_TOT", "", 8445, 4320, 26, "W"}},
};

// The tooltip of C-3 alone ends in a colon that its caption does not have.
QString lineTip(const Line& line)
{
    const QString caption = QString::fromLatin1(line.caption);
    return QLatin1String(line.number) == QLatin1String("C-3") ? caption + QStringLiteral(":") : caption;
}

} // namespace

tv::PageLayout ctlATT_CS_BG_U_2::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlATT_CS_BG_U_2");
    l.canvas = {10080, 5700};
    l.rule = tv::LeaRule::None;
    l.tagDisables = false;
    const QString hoursHeading = QStringLiteral(
        "Supplemental Instructional Hours - Summer School/Before School/After School/Saturday/Intersession");
    QVector<PageField>& f = l.fields;
    // The date and the answer rows must be part of this layout, because the base constructor looks
    // the buttons up by name. Tab order starts at the date with 1, then goes down the Elementary
    // column from 2 to 7 and the High School column from 8 to 10.
    f << PageField::heading(QStringLiteral("lblFieldsH2"),
                            QStringLiteral("Did the charter school cease operation during the current fiscal year?"),
                            {200, 120, 0, 0})
      << PageField::heading(QStringLiteral("lblFieldsH1"), QStringLiteral("Is this Charter School in its First Year of Operation?"),
                            {180, 600, 0, 0})
      << PageField::heading(QStringLiteral("lblFieldsH0"),
                            QStringLiteral("Enter Date (month, day, year) that instruction commenced"), {180, 840, 0, 0})
      << PageField::lineNumber(QStringLiteral("lblFields1_14"), QStringLiteral("A"), {7980, 840, 135, 195})
      << PageField::date(QStringLiteral("Dater"), {8445, 840, 1500, 300}).tabAt(1)
      << questionOptions({8445, 120, 735, 195}, {9240, 120, 615, 195}, {8440, 600, 735, 195}, {9240, 600, 615, 195}, true)
      << PageField::heading(QStringLiteral("lblFieldsH1501"), hoursHeading, {180, 1260, 6315, 480})
             .tip(QStringLiteral("Supplemental Instructional Hours - Summer School / Before School/ After "
                                 "School/Saturday/Intersession"))
      << PageField::columnHeading(QStringLiteral("lblFieldsHE5001"), QStringLiteral("Elementary"), {6840, 1260, 1500, 195})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH5002"), QStringLiteral("High School"), {8445, 1260, 1500, 195});
    // Numbers the labels: the first line gets lblFields1001 and lblFields1_1501, the seventh
    // lblFields1007 and lblFields1_1507.
    int n = 1;
    for (const Line& line : kLines) {
        f << PageField::label(QStringLiteral("lblFields%1").arg(1000 + n), QString::fromLatin1(line.caption),
                              {180, line.top, 0, 0})
                 .tip(lineTip(line))
          << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(1500 + n), QString::fromLatin1(line.number),
                                   {6105, line.top, 600, 300});
        for (const Box* b : {&line.elem, &line.high}) {
            // A cell without a column is left to the constructor, which covers it with a
            // placeholder.
            if (!*b->column)
                continue;
            // Tag "2" marks the boxes that can be typed in. C-6 with its empty Tag and C-7 with
            // "W" start disabled, and the rule in SetLEAType gives no verdict on them.
            const bool open = QLatin1String(b->tag) == QLatin1String("2");
            const bool total = QLatin1String(line.number) == QLatin1String("C-7");
            // The totals of C-7 get 10 where the other boxes get 7, as a sum can be longer than
            // its parts.
            PageField box = PageField::number(QLatin1String(b->column), {b->left, b->top, 1500, 300}, QLatin1String(b->tag),
                                              QString::fromLatin1(PageField::kCountFormat), 0, total ? 10 : 7);
            box.tip(lineTip(line)).tabAt(b->tab);
            if (!open)
                box.disabled();
            f << box;
        }
        ++n;
    }
    return l;
}

ctlATT_CS_BG_U_2::ctlATT_CS_BG_U_2(QWidget* parent) : BlockGrantHoursPage(layout(), parent)
{
    // The hours heading takes two lines in its box.
    if (auto* heading = qobject_cast<QLabel*>(control(QStringLiteral("lblFieldsH1501"))))
        heading->setWordWrap(true);
    for (const Line& line : kLines) {
        if (*line.high.column)
            continue;
        // Uses the count format, so these cells show "0" and not the default "0.00".
        blockgrantpages::addPlaceholder(this, QLatin1String(line.high.placeholder),
                                        {line.high.left, line.high.top, 1500, 300}, QStringLiteral("W"), lineTip(line),
                                        10, QString::fromLatin1(PageField::kCountFormat));
    }
}

void ctlATT_CS_BG_U_2::SetLEAType(const clsGlobalParam& context)
{
    // False for kind 0 too, so the boxes tagged "2" close when no row is shown, whereas the rule
    // of the ADA page leaves its boxes alone in that case.
    const bool hours = gRecordType == tv::blockgrant::kHoursAndDays;
    applyTagRule([hours](const QStringList& elements, QWidget*) -> std::optional<bool> {
        // The whole list is compared, so a Tag with a further element does not match.
        if (elements == QStringList{QStringLiteral("Z")} || elements == QStringList{QStringLiteral("2")})
            return hours;
        return std::nullopt;
    });
    // Kinds 1 and 11 force the first-year answer. For the others the date box follows the answer
    // already chosen, and keeps its state while there is none.
    const bool ada = gRecordType == tv::blockgrant::kResident || gRecordType == tv::blockgrant::kNonResident;
    if (ada) {
        // No first year on an ADA row: choosing No (when it was not chosen) blanks the date. With
        // no row shown (no kind) the question stays as the host left it.
        setOptionYes(false);
        setOptionNo(true);
    } else if (OptionYes()) {
        EnableControl(dateBox());
    } else if (OptionNo()) {
        DisableControl(dateBox());
    }
    // Kept apart from the tag rule, since the answers depend on the kind directly.
    for (QRadioButton* answer : {Opt1, Opt2})
        answer->setEnabled(hours);
    // The cease answer needs both conditions: with kind 2 it is open in period 1 but closed in
    // period 3, while the first-year answer stays open in both.
    for (QRadioButton* answer : {OpDayYes, OpDayNo})
        answer->setEnabled(hours && context.ReportPeriod != 3);
}
