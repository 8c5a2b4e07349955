#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QStringList>

class clsGlobalParam;

namespace tv {

class Connection;

// What decides which LEAs the LEA grid lists: the logon, the kind listed and the current LEA.
struct LeaListingScope {
    int logonUserGroup = 0;
    int userGroup = 0;        // the kind listed
    int countyId = 0;         // the county of the context at the reload
    int districtId = 0;
    int schoolId = 0;
    int logonDistrictId = 0;  // of the main window's own context copy
    int reportYear = 0;
    QString auRegion;
    bool selpaAu = false;
    int auCountyId = 0;
    QString districtType;

    // The global context for the current LEA, the main window's copy for the logon district.
    static LeaListingScope from(const clsGlobalParam& context, const clsGlobalParam& logonContext);
};

// The LEA listing: open LEAs of the report year of the kind listed that the logon may see, with
// the grid's columns (SELECTED, CORRECTED, COUNTY_ID, DISTRICT_ID, ...), ordered as the grid
// shows them. Live on the connection, so a selection mark written through it reaches qor_leas.
Recordset openLeaListing(Connection& connection, const LeaListingScope& scope);

// The SELPA regions of a district that is itself a SELPA administrative unit: the regions of its
// open type-5 rows of any year, or the fallback region alone when it has none.
QStringList selpaRegionsOf(Connection& connection, int districtId, const QString& fallbackRegion);

// Every open LEA of the report year within the scope of the logon (all columns of qor_leas),
// marks ignored; each identical row once. A logon group without LEAs of its own gives no rows.
// The county and district are the logon's.
Recordset openLeasInLogonScope(Connection& connection, int logonUserGroup, const clsGlobalParam& logonContext,
                               const clsGlobalParam& context);

// " IN (?, ?, ...)" for n values.
QString inList(int count);

} // namespace tv
