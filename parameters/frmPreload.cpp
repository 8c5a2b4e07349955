/*
 * Shows, saves and restores the preload rows of one kind of LEA at a time, chosen from a list that
 * depends on the logon group. Two constant tables steer it: kinds() turns the group's run into
 * list texts, and kindNamed() turns the chosen text back into its entry for fetching, Find, the
 * header and Restore. kindScope() writes the condition for kind and logon; selectKind() adds the
 * test against the LEA table for what is shown. Restore uses kindScope() alone, so it also
 * replaces rows of the scope that have no matching LEA and are not on the screen.
 */
#include "parameters/frmPreload.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "parameters/ctlPreload_1.h"
#include "platform/Connection.h"
#include "shell/LaunchTargets.h"

#include <QPushButton>
#include <optional>

namespace {

const QString kModule = QStringLiteral("frmPreload");
const QString kPreload = QStringLiteral("Preload");
const QString kPreloadActual = QStringLiteral("PreloadActual");

// A kind of LEA in the kind list.
struct Kind {
    // Both the list entry and the key kindNamed() searches by, so no two kinds may share a text.
    const char* text;
    // Not unique: charter and regular schools are both 4, and charterId and regularSchool tell
    // them apart.
    int leaType;
    const char* charterId;  // CHARTER_ID of its rows; null: any
    bool regularSchool;
    const char* codeColumn;  // Find looks the code up here
};

// kGroupKinds points into this array by position, so an entry inserted or moved here means
// adjusting its first and last as well.
const Kind kKinds[] = {
    {"County", 2, nullptr, false, "COUNTY_ID"},
    {"School District", 3, nullptr, false, "SCHOOL_DISTRICT_ID"},
    {"Charter School", 4, "Y", false, "SCHOOL_ID"},
    {"Regular School", 4, "N", true, "SCHOOL_ID"},
    {"ROC/P", 6, nullptr, false, "ROP"},
};

// The kinds a logon group may choose: a run of kKinds. Other groups have none.
struct GroupKinds {
    int group;
    int first;
    // Inclusive.
    int last;
};

// A group added here also needs its own case in kindScope(); without one its list would offer
// kinds that fetch no rows.
const GroupKinds kGroupKinds[] = {
    {2, 0, 4},  // county office: every kind, starting on "County"
    {3, 1, 4},  // school district: from "School District"
    {4, 2, 2},  // charter school: "Charter School" only
};

// The match is exact, case included. Null means no kind is chosen or the text is unknown, and each
// caller handles it. The pointer leads into the constant table and is not to be freed.
const Kind* kindNamed(const QString& text)
{
    for (const Kind& k : kKinds) {
        if (text == QLatin1String(k.text))
            return &k;
    }
    return nullptr;
}

// A condition with its bound values.
struct Scope {
    QString where;
    // One value for each question mark in the condition, in the same order; the two must grow
    // together.
    QVariantList values;
};

// The rows of a kind in the user's scope, on the table's own columns: what Restore replaces.
// Nothing for a kind the logon group cannot choose.
std::optional<Scope> kindScope(const Kind& kind, const clsGlobalParam& g, const QString& table)
{
    // The prefix is the table's own name and not an alias, so the same condition fits the SELECT,
    // the COUNT, the DELETE and the INSERT ... SELECT of this screen.
    const QString t = tv::quoteIdentifier(table) + QLatin1Char('.');
    Scope s;
    s.where = t + QStringLiteral("FISCAL_YEAR = ? AND ") + t + QStringLiteral("COUNTY_ID = ? AND ") + t +
              QStringLiteral("LEA_TYPE = ?");
    s.values = {g.ReportYear, g.CountyID, kind.leaType};
    if (kind.charterId) {
        s.where += QStringLiteral(" AND ") + t + QStringLiteral("CHARTER_ID = ?");
        s.values << QString::fromLatin1(kind.charterId);
    }
    // Narrows the county's rows to the logon. A district logon with DistrictID 17 that chooses
    // "Charter School" ends with conditions on year, county, LEA_TYPE, CHARTER_ID and
    // SCHOOL_DISTRICT_ID, bound to the report year, the county, 4, "Y" and 17.
    switch (g.LogonUserGroup) {
    // The county condition above is already the whole scope of a county office.
    case 2:
        break;
    case 3:
        // A district sees its own district and schools, and every ROC/P of the county.
        if (kind.leaType == 2)
            return std::nullopt;
        if (kind.leaType == 3 || kind.leaType == 4) {
            s.where += QStringLiteral(" AND ") + t + QStringLiteral("SCHOOL_DISTRICT_ID = ?");
            s.values << g.DistrictID;
        }
        break;
    case 4:
        // The type alone would let "Regular School" through, since it is 4 too.
        if (kind.leaType != 4 || kind.regularSchool)
            return std::nullopt;
        s.where += QStringLiteral(" AND ") + t + QStringLiteral("SCHOOL_DISTRICT_ID = ? AND ") + t +
                   QStringLiteral("SCHOOL_ID = ?");
        s.values << g.DistrictID << g.SchoolId;
        break;
    // An unknown group gets nothing; falling through would give it the whole county.
    default:
        return std::nullopt;
    }
    return s;
}

// The rows shown: those of the scope whose LEA is in the LEA table as that kind, in key order.
// A ROC/P's row carries its code in ROP, which is the SCHOOL_DISTRICT_ID of its LEA row.
tv::Recordset selectKind(const Kind* kind, const clsGlobalParam& g, const QString& table)
{
    const QString quoted = tv::quoteIdentifier(table);
    const std::optional<Scope> scope = kind ? kindScope(*kind, g, table) : std::nullopt;
    // A query that matches nothing still returns the table's columns, so the caller receives an
    // empty row set with its usual fields.
    if (!scope)
        return clsDataAccess().GetRecordset(QStringLiteral("SELECT * FROM ") + quoted + QStringLiteral(" WHERE 0 = 1"));
    const QString t = quoted + QLatin1Char('.');
    // EXISTS and not a join: a LEA listed twice does not double the preload row, and the result
    // holds the columns of the preload table alone.
    QString link = QStringLiteral("EXISTS (SELECT 1 FROM qor_leas AS A WHERE A.COUNTY_ID = ") + t +
                   QStringLiteral("COUNTY_ID AND A.FISCAL_YEAR = ") + t + QStringLiteral("FISCAL_YEAR AND A.LEA_TYPE = ?");
    QVariantList values = scope->values;
    // The link's values follow the scope's because the link comes after the scope in the
    // statement. A county office choosing "ROC/P" binds year, county, 6 and then 6 again.
    values << kind->leaType;
    if (kind->charterId) {
        link += QStringLiteral(" AND A.CHARTER_ID = ?");
        values << QString::fromLatin1(kind->charterId);
    }
    // A county row is linked by county, year and type alone; a district adds its district code,
    // and a school both its district and its school code.
    if (kind->leaType == 3 || kind->leaType == 4)
        link += QStringLiteral(" AND A.SCHOOL_DISTRICT_ID = ") + t + QStringLiteral("SCHOOL_DISTRICT_ID");
    if (kind->leaType == 4)
        link += QStringLiteral(" AND A.SCHOOL_ID = ") + t + QStringLiteral("SCHOOL_ID");
    // A district's list holds every ROC/P of the county, whether it serves the district or not.
    if (kind->leaType == 6 && g.LogonUserGroup == 2)
        link += QStringLiteral(" AND A.SCHOOL_DISTRICT_ID = ") + t + QStringLiteral("ROP");
    link += QLatin1Char(')');
    // Without the ORDER BY the database could return the rows in any order, and the move buttons
    // would have no steady sequence to step through.
    const QString sql = QStringLiteral("SELECT ") + t + QStringLiteral("* FROM ") + quoted + QStringLiteral(" WHERE ") +
                        scope->where + QStringLiteral(" AND ") + link + QStringLiteral(" ORDER BY ") + t +
                        QStringLiteral("SCHOOL_DISTRICT_ID, ") + t + QStringLiteral("ROP, ") + t +
                        QStringLiteral("SCHOOL_ID, ") + t + QStringLiteral("FISCAL_YEAR, ") + t +
                        QStringLiteral("COUNTY_ID");
    return clsDataAccess().GetRecordset(sql, values);
}

} // namespace

