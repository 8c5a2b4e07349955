/*
 * Declares and registers form 96's screen and fills its page from the current row. The constructor
 * gives the page its report year and then loads; rowShown passes the row's codes, type and ROC/P
 * total to the page, after completing a row that was just added. Printing makes sure the summary
 * view exists, both from the screen's own command and through a hook that runs before the report.
 */
#include "screens/rocp/frmRocpSchoolRevLocal.h"

#include "core/clsDataAccess.h"
#include "core/modMain.h"
#include "printing/PrintRoutines.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/rocp/RocpDeclaration.h"
#include "screens/rocp/ctlRocpSchoolRevLocal_1.h"
#include "screens/rocp/rptRocpSchoolRevLocal.h"
#include "shell/EntryScreens.h"

#include <QPushButton>

const tv::EntryScreenDeclaration& frmRocpSchoolRevLocal::formDeclaration()
{
    // Built once, on the first call; later calls return the same object, so nothing in it may
    // depend on the user or the LEA.
    static const tv::EntryScreenDeclaration declared = [] {
        tv::rocp::RocpScreenShape shape;
        shape.barWidth = 8775;
        shape.wideCheckSave = false;
        shape.firstSeparator = QStringLiteral("mnuSep0");
        shape.choosesSchool = true;
        tv::EntryScreenDeclaration d = tv::rocp::rocpDeclaration(shape);
        d.module = QStringLiteral("frmRocpSchoolRevLocal");
        d.table = QStringLiteral("ROCPSCHOOLREVLOCAL");
        d.printTable = d.table;
        d.noteForm = QStringLiteral("ROCPSCHOOLREVLOCAL");
        // Every small high school of the LEA's rows: the school is chosen with the ROC/P and district.
        d.key = tv::EntryScreenDeclaration::leaPeriodKey();
        tv::EntryPageEntry page{QStringLiteral("ctlRocpSchoolRevLocal_11"),
                                QStringLiteral("ROC/P ADA and Small High School Service Allocation"), kDistrictHelp,
                                tv::declaredPage<ctlRocpSchoolRevLocal_1>()};
        // The type of the row's ROC/P, not the LEA, decides which boxes take input.
        page.setsLeaType = false;
        d.pages = {page};
        d.setsLeaType = false;
        d.saveStampsCheck = true;
        d.tabsAfterCancel = 2;
        d.newRecord.table = QStringLiteral("ROCPSCHOOLREVLOCAL");
        d.newRecord.formNo = 96;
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
    // The hook already in place is captured by value and runs after the view is made, so its
    // answer still decides the result; without one the answer is true.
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
    // A choice is kept only when county, district and school are all above zero. County 19 and
    // district 5 with school 0, for example, comes back as no choice at all.
    if (keys && (keys->countyId <= 0 || keys->districtId <= 0 || keys->schoolId <= 0))
        keys.reset();
    return keys;
}

void frmRocpSchoolRevLocal::rowShown()
{
    const bool row = hasRow();
    // A null ROCPTYPE marks an added row that has not been prepared. prepareAddedRow fills it,
    // with 0 for an unknown type, so showing the same row again does not repeat the work.
    if (row && rsRocpSchoolRevLocal.rowState() == tv::Recordset::RowState::Added &&
        rsRocpSchoolRevLocal.value(QStringLiteral("ROCPTYPE")).isNull())
        prepareAddedRow();
    // Without a row this yields empty text, so the calls below clear the codes of the row shown
    // before.
    const auto column = [&](const char* name) {
        return row ? rsRocpSchoolRevLocal.value(QLatin1String(name)).toString() : QString();
    };
    ctlRocpSchoolRevLocal_1* p = ctlRocpSchoolRevLocal_11;
    p->setROP(column("ROP"));
    p->setROP_DISTRICT(column("ROP_DISTRICT"));
    p->setROPSchool(column("SCHOOL_ID"));
    // Read after prepareAddedRow, which is what gives an added row its type; without a row the
    // page gets type 0.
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
    // Save is offered only while the current row is an added one; the other commands are not
    // restricted here.
    if (name == QLatin1String("mnuFile_Save"))
        return rsRocpSchoolRevLocal.rowState() == tv::Recordset::RowState::Added;
    return true;
}

void frmRocpSchoolRevLocal::printForm()
{
    ensureRocpSummary();
    tv::printing::callPrintRoutine(QStringLiteral("PrintEntryScreenReport"),
                                   tv::printing::formPrintRequest(GParam, QStringLiteral("ROCPSCHOOLREVLOCAL")));
}
