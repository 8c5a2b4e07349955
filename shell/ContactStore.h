#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QVariant>
#include <optional>

// The rows the contact editor reads and writes: CONTACTS, the pick lists of qor_leas, the
// contact carried in by an import, and the rename in EXPORT_FILE_INFO.
namespace tv {

// User groups as the contact editor names them.
struct UserGroupName {
    int code;
    const char* text;
};
// In the order the editor lists them for a new contact.
extern const UserGroupName kUserGroupNames[5];
QString userGroupText(int code);  // empty for an unknown code
int userGroupCode(const QString& text);  // 0 for an unknown text

// The county offices of the report year: county_id, county.
Recordset contactCounties(int reportYear);
// The districts the group may pick in the county: district_id, district, county_id, by name.
Recordset contactDistricts(const QString& groupText, int countyId, int reportYear);
// The charter schools of a district that the county does not fill in: school_id, school,
// school_district_id, CS_BA_CHARTER_FILL_BY_DIST, by name.
Recordset contactSchools(int districtId, int reportYear);
// school_id of the SELPA row picked; nothing when it is not found.
QVariant selpaSchoolId(int districtId, const QString& districtName, int countyId, int reportYear);

// True when a contact of that name exists (letter case and outer blanks ignored).
bool contactNameUsed(const QString& name);

struct NewContact {
    QString name;  // trimmed before it is stored
    int userGroup = 0;
    QVariant countyId;
    QVariant districtId;
    QVariant schoolId;
    QString phone;
    QString fax;
    QString email;
};
// Adds the contact in one transaction; answers its id.
int addContact(const NewContact& contact);

struct ContactEdit {
    int id = 0;             // the logged-on contact
    QString previousName;   // the name as loaded
    QString name;           // trimmed before it is stored
    QString phone;
    QString fax;
    QString email;
};
// Renames the contact in EXPORT_FILE_INFO and updates its CONTACTS row, in one transaction.
// Answers false, changing nothing, when the contact has no row.
bool saveContactEdit(const ContactEdit& edit);

// The CONTACTS row with that id, if any.
std::optional<Recordset> contactById(int id);

// The contact carried in by the import for an LEA, year and period.
std::optional<Recordset> importedContact(const QVariant& countyId, const QVariant& districtId,
                                         const QVariant& schoolId, int fiscalYear, int periodId);

} // namespace tv
