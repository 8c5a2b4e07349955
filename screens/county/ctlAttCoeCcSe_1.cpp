/*
 * Builds the ADA page from one table of rows: layout() turns each row into a caption, a line code
 * and two number boxes, while lineColumns() and blockedColumns() read their column names from the
 * same rows. The constructor hands the layout to EntryPage. Whether a column is closed is kept in
 * two flags: each setter stores its flag and applies it to the blockable boxes, and SetLEAType
 * applies both again after the base call. The last row is the total and is told apart by its
 * position.
 */
#include "screens/county/ctlAttCoeCcSe_1.h"

#include "shell/ResidenceHeader.h"

using tv::PageField;
using tv::PageLayout;

namespace {

struct Line {
    // Caption, code and boxes have tops of their own because they do not line up on every row: A-1
    // has its caption at 1740 but its code and boxes at 1620, while A-5 has all four at 3480.
    int captionTop;
    int codeTop;
    int elemTop;
    int highTop;
    int captionWidth;
    int captionHeight;
    const char* caption;
    const char* tip;  // the boxes' tip and the caption's; null: the caption
    const char* elem;
    const char* high;
    bool blockable;   // closed with its column
};

// The names as the table spells them (A-1 "...Elemantary").
const Line kLines[] = {
    {1740, 1620, 1620, 1620, 5900, 420,
     "County Community Schools [E.C. 1981(a) and (b); 1981 (c)(1), (2) and (3)]", nullptr,
     "CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh", true},
    {2190, 2064, 2040, 2064, 5900, 420, "Special Day Class", "Special Day Class:", "SpecialDayClassElementary",
     "SpecialDayClassHigh", true},
    {2625, 2505, 2505, 2505, 5900, 420, "Special Day Class Extended Year", "Special Day Class Extended Year:",
     "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh", true},
    {3120, 3000, 3000, 3000, 5900, 420, "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", nullptr,
     "SpEdNpNs56366Elem", "SpEdNpNs56366High", false},
    {3480, 3480, 3480, 3480, 5900, 420,
     "Special Ed - Extended Year - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", nullptr,
     "SpEdExtYr56366Elem", "SpEdExtYr56366High", false},
    {4035, 4035, 4035, 4035, 5900, 420,
     "Special Ed - Non-Public Schools / Licensed Children's Institution [E.C. 56836.16]", nullptr,
     "NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh", true},
    {4470, 4470, 4470, 4470, 5900, 480,
     "Special Ed - Non-Public Schools / Licensed Children's Institution Extended Year    [E.C. 56836.16]", nullptr,
     "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended",
     "NonPublicSchoolsLicensedChildrenInstitutionHighExtended", true},
    {5040, 5040, 5040, 5040, 5900, 300, "Total ADA", nullptr, "TotalADAElementary", "TotalADAHigh", false},
};

constexpr int kLineCount = int(sizeof(kLines) / sizeof(kLines[0]));
// The total is found by position, so its row must stay last. With eight rows this is 7; a row
// added after it would be built as the grey total, and the real total as an entry line.
constexpr int kTotal = kLineCount - 1;
const char* const kFormat = "#,##0.00; (#,##0.00)";

} // namespace

