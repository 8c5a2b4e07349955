/*
 * Runs the entry screen for small high school ROC/P rows on top of the general EntryScreen.
 * schoolDeclaration completes the shared ROC/P declaration with one form's table and page. As a
 * row is shown, its codes go to the page, which looks up the names; as a new row is saved, type
 * and names are looked up afresh and written into it before the base class saves. The edit check
 * is held back until the attendance form of the user's group has passed its own check.
 */
#include "screens/rocp/RocpSchoolScreen.h"

#include "core/FormStatus.h"
#include "core/clsDataAccess.h"
#include "core/modMain.h"
#include "screens/rocp/RocpDeclaration.h"
#include "screens/rocp/RocpOwnerHeader.h"
#include "screens/rocp/RocpSchoolPage.h"

#include <QDateTime>
#include <QPushButton>

namespace {

// Treats an invalid value, a database null and blank text alike, so a column that was not filled
// does not pass for a zero.
bool missing(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

tv::EntryScreenDeclaration RocpSchoolScreen::schoolDeclaration(const Form& form)
{
    tv::rocp::RocpScreenShape shape;
    shape.checkSaveButton = tv::EntryButtonState::Standard;
    shape.choosesSchool = true;
    tv::EntryScreenDeclaration d = tv::rocp::rocpDeclaration(shape);
    d.module = form.module;
    d.table = form.table;
    // The same table name serves for the data, edit check, printing, notes and the add dialog, so
    // a form supplies it once.
    d.editCheck = form.table;
    d.printTable = form.table;
    d.noteForm = form.table;
    // Every school of the LEA, year and period; the school is chosen with the row.
    d.key = tv::EntryScreenDeclaration::leaPeriodKey();
    d.pages = {{form.pageInstance, QStringLiteral("Small High School ROC/P ADA/Service Allocation"), kDistrictHelp,
                form.createPage}};
    d.tabsAfterCancel = 2;
    d.newRecord.table = form.table;
    d.newRecord.formNo = kChoiceForm;
    return d;
}

RocpSchoolScreen::RocpSchoolScreen(const tv::EntryScreenDeclaration& declaration, const clsGlobalParam& context,
                                   QWidget* parent)
    : tv::EntryScreen(declaration, context, parent), m_page(static_cast<RocpSchoolPage*>(page(0)))
{
    // The page needs the year before the first row is shown, since its name look-ups use the year
    // they find stored.
    m_page->setReportYear(GParam.ReportYear);
}

void RocpSchoolScreen::open()
{
    load();
}

int RocpSchoolScreen::getROCPType(const QVariant& rop, int reportYear)
{
    // Looks in the given year alone, unlike ownerName, which falls back to other years. The result
    // is 0 when there is no row and also when the query fails.
    try {
        const tv::Recordset type = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT ROCP_TYPE FROM qor_leas WHERE lea_type = 6 AND school_district_id = ? "
                           "AND fiscal_year = ? AND school_id = 0"),
            {rop, reportYear});
        if (!type.eof())
            return type.value(QStringLiteral("ROCP_TYPE")).toInt();
    } catch (const tv::DbError&) {
    }
    return 0;
}

QString RocpSchoolScreen::prerequisiteRefusal(const clsGlobalParam& g)
{
    // Groups other than 2 and 3 have no prerequisite here; the empty answer means the check may go
    // ahead.
    if (g.UserGroup != 2 && g.UserGroup != 3)
        return {};
    const bool district = g.UserGroup == 3;
    const QString form = district ? QStringLiteral("Attendance School District") : QStringLiteral("Attendance COE");
    // The group picks both the form named in the message and the FORM_NO queried: 21 for group 3,
    // 26 for group 2. A DbError is not caught here and reaches the caller.
    const tv::Recordset status = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT LAST_EDIT_CHECK_DATE, NUM_ERROR, NUM_RECORD, LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS "
                       "WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND FORM_NO = ? "
                       "AND SCHOOL_DISTRICT_ID = ?"),
        {g.ReportYear, g.ReportPeriod, g.CountyID, district ? 21 : 26, g.DistrictID});
    const QString cannot = QStringLiteral("\r\nCannot process edit check(s) now.");
    // With no status row the value stays invalid, so a form without a status gets the same "No
    // records" answer as one with a count of 0.
    const QVariant records = status.eof() ? QVariant() : status.value(QStringLiteral("NUM_RECORD"));
    if (missing(records) || records.toDouble() <= 0)
        return QStringLiteral("No records in %1.").arg(form) + cannot;
    const QVariant checked = status.value(QStringLiteral("LAST_EDIT_CHECK_DATE"));
    const QVariant errors = status.value(QStringLiteral("NUM_ERROR"));
    const QVariant modified = status.value(QStringLiteral("LAST_MODIFIED_DATE"));
    // Three things must hold: an error count is recorded, it is not above 0, and the check covers
    // the last change. A null NUM_ERROR therefore refuses, as does a count of 0 from a check that
    // does not cover the last modification.
    const bool passed = !missing(errors) && errors.toDouble() <= 0 && tv::checkCoversChange(checked, modified);
    return passed ? QString() : QStringLiteral("%1 has not passed the edit check process.").arg(form) + cannot;
}

