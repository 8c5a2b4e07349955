/*
 * Declares the sixteen lines of a printed attendance form with elementary and high school columns,
 * for a table that names its residence columns in its own way. The base class builds the block
 * from form(). The two residence names are then changed in two places, in the constructor for the
 * controls and in boundFields() for the field list, and both must agree.
 */
#include "screens/county/rptAttCoeCHCcSe.h"

using namespace tv::report;

namespace {

// Negative values print in parentheses: -2.5 as (2.50), while 1050 prints as 1,050.00.
const char* const kAda = "#,##0.00;(#,##0.00)";
constexpr EntryCell V = EntryCell::Value;

} // namespace

// Odd lines up to A-13 hold an attendance figure and the even line after each its classroom-based
// part. The totals in A-15 and A-16 come from columns of the row like the other lines; nothing is
// added up here, so they are as current as the last write of the row. Field names must match the
// columns letter for letter, and they follow no single pattern: A-14 reads
// ClassNPSLCIElementaryExtended where A-13 spells the name out.
const EntryReportForm& rptAttCoeCHCcSe::form()
{
    // The captions as the printed form words them (A-9 lacks its closing bracket there too).
    static const EntryReportForm declared{
        QStringLiteral("rptAttCoeCHCcSe"),
        {QStringLiteral("Elementary"), QStringLiteral("High School")},
        {
            {kEntryHeading, "", {}},
            {"A-1", "County Community Schools [E.C. 1981(a); 1981(b)-SARB-referred; 1981(c)(1), (2) and (3)]",
             {{V, "CountyCommunitySchoolsElemantary"}, {V, "CountyCommunitySchoolsHigh"}}, kAda},
            {"A-2", "Classroom-based ADA reported in line A-1",
             {{V, "ClassCountyCommunitySchoolsElemantary"}, {V, "ClassCountyCommunitySchoolsHigh"}}, kAda},
            {"A-3", "Special Day Class", {{V, "SpecialDayClassElementary"}, {V, "SpecialDayClassHigh"}}, kAda},
            {"A-4", "Classroom-based ADA reported in line A-3",
             {{V, "ClassSpecialDayClassElementary"}, {V, "ClassSpecialDayClassHigh"}}, kAda},
            {"A-5", "Special Day Class Extended Year",
             {{V, "SpecialDayClassExtendedYearElementary"}, {V, "SpecialDayClassExtendedYearHigh"}}, kAda},
            {"A-6", "Classroom-based ADA reported in line A-5",
             {{V, "ClassSpecialDayClassExtendedYearElementary"}, {V, "ClassSpecialDayClassExtendedYearHigh"}}, kAda},
            {"A-7", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]",
             {{V, "SpEdNpNs56366Elem"}, {V, "SpEdNpNs56366High"}}, kAda},
            {"A-8", "Classroom-based ADA reported in line A-7",
             {{V, "ClassSpEdNpNs56366Elem"}, {V, "ClassSpEdNpNs56366High"}}, kAda},
            {"A-9", "Special Ed - Extended Year - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)",
             {{V, "SpEdExtYr56366Elem"}, {V, "SpEdExtYr56366High"}}, kAda},
            {"A-10", "Classroom-based ADA reported in line A-9",
             {{V, "ClassSpEdExtYr56366Elem"}, {V, "ClassSpEdExtYr56366High"}}, kAda},
            {"A-11", "Special Ed - Non-Public Schools/Licensed Children's Institution [E.C. 56836.16]",
             {{V, "NonPublicSchoolsLicensedChildrenInstitutionElementary"},
              {V, "NonPublicSchoolsLicensedChildrenInstitutionHigh"}},
             kAda},
            {"A-12", "Classroom-based ADA reported in line A-11",
             {{V, "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary"},
              {V, "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh"}},
             kAda},
            {"A-13", "Special Ed -Non-Public Schools/Licensed Children's Institution Extended Year        [E.C. 56836.16]",
             {{V, "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended"},
              {V, "NonPublicSchoolsLicensedChildrenInstitutionHighExtended"}},
             kAda},
            {"A-14", "Classroom-based ADA reported in line A-13",
             {{V, "ClassNPSLCIElementaryExtended"}, {V, "ClassNPSLCIHighExtended"}}, kAda},
            {"A-15", "Total ADA (Sum of A-1 + A-3 + A-5 + A-7 + A-9 + A-11 + A-13)",
             {{V, "TotalADAElementary"}, {V, "TotalADAHigh"}}, kAda},
            {"A-16", "Classroom-based Total ADA                   (Sum of A-2 + A-4 + A-6 + A-8 + A-10 + A-12 + A-14)",
             {{V, "ClassTotalADAElementary"}, {V, "ClassTotalADAHigh"}}, kAda},
        },
        {},
    };
    return declared;
}

QStringList rptAttCoeCHCcSe::boundFields()
{
    // Starts from the base class's list, which carries the usual residence names. The class name
    // in front is needed because this function hides the base class's version.
    QStringList fields = ResidenceFormReport::boundFields(form());
    // Replaced in place, so the field keeps its position in the print order. The index is used
    // unchecked: the base list has to contain both old names, as indexOf answers -1 for an absent
    // one and that is no valid position to replace.
    fields.replace(fields.indexOf(QStringLiteral("RES_COUNTY_NAME")), QStringLiteral("ResCountyName"));
    fields.replace(fields.indexOf(QStringLiteral("RES_SCHOOL_DISTRICT_NAME")), QStringLiteral("ResSchoolDistName"));
    return fields;
}

// The base class has already built the block when this body runs, so the controls can be looked up
// by name. form() is static and can be called before the object exists.
rptAttCoeCHCcSe::rptAttCoeCHCcSe() : ResidenceFormReport(form(), {111, 471})
{
    // The table keeps the residence names in columns of its own.
    Section& block = section(QStringLiteral("Section3"));
    // Text1 takes the county name and Text2 the district name. These are the same two columns that
    // boundFields() puts in its list; changing one without the other would leave a control bound
    // to a field the list does not name.
    block.control(QStringLiteral("Text1")).setDataField(QStringLiteral("ResCountyName"));
    block.control(QStringLiteral("Text2")).setDataField(QStringLiteral("ResSchoolDistName"));
}
