/*
 * Puts the SELPA parameter rows on a tv::EntryScreen, one row at a time, beside their frozen
 * originals. formDeclaration describes the tables, the page, the buttons and the menus to the base
 * class, and the other methods supply what is special here: which rows to read, what to do on
 * saving, what the header shows and the Restore command. The rows depend on the logon group, and
 * scopeOf is the one place that decides it, so reading and Restore cover the same set. Restore
 * replaces the working rows in that set with copies of the originals and then reloads the screen.
 */
#include "parameters/frmLeaSelpaParams.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "parameters/ctlLeaSelpaParams_1.h"
#include "platform/Connection.h"
#include "shell/LaunchTargets.h"

#include <QPushButton>
#include <optional>

namespace {

const QString kModule = QStringLiteral("frmLeaSelpaParams");
// The working table, which the screen edits and saves; Restore empties and refills it within the
// scope.
const QString kParams = QStringLiteral("LeaSelpaParams");
// The originals: shown for comparison and copied by Restore, but never written here.
const QString kParamsActual = QStringLiteral("LeaSelpaParamsActual");

// A condition with its bound values.
struct Scope {
    // Each "?" is bound by position, so a condition added here needs its value appended to
    // `values` in the same order.
    QString where;
    QVariantList values;
};

// The rows a logon group works on, the same for the load, Restore and the read after it.
// Other groups have none.
std::optional<Scope> scopeOf(const clsGlobalParam& g)
{
    Scope s;
    s.where = QStringLiteral("AU_COUNTY = ? AND FISCAL_YEAR = ?");
    s.values = {g.CountyID, g.ReportYear};
    // Group 2 gets the whole county for the year, group 3 one district in it and group 5 one AU
    // region. For group 3 the condition ends as "AU_COUNTY = ? AND FISCAL_YEAR = ? AND
    // SCHOOL_DISTRICT_ID = ?" with the county, the year and the district as its values.
    switch (g.LogonUserGroup) {
    case 2:
        break;
    case 3:
        s.where += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        s.values << g.DistrictID;
        break;
    case 5:
        s.where += QStringLiteral(" AND SELPA_AUREGION = ?");
        s.values << g.AURegion;
        break;
    default:
        // No scope is not the same as an empty condition: selectScope then returns no rows, and
        // Restore stops before its DELETE.
        return std::nullopt;
    }
    return s;
}

tv::Recordset selectScope(const clsGlobalParam& g, const QString& table)
{
    const std::optional<Scope> scope = scopeOf(g);
    const QString from = QStringLiteral("SELECT * FROM ") + tv::quoteIdentifier(table);
    // A condition that is never true still gives a recordset with the table's columns and no rows,
    // so callers need no special case for groups without access.
    if (!scope)
        return clsDataAccess().GetRecordset(from + QStringLiteral(" WHERE 0 = 1"));
    return clsDataAccess().GetRecordset(from + QStringLiteral(" WHERE ") + scope->where +
                                            QStringLiteral(" ORDER BY SELPA_DISTRICTREGION"),
                                        scope->values);
}

} // namespace

const tv::EntryScreenDeclaration& frmLeaSelpaParams::formDeclaration()
{
    // Built at the first call and then shared by every window of this kind, so nothing that
    // depends on the logon or the context may go into it.
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = kModule;
        d.table = kParams;
        // The rows are chosen by logon group (fetchRows), not by a key of the context.
        d.key = {};
        d.frozenTable = kParamsActual;
        // The five columns that together tell which original belongs to a working row.
        d.frozenKey = {QStringLiteral("FISCAL_YEAR"), QStringLiteral("AU_COUNTY"), QStringLiteral("SCHOOL_DISTRICT_ID"),
                       QStringLiteral("SELPA_AUREGION"), QStringLiteral("SELPA_DISTRICTREGION")};
        d.keepsFormStatus = false;
        d.certified = false;
        d.setsLeaType = false;
        d.fixedSize = true;
        d.saveFailure = QStringLiteral("Saving the SELPA parameters failed.");
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        tv::EntryPageEntry page{QStringLiteral("ctlLeaSelpaParams_11"), QStringLiteral("SELPA Parameters"), 117,
                                tv::declaredPage<ctlLeaSelpaParams_1>()};
        page.setsLeaType = false;
        d.pages = {page};
        d.positionTwips = QRect(720, 87, 795, 285);
        using State = tv::EntryButtonState;
        // The moves of every such bar; Add New and Delete are there for its look only, districts are
        // neither added nor deleted here.
        d.buttons = tv::recordMoveButtons().mid(0, 4);
        // The button names are more than labels: the constructor looks up cmdRestore by its name
        // and extraCommand compares with it, so a renamed button must be renamed there too.
        d.buttons += {
            tv::barButton("cmdAddNew", "Add New", {2205, 117, 735, 255}, "Add New Record", State::Never),
            tv::barButton("cmdDelete", "Delete", {2925, 117, 735, 255}, "Delete Current Record", State::Never),
            tv::barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
            // Always: it also brings back the rows of a scope left empty.
            tv::barButton("cmdRestore", "&Restore", {5020, 60, 1152, 312}),
            tv::barButton("cmdCancel", "&Cancel", {6260, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7500, 60, 1152, 312}),
        };
        // No report of these parameters exists: Check/Save, Print, Printer Setup and Note stay hidden.
        // The File menu's captions carry no access keys, unlike the shared ones.
        d.menus = {
            tv::fileMenu({
                {QStringLiteral("mnuFile_Save"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                {QStringLiteral("mnuFile_SaveAndCheck"), QStringLiteral("Check/Save"),
                 QKeySequence(Qt::CTRL | Qt::Key_K), false},
                {QStringLiteral("mnuSep1"), QStringLiteral("-"), {}, false},
                {QStringLiteral("mnuFile_Print"), QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P), false},
                {QStringLiteral("mnuPrinterSetup"), QStringLiteral("Printer Setup"), QKeySequence(Qt::CTRL | Qt::Key_U),
                 false},
                {QStringLiteral("mnuSep2"), QStringLiteral("-"), {}},
                {QStringLiteral("mnuFile_Close"), QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_E)},
            }),
            tv::helpMenu(),
        };
        return d;
    }();
    return declared;
}