tv::ComponentExtras RocpSchoolScreen::userGroupParameter(const clsGlobalParam& g)
{
    return {{QStringLiteral("UserGroup"), g.UserGroup == 3 ? QStringLiteral("School District") : QStringLiteral("County")}};
}

std::optional<NewRecKeys> RocpSchoolScreen::chooseNewKeys()
{
    std::optional<NewRecKeys> keys = tv::EntryScreen::chooseNewKeys();
    // A new row needs all three keys. An answer with one of them at 0 or below is dropped and
    // returned like no choice at all.
    if (keys && (keys->countyId <= 0 || keys->districtId <= 0 || keys->schoolId <= 0))
        keys.reset();
    return keys;
}

void RocpSchoolScreen::rowShown()
{
    const bool row = hasRow();
    const auto code = [&](const char* column) {
        // Without a row the codes are empty strings, which blank the owner lines left from the row
        // shown before.
        return row ? rows().value(QLatin1String(column)).toString() : QString();
    };
    // The district goes before the school, because the page searches for the school within the
    // district it was given last.
    m_page->setROP(code("ROP"));
    m_page->setROP_DISTRICT(code("ROP_DISTRICT"));
    m_page->setROPSchool(code("SCHOOL_ID"));
}

void RocpSchoolScreen::writeRows()
{
    tv::Recordset& rs = rows();
    // Rows already stored keep the type and names they were saved with; a later change in qor_leas
    // does not alter them here.
    if (rs.rowState() == tv::Recordset::RowState::Added) {
        // A new row keeps its ROC/P's type and the names its owners have in the report year, looked
        // up for its own codes: a failed look-up ends the save, never keeping a name shown before.
        const QString rop = rs.value(QStringLiteral("ROP")).toString();
        const QString district = rs.value(QStringLiteral("ROP_DISTRICT")).toString();
        const QString school = rs.value(QStringLiteral("SCHOOL_ID")).toString();
        const int year = GParam.ReportYear;
        rs.setValue(QStringLiteral("ROCPTYPE"), getROCPType(rs.value(QStringLiteral("ROP")), year));
        // The result is written even when it is empty, unlike in nameNewPair, which leaves the
        // column alone when no name is found.
        rs.setValue(QStringLiteral("ROPNAME"), tv::rocp::ownerName(tv::rocp::OwnerKind::Rocp, rop, year));
        rs.setValue(QStringLiteral("ROPDISTNAME"), tv::rocp::ownerName(tv::rocp::OwnerKind::District, district, year));
        rs.setValue(QStringLiteral("HIGHSCHOOL"),
                    tv::rocp::ownerName(tv::rocp::OwnerKind::School, school, year, district));
    }
    // Comes last so that the values set above are part of what is saved; a DbError from a name
    // look-up leaves the method before this call.
    tv::EntryScreen::writeRows();
}

QString RocpSchoolScreen::editCheckRefusal()
{
    return prerequisiteRefusal(GParam);
}

tv::ComponentExtras RocpSchoolScreen::editCheckExtras() const
{
    return userGroupParameter(GParam);
}

int RocpSchoolScreen::helpTopic(int page) const
{
    // The declaration has a single page, index 0; other indexes and user groups other than 2 and 3
    // get topic 0.
    if (page != 0)
        return 0;
    if (gGlobalParam.UserGroup == 2)
        return kCountyOfficeHelp;
    return gGlobalParam.UserGroup == 3 ? kDistrictHelp : 0;
}

bool RocpSchoolScreen::commandAllowed(const QString& name) const
{
    // Ties the menu's Save to a row being added, as the shared declaration intends; an edited
    // existing row is saved with the button, whose name is not restricted here.
    if (name == QLatin1String("mnuFile_Save"))
        return rows().rowState() == tv::Recordset::RowState::Added;
    return true;
}
