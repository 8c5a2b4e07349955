/*
 * Exercises frmNewRec, the dialog that picks the keys of a new record, against a scratch database
 * and the global parameters. A test sets the LEA and the form number through currentLea, prepares
 * the entry table where it needs one, builds the dialog and presses Add Record through add, which
 * gives back the text of the message or an empty string. The usual path leads from a refusal for
 * an empty choice, over a refusal for a row that exists, to an accepted choice whose result is
 * read from keys(). The parameters go into the constructor, so they have to be set before the
 * dialog is built.
 */
#include "LogonTestSupport.h"

#include "core/clsGlobalParam.h"
#include "shell/DataCombo.h"
#include "shell/frmNewRec.h"
#include "support/NamedEntries.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Leaves the other fields of the request at their defaults; the tests for property tax and infant
// funding set theirs on the result.
NewRecRequest forTable(const char* table)
{
    NewRecRequest request;
    request.table = QLatin1String(table);
    return request;
}

// Compared as a whole, so it has to match the message of the dialog word for word.
const QString kResidenceRefusal = QStringLiteral(
    "The residence school district can not be the same as the attendance school district. "
    "Please select a different district of residence");

// Works without a logon or a main window: the global parameters are filled by hand with what the
// dialog needs to know of the user and the LEA.
class NewRecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from default values, so a field that only some tests set, such as RocpId, does
        // not carry over.
        gGlobalParam = clsGlobalParam();
        // Rows meant to count as duplicates carry this number as PERIOD_ID. The property tax test
        // replaces it with 3, in the parameters and in its row.
        gGlobalParam.ReportPeriod = 1;
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = QStringLiteral("Tallyvane Sample");
    }
    void TearDown() override { gGlobalParam = clsGlobalParam(); }

    // The LEA whose screen opens the dialog, in the global context.
    void currentLea(int form, int userGroup, int district, const QString& districtName, const QString& districtType,
                    int school = 0)
    {
        gGlobalParam.FormNo = form;
        gGlobalParam.UserGroup = userGroup;
        gGlobalParam.LogonUserGroup = userGroup;
        gGlobalParam.DistrictID = district;
        gGlobalParam.DistrictName = districtName;
        gGlobalParam.DistrictType = districtType;
        // Written even when the caller names no school, so a second call does not keep the school
        // of the first.
        gGlobalParam.SchoolId = school;
    }

    // An entry table as the later screens keep it: the record key and the extra keys.
    void makeTable(const QString& table, const QString& extraColumns)
    {
        // Dropped first, so that the table has exactly the columns given here even if the scratch
        // database already brings one of that name.
        m_db.connection().execute(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(table));
        m_db.connection().execute(QStringLiteral("CREATE TABLE \"%1\" (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, "
                                                 "COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, %2)")
                                      .arg(table, extraColumns));
    }
    void addRow(const QString& table, const QString& columns, const QVariantList& values)
    {
        // One mark for each value, so the values are bound. The table and column names go into the
        // text, because SQL takes no parameters for them. The columns must be as many as the
        // values and in the same order.
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        m_db.connection().execute(
            QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, columns, marks.join(QStringLiteral(", "))),
            values);
    }

    static void choose(tv::DataCombo* picker, const QString& text)
    {
        const int index = picker->findText(text);
        // An entry that is not offered gives a negative index, which must not be passed on as a
        // choice. The failure leaves only this helper, so the test goes on with the earlier
        // choice.
        ASSERT_GE(index, 0) << text.toStdString() << " is not offered by " << picker->objectName().toStdString();
        picker->setCurrentIndex(index);
    }

    // Presses "&Add Record" and answers the text of the message it gave, if any.
    QString add(frmNewRec& dialog)
    {
        // Counting before and after the click keeps a message of an earlier click from being taken
        // for the answer to this one. An empty result means that nothing was asked.
        const int before = int(m_prompts->asked.size());
        dialog.cmdAddNew->click();
        return m_prompts->asked.size() > before ? m_prompts->asked.last().text : QString();
    }

    // GoogleTest builds a new fixture object for each test, so the database and the record of
    // prompts start afresh and no rows or messages pass from one test to the next.
    tvtest::TestDatabase m_db;
    tvtest::PromptScope m_prompts;
};

