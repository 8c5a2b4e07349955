/*
 * Declares the county office's attendance screen, with its buttons and three tab pages, and adds
 * to the shared entry screen what the adult education allocation in AeCoe needs. The base class
 * holds the row and drives loading, saving and deleting; the overrides here extend the certificate
 * to the allocation rows, delete those rows along with the main one and reset two other forms.
 * cmdAdultEd_Click goes the other way: it opens the allocation, then brings its total back into
 * the row and saves. Both sides find their rows through the keys in GParam.
 */
#include "screens/county/frmAttCoe.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "platform/Connection.h"
#include "printing/modReports.h"
#include "screens/county/ctlAttCoe_1.h"
#include "screens/county/ctlAttCoe_2.h"
#include "screens/county/ctlAttCoe_3.h"
#include "screens/county/frmAeCoe.h"
#include "screens/county/rptAttCoe.h"
#include "shell/CertKeys.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreens.h"
#include "shell/LaunchTargets.h"

namespace {

const QString kTable = QStringLiteral("AttCoe");
const QString kModule = QStringLiteral("frmAttCoe");

} // namespace

const tv::EntryScreenDeclaration& frmAttCoe::formDeclaration()
{
    // Built by the lambda on the first call and shared by later ones, so the reference the
    // constructor hands to the base class stays valid.
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = kModule;
        d.table = kTable;
        // The county office's own row: never a school's.
        d.key = tv::EntryScreenDeclaration::leaOwnKey();
        d.editCheck = kTable;
        d.printTable = kTable;
        // resetDependentForms writes these same two form numbers as literals and does not read
        // this list, so a change to one has to be made in both.
        d.dependentForms = {95, 88};
        d.buttons = {
            {QStringLiteral("cmdAdultEd"), QStringLiteral("&Adult Ed. Allocation"), {480, 60, 1755, 315}, {}},
            {QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {2342, 60, 1152, 312}, {}},
            {QStringLiteral("cmdEditCheck"), QStringLiteral("Chec&k/Save"), {3601, 60, 1152, 312}, {}},
            {QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), {4860, 60, 1152, 312}, {}},
            {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {6119, 60, 1152, 312}, {}},
            {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7380, 60, 1152, 312}, {}},
        };
        // The order matters: the constructor casts page(0), page(1) and page(2) to ctlAttCoe_1, _2
        // and _3 without a check, so moving an entry here means changing those casts.
        d.pages = {
            {QStringLiteral("ctlAttCoe_11"), QStringLiteral("Elementary and High School"), 64,
             tv::declaredPage<ctlAttCoe_1>()},
            {QStringLiteral("ctlAttCoe_22"), QStringLiteral("ROC/P, Adults and ArvWORKS"), 65,
             tv::declaredPage<ctlAttCoe_2>()},
            {QStringLiteral("ctlAttCoe_33"), QStringLiteral("Supplemental Instructional Hours and Other"), 78,
             tv::declaredPage<ctlAttCoe_3>()},
        };
        return d;
    }();
    return declared;
}

void frmAttCoe::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATTCOE"), tv::EntryScreen::opener<frmAttCoe>());
    tv::report::registerReportDesigner(QStringLiteral("rptAttCoe"), [] { return std::make_unique<rptAttCoe>(); });
    frmAeCoe::registerScreen();
}

// rsAttCoe is a reference to the base class's own rows, not a second recordset: what is written
// through it is what saveRows sees.
frmAttCoe::frmAttCoe(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsAttCoe(rows()),
      ctlAttCoe_11(static_cast<ctlAttCoe_1*>(page(0))), ctlAttCoe_22(static_cast<ctlAttCoe_2*>(page(1))),
      ctlAttCoe_33(static_cast<ctlAttCoe_3*>(page(2)))
{
    // Called in this body because virtual calls made from the base constructor would not reach the
    // overrides of this class, and the page pointers are set by now.
    load();
}

void frmAttCoe::resetDependentForms()
{
    // Form 95 loses its check whatever its count; form 88 keeps zero counts where it has rows.
    const QVariantList key{GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID, GParam.DistrictID};
    // The form number is put into the text through %1, so the four placeholders left take year,
    // period, county and district in the order of the key list. Only status rows of school 0
    // match.
    const QString where = QStringLiteral(" WHERE fiscal_year = ? AND period_id = ? AND county_id = ? AND form_no = %1 "
                                         "AND school_district_id = ? AND school_id = 0");
    tv::Connection& c = tv::sharedConnection();
    c.execute(QStringLiteral("UPDATE lea_forms_status SET num_error = NULL, num_warning = NULL, "
                             "last_edit_check_date = NULL") + where.arg(95),
              key);
    // This statement and the next split form 88's rows by num_record: a count of 3 gets 0 errors
    // and 0 warnings, while a count of 0 or Null gets Null for both. Null needs its own test, as
    // it matches neither > 0 nor = 0.
    c.execute(QStringLiteral("UPDATE lea_forms_status SET num_error = 0, num_warning = 0, last_edit_check_date = NULL") +
                  where.arg(88) + QStringLiteral(" AND num_record > 0"),
              key);
    c.execute(QStringLiteral("UPDATE lea_forms_status SET num_error = NULL, num_warning = NULL, "
                             "last_edit_check_date = NULL") + where.arg(88) +
                  QStringLiteral(" AND (num_record = 0 OR num_record IS NULL)"),
              key);
}

void frmAttCoe::calculate()
{
    // The base calculation goes first, so the group key assigned below is the one left in
    // GParam.CertKey when this method returns.
    tv::EntryScreen::calculate();
    // One certificate number and count over the row and the allocation rows.
    GParam.CertKey = getAttCoeAeCoeGroupCertKey(GParam, true);
}

// Counts with the same five keys that deleteRows uses, so the warning in deleteQuestion speaks of
// exactly the rows a delete would remove.
int frmAttCoe::allocationRows() const
{
    const tv::Recordset rs = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT COUNT(*) FROM AeCoe WHERE county_id = ? AND school_district_id = ? AND fiscal_year = ? "
                       "AND period_id = ? AND school_id = ?"),
        {GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod, GParam.SchoolId});
    return rs.eof() ? 0 : rs.value(0).toInt();
}

