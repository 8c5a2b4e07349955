/*
 * Runs the entry screen for property-tax rows of two types, County and District, on top of the
 * shared EntryScreen. The chosen kind sets gintTaxType in fetchRows, and that global then selects
 * the rows, the LEA type that names a new row and the fields the page enables. The screen shows
 * one type at a time, while the certificate number, row count and status are kept over both. A
 * dialog copies P-1 rows to P-2 and reports back through bDataCopied; the user then picks the type
 * again to see the result.
 */
#include "screens/tax/frmTax.h"

#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "printing/PrintRoutines.h"
#include "printing/frmTaxSummary.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/tax/TaxResidence.h"
#include "screens/tax/ctlTax_1.h"
#include "screens/shared/frmTaxCopy.h"
#include "screens/tax/rptTax.h"
#include "shell/EntryScreens.h"

#include <QComboBox>

namespace {

const QString kTable = QStringLiteral("Tax");

} // namespace

const tv::EntryScreenDeclaration& frmTax::formDeclaration()
{
    // Built once, at the first call, and shared afterwards; whatever changes while the program
    // runs has to be a function here, not a value.
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmTax");
        d.table = kTable;
        // Rows are the LEA's (school 0) of the tax type chosen.
        d.key = tv::EntryScreenDeclaration::leaOwnKey();
        // The lambda reads gintTaxType when the key is needed, so one declaration serves both
        // types: 0 for County, 1 for District.
        d.key.append({QStringLiteral("TaxType"), [](const clsGlobalParam&) { return QVariant(int(gintTaxType)); }});
        d.calculation = kTable;
        d.printTable = kTable;
        d.noteForm = kTable;
        // The form has no edit check: a save records it checked.
        d.saveStampsCheck = true;
        d.pages = {{QStringLiteral("ctlTax_11"), QStringLiteral("Taxes"), 179,
                    tv::declaredPage<ctlTax_1>()}};
        d.barTwips = {9015, 495};
        d.panelTwips = {8940, 432};
        d.buttons = tv::recordMoveButtons(120);
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3900, 60, 1152, 312}),
            tv::barButton("cmdEditCheck", "Chec&k/Save", {5160, 60, 1152, 312}, "", State::Never),
            tv::barButton("cmdCancel", "&Cancel", {6360, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7680, 60, 1152, 312}),
        };
        d.menus = tv::EntryScreenDeclaration::standardMenus();
        tv::EntryMenu tools{QStringLiteral("mnuTool"), QStringLiteral("&Tools"), {}};
        tools.items.append({QStringLiteral("mnuCopy"), QStringLiteral("&Copy P-1 to P-2"), {}, true, State::Unchanged});
        // Tools goes in ahead of the last standard menu, so that list must not be empty: of four
        // menus, the last moves from index 3 to 4.
        d.menus.insert(d.menus.size() - 1, tools);
        d.fixedSize = true;
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(840, 87, 795, 285);
        d.newRecord.table = kTable;
        d.chosenKeys = tv::EntryScreenDeclaration::residenceChosenKeys();
        d.residenceKeyed = true;
        d.residenceCountyName = QStringLiteral("ResCountyName");
        d.residenceDistrictName = QStringLiteral("ResSchoolDistName");
        d.kindList = {QStringLiteral("cboTaxType"), QStringLiteral("lblCaption"), QStringLiteral("Select TAX Type"),
                      QStringLiteral("Click Add New to add a new record"), false};
        return d;
    }();
    return declared;
}

void frmTax::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("TAX"), tv::EntryScreen::opener<frmTax>());
    tv::report::registerReportDesigner(QStringLiteral("rptTax"), [] { return std::make_unique<rptTax>(); });
}

frmTax::frmTax(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), ctlTax_11(static_cast<ctlTax_1*>(page(0)))
{
    // Loading waits for this body because ctlTax_11 is set by now and virtual calls reach this
    // class; during the base constructor neither would hold.
    load();
}

QStringList frmTax::kinds() const
{
    // fetchRows compares the chosen text with "District", so a change to that entry here alone
    // would make it count as County.
    return {QStringLiteral("County"), QStringLiteral("District")};
}

tv::Recordset frmTax::fetchRows()
{
    const QString kind = currentKind();
    // With no kind chosen the global keeps its last type and the screen gets an empty recordset.
    if (kind.isEmpty())
        return {};
    gintTaxType = kind == QLatin1String("District") ? 1 : 0;
    return EntryScreen::fetchRows();
}

std::optional<NewRecKeys> frmTax::chooseNewKeys()
{
    NewRecRequest request = declaration().newRecord;
    request.taxType = gintTaxType;
    return frmNewRec::chooseKeys(request, GParam, this);
}

// Only an added row is named here; an edited one keeps its stored names. The names go in before
// the base class writes, or they would miss that write.
void frmTax::writeRows()
{
    // A new row takes the names of its residence as a county office (County) or district.
    if (hasRow() && rows().rowState() == tv::Recordset::RowState::Added)
        tv::tax::nameResidence(rows(), GParam.ReportYear, gintTaxType == 0 ? 2 : 3);
    EntryScreen::writeRows();
}

