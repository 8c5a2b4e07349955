/*
 * Declares a two-column form as data and leaves its drawing to EntryFormReport. form() is the
 * single source: the constructor hands it to the base class, and boundFields() gets the column
 * names from the same declaration, without needing a report object.
 */
#include "screens/rocp/rptSE_ROZER_ROCPH.h"

using namespace tv::report;

namespace {

const char* const kAda = "#,##0.00;(#,##0.00)";
const char* const kDollars = "#,##0;(#,##0)";

constexpr EntryCell V = EntryCell::Value;

// Each numbered line pairs an ADA cell with an expenditure cell, in the order of the two column
// titles in form(). The line carries kAda, and the expenditure cell brings kDollars, which shows
// no decimals.
const QVector<EntryReportLine> kBody = {
    {kEntryHeading, "[E.C. 41881 and 52315]", {}},
    {"A-1", "Visually Handicapped Persons", {{V, "ADA_HADICAPPED_PERSONS"}, {V, "EXP_HADICAPPED_PERSONS", kDollars}}, kAda},
    {"A-2", "Deaf Persons", {{V, "ADA_DEAF_PERSONS"}, {V, "EXP_DEAF_PERSONS", kDollars}}, kAda},
    {"A-3", "Orthopedically Handicapped Persons", {{V, "ADA_ORTHO_HANDICAP"}, {V, "EXP_ORTHO_HANDICAP", kDollars}}, kAda},
    {"A-4", "Total (Sum of A-1 through A-3)", {{V, "ADA_TOT"}, {V, "EXP_TOT", kDollars}}, kAda},
};

} // namespace

const EntryReportForm& rptSE_ROZER_ROCPH::form()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It takes a copy of kBody at that moment.
    static const EntryReportForm declared{
        QStringLiteral("rptSE_ROZER_ROCPH"),
        {QStringLiteral("Average Daily Attendance Accumulated in Regular School Year"),
         QStringLiteral("Expenditures for Program           [Only for Annual]")},
        kBody,
        {},
    };
    return declared;
}

QStringList rptSE_ROZER_ROCPH::boundFields()
{
    return EntryFormReport::boundFields(form());
}

rptSE_ROZER_ROCPH::rptSE_ROZER_ROCPH() : EntryFormReport(form()) {}