// Form 26 for a county office: the county is fixed and the district alone is left to choose. One
// row is tried in two periods, which shows that the period belongs to the key that must be unique.
TEST_F(NewRecTest, AdultEducationAllocationOffersTheParticipatingDistrictsOfTheOwnCounty)
{
    currentLea(26, 2, 10577, QStringLiteral("Tallyvane Sample County Office of Education"), QStringLiteral("COUNTY OFFICE"));
    makeTable(QStringLiteral("AeCoe"), QStringLiteral("RES_COUNTY_ID INTEGER, RES_SCHOOL_DISTRICT_ID INTEGER"));
    const clsGlobalParam screen = gGlobalParam;
    frmNewRec dialog(forTable("AeCoe"), screen);
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add New record for each participating district"));
    EXPECT_EQ(dialog.dcoRES_COUNTY_ID->text(), QStringLiteral("Tallyvane Sample"));
    EXPECT_FALSE(dialog.dcoRES_COUNTY_ID->isEnabled());
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("County of Residence "));
    // The sample's participating districts; Larkspur Hollow Elementary does not take part.
    QStringList offered = dialog.dcoRES_SCHOOL_DISTRICT_ID->entries();
    // Sorted because the test is about which districts are offered, not about their order.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Cedarbrook Joint Unified"), QStringLiteral("Millrace Valley Unified"),
                                    QStringLiteral("Tallyvane Union High")}));
    EXPECT_TRUE(dialog.dcoSCHOOL->isHidden());
    EXPECT_TRUE(dialog.Combo1->isHidden());

    // Nothing is chosen yet, so the first press must be refused and leave the dialog open for the
    // choice that follows.
    EXPECT_EQ(add(dialog), QStringLiteral("Please select District of Residence"));
    EXPECT_TRUE(dialog.isVisible());

    choose(dialog.dcoRES_SCHOOL_DISTRICT_ID, QStringLiteral("Tallyvane Union High"));
    const QString columns = QStringLiteral("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                           "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID");
    // The row meets the choice in every key: period 1, county 57, attendance district 10577 and
    // the residence pair 57 and 72620 for Tallyvane Union High.
    addRow(QStringLiteral("AeCoe"), columns, {2003, 1, 57, 10577, 0, 57, 72620});
    EXPECT_EQ(add(dialog), QStringLiteral("Record already exists for this selection"));
    EXPECT_TRUE(dialog.isVisible());
    // keys() stays empty after a refusal, so a caller cannot take a refused choice for an answer.
    EXPECT_FALSE(dialog.keys().has_value());

    // The same choice in another period is a new record.
    m_db.connection().execute(QStringLiteral("UPDATE AeCoe SET PERIOD_ID = 2"));
    EXPECT_EQ(add(dialog), QString());
    ASSERT_TRUE(dialog.keys().has_value());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // These are the county and district of residence picked in the dialog. The attendance district
    // 10577 is already known to the caller and is not handed back.
    EXPECT_EQ(dialog.keys()->countyId, 57);
    EXPECT_EQ(dialog.keys()->districtId, 72620);
    EXPECT_EQ(dialog.keys()->schoolId, 0);
}