const tv::EntryScreenDeclaration& frmPreload::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = kModule;
        d.table = kPreload;
        // The rows are chosen by kind and logon group (fetchRows), not by a key of the context.
        d.key = {};
        d.frozenTable = kPreloadActual;
        // These five columns together pick out a row's original, so the frozen rows need not stand
        // at the same positions or be equal in number.
        d.frozenKey = {QStringLiteral("FISCAL_YEAR"), QStringLiteral("COUNTY_ID"), QStringLiteral("SCHOOL_DISTRICT_ID"),
                       QStringLiteral("SCHOOL_ID"), QStringLiteral("ROP")};
        d.keepsFormStatus = false;
        d.certified = false;
        d.setsLeaType = false;
        d.fixedSize = true;
        d.saveFailure = QStringLiteral("Saving the preload values failed.");
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.notFoundMessage = QStringLiteral("LEA not found");
        d.kindList = {QStringLiteral("cboLeaType"), QStringLiteral("lblCaption"), QStringLiteral("Select LEA Type"),
                      QStringLiteral("Preloads are not available for the selected LEA type.")};
        // The constructor casts page(0) to ctlPreload_1 unchecked, so this page has to stay first.
        d.pages = {{QStringLiteral("ctlPreload_11"), QStringLiteral("Preload"), 116, tv::declaredPage<ctlPreload_1>()}};
        d.barTwips = QSize(10740, 495);
        d.panelTwips = QSize(10680, 432);
        d.positionTwips = QRect(1620, 75, 1140, 282);
        using State = tv::EntryButtonState;
        // The moves sit wider and taller than the shared record buttons, after Find.
        d.buttons = {
            tv::barButton("cmdFIND", "Find", {60, 60, 600, 312}, "Find"),
            tv::barButton("cmdMoveFirst", "|<", {720, 60, 420, 312}, "Move First"),
            tv::barButton("cmdMovePrevious", "<", {1140, 60, 420, 312}, "Move Previous"),
            tv::barButton("cmdMoveNext", ">", {2820, 60, 420, 312}, "Move Next"),
            tv::barButton("cmdMoveLast", ">|", {3240, 60, 420, 312}, "Move Last"),
            // There for the look of every host's bar; preloads are neither added nor deleted here.
            tv::barButton("cmdAddNew", "Add New", {3780, 60, 1000, 312}, "Add New Record", State::Never),
            tv::barButton("cmdDelete", "Delete", {4800, 60, 1000, 312}, "Delete Current Record", State::Never),
            tv::barButton("cmdRecalculate", "&Save", {5880, 60, 1152, 312}),
            tv::barButton("cmdRestore", "&Restore", {7080, 60, 1152, 312}, {}, State::WithRowUnchanged),
            tv::barButton("cmdCancel", "&Cancel", {8280, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {9480, 60, 1152, 312}),
        };
        d.menus = tv::EntryScreenDeclaration::saveCloseMenus();
        return d;
    }();
    return declared;
}