tv::Recordset frmTax::formRows() const
{
    return clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM Tax WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND "
                       "PERIOD_ID = ? AND SCHOOL_ID = 0"),
        {GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod});
}

void frmTax::setCertificate()
{
    // The form's certificate number and count cover both tax types.
    tv::Recordset all = formRows();
    GParam.NumRecord = qint16(all.recordCount());
    GParam.CertKey = GetGroupCertKey(all, GetSortOrder(GParam, kTable));
}

// rowsLeft speaks of the type shown, the count below of both types. If the last County row goes
// while four District rows remain, NumRecord becomes 4 and the status is updated with a new key,
// yet the notes are deleted. With no row of either type left, the form's status is forgotten as
// well.
void frmTax::recordDeletion(bool rowsLeft)
{
    tv::Recordset all = formRows();
    GParam.NumRecord = qint16(all.recordCount());
    if (all.recordCount() > 0) {
        // A delete is no save: the status row keeps the change moment it holds, which a copy
        // into this period may have written after the screen opened.
        const tv::Recordset status = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                           "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?"),
            {GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID, GParam.DistrictID, GParam.SchoolId, GParam.FormNo});
        // Has to come before the status update, which is handed GParam; without a status row
        // GParam keeps the moment it has.
        if (!status.eof())
            GParam.LastModifiedDate = tv::statusReading(status.value(QStringLiteral("LAST_MODIFIED_DATE")));
        GParam.CertKey = GetGroupCertKey(all, GetSortOrder(GParam, kTable));
        tv::UpdateSetCOEFormsStatus(GParam, false);
    } else {
        tv::UpdateSetCOEFormsStatus(GParam, true);
        tv::ForgetFormStatus(GParam);
    }
    // The notes go whenever the type shown loses its last row, rows of the other type or not.
    if (!rowsLeft)
        tv::VelkNotesDeletion(GParam.ReportYear, GParam.DistrictID, GParam.CountyID, 0, kTable, GParam.ReportPeriod);
}

void frmTax::rowShown()
{
    const bool row = hasRow();
    // The residence goes first, since SetLEAType reads the codes from the labels this call fills.
    // Without a row the empty texts blank them, and the fields that depend on the county are
    // switched off.
    ctlTax_11->setResidence(row ? rows().value(QStringLiteral("RES_COUNTY_ID")).toString() : QString(),
                            row ? rows().value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toString() : QString(),
                            GParam.ReportYear);
    ctlTax_11->SetLEAType(GParam);
}

void frmTax::printForm()
{
    if (frmTaxSummary::ask(this) == 999)
        return;
    tv::printing::ScreenPrintScope scope;
    mPrintForm(GParam, kTable, false);
}

bool frmTax::commandAllowed(const QString& name) const
{
    if (name == QLatin1String("cmdAddNew"))
        return !currentKind().isEmpty();
    if (name == QLatin1String("mnuCopy"))
        return GParam.ReportPeriod == 2;
    return true;
}

void frmTax::extraCommand(const QString& name)
{
    if (name == QLatin1String("mnuCopy") && commandAllowed(name) && !bChanged)
        copyPriorPeriod();
}

void frmTax::copyPriorPeriod()
{
    const tv::Recordset prior = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM Tax WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND "
                       "PERIOD_ID = 1 AND SCHOOL_ID = 0"),
        {GParam.CountyID, GParam.DistrictID, GParam.ReportYear});
    if (prior.eof()) {
        tv::showMessage(QStringLiteral("Data does not exist"));
        return;
    }
    // Cleared first because a completed copy sets it and nothing here resets it later; a value
    // left from an earlier copy would bring up the refresh message after a cancelled dialog.
    bDataCopied = false;
    frmTaxCopy dialog(GParam, this);
    tv::PromptService::instance().execDialog(dialog);
    if (!currentKind().isEmpty() && bDataCopied)
        tv::showMessage(QStringLiteral("Please refresh your screen by selecting Tax Type again"));
}

void frmTax::saved()
{
    // A row added last takes its place in key order; the saved row stays shown.
    const QVariant county = rows().value(QStringLiteral("RES_COUNTY_ID"));
    const QVariant district = rows().value(QStringLiteral("RES_SCHOOL_DISTRICT_ID"));
    // The residence is kept above because the rows are fetched anew here, and it finds the saved
    // row again. With districts 100 and 300 stored, a new 200 in the same county comes back at
    // position 2 instead of last.
    reload();
    for (int position = 1; position <= rows().recordCount(); ++position) {
        rows().setAbsolutePosition(position);
        if (rows().value(QStringLiteral("RES_COUNTY_ID")) == county &&
            rows().value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")) == district) {
            fillPages(false);
            return;
        }
    }
    rows().moveFirst();
}
