/*
 * Drives a small high school ROC/P screen from a test: context() builds the parameters, an Opener
 * turns them into a screen, type() and click() act on it, and the query helpers read back what it
 * stored. The fixture keeps the last context in m_context, from which status(), rowCount() and
 * setAttendanceStatus() take period and district, so a context must be set before they are used.
 * RecordingCheckScope swaps the edit check through the component host and gValidateClassName, and
 * RecordingValidate notes its calls in the shared checkCalls() list. checkPrerequisites() joins
 * all of this into one table-driven run.
 */
#pragma once

// What the tests of the two small high school ROC/P screens share: the contexts they open with,
// the add-record dialog's answer, an edit check that records what it was told, and a fixture
// that opens a screen and reads the database.

#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/ComponentHost.h"
#include "platform/ComponentInterface.h"
#include "platform/MaskNumBox.h"
#include "screens/rocp/RocpSchoolPage.h"
#include "screens/rocp/RocpSchoolScreen.h"
#include "shell/DataCombo.h"
#include "shell/PriorYear.h"
#include "shell/frmNewRec.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace rocpschooltest {

using tvtest::settle;

// Tallyvane Union High (72620) as a district logon, or the county office (10577), on a form
// of the small high school family in 2003 for the period given.
inline clsGlobalParam context(int userGroup, int period, int formNo, const QString& formName)
{
    // Only group 2 gets the county office; any other group gets the district, so context(1, ...)
    // still holds 72620, ROC/P 57902 and type 2.
    const bool office = userGroup == 2;
    clsGlobalParam c = tvtest::sampleFormContext(
        {office ? 10577 : 72620,
         office ? QStringLiteral("Tallyvane Sample County Office of Education") : QStringLiteral("Tallyvane Union High"),
         period, formNo, formName, QStringLiteral("Small High School ROC/P ADA/Service Allocation")});
    c.UserGroup = userGroup;
    c.LogonUserGroup = userGroup;
    c.RocpId = office ? 57901 : 57902;
    c.RocpType = office ? 1 : 2;
    c.SmallRocp = true;
    return c;
}

// Answers the add-record dialog with the school named (the ROC/P and district are preset for a
// district; a county office picks the district named).
inline std::function<int(QDialog&)> chooseSchool(const QString& school, const QString& district = {},
                                                 int* formShown = nullptr)
{
    // Captures by copy because the dialog opens after chooseSchool has returned; formShown is
    // copied as a pointer, so the int it points to must live until the dialog has been answered.
    return [=](QDialog& dialog) {
        auto* add = qobject_cast<frmNewRec*>(&dialog);
        if (!add)
            return int(QDialog::Rejected);
        if (formShown)
            *formShown = add->formNo();
        if (!district.isEmpty()) {
            const int d = add->dcoRES_SCHOOL_DISTRICT_ID->findText(district);
            // A negative index means the name was not offered, and the failure message then lists
            // what was.
            EXPECT_GE(d, 0) << add->dcoRES_SCHOOL_DISTRICT_ID->entries().join(", ").toStdString();
            add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(d);
        }
        const int index = add->dcoSCHOOL->findText(school);
        EXPECT_GE(index, 0) << add->dcoSCHOOL->entries().join(", ").toStdString();
        add->dcoSCHOOL->setCurrentIndex(index);
        add->cmdAddNew->click();
        // Returns what the click left as the dialog's result, so an Add New that the dialog
        // refuses is not reported as accepted.
        return add->result();
    };
}

// An edit check that finds nothing and records each call: the form name, the rows' count and
// the user group it was told.
struct CheckCall {
    QString formName;
    int rows = 0;
    QString userGroup;
};
inline QVector<CheckCall>& checkCalls()
{
    // One list for the whole program, since a local static of an inline function is shared between
    // source files; it outlives the check objects, so a test can read it after they are gone.
    static QVector<CheckCall> calls;
    return calls;
}

class RecordingValidate : public tv::clsValidate {
public:
    void SetConnectionString(const QString&) override {}
    tv::Recordset ValidateRecords(QString& formName, tv::Recordset& records, tv::ComponentExtras* extras) override
    {
        checkCalls().append({formName, records.recordCount(),
                             extras ? extras->value(QStringLiteral("UserGroup")).toString() : QStringLiteral("<none>")});
        // A recordset with the error columns but no rows is the answer for no errors found;
        // checkPrerequisites() then expects the passed message and a NUM_ERROR of 0.
        return tvtest::makeRecordset(
            {"FiscalYear", "PeriodID", "CountyID", "SchoolDistrictID", "School_ID", "Table_Name", "FieldName",
             "Where_Clause", "Error_Check", "Form_No", "Line_Name", "Error_Msg", "Where_Clause_Description",
             "Error_Type", "Res_County_ID", "Res_School_District_ID", "Line_Name2", "Column_No", "CAPTION"});
    }
};

inline tv::ComponentObject* recordingFactory(const char* klass)
{
    return QByteArray(klass) == "clsValidate" ? new RecordingValidate : nullptr;
}

