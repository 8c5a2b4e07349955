/*
 * Runs the SQL behind the contact editor, with the values bound as parameters and only fixed text
 * joined into a statement. A pick narrows step by step: the group's text and a county give the
 * districts, and a district gives its charter schools or the school id of its SELPA row. These
 * lists read only the open rows of qor_leas for one year. The two writers each work inside a
 * transaction that is undone unless its commit is reached.
 */
#include "shell/ContactStore.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"

namespace tv {

// A code is not a position (7 stands second), so both lookups search the table instead of indexing
// it.
const UserGroupName kUserGroupNames[5] = {
    {2, "County Office"}, {7, "County Auditor"}, {3, "School District"}, {4, "Charter School"}, {5, "SELPA"},
};

QString userGroupText(int code)
{
    for (const UserGroupName& g : kUserGroupNames)
        if (g.code == code)
            return QString::fromLatin1(g.text);
    return {};
}

// The match is exact, letter case included: "SELPA" gives 5, "Selpa" gives 0. No group has the
// code 0, so it can stand for "unknown".
int userGroupCode(const QString& text)
{
    for (const UserGroupName& g : kUserGroupNames)
        if (text == QLatin1String(g.text))
            return g.code;
    return 0;
}

Recordset contactCounties(int reportYear)
{
    return sharedConnection().query(
        QStringLiteral("select distinct county_id, county_name as county from qor_leas "
                       "where fiscal_year = ? and LEA_TYPE = 2 and stat_type = 'OPEN'"),
        {reportYear});
}

Recordset contactDistricts(const QString& groupText, int countyId, int reportYear)
{
    // An unknown or empty group text has code 0 and ends in the last branch, with the same rows as
    // "School District". The added condition holds no placeholder, so the two bound values keep
    // their order, county and then year, for every group.
    QString kindCondition;
    const int code = userGroupCode(groupText);
    if (code == 2 || code == 7)
        kindCondition = QStringLiteral(" and lea_type = 2");
    else if (code == 4)
        kindCondition = QStringLiteral(" and lea_type in (2, 3, 4)");
    else if (code == 5)
        kindCondition = QStringLiteral(" and (charter_type = 0 or charter_type is null) and lea_type = 5");
    else
        kindCondition = QStringLiteral(" and (charter_type = 0 or charter_type is null) and lea_type = 3");
    return sharedConnection().query(
        QStringLiteral("select distinct school_district_id as district_id, school_district_name as district, county_id "
                       "from qor_leas where stat_type = 'OPEN' and COUNTY_ID = ? and fiscal_year = ?")
            + kindCondition + QStringLiteral(" order by school_district_name"),
        {countyId, reportYear});
}

Recordset contactSchools(int districtId, int reportYear)
{
    return sharedConnection().query(
        QStringLiteral("select distinct school_id, school_name as school, school_district_id, CS_BA_CHARTER_FILL_BY_DIST "
                       "from qor_leas where stat_type = 'OPEN' and school_district_id = ? "
                       "and CS_BA_CHARTER_FILL_BY_DIST = 0 and fiscal_year = ? and lea_type = 4 and charter_id = 'Y' "
                       "order by school_name"),
        {districtId, reportYear});
}

QVariant selpaSchoolId(int districtId, const QString& districtName, int countyId, int reportYear)
{
    return sharedConnection().scalar(
        QStringLiteral("select school_id from qor_leas where stat_type = 'OPEN' and school_district_id = ? "
                       "and school_district_name = ? and county_id = ? and fiscal_year = ? and lea_type = 5"),
        {districtId, districtName, countyId, reportYear});
}

// Both sides are trimmed before they are compared, so " Main Office " finds a stored "main
// office".
bool contactNameUsed(const QString& name)
{
    return sharedConnection()
        .scalar(QStringLiteral("select count(*) from CONTACTS where trim(CONTACT) = ? collate nocase"), {name.trimmed()})
        .toInt() > 0;
}

int addContact(const NewContact& contact)
{
    Connection& db = sharedConnection();
    Transaction transaction(db);
    db.execute(QStringLiteral("insert into CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                              "PHONE, FAX, EMAIL, FISCAL_YEAR) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {contact.name.trimmed(), contact.userGroup, contact.countyId, contact.districtId, contact.schoolId,
                contact.phone.trimmed(), contact.fax.trimmed(), contact.email.trimmed(), 2003});
    // SQLite keeps the last row id per connection, so it is read on the connection that made the
    // insert and before anything else is inserted there.
    const int id = db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    transaction.commit();
    return id;
}

bool saveContactEdit(const ContactEdit& edit)
{
    Connection& db = sharedConnection();
    Transaction transaction(db);
    // The exported files name their contact; they follow the rename.
    db.execute(QStringLiteral("update EXPORT_FILE_INFO set CONTACT = ? where trim(CONTACT) = ? collate nocase"),
               {edit.name.trimmed(), edit.previousName.trimmed()});
    // The contact's own row is found by id, while the exported files are found by the previous
    // name, which therefore has to be the name as loaded. The user group and the LEA ids stay as
    // they were.
    const int changed = db.execute(QStringLiteral("update CONTACTS set CONTACT = ?, PHONE = ?, FAX = ?, EMAIL = ? where id = ?"),
                                   {edit.name.trimmed(), edit.phone, edit.fax, edit.email, edit.id});
    if (changed == 0)
        return false;  // rolls the rename back
    transaction.commit();
    return true;
}

std::optional<Recordset> contactById(int id)
{
    Recordset rs = sharedConnection().query(QStringLiteral("select * from CONTACTS where id = ?"), {id});
    if (rs.eof())
        return std::nullopt;
    return rs;
}

// All five values must match. In SQL "=" is never true for null, so an id bound as null finds no
// row.
std::optional<Recordset> importedContact(const QVariant& countyId, const QVariant& districtId, const QVariant& schoolId,
                                         int fiscalYear, int periodId)
{
    Recordset rs = clsDataAccess().GetRecordset(
        QStringLiteral("select * from ImportContactInfo where county_id = ? and school_district_id = ? and school_id = ? "
                       "and FISCAL_YEAR = ? and PERIOD_ID = ?"),
        {countyId, districtId, schoolId, fiscalYear, periodId});
    if (rs.eof())
        return std::nullopt;
    return rs;
}

} // namespace tv
