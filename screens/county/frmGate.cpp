/*
 * Runs a one-page entry screen on the LEA's own Gate row and widens two steps to the charter rows
 * of the same table, the certificate and the delete. For a county office at its own LEA both cover
 * the charter rows of the whole county; otherwise the certificate takes those of the district and
 * the delete takes none. The rest is left to tv::EntryScreen, driven by formDeclaration().
 */
#include "screens/county/frmGate.h"

#include "core/clsDataAccess.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "printing/modReports.h"
#include "screens/county/ctlGate_1.h"
#include "screens/county/frmGateCharter.h"
#include "screens/county/rptGATE.h"
#include "shell/EntryScreens.h"

namespace {

const QString kTable = QStringLiteral("Gate");

} // namespace

const tv::EntryScreenDeclaration& frmGate::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmGate");
        d.table = kTable;
        // The page binds the LEA's own row by its key, never a charter school's row of its district.
        d.key = tv::EntryScreenDeclaration::leaRecordKey();
        d.printTable = kTable;
        d.noteForm = kTable;
        d.saveStampsCheck = true;
        d.pages = {{QStringLiteral("ctlGate_11"), QStringLiteral("Gate Participation"), kDistrictHelp,
                    tv::declaredPage<ctlGate_1>()}};
        // The charter list and Check/Save stay off: the list dialog is reached by no button.
        d.buttons = {
            {QStringLiteral("cmdCharter"), QStringLiteral("C&harter School"), {120, 60, 1755, 312}, {},
             tv::EntryButtonState::Never},
            {QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {2460, 60, 1152, 312}, {}},
            {QStringLiteral("cmdEditCheck"), QStringLiteral("Chec&k/Save"), {3690, 60, 1152, 312}, {},
             tv::EntryButtonState::Never},
            {QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), {4920, 60, 1152, 312}, {}},
            {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {6150, 60, 1152, 312}, {}},
            {QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7380, 60, 1152, 312}, {}},
        };
        return d;
    }();
    return declared;
}

void frmGate::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("GATE"), tv::EntryScreen::opener<frmGate>());
    tv::report::registerReportDesigner(QStringLiteral("rptGATE"), [] { return std::make_unique<rptGATE>(); });
}

frmGate::frmGate(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsGate(rows()),
      ctlGate_11(static_cast<ctlGate_1*>(page(0)))
{
    // Called here and not from the base constructor, where a virtual call would not reach this
    // class's overrides.
    load();
}

// Asks the global context, not the screen's own GParam: a county logon (2) with a UserGroup other
// than 2 gets false.
bool frmGate::countyOfficeAtOwnLea()
{
    return gGlobalParam.LogonUserGroup == 2 && gGlobalParam.UserGroup == 2;
}

tv::Recordset frmGate::certificateRows(const clsGlobalParam& c)
{
    // The district limits just the school 0 row here. With district 10, charter rows of districts
    // 20 and 30 are included, but the own rows of those districts are not. The parameter order
    // differs from the query below.
    if (countyOfficeAtOwnLea())
        return clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM Gate WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                           "((SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0) OR SCHOOL_ID <> 0)"),
            {c.CountyID, c.ReportYear, c.ReportPeriod, c.DistrictID});
    return clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM Gate WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND "
                       "PERIOD_ID = ? AND (SCHOOL_ID = ? OR SCHOOL_ID <> 0)"),
        {c.CountyID, c.DistrictID, c.ReportYear, c.ReportPeriod, c.SchoolId});
}

void frmGate::setCertificate()
{
    // The certificate covers the charter rows as well.
    tv::Recordset certified = certificateRows(GParam);
    // Key and count come from one read of the rows, so they agree: an own row and three charter
    // rows give NumRecord 4.
    GParam.CertKey = GetGroupCertKey(certified, GetSortOrder(GParam, kTable));
    GParam.NumRecord = qint16(certified.recordCount());
}

void frmGate::deleteRows()
{
    tv::EntryScreen::deleteRows();
    // The charter rows go for every district of the county in this year and period; SCHOOL_ID <> 0
    // spares the districts' own rows. Elsewhere the charter rows stay.
    if (countyOfficeAtOwnLea())
        clsDataAccess().ExecuteQuery(QStringLiteral("DELETE FROM Gate WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND "
                                                    "SCHOOL_ID <> 0 AND PERIOD_ID = ?"),
                                     {GParam.ReportYear, GParam.CountyID, GParam.ReportPeriod});
}

int frmGate::helpTopic(int page) const
{
    if (page != 0)
        return 0;
    // Chosen at run time, because the declaration is one static object shared by all contexts and
    // can hold just one topic.
    return GParam.UserGroup == 2 ? kCountyOfficeHelp : kDistrictHelp;
}

void frmGate::extraCommand(const QString& name)
{
    // The button is never enabled; were it pressed, the list opens as the form designed it.
    if (name == QLatin1String("cmdCharter"))
        frmGateCharter::showFor(this);
}