// Puts the recording edit check in place of the configured one for a test's lifetime.
class RecordingCheckScope {
public:
    RecordingCheckScope() : m_saved(gValidateClassName)
    {
        checkCalls().clear();
        tv::ComponentHost::instance().registerBuiltIn(QStringLiteral("RocpSchoolCheck"), recordingFactory);
        // The part before the dot is the name registered above, and the part after it is the class
        // name that recordingFactory compares.
        gValidateClassName = QStringLiteral("RocpSchoolCheck.clsValidate");
    }
    ~RecordingCheckScope()
    {
        // Registers null under the name, so the host no longer holds the recording factory once
        // the scope ends.
        tv::ComponentHost::instance().registerBuiltIn(QStringLiteral("RocpSchoolCheck"), nullptr);
        gValidateClassName = m_saved;
    }

private:
    QString m_saved;
};

// Opens a screen of the family over the sample database and reads what it wrote.
class SchoolScreenFixture : public tvtest::ScreenFixture<RocpSchoolScreen> {
protected:
    using Opener = std::function<RocpSchoolScreen*(const clsGlobalParam&)>;
    RocpSchoolScreen& open(const Opener& make, const clsGlobalParam& c)
    {
        // Set before the screen is made, so the query helpers look at the same period, district
        // and form as the screen.
        m_context = c;
        return openScreen(c, make);
    }
    RocpSchoolPage& page() { return *form().schoolPage(); }
    // Destroys the screen; references from open(), form() or page() must not be used afterwards.
    void closeForm() { m_form.reset(); }

    void type(const QString& column, const QString& text)
    {
        // Takes focus first and lets pending events run, then retypes and settles again, so the
        // screen has handled the entry before the caller clicks a button.
        tv::MaskNumBox* box = page().numberBox(column);
        box->setFocus();
        settle();
        tvtest::retype(box, text);
        settle();
    }

