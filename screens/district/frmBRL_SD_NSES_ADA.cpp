#include "screens/district/frmBRL_SD_NSES_ADA.h"

#include "core/PromptService.h"
#include "printing/PrintRoutines.h"
#include "screens/district/SmallSchoolForms.h"
#include "screens/district/ctlBRL_SD_NSES_ADA_1.h"
#include "screens/district/frmBRL_SD_NSES_ADA_NewRec.h"
#include "shell/EntryScreens.h"

#include <QPushButton>
#include <QTimer>

using tv::smallschools::SmallSchoolForm;
using tv::smallschools::smallSchoolForm;

namespace {

tv::EntryButton barButton(const char* name, const char* caption, const QRect& twips, const char* tip,
                          tv::EntryButtonState state = tv::EntryButtonState::Standard)
{
    return {QLatin1String(name), QLatin1String(caption), twips, QLatin1String(tip), state};
}

const SmallSchoolForm& elementaryForm()
{
    return *smallSchoolForm(111);
}

} // namespace

const tv::EntryScreenDeclaration& frmBRL_SD_NSES_ADA::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        const SmallSchoolForm& form = elementaryForm();
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmBRL_SD_NSES_ADA");
        d.table = form.table;
        d.editCheck = form.table;
        d.printTable = form.table;
        // The district's rows of the year and period; the school is chosen in the add dialog.
        d.key = {
            {QStringLiteral("COUNTY_ID"), [](const clsGlobalParam& g) { return QVariant(g.CountyID); }},
            {QStringLiteral("SCHOOL_DISTRICT_ID"), [](const clsGlobalParam& g) { return QVariant(g.DistrictID); }},
            {QStringLiteral("FISCAL_YEAR"), [](const clsGlobalParam& g) { return QVariant(g.ReportYear); }},
            {QStringLiteral("PERIOD_ID"), [](const clsGlobalParam& g) { return QVariant(g.ReportPeriod); }},
        };
        d.pages = {{form.pageInstance, form.tabCaption, form.helpContext,
                    [](QWidget* parent) -> tv::EntryPage* { return new ctlBRL_SD_NSES_ADA_1(parent); }}};
        d.barTwips = {9255, 495};
        d.panelTwips = {9180, 432};
        d.buttons = {
            barButton("cmdMoveFirst", "|<", {0, 117, 375, 255}, "Move First"),
            barButton("cmdMovePrevious", "<", {360, 117, 375, 255}, "Move Previous"),
            barButton("cmdMoveNext", ">", {1485, 117, 375, 255}, "Move Next"),
            barButton("cmdMoveLast", ">|", {1845, 117, 375, 255}, "Move Last"),
            // Adding or deleting waits until the entries of the school shown are saved or cancelled.
            barButton("cmdAddNew", "Add New", {2205, 117, 735, 255}, "Add New Record", State::Unchanged),
            barButton("cmdDelete", "Delete", {2925, 117, 735, 255}, "Delete Current Record", State::WithRowUnchanged),
            barButton("cmdEditCheck", "Chec&k/Save", {4020, 60, 1152, 312}, ""),
            barButton("cmdRecalculate", "&Save", {5280, 60, 1152, 312}, ""),
            barButton("cmdCancel", "&Cancel", {6480, 60, 1152, 312}, ""),
            barButton("cmdClose", "Clos&e", {7740, 60, 1152, 312}, ""),
        };
        d.fixedSize = true;
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.newRecord.table = form.table;
        d.chosenKeys = {{QStringLiteral("SCHOOL_ID"), &NewRecKeys::schoolId}};
        return d;
    }();
    return declared;
}

void frmBRL_SD_NSES_ADA::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("BRL_SD_NSES_ADA"), tv::EntryScreen::opener<frmBRL_SD_NSES_ADA>());
}

frmBRL_SD_NSES_ADA::frmBRL_SD_NSES_ADA(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsData(rows()),
      ctlBRL_SD_NSES_ADA_11(static_cast<ctlBRL_SD_NSES_ADA_1*>(page(0))), m_form(elementaryForm())
{
    load();
}

std::optional<NewRecKeys> frmBRL_SD_NSES_ADA::chooseNewKeys()
{
    const std::optional<int> school = frmBRL_SD_NSES_ADA_NewRec::chooseSchool(GParam, this);
    if (!school) {
        if (!hasRow())
            tv::showMessage(QStringLiteral("Click Add New to add a new record"));
        return std::nullopt;
    }
    NewRecKeys keys;
    keys.schoolId = *school;
    return keys;
}

bool frmBRL_SD_NSES_ADA::beforeSave(bool)
{
    // Advisory only: the warnings are told in order and the save goes on with the values typed.
    for (const tv::smallschools::AdvisoryLimit& limit : m_form.limits) {
        if (!limit.passes(ctlBRL_SD_NSES_ADA_11->value(limit.column)))
            tv::showMessage(limit.warning);
    }
    return true;
}

void frmBRL_SD_NSES_ADA::writeRows()
{
    if (m_form.newRowFundingModel >= 0 && hasRow() && rows().rowState() == tv::Recordset::RowState::Added)
        rows().setValue(QStringLiteral("FundingModel"), m_form.newRowFundingModel);
    tv::EntryScreen::writeRows();
}

QString frmBRL_SD_NSES_ADA::editCheckRefusal()
{
    return tv::smallschools::editCheckRefusal(m_form, GParam);
}

void frmBRL_SD_NSES_ADA::printForm()
{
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
    tv::printing::callPrintRoutine(QStringLiteral("PrintNsesAdaSummary"), request);
}

void frmBRL_SD_NSES_ADA::rowShown()
{
    ctlBRL_SD_NSES_ADA_11->setSchoolId(hasRow() ? rows().value(QStringLiteral("SCHOOL_ID")) : QVariant(), GParam);
}

void frmBRL_SD_NSES_ADA::showEvent(QShowEvent* event)
{
    tv::EntryScreen::showEvent(event);
    if (m_reminded)
        return;
    m_reminded = true;
    // After the host has brought up the page: the reminder once per opening, then how to begin.
    QTimer::singleShot(0, this, [this] {
        tv::showMessage(m_form.reminder);
        if (!hasRow()) {
            tv::showMessage(QStringLiteral("Click Add New to add a new record"));
            if (cmdAddNew)
                cmdAddNew->setFocus();
        }
    });
}
