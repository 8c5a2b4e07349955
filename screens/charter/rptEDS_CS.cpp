/*
 * Declares a one-column report of two count lines as a static table and leaves the layout to
 * EntryFormReport.
 */
#include "screens/charter/rptEDS_CS.h"

using namespace tv::report;

namespace {

const char* const kCount = "#,##0;(#,##0)";

constexpr EntryCell V = EntryCell::Value;

const QVector<EntryReportLine> kBody = {
    {kEntryHeading, "Additional Funding", {}},
    {"A-1",
     "Pupils who are eligible for free and reduced price meals pursuant to federal eligibility criteria",
     {{V, "PUPIL_FREE_MEAL"}},
     kCount},
    {"A-2",
     "English Language Learners. Children who do not speak English or whose natural language is not English and who "
     "are not able to perform ordinary classroom work in English",
     {{V, "ENGLISH_LEARNERS"}},
     kCount},
};

} // namespace

// The single column caption matches the single cell of each line in kBody; a second column would
// need a second cell in both.
const EntryReportForm& rptEDS_CS::form()
{
    static const EntryReportForm declared{
        QStringLiteral("rptEDS_CS"),
        {QStringLiteral("Pupils")},
        kBody,
        {},
    };
    return declared;
}

// Derived from the form, so a line added to kBody needs no change here.
QStringList rptEDS_CS::boundFields()
{
    return EntryFormReport::boundFields(form());
}

rptEDS_CS::rptEDS_CS() : EntryFormReport(form()) {}
