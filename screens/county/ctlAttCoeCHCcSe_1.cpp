/*
 * Lays out a page of two residence lines and sixteen attendance lines, each with an elementary and
 * a high school box. One table drives the layout and both column lists, so a renamed column
 * changes in all of them at once. The last two rows are totals, recognised by position alone
 * through isTotal(), which decides their tag, digits, label tip and disabled state. Several
 * numbers in the code rest on there being sixteen rows with the totals at the end.
 */
#include "screens/county/ctlAttCoeCHCcSe_1.h"

#include "shell/ResidenceHeader.h"

using tv::PageField;
using tv::PageLayout;

namespace {

struct Line {
    int top;           // the boxes, the line number and the caption
    // 300 or 435 in the table, the larger height going to the longer captions.
    int captionHeight;
    const char* caption;
    const char* tip;   // the boxes' tip; null: the caption
    // The two names serve both as the boxes' names and as the entries of the column lists.
    const char* elem;
    const char* high;
};

// The names as the table spells them (A-1 and A-2 "...Elemantary", A-14 "ClassNPSLCI...").
const Line kLines[] = {
    {1380, 435,
     "County Community Schools                                                                        "
     "[E.C. 1981(a); 1981(b)-SARB-referred; 1981(c)(1), (2) and (3)]",
     nullptr, "CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh"},
    {2025, 300, "Classroom-based ADA included in line A-1", nullptr, "ClassCountyCommunitySchoolsElemantary",
     "ClassCountyCommunitySchoolsHigh"},
    {2445, 300, "Special Day Class", "Special Day Class:", "SpecialDayClassElementary", "SpecialDayClassHigh"},
    {2850, 300, "Classroom-based ADA included in line A-3", nullptr, "ClassSpecialDayClassElementary",
     "ClassSpecialDayClassHigh"},
    {3240, 300, "Special Day Class Extended Year", "Special Day Class Extended Year:",
     "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh"},
    {3645, 300, "Classroom-based ADA included in line A-5", nullptr, "ClassSpecialDayClassExtendedYearElementary",
     "ClassSpecialDayClassExtendedYearHigh"},
    {4200, 435, "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", nullptr, "SpEdNpNs56366Elem",
     "SpEdNpNs56366High"},
    {4680, 300, "Classroom-based ADA included in line A-7", nullptr, "ClassSpEdNpNs56366Elem", "ClassSpEdNpNs56366High"},
    {5160, 435, "Special Ed - Extended Year - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", nullptr,
     "SpEdExtYr56366Elem", "SpEdExtYr56366High"},
    {5640, 300, "Classroom-based ADA included in line A-9", nullptr, "ClassSpEdExtYr56366Elem", "ClassSpEdExtYr56366High"},
    {6120, 435, "Special Ed - Non-Public Schools / Licensed Children's Institution [E.C. 56836.16]", nullptr,
     "NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh"},
    {6525, 300, "Classroom-based ADA included in line A-11", nullptr,
     "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary", "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh"},
    {7080, 435, "Special Ed - Non-Public Schools / Licensed Children's Institution Extended Year  [E.C. 56836.16]",
     nullptr, "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended",
     "NonPublicSchoolsLicensedChildrenInstitutionHighExtended"},
    {7560, 300, "Classroom-based ADA included in line A-13", nullptr, "ClassNPSLCIElementaryExtended",
     "ClassNPSLCIHighExtended"},
    {8235, 300, "Total ADA", "Total ADA:", "TotalADAElementary", "TotalADAHigh"},
    {8640, 300, "Classroom-based Total ADA", nullptr, "ClassTotalADAElementary", "ClassTotalADAHigh"},
};

// Follows the table by itself, unlike the 14 in isTotal() and the 17 in the high school tab stops,
// which have to be changed by hand when a row is added.
constexpr int kLineCount = int(sizeof(kLines) / sizeof(kLines[0]));
const char* const kFormat = "#,##0.00; (#,##0.00)";

// The index counts from 0, so 14 and 15 are lines A-15 and A-16. A row inserted above them would
// make the last entry line count as a total unless the limit moves too.
bool isTotal(int index)
{
    return index >= 14;
}

} // namespace

