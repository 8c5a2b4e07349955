// The logon screen's contact list, against the list as it was first built: every contact joined
// to every LEA of its county, duplicates removed afterwards.
#include "shell/LogonService.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The first form of the list, with the order of equal names made definite as the list has it.
const char* const kFanOutList =
    "SELECT distinct qor_leas.COUNTY_name AS COUNTY, qor_leas.COUNTY_ID AS COUNTY_ID, contacts.id as id, "
    "CONTACTS.CONTACT, CONTACTS.SCHOOL_DISTRICT_ID, CONTACTS.PHONE, CONTACTS.FAX, CONTACTS.EMAIL, CONTACTS.SCHOOL_ID, "
    "CONTACTS.USER_GROUP FROM CONTACTS INNER JOIN qor_leas ON CONTACTS.COUNTY_ID = qor_leas.COUNTY_ID "
    "ORDER BY CONTACTS.CONTACT, CONTACTS.id, qor_leas.COUNTY_name";

// Each row as one line of its column names and values, typed, so a changed type shows too.
QStringList lines(tv::Recordset rs)
{
    QStringList out;
    const QStringList names = rs.fieldNames();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            cells << names.at(i) + QLatin1Char('=') + (v.isNull() ? QStringLiteral("NULL") : v.toString()) +
                         QLatin1Char(':') + QLatin1String(v.typeName() ? v.typeName() : "none");
        }
        out << cells.join(QStringLiteral(", "));
    }
    return out;
}

class ContactListTest : public ::testing::Test {
protected:
    tv::Connection& c() { return db.connection(); }

    void addLea(int county, const QString& countyName, int district, int school = 0, int year = 2003)
    {
        c().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE) "
                    "VALUES (?, ?, ?, ?, ?, 3)",
                    {year, county, countyName, district, school});
    }
    void addContact(const QString& name, int county, int group = 3)
    {
        c().execute("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE, "
                    "FISCAL_YEAR) VALUES (?, ?, ?, 1, 0, '5305550100', 2003)",
                    {name, group, county});
    }
    void expectAsBefore()
    {
        const QStringList expected = lines(c().query(QString::fromLatin1(kFanOutList)));
        const QStringList listed = lines(tv::getContactList());
        EXPECT_EQ(listed, expected);
        ASSERT_FALSE(listed.isEmpty());
    }

    tvtest::TestDatabase db;
};

TEST_F(ContactListTest, SampleContactsAreListedAsBefore)
{
    expectAsBefore();
    EXPECT_EQ(tv::getContactList().recordCount(), 8);
}

TEST_F(ContactListTest, ManyLeasPerCountyGiveOneRowPerContactAndCountyName)
{
    // County 12: forty LEAs over two years; county 13: LEAs under two spellings of its name;
    // county 14: no LEA at all, so its contact is not listed.
    for (int d = 0; d < 20; ++d) {
        addLea(12, "Harrow Basin", 12000 + d);
        addLea(12, "Harrow Basin", 12000 + d, 0, 2002);
    }
    addLea(13, "Quill Ridge", 13001);
    addLea(13, "Quill Ridge", 13002);
    addLea(13, "Quill Ridge County", 13003);
    addContact("Blake Harrow", 12);
    addContact("Avery Lindqvist", 12);  // the same name as a sample contact of county 57
    addContact("Dana Quill", 13, 2);
    addContact("Ellis Nowhere", 14);
    expectAsBefore();

    QStringList contacts;
    tv::Recordset rs = tv::getContactList();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        contacts << rs.value("CONTACT").toString() + QLatin1Char('/') + rs.value("COUNTY").toString();
    EXPECT_EQ(contacts, (QStringList{"Avery Lindqvist/Tallyvane Sample", "Avery Lindqvist/Harrow Basin",
                                     "Blake Harrow/Harrow Basin", "Casey Whitfield/Tallyvane Sample",
                                     "Dana Quill/Quill Ridge", "Dana Quill/Quill Ridge County",
                                     "Dana Whitcombe/Tallyvane Sample", "Jordan Okafor/Tallyvane Sample",
                                     "Morgan Ellery/Tallyvane Sample", "Morgan Tresslar/Tallyvane Sample", "Riley Castellanos/Tallyvane Sample",
                                     "Sam Rowanbeck/Tallyvane Sample"}));
}

TEST_F(ContactListTest, AStateOfCountiesListsEachContactOnce)
{
    // Twenty counties of fifty LEAs and ten contacts each: the list has one row per contact.
    tv::Transaction tx(c());
    for (int county = 1; county <= 20; ++county) {
        for (int d = 0; d < 50; ++d)
            addLea(county, QStringLiteral("County %1").arg(county), county * 1000 + d);
        for (int k = 0; k < 10; ++k)
            addContact(QStringLiteral("Contact %1-%2").arg(k).arg(county), county);
    }
    tx.commit();
    expectAsBefore();
    EXPECT_EQ(tv::getContactList().recordCount(), 8 + 200);
}

} // namespace
