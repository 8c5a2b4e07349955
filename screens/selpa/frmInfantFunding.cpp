#include "screens/selpa/frmInfantFunding.h"

#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "screens/selpa/ctlInfantFunding_1.h"
#include "screens/selpa/ctlInfantFunding_2.h"
#include "screens/selpa/ctlInfantFunding_3.h"
#include "screens/selpa/ctlInfantFunding_4.h"
#include "shell/EntryScreens.h"
#include "shell/ctlTabCombo.h"

#include <QPushButton>
#include <QTimer>

namespace {

const char* const kUnsavedMessage = "Infant Funding data must be saved before data entry into other tabs are allowed";

template <class Page> tv::EntryPage* makePage(QWidget* parent)
{
    return new Page(parent);
}

const QString kAllocColumns[] = {QStringLiteral("InAllocSDC1"), QStringLiteral("InAllocSDC2"),
                                 QStringLiteral("InAllocRs"), QStringLiteral("InAllocDIS")};

} // namespace

const tv::EntryScreenDeclaration& frmInfantFunding::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmInfantFunding");
        d.table = QStringLiteral("InfantFunding");
        d.calculation = d.table;
        d.editCheck = d.table;
        d.printTable = d.table;
        d.noteForm = d.table;
        // Every page keeps its designed state: the host never runs SetLEAType.
        d.setsLeaType = false;
        d.pages = {
            {QStringLiteral("ctlInfantFunding_11"), QStringLiteral("Infant Funding"), 140,
             makePage<ctlInfantFunding_1>, true, false},
            {QStringLiteral("ctlInfantFunding_22"), QStringLiteral("Allocation"), 139, makePage<ctlInfantFunding_2>,
             false, false},
            {QStringLiteral("ctlInfantFunding_33"), QStringLiteral("Transfer"), 143, makePage<ctlInfantFunding_3>,
             false, false},
            {QStringLiteral("ctlInfantFunding_44"), QStringLiteral("Programmatic Justification"), 141,
             makePage<ctlInfantFunding_4>, true, false},
        };
        d.barTwips = {9375, 495};
        d.panelTwips = {8700, 432};
        d.buttons = {
            {QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {2540, 60, 1152, 312}, {}},
            {QStringLiteral("cmdEditCheck"), QStringLiteral("Chec&k/Save"), {3780, 60, 1152, 312}, {}},
            {QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), {5020, 60, 1152, 312}, {}},
            {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {6260, 60, 1152, 312}, {}},
            {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7500, 60, 1152, 312}, {}},
        };
        return d;
    }();
    return declared;
}

void frmInfantFunding::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("INFANTFUNDING"), tv::EntryScreen::opener<frmInfantFunding>());
}

frmInfantFunding::frmInfantFunding(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsInfantFunding(rows()),
      ctlInfantFunding_11(static_cast<ctlInfantFunding_1*>(page(0))),
      ctlInfantFunding_22(static_cast<ctlInfantFunding_2*>(page(1))),
      ctlInfantFunding_33(static_cast<ctlInfantFunding_3*>(page(2))),
      ctlInfantFunding_44(static_cast<ctlInfantFunding_4*>(page(3)))
{
    // An unsaved edit on any page keeps the screen on that page until it is saved or cancelled.
    for (tv::EntryPage* p : pages())
        connect(p, &tv::EntryPage::PropChanged, this, [this] { ctlTabCombo1->cboCTL_Disable(); });
    connect(ctlTabCombo1, &ctlTabCombo::TabClick, this, [this] { TabClick(); });
    load();
}

bool frmInfantFunding::pageEnabled(int index) const
{
    switch (index) {
    case 0: return true;
    case 3: return hasRow() && tv::bTab4CheckPassed(rsInfantFunding);
    default: return false;
    }
}

tv::Recordset frmInfantFunding::fetchRows()
{
    rsAllocation = selectByKey(QStringLiteral("InfantFundingAllocation"));
    rsTransfer = selectByKey(QStringLiteral("InfantFundingTransfer"));
    return selectByKey(declaration().table);
}

void frmInfantFunding::rowShown()
{
    if (hasRow()) {
        bJustificationEnabled = tv::bTab4CheckPassed(rsInfantFunding);
        ctlTabCombo1->cboCTL_Enable();
    } else {
        bJustificationEnabled = false;
        showUnitsAvailable();
        ctlTabCombo1->cboCTL_Disable();
    }
    ctlInfantFunding_44->setEnabled(bJustificationEnabled);
    TabClick();
}

void frmInfantFunding::showUnitsAvailable()
{
    const UnitsAvailable units = unitsAvailable(GParam);
    ctlInfantFunding_1* p = ctlInfantFunding_11;
    if (!units.ownRow) {
        for (const QString& column : kAllocColumns)
            p->setFieldText(column, QString());
        p->setFieldText(QStringLiteral("InAllocTotal"), QString());
        return;
    }
    const double values[] = {units.sdc1, units.sdc2, units.rs, units.dis};
    double total = 0;
    for (int i = 0; i < 4; ++i) {
        p->setValue(kAllocColumns[i], values[i]);
        total += p->value(kAllocColumns[i]);
    }
    p->setValue(QStringLiteral("InAllocTotal"), total);
}

QString frmInfantFunding::selpaId(const clsGlobalParam& context)
{
    const tv::Recordset lea = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT SELPA_DISTRICTREGION FROM qor_leas WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND "
                       "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
        {context.ReportYear, context.CountyID, context.DistrictID, context.SchoolId});
    if (lea.eof())
        return {};
    const QVariant id = lea.value(0);
    return id.isNull() ? QString() : id.toString().trimmed();
}

frmInfantFunding::UnitsAvailable frmInfantFunding::unitsAvailable(const clsGlobalParam& context)
{
    UnitsAvailable units;
    clsDataAccess data;
    // The parameters are kept by the unit's county (AU_COUNTY) and district, with no school.
    units.ownRow = !data.GetRecordset(QStringLiteral("SELECT 1 FROM LeaSelpaParams WHERE AU_COUNTY = ? AND "
                                                     "SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ?"),
                                      {context.CountyID, context.DistrictID, context.ReportYear})
                        .eof();
    const tv::Recordset sums = data.GetRecordset(
        QStringLiteral("SELECT SUM(InAllocSDC1) AS A, SUM(InAllocSDC2) AS B, SUM(InAllocRs) AS C, SUM(InAllocDIS) AS D "
                       "FROM LeaSelpaParams WHERE FISCAL_YEAR = ? AND substr(SELPA_AUREGION, 1, 2) = ?"),
        {context.ReportYear, selpaId(context).left(2)});
    if (!sums.eof()) {
        const auto sum = [&](const char* name) {
            const QVariant v = sums.value(QLatin1String(name));
            return v.isNull() ? 0.0 : v.toDouble();
        };
        units.sdc1 = sum("A");
        units.sdc2 = sum("B");
        units.rs = sum("C");
        units.dis = sum("D");
    }
    return units;
}

void frmInfantFunding::TabClick()
{
    const int tab = ctlTabCombo1->TabNumber();
    // The justification page takes nothing while no justification is needed.
    const bool usable = tab != 4 || bJustificationEnabled;
    for (QPushButton* b : {cmdRecalculate, cmdEditCheck, cmdCancel, cmdDelete})
        b->setEnabled(usable);
}

void frmInfantFunding::showEvent(QShowEvent* event)
{
    tv::EntryScreen::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // After the host has brought page 1 up.
    QTimer::singleShot(0, this, [this] {
        if (!hasRow())
            tv::showMessage(QLatin1String(kUnsavedMessage));
    });
}
