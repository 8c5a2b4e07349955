/*
 * Describes a page of three amount lines under the shared residence header and passes the
 * residence on to that header. The layout turns each table row into a caption, a line number, a
 * dollar sign and a number box. It is static because it is built before the base constructor runs,
 * when nothing of the object can be used yet.
 */
#include "screens/tax/ctlTaxMisc_1.h"

#include "screens/tax/TaxResidence.h"

using tv::PageField;
using tv::PageLayout;

namespace {

struct Line {
    const char* number;
    // Becomes the name of the number box, so another spelling here gives the control another name.
    const char* column;
    const char* caption;
    int top;
    const char* tag;
};

const Line kLines[] = {
    {"A-1", "RoyaltiesBonuses", "Royalties and Bonuses", 1140, ""},
    {"A-2", "FederalStateCountyLieuofTaxe", "Federal, State, County, or Local Payments in Lieu of Taxes", 1560, ""},
    {"A-3", "Total", "Total", 2040, "disabled"},
};

} // namespace

PageLayout ctlTaxMisc_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlTaxMisc_1");
    l.canvas = QSize(10800, 3060);
    l.rule = tv::LeaRule::Words;
    l.fields = tv::tax::residenceHeader(240, 600, 6435, 7335);
    // Counting from 1 gives line A-1 the names lblFields(1001), lblFields1(1501) and
    // lblFields2(1501).
    int index = 1;
    for (const Line& line : kLines) {
        const QString caption = QLatin1String(line.caption);
        const QString boxTip = caption + QLatin1Char(':');
        const bool total = QLatin1String(line.column) == QLatin1String("Total");
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + index), caption,
                                         {180, line.top, 0, 0})
                            .tip(total ? caption : boxTip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index),
                                              QLatin1String(line.number), {6855, line.top, 300, 195}));
        // The dollar sign ends where the box begins: 7305 + 120 = 7425.
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields2(%1)").arg(1500 + index), QStringLiteral("$"),
                                              {7305, line.top, 120, 195}));
        l.fields.append(PageField::number(QLatin1String(line.column), {7425, line.top, 1500, 300},
                                          QLatin1String(line.tag), QStringLiteral("#,##0"), 0, 11)
                            .tip(boxTip));
        ++index;
    }
    return l;
}

ctlTaxMisc_1::ctlTaxMisc_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}

void ctlTaxMisc_1::setResidence(const QString& countyId, const QString& districtId, int reportYear)
{
    tv::tax::showResidence(*this, countyId, districtId, reportYear);
}
