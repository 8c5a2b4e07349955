/*
 * Declares a single-column printed form as a static table of two groups of five lines and lets the
 * shared entry-form report build the page from it. Both groups take their captions from one array
 * and differ in their line numbers and bound fields.
 */
#include "screens/county/rptHighRiskYouth.h"

using namespace tv::report;

namespace {

const char* const kWhole = "#,##0;(#,##0)";
constexpr EntryCell V = EntryCell::Value;

// Each caption serves two lines, so kCaptions[2] prints on both A-3 and B-3. Reordering the array
// would move captions in both groups while the bound fields stayed where they are.
const char* const kCaptions[] = {"Maximum number of instructional days/year", "Number of Supplemental Academic Hours",
                                 "Number of Non-academic Supervised Activity Hours on instructional days",
                                 "Number of Non-academic Supervised Activity Hours on non-instructional days",
                                 "Total Student Days of Enrollment"};

const QVector<EntryReportLine> kBody = {
    {kEntryHeading, "First Time Offenders [E.C. 47760]", {}},
    {"A-1", kCaptions[0], {{V, "NumberOfSchDaysFT"}}, kWhole},
    {"A-2", kCaptions[1], {{V, "SuppAcademicHoursFT"}}, kWhole},
    {"A-3", kCaptions[2], {{V, "NonAcademicHoursInsDaysFT"}}, kWhole},
    {"A-4", kCaptions[3], {{V, "NonAcademicHoursNonInsDaysFT"}}, kWhole},
    {"A-5", kCaptions[4], {{V, "DaysOfEnrollmentFT"}}, kWhole},
    {kEntryHeading, "Transitioning Youth [E.C. 47765]", {}},
    {"B-1", kCaptions[0], {{V, "NumberOfSchDaysTY"}}, kWhole},
    {"B-2", kCaptions[1], {{V, "SuppAcademicHoursTY"}}, kWhole},
    {"B-3", kCaptions[2], {{V, "NonAcademicHoursInsDaysTY"}}, kWhole},
    {"B-4", kCaptions[3], {{V, "NonAcademicHoursNonInsDaysTY"}}, kWhole},
    {"B-5", kCaptions[4], {{V, "DaysOfEnrollmentTY"}}, kWhole},
};

} // namespace

const EntryReportForm& rptHighRiskYouth::form()
{
    // The empty braces after the name leave out column headings, as each line has one value.
    static const EntryReportForm declared{QStringLiteral("rptHighRiskYouth"), {}, kBody, {}};
    return declared;
}

QStringList rptHighRiskYouth::boundFields()
{
    return EntryFormReport::boundFields(form());
}

rptHighRiskYouth::rptHighRiskYouth() : EntryFormReport(form()) {}
