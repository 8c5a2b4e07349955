/*
 * Builds a grid of four lines with an ADA and an expenditure box each, and closes the expenditure
 * boxes outside the Annual period. A table of lines drives the layout, and the tags given there
 * are what SetLEAType later tests. The constructor then adjusts the headings and dollar signs,
 * which it finds by the names the layout gave them.
 */
#include "screens/rocp/ctlSE_ROZER_ROCPH_1.h"

#include "core/clsGlobalParam.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

namespace {

// ADA shows a blank before the parentheses of a negative figure, as the form always has.
const QString kAdaFormat = QStringLiteral("#,##0.00; (#,##0.00)");
const QString kDollarFormat = QStringLiteral("#,##0");

// One line of the grid: its printed number and caption, the columns behind its two boxes, and its
// top position in twips.
struct Line {
    const char* number;
    const char* caption;
    const char* ada;
    const char* expenditure;
    int top;
};

// Tags: "A" marks the Annual-only boxes, "disabled" the totals the calculation fills.
const Line kLines[] = {
    {"A-1", "Visually Handicapped Persons ", "ADA_HADICAPPED_PERSONS", "EXP_HADICAPPED_PERSONS", 1380},
    {"A-2", "Deaf Persons", "ADA_DEAF_PERSONS", "EXP_DEAF_PERSONS", 1800},
    {"A-3", "Orthopedically Handicapped Persons", "ADA_ORTHO_HANDICAP", "EXP_ORTHO_HANDICAP", 2220},
    {"A-4", "Total", "ADA_TOT", "EXP_TOT", 2640},
};

} // namespace

PageLayout ctlSE_ROZER_ROCPH_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlSE_ROZER_ROCPH_1");
    l.canvas = QSize(10800, 3780);
    l.rule = tv::LeaRule::None;
    l.fields = {
        PageField::columnHeading(QStringLiteral("lblFieldsHADA"),
                                 QStringLiteral("Average Daily Attendance  Accumulated in Regular School Year"),
                                 {6345, 60, 1500, 1050}),
        PageField::columnHeading(QStringLiteral("lblFieldsHEXP"),
                                 QStringLiteral("Expenditures for       Program       [Only for Annual]"),
                                 {8445, 60, 1500, 1050}),
        PageField::label(QStringLiteral("lblFieldsEC"), QStringLiteral("[E.C. 41881 and 52315]"), {180, 840, 2040, 195}),
    };
    int index = 0;
    for (const Line& line : kLines) {
        ++index;
        // The first line is placed slightly differently: its caption stands 60 twips higher (1320
        // instead of 1380), and its number, dollar sign and ADA box lie 15 twips further right
        // than on the other lines.
        const bool first = index == 1;
        // The fourth line is the total, so its position in kLines matters: a line added before it
        // would shift the "disabled" tags and the wider digit limits to the wrong row.
        const bool total = index == 4;
        const QString caption = QLatin1String(line.caption);
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + index), caption,
                                         {180, first ? 1320 : line.top, 5805, 300}));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index),
                                              QLatin1String(line.number), {first ? 5640 : 5625, line.top, 600, 300}));
        l.fields.append(PageField::label(QStringLiteral("lblDollar(%1)").arg(index), QStringLiteral("$"),
                                         {first ? 7815 : 7800, line.top, 600, 300}));
        // Totals allow more digits than entries, so any sum the calculation stores can be shown.
        l.fields.append(PageField::number(QLatin1String(line.ada), {first ? 6360 : 6345, line.top, 1500, 300},
                                          total ? QStringLiteral("disabled") : QString(), kAdaFormat, 2,
                                          total ? 10 : 7)
                            .tip(caption.trimmed())
                            .tabAt(index));
        // Tab positions 5 to 8 follow the ADA boxes at 1 to 4, so the Tab key runs down the ADA
        // column before it enters the expenditures. The total carries both tags, "disabled;A".
        l.fields.append(PageField::number(QLatin1String(line.expenditure), {8445, line.top, 1500, 300},
                                          total ? QStringLiteral("disabled;A") : QStringLiteral("A"), kDollarFormat, 0,
                                          total ? 12 : 9)
                            .tip(caption.trimmed())
                            .tabAt(4 + index));
    }
    return l;
}

ctlSE_ROZER_ROCPH_1::ctlSE_ROZER_ROCPH_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // The two column headings wrap in their tall boxes; each "$" stands against its box.
    for (const char* name : {"lblFieldsHADA", "lblFieldsHEXP"}) {
        if (auto* heading = qobject_cast<QLabel*>(control(QLatin1String(name)))) {
            heading->setWordWrap(true);
            heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
    }
    // The bound 4 matches the number of entries in kLines, which gave the labels the names
    // lblDollar(1) to lblDollar(4).
    for (int line = 1; line <= 4; ++line) {
        if (auto* dollar = qobject_cast<QLabel*>(control(QStringLiteral("lblDollar(%1)").arg(line))))
            dollar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void ctlSE_ROZER_ROCPH_1::SetLEAType(const clsGlobalParam& context)
{
    // The period comes from the context passed in. Any period other than 1 or 2 makes the rule
    // below answer nothing for every box.
    const bool interim = context.ReportPeriod == 1 || context.ReportPeriod == 2;
    applyTagRule([interim](const QStringList& elements, QWidget*) -> std::optional<bool> {
        // The code is matched case-sensitively anywhere in the Tag: "disabled" holds no "A".
        if (interim && elements.join(QLatin1Char(';')).contains(QLatin1Char('A')))
            return false;
        // No answer leaves the box as it is. In P-1 the tags "A" and "disabled;A" are turned off
        // above, while an empty tag or a plain "disabled" ends up here.
        return std::nullopt;
    });
    // Runs in every period, since the captions depend on the report year and not on the tag rule.
    applyCaptionTokens(context.ReportYear);
}
