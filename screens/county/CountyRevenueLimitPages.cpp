/*
 * Builds three entry pages as lists of placed fields and decides which of their boxes are open.
 * Each constructor hands its own static layout() to tv::EntryPage, so a layout is complete before
 * the page object exists and cannot draw on members. SetLEAType works later on the finished
 * controls: page 1 finds its box by the name given in the layout, page 2 goes by the tags given
 * there. Renaming a field or changing a tag in a layout therefore also changes which rule reaches
 * it.
 */
#include "screens/county/CountyRevenueLimitPages.h"

#include "core/clsGlobalParam.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

namespace {

// Goes together with 0 decimals in the number() calls, so what is shown and what can be typed
// agree; A-1 has its own two-decimal format instead.
const QString kWholeFormat = QStringLiteral("#,##0");

// A line's caption: regular, carrying the box's tool tip.
PageField caption(int index, const QString& text, const QRect& twips, const QString& tip)
{
    return PageField::label(QStringLiteral("lblFields(%1)").arg(index), text, twips).tip(tip);
}

// The three helpers number their names separately, so lblFields(0), lblFields1(0) and
// lblFieldsH(0) can stand on one page without clashing; an index must be unique only within its
// own family.
PageField code(int index, const QString& text, const QRect& twips)
{
    return PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(index), text, twips);
}

// The index matters beyond uniqueness on page 2, whose constructor looks up lblFieldsH(1) by name.
PageField heading(int index, const QString& text, const QRect& twips)
{
    return PageField::heading(QStringLiteral("lblFieldsH(%1)").arg(index), text, twips);
}

} // namespace

// ---- page 1

PageLayout ctlCountyRevenueLimitFormO_1::layout()
{
    const QString a1 = QStringLiteral("Number of Elementary Classes");
    const QString a2 = QStringLiteral("PELRA COE Community School Enrollment, October Prior Year");
    const QString a3 = QStringLiteral("PELRA Marbrook County High School For the Arts Enrollment, Community School "
                                      "Enrollment, October Prior Year");
    PageLayout l;
    l.name = QStringLiteral("ctlCountyRevenueLimitFormO_1");
    l.canvas = QSize(10800, 2460);
    l.rule = tv::LeaRule::None;
    const QString a1Tip = a1 + QLatin1Char(':');
    const QString a2Tip = a2 + QLatin1Char(':');
    // Rectangles are left, top, width, height, and the parts of a line abut: on A-1 the code ends
    // at 6100 + 600 = 6700, the narrow strip at 6700 + 120 = 6820, where the box starts. A-3 has
    // no strip but keeps its 120 twips free, from 6705 to 6825.
    l.fields = {
        heading(0, QStringLiteral("Opportunity School"), {120, 240, 0, 0}),
        caption(0, a1, {120, 540, 5800, 300}, a1Tip),
        code(0, QStringLiteral("A-1"), {6100, 540, 600, 300}),
        PageField::lineNumber(QStringLiteral("lblFields2(0)"), QString(), {6700, 540, 120, 300}),
        PageField::number(QStringLiteral("NumberOfElementaryClass"), {6820, 540, 1500, 300}, QString(),
                          QStringLiteral("#,##0.00"), 2, 7)
            .tip(a1Tip)
            .tabAt(1),
        heading(1, QStringLiteral("Supplemental Instructions"), {120, 960, 0, 0}),
        caption(1, a2, {120, 1380, 4440, 300}, a2Tip),
        code(1, QStringLiteral("A-2"), {6100, 1380, 600, 300}),
        PageField::lineNumber(QStringLiteral("lblFields2(1)"), QString(), {6700, 1380, 120, 300}),
        PageField::number(QStringLiteral("PELRACOE"), {6820, 1380, 1500, 300}, QString(), kWholeFormat, 0, 7)
            .tip(a2Tip)
            .tabAt(2),
        // The caption wraps onto two lines; its tip is the caption itself, without a colon.
        caption(2, a3, {120, 1800, 5520, 435}, a3),
        code(2, QStringLiteral("A-3"), {6105, 1800, 600, 300}),
        PageField::number(QStringLiteral("MbPELRACOE"), {6825, 1800, 1500, 300}, QString(), kWholeFormat, 0, 7)
            .tip(a3)
            .tabAt(3),
    };
    return l;
}

ctlCountyRevenueLimitFormO_1::ctlCountyRevenueLimitFormO_1(QWidget* parent) : tv::EntryPage(layout(), parent) {}

void ctlCountyRevenueLimitFormO_1::SetLEAType(const clsGlobalParam&)
{
    // Sets the box both ways, so a repeated call after a change of county closes it again. The
    // name must stay the one used in layout().
    setFieldEnabled(QStringLiteral("MbPELRACOE"), gGlobalParam.CountyID == kMarbrookCounty);
}

// ---- page 2

