/*
 * Looks up residence names in qor_leas for the property-tax rows and pages. One path puts names
 * into a row before it is written; the other shows codes and names on a page's header. The control
 * names hold the header together: residenceHeader creates the labels and showResidence finds them
 * again by the same text. The names for a row need an LEA record of exactly the report year, while
 * the shown ones fall back to other years.
 */
#include "screens/tax/TaxResidence.h"

#include "core/clsDataAccess.h"

#include <QLabel>

namespace tv::tax {

void nameResidence(Recordset& rows, int reportYear, int leaType)
{
    const Recordset names = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT COUNTY_NAME, SCHOOL_DISTRICT_NAME, DISTRICT_TYPE FROM qor_leas WHERE FISCAL_YEAR = ? "
                       "AND STAT_TYPE = 'OPEN' AND LEA_TYPE = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
        {reportYear, leaType, rows.value(QStringLiteral("RES_COUNTY_ID")),
         rows.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID"))});
    const auto text = [&](const char* column) {
        // Without a matching LEA the three fields become empty strings, so names left from an
        // earlier residence do not stay in the row.
        return names.eof() ? QString() : names.value(QLatin1String(column)).toString();
    };
    rows.setValue(QStringLiteral("ResCountyName"), text("COUNTY_NAME"));
    rows.setValue(QStringLiteral("ResSchoolDistName"), text("SCHOOL_DISTRICT_NAME"));
    rows.setValue(QStringLiteral("ResDistrictType"), text("DISTRICT_TYPE"));
}

QVector<PageField> residenceHeader(int countyTop, int districtTop, int codeLeft, int nameLeft)
{
    return {
        PageField::heading(QStringLiteral("lblFieldsHE"), QStringLiteral("County of Residence"), {180, countyTop, 0, 0})
            .tip(QStringLiteral("County of Residence:")),
        PageField::heading(QStringLiteral("lblCountyID"), QString(), {codeLeft, countyTop, 0, 0}),
        PageField::heading(QStringLiteral("lblCountyName"), QString(), {nameLeft, countyTop, 0, 0}),
        PageField::heading(QStringLiteral("lblFieldsHH"), QStringLiteral("District of Residence"),
                           {180, districtTop, 0, 0})
            .tip(QStringLiteral("District of Residence:")),
        PageField::heading(QStringLiteral("lblDistrictID"), QString(), {codeLeft, districtTop, 0, 0}),
        PageField::heading(QStringLiteral("lblDistrictName"), QString(), {nameLeft, districtTop, 0, 0}),
    };
}

void showResidence(const EntryPage& page, const QString& countyId, const QString& districtId, int reportYear)
{
    bool countyNumber = false;
    bool districtNumber = false;
    // toInt clears its flag for empty or non-numeric text; the flag, not the value 0, decides
    // whether a code is shown and a name looked up.
    const int county = countyId.trimmed().toInt(&countyNumber);
    const int district = districtId.trimmed().toInt(&districtNumber);
    QString countyName;
    QString districtName;
    if (countyNumber) {
        // Only the first row is read, so the order chooses the name: for report year 2012, rows of
        // 2010, 2012 and 2014 give 2012; without that row, 2014.
        const Recordset rs = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT COUNTY_NAME FROM qor_leas WHERE LEA_TYPE = 3 AND STAT_TYPE = 'OPEN' AND "
                           "COUNTY_ID = ? ORDER BY (FISCAL_YEAR = ?) DESC, FISCAL_YEAR DESC"),
            {county, reportYear});
        if (!rs.eof())
            countyName = rs.value(0).toString();
    }
    if (districtNumber) {
        const Recordset rs = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT SCHOOL_DISTRICT_NAME FROM qor_leas WHERE (LEA_TYPE = 3 OR LEA_TYPE = 2) AND "
                           "STAT_TYPE = 'OPEN' AND SCHOOL_DISTRICT_ID = ? ORDER BY (FISCAL_YEAR = ?) DESC, "
                           "FISCAL_YEAR DESC"),
            {district, reportYear});
        if (!rs.eof())
            districtName = rs.value(0).toString();
    }
    const auto show = [&page](const char* name, const QString& text) {
        if (auto* label = qobject_cast<QLabel*>(page.control(QLatin1String(name)))) {
            label->setText(text);
            // Wrapping goes off before measuring, since a long name shown earlier may have left it
            // on; adjustSize then gives the one-line width to compare with the room.
            label->setWordWrap(false);
            label->adjustSize();
            // A long district name wraps at the page's edge rather than running past it; the line
            // below starts far to its left.
            const int room = label->parentWidget() ? label->parentWidget()->width() - label->x() - 4 : label->width();
            if (label->width() > room && room > 0) {
                label->setWordWrap(true);
                label->resize(room, label->heightForWidth(room));
            }
        }
    };
    // County 7 shows as 07. SetLEAType in ctlTax_1 reads the two code labels back, so a blank text
    // there also means no residence.
    show("lblCountyID", countyNumber ? QStringLiteral("%1").arg(county, 2, 10, QLatin1Char('0')) : QString());
    show("lblCountyName", countyName);
    show("lblDistrictID", districtNumber ? QString::number(district) : QString());
    show("lblDistrictName", districtName);
}

} // namespace tv::tax
