/*
 * Lays out the property-tax amounts under the residence header and decides which of them take
 * input. One table supplies the lines, and its column names are also the box names that SetLEAType
 * addresses. The order of calls matters: setResidence writes the codes to the labels, then
 * SetLEAType reads them back and combines them with gintTaxType and the year's LEA flags. The
 * other way round, the boxes would follow the residence shown before.
 */
#include "screens/tax/ctlTax_1.h"

#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "screens/tax/TaxResidence.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

// The tax screen sets this in fetchRows and uses it in the row key. SetLEAType reads it when
// called, so a new type reaches the page only when that method runs again.
qint16 gintTaxType = 0;

namespace {

struct Line {
    const char* number;
    const char* column;
    const char* caption;
    int top;
    // The lines tagged A or C are the same five that SetLEAType switches by name, so a change to
    // one list calls for a look at the other.
    const char* tag;
    bool colon;  // the tool tip is the caption and a colon
};

const char* const kSupplementalCaption =
    "Supplemental Taxes from Increased Assessment                           Revenue and Tax Code 75.70-75.72";

const Line kLines[] = {
    {"A-1", "Secured", "Secured", 1620, "", true},
    {"A-2", "Unsecured", "Unsecured", 2070, "", true},
    {"A-3", "HOX", "HOX Subventions", 2505, "", true},
    {"A-4", "Subventions", "Misc. Taxes/Other Appropriate Local Revenues or Subventions", 2955, "", false},
    {"A-5", "DistributionTimberYieldTax", "Distribution of Timber Yield Taxes", 3405, "", true},
    {"A-6", "DistributionPriorYearTax", "Distribution of Prior Year Taxes", 3840, "", true},
    {"A-7", "ReleasePriorYearTaxImpound", "Release of Prior Year Tax Impounds [E.C.14240]", 4290, "", false},
    {"A-8", "SupplementalTax", kSupplementalCaption, 4740, "A", false},
    {"A-9", "EducationalRevenueAugmentationFund", "Educational Revenue Augmentation Fund", 5295, "A", true},
    {"A-10", "PriorYearRestrictedMonie", "Prior Year Restricted Monies [E.C.2558 (e)]", 5745, "C", true},
    {"A-11", "Total", "Total", 6195, "disabled", true},
    {"A-12", "CollegeERAF", "College Districts ERAF", 6630, "C", true},
    {"A-13", "EstExcessERAF", "Estimated Excess ERAF", 7080, "C", true},
};

QLabel* labelOf(const tv::EntryPage& page, const char* name)
{
    return qobject_cast<QLabel*>(page.control(QLatin1String(name)));
}

// Whether an open county office or district with this code has the flag set in the year.
bool flagged(const char* column, int districtId, int year)
{
    // A column name cannot be a bound parameter, so it goes into the text, where arg() fills both
    // %1 marks. The year must match exactly: an LEA without a row for it counts as not flagged.
    const tv::Recordset rs = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT %1 FROM qor_leas WHERE (LEA_TYPE = 3 OR LEA_TYPE = 2) AND STAT_TYPE = 'OPEN' "
                       "AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND %1 = -1")
            .arg(QLatin1String(column)),
        {districtId, year});
    return !rs.eof();
}

} // namespace

PageLayout ctlTax_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlTax_1");
    l.canvas = QSize(10965, 7500);
    l.frameTop = 120;
    // The page's own enabling (SetLEAType) decides.
    l.rule = tv::LeaRule::None;
    l.fields = tv::tax::residenceHeader(0, 360, 5940, 6840);
    l.fields += {
        PageField::heading(QStringLiteral("Label1"), QStringLiteral("E.C. 41760.2"), {180, 720, 0, 0})
            .tip(QStringLiteral("Education Code Section 41760.2")),
    };
    const QString citation = QStringLiteral("Revenue and Taxation Code Sections 95 - 100.9 (applicable to county "
                                            "taxes), and 75.70(f) (applicable to school district taxes)");
    l.fields.append(PageField::label(QStringLiteral("Label2"), citation, {180, 1080, 6795, 435}).tip(citation));
    int tab = 0;
    for (const Line& line : kLines) {
        const QString caption = QLatin1String(line.caption);
        const QString boxTip = line.colon ? caption + QLatin1Char(':') : caption;
        // A four-character number such as A-10 starts 60 further left and ends at 7335, while A-9
        // ends at 7275; both stop short of the dollar sign at 7425.
        const bool wide = QLatin1String(line.number).size() > 3;
        const bool supplemental = QLatin1String(line.column) == QLatin1String("SupplementalTax");
        const bool total = QLatin1String(line.column) == QLatin1String("Total");
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(tab),
                                         caption, {180, line.top + 120, supplemental ? 5280 : 0, supplemental ? 435 : 0})
                            .tip(total ? QStringLiteral("Total") : boxTip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(tab), QLatin1String(line.number),
                                              {wide ? 6915 : 6975, line.top, wide ? 420 : 300, 195}));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields2(%1)").arg(tab), QStringLiteral("$"),
                                              {7425, line.top, 120, 300}));
        // tab counts from 0, so the boxes from A-11 on (tab 10) stand 15 further right than those
        // above.
        l.fields.append(PageField::number(QLatin1String(line.column), {tab >= 10 ? 7680 : 7665, line.top, 1500, 300},
                                          QLatin1String(line.tag), QStringLiteral("#,##0"), 0, 11)
                            .tip(boxTip));
        ++tab;
    }
    return l;
}

ctlTax_1::ctlTax_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
}

void ctlTax_1::setResidence(const QString& countyId, const QString& districtId, int reportYear)
{
    tv::tax::showResidence(*this, countyId, districtId, reportYear);
}

void ctlTax_1::SetLEAType(const clsGlobalParam& context)
{
    const QLabel* countyLabel = labelOf(*this, "lblCountyID");
    const QLabel* districtLabel = labelOf(*this, "lblDistrictID");
    bool countyNumber = false;
    bool districtNumber = false;
    // The label's padded 07 reads back as 7; a missing label or blank text leaves the flag false.
    const int county = countyLabel ? countyLabel->text().trimmed().toInt(&countyNumber) : 0;
    const int district = districtLabel ? districtLabel->text().trimmed().toInt(&districtNumber) : 0;
    // An empty residence counts as another county.
    const bool sameCounty = countyNumber && county == context.CountyID;
    const bool basicAid = districtNumber && flagged("is_basic_aid", district, context.ReportYear);
    const bool supplementalExpected = districtNumber && flagged("taxSlpExp", district, context.ReportYear);
    const bool districtTaxes = gintTaxType == 1;

    bool supplemental = sameCounty;
    // Within the LEA's own county, district taxes enable the supplemental line unless the
    // residence is basic aid; then taxSlpExp decides. In another county it stays off whatever the
    // flags say.
    if (districtTaxes && sameCounty && basicAid)
        supplemental = supplementalExpected;
    setFieldEnabled(QStringLiteral("SupplementalTax"), supplemental);
    setFieldEnabled(QStringLiteral("EducationalRevenueAugmentationFund"), sameCounty);
    // Depends on the tax type alone. With CountyID 7, a County row residing in county 19 takes
    // this amount while the other four switched here are off; a District row there has all five
    // off.
    setFieldEnabled(QStringLiteral("PriorYearRestrictedMonie"), !districtTaxes);
    setFieldEnabled(QStringLiteral("CollegeERAF"), !districtTaxes && sameCounty);
    setFieldEnabled(QStringLiteral("EstExcessERAF"), !districtTaxes && sameCounty);
}
