/*
 * Declares the cost pool claim screen, opens it on the LEA's claims and moves values between the
 * claim rows, the add dialog and the page. The constructor reads the small SELPA flag first and
 * then loads the rows; rowShown copies the current row and that flag to the page. A new claim
 * begins in chooseNewRow, which turns the school picked in the dialog into column values. The
 * checks made before a save are not part of this code.
 */
#include "screens/selpa/frmSeCostPool.h"

#include "core/ErrorReport.h"
#include "core/clsDataAccess.h"
#include "printing/modReports.h"
#include "screens/selpa/ctlSeCostPool_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/rptSeCostPool.h"
#include "shell/EntryScreens.h"

#include <QPushButton>

// Built once, on the first call, and handed out by reference afterwards. The constructor passes it
// to the base class, so it cannot depend on a screen object or on the LEA shown.
const tv::EntryScreenDeclaration& frmSeCostPool::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmSeCostPool");
        d.table = QStringLiteral("SeCostPool");
        // The print table and the edit check repeat the table name, so the table has to be set
        // before these two lines.
        d.printTable = d.table;
        d.editCheck = d.table;
        d.setsLeaType = false;
        d.pages = {{QStringLiteral("ctlSeCostPool_11"), QStringLiteral("Extraordinary Cost Pool Claim"), kHelpTopic,
                    tv::declaredPage<ctlSeCostPool_1>(), true, false}};
        // The list is completed with the print and close items before it goes into the File menu,
        // which fixes their order: save, check, then print and close.
        QVector<tv::EntryMenuItem> file{
            tv::fileSaveItem(),
            // Off as designed: the edit check is reached through the button only.
            tv::fileCheckSaveItem(true, State::Never),
        };
        file += tv::printCloseItems();
        d.menus = {tv::fileMenu(file), tv::noteMenu(), tv::helpMenu()};
        d.barTwips = {10215, 495};
        d.panelTwips = {10140, 432};
        d.buttons = tv::recordMoveButtons();
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
            tv::barButton("cmdEditCheck", "Chec&k/Save", {5040, 60, 1392, 312}),
            tv::barButton("cmdCancel", "&Cancel", {6540, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7800, 60, 1152, 312}),
        };
        d.fixedSize = true;
        d.multiRow = true;
        d.remindAddNew = true;
        d.ownNewRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        return d;
    }();
    return declared;
}

void frmSeCostPool::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("SECOSTPOOL"), tv::EntryScreen::opener<frmSeCostPool>());
    tv::report::registerReportDesigner(QStringLiteral("rptSeCostPool"), [] { return std::make_unique<rptSeCostPool>(); });
}

// The base class is built first, so its recordset and pages exist when the two members are set.
// rsSeCostPool is a reference to the base's rows, not a second set. The unchecked cast relies on
// page 0 being declared as ctlSeCostPool_1; a page put ahead of it in the declaration would break
// it.
frmSeCostPool::frmSeCostPool(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsSeCostPool(rows()),
      ctlSeCostPool_11(static_cast<ctlSeCostPool_1*>(page(0)))
{
    // The claims are placements in nonpublic schools.
    NpsNpaType = 0;
    tv::runAction(formDeclaration().module, QStringLiteral("Form_Load"), [this] {
        const tv::Recordset flag = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT NSSelpa FROM qor_leas WHERE county_id = ? AND school_district_id = ? AND "
                           "fiscal_year = ? AND SCHOOL_ID = ? AND NSSelpa = -1"),
            {GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.SchoolId});
        // The query matches only rows where NSSelpa is -1, the stored yes. A flag of 0 or null, or
        // an LEA with no row for the year, gives no record and leaves the screen in the ordinary
        // case.
        m_smallSelpa = flag.recordCount() > 0;
    });
    // Comes after the flag is read, because rowShown passes m_smallSelpa to the page.
    load();
}

frmSeCostPool::~frmSeCostPool() = default;

// Answers no value when the dialog is left without a choice or the school's name is blank, so no
// claim is started.
std::optional<tv::EntryScreen::NewRowChoice> frmSeCostPool::chooseNewRow()
{
    frmNewRecNpsNpaLci::Request request;
    request.formNo = kFormNo;
    request.providerType = 0;
    request.context = GParam;
    const std::optional<NpsLciChoice> school = frmNewRecNpsNpaLci::choose(request, this);
    if (!school || school->NpsNpaName.trimmed().isEmpty())
        return std::nullopt;
    // The school and the SELPA county are the new claim's own from now on; no save changes them.
    const std::optional<int> selpaCounty = selpaLocationOf(GParam);
    // An LEA without a SELPA county still gets a claim, with SelpaLocation left null. UserAdded is
    // stored as -1 for yes and 0 for no.
    NewRowChoice claim;
    claim.values = {
        {QStringLiteral("Name"), school->NpsNpaName},
        {QStringLiteral("Address"), school->NpsAddress},
        {QStringLiteral("City"), school->NpsCity},
        {QStringLiteral("State"), school->NpsState},
        {QStringLiteral("Zip"), school->NpsZip},
        {QStringLiteral("LicenseNumber"), school->NpsNpaCode},
        {QStringLiteral("UserAdded"), school->UserAddedNpsNpa ? -1 : 0},
        {QStringLiteral("SelpaLocation"), selpaCounty ? QVariant(*selpaCounty) : QVariant()},
    };
    return claim;
}

void frmSeCostPool::rowShown()
{
    // A column without a value shows as an empty line.
    const auto text = [this](const char* column) {
        // With no row, each field is set to an empty string, so the school of a claim shown
        // earlier does not stay on the page.
        if (!hasRow())
            return QString();
        const QVariant v = rsSeCostPool.value(QLatin1String(column));
        return v.isNull() ? QString() : v.toString();
    };
    ctlSeCostPool_11->setNpsName(text("Name"));
    ctlSeCostPool_11->setNPSAddress(text("Address"));
    ctlSeCostPool_11->setNPSCity(text("City"));
    ctlSeCostPool_11->setNPSState(text("State"));
    ctlSeCostPool_11->setNPSZipCode(text("Zip"));
    ctlSeCostPool_11->setNpsCode(text("LicenseNumber"));
    ctlSeCostPool_11->txtThreSmallSELPA_Enable(m_smallSelpa);
}