// On form 95 the picker named for the county holds the ROC/P, and a third picker for the school
// appears. The first two are preset and locked for a district user, so the school is the one thing
// left to choose.
TEST_F(NewRecTest, SmallHighSchoolAllocationPresetsTheDistrictUsersRocpAndDistrict)
{
    currentLea(95, 3, 72620, QStringLiteral("Tallyvane Union High"), QStringLiteral("HIGH"));
    // currentLea does not cover this field, so it is set separately. The number 57902 is what
    // makes the first picker show Cedar Valley Joint ROP.
    gGlobalParam.RocpId = 57902;
    makeTable(QStringLiteral("RocpSchool"), QStringLiteral("ROP INTEGER, ROP_DISTRICT INTEGER, ROPSchool INTEGER"));
    frmNewRec dialog(forTable("RocpSchool"), gGlobalParam);
    dialog.show();

    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("ROC/P"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("School District"));
    EXPECT_EQ(dialog.dcoRES_COUNTY_ID->text(), QStringLiteral("Cedar Valley Joint ROP"));
    EXPECT_FALSE(dialog.dcoRES_COUNTY_ID->isEnabled());
    EXPECT_EQ(dialog.dcoRES_SCHOOL_DISTRICT_ID->text(), QStringLiteral("Tallyvane Union High"));
    EXPECT_FALSE(dialog.dcoRES_SCHOOL_DISTRICT_ID->isEnabled());
    EXPECT_FALSE(dialog.dcoSCHOOL->isHidden());
    // The school list is filled although nobody picked a district, so a preset district has to
    // feed the list just as a choice would.
    EXPECT_EQ(dialog.dcoSCHOOL->entries(), QStringList{QStringLiteral("Ridgeback High")});

    // The district is the user's own, which the ROC/P forms allow; the school is still missing.
    EXPECT_EQ(add(dialog), QStringLiteral("Please select a small high school"));

    choose(dialog.dcoSCHOOL, QStringLiteral("Ridgeback High"));
    // ROPSchool is left out and stays null, yet the row must count as a duplicate: the school is
    // matched through SCHOOL_ID.
    addRow(QStringLiteral("RocpSchool"),
           QStringLiteral("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT"),
           {2003, 1, 57, 72620, 5730052, 57902, 72620});
    EXPECT_EQ(add(dialog), QStringLiteral("Record already exists for this selection"));

    // With the row gone the unchanged choice goes through, so the refusal before it was due to
    // that row alone.
    m_db.connection().execute(QStringLiteral("DELETE FROM RocpSchool"));
    EXPECT_EQ(add(dialog), QString());
    ASSERT_TRUE(dialog.keys().has_value());
    // countyId carries the ROC/P number 57902 here and not the county 57, because it comes from
    // the first picker.
    EXPECT_EQ(dialog.keys()->countyId, 57902);
    EXPECT_EQ(dialog.keys()->districtId, 72620);
    EXPECT_EQ(dialog.keys()->schoolId, 5730052);
}

