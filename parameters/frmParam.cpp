/*
 * Describes the screen as data and leaves building it to the entry-screen base: formDeclaration()
 * names the tables, the year key, the pages and the buttons, and the constructor picks the
 * finished pages out by name before it loads the row. A save passes through beforeSave(), and the
 * Restore button arrives through extraCommand(). Both paths ask missingYear() first, so a year
 * without a row ends in a message and not in a write. Restore works on rsParam, the base's own row
 * set: it copies the frozen values in, submits them, and after a successful write makes them the
 * new starting point.
 */
#include "parameters/frmParam.h"

#include "core/ErrorReport.h"
#include "core/FiscalYearText.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "parameters/ctlParam_1.h"
#include "parameters/ctlParam_2.h"
#include "parameters/ctlParam_3.h"
#include "parameters/ctlParam_4.h"
#include "shell/LaunchTargets.h"

#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("frmParam");

// The cast is unchecked, so the class asked for must be the one formDeclaration() declares under
// that instance name: "ctlParam_41" goes with ctlParam_4. A name that no page carries gives null.
template <class Page> Page* pageNamed(const QList<tv::EntryPage*>& pages, const QString& instance)
{
    for (tv::EntryPage* page : pages) {
        if (page->objectName() == instance)
            return static_cast<Page*>(page);
    }
    return nullptr;
}

} // namespace

const tv::EntryScreenDeclaration& frmParam::formDeclaration()
{
    // Built on the first call and shared by all later ones, so the returned reference stays valid
    // while the program runs.
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = kModule;
        d.table = QStringLiteral("Param");
        // Every forecasting file holds the parameters of the report year, whatever year it forecasts.
        d.key = {{QStringLiteral("FISCAL_YEAR"), [](const clsGlobalParam& c) { return QVariant(c.ReportYear); }}};
        d.frozenTable = QStringLiteral("ParamActual");
        d.keepsFormStatus = false;
        d.certified = false;
        d.setsLeaType = false;
        d.saveFailure = QStringLiteral("Saving the state parameters failed.");
        // The constructor looks the pages up by these instance names; one renamed here alone would
        // leave its pointer null.
        d.pages = {
            {QStringLiteral("ctlParam_11"), QStringLiteral("State Parameters Tab - 1"), 91, tv::declaredPage<ctlParam_1>()},
            {QStringLiteral("ctlParam_21"), QStringLiteral("State Parameters Tab - 2"), 0, tv::declaredPage<ctlParam_2>()},
            {QStringLiteral("ctlParam_41"), QStringLiteral("State Parameters Tab - 3"), 0, tv::declaredPage<ctlParam_4>()},
            {QStringLiteral("ctlParam_31"), QStringLiteral("State Parameters Tab - 4 Proration Factors"), 0,
             tv::declaredPage<ctlParam_3>()},
        };
        // In the order Tab takes them.
        d.buttons = {
            {QStringLiteral("cmdRestore"), QStringLiteral("&Restore"), {4920, 60, 1152, 312}, {}},
            {QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {3660, 60, 1152, 312}, {}},
            {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7380, 60, 1152, 312}, {}},
            {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {6120, 60, 1152, 312}, {}},
        };
        d.menus = tv::EntryScreenDeclaration::saveCloseMenus();
        return d;
    }();
    return declared;
}

void frmParam::registerScreen()
{
    tv::registerLaunchTarget(QStringLiteral("frmParam"), tv::EntryScreen::launchTarget<frmParam>());
}

// The base is complete before these initializers run, so its pages, buttons and row set can be
// used here. rsParam is bound to the base's rows, not to a copy.
frmParam::frmParam(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsParam(rows()),
      ctlParam_11(pageNamed<ctlParam_1>(pages(), QStringLiteral("ctlParam_11"))),
      ctlParam_21(pageNamed<ctlParam_2>(pages(), QStringLiteral("ctlParam_21"))),
      ctlParam_41(pageNamed<ctlParam_4>(pages(), QStringLiteral("ctlParam_41"))),
      ctlParam_31(pageNamed<ctlParam_3>(pages(), QStringLiteral("ctlParam_31"))),
      cmdRestore(button(QStringLiteral("cmdRestore")))
{
    // Loading waits for this constructor because C++ does not reach this class's overrides from
    // the base's constructor.
    load();
}

QString frmParam::caption() const
{
    return QStringLiteral("State Parameters");
}

QString frmParam::missingYear(const QString& what) const
{
    if (hasRow())
        return {};
    // Both texts go in with one arg() call, so a percent sign in the first could not be taken for
    // the second's place.
    return QStringLiteral("The database holds no state parameters for %1. Nothing was %2.")
        .arg(tv::currentFiscalYearText(GParam.ReportYear), what);
}

// The edit-check flag is left unnamed because the answer depends on the row's existence alone.
bool frmParam::beforeSave(bool)
{
    const QString missing = missingYear(QStringLiteral("saved"));
    if (missing.isEmpty())
        return true;
    tv::showMessage(missing);
    return false;
}

void frmParam::extraCommand(const QString& name)
{
    if (name == QLatin1String("cmdRestore"))
        cmdRestore_Click();
}

// The checks run from cheapest to final: the year's row, its frozen original, then the question.
// The user is thus not asked about a restore that could not happen.
void frmParam::cmdRestore_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdRestore_Click"), [this] {
        if (const QString missing = missingYear(QStringLiteral("restored")); !missing.isEmpty()) {
            tv::showMessage(missing);
            return;
        }
        if (!hasFrozenRow()) {
            tv::showMessage(QStringLiteral("The database holds no original state parameters for %1. Nothing was "
                                           "restored.")
                                .arg(tv::currentFiscalYearText(GParam.ReportYear)));
            return;
        }
        if (tv::askBeforeLoss(QStringLiteral("Do you want to restore the original parameters?\r\n"
                                             "If Yes, all user entered parameter information in the database will be "
                                             "overwritten!"),
                              QStringLiteral("Forecasting")) != tv::PromptButton::Yes)
            return;
        runBusy([this] {
            const bool restored =
                runWrite(QStringLiteral("cmdRestore_Click"), QStringLiteral("Restoring the state parameters failed."),
                         [this] {
                             const tv::Recordset& frozen = frozenRows();
                             for (int field = 0; field < rsParam.fieldCount(); ++field) {
                                 // Fields are paired by name, so the two tables may order their
                                 // columns differently: a field at 5 here and at 7 in the frozen
                                 // row takes frozen.value(7). A field with no twin keeps its
                                 // present value.
                                 const int twin = frozen.fieldIndex(rsParam.field(field).name);
                                 if (twin >= 0)
                                     rsParam.setValue(field, frozen.value(twin));
                             }
                             clsDataAccess().SubmitRecordset(rsParam);
                         });
            // After a failed write the kept rows stay as they were, so Cancel does not go back to
            // values the database never took.
            if (!restored)
                return;
            // Cancel now goes back to the originals; unsaved entries are gone with the question.
            keepRows();
            fillPages(false);
            // Cleared after the pages are filled, so the screen ends up unchanged whatever the
            // filling did to the flag.
            bChanged = false;
        });
    });
}
