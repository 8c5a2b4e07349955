#include "screens/rocp/frmRocpSchoolRevLocal.h"

#include "core/clsDataAccess.h"
#include "core/modMain.h"
#include "printing/PrintRoutines.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/rocp/ctlRocpSchoolRevLocal_1.h"
#include "screens/rocp/rptRocpSchoolRevLocal.h"
#include "shell/EntryScreens.h"

#include <QPushButton>

const tv::EntryScreenDeclaration& frmRocpSchoolRevLocal::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmRocpSchoolRevLocal");
        d.table = QStringLiteral("ROCPSCHOOLREVLOCAL");
        d.printTable = d.table;
        d.noteForm = QStringLiteral("ROCPSCHOOLREVLOCAL");
        // Every small high school of the LEA's rows: the school is chosen with the ROC/P and district.
        d.key = tv::EntryScreenDeclaration::leaPeriodKey();
        tv::EntryPageEntry page{QStringLiteral("ctlRocpSchoolRevLocal_11"),
                                QStringLiteral("ROC/P ADA and Small High School Service Allocation"), kDistrictHelp,
                                [](QWidget* parent) -> tv::EntryPage* { return new ctlRocpSchoolRevLocal_1(parent); }};
        // The type of the row's ROC/P, not the LEA, decides which boxes take input.
        page.setsLeaType = false;
        d.pages = {page};
        d.setsLeaType = false;
        QVector<tv::EntryMenuItem> file{
            // Only while a row is being added (commandAllowed); the button saves any time.
            tv::fileSaveItem(State::WithRow),
            // Shown, but the check runs from the button only.
            tv::fileCheckSaveItem(true, State::Never),
        };
        file += tv::printCloseItems(QStringLiteral("mnuSep0"));
        d.menus = {tv::fileMenu(file), tv::noteMenu(), tv::helpMenu()};
        d.barTwips = {8775, 495};
        d.panelTwips = {8700, 432};
        d.buttons = tv::recordMoveButtons();
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
            tv::barButton("cmdEditCheck", "Chec&k/Save", {5040, 60, 1152, 312}, "", State::Never),
            tv::barButton("cmdCancel", "&Cancel", {6240, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7500, 60, 1152, 312}),
        };
        d.saveStampsCheck = true;
        d.fixedSize = true;
        d.multiRow = true;
        d.remindAddNew = true;
        d.remindWhileEmpty = true;
        d.tabsAfterCancel = 2;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.newRecord.table = QStringLiteral("ROCPSCHOOLREVLOCAL");
        d.newRecord.formNo = 96;
        d.chosenKeys = {{QStringLiteral("ROP"), &NewRecKeys::countyId},
                        {QStringLiteral("ROP_DISTRICT"), &NewRecKeys::districtId},
                        {QStringLiteral("SCHOOL_ID"), &NewRecKeys::schoolId}};
        return d;
    }();
    return declared;
}

void frmRocpSchoolRevLocal::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ROCPSCHOOLREVLOCAL"), tv::EntryScreen::opener<frmRocpSchoolRevLocal>());
    tv::report::registerReportDesigner(QStringLiteral("rptRocpSchoolRevLocal"),
                                       [] { return std::make_unique<rptRocpSchoolRevLocal>(); });
    // Every print of the form (from the screen or a print run) reads the summary rows.
    tv::printing::FormPrintHooks& hooks = tv::printing::formPrintHooks(QStringLiteral("ROCPSCHOOLREVLOCAL"));
    const auto before = hooks.beforeReport;
    hooks.beforeReport = [before](tv::printing::PrintJob& job) {
        ensureRocpSummary();
        return before ? before(job) : true;
    };
}

frmRocpSchoolRevLocal::frmRocpSchoolRevLocal(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsRocpSchoolRevLocal(rows()),
      ctlRocpSchoolRevLocal_11(static_cast<ctlRocpSchoolRevLocal_1*>(page(0)))
{
    ctlRocpSchoolRevLocal_11->setReportYear(GParam.ReportYear);
    load();
}

std::optional<NewRecKeys> frmRocpSchoolRevLocal::chooseNewKeys()
{
    std::optional<NewRecKeys> keys = tv::EntryScreen::chooseNewKeys();
    if (keys && (keys->countyId <= 0 || keys->districtId <= 0 || keys->schoolId <= 0))
        keys.reset();
    return keys;
}

void frmRocpSchoolRevLocal::rowShown()
{
    const bool row = hasRow();
    if (row && rsRocpSchoolRevLocal.rowState() == tv::Recordset::RowState::Added &&
        rsRocpSchoolRevLocal.value(QStringLiteral("ROCPTYPE")).isNull())
        prepareAddedRow();
    const auto column = [&](const char* name) {
        return row ? rsRocpSchoolRevLocal.value(QLatin1String(name)).toString() : QString();
    };
    ctlRocpSchoolRevLocal_1* p = ctlRocpSchoolRevLocal_11;
    p->setROP(column("ROP"));
    p->setROP_DISTRICT(column("ROP_DISTRICT"));
    p->setROPSchool(column("SCHOOL_ID"));
    p->ToggleFieldsA1andA6(row ? rsRocpSchoolRevLocal.value(QStringLiteral("ROCPTYPE")).toInt() : 0);
    p->setEstAnnualROCPADA(row ? getEstAnnualROCPAda(rsRocpSchoolRevLocal.value(QStringLiteral("ROP"))) : 0);
}

int frmRocpSchoolRevLocal::helpTopic(int page) const
{
    if (page != 0)
        return 0;
    return gGlobalParam.UserGroup == 2 ? kCountyOfficeHelp : kDistrictHelp;
}

bool frmRocpSchoolRevLocal::commandAllowed(const QString& name) const
{
    if (name == QLatin1String("mnuFile_Save"))
        return rsRocpSchoolRevLocal.rowState() == tv::Recordset::RowState::Added;
    return true;
}

void frmRocpSchoolRevLocal::printForm()
{
    ensureRocpSummary();
    tv::printing::PrintRequest request;
    request.countyId = GParam.CountyID;
    request.countyName = GParam.CountyName;
    request.districtId = GParam.DistrictID;
    request.districtName = GParam.DistrictName;
    request.schoolId = GParam.SchoolId;
    request.schoolName = GParam.SchoolName;
    request.reportYear = GParam.ReportYear;
    request.fiscalYearText = GParam.FiscalYearText;
    request.reportPeriod = GParam.ReportPeriod;
    request.periodText = GParam.PeriodText;
    request.formNo = GParam.FormNo;
    request.formName = GParam.formname;
    request.formDisplayName = GParam.FormDisplayName;
    request.formDisplayTitle = GParam.FormDisplayTitle;
    request.tableKey = QStringLiteral("ROCPSCHOOLREVLOCAL");
    request.origin = QStringLiteral("FORM");
    request.context = &GParam;
    tv::printing::callPrintRoutine(QStringLiteral("PrintEntryScreenReport"), request);
}
