#pragma once

#include "core/FormKinds.h"
#include "platform/Recordset.h"

#include <QString>
#include <optional>

class clsGlobalParam;

namespace tv {

class Connection;

// What decides which forms the entry-screen grid lists for the current LEA.
struct FormListingScope {
    int userGroup = 0;       // the LEA kind listed
    int logonUserGroup = 0;
    int countyId = 0;        // the current LEA
    int districtId = 0;
    int schoolId = 0;
    int reportYear = 0;
    int reportPeriod = 0;
    QString periodText;
    bool correctionP2 = false;           // the P-2 corrections item is checked
    bool charterAttendanceListed = false;  // the charter "Attendance" item is checked

    static FormListingScope from(const clsGlobalParam& context);
    // What the grid reaches for the listed kind.
    FormReach reach() const;
};

// The catalogue column "FY_" and the year's four digits when the catalogue has it; empty when it
// has no column for that year, so no form is collected then.
QString fiscalYearColumn(Connection& connection, int reportYear);

// How many catalogue forms the listing could show for the current LEA: with a form number that
// form alone when collected in the period, else the forms of the listed kind's applicability.
int countApplicableForms(Connection& connection, const FormListingScope& scope, std::optional<int> formNo);

// Adds the missing status rows of the current LEA, year and period for the forms the logon group
// works with in the period (key, PY_FORMS_CORRECTED "No", PY_REASON_CODE 0), all in one
// transaction; never changes an existing row. Answers how many rows were added.
int Initialize_Forms_status(Connection& connection, const FormListingScope& scope);

// The entry-screen listing of the current LEA (the grid's 18 columns, by FORM_NAME), live on the
// connection so a selection mark written through it reaches the catalogue. With a form number
// that form alone; else the listed kind's forms, of the category when one is given.
Recordset openFormListing(Connection& connection, const FormListingScope& scope, std::optional<int> formNo,
                          const QString& category);

// Every catalogue form the logon group works with in the report year, marks ignored, ordered by
// PROGRAM_TYPE. A group without forms of its own throws DbError.
Recordset openFormsInLogonScope(Connection& connection, int logonUserGroup, int reportYear);

} // namespace tv
