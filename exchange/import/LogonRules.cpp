#include "exchange/import/LogonRules.h"

#include "platform/Connection.h"
#include "platform/PreparedStatement.h"

#include <functional>
#include <sqlite3.h>

namespace tv::import {

namespace {

const QList<int> kSelpaForms{100, 101, 102, 400};

struct Status {
    qint64 county, district, school;
    int year, period, form;
    qint64 rowid;  // to name the row refused
};

// What a case sees: the logon's LEA, the look-ups and the whole file's status rows.
struct Scope {
    const RunContext& ctx;
    bool unitCounty;
    const QSet<qint64>& servedElsewhere;
    const QSet<qint64>& servedCounties;
    const QSet<QString>& regionCodes;
    qint64 officeDistrict;
    bool otherCounty;  // some status row is of another county than the logon's

    bool regionForm(const Status& s) const
    {
        return kSelpaForms.contains(s.form) && regionCodes.contains(cdsCode(s.district, s.school));
    }
};

// A case: for the logon group (0: every group), the status rows it refuses and why; each case
// is tried over every row before the next.
struct Case {
    int group;
    const char* reason;
    std::function<bool(const Scope&, const Status&)> refuses;
};

const QVector<Case>& cases()
{
    static const QVector<Case> table{
        {0, "A status row is of another period or year",
         [](const Scope& c, const Status& s) { return s.year != c.ctx.reportYear || s.period != c.ctx.reportPeriod; }},
        // County office: another county's rows only as SELPA forms of the counties it serves;
        // its own county's SELPA forms of its district, or of a unit's districts it serves.
        {2, "A status row of another county is not a SELPA form of a served county",
         [](const Scope& c, const Status& s) {
             return s.county != c.ctx.countyId && (!kSelpaForms.contains(s.form) || !c.servedCounties.contains(s.county));
         }},
        {2, "A SELPA form of another district",
         [](const Scope& c, const Status& s) {
             return !c.otherCounty && kSelpaForms.contains(s.form) && !c.unitCounty && s.district != c.ctx.districtId;
         }},
        {2, "A SELPA form of a district served by another county",
         [](const Scope& c, const Status& s) {
             return !c.otherCounty && kSelpaForms.contains(s.form) && c.unitCounty && c.servedElsewhere.contains(s.district);
         }},
        // A SELPA administrative unit's district: its own rows and its region's SELPA forms.
        {3, "A row of another district outside the SELPA forms of the region",
         [](const Scope& c, const Status& s) { return c.ctx.selpaAu && s.district != c.ctx.districtId && !c.regionForm(s); }},
        {3, "A row of another county",
         [](const Scope& c, const Status& s) {
             return s.county != c.ctx.countyId && (!c.ctx.selpaAu || s.district == c.ctx.districtId);
         }},
        // Any other district: its own rows, and the basic aid of the charters it fills.
        {3, "A row of another district",
         [](const Scope& c, const Status& s) {
             return !c.ctx.selpaAu && s.district != c.ctx.districtId
                    && !(c.officeDistrict >= 0 && s.form == 50 && s.district == c.officeDistrict);
         }},
        {4, "A row of another school",
         [](const Scope& c, const Status& s) { return s.school != c.ctx.schoolId || s.county != c.ctx.countyId; }},
        {5, "A form or school a SELPA does not import",
         [](const Scope& c, const Status& s) {
             return !kSelpaForms.contains(s.form) || (s.district == c.ctx.districtId && s.school != c.ctx.schoolId);
         }},
        {5, "A row outside the SELPA's region",
         [](const Scope& c, const Status& s) { return s.district != c.ctx.districtId && !c.regionForm(s); }},
        {7, "A county auditor imports only its county's form 29",
         [](const Scope& c, const Status& s) { return s.county != c.ctx.countyId || s.form != 29; }},
    };
    return table;
}

QSet<QString> codes(Connection& c, const QString& sql, const QVariantList& params)
{
    QSet<QString> out;
    PreparedStatement rows(c, sql);
    rows.forEachRow(params, [&](const QVariantList& r) { out.insert(cdsCode(r[0].toLongLong(), r[1].toLongLong())); });
    return out;
}

const QStringList kStatusKey{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO"};

// A value of the statement's row as SQL's = and <> compare it with a figure: a number equal to
// it, or any other value that is not NULL (which SQL tells neither way).
bool equalsFigure(sqlite3_stmt* r, int column, qint64 figure)
{
    switch (sqlite3_column_type(r, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(r, column) == figure;
    case SQLITE_FLOAT: return sqlite3_column_double(r, column) == double(figure);
    default: return false;
    }
}
bool differsFromFigure(sqlite3_stmt* r, int column, qint64 figure)
{
    return sqlite3_column_type(r, column) != SQLITE_NULL && !equalsFigure(r, column, figure);
}

} // namespace

CountyOfficeScope countyOfficeScope(Connection& working, int year, qint64 county)
{
    // One plain reading of the county's open LEAs of the year; each row is told here which of
    // the three it counts for, as SQL would tell it.
    CountyOfficeScope out;
    PreparedStatement rows(working, QStringLiteral("SELECT LEA_TYPE, AU_County, SELPA_AU_Region IS NOT NULL AND "
                                                   "SELPA_DistrictRegion IS NOT NULL, COUNTY_ID, SCHOOL_DISTRICT_ID FROM "
                                                   "qor_leas WHERE FISCAL_YEAR = ?1 AND STAT_TYPE = 'OPEN' AND (COUNTY_ID = "
                                                   "?2 OR AU_County = ?2)"));
    rows.forEachStep({year, county}, [&](sqlite3_stmt* r) {
        const bool unitType = equalsFigure(r, 0, 2) || equalsFigure(r, 0, 3) || equalsFigure(r, 0, 5);
        const bool ownCounty = equalsFigure(r, 3, county), unitOfCounty = equalsFigure(r, 1, county);
        if (unitType && unitOfCounty && sqlite3_column_int(r, 2) != 0)
            out.unitCounty = true;
        // A value that is no whole number counts as SQL's CAST makes it one, and no value as 0.
        if ((ownCounty && equalsFigure(r, 0, 2)) || (unitOfCounty && unitType))
            out.servedCounties.insert(sqlite3_column_int64(r, 3));
        if (ownCounty && differsFromFigure(r, 1, county) && equalsFigure(r, 0, 3))
            out.servedElsewhere.insert(sqlite3_column_int64(r, 4));
    });
    return out;
}

LogonRules::LogonRules(Connection& working, const RunContext& context) : m_ctx(context)
{
    const qint64 C = m_ctx.countyId, D = m_ctx.districtId;
    const int Y = m_ctx.reportYear;
    const QString regionLeas = QStringLiteral(
        "SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM qor_leas WHERE LEA_TYPE IN (2, 3, 5) AND SELPA_AU_Region IS NOT NULL "
        "AND SELPA_DistrictRegion IS NOT NULL ");
    switch (m_ctx.logonUserGroup) {
    case 2: {
        const CountyOfficeScope scope = countyOfficeScope(working, Y, C);
        m_unitCounty = scope.unitCounty;
        m_servedCounties = scope.servedCounties;
        if (m_unitCounty)
            m_servedElsewhere = scope.servedElsewhere;
        break;
    }
    case 3:
        if (m_ctx.selpaAu) {
            QStringList regions;
            PreparedStatement r(working, QStringLiteral("SELECT SELPA_AU_Region FROM qor_leas WHERE LEA_TYPE = 5 AND "
                                                        "SCHOOL_DISTRICT_ID = ? AND STAT_TYPE = 'OPEN'"));
            r.forEachRow({D}, [&](const QVariantList& row) { regions << row[0].toString(); });
            if (regions.isEmpty())
                regions << m_ctx.auRegion;
            m_regionCodes = codes(working,
                                  QStringLiteral("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM qor_leas WHERE COUNTY_ID = ? AND "
                                                 "SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND LEA_TYPE = 3 AND STAT_TYPE = "
                                                 "'OPEN'"),
                                  {C, D, Y});
            for (const QString& region : regions)
                m_regionCodes += codes(working, regionLeas + QStringLiteral("AND STAT_TYPE = 'OPEN' AND SELPA_AU_Region = ?"),
                                       {region});
        } else if (working
                       .scalar(QStringLiteral("SELECT 1 FROM qor_leas WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                                              "LEA_TYPE = 4 AND cs_ba_charter_fill_by_dist = -1 LIMIT 1"),
                               {C, D})
                       .isValid()) {
            const QVariant office = working.scalar(
                QStringLiteral("SELECT SCHOOL_DISTRICT_ID FROM qor_leas WHERE COUNTY_ID = ? AND LEA_TYPE = 2 ORDER BY "
                               "FISCAL_YEAR DESC, SCHOOL_DISTRICT_ID LIMIT 1"),
                {C});
            if (office.isValid())
                m_officeDistrict = office.toLongLong();
        }
        break;
    case 5: m_regionCodes = codes(working, regionLeas + QStringLiteral("AND SELPA_AU_Region = ?"), {m_ctx.auRegion}); break;
    default: break;
    }
}

void LogonRules::check(Connection& file)
{
    const int group = m_ctx.logonUserGroup;
    if (group != 2 && group != 3 && group != 4 && group != 5 && group != 7)
        throw Refusal(QStringLiteral("The logon's user group imports nothing"));
    // The checks before have held every key value of a status row to a whole number of 32 bits.
    QVector<Status> rows;
    PreparedStatement read(file, QStringLiteral("SELECT %1, rowid FROM LEA_FORMS_STATUS").arg(keyList(kStatusKey)));
    read.forEachStep({}, [&](sqlite3_stmt* v) {
        rows.append({sqlite3_column_int64(v, 2), sqlite3_column_int64(v, 3), sqlite3_column_int64(v, 4),
                     sqlite3_column_int(v, 0), sqlite3_column_int(v, 1), sqlite3_column_int(v, 5), sqlite3_column_int64(v, 6)});
    });
    bool otherCounty = false;
    for (const Status& s : rows)
        otherCounty = otherCounty || s.county != m_ctx.countyId;
    const Scope scope{m_ctx, m_unitCounty, m_servedElsewhere, m_servedCounties, m_regionCodes, m_officeDistrict, otherCounty};
    bool form50 = false;
    for (const Case& c : cases()) {
        if (c.group != 0 && c.group != group)
            continue;
        for (const Status& s : rows)
            if (c.refuses(scope, s)) {
                PreparedStatement key(file, QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE rowid = ?").arg(keyList(kStatusKey)));
                QVariantList stored;
                key.forEachRow({s.rowid}, [&](const QVariantList& v) { stored = v; });
                throw Refusal(QStringLiteral("LEA_FORMS_STATUS, row %1: %2")
                                  .arg(rowKeyText(kStatusKey, stored), QLatin1String(c.reason)));
            }
    }
    for (const Status& s : rows)
        form50 = form50 || (group == 3 && !m_ctx.selpaAu && s.district != m_ctx.districtId);
    if (!form50)
        return;
    // The charged charters' basic aid rows take the district's own code again, in the copy.
    const QVariantList moved{m_ctx.districtId, m_officeDistrict};
    Transaction tx(file);
    file.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET SCHOOL_DISTRICT_ID = ? WHERE SCHOOL_DISTRICT_ID = ? AND "
                                "FORM_NO = 50"),
                 moved);
    if (file.tableExists(QStringLiteral("CS_BA")))
        file.execute(QStringLiteral("UPDATE CS_BA SET SCHOOL_DISTRICT_ID = ? WHERE SCHOOL_DISTRICT_ID = ?"), moved);
    file.execute(QStringLiteral("UPDATE EXPORT_FILE_INFO SET SCHOOL_DISTRICT_ID = ? WHERE SCHOOL_DISTRICT_ID = ? AND "
                                "upper(FORM_GROUP_NAME) = 'CS_BA'"),
                 moved);
    tx.commit();
    m_moved = true;
}

bool LogonRules::inScope(qint64 county, qint64 district, qint64 school) const
{
    const bool region = m_regionCodes.contains(cdsCode(district, school));
    switch (m_ctx.logonUserGroup) {
    case 2: return county == m_ctx.countyId || m_servedCounties.contains(county);
    case 3:
        if (county != m_ctx.countyId)
            return m_ctx.selpaAu && region;
        return district == m_ctx.districtId || (m_officeDistrict >= 0 && district == m_officeDistrict)
               || (m_ctx.selpaAu && region);
    case 4: return county == m_ctx.countyId && school == m_ctx.schoolId;
    case 5: return (district == m_ctx.districtId && school == m_ctx.schoolId) || region;
    case 7: return county == m_ctx.countyId;
    default: return false;
    }
}

} // namespace tv::import
