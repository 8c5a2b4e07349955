#pragma once

#include "exchange/import/ImportRows.h"

#include <QSet>

namespace tv {
class Connection;
}

namespace tv::import {

// What a county office's rules look up of its county's open LEAs of the year: whether the county
// is a unit of SELPA regions, the counties it serves, and its districts another county serves.
struct CountyOfficeScope {
    bool unitCounty = false;
    QSet<qint64> servedCounties, servedElsewhere;
};
CountyOfficeScope countyOfficeScope(Connection& working, int year, qint64 county);

// What the logon may import, as a table of cases by user group over the file's status rows,
// with what the cases look up of the working database's LEAs (read once, by the logon alone).
class LogonRules {
public:
    LogonRules(Connection& working, const RunContext& context);

    // Refuses the file (Refusal) at the first status row a case of the logon's group refuses.
    // A district's charged charters' basic aid comes under the county office's code: the
    // private copy's rows of it take the district's own again (`file` is the copy).
    void check(Connection& file);

    // Whether the logon takes notes, answers, county model and contacts of the LEA.
    bool inScope(qint64 county, qint64 district, qint64 school) const;

    // Whether check() gave the charged charters' basic aid rows the district's own code again,
    // and the county office district they came under.
    bool movedBasicAid() const { return m_moved; }
    qint64 officeDistrict() const { return m_officeDistrict; }

private:
    const RunContext& m_ctx;
    bool m_unitCounty = false;         // a county office's county holds SELPA regions
    QSet<qint64> m_servedElsewhere;    // its districts another county serves
    QSet<qint64> m_servedCounties;
    QSet<QString> m_regionCodes;
    qint64 m_officeDistrict = -1;      // county office district of a district's charged charters
    bool m_moved = false;
};

} // namespace tv::import
