/*
 * Builds the printed miscellaneous funds form from a static table of three amount lines, leaves
 * the layout to the shared residence report and then rebinds the two residence name boxes.
 */
#include "screens/tax/rptTaxMisc.h"

using namespace tv::report;

const EntryReportForm& rptTaxMisc::form()
{
    // Negatives print in parentheses, so -500 shows as (500).
    static const char* const kAmount = "#,##0;(#,##0)";
    static const EntryReportForm declared{
        QStringLiteral("rptTaxMisc"),
        {QStringLiteral("Amount")},
        {
            {kEntryHeading, "Miscellaneous Funds", {}},
            {"A-1", "Royalties and Bonuses", {{EntryCell::Value, "RoyaltiesBonuses"}}, kAmount},
            {"A-2", "Federal, State, County, or Local Payments in Lieu of Taxes",
             {{EntryCell::Value, "FederalStateCountyLieuofTaxe"}}, kAmount},
            {"A-3", "Total", {{EntryCell::Value, "Total"}}, kAmount},
        },
        {},
    };
    return declared;
}

rptTaxMisc::rptTaxMisc() : ResidenceFormReport(form(), {60, 360})
{
    // The names the row took when it was made.
    Section& block = section(QStringLiteral("Section3"));
    // Section and controls are found by name, so these names must match the ones the base
    // constructor gives.
    block.control(QStringLiteral("Text1")).setDataField(QStringLiteral("ResCountyName"));
    block.control(QStringLiteral("Text2")).setDataField(QStringLiteral("ResSchoolDistName"));
}
