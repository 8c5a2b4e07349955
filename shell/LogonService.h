#pragma once

#include "platform/Recordset.h"

#include <QString>

// The data behind the logon screen: its contact list and the filling of the global context
// from the contact chosen.
namespace tv {

// One row per contact (and per distinct county name of its county), ordered by name, with the
// columns COUNTY, COUNTY_ID, id, CONTACT, SCHOOL_DISTRICT_ID, PHONE, FAX, EMAIL, SCHOOL_ID and
// USER_GROUP. Contacts whose county has no qor_leas row are not listed.
Recordset getContactList();

// Name of the open district with that id; empty when there is none.
QString getDistrictName(int distid);

// The LEA the current contact of the list logs on for ("<district>-<school> <name>") when it is
// listed and none of its rows is open: every list of the main window would be empty for it.
// Empty when the LEA is open or not listed.
QString closedLeaOf(const Recordset& contact);

// Fills the logon members of gGlobalParam from the current row of the contact list and settles
// the report period (gPeriodSetting "PY_P2" becomes "3" for SELPA and county-auditor users).
// The members are first reset, so a look-up that finds nothing or fails leaves nothing of an
// earlier logon behind. A failing step is reported and, on Ignore, skipped.
void LogOnContact(const Recordset& contact);

} // namespace tv
