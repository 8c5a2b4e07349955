#include "screens/rocp/frmRocpDistrict.h"

#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "printing/modReports.h"
#include "screens/county/AddNewReminder.h"
#include "screens/rocp/RocpOwnerHeader.h"
#include "screens/rocp/ctlRocpDistrict_1.h"
#include "screens/rocp/rptRocpDistrict.h"
#include "shell/EntryScreens.h"

#include <QDateTime>
#include <QPushButton>

namespace {


tv::EntryButton barButton(const char* name, const char* caption, const QRect& twips, const char* tip,
                          tv::EntryButtonState state = tv::EntryButtonState::Standard)
{
    return {QLatin1String(name), QLatin1String(caption), twips, QLatin1String(tip), state};
}

} // namespace

const tv::EntryScreenDeclaration& frmRocpDistrict::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmRocpDistrict");
        d.table = QStringLiteral("RocpDistrict");
        d.printTable = d.table;
        d.key = {
            {QStringLiteral("COUNTY_ID"), [](const clsGlobalParam& g) { return QVariant(g.CountyID); }},
            {QStringLiteral("SCHOOL_DISTRICT_ID"), [](const clsGlobalParam& g) { return QVariant(g.DistrictID); }},
            {QStringLiteral("FISCAL_YEAR"), [](const clsGlobalParam& g) { return QVariant(g.ReportYear); }},
            {QStringLiteral("PERIOD_ID"), [](const clsGlobalParam& g) { return QVariant(g.ReportPeriod); }},
            {QStringLiteral("SCHOOL_ID"), [](const clsGlobalParam&) { return QVariant(0); }},
        };
        d.pages = {{QStringLiteral("ctlRocpDistrict_11"), QStringLiteral("ROC/P ADA"), kHelp,
                    [](QWidget* parent) -> tv::EntryPage* { return new ctlRocpDistrict_1(parent); }, true, false}};
        d.setsLeaType = false;
        d.menus = {
            {QStringLiteral("mnuFile"),
             QStringLiteral("&File"),
             {
                 {QStringLiteral("mnuFile_Save"), QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                 {QStringLiteral("mnuFile_SaveAndCheck"), QStringLiteral("Chec&k/Save"), QKeySequence(Qt::CTRL | Qt::Key_K),
                  false},
                 {QStringLiteral("mnuSep0"), QStringLiteral("-"), {}},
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
            barButton("cmdEditCheck", "Chec&k/Save", {5040, 60, 1392, 312}, "", State::Never),
            barButton("cmdCancel", "&Cancel", {6540, 60, 1152, 312}, ""),
            barButton("cmdClose", "Clos&e", {7800, 60, 1152, 312}, ""),
        };
        d.saveStampsCheck = true;
        d.fixedSize = true;
        d.multiRow = true;
        d.remindAddNew = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.newRecord.table = d.table;
        // The dialog has no branch of its own for this table: it offers the choices of form 94.
        d.newRecord.formNo = 94;
        d.chosenKeys = {{QStringLiteral("ROP"), &NewRecKeys::countyId},
                        {QStringLiteral("ROP_DISTRICT"), &NewRecKeys::districtId}};
        return d;
    }();
    return declared;
}

void frmRocpDistrict::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ROCPDISTRICT"), tv::EntryScreen::opener<frmRocpDistrict>());
    tv::report::registerReportDesigner(QStringLiteral("rptRocpDistrict"),
                                       [] { return std::make_unique<rptRocpDistrict>(); });
}

frmRocpDistrict::frmRocpDistrict(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsRocpDistrict(rows()),
      ctlRocpDistrict_11(static_cast<ctlRocpDistrict_1*>(page(0)))
{
    ctlRocpDistrict_11->setReportYear(GParam.ReportYear);
    load();
    m_reminder = new AddNewReminder(this, [this] { return !hasRow(); });
    m_reminder->tellWhenEmptiedBy(cmdCancel);
    m_reminder->tellWhenEmptiedBy(cmdDelete);
}


std::optional<NewRecKeys> frmRocpDistrict::chooseNewKeys()
{
    m_reminder->addNewPressed();
    std::optional<NewRecKeys> keys = tv::EntryScreen::chooseNewKeys();
    if (keys && (keys->countyId <= 0 || keys->districtId <= 0))
        keys.reset();
    return keys;
}

void frmRocpDistrict::rowShown()
{
    const bool row = hasRow();
    ctlRocpDistrict_11->setROP(row ? rsRocpDistrict.value(QStringLiteral("ROP")).toString() : QString());
    ctlRocpDistrict_11->setROP_DISTRICT(row ? rsRocpDistrict.value(QStringLiteral("ROP_DISTRICT")).toString()
                                            : QString());
}

void frmRocpDistrict::writeRows()
{
    if (rsRocpDistrict.rowState() == tv::Recordset::RowState::Added)
        tv::rocp::nameNewPair(rsRocpDistrict, GParam.ReportYear);
    tv::EntryScreen::writeRows();
}

void frmRocpDistrict::recordDeletion(bool rowsLeft)
{
    if (!rowsLeft) {
        // The form's notes stay with it.
        tv::UpdateSetCOEFormsStatus(GParam, true);
        tv::ForgetFormStatus(GParam);
        return;
    }
    // The delete is the form's latest change and, like a save, leaves it checked without errors.
    const int position = rsRocpDistrict.absolutePosition();
    GParam.CertKey = GetGroupCertKey(rsRocpDistrict, GetSortOrder(GParam, formDeclaration().table));
    if (position >= 1)
        rsRocpDistrict.setAbsolutePosition(position);
    GParam.NumRecord = qint16(rsRocpDistrict.recordCount());
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    GParam.LastModifiedDate = now;
    GParam.EditCheckDate = now;
    GParam.NumError = 0;
    GParam.NumWarning = 0;
    tv::UpdateCOEFormsStatus(GParam, true);
}
