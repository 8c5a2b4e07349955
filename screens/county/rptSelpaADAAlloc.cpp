/*
 * Prints one block per row from a static table of five lines. The shared entry-form report lays
 * the lines out first; the constructor then pushes them down and places an identification line and
 * a rule in the space gained. The three fields of that line are not in the table, so boundFields
 * puts them in front of the table's own.
 */
#include "screens/county/rptSelpaADAAlloc.h"

using namespace tv::report;

namespace {

const char* const kAda = "#,##0.00;(#,##0.00)";

} // namespace

const EntryReportForm& rptSelpaADAAlloc::form()
{
    static const EntryReportForm declared{
        QStringLiteral("rptSelpaADAAlloc"),
        {},
        {
            {"A-1", "Attendance COE", {{EntryCell::Value, "AttCOE"}}, kAda},
            {"A-2", "Attendance County Operated Programs COE", {{EntryCell::Value, "AttCOEOP"}}, kAda},
            {"A-3", "Attendance COE allocated to this SELPA", {{EntryCell::Value, "DistADA"}}, kAda},
            {"A-4", "Attendance County Operated COE allocated to this SELPA", {{EntryCell::Value, "ADAAdjust"}}, kAda},
            {"A-5", "Total", {{EntryCell::Value, "Total"}}, kAda},
        },
        {},
    };
    return declared;
}

QStringList rptSelpaADAAlloc::boundFields()
{
    // These names must match the fields the constructor adds by hand, in the order they print from
    // left to right.
    return QStringList{QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID"),
                       QStringLiteral("ResSchoolDistName")} +
           EntryFormReport::boundFields(form());
}

rptSelpaADAAlloc::rptSelpaADAAlloc() : EntryFormReport(form())
{
    // The SELPA line and a rule under it stand above the lines of each block.
    constexpr int top = 120;
    constexpr int ruleTop = top + 300;
    // With top at 120 the rule starts at 420 and the head takes 520 twips, so a control laid out
    // at 0 moves to 520.
    constexpr int headHeight = ruleTop + 100;
    Section& block = section(QStringLiteral("Section3"));
    // Shift the existing lines before adding the head's own controls; done afterwards, the loop
    // would move those down as well.
    for (ReportControl& control : block.controls())
        control.geometry.translate(0, headHeight);
    // The block grows by the same amount as the shift, so the last line keeps its room at the
    // bottom.
    block.height += headHeight;
    block.setKeepTogether();
    const int w = entryReportWidth(*this);
    block.addLabel(QStringLiteral("Item3"), {0, top, 900, 240}, QStringLiteral("SELPA")).bold();
    block.addField(QStringLiteral("txtRES_SCHOOL_DISTRICT_ID"), {960, top, 900, 240},
                   QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("00"))
        .bold()
        .right();
    block.addField(QStringLiteral("txtSCHOOL_ID"), {1980, top, 1200, 240}, QStringLiteral("SCHOOL_ID"),
                   QStringLiteral("0000000"))
        .bold()
        .right();
    // The name takes whatever width is left to the right of 3360.
    block.addField(QStringLiteral("txtResSchoolDistName"), {3360, top, w - 3360, 240},
                   QStringLiteral("ResSchoolDistName"))
        .bold();
    block.addRect(QStringLiteral("Shape4"), {0, ruleTop, w, 40}, Qt::black, QColor());
}
