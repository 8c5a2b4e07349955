/*
 * Declares a printed form as a static table, one entry per printed line with its number, its
 * caption and a bound field per column, and hands it to the shared residence report for layout.
 * This row names its residence columns differently from the shared form, so the constructor
 * rebinds two text controls and boundFields swaps the same two names in its list. Those two places
 * have to stay in step.
 */
#include "screens/county/rptAttCoeCcSe.h"

using namespace tv::report;

namespace {

const char* const kAda = "#,##0.00;(#,##0.00)";
constexpr EntryCell V = EntryCell::Value;

} // namespace

// Built once, on the first call, and returned by reference, so the constructor and boundFields
// work from the same table.
const EntryReportForm& rptAttCoeCcSe::form()
{
    // The captions as the printed form words them (A-5 lacks its closing bracket there too).
    static const EntryReportForm declared{
        QStringLiteral("rptAttCoeCcSe"),
        {QStringLiteral("Elementary"), QStringLiteral("High School")},
        {
            {kEntryHeading, "", {}},
            {"A-1", "County Community Schools                       [E.C. 1981(a) and (b); 1981(c)(1), (2) and (3)]",
             {{V, "CountyCommunitySchoolsElemantary"}, {V, "CountyCommunitySchoolsHigh"}}, kAda},
            {"A-2", "Special Day Class", {{V, "SpecialDayClassElementary"}, {V, "SpecialDayClassHigh"}}, kAda},
            {"A-3", "Special Day Class Extended Year",
             {{V, "SpecialDayClassExtendedYearElementary"}, {V, "SpecialDayClassExtendedYearHigh"}}, kAda},
            {"A-4", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]",
             {{V, "SpEdNpNs56366Elem"}, {V, "SpEdNpNs56366High"}}, kAda},
            {"A-5", "Special Ed - Nonpublic, Nonsectarian Schools Extended Year [E.C. 56366(a)(7)",
             {{V, "SpEdExtYr56366Elem"}, {V, "SpEdExtYr56366High"}}, kAda},
            {"A-6", "Special Ed - Non-Public Schools/Licensed Children's Institution [E.C. 56836.16]",
             {{V, "NonPublicSchoolsLicensedChildrenInstitutionElementary"},
              {V, "NonPublicSchoolsLicensedChildrenInstitutionHigh"}},
             kAda},
            {"A-7", "Special Ed - Non-Public Schools/Licensed Children's Institution Extended Year        [E.C. 56836.16]",
             {{V, "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended"},
              {V, "NonPublicSchoolsLicensedChildrenInstitutionHighExtended"}},
             kAda},
            {"A-8", "Total ADA (Sum of A-1 through A-7)", {{V, "TotalADAElementary"}, {V, "TotalADAHigh"}}, kAda},
        },
        {},
    };
    return declared;
}

QStringList rptAttCoeCcSe::boundFields()
{
    // The shared list supplies the names, and replacing in place keeps their print order. Both old
    // names must be in that list, since indexOf gives -1 for a missing name and replace needs a
    // valid index.
    QStringList fields = ResidenceFormReport::boundFields(form());
    fields.replace(fields.indexOf(QStringLiteral("RES_COUNTY_NAME")), QStringLiteral("ResCountyName"));
    fields.replace(fields.indexOf(QStringLiteral("RES_SCHOOL_DISTRICT_NAME")), QStringLiteral("ResSchoolDistName"));
    return fields;
}

rptAttCoeCcSe::rptAttCoeCcSe() : ResidenceFormReport(form(), {111, 471})
{
    // The table keeps the residence names in columns of its own.
    Section& block = section(QStringLiteral("Section3"));
    // Text1 and Text2 must already exist in Section3, which the base constructor has built by now.
    block.control(QStringLiteral("Text1")).setDataField(QStringLiteral("ResCountyName"));
    block.control(QStringLiteral("Text2")).setDataField(QStringLiteral("ResSchoolDistName"));
}
