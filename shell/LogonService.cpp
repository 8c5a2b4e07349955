/*
 * Reads the contacts and LEAs from the database and turns a chosen contact into the logon members
 * of gGlobalParam. LogOnContact() resets those members, copies the contact and then runs look-ups
 * that start from the copied ids, so its steps depend on their order. The look-ups write a member
 * only when they find a row, and otherwise leave the value set before them.
 */
#include "shell/LogonService.h"

#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"

namespace tv {

namespace {

const QString kModule = QStringLiteral("frmLogon");

int toInt(const QVariant& value)
{
    // A null id becomes 0, which the code below takes as no district or no school.
    return value.isNull() ? 0 : value.toInt();
}

// Every member the logon sets, back to the value of a new context.
void resetLogonMembers(clsGlobalParam& g)
{
    // The values come from a newly made context, so the defaults stay defined in clsGlobalParam
    // alone. ReportYear and ReportPeriod are not among them and outlast a new logon. A member
    // added to copyContact() or the look-ups needs a line here too, or it could keep the value of
    // an earlier logon.
    const clsGlobalParam fresh;
    g.logonUserid = fresh.logonUserid;
    g.Username = fresh.Username;
    g.CountyName = fresh.CountyName;
    g.CountyID = fresh.CountyID;
    g.DistrictID = fresh.DistrictID;
    g.UserGroup = fresh.UserGroup;
    g.LogonUserGroup = fresh.LogonUserGroup;
    g.SchoolId = fresh.SchoolId;
    g.UserPhone = fresh.UserPhone;
    g.UserFax = fresh.UserFax;
    g.UserEMail = fresh.UserEMail;
    g.lnglogonCounty = fresh.lnglogonCounty;
    g.lnglogonDistrict = fresh.lnglogonDistrict;
    g.lnglogonSchool = fresh.lnglogonSchool;
    g.EditSchoolName = fresh.EditSchoolName;
    g.bSelpaAu = fresh.bSelpaAu;
    g.bDifferentSelpaLocation = fresh.bDifferentSelpaLocation;
    g.AURegion = fresh.AURegion;
    g.AuCountyId = fresh.AuCountyId;
    g.AuName = fresh.AuName;
    g.UserDistrictName = fresh.UserDistrictName;
    g.DistrictName = fresh.DistrictName;
    g.LogonCountyID = fresh.LogonCountyID;
    g.LogonDistrictID = fresh.LogonDistrictID;
    g.LogonCountyName = fresh.LogonCountyName;
    g.LogonDistrictName = fresh.LogonDistrictName;
}

void copyContact(const Recordset& c, clsGlobalParam& g)
{
    g.logonUserid = toInt(c.value(QStringLiteral("id")));
    g.Username = c.value(QStringLiteral("CONTACT")).toString();
    g.CountyName = c.value(QStringLiteral("COUNTY")).toString();
    g.CountyID = toInt(c.value(QStringLiteral("COUNTY_ID")));
    g.DistrictID = toInt(c.value(QStringLiteral("SCHOOL_DISTRICT_ID")));
    g.UserGroup = toInt(c.value(QStringLiteral("USER_GROUP")));
    // UserGroup changes with the LEA kind chosen in the menu; LogonUserGroup keeps the contact's
    // own group.
    g.LogonUserGroup = g.UserGroup;
    g.SchoolId = toInt(c.value(QStringLiteral("SCHOOL_ID")));
    g.UserPhone = c.value(QStringLiteral("PHONE")).toString();
    g.UserFax = c.value(QStringLiteral("FAX")).toString();
    g.UserEMail = c.value(QStringLiteral("EMAIL")).toString();
    // These copies keep the contact's own ids, because CountyID, DistrictID and SchoolId are
    // overwritten as soon as a row of the LEA list becomes current.
    g.lnglogonCounty = g.CountyID;
    g.lnglogonDistrict = g.DistrictID;
    g.lnglogonSchool = g.SchoolId;
}

void lookUpSchoolName(clsGlobalParam& g)
{
    Recordset rs = sharedConnection().query(QStringLiteral("select school_name from qor_leas where school_id = ?"),
                                            {g.SchoolId});
    if (rs.recordCount() >= 1)
        g.EditSchoolName = rs.value(0).toString();
}

// Finds out whether the contact's LEA is tied to a SELPA administrative unit, by the logon group.
// It sets the two flags to true and never back to false, so the caller has to clear them first.
void lookUpSelpaUnit(clsGlobalParam& g)
{
    Connection& db = sharedConnection();
    switch (g.LogonUserGroup) {
    // A SELPA contact is matched by both district and school id; the row found gives the region
    // and the unit's name.
    case 5: {
        Recordset rs = db.query(QStringLiteral("select distinct selpa_AU_Region, school_district_name from qor_leas "
                                               " where school_district_id = ? and school_id = ?  and (lea_type = 5 ) "),
                                {g.DistrictID, g.SchoolId});
        if (rs.recordCount() >= 1) {
            g.AURegion = rs.value(QStringLiteral("selpa_AU_Region")).toString();
            g.bSelpaAu = true;
            g.AuName = rs.value(QStringLiteral("school_district_name")).toString();
        }
        break;
    }
    // A district is first looked for among the SELPA rows (lea_type 5). When it is found there, it
    // counts as the administrative unit and its own district row is not read.
    case 3: {
        Recordset rs = db.query(QStringLiteral("select distinct selpa_AU_Region from qor_leas "
                                               " where school_district_id = ?  and (lea_type = 5 ) "),
                                {g.DistrictID});
        if (rs.recordCount() >= 1) {
            g.AURegion = rs.value(QStringLiteral("selpa_AU_Region")).toString();
            g.bSelpaAu = true;
            break;
        }
        // The district's own row tells the county of its unit. With CountyID 19, an au_county of
        // 30 sets bDifferentSelpaLocation; 19 or null leaves it false.
        Recordset own = db.query(QStringLiteral("select distinct selpa_AU_Region, au_county from qor_leas "
                                                " where school_district_id = ?  and lea_type = 3 "),
                                 {g.DistrictID});
        if (own.recordCount() >= 1) {
            g.AURegion = own.value(QStringLiteral("selpa_AU_Region")).toString();
            const QVariant auCounty = own.value(QStringLiteral("au_county"));
            if (!auCounty.isNull() && auCounty.toInt() != g.CountyID)
                g.bDifferentSelpaLocation = true;
        }
        break;
    }
    case 2: {
        // The query returns just the rows whose unit lies in another county, so finding one is
        // already the answer. A null AU_COUNTY fails the SQL comparison and does not count.
        Recordset rs = db.query(QStringLiteral("select AU_COUNTY from qor_leas "
                                               " where COUNTY_ID = ? And Au_county <> ?  and (lea_type = 2 ) "),
                                {g.CountyID, g.CountyID});
        if (rs.recordCount() >= 1) {
            g.AuCountyId = toInt(rs.value(QStringLiteral("AU_COUNTY")));
            g.bDifferentSelpaLocation = true;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

// The id and the county name follow the contact's name in the sort, so contacts of the same name
// come in a fixed order.
Recordset getContactList()
{
    // Each contact meets its county's distinct names, not every LEA of the county: the list costs
    // contacts plus LEAs, not their product.
    return sharedConnection().query(QStringLiteral(
        "SELECT counties.COUNTY_NAME AS COUNTY, "
        "counties.COUNTY_ID AS COUNTY_ID, "
        "CONTACTS.id AS id, CONTACTS.CONTACT, "
        "CONTACTS.SCHOOL_DISTRICT_ID, "
        "CONTACTS.PHONE, "
        "CONTACTS.FAX, "
        "CONTACTS.EMAIL, "
        "CONTACTS.SCHOOL_ID, "
        "CONTACTS.USER_GROUP "
        "FROM CONTACTS INNER JOIN (SELECT DISTINCT COUNTY_ID, COUNTY_NAME FROM qor_leas) AS counties "
        "ON CONTACTS.COUNTY_ID = counties.COUNTY_ID "
        "ORDER BY CONTACTS.CONTACT, CONTACTS.id, counties.COUNTY_NAME"));
}

// Reads the first row only, so a district listed under several open names answers one of them.
QString getDistrictName(int distid)
{
    Recordset rs = clsDataAccess().GetRecordset(
        QStringLiteral("Select distinct School_district_name from qor_leas where school_district_id = ? and stat_type = 'OPEN'"),
        {distid});
    if (rs.eof())
        return {};
    return rs.value(QStringLiteral("school_district_name")).toString();
}

// Reads the LEA's rows, newest fiscal year first, for the contact's county, district and school. A
// contact with a fiscal year is matched to that year alone; one without is matched to all years.
QString closedLeaOf(const Recordset& contact)
{
    const Recordset rows = sharedConnection().query(
        QStringLiteral("SELECT l.SCHOOL_DISTRICT_ID, l.SCHOOL_ID, l.SCHOOL_DISTRICT_NAME, l.SCHOOL_NAME, l.STAT_TYPE "
                       "FROM CONTACTS c INNER JOIN qor_leas l ON l.COUNTY_ID = c.COUNTY_ID "
                       "AND l.SCHOOL_DISTRICT_ID = c.SCHOOL_DISTRICT_ID AND l.SCHOOL_ID = c.SCHOOL_ID "
                       "AND (c.FISCAL_YEAR IS NULL OR l.FISCAL_YEAR = c.FISCAL_YEAR) "
                       "WHERE c.id = ? ORDER BY l.FISCAL_YEAR DESC"),
        {contact.value(QStringLiteral("id"))});
    if (rows.storedRowCount() == 0)
        return {};
    // Column 4 is STAT_TYPE. A single OPEN row is enough, even when a newer year has the LEA
    // closed.
    for (int r = 0; r < rows.storedRowCount(); ++r)
        if (rows.storedValue(r, 4).toString() == QLatin1String("OPEN"))
            return {};
    // Row 0 is the newest year, so the message carries the LEA's latest name.
    const QVariant school = rows.storedValue(0, 1);
    // School id 0 means the district itself and takes column 2, the district name; another id
    // takes column 3, the school name. District 12345 with school 0 and the name Sample gives
    // "12345-0 Sample".
    const QString name = rows.storedValue(0, school.toLongLong() == 0 ? 2 : 3).toString().trimmed();
    return QStringLiteral("%1-%2 %3").arg(rows.storedValue(0, 0).toString(), school.toString(), name).trimmed();
}

void LogOnContact(const Recordset& contact)
{
    clsGlobalParam& g = gGlobalParam;
    const QString procedure = QStringLiteral("cmdLogon_Click");
    auto step = [&](const std::function<void()>& fn) { runAction(kModule, procedure, fn); };

    resetLogonMembers(g);
    step([&] { copyContact(contact, g); });
    step([&] { lookUpSchoolName(g); });
    // The unit look-up needs the group, county, district and school that copyContact() has set.
    step([&] {
        g.bSelpaAu = false;
        g.bDifferentSelpaLocation = false;
        g.AURegion.clear();
        g.AuCountyId = 0;
        lookUpSelpaUnit(g);
    });
    step([&] {
        // SELPA and county-auditor users have no prior-year P-2 corrections: they work in Annual.
        if (gPeriodSetting == QLatin1String("PY_P2") && !correctionsModeOffered(2, g.LogonUserGroup)) {
            // The period is held twice, as a number and as text, and both change together. This
            // comes before getPeriodText(), which is called once the period is final.
            g.ReportPeriod = 3;
            gPeriodSetting = QStringLiteral("3");
        }
    });
    step([&] {
        // A contact without a district, DistrictID 0, belongs to the county office and gets the
        // fixed name instead of a look-up.
        g.UserDistrictName = g.DistrictID >= 1 ? getDistrictName(g.DistrictID) : QStringLiteral("County Superintendent");
        g.DistrictName = g.UserDistrictName;
    });
    step([&] {
        // A period that has not been set yet, 0 or less, starts as 1.
        if (g.ReportPeriod <= 0)
            g.ReportPeriod = 1;
        getPeriodText();
    });
    step([&] {
        // This step is last because DistrictName is settled just above. The Logon copies then hold
        // the contact's place while CountyID, DistrictID and DistrictName follow the LEA list.
        g.LogonCountyID = g.CountyID;
        g.LogonDistrictID = g.DistrictID;
        g.LogonCountyName = g.CountyName;
        g.LogonDistrictName = g.DistrictName;
    });
}

} // namespace tv