PageLayout ctlCountyRevenueLimitFormO_2::layout()
{
    // One row yields a caption, a line code, an optional dollar sign and a box. The texts are read
    // as Latin-1, so a character outside that set would come out wrong.
    struct Line {
        const char* code;
        const char* column;
        const char* caption;
        const char* tip;  // null: the caption
        int top;
        // Digits allowed before the point, passed on as the last argument of number().
        int digits;
        const char* tag;
        bool dollar;
    };
    // Row order is page order: the position gives the index in the field names and the tab stop,
    // so moving a row renames its caption and code.
    static const Line lines[] = {
        {"B-1", "ReceiptsCountyBoardSupervisors", "Receipts from County Board of Supervisors [E.C. 1510]",
         "Receipts from County Board of Supervisors [E.C. 1510]:", 900, 10, "", true},
        {"B-2", "FederalCategoricalAidOtherThanSpecialEducation",
         "Federal Categorical Aid other than Special Education",
         "Federal Categorical Aid other than Special Education:", 1380, 10, "", true},
        // The column counts schools although its name says amount.
        {"B-3", "ApprovedWaiverAmount", "Number of Community Day Schools in the County", nullptr, 2400, 10, "", false},
        {"B-4", "DaysofOperation", "Sum of Days of Operation for all Community Day Schools in the County", nullptr, 3000,
         7, "A", false},
        {"B-5", "AppPgmCapHrs", "Apprenticeship Program Approved Hours", nullptr, 3720, 7, "", false},
    };
    PageLayout l;
    l.name = QStringLiteral("ctlCountyRevenueLimitFormO_2");
    l.canvas = QSize(10800, 5100);
    l.rule = tv::LeaRule::None;
    l.fields = {
        heading(0, QStringLiteral("Taxes"), {180, 540, 0, 0}),
        heading(1,
                QStringLiteral("Community Day School Waiver (Only for county offices with fewer than 2,501 ADA, and only "
                               "if the SPI has approved a Community Day School Waiver)"),
                {180, 1740, 5715, 660}),
        heading(2, QStringLiteral("Apprentice Program"), {180, 3360, 0, 0}),
    };
    // Two counters, because only some rows have a dollar sign: B-1 and B-2 get lblFields2(0) and
    // lblFields2(1), while index runs on through B-5.
    int index = 0;
    int dollars = 0;
    for (const Line& line : lines) {
        const QString text = QLatin1String(line.caption);
        // The null test must come first; a row without a tip, such as B-3, shows its caption as
        // the tip, with no colon added.
        const QString tip = line.tip ? QLatin1String(line.tip) : text;
        l.fields.append(caption(index, text, {180, line.top, 5865, 300}, tip));
        l.fields.append(code(index, QLatin1String(line.code), {6105, line.top, 600, 300}));
        if (line.dollar)
            l.fields.append(PageField::lineNumber(QStringLiteral("lblFields2(%1)").arg(dollars++), QStringLiteral("$"),
                                                  {6705, line.top, 120, 300}));
        // The box takes the column's name, and tab stops start at 1, so B-1 has 1 and B-5 has 5.
        l.fields.append(PageField::number(QLatin1String(line.column), {6825, line.top, 1500, 300},
                                          QLatin1String(line.tag), kWholeFormat, 0, line.digits)
                            .tip(tip)
                            .tabAt(index + 1));
        ++index;
    }
    return l;
}

// The heading can be looked up only once the base constructor has made the controls. If the name
// is not found or is not a QLabel, the cast gives null and the wrap is skipped.
ctlCountyRevenueLimitFormO_2::ctlCountyRevenueLimitFormO_2(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // The waiver head is two lines in its box.
    if (auto* head = qobject_cast<QLabel*>(control(QStringLiteral("lblFieldsH(1)"))))
        head->setWordWrap(true);
}

void ctlCountyRevenueLimitFormO_2::SetLEAType(const clsGlobalParam& context, bool flag)
{
    // Two rules by the letters of the Tag, in this order: "A" opens in Annual only, "S" closes
    // while the flag is set. No control here carries an "S"; the rule is kept as the page has it.
    applyTagRule([&](const QStringList& elements, QWidget*) -> std::optional<bool> {
        // Joining the elements turns the test into a case-sensitive search for a letter anywhere
        // in the tag, so a new tag on this page that merely contains a capital A or S falls under
        // these rules too.
        const QString tag = elements.join(QLatin1Char(';'));
        // Stays empty for a tag with neither letter, which is how the rule says it has no opinion
        // on that control.
        std::optional<bool> decision;
        if (tag.contains(QLatin1Char('A')))
            decision = context.ReportPeriod == 3;
        // Comes second so that it overrides the first rule: a tag with both letters in period 3 is
        // first opened, then closed if the flag is set.
        if (tag.contains(QLatin1Char('S')))
            decision = !flag;
        return decision;
    });
}

// ---- page 3

PageLayout ctlCountyRevenueLimitFormO_3::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlCountyRevenueLimitFormO_3");
    l.canvas = QSize(10800, 1200);
    l.rule = tv::LeaRule::None;
    l.fields = {
        PageField::label(QStringLiteral("lblNotAvailable"), QLatin1String(kNotAvailable), {180, 540, 9000, 300}),
    };
    return l;
}

ctlCountyRevenueLimitFormO_3::ctlCountyRevenueLimitFormO_3(QWidget* parent) : tv::EntryPage(layout(), parent) {}
