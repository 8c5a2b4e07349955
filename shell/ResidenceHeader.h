#pragma once

#include "shell/EntryPage.h"

#include <QRect>
#include <QString>
#include <QVector>

namespace tv {

// The residence header of the pages kept per district of residence (the allocation and
// residence-attendance pages): the bold captions "County of Residence" and "District of
// Residence" with their hover hints, and the code and name labels LBLRESCOUNTYID,
// LBLRESCOUNTYNAME, LBLRESSCHOOLDISTID and LBLRESSCHOOLDISTNAME, empty until the host writes the
// residence (EntryPage::setResidenceLines: county as "00", names of the open district of that
// county and report year). Each page gives only where the header stands.
struct ResidenceHeader {
    QRect countyCaption;    // twips; the county line's top is its top
    QRect districtCaption;  // twips; the district line's top is its top
    int codeLeft = 0;       // the code labels, sized to their text
    int nameLeft = 0;       // the name labels, sized to their text
    QString countyCaptionName = QStringLiteral("lblFields(1001)");
    QString districtCaptionName = QStringLiteral("lblFields(1002)");

    QVector<PageField> fields() const;
};

} // namespace tv