    QVariant scalar(const QString& sql, const QVariantList& values = {}) { return db.connection().scalar(sql, values); }
    // The form's own status row and rows, for the context opened.
    QVariant status(const QString& column, int formNo = -1)
    {
        // Only the column name goes in as text, since SQL cannot bind a name; the values are bound
        // in order. The form number's default is -1 and not 0, because 0 is a number in use: the
        // local screen's context carries it, and status(column, 0) must ask for form 0 itself.
        return scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = ?")
                          .arg(column),
                      {m_context.ReportPeriod, m_context.DistrictID, formNo < 0 ? m_context.FormNo : formNo});
    }
    // A date column of the status row, and a moment written as stored.
    QDateTime stamp(const QString& column, int formNo = -1) { return status(column, formNo).toDateTime(); }
    static QDateTime at(const char* iso) { return QDateTime::fromString(QLatin1String(iso), Qt::ISODate); }
    int rowCount(const QString& table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                     "SCHOOL_DISTRICT_ID = ?")
                          .arg(table),
                      {m_context.ReportPeriod, m_context.DistrictID})
            .toInt();
    }
    // The attendance form's status row the prerequisite reads, replaced (or removed with no values).
    void setAttendanceStatus(int formNo, const QVariantList& recordsErrorsCheckedModified)
    {
        // Removes the old row in both uses, so an empty list leaves the district with no row for
        // this form.
        db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND FORM_NO = ?",
                                {m_context.ReportPeriod, m_context.DistrictID, formNo});
        if (recordsErrorsCheckedModified.isEmpty())
            return;
        // The list must hold four values in the order records, errors, check date, change date:
        // they follow the three key values and fill the last four of the seven placeholders.
        db.connection().execute(
            "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
            "NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, PY_FORMS_CORRECTED, "
            "PY_REASON_CODE) VALUES (2003, ?, 57, ?, 0, ?, ?, ?, 0, ?, ?, 'No', 0)",
            QVariantList{m_context.ReportPeriod, m_context.DistrictID, formNo} + recordsErrorsCheckedModified);
    }

    // Check/Save over every prerequisite case: each opening saves an entry; a refusal names
    // the attendance form and runs no edit check, the status row keeping its edit-check date;
    // a pass hands the screen's rows and the user group to the edit check.
    void checkPrerequisites(const Opener& make, int formNo, const QString& formName, const QString& table)
    {
        struct Case {
            const char* name;
            int group;
            QVariantList attendance;  // NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE
            const char* refusal;      // empty: passes
            const char* userGroup;
        };
        // The check at 10:00 follows the change at 09:00, so this row passes. Cases that give
        // passed[3] before passed[2] swap the two, a check at 09:00 and a change at 10:00, and are
        // refused as changed since the check.
        const QVariantList passed{1, 0, QStringLiteral("2003-11-12T10:00:00"), QStringLiteral("2003-11-12T09:00:00")};
        const Case cases[] = {
            {"district, no form-21 row", 3, {}, "No records in Attendance School District.", ""},
            {"district, form 21 without records", 3, {0, 0, passed[2], passed[3]},
             "No records in Attendance School District.", ""},
            {"district, form 21 changed after its check", 3, {1, 0, passed[3], passed[2]},
             "Attendance School District has not passed the edit check process.", ""},
            {"district, form 21 with an error", 3, {1, 1, passed[2], passed[3]},
             "Attendance School District has not passed the edit check process.", ""},
            {"district, form 21 never checked", 3, {1, 0, QVariant(), passed[3]},
             "Attendance School District has not passed the edit check process.", ""},
            {"district, form 21 passed", 3, passed, "", "School District"},
            {"county office, no form-26 row", 2, {}, "No records in Attendance COE.", ""},
            {"county office, form 26 without records", 2, {QVariant(), 0, passed[2], passed[3]},
             "No records in Attendance COE.", ""},
            {"county office, form 26 changed after its check", 2, {1, 0, passed[3], passed[2]},
             "Attendance COE has not passed the edit check process.", ""},
            {"county office, form 26 with an error", 2, {1, 1, passed[2], passed[3]},
             "Attendance COE has not passed the edit check process.", ""},
            {"county office, form 26 passed", 2, passed, "", "County"},
            {"another group, no attendance row", 1, {}, "", "County"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Made inside the loop, so each case starts with an empty call list and one recorded
            // call means this case's own.
            RecordingCheckScope check;
            answers().asked.clear();
            const clsGlobalParam ctx = context(c.group, 2, formNo, formName);
            // Needed ahead of open(), because setAttendanceStatus() below already reads the period
            // and district from it.
            m_context = ctx;
            const bool office = ctx.DistrictID == 10577;
            // Makes sure there is a row to open on; OR IGNORE keeps one that is already stored
            // under the same key.
            db.connection().execute(
                QStringLiteral("INSERT OR IGNORE INTO %1 (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                               "SCHOOL_ID, ROP, ROP_DISTRICT, ROCPTYPE, ROPNAME, ROPDISTNAME, HIGHSCHOOL, CERT_KEY) "
                               "VALUES (2003, 2, 57, ?, ?, ?, ?, 0, 'r', 'd', 's', 0)")
                    .arg(table),
                {ctx.DistrictID, office ? 5730151 : 5730052, office ? 57901 : 57902, office ? 72640 : 72620});
            db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                    "SCHOOL_DISTRICT_ID = ? AND FORM_NO = ?",
                                    {ctx.DistrictID, formNo});
            // The form's own row starts with both dates at 2001, a mark that shows later which of
            // them the click has rewritten.
            db.connection().execute(
                "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                "FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
                "PY_FORMS_CORRECTED, PY_REASON_CODE) VALUES (2003, 2, 57, ?, 0, ?, 1, 0, 0, '2001-01-01T00:00:00', "
                "'2001-01-01T00:00:00', 'No', 0)",
                {ctx.DistrictID, formNo});
            // The county office depends on form 26 and the district on form 21. Group 1 also lands
            // on 21, where the row is removed and the check must run all the same.
            setAttendanceStatus(office ? 26 : 21, c.attendance);
            open(make, ctx);
            type(RocpSchoolPage::kConcurrent, QStringLiteral("4.5"));
            click(form().cmdEditCheck);
            // The entry is saved in refused cases too: only the edit check is held back.
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ConcurrentlyEnrolledAnnualROCPADASmallHighSchool FROM %1 "
                                                   "WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?")
                                        .arg(table),
                                    {ctx.DistrictID})
                                 .toDouble(),
                             4.5);
            EXPECT_FALSE(form().bChanged);
            EXPECT_NE(stamp(QStringLiteral("LAST_MODIFIED_DATE")), at("2001-01-01T00:00:00"));
            const QString refusal = QLatin1String(c.refusal);
            if (!refusal.isEmpty()) {
                EXPECT_TRUE(answers().wasAsked(refusal + QStringLiteral("\r\nCannot process edit check(s) now.")))
                    << (answers().asked.isEmpty() ? std::string() : answers().asked.last().text.toStdString());
                EXPECT_TRUE(checkCalls().isEmpty());
                EXPECT_EQ(stamp(QStringLiteral("LAST_EDIT_CHECK_DATE")), at("2001-01-01T00:00:00"));
            } else {
                ASSERT_EQ(checkCalls().size(), 1);
                EXPECT_EQ(checkCalls().first().formName, table);
                EXPECT_EQ(checkCalls().first().rows, rowCount(table));
                EXPECT_EQ(checkCalls().first().userGroup, QLatin1String(c.userGroup));
                EXPECT_TRUE(answers().wasAsked(QStringLiteral("The data has passed the edit check process")));
                // After a pass both dates hold the same moment, so the check does not count as
                // older than the change.
                EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));
                EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 0);
            }
            closeForm();
        }
    }

    int timesAsked(const QString& part)
    {
        int n = 0;
        // Counts prompts and not occurrences: a prompt that holds the part twice still adds one.
        for (const auto& a : prompts.prompts().asked)
            n += a.text.contains(part) ? 1 : 0;
        return n;
    }

    clsGlobalParam m_context;
};

} // namespace rocpschooltest