// The fault: the ROC/P dialogs began on Add Record, past the list still to be chosen.
TEST_F(NewRecTest, TheDialogStartsOnTheFirstListToChoose)
{
    // Pairs a form with the object name of the picker that must have the focus when the dialog
    // opens.
    struct Case {
        int form;
        const char* table;
        const char* focused;
    };
    const Case cases[] = {
        {95, "RocpSchool", "dcoSCHOOL"},    // ROC/P and district preset and locked
        {93, "RocpDistrict", "dcoRES_COUNTY_ID"},  // the ROC/P still to choose
        {22, "ATT_SD_BS", "dcoRES_COUNTY_ID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // User, district and ROC/P are the same in all three cases, so a difference in focus comes
        // from the form and its table.
        currentLea(c.form, 3, 72620, QStringLiteral("Tallyvane Union High"), QStringLiteral("HIGH"));
        gGlobalParam.RocpId = 57902;
        frmNewRec dialog(forTable(c.table), gGlobalParam);
        dialog.show();
        dialog.activateWindow();
        // A widget gets the focus only once its window is active, and the window system may grant
        // that later. Reading the focus without the wait could find none.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focused));
    }
}

TEST_F(NewRecTest, CharterBlockGrantAsksForTheRecordTypeOfTheDistrictKind)
{
    // The kind of district decides which types are offered: three for a unified district, where
    // the NPS/LCI entry is split into resident and non resident, and two for an elementary one.
    // The chosen text then stands for a record type, for example 11 for the non resident entry and
    // 2 for the supplemental one.
    struct Case {
        const char* districtType;
        QStringList types;
        bool unified;
        const char* chosen;
        int recordType;
        int formNo;
    };
    const Case cases[] = {
        {"UNIFIED",
         {"Elementary and High School - NPS/LCI ADA - Resident", "Elementary and High School - NPS/LCI ADA - Non Resident",
          "Supplemental Instructional Hours and Days of Operation"},
         true,
         "Elementary and High School - NPS/LCI ADA - Non Resident",
         11,
         45},
        {"ELEMENTARY",
         {"Elementary and High School - NPS/LCI ADA", "Supplemental Instructional Hours and Days of Operation"},
         false,
         "Supplemental Instructional Hours and Days of Operation",
         2,
         43},
    };
    makeTable(QStringLiteral("ATT_CS_BG_U"),
              QStringLiteral("RES_COUNTY_ID INTEGER, RES_SCHOOL_DISTRICT_ID INTEGER, TYPE INTEGER, FORM_NO INTEGER"));
    const QString columns = QStringLiteral("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                           "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.districtType);
        const bool unified = c.unified;
        const int district = unified ? 72630 : 72610;
        const int school = unified ? 5730011 : 5730029;
        // Both cases open the dialog as form 45, yet the elementary row is stored under form 43.
        // The search for duplicates must therefore use a form number that can differ from the open
        // one.
        currentLea(45, 4, district,
                   unified ? QStringLiteral("Cedarbrook Joint Unified") : QStringLiteral("Larkspur Hollow Elementary"),
                   QLatin1String(c.districtType), school);
        // Removes the row of the case before, so a refusal can come only from the row added below.
        m_db.connection().execute(QStringLiteral("DELETE FROM ATT_CS_BG_U"));
        frmNewRec dialog(forTable("ATT_CS_BG_U"), gGlobalParam);
        dialog.show();

        QStringList types;
        for (int i = 0; i < dialog.Combo1->count(); ++i)
            types << dialog.Combo1->itemText(i);
        EXPECT_EQ(types, c.types);
        // Unified selects Option2 and any other kind Option1, which stays enabled only in the
        // second case.
        EXPECT_EQ(dialog.Option2->isChecked(), unified);
        EXPECT_EQ(dialog.Option1->isChecked(), !unified);
        EXPECT_EQ(dialog.Option1->isEnabled(), !unified);
        EXPECT_TRUE(dialog.dcoRES_COUNTY_ID->isHidden());
        EXPECT_TRUE(dialog.dcoRES_SCHOOL_DISTRICT_ID->isHidden());
        // The hidden pickers carry the LEA's own county and district.
        EXPECT_EQ(dialog.dcoRES_SCHOOL_DISTRICT_ID->boundValue().toInt(), district);

        // No type is preselected, so the user cannot add a record under a type nobody chose.
        EXPECT_EQ(add(dialog), QStringLiteral("Please select a Type"));

        dialog.Combo1->setCurrentIndex(dialog.Combo1->findText(QLatin1String(c.chosen)));
        // In the unified case the row reads county 57, district 72630, school 5730011, type 11 and
        // form 45, which meets the choice in full.
        addRow(QStringLiteral("ATT_CS_BG_U"), columns, {2003, 1, 57, district, school, 57, district, c.recordType, c.formNo});
        EXPECT_EQ(add(dialog), QStringLiteral("Record already exists for this selection"));

        // Exchanges 43 and 45 and changes nothing else. The choice is then accepted, which shows
        // that the form number is part of the key that must be unique.
        m_db.connection().execute(QStringLiteral("UPDATE ATT_CS_BG_U SET FORM_NO = ?"), {c.formNo == 45 ? 43 : 45});
        EXPECT_EQ(add(dialog), QString());
        ASSERT_TRUE(dialog.keys().has_value());
        EXPECT_EQ(dialog.keys()->countyId, 57);
        EXPECT_EQ(dialog.keys()->districtId, district);
        EXPECT_EQ(dialog.keys()->recordType, c.recordType);
    }
}

