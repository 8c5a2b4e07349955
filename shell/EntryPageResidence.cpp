#include "shell/EntryPage.h"

#include "core/clsDataAccess.h"

#include <QLabel>

// The residence pair the pages share, and the residence lines that show it.

namespace tv {

namespace {

int gResCountyId = 0;
int gResSchoolDistrictId = 0;

} // namespace

QString EntryPage::RES_COUNTY_ID()
{
    return QString::number(gResCountyId);
}

QString EntryPage::RES_SCHOOL_DISTRICT_ID()
{
    return QString::number(gResSchoolDistrictId);
}

void EntryPage::setResidence(int countyId, int schoolDistrictId)
{
    gResCountyId = countyId;
    gResSchoolDistrictId = schoolDistrictId;
}

void EntryPage::setResidenceLines(const QString& countyId, const QString& districtId, int reportYear)
{
    bool countyNumber = false;
    bool districtNumber = false;
    const int county = countyId.trimmed().toInt(&countyNumber);
    const int district = districtId.trimmed().toInt(&districtNumber);
    if (countyNumber)
        gResCountyId = county;
    if (districtNumber)
        gResSchoolDistrictId = district;
    auto* countyCode = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESCOUNTYID")));
    auto* countyName = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESCOUNTYNAME")));
    auto* districtCode = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESSCHOOLDISTID")));
    auto* districtName = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESSCHOOLDISTNAME")));
    if (!countyCode && !districtCode)
        return;
    // The names of the residence as an open LEA of this county and report year: a district
    // code is only unique within its county, and an older year may carry an older name.
    QString county_name;
    QString district_name;
    if (countyNumber && districtNumber) {
        const Recordset names = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT COUNTY_NAME, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND "
                           "LEA_TYPE = 3 AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
            {reportYear, county, district});
        if (!names.eof()) {
            county_name = names.value(QStringLiteral("COUNTY_NAME")).toString();
            district_name = names.value(QStringLiteral("SCHOOL_DISTRICT_NAME")).toString();
        }
    } else if (countyNumber) {
        const Recordset names = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT COUNTY_NAME FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND "
                           "COUNTY_ID = ?"),
            {reportYear, county});
        if (!names.eof())
            county_name = names.value(QStringLiteral("COUNTY_NAME")).toString();
    }
    const auto show = [](QLabel* label, const QString& text) {
        if (!label)
            return;
        label->setText(text);
        label->adjustSize();
    };
    show(countyCode, countyNumber ? QStringLiteral("%1").arg(county, 2, 10, QLatin1Char('0')) : QString());
    show(countyName, county_name);
    show(districtCode, districtNumber ? QString::number(district) : QString());
    show(districtName, district_name);
}

} // namespace tv