PageLayout ctlAttCoeCHCcSe_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlAttCoeCHCcSe_1");
    l.canvas = QSize(10200, 8940);
    l.rule = tv::LeaRule::None;
    // A five-digit district code, bold, needs some 600 twips: the codes start left of the line
    // codes, a blank clear of the names.
    tv::ResidenceHeader header{{120, 360, 2900, 240}, {120, 720, 2900, 240}, 5985, 6840};
    header.countyCaptionName = QStringLiteral("lblFieldsHE(0)");
    header.districtCaptionName = QStringLiteral("lblFieldsHH(0)");
    l.fields = header.fields();
    // The headings have the left edge and width of the boxes below them, 6765 and 8385 by 1500;
    // moving a column means changing both places.
    l.fields.append(PageField::columnHeading(QStringLiteral("lblFieldsHE(5001)"), QStringLiteral("Elementary"),
                                             {6765, 1020, 1500, 300}));
    l.fields.append(PageField::columnHeading(QStringLiteral("lblFieldsHH(5002)"), QStringLiteral("High School"),
                                             {8385, 1020, 1500, 300}));
    for (int i = 0; i < kLineCount; ++i) {
        const Line& line = kLines[i];
        const QString caption = QLatin1String(line.caption);
        // Most rows with a null tip show their caption unchanged; the rows with a tip of their own
        // differ from the caption just by the colon.
        const QString boxTip = line.tip ? QLatin1String(line.tip) : caption;
        // The caption label shows the line's caption, the ones with the boxes' colon.
        const QString captionTip = isTotal(i) ? caption : boxTip;
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1001 + i), caption,
                                         {120, line.top, 5145, line.captionHeight})
                            .tip(captionTip));
        // Field numbers start at 1501 and the printed code at 1: i = 0 is lblFields1(1501) with
        // the text "A-1".
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1501 + i),
                                              QStringLiteral("A-%1").arg(i + 1), {6045, line.top, 600, 300}));
        // Entry boxes take 7 digits before the point; the totals 9, grey and never enabled.
        const int digits = isTotal(i) ? 9 : 7;
        PageField elem = PageField::number(QLatin1String(line.elem), {6765, line.top, 1500, 300},
                                           isTotal(i) ? QStringLiteral("disabled") : QStringLiteral("elem"),
                                           QLatin1String(kFormat), 2, digits);
        PageField high = PageField::number(QLatin1String(line.high), {8385, line.top, 1500, 300},
                                           isTotal(i) ? QStringLiteral("disabled") : QStringLiteral("high"),
                                           QLatin1String(kFormat), 2, digits);
        // The tab order runs down the elementary column first, stops 1 to 16, and then down the
        // high school column, 17 to 32; A-1 thus has stops 1 and 17.
        elem.tip(boxTip).tabAt(1 + i);
        high.tip(boxTip).tabAt(17 + i);
        // The tag alone is not relied on: the totals are marked disabled on the field as well.
        // This has to happen before the append below, which stores each field as it stands at that
        // moment.
        if (isTotal(i)) {
            elem.disabled();
            high.disabled();
        }
        l.fields.append(elem);
        l.fields.append(high);
    }
    return l;
}

// All sixteen elementary columns, then all sixteen high school ones, in the tab order of the
// boxes. The partner of entry i is therefore entry i + 16, and the totals are included at 14, 15,
// 30 and 31.
QStringList ctlAttCoeCHCcSe_1::lineColumns()
{
    QStringList elem;
    QStringList high;
    for (const Line& line : kLines) {
        elem << QLatin1String(line.elem);
        high << QLatin1String(line.high);
    }
    return elem + high;
}

// Ordered by line here, not by column: TotalADAElementary, TotalADAHigh, ClassTotalADAElementary,
// ClassTotalADAHigh. A caller cannot pair these by the offset that lineColumns() allows.
QStringList ctlAttCoeCHCcSe_1::totalColumns()
{
    QStringList out;
    for (int i = 0; i < kLineCount; ++i)
        if (isTotal(i))
            out << QLatin1String(kLines[i].elem) << QLatin1String(kLines[i].high);
    return out;
}

ctlAttCoeCHCcSe_1::ctlAttCoeCHCcSe_1(QWidget* parent) : tv::EntryPage(layout(), parent) {}
