#pragma once

#include <QList>

namespace tv {

class Connection;

// A charter school's county-program rows (form 55, table SciCs) that no screen shows: those of
// the year, period and county under a district code other than the school's own, where the
// year's LEA list gives that school code no LEA under that district. Rows of another county,
// and those of another LEA that shares the school's code, are not among them. The screen's
// offer to delete them and the charter batch's refusal of the school read them here.
// Answers their district codes in ascending order.
QList<int> unlistedCountyProgramDistricts(Connection& db, int year, int period, int county, int district,
                                          int school);

} // namespace tv
