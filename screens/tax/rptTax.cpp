/*
 * Describes the printed property-tax form as a static table of lines, which the shared residence
 * report turns into controls. The constructor then rebinds the two residence name boxes and adds a
 * band of ERAF totals whose value labels start empty. boundFields makes the same two name changes
 * in the field list, so the list and the controls must be changed together.
 */
#include "screens/tax/rptTax.h"

using namespace tv::report;

namespace {

// The part after the semicolon is for negatives: 1234567 prints as 1,234,567, -1234 as (1,234) and
// 0 as 0.
const char* const kAmount = "#,##0;(#,##0)";

EntryReportLine line(const char* number, const char* caption, const char* column)
{
    // One cell per line, to match the single Amount column of the form.
    return {number, caption, {{EntryCell::Value, column}}, kAmount};
}

// The county's ERAF totals under the last block, as the print routine names them.
const char* const kTotals[6] = {
    "School Districts ERAF (A-9 of District Taxes)",
    "County Office ERAF (A-9 of County Taxes)",
    "College Districts ERAF (A-12 of County Taxes)",
    "Total ERAF",
    "Estimated Excess ERAF (A-13 of County Taxes)",
    "Total ERAF and Estimated Excess ERAF",
};

} // namespace

const EntryReportForm& rptTax::form()
{
    static const EntryReportForm declared{
        QStringLiteral("rptTax"),
        {QStringLiteral("Amount")},
        {
            {kEntryHeading, "E.C. 41760.2", {}},
            line("A-1", "Secured", "Secured"),
            line("A-2", "Unsecured", "Unsecured"),
            line("A-3", "HOX Subventions", "HOX"),
            line("A-4", "Misc. Taxes/Other Appropriate Local Revenues or Subventions", "Subventions"),
            line("A-5", "Distribution of Timber Yield Taxes", "DistributionTimberYieldTax"),
            line("A-6", "Distribution of Prior Year Taxes", "DistributionPriorYearTax"),
            line("A-7", "Release of Prior Year Tax Impounds [E.C.14240]", "ReleasePriorYearTaxImpound"),
            line("A-8", "Supplemental Taxes from Increased Assessment Revenue and Tax Code 75.70-75.72",
                 "SupplementalTax"),
            line("A-9", "Educational Revenue Augmentation Fund", "EducationalRevenueAugmentationFund"),
            line("A-10", "Prior Year Restricted Monies [E.C.2558 (e)]", "PriorYearRestrictedMonie"),
            line("A-11", "Total", "Total"),
            line("A-12", "College Districts ERAF", "CollegeERAF"),
            line("A-13", "Estimated Excess ERAF", "EstExcessERAF"),
        },
        {},
    };
    return declared;
}

QStringList rptTax::boundFields()
{
    QStringList fields = ResidenceFormReport::boundFields(form());
    // Both base names must be in the list, because replace() needs a valid index and indexOf()
    // gives -1 for a missing name.
    fields.replace(fields.indexOf(QStringLiteral("RES_COUNTY_NAME")), QStringLiteral("ResCountyName"));
    fields.replace(fields.indexOf(QStringLiteral("RES_SCHOOL_DISTRICT_NAME")), QStringLiteral("ResSchoolDistName"));
    return fields;
}

rptTax::rptTax() : ResidenceFormReport(form(), {60, 360})
{
    // The names the row took when it was made.
    Section& block = section(QStringLiteral("Section3"));
    block.control(QStringLiteral("Text1")).setDataField(QStringLiteral("ResCountyName"));
    block.control(QStringLiteral("Text2")).setDataField(QStringLiteral("ResSchoolDistName"));

    Section& totals = section(QStringLiteral("Sect65"));
    const int width = entryReportWidth(*this);
    int y = 120;
    totals.addRect(QStringLiteral("Shape65"), {0, y, width, 40}, Qt::black, QColor());
    y += 160;
    totals.addLabel(QStringLiteral("Label65"), {0, y, 6000, 240}, QStringLiteral("County ERAF Totals")).bold();
    y += 320;
    // Captions become Label66 to Label71 and values A1 to A6, in the order of kTotals. The rows
    // start at y 600 and stand 300 apart, so the last is at 2100 and the band ends up 2460 high.
    for (int i = 0; i < 6; ++i) {
        totals.addLabel(QStringLiteral("Label%1").arg(66 + i), {0, y, 7000, 240}, QLatin1String(kTotals[i]));
        // The value box ends at the report's right edge; its text is empty until something sets it
        // by name.
        totals.addLabel(QStringLiteral("A%1").arg(i + 1), {width - 1872, y, 1872, 240}, QString()).right();
        y += 300;
    }
    totals.height = y + 60;
}
