#include "screens/selpa/frmSeCostPool.h"

#include "core/ErrorReport.h"
#include "core/clsDataAccess.h"
#include "printing/modReports.h"
#include "screens/county/AddNewReminder.h"
#include "screens/selpa/ctlSeCostPool_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/rptSeCostPool.h"
#include "shell/EntryScreens.h"

#include <QPushButton>

namespace {

tv::EntryButton barButton(const char* name, const char* caption, const QRect& twips, const char* tip,
                          tv::EntryButtonState state = tv::EntryButtonState::Standard)
{
    return {QLatin1String(name), QLatin1String(caption), twips, QLatin1String(tip), state};
}

} // namespace

const tv::EntryScreenDeclaration& frmSeCostPool::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmSeCostPool");
        d.table = QStringLiteral("SeCostPool");
        d.printTable = d.table;
        d.editCheck = d.table;
        d.setsLeaType = false;
        d.pages = {{QStringLiteral("ctlSeCostPool_11"), QStringLiteral("Extraordinary Cost Pool Claim"), kHelpTopic,
                    [](QWidget* parent) -> tv::EntryPage* { return new ctlSeCostPool_1(parent); }, true, false}};
        d.menus = {
            {QStringLiteral("mnuFile"),
             QStringLiteral("&File"),
             {
                 {QStringLiteral("mnuFile_Save"), QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                 // Off as designed: the edit check is reached through the button only.
                 {QStringLiteral("mnuFile_SaveAndCheck"), QStringLiteral("Chec&k/Save"), QKeySequence(Qt::CTRL | Qt::Key_K),
                  true, State::Never},
                 {QStringLiteral("mnuSep1"), QStringLiteral("-"), {}},
                 {QStringLiteral("mnuFile_Print"), QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P)},
                 {QStringLiteral("mnuPrinterSetup"), QStringLiteral("Printer Set&up"), QKeySequence(Qt::CTRL | Qt::Key_U)},
                 {QStringLiteral("mnuSep2"), QStringLiteral("-"), {}},
                 {QStringLiteral("mnuFile_Close"), QStringLiteral("Clos&e"), QKeySequence(Qt::CTRL | Qt::Key_E)},
             }},
            {QStringLiteral("mnuNote"),
             QStringLiteral("&Note"),
             {{QStringLiteral("mnuNote_Add"), QStringLiteral("Add &Note"), QKeySequence(Qt::CTRL | Qt::Key_N)}}},
            {QStringLiteral("mnuHelp"),
             QStringLiteral("&Help"),
             {{QStringLiteral("mnuHelp_Help"), QStringLiteral("&Help"), QKeySequence(Qt::Key_F1)}}},
        };
        d.barTwips = {10215, 495};
        d.panelTwips = {10140, 432};
        d.buttons = {
            barButton("cmdMoveFirst", "|<", {0, 117, 375, 255}, "Move First"),
            barButton("cmdMovePrevious", "<", {360, 117, 375, 255}, "Move Previous"),
            barButton("cmdMoveNext", ">", {1485, 117, 375, 255}, "Move Next"),
            barButton("cmdMoveLast", ">|", {1845, 117, 375, 255}, "Move Last"),
            barButton("cmdAddNew", "Add New", {2205, 117, 735, 255}, "Add New Record", State::Unchanged),
            barButton("cmdDelete", "Delete", {2925, 117, 735, 255}, "Delete Current Record", State::WithRowUnchanged),
            barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}, ""),
            barButton("cmdEditCheck", "Chec&k/Save", {5040, 60, 1392, 312}, ""),
            barButton("cmdCancel", "&Cancel", {6540, 60, 1152, 312}, ""),
            barButton("cmdClose", "Clos&e", {7800, 60, 1152, 312}, ""),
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
        m_smallSelpa = flag.recordCount() > 0;
    });
    load();
    m_reminder = new AddNewReminder(this, [this] { return !hasRow(); });
    m_reminder->tellWhenEmptiedBy(cmdCancel);
    m_reminder->tellWhenEmptiedBy(cmdDelete);
}

frmSeCostPool::~frmSeCostPool() = default;

std::optional<tv::EntryScreen::NewRowChoice> frmSeCostPool::chooseNewRow()
{
    m_reminder->addNewPressed();
    frmNewRecNpsNpaLci::Request request;
    request.formNo = kFormNo;
    request.providerType = 0;
    request.context = GParam;
    const std::optional<NpsLciChoice> school = frmNewRecNpsNpaLci::choose(request, this);
    if (!school || school->NpsNpaName.trimmed().isEmpty())
        return std::nullopt;
    // The school and the SELPA county are the new claim's own from now on; no save changes them.
    const std::optional<int> selpaCounty = selpaLocationOf(GParam);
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