void frmLeaSelpaParams::registerScreen()
{
    tv::registerLaunchTarget(QStringLiteral("frmLeaSelpaParams"), tv::EntryScreen::launchTarget<frmLeaSelpaParams>());
}

// The cast holds because the declaration's only page is made as a ctlLeaSelpaParams_1; another
// page put in front of it would break it. load() is called in this body, where this class's
// overrides are in force, since virtual calls made inside a base constructor do not reach them.
// rowShown uses the page pointer, so that must be set before loading.
frmLeaSelpaParams::frmLeaSelpaParams(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsParam(rows()),
      ctlLeaSelpaParams_11(static_cast<ctlLeaSelpaParams_1*>(page(0))), cmdRestore(button(QStringLiteral("cmdRestore")))
{
    load();
    if (!hasRow())
        tv::showMessage(QStringLiteral("No matching parameters available for this login. Cannot continue.."));
}

QString frmLeaSelpaParams::caption() const
{
    return QStringLiteral("SELPA Parameters");
}

tv::Recordset frmLeaSelpaParams::fetchRows()
{
    return selectScope(GParam, kParams);
}

tv::Recordset frmLeaSelpaParams::fetchFrozenRows()
{
    return selectScope(GParam, kParamsActual);
}

void frmLeaSelpaParams::writeRows()
{
    // Must come first: it brings the figures typed on the page into the recordset, from which the
    // sum below is taken.
    storePages();
    // The total is the sum of the units as saved, whatever the A-5 box showed.
    double total = 0;
    for (const char* column : {"InAllocSDC1", "InAllocSDC2", "InAllocRs", "InAllocDIS"})
        total += rsParam.value(QString::fromLatin1(column)).toDouble();
    rsParam.setValue(QStringLiteral("InAllocTotal"), total);
    clsDataAccess().SubmitRecordset(rsParam);
}

void frmLeaSelpaParams::rowShown()
{
    // Without a row the header keeps the district shown last.
    if (!hasRow())
        return;
    // The county name comes from the logon context, the rest from the row. The SELPA code is
    // passed on as text, unlike the numeric county and district ids.
    ctlLeaSelpaParams_11->setAuCty(rsParam.value(QStringLiteral("AU_COUNTY")).toInt());
    ctlLeaSelpaParams_11->setAuCtyName(GParam.CountyName);
    ctlLeaSelpaParams_11->setDistid(rsParam.value(QStringLiteral("SCHOOL_DISTRICT_ID")).toInt());
    ctlLeaSelpaParams_11->setDistName(rsParam.value(QStringLiteral("SchoolDistrictName")).toString());
    ctlLeaSelpaParams_11->setSELPAcodeId(rsParam.value(QStringLiteral("SELPA_DISTRICTREGION")).toString());
}

void frmLeaSelpaParams::extraCommand(const QString& name)
{
    // Only Restore is handled here; any other name is ignored.
    if (name == QLatin1String("cmdRestore"))
        cmdRestore_Click();
}

void frmLeaSelpaParams::cmdRestore_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdRestore_Click"), [this] {
        // Taken before the question, so a group without a scope is not asked about a restore that
        // could do nothing. The write below uses this same scope for both statements.
        const std::optional<Scope> scope = scopeOf(GParam);
        if (!scope)
            return;
        // Any answer but Yes, closing the box included, leaves the table as it is.
        if (tv::askBeforeLoss(QStringLiteral("Do you want to restore the original parameters?\r\n"
                                             "If Yes, all user entered parameter information in the database will be "
                                             "overwritten!"),
                              QStringLiteral("Forecasting"), tv::PromptIcon::Question) != tv::PromptButton::Yes)
            return;
        runBusy([&] {
            const bool restored = runWrite(
                QStringLiteral("cmdRestore_Click"), QStringLiteral("Restoring the SELPA parameters failed."), [&] {
                    tv::Connection& db = tv::sharedConnection();
                    // The column list comes from the originals' table and is named on both sides
                    // of the INSERT, so the two tables may order their columns differently. Every
                    // column of the originals must exist in the working table under the same name,
                    // or the INSERT fails.
                    QStringList columns;
                    for (const tv::ColumnInfo& c : db.columns(db.canonicalTable(kParamsActual)))
                        columns << tv::quoteIdentifier(c.name);
                    const QString list = columns.join(QStringLiteral(", "));
                    // The DELETE has to precede the INSERT: run afterwards, the same condition
                    // would remove the fresh copies as well. Rows outside the scope are not
                    // touched. If the scope has no originals, the INSERT adds nothing and the
                    // scope ends up empty.
                    clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM ") + tv::quoteIdentifier(kParams) +
                                                     QStringLiteral(" WHERE ") + scope->where,
                                                 scope->values);
                    clsDataAccess().ExecuteQuery(QStringLiteral("INSERT INTO ") + tv::quoteIdentifier(kParams) +
                                                     QStringLiteral(" (") + list + QStringLiteral(") SELECT ") + list +
                                                     QStringLiteral(" FROM ") + tv::quoteIdentifier(kParamsActual) +
                                                     QStringLiteral(" WHERE ") + scope->where,
                                                 scope->values);
                });
            // Both sides are read again: the screen may have opened without rows or originals.
            if (restored)
                reload();
        });
    });
}