void frmPreload::registerScreen()
{
    tv::registerLaunchTarget(QStringLiteral("frmPreload"), tv::EntryScreen::launchTarget<frmPreload>());
}

// rsPreload is another name for the base's row set, so rowShown() reads the very rows the base
// holds.
frmPreload::frmPreload(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsPreload(rows()),
      ctlPreload_11(static_cast<ctlPreload_1*>(page(0))), cmdRestore(button(QStringLiteral("cmdRestore")))
{
    // Called here because the overrides that supply the kinds and rows cannot be reached while the
    // base is still being constructed.
    load();
}

QString frmPreload::caption() const
{
    return QStringLiteral("Preload Values \\ Fiscal Year : ") + GParam.FiscalYearText;
}

QStringList frmPreload::kinds() const
{
    QStringList items;
    for (const GroupKinds& g : kGroupKinds) {
        if (g.group != GParam.LogonUserGroup)
            continue;
        // Group 3 runs from 1 to 4 and gets "School District", "Charter School", "Regular School"
        // and "ROC/P". A group without an entry in kGroupKinds gets an empty list.
        for (int i = g.first; i <= g.last; ++i)
            items << QString::fromLatin1(kKinds[i].text);
    }
    return items;
}

tv::Recordset frmPreload::fetchRows()
{
    // The kind is read afresh at each fetch, so a reload follows whatever the list shows at that
    // moment.
    return selectKind(kindNamed(currentKind()), GParam, kPreload);
}

tv::Recordset frmPreload::fetchFrozenRows()
{
    // Same kind, scope and LEA test as the live rows, so the originals fetched cover the same
    // LEAs.
    return selectKind(kindNamed(currentKind()), GParam, kPreloadActual);
}

int frmPreload::searchKind() const
{
    const Kind* kind = kindNamed(currentKind());
    // County gives 12, a school district 13, both kinds of school 14 and a ROC/P 16; 0 stands for
    // no kind.
    return kind ? kind->leaType + 10 : 0;
}

QString frmPreload::searchColumn() const
{
    const Kind* kind = kindNamed(currentKind());
    return kind ? QString::fromLatin1(kind->codeColumn) : QString();
}

void frmPreload::rowShown()
{
    const Kind* kind = kindNamed(currentKind());
    // With no row or no kind there are no codes to read, so the page gets a header of type 0 and
    // the method ends.
    if (!hasRow() || !kind) {
        ctlPreload_11->ControlHeader(0, GParam.ReportYear);
        ctlPreload_11->SetLEAType(GParam, 0, true);
        return;
    }
    // The codes come from the row and not from the logon, since a county office moves through many
    // LEAs. The county's name may come from the logon because the scope holds each row to that
    // county.
    ctlPreload_11->setCtyId(rsPreload.value(QStringLiteral("COUNTY_ID")).toInt());
    ctlPreload_11->setCtyName(GParam.CountyName);
    ctlPreload_11->setDistid(rsPreload.value(QStringLiteral("SCHOOL_DISTRICT_ID")).toInt());
    ctlPreload_11->setSchoolId(rsPreload.value(QStringLiteral("SCHOOL_ID")).toInt());
    ctlPreload_11->setRocppId(rsPreload.value(QStringLiteral("ROP")).toInt());
    const int rowType = rsPreload.value(QStringLiteral("LEA_TYPE")).toInt();
    // A row of another type leaves the header as it was.
    if (rowType == 6 || rowType == 4 || rowType == 3 || rowType == 2)
        ctlPreload_11->ControlHeader(rowType, GParam.ReportYear);
    // Takes the chosen kind and not the row's type, because type 4 alone does not say whether the
    // school is a regular one.
    ctlPreload_11->SetLEAType(GParam, kind->leaType, false, kind->regularSchool);
}

void frmPreload::extraCommand(const QString& name)
{
    if (name == QLatin1String("cmdRestore"))
        cmdRestore_Click();
}

void frmPreload::cmdRestore_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdRestore_Click"), [this] {
        const Kind* kind = kindNamed(currentKind());
        const std::optional<Scope> current = kind ? kindScope(*kind, GParam, kPreload) : std::nullopt;
        // Same conditions and values as the live scope, but with the frozen table's name as the
        // column prefix, so the two texts cannot be exchanged.
        const std::optional<Scope> frozen = kind ? kindScope(*kind, GParam, kPreloadActual) : std::nullopt;
        // This method is public and can be called without the button, so the conditions are tested
        // here too. Unsaved entries stop it without a message.
        if (!hasRow() || bChanged || !current || !frozen)
            return;
        tv::Connection& db = tv::sharedConnection();
        // Without originals the delete would leave the kind with no rows at all.
        const int originals = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tv::quoteIdentifier(kPreloadActual) +
                                            QStringLiteral(" WHERE ") + frozen->where,
                                        frozen->values)
                                  .toInt();
        if (originals == 0) {
            tv::showMessage(QStringLiteral("The database holds no original preload values for the selected LEA type. "
                                           "Nothing was restored."));
            return;
        }
        if (tv::askBeforeLoss(QStringLiteral("Do you want to restore the original preload values?\r\nIf Yes, all user "
                                             "entered preload information for the selected LEA type will be "
                                             "overwritten!"),
                              QStringLiteral("Forecasting")) != tv::PromptButton::Yes)
            return;
        // The lambdas refer to the scopes and the connection of this call, so they must have run
        // before the method returns.
        runBusy([&] {
            const bool restored = runWrite(
                QStringLiteral("cmdRestore_Click"), QStringLiteral("Restoring the preload values failed."), [&] {
                    QStringList columns;
                    // The column names are read from the frozen table and used on both sides of
                    // the INSERT, so the tables may order their columns differently. Each of them
                    // has to exist in Preload under the same name.
                    for (const tv::ColumnInfo& c : db.columns(db.canonicalTable(kPreloadActual)))
                        columns << tv::quoteIdentifier(c.name);
                    const QString list = columns.join(QStringLiteral(", "));
                    // The delete comes first, otherwise the frozen copies would land beside the
                    // rows they are meant to replace. It must cover the same scope as the insert:
                    // a wider one would lose rows, a narrower one would leave some twice.
                    clsDataAccess().ExecuteQuery(
                        QStringLiteral("DELETE FROM ") + tv::quoteIdentifier(kPreload) + QStringLiteral(" WHERE ") +
                            current->where,
                        current->values);
                    clsDataAccess().ExecuteQuery(QStringLiteral("INSERT INTO ") + tv::quoteIdentifier(kPreload) +
                                                     QStringLiteral(" (") + list + QStringLiteral(") SELECT ") + list +
                                                     QStringLiteral(" FROM ") + tv::quoteIdentifier(kPreloadActual) +
                                                     QStringLiteral(" WHERE ") + frozen->where,
                                                 frozen->values);
                });
            // The statements went straight to the table, so the rows in memory are still the old
            // ones until they are fetched again. After a failure the screen keeps what it showed.
            if (restored)
                reload();
        });
    });
}
