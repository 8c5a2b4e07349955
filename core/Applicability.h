#pragma once

#include <QString>

class clsGlobalParam;

// Whether an entry screen applies to the current LEA of a context. Each test reads the context
// and at most one query on qor_leas; a query that fails throws tv::DbError, which the opening
// reports and treats as a refusal.
namespace tv {

class Connection;

// The seven charter-school screens: by the charter row's type, funding type and fill-in flag
// (and, for ATT_CS_BG_U, the district type). No open charter row of the year, or another form
// name, gives false.
bool IsCharterFormApplicable(const QString& formName, const clsGlobalParam& context, Connection& connection);

// In a district flagged as all-charter only eleven district screens apply; everywhere else true.
bool IsDistrictAttendanceFormApplicable(const QString& formName, const clsGlobalParam& context);

// The necessary small school screens: in the Annual period only districts with a migrant
// population qualify. The form name is not read.
bool IsSmallSchoolFormApplicable(const QString& formName, const clsGlobalParam& context, Connection& connection);

} // namespace tv
