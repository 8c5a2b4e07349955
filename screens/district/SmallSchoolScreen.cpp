/*
 * Runs an entry screen whose form number selects a SmallSchoolForm, which supplies both the
 * declaration and the rules the overrides apply. On a save, beforeSave gives advisory warnings and
 * can refuse the approval date, while writeRows completes an added row before the base class
 * writes it. rowShown keeps the page header in step with the current row, and the first showEvent
 * queues the opening messages.
 */
#include "screens/district/SmallSchoolScreen.h"

#include "core/PromptService.h"
#include "printing/PrintRoutines.h"
#include "screens/district/SmallSchoolForms.h"
#include "screens/district/SmallSchoolPage.h"
#include "screens/district/frmBRL_SD_NSES_ADA_NewRec.h"
#include "shell/EntryScreens.h"

#include <QPushButton>
#include <QTimer>

using tv::smallschools::SmallSchoolForm;

namespace {

const QString kAddNewHint = QStringLiteral("Click Add New to add a new record");

} // namespace

tv::EntryScreenDeclaration SmallSchoolScreen::declaration(int formNo, const QString& module,
                                                          tv::EntryPageFactory page)
{
    // formNo must be a small-school form number: smallSchoolForm gives null for others, and the
    // result is dereferenced at once.
    const SmallSchoolForm& form = *tv::smallschools::smallSchoolForm(formNo);
    tv::EntryScreenDeclaration d;
    d.module = module;
    d.table = form.table;
    d.editCheck = form.table;
    d.printTable = form.table;
    // The district's rows of the year and period; the school is chosen in the add dialog.
    d.key = tv::EntryScreenDeclaration::leaPeriodKey();
    d.pages = {{form.pageInstance, form.tabCaption, form.helpContext, std::move(page)}};
    d.barTwips = {9255, 495};
    d.panelTwips = {9180, 432};
    d.buttons = tv::recordMoveButtons();
    d.buttons += {
        tv::barButton("cmdEditCheck", "Chec&k/Save", {4020, 60, 1152, 312}),
        tv::barButton("cmdRecalculate", "&Save", {5280, 60, 1152, 312}),
        tv::barButton("cmdCancel", "&Cancel", {6480, 60, 1152, 312}),
        tv::barButton("cmdClose", "Clos&e", {7740, 60, 1152, 312}),
    };
    d.fixedSize = true;
    d.multiRow = true;
    d.rowPicker = tv::EntryRowPicker::MoveButtons;
    d.positionTwips = QRect(720, 87, 795, 285);
    d.newRecord.table = form.table;
    // Links the SCHOOL_ID column to the member of NewRecKeys that chooseNewKeys fills from the
    // dialog.
    d.chosenKeys = {{QStringLiteral("SCHOOL_ID"), &NewRecKeys::schoolId}};
    return d;
}

// Both references are bound here for the screen's lifetime. The base class is constructed first,
// so rows() can be called for rsData, and the form behind m_form must outlive the screen. Pass the
// same formNo here as to declaration, or one form's rules would run on another form's table.
SmallSchoolScreen::SmallSchoolScreen(int formNo, const tv::EntryScreenDeclaration& declaration,
                                     const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(declaration, context, parent), rsData(rows()),
      m_form(*tv::smallschools::smallSchoolForm(formNo))
{
}

SmallSchoolPage* SmallSchoolScreen::schoolPage() const
{
    // The cast is unchecked, so the factory given to declaration must create a SmallSchoolPage.
    return static_cast<SmallSchoolPage*>(page(0));
}

std::optional<NewRecKeys> SmallSchoolScreen::chooseNewKeys()
{
    const std::optional<int> school = frmBRL_SD_NSES_ADA_NewRec::chooseSchool(GParam, this);
    if (!school) {
        // Leaving the dialog without a school adds nothing; the hint appears only when there is no
        // row to return to.
        if (!hasRow())
            tv::showMessage(kAddNewHint);
        return std::nullopt;
    }
    NewRecKeys keys;
    keys.schoolId = *school;
    return keys;
}

bool SmallSchoolScreen::beforeSave(bool)
{
    // Advisory only: the warnings are told in order and the save goes on with the values typed.
    for (const tv::smallschools::AdvisoryLimit& limit : m_form.limits) {
        // The high end is always included, the low end only with lowIncluded. For a limit of 0 to
        // 100 with lowIncluded false, 0 warns and 100 does not.
        if (!limit.passes(schoolPage()->value(limit.column)))
            tv::showMessage(limit.warning);
    }
    if (!m_form.approvalDate)
        return true;
    const QString column = QStringLiteral("DATERAPPROVED");
    QString written;
    const QString refusal =
        tv::smallschools::approvalDateRefusal(schoolPage()->fieldText(column), GParam.ReportYear, &written);
    // A refusal returns before the write-back below, so the box keeps what was typed.
    if (!refusal.isEmpty()) {
        tv::showMessage(refusal);
        return false;
    }
    // A code write: it marks nothing changed and leaves the next typed change its own.
    schoolPage()->setFieldText(column, written);
    return true;
}

void SmallSchoolScreen::writeRows()
{
    // Zero counts as a funding model to set; only negative values skip this. Rows not in the Added
    // state keep the model they have, and the value must be set before the base call to be part of
    // that write.
    if (m_form.newRowFundingModel >= 0 && hasRow() && rows().rowState() == tv::Recordset::RowState::Added)
        rows().setValue(QStringLiteral("FundingModel"), m_form.newRowFundingModel);
    tv::EntryScreen::writeRows();
}

QString SmallSchoolScreen::editCheckRefusal()
{
    return tv::smallschools::editCheckRefusal(m_form, GParam);
}

void SmallSchoolScreen::printForm()
{
    // Set first, because the request copies PrintOrigin further down.
    PrintOrigin = QStringLiteral("FORM");
    tv::printing::PrintRequest request;
    request.countyId = GParam.CountyID;
    request.countyName = GParam.CountyName;
    request.districtId = GParam.DistrictID;
    request.districtName = GParam.DistrictName;
    request.reportYear = GParam.ReportYear;
    request.reportPeriod = GParam.ReportPeriod;
    request.fiscalYearText = GParam.FiscalYearText;
    request.periodText = GParam.PeriodText;
    request.formNo = GParam.FormNo;
    request.formName = GParam.formname;
    request.formDisplayName = GParam.FormDisplayName;
    request.origin = PrintOrigin;
    request.context = &GParam;
    tv::printing::callPrintRoutine(m_form.printRoutine, request);
}

void SmallSchoolScreen::rowShown()
{
    // Without a row a Null goes in, which blanks the header instead of leaving the previous
    // school's code and name there.
    schoolPage()->setSchoolId(hasRow() ? rows().value(QStringLiteral("SCHOOL_ID")) : QVariant(), GParam);
}

void SmallSchoolScreen::showEvent(QShowEvent* event)
{
    tv::EntryScreen::showEvent(event);
    // A widget gets a show event each time it is shown again, so the flag limits the messages to
    // the first one. It is set before the timer fires, so a second show in between queues nothing
    // more. With this as the timer's context, the call is dropped if the screen is destroyed
    // first.
    if (m_reminded)
        return;
    m_reminded = true;
    // After the host has brought up the page: the reminder once per opening, then how to begin.
    QTimer::singleShot(0, this, [this] {
        tv::showMessage(m_form.reminder);
        if (!hasRow()) {
            tv::showMessage(kAddNewHint);
            if (cmdAddNew)
                cmdAddNew->setFocus();
        }
    });
}