QString frmAttCoe::deleteQuestion() const
{
    // The base question is kept whole; the allocation warning goes in front of it, and only when
    // at least one allocation row exists.
    const QString question = tv::EntryScreen::deleteQuestion();
    if (allocationRows() == 0)
        return question;
    return QStringLiteral("This will delete the Adult Education ADA allocation.\r\n") + question;
}

void frmAttCoe::deleteRows()
{
    // The allocation rows go before the base class removes the form's own row, so they are not
    // left behind without the row they belong to.
    tv::sharedConnection().execute(
        QStringLiteral("DELETE FROM AeCoe WHERE county_id = ? AND school_district_id = ? AND fiscal_year = ? "
                       "AND period_id = ? AND school_id = ?"),
        {GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod, GParam.SchoolId});
    tv::EntryScreen::deleteRows();
}

void frmAttCoe::extraCommand(const QString& name)
{
    // The name must match the one declared for the button in formDeclaration. Other names are
    // ignored here.
    if (name == QLatin1String("cmdAdultEd"))
        cmdAdultEd_Click();
}

void frmAttCoe::cmdAdultEd_Click()
{
    // Runs in four steps: refuse without a stored row, open the allocation, add up its ADA, then
    // write the total to page and row and save.
    tv::runAction(kModule, QStringLiteral("cmdAdultEd_Click"), [this] {
        // The total is written into the form's own row, so there has to be one before the
        // allocation is opened.
        if (!hasRow()) {
            tv::showMessage(QStringLiteral(
                "Attendance COE data must be saved before access to Adult Education ADA allocation is allowed."));
            return;
        }
        tv::LaunchContext launch;
        launch.parent = this;
        tv::openLaunchTarget(QStringLiteral("frmAeCoe"), launch);
        // The rows the allocation lists and a delete of the form deletes: a row of no school, which
        // only a write from outside makes, is shown nowhere and is not counted. Rows without an ADA
        // add nothing.
        const tv::Recordset sum = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT SUM(ADA) FROM AeCoe WHERE county_id = ? AND school_district_id = ? "
                           "AND fiscal_year = ? AND period_id = ? AND school_id = ?"),
            {GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod, GParam.SchoolId});
        // SUM over no rows still returns one row, holding Null, so the Null test is what turns an
        // empty allocation into 0. ADA values of 10.5, Null and 4.25 give 14.75. A total of 0 is
        // written as well and replaces an earlier figure.
        const double total = sum.eof() || sum.value(0).isNull() ? 0.0 : sum.value(0).toDouble();
        // A write by code: the screen stays clean. A failed save puts the row and the box back.
        const tv::Recordset before = rsAttCoe;
        // Stays null when no page has the field; the row is then still updated and saved, and
        // there is no box to put back.
        tv::EntryPage* holder = nullptr;
        double shown = 0;
        // Looks the field up by name, so the box may move to another tab without a change here.
        // The old figure is read before the new one is set, because the undo below needs it.
        for (tv::EntryPage* p : pages()) {
            if (p->field(QStringLiteral("AdultsHigh"))) {
                holder = p;
                shown = p->value(QStringLiteral("AdultsHigh"));
                p->setValue(QStringLiteral("AdultsHigh"), total);
            }
        }
        // The page and the row are set separately, so that the box shows the same figure that goes
        // to the save.
        rsAttCoe.setValue(QStringLiteral("AdultsHigh"), total);
        if (!saveRows()) {
            // Assigning through the reference puts the old contents back into the base class's
            // rows. If the box showed 12 and the new total was 14.75, a failed save leaves 12 in
            // both places.
            rsAttCoe = before;
            if (holder)
                holder->setValue(QStringLiteral("AdultsHigh"), shown);
        }
    });
}