// Uses form 23, where a pupil's district of residence has to be another one than the district
// attended, here 72630.
TEST_F(NewRecTest, TheResidenceDistrictMustDifferFromTheAttendanceDistrict)
{
    currentLea(23, 3, 72630, QStringLiteral("Cedarbrook Joint Unified"), QStringLiteral("UNIFIED"));
    makeTable(QStringLiteral("ATT_SD_BS"), QStringLiteral("RES_COUNTY_ID INTEGER, RES_SCHOOL_DISTRICT_ID INTEGER"));
    frmNewRec dialog(forTable("ATT_SD_BS"), gGlobalParam);
    dialog.show();

    // Own county preset, but open: the district list follows another choice.
    EXPECT_EQ(dialog.dcoRES_COUNTY_ID->text(), QStringLiteral("Tallyvane Sample"));
    EXPECT_TRUE(dialog.dcoRES_COUNTY_ID->isEnabled());
    const QStringList named{"Cedarbrook Joint Unified", "Larkspur Hollow Elementary", "Millrace Valley Unified",
                            "Tallyvane Union High"};
    EXPECT_EQ(tvtest::namedEntries(dialog.dcoRES_SCHOOL_DISTRICT_ID->entries(), named), named);

    // The own district is offered in the list like the others; it is refused only when Add Record
    // is pressed.
    choose(dialog.dcoRES_SCHOOL_DISTRICT_ID, QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_EQ(add(dialog), kResidenceRefusal);
    choose(dialog.dcoRES_SCHOOL_DISTRICT_ID, QStringLiteral("Millrace Valley Unified"));
    // The dialog stayed open after the refusal, so changing the district is enough to go on.
    EXPECT_EQ(add(dialog), QString());
    ASSERT_TRUE(dialog.keys().has_value());
    EXPECT_EQ(dialog.keys()->districtId, 72640);
}

TEST_F(NewRecTest, PropertyTaxOffersTheTaxCountiesAndKeepsOneRowPerTaxType)
{
    currentLea(29, 2, 10577, QStringLiteral("Tallyvane Sample County Office of Education"), QStringLiteral("COUNTY OFFICE"));
    gGlobalParam.ReportPeriod = 3;
    makeTable(QStringLiteral("Tax"),
              QStringLiteral("RES_COUNTY_ID INTEGER, RES_SCHOOL_DISTRICT_ID INTEGER, TaxType INTEGER"));
    // The row meets the later choice in all keys but one: its TaxType is 1, while the request asks
    // for 0. A search that left out the tax type would refuse the choice.
    addRow(QStringLiteral("Tax"),
           QStringLiteral("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
                          "RES_SCHOOL_DISTRICT_ID, TaxType"),
           {2003, 3, 57, 10577, 0, 57, 10577, 1});
    NewRecRequest request = forTable("Tax");
    request.taxType = 0;
    frmNewRec dialog(request, gGlobalParam);
    dialog.show();

    EXPECT_FALSE(dialog.Label6->isHidden());
    EXPECT_EQ(dialog.Label6->text(), QStringLiteral("received from :"));
    EXPECT_EQ(dialog.dcoRES_COUNTY_ID->entries().size(), 3);
    // The county has to be chosen first, because the list of districts read next follows it.
    choose(dialog.dcoRES_COUNTY_ID, QStringLiteral("Tallyvane Sample"));
    EXPECT_EQ(dialog.dcoRES_SCHOOL_DISTRICT_ID->entries(),
              QStringList{QStringLiteral("Tallyvane Sample County Office of Education")});
    choose(dialog.dcoRES_SCHOOL_DISTRICT_ID, QStringLiteral("Tallyvane Sample County Office of Education"));
    // The district equals the attendance district, which the tax forms allow; the row of the
    // other tax type is no duplicate.
    EXPECT_EQ(add(dialog), QString());
    ASSERT_TRUE(dialog.keys().has_value());
    EXPECT_EQ(dialog.keys()->countyId, 57);
    EXPECT_EQ(dialog.keys()->districtId, 10577);
}

// Form 891 hid the county picker yet asked for a county, so it could never confirm; it is now
// confirmed as forms 88 and 89 are.
TEST_F(NewRecTest, SelpaFormsHandBackTheDistrictAndSchoolOfTheSelpaKey)
{
    const int forms[] = {88, 891};
    // A row already there could meet the choice and turn the expected acceptance into a refusal,
    // so the table is emptied first.
    m_db.connection().execute(QStringLiteral("DELETE FROM SelpaADAAlloc"));
    for (const int form : forms) {
        SCOPED_TRACE(form);
        currentLea(form, 2, 10577, QStringLiteral("Tallyvane Sample County Office of Education"),
                   QStringLiteral("COUNTY OFFICE"));
        frmNewRec dialog(forTable("SelpaADAAlloc"), gGlobalParam);
        dialog.show();
        EXPECT_TRUE(dialog.dcoRES_COUNTY_ID->isHidden());
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("SELPA"));
        EXPECT_EQ(add(dialog), QStringLiteral("Please select a SELPA"));
        // The SELPA is chosen in the picker that other forms use for the district, which is why
        // its key comes back as the district.
        choose(dialog.dcoRES_SCHOOL_DISTRICT_ID, QStringLiteral("Tallyvane Sample SELPA"));
        EXPECT_TRUE(m_prompts->asked.isEmpty() || m_prompts->asked.last().text != QStringLiteral("County not selected"));
        EXPECT_EQ(add(dialog), QString());
        ASSERT_TRUE(dialog.keys().has_value());
        // The hidden picker contributes no county, so countyId is 0. The SELPA key is split into
        // the district 57500 and the school 0.
        EXPECT_EQ(dialog.keys()->countyId, 0);
        EXPECT_EQ(dialog.keys()->districtId, 57500);
        EXPECT_EQ(dialog.keys()->schoolId, 0);
    }
}

