/*
 * Builds page B with lines B-1 to B-6 and decides by itself which of them are open. layout() sets
 * the starting state, with the Elementary column and the adult total disabled, and SetLEAType then
 * changes single boxes from the county and the ROC/P flag in the context. Until SetLEAType has
 * run, the High School boxes of B-1, B-3 and B-5 stand open, so the host has to call it before the
 * state of the page is right.
 */
#include "screens/county/ctlAttCoe_2.h"

#include "core/clsGlobalParam.h"

using tv::PageField;
using tv::PageLayout;

namespace {

const QString kAdaFormat = QStringLiteral("#,##0.00; (#,##0.00)");

struct Line {
    const char* number;
    int top;
    const char* caption;
    const char* elementary;
    const char* high;
};

const Line kLines[] = {
    {"B-1", 780, "Regional Occupational Centers/Programs [E.C. 52314.5]", "ROCPElementary", "ROCPHigh"},
    {"B-2", 1680, "Adults in Correctional Facilities [E.C. 1909]", "AdultsCorrectionalFacilitiesElementary",
     "AdultsCorrectionalFacilitiesHigh"},
    {"B-3", 2100, "Handicapped Adults [E.C. 52570]", "HandicappedAdultsElementary", "HandicappedAdultsHigh"},
    {"B-4", 2520, "Adults [E.C. 52616.21]", "AdultsElementary", "AdultsHigh"},
    {"B-5", 3420, "ROC/P ADA included in line B-1", "ADAIncludedROCPElementary", "ADAIncludedROCPHigh"},
    {"B-6", 3840, "Adults ADA included in line B-4", "ADAIncludedAdultsElementary", "ADAIncludedAdultsHigh"},
};

} // namespace

PageLayout ctlAttCoe_2::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlAttCoe_2");
    // Leaves room under B-6, whose boxes end at 4140; the last heading, at 2940 and 405 high, ends
    // at 3345, just above B-5 at 3420.
    l.canvas = QSize(10800, 4785);
    l.frameTop = 120;
    // The page's own rule decides; the Tags are not read.
    l.rule = tv::LeaRule::None;
    const QString rocpHeading = QStringLiteral("Regional Occupational Centers/Programs (Use divisors 85/135/175)");
    l.fields = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336}),
        PageField::heading(QStringLiteral("lblFields"), rocpHeading, {180, 420, 6500, 240}).tip(rocpHeading),
        PageField::heading(QStringLiteral("lblFieldsH(1)"), QStringLiteral("Adult Education (Use divisors 85/135/175)"),
                           {180, 1260, 6500, 240}),
        PageField::heading(QStringLiteral("lblFieldsH(2)"),
                           QStringLiteral("ADA for Students in ArvWORKS [E.C. 331175]        (Use divisors 85/135/175) "),
                           {180, 2940, 7800, 405}),
    };
    const int count = int(std::size(kLines));
    for (int i = 0; i < count; ++i) {
        const Line& line = kLines[i];
        const QString caption = QLatin1String(line.caption);
        // B-1 has slightly different positions: its code is narrower and starts at 6255, and its
        // boxes stand 5 units further right. This goes by position, so B-1 must stay the first
        // row.
        const bool first = i == 0;
        l.fields.append(
            PageField::label(QStringLiteral("lblFields(%1)").arg(i), caption, {180, line.top, 5800, 300}).tip(caption));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(i), QLatin1String(line.number),
                                              {first ? 6255 : 6100, line.top, first ? 300 : 600, 300}));
        // Every Elementary box starts closed, yet keeps its tab index 1 to 6. The B-3 box needs
        // it, since SetLEAType can open that one.
        l.fields.append(PageField::number(QLatin1String(line.elementary), {first ? 6825 : 6820, line.top, 1500, 300},
                                          QStringLiteral("elem;disabled"), kAdaFormat)
                            .tip(caption)
                            .tabAt(i + 1)
                            .disabled());
        // The High School boxes follow with 7 to 12. The adult total is found by its column name
        // and not by its index, so moving the row does not open it by mistake.
        PageField high = PageField::number(QLatin1String(line.high), {first ? 8445 : 8440, line.top, 1500, 300},
                                           QStringLiteral("high"), kAdaFormat)
                             .tip(caption)
                             .tabAt(count + i + 1);
        // The adult-education total: written by the host, never typed.
        if (QLatin1String(line.high) == QLatin1String("AdultsHigh"))
            high.disabled();
        l.fields.append(high);
    }
    return l;
}

ctlAttCoe_2::ctlAttCoe_2(QWidget* parent) : tv::EntryPage(layout(), parent) {}

// Static and free of page state, so other code can ask the same question without a page.
bool ctlAttCoe_2::handicappedAdultsCounty(int countyId)
{
    return countyId == 11 || countyId == 14 || countyId == 44;
}

// The base version is not called.
void ctlAttCoe_2::SetLEAType(const clsGlobalParam& context)
{
    // A blocked ROC/P never opens again on this page.
    if (context.AttCoeBlockRocp) {
        // layout() has already disabled the two Elementary boxes; the High School ones are what
        // this newly closes.
        for (const char* column : {"ROCPElementary", "ROCPHigh", "ADAIncludedROCPElementary", "ADAIncludedROCPHigh"})
            setFieldEnabled(QLatin1String(column), false);
    }
    // Set on each call in both directions, unlike ROC/P above: a context with county 14 enables
    // both boxes, a later one with county 19 disables them again. This also overrides the disabled
    // start of the Elementary box.
    const bool handicapped = handicappedAdultsCounty(context.CountyID);
    setFieldEnabled(QStringLiteral("HandicappedAdultsElementary"), handicapped);
    setFieldEnabled(QStringLiteral("HandicappedAdultsHigh"), handicapped);
}