PageLayout ctlAttCoeCcSe_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlAttCoeCcSe_1");
    l.canvas = QSize(10200, 5580);
    l.rule = tv::LeaRule::None;
    // A five-digit district code, bold, needs some 600 twips: the codes start left of the line
    // codes, a blank clear of the names.
    tv::ResidenceHeader header{{240, 360, 2900, 240}, {240, 720, 2900, 240}, 5985, 6840};
    // This assignment replaces the whole list, so it has to come before the appends below.
    l.fields = header.fields();
    // The headings centred over their boxes, wide enough for the bold font.
    l.fields.append(PageField::columnHeading(QStringLiteral("lblFieldsHE(0)"), QStringLiteral("Elementary"),
                                             {6825, 1260, 1500, 300}));
    l.fields.append(PageField::columnHeading(QStringLiteral("lblFieldsHH(0)"), QStringLiteral("High School"),
                                             {8445, 1260, 1500, 300}));
    for (int i = 0; i < kLineCount; ++i) {
        const Line& line = kLines[i];
        const bool total = i == kTotal;
        const QString caption = QLatin1String(line.caption);
        const QString tip = line.tip ? QLatin1String(line.tip) : caption;
        // The totals' boxes say "Total ADA:", their caption the caption alone.
        const QString boxTip = total ? QStringLiteral("Total ADA:") : tip;
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(i), caption,
                                         {180, line.captionTop, line.captionWidth, line.captionHeight})
                            .tip(tip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(i),
                                              QStringLiteral("A-%1").arg(i + 1), {6105, line.codeTop, 600, 300}));
        // Entry boxes take 7 digits before the point; the totals 9, grey and never enabled.
        const int digits = total ? 9 : 7;
        PageField elem = PageField::number(QLatin1String(line.elem), {6825, line.elemTop, 1500, 300},
                                           total ? QStringLiteral("disabled") : QStringLiteral("elem"),
                                           QLatin1String(kFormat), 2, digits);
        PageField high = PageField::number(QLatin1String(line.high), {8445, line.highTop, 1500, 300},
                                           total ? QStringLiteral("disabled") : QStringLiteral("high"),
                                           QLatin1String(kFormat), 2, digits);
        // Entry boxes get 1 to 7 down the Elementary column and 8 to 14 down the High School one:
        // A-3 (i = 2) has 3 and 10. The 8 counts on seven entry rows; with one more, both columns
        // would use 8. The totals' 40 and 41 lie past both runs.
        elem.tip(boxTip).tabAt(total ? 40 : 1 + i);
        high.tip(boxTip).tabAt(total ? 41 : 8 + i);
        if (total) {
            elem.disabled();
            high.disabled();
        }
        l.fields.append(elem);
        l.fields.append(high);
    }
    return l;
}

// Index i is the Elementary column of row i and i + 8 the High School one, so A-2 is at 1 and 9.
// The totals are included, at 7 and 15.
QStringList ctlAttCoeCcSe_1::lineColumns()
{
    QStringList elem;
    QStringList high;
    for (const Line& line : kLines) {
        elem << QLatin1String(line.elem);
        high << QLatin1String(line.high);
    }
    return elem + high;
}

QStringList ctlAttCoeCcSe_1::blockedColumns(bool highSchool)
{
    QStringList out;
    for (const Line& line : kLines)
        if (line.blockable)
            out << QLatin1String(highSchool ? line.high : line.elem);
    return out;
}

ctlAttCoeCcSe_1::ctlAttCoeCcSe_1(QWidget* parent) : tv::EntryPage(layout(), parent) {}

// The flag is stored before the boxes change, so that SetLEAType can apply it again later. Passing
// false enables the five blockable boxes.
void ctlAttCoeCcSe_1::setElementaryBlocked(bool blocked)
{
    m_elementaryBlocked = blocked;
    for (const QString& column : blockedColumns(false))
        setFieldEnabled(column, !blocked);
}

void ctlAttCoeCcSe_1::setHighSchoolBlocked(bool blocked)
{
    m_highSchoolBlocked = blocked;
    for (const QString& column : blockedColumns(true))
        setFieldEnabled(column, !blocked);
}

// The base call has to come first: it may change which boxes are enabled, and the stored flags
// must have the last word on the blockable ones. Both setters also run while their flags are
// false.
void ctlAttCoeCcSe_1::SetLEAType(const clsGlobalParam& context)
{
    tv::EntryPage::SetLEAType(context);
    setElementaryBlocked(m_elementaryBlocked);
    setHighSchoolBlocked(m_highSchoolBlocked);
}