// A transfer has two sides, and the dialog hands back a key for each: the SELPA AU from the first
// picker and the SELPA district from the second. The labels must say which side sends.
TEST_F(NewRecTest, InfantFundingTransferNamesTheDirectionAndSplitsBothKeys)
{
    currentLea(102, 5, 57500, QStringLiteral("Tallyvane Sample SELPA"), QStringLiteral("SELPA AU"));
    makeTable(QStringLiteral("InfantFundingTransfer"),
              QStringLiteral("SelpaAU INTEGER, SelpaAUSchoolId INTEGER, SelpaDist INTEGER, SelpaDistSchoolId INTEGER, "
                             "TrType INTEGER"));
    // Moves the LEAs of type 5 to region 5702, so the SELPA AU picked below lies outside the
    // region 5701 that the request names.
    m_db.connection().execute(QStringLiteral("UPDATE qor_leas SET SELPA_AU_REGION = '5702' WHERE LEA_TYPE = 5"));
    NewRecRequest request = forTable("InfantFunding");
    request.infantPage = 2;
    // With this transfer type the SELPA AU is the sending side and the district the one
    // transferring in, as the two labels checked below say.
    request.infantTranType = 1;
    request.selpaRegion = QStringLiteral("5701");
    frmNewRec dialog(request, gGlobalParam);
    dialog.show();

    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Select sending SELPA AU"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Select Transferring in SELPA district"));
    // The two pickers are checked in order: the SELPA AU is asked for first, and the district only
    // once the AU is there.
    EXPECT_EQ(add(dialog), QStringLiteral("Please select a SELPA AU"));
    choose(dialog.dcoRES_COUNTY_ID, QStringLiteral("Tallyvane Sample SELPA"));
    EXPECT_EQ(add(dialog), QStringLiteral("Please select a SELPA district"));
    choose(dialog.dcoRES_SCHOOL_DISTRICT_ID, QStringLiteral("Millrace Valley Unified"));
    EXPECT_EQ(add(dialog), QString());
    ASSERT_TRUE(dialog.keys().has_value());
    // The keys of a transfer have fields of their own: 57500 with school 0 for the SELPA AU and
    // 72640 for the district. countyId stays 0 although the first picker was used, because it held
    // no county here.
    EXPECT_EQ(dialog.keys()->infantAuId, 57500);
    EXPECT_EQ(dialog.keys()->infantAuSchoolId, 0);
    EXPECT_EQ(dialog.keys()->infantDistrictId, 72640);
    EXPECT_EQ(dialog.keys()->countyId, 0);
}

