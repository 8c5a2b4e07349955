/*
 * Runs the entry screen that gives SELPA units a percentage of the county's tax and stores the
 * amount it comes to. Its declaration is a copy of form 88's with the table, page, menu and
 * messages changed. A save goes through writeRows, which gets the amount from taxAmount before the
 * base class writes. The Tools menu reaches extraCommand, which runs the copy dialog and reloads
 * the rows if the shared flag bDataCopied reports a copy.
 */
#include "screens/county/frmSpEdTaxAlloc.h"

#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "screens/county/SelpaADAAllocFigures.h"
#include "screens/county/ctlSpEdTaxAlloc_1.h"
#include "screens/county/frmSelpaADAAlloc.h"
#include "screens/county/frmSelpaCopy.h"
#include "screens/county/rptSpEdTaxAlloc.h"
#include "printing/modReports.h"
#include "shell/EntryScreens.h"

#include <QAction>
#include <QPushButton>

namespace {


} // namespace

const tv::EntryScreenDeclaration& frmSpEdTaxAlloc::formDeclaration()
{
    // Form 88's window, bar and moves, on this screen's table and page.
    static const tv::EntryScreenDeclaration declared = [] {
        // A copy by value, so the changes below leave form 88 as it is. The edit-check, print and
        // new-record tables must each be set again, since the copied ones still name form 88's
        // table.
        tv::EntryScreenDeclaration d = frmSelpaADAAlloc::formDeclaration();
        d.module = QStringLiteral("frmSpEdTaxAlloc");
        d.table = QStringLiteral("SpEdTaxAlloc");
        d.editCheck = d.table;
        d.printTable = d.table;
        d.pages = {{QStringLiteral("ctlSpEdTaxAlloc_11"), QStringLiteral("Tax Allocation"), 177,
                    tv::declaredPage<ctlSpEdTaxAlloc_1>()}};
        // "&Tools" between "&Note" and "&Help".
        const tv::EntryMenu tools{QStringLiteral("mnuTool"),
                                  QStringLiteral("&Tools"),
                                  {{QStringLiteral("mnuCopy"), QStringLiteral("&Copy Data"), {}}}};
        // The copied list is File, Note, Help, so size 3 gives index 2 and the order File, Note,
        // Tools, Help. This relies on Help staying last in form 88's list.
        d.menus.insert(d.menus.size() - 1, tools);
        d.newRecord.table = d.table;
        d.openingMessage.clear();
        d.errorsCountAsOne = true;
        return d;
    }();
    return declared;
}

void frmSpEdTaxAlloc::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("SPEDTAXALLOC"), tv::EntryScreen::opener<frmSpEdTaxAlloc>());
    tv::report::registerReportDesigner(QStringLiteral("rptSpEdTaxAlloc"),
                                       [] { return std::make_unique<rptSpEdTaxAlloc>(); });
}

QVariant frmSpEdTaxAlloc::taxAmount(const clsGlobalParam& context, double taxPer)
{
    clsDataAccess data;
    const tv::Recordset tax = data.GetRecordset(
        QStringLiteral("SELECT SUM(Total) AS taxtotal FROM Tax WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? "
                       "AND PERIOD_ID = ? AND TaxType = 0"),
        {context.CountyID, context.ReportYear, context.ReportPeriod});
    const QVariant total = tax.eof() ? QVariant() : tax.value(QStringLiteral("taxtotal"));
    // A SUM without GROUP BY gives one row even when no tax row matches, and its value is then
    // null. This test therefore covers the case of no tax rows, and the ratio is not looked up.
    if (total.isNull())
        return 0.0;
    // With a total of 2,000,000 and 12.5 percent this is 250,000; a ratio of 0.4 then makes it
    // 100,000.
    double amount = total.toDouble() * (taxPer / 100.0);
    const tv::Recordset ratio = data.GetRecordset(
        QStringLiteral("SELECT SpEdRatio FROM Preload WHERE COUNTY_ID = ? AND ROP = 0 AND SCHOOL_ID = 0 "
                       "AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ?"),
        {context.CountyID, context.DistrictID, context.ReportYear});
    // A missing row and an empty ratio differ: without a row the amount stands unreduced, while a
    // row whose ratio is null gives an invalid QVariant, not 0.
    if (ratio.eof())
        return amount;
    const QVariant spedRatio = ratio.value(QStringLiteral("SpEdRatio"));
    if (spedRatio.isNull())
        return QVariant();
    return amount * spedRatio.toDouble();
}

frmSpEdTaxAlloc::frmSpEdTaxAlloc(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsAlloc(rows()),
      ctlSpEdTaxAlloc_11(static_cast<ctlSpEdTaxAlloc_1*>(page(0)))
{
    // Runs in this constructor's body so that virtual calls reach the overrides below, with the
    // page pointer already set.
    load();
    // P-1 has no period before it to copy from.
    if (QAction* copy = menuItem(QStringLiteral("mnuCopy")))
        copy->setEnabled(gGlobalParam.ReportPeriod != 1);
}


void frmSpEdTaxAlloc::rowShown()
{
    const bool row = hasRow();
    ctlSpEdTaxAlloc_11->setSelpa(row ? rsAlloc.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toString() : QString(),
                                 row ? rsAlloc.value(QStringLiteral("SCHOOL_ID")).toInt() : 0, GParam.ReportYear);
}

void frmSpEdTaxAlloc::writeRows()
{
    if (rsAlloc.rowState() == tv::Recordset::RowState::Added) {
        // Looked up just for an added row; a row saved before keeps its stored name. An invalid
        // result leaves the column untouched.
        const QVariant name = tv::selpaada::selpaUnitName(rsAlloc.value(QStringLiteral("SCHOOL_ID")),
                                                          rsAlloc.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")),
                                                          GParam.ReportYear);
        if (name.isValid())
            rsAlloc.setValue(QStringLiteral("ResSchoolDistName"), name);
    }
    // Only the row saved gets the amount of today's tax total; the others keep theirs.
    rsAlloc.setValue(QStringLiteral("TaxAmount"), taxAmount(GParam, ctlSpEdTaxAlloc_11->taxPer()));
    tv::EntryScreen::writeRows();
}

void frmSpEdTaxAlloc::calculate()
{
    // The counts are cleared after the base calculation, so nothing it leaves in them outlasts the
    // save.
    tv::EntryScreen::calculate();
    GParam.NumError = 0;
    GParam.NumWarning = 0;
}

void frmSpEdTaxAlloc::extraCommand(const QString& name)
{
    if (name != QLatin1String("mnuCopy"))
        return;
    // Checks just that the LEA has some row in the prior period, hence LIMIT 1. It does not apply
    // the dialog's own conditions on open units, so the list can still come up empty.
    const tv::Recordset prior = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT 1 FROM SpEdTaxAlloc WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                       "AND PERIOD_ID = ? LIMIT 1"),
        {GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod - 1});
    if (prior.eof()) {
        tv::showMessage(QStringLiteral("Data does not exist"));
        return;
    }
    // Cleared before the dialog opens, so that a true value afterwards comes from this run and not
    // from an earlier copy.
    bDataCopied = false;
    frmSelpaCopy dialog(GParam, this);
    tv::PromptService::instance().execDialog(dialog);
    // A completed copy replaced rows: the screen shows the period as it now stands, and an
    // addition in progress ends as Cancel ends it.
    if (bDataCopied && gGlobalParam.ReportPeriod >= 2) {
        // Cleared again once seen, before the reload, so the same copy is not acted on twice.
        bDataCopied = false;
        reload();
    }
}
