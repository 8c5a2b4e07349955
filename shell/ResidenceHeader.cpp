/*
 * Lists the captions and the still empty labels of the county and district lines as page fields,
 * from the positions a page has set in the struct.
 */
#include "shell/ResidenceHeader.h"

namespace tv {

QVector<PageField> ResidenceHeader::fields() const
{
    // The code and name labels take only the top of their caption, so moving a caption's rectangle
    // up or down moves its whole line, while codeLeft and nameLeft alone place the labels across.
    const int county = countyCaption.top();
    const int district = districtCaption.top();
    return {
        PageField::heading(countyCaptionName, QStringLiteral("County of Residence"), countyCaption)
            .tip(QStringLiteral("County of Residence:")),
        PageField::heading(QStringLiteral("LBLRESCOUNTYID"), QString(), {codeLeft, county, 0, 0}),
        PageField::heading(QStringLiteral("LBLRESCOUNTYNAME"), QString(), {nameLeft, county, 0, 0}),
        PageField::heading(districtCaptionName, QStringLiteral("District of Residence"), districtCaption)
            .tip(QStringLiteral("District of Residence:")),
        PageField::heading(QStringLiteral("LBLRESSCHOOLDISTID"), QString(), {codeLeft, district, 0, 0}),
        PageField::heading(QStringLiteral("LBLRESSCHOOLDISTNAME"), QString(), {nameLeft, district, 0, 0}),
    };
}

} // namespace tv