TEST_F(NewRecTest, AMissingTargetTableIsReportedAndTheDialogStaysOpen)
{
    currentLea(50, 4, 72630, QStringLiteral("Cedarbrook Joint Unified"), QStringLiteral("UNIFIED"), 5730011);
    // The lists do not depend on this table, so both choices below still work and the failure
    // comes only when Add Record is pressed.
    m_db.connection().execute(QStringLiteral("DROP TABLE CS_BA"));
    frmNewRec dialog(forTable("CS_BA"), gGlobalParam);
    dialog.show();
    choose(dialog.dcoRES_COUNTY_ID, QStringLiteral("Tallyvane Sample"));
    choose(dialog.dcoRES_SCHOOL_DISTRICT_ID, QStringLiteral("Larkspur Hollow Elementary"));
    // The error message waits for a button, so its answer is queued before the click.
    m_prompts->queue(tv::PromptButton::Ignore);
    add(dialog);
    // Checked with ASSERT, because the lines below call last, which needs at least one entry.
    ASSERT_FALSE(m_prompts->asked.isEmpty());
    EXPECT_EQ(m_prompts->asked.last().title, QStringLiteral("Exception"));
    EXPECT_TRUE(m_prompts->asked.last().text.contains(QStringLiteral("CS_BA"))) << m_prompts->asked.last().text.toStdString();
    // The message must name the table and the step that failed, so that a report from a user can
    // be traced.
    EXPECT_TRUE(m_prompts->asked.last().text.contains(QStringLiteral("cmdAddNew_Click")));
    EXPECT_FALSE(dialog.keys().has_value());
    // An error must neither close the dialog nor leave it disabled, or the user could not cancel
    // or try again.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isEnabled());
}

// chooseKeys opens and runs the dialog itself, so the test can act only through a queued handler.
// The second half confirms with the same choice and so shows that the empty answer of the first
// comes from Cancel alone.
TEST_F(NewRecTest, ChooseKeysAnswersNothingAfterCancel)
{
    currentLea(26, 2, 10577, QStringLiteral("Tallyvane Sample County Office of Education"), QStringLiteral("COUNTY OFFICE"));
    makeTable(QStringLiteral("AeCoe"), QStringLiteral("RES_COUNTY_ID INTEGER, RES_SCHOOL_DISTRICT_ID INTEGER"));
    m_prompts->queueDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmNewRec&>(d);
        // An entry is chosen before Cancel on purpose: a complete choice must still give no keys.
        dialog.dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(0);
        dialog.cmdCancel->click();
        return dialog.result();
    });
    EXPECT_FALSE(frmNewRec::chooseKeys(forTable("AeCoe"), gGlobalParam).has_value());

    m_prompts->queueDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmNewRec&>(d);
        // Index 0 is the first entry offered, and the key 72620 checked below shows it to be
        // Tallyvane Union High.
        dialog.dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(0);
        dialog.cmdAddNew->click();
        return dialog.result();
    });
    const auto keys = frmNewRec::chooseKeys(forTable("AeCoe"), gGlobalParam);
    // The optional is tested before it is dereferenced, since reading an empty one is undefined.
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(keys->districtId, 72620);
}

} // namespace
