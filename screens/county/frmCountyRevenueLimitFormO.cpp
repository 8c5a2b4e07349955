/*
 * Declares a three-tab entry screen over one table, enters it in the screen catalogue and ties the
 * declared pages to typed members. The constructor reads one flag from QOR_LEAS and hands it to
 * the second page before load() runs. Print gets another command name in the declaration, so that
 * extraCommand can answer it with a message.
 */
#include "screens/county/frmCountyRevenueLimitFormO.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "screens/county/CountyRevenueLimitPages.h"
#include "shell/EntryScreens.h"

namespace {

const QString kForm = QStringLiteral("CountyRevenueLimitFormO");
// This form has no printed layout: Print says so instead of printing.
const QString kPrintNotBuilt = QStringLiteral("mnuFile_PrintNotBuilt");

} // namespace

const tv::EntryScreenDeclaration& frmCountyRevenueLimitFormO::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmCountyRevenueLimitFormO");
        d.table = kForm;
        d.editCheck = kForm;
        d.printTable = kForm;
        // The constructor casts page(0), page(1) and page(2) to the types named here, so the order
        // of this list and those casts must change together.
        d.pages = {{QStringLiteral("ctlCountyRevenueLimitFormO_11"), QStringLiteral("Additional Funding"), 0,
                    tv::declaredPage<ctlCountyRevenueLimitFormO_1>()},
                   {QStringLiteral("ctlCountyRevenueLimitFormO_22"), QStringLiteral("Revenues"), 0,
                    tv::declaredPage<ctlCountyRevenueLimitFormO_2>()},
                   {QStringLiteral("ctlCountyRevenueLimitFormO_33"), QStringLiteral("Expenditures"), 0,
                    tv::declaredPage<ctlCountyRevenueLimitFormO_3>(),
                    false}};
        // extraCommand compares with this same constant. The entry looked up has to exist in the
        // default menu, as the result is dereferenced at once.
        d.menuItem(QStringLiteral("mnuFile_Print"))->name = kPrintNotBuilt;
        return d;
    }();
    return declared;
}

void frmCountyRevenueLimitFormO::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("COUNTYREVENUELIMITFORMO"),
                            tv::EntryScreen::opener<frmCountyRevenueLimitFormO>());
}

// A row with ExceptionERAF -1 is found and gives false. A row with 0 is filtered out and gives
// true, and so does an LEA without an open row of type 2 for the year.
bool frmCountyRevenueLimitFormO::notExceptionEraf(const clsGlobalParam& context)
{
    const tv::Recordset rs = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT ExceptionERAF FROM QOR_LEAS WHERE lea_type = 2 AND stat_type = 'OPEN' AND county_id = ? "
                       "AND school_district_id = ? AND fiscal_year = ? AND school_id = ? AND ExceptionERAF = -1"),
        {context.CountyID, context.DistrictID, context.ReportYear, context.SchoolId});
    return rs.eof();
}

frmCountyRevenueLimitFormO::frmCountyRevenueLimitFormO(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsCountyRevenueLimitFormO(rows()),
      ctlCountyRevenueLimitFormO_11(static_cast<ctlCountyRevenueLimitFormO_1*>(page(0))),
      ctlCountyRevenueLimitFormO_22(static_cast<ctlCountyRevenueLimitFormO_2*>(page(1))),
      ctlCountyRevenueLimitFormO_33(static_cast<ctlCountyRevenueLimitFormO_3*>(page(2)))
{
    // Read before the first layout, which hands it to page 2.
    tv::runAction(formDeclaration().module, QStringLiteral("Form_Load"),
                  [this] { ExceptionERAF = notExceptionEraf(GParam); });
    // The member holds the result of notExceptionEraf, so true stands for an LEA that is not
    // marked.
    ctlCountyRevenueLimitFormO_22->setLeaFlag(ExceptionERAF);
    load();
}

void frmCountyRevenueLimitFormO::extraCommand(const QString& name)
{
    if (name == kPrintNotBuilt)
        tv::showNoPrintedLayout(GParam.FormDisplayName);
}
