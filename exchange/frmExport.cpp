/*
 * Shows the LEAs and forms the logon may export in two check trees and runs the certified export
 * on what is ticked. Queries fill two ExportTree models, and the tree widgets merely draw them: a
 * click goes to the model first, then the model's states are copied back to the boxes. A list of
 * LEA rows runs parallel to the LEA model, index for index. The LEAs have to be filled before the
 * programs, since the program tree offers charter and SELPA forms by what the LEA tree found. The
 * Export button checks the choice, asks the certification questions, turns the ticks into a
 * request and hands it to an ExportRun that the dialog keeps.
 */
#include "frmExport.h"

#include "certification/frmQuestions.h"
#include "core/ErrorReport.h"
#include "core/FormKinds.h"
#include "core/MainWindowLink.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/WorkModes.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "core/modMain.h"
#include "exchange/SecretStore.h"
#include "platform/Twips.h"
#include "shell/LaunchTargets.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// One name for three uses: the launch target's key, the dialog's object name and the module passed
// to runAction.
const QString kModule = QStringLiteral("frmExport");
// The LEA tree's groups of kinds 2, 3 and 4, and in the same places the program tree's groups of their forms.
const QStringList kLeaGroups{"County Offices of Education", "District(s)", "Charter School(s)"};
const QStringList kProgramGroups{"County Offices of Education", "District", "Charter"};

// Reads a column as text. A NULL gives an empty string, so callers can build labels and rows
// without testing for it.
QString text(const tv::Recordset& rs, const char* field)
{
    const QVariant v = rs.value(QLatin1String(field));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The registered handler opens nothing when servedInThisMode answers false for the present working
// mode.
void frmExport::registerScreen()
{
    tv::registerLaunchTarget(kModule, [](const tv::LaunchContext& launch) {
        if (!tv::servedInThisMode(QStringLiteral("Exporting Certified Data"), tv::ModeBoundWork::CertifiedData))
            return;
        // The dialog holds a reference to these parameters, not a copy, so they must outlive it.
        // It lives on this handler's stack and is gone once execDialog returns.
        frmExport screen(launch.globeParam ? *launch.globeParam : clsGlobalParam::global(), launch.parent);
        tv::PromptService::instance().execDialog(screen);
    });
}

bool frmExport::correctionsMode()
{
    // The prefix alone decides, in either case: "PY1" and "py2" count as corrections, "P2" does
    // not.
    return gPeriodSetting.startsWith(QLatin1String("PY"), Qt::CaseInsensitive);
}

bool frmExport::p2CorrectionsMode()
{
    // Both must hold: a corrections setting with report period 1 is not P-2 corrections, nor is
    // period 2 without the "PY" prefix.
    return correctionsMode() && clsGlobalParam::global().ReportPeriod == 2;
}

frmExport::frmExport(clsGlobalParam& globeParam, QWidget* parent) : QDialog(parent), GParam(globeParam)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Export Certified"));
    // Sizes here are in twips, 1440 to the inch, so 9360 by 5445 is 6.5 by about 3.8 inches before
    // it is turned into pixels for this window.
    setFixedSize(tv::twips::toPixels(QSize(9360, 5445), this));
    exportFolder = clsGlobalParam::global().ExportPath();
    // Builds both trees the same way, so that the click handling below cannot differ between them.
    // The child tree belongs to the dialog, which deletes it.
    auto makeTree = [this](const char* name, int left, const QString& holds) {
        auto* tree = new QTreeWidget(this);
        tree->setObjectName(QLatin1String(name));
        tree->setAccessibleName(holds);
        tree->setHeaderHidden(true);
        tree->setGeometry(tv::twips::toPixels(QRect(left, 240, 4335, 4695), this));
        // Key presses reach eventFilter before the tree sees them.
        tree->installEventFilter(this);
        // Qt emits itemChanged for changes made in code as well as by the user. While rebuild or
        // sync writes to the items, m_syncing is set and the signal is ignored; without that,
        // drawing a state would count as a click.
        connect(tree, &QTreeWidget::itemChanged, this, [this, tree](QTreeWidgetItem* item) {
            if (m_syncing)
                return;
            // A mouse click on the box emits itemChanged and then itemClicked. The flag tells the
            // second handler that this click has been dealt with, so the node is not clicked
            // twice.
            m_toggled = true;
            // The item's UserRole holds its node index in the model. Whatever state Qt has just
            // put on the box is overwritten by the sync at the end of clickNode.
            tv::runAction(kModule, tree->objectName() + QStringLiteral("_Click"),
                          [&] { clickNode(tree, item->data(0, Qt::UserRole).toInt(), true); });
        });
        connect(tree, &QTreeWidget::itemClicked, this, [this, tree](QTreeWidgetItem* item) {
            if (m_toggled) {
                m_toggled = false;
                return;
            }
            // A click beside the box toggles nothing, but the SELPA rule still holds.
            tv::runAction(kModule, tree->objectName() + QStringLiteral("_Click"),
                          [&] { clickNode(tree, item->data(0, Qt::UserRole).toInt(), false); });
        });
        return tree;
    };
    tvwLEA = makeTree("tvwLEA", 240, QStringLiteral("LEAs to export"));
    tvwProgram = makeTree("tvwProgram", 4800, QStringLiteral("Programs to export"));
    cmdStart = new QPushButton(QStringLiteral("&Export"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(tv::twips::toPixels(QRect(6720, 5040, 1152, 312), this));
    Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setGeometry(tv::twips::toPixels(QRect(7983, 5040, 1152, 312), this));
    connect(cmdStart, &QPushButton::clicked, this, [this] { tv::runAction(kModule, "cmdStart_Click", [this] { cmdStart_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // PopulateLEAs goes first because it sets HasCharterGroup and HasSelpaGroup, which
    // PopulatePrograms reads.
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] {
        PopulateLEAs();
        PopulatePrograms();
        // Whether a group has forms is known only after the first fill of both trees. The names
        // found stay in m_formlessGroups, so the second fill leaves those groups out. Both models
        // are filled again because losing the charter group also changes what the program tree
        // asks for.
        if (dropFormlessGroups()) {
            PopulateLEAs();
            PopulatePrograms();
        }
        // The widgets are built last, from the final models.
        rebuild(tvwLEA);
        rebuild(tvwProgram);
    });
}

// Adds one group and a leaf for each LEA the query returns. Each node added to m_lea is matched by
// one row added to m_rows; a node without its row would shift the rows of all later nodes.
void frmExport::addLeaGroup(const QString& caption, const QString& sql, const QVariantList& params)
{
    clsDataAccess data;
    tv::Recordset rs = data.GetRecordset(sql, params);
    // A kind whose every LEA the list closes keeps its group, empty, so that ticking it names the
    // checked forms those LEAs leave home; where the kind has no forms to tick, it goes.
    const int kind = kLeaGroups.indexOf(caption) + 2;
    // kind is the caption's place in kLeaGroups plus 2: "Charter School(s)" is at 2 and gives 4.
    // "SELPA(s)" is not in that list, so indexOf gives -1 and kind 1, and the test kind >= 2 keeps
    // it from being listed empty.
    const bool closedOnly = rs.recordCount() < 1 && kind >= 2 && m_closedKinds.contains(kind)
                            && !m_formlessGroups.contains(caption);
    // With no open LEA and no reason to keep an empty group, nothing is added and the charter and
    // SELPA flags stay false.
    if (rs.recordCount() < 1 && !closedOnly)
        return;
    // Parent 0 is the root, so PopulateLEAs must have added it before the first call.
    const int group = m_lea.add(0, caption, caption);
    // A group is no LEA; this filler row keeps m_rows in step with the node indexes.
    m_rows.append({"DUMMY", "", "", "", "", "", "", "", "", "0"});
    if (closedOnly)
        m_closedOnlyGroups << caption;
    // Set for a charter group kept without LEAs too: its forms must be in the program tree for
    // dropFormlessGroups to find them.
    if (caption == QLatin1String("Charter School(s)"))
        HasCharterGroup = true;
    if (caption == QLatin1String("SELPA(s)"))
        HasSelpaGroup = true;
    if (closedOnly)
        return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString district = text(rs, "school_district_id");
        // Padded with zeros to seven digits: 1234 becomes "0001234". A NULL id reads as 0 and
        // gives "0000000".
        const QString school = QStringLiteral("%1").arg(rs.value(QStringLiteral("school_id")).toLongLong(), 7, 10, QLatin1Char('0'));
        const QString districtName = text(rs, "school_district_name"), schoolName = text(rs, "school_name");
        const QString region = text(rs, "selpa_districtregion");
        const bool charter = caption == QLatin1String("Charter School(s)");
        // The key starts with the node count before this add, so two LEAs of one name in a group
        // still get different keys, such as "004:District(s):Name" and "005:District(s):Name".
        // Caption and name go in through a single arg call, so a percent sign in the one is not
        // taken for the other's placeholder.
        const QString key = QStringLiteral("%1:%2:%3").arg(m_lea.count(), 3, 10, QLatin1Char('0')).arg(caption,
                                                                                                        charter ? schoolName : districtName);
        // Charters are shown by school number and name, SELPA rows by district number, region and
        // name, other LEAs by district number and name.
        QString label;
        if (charter)
            label = school + QStringLiteral("   ") + schoolName;
        else if (caption == QLatin1String("SELPA(s)"))
            label = district + QStringLiteral("   ") + region + QStringLiteral("   ") + districtName;
        else
            label = district + QStringLiteral("   ") + districtName;
        m_lea.add(group, key, label);
        // The fields are read by position, so this order must match the filler rows, ten values in
        // all. The last one starts as "0" on each row.
        m_rows.append({district, school, districtName, schoolName, text(rs, "county_id"), text(rs, "py_lea_corrected"),
                       text(rs, "lea_type"), region, text(rs, "au_county"), "0"});
    }
}

// Starts afresh at each call, except for m_formlessGroups, which has to survive from the first
// fill to steer the second. The logon's user group picks the queries; the ids and the year bound
// to them come from GParam.
void frmExport::PopulateLEAs()
{
    m_lea = ExportTree();
    m_rows.clear();
    // Cleared here because addLeaGroup only ever sets them; a group dropped on the second fill
    // would otherwise still count as listed.
    HasCharterGroup = HasSelpaGroup = false;
    m_closedOnlyGroups.clear();
    m_closedKinds.clear();
    // Value 6 is the lea_type, the same place it has in the rows addLeaGroup appends. This must be
    // complete before the first addLeaGroup call, which looks kinds up in it.
    for (const auto& lea : ExportRun::closedLeas(tv::sharedConnection(), runContext()))
        m_closedKinds << lea.value(6).toInt();
    // The root becomes node 0: the groups hang on it, and its state tells cmdStart_Click whether
    // anything is ticked.
    m_lea.add(-1, QStringLiteral("root"), QStringLiteral("LEA(s)"));
    m_rows.append({"DUMMY", "", "", "", "", "", "", "", "", "0"});
    const int g = clsGlobalParam::global().LogonUserGroup;
    const qint64 C = GParam.CountyID, D = GParam.DistrictID, S = GParam.SchoolId, Y = GParam.ReportYear;
    if (g == 2 || g == 7)
        addLeaGroup("County Offices of Education",
                    "SELECT * FROM qor_leas WHERE county_id = ? AND school_district_id = ? AND fiscal_year = ? AND "
                    "school_id = ? AND lea_type = 2 AND stat_type = 'OPEN'",
                    {C, D, Y, S});
    // User group 2 gets the open districts of the whole county, user group 3 just its own.
    if (g == 2)
        addLeaGroup("District(s)",
                    "SELECT * FROM qor_leas WHERE county_id = ? AND fiscal_year = ? AND lea_type = 3 AND stat_type = "
                    "'OPEN' ORDER BY school_district_name",
                    {C, Y});
    else if (g == 3)
        addLeaGroup("District(s)",
                    "SELECT * FROM qor_leas WHERE county_id = ? AND school_district_id = ? AND school_id = ? AND "
                    "fiscal_year = ? AND lea_type = 3 AND stat_type = 'OPEN' ORDER BY school_district_name",
                    {C, D, S, Y});
    // Shared end of the three charter queries. Its one placeholder is the year, so Y comes last in
    // each parameter list.
    const QString charterTail = QStringLiteral(" AND fiscal_year = ? AND lea_type = 4 AND charter_id = 'Y' AND stat_type "
                                               "= 'OPEN' ORDER BY school_district_name, school_name");
    // The scope narrows with the user group: county for 2, district for 3, a single school for 4.
    if (g == 2)
        addLeaGroup("Charter School(s)", "SELECT * FROM qor_leas WHERE county_id = ?" + charterTail, {C, Y});
    else if (g == 3)
        addLeaGroup("Charter School(s)", "SELECT * FROM qor_leas WHERE county_id = ? AND school_district_id = ?" + charterTail,
                    {C, D, Y});
    else if (g == 4)
        addLeaGroup("Charter School(s)",
                    "SELECT * FROM qor_leas WHERE county_id = ? AND school_district_id = ? AND school_id = ?" + charterTail,
                    {C, D, S, Y});
    // Leaves out LEAs without a SELPA region. The year is again its only placeholder and is bound
    // last.
    const QString T = QStringLiteral(" AND selpa_au_region IS NOT NULL AND selpa_districtregion IS NOT NULL AND "
                                     "stat_type = 'OPEN' AND fiscal_year = ? ORDER BY selpa_districtregion");
    // For user group 2, an AuCountyId of 0 selects by au_county and takes in districts (type 3);
    // any other value selects by county_id and lists types 2 and 5 alone.
    if (g == 2 && clsGlobalParam::global().AuCountyId == 0)
        addLeaGroup("SELPA(s)", "SELECT * FROM qor_leas WHERE au_county = ? AND lea_type IN (2, 3, 5)" + T, {C, Y});
    else if (g == 2)
        addLeaGroup("SELPA(s)", "SELECT * FROM qor_leas WHERE county_id = ? AND lea_type IN (2, 5)" + T, {C, Y});
    else if (g == 3 && clsGlobalParam::global().bSelpaAu) {
        // The logon's district may stand for several regions, so these are read first and then
        // bound one by one in the IN list.
        clsDataAccess data;
        tv::Recordset regions = data.GetRecordset(
            "SELECT selpa_au_region FROM qor_leas WHERE lea_type = 5 AND school_district_id = ? AND stat_type = 'OPEN' "
            "ORDER BY selpa_districtregion",
            {D});
        QVariantList params;
        QString marks;
        for (regions.moveFirst(); !regions.eof(); regions.moveNext()) {
            params << regions.value(0);
            // Grows one mark per region: three regions give "?,?,?". Only marks enter the SQL
            // text; the values go through params.
            marks += marks.isEmpty() ? "?" : ",?";
        }
        // With no region found, the logon's own AURegion is used, so the IN list is not left
        // empty.
        if (params.isEmpty()) {
            params << clsGlobalParam::global().AURegion;
            marks = "?";
        }
        // The year follows the regions because its placeholder, in T, comes after the IN list.
        params << Y;
        addLeaGroup("SELPA(s)", "SELECT * FROM qor_leas WHERE lea_type IN (2, 3, 5) AND selpa_au_region IN (" + marks + ")" + T,
                    params);
    } else if (g == 3)
        addLeaGroup("SELPA(s)",
                    "SELECT * FROM qor_leas WHERE lea_type IN (2, 3, 5) AND school_district_id = ? AND "
                    "selpa_districtregion IS NOT NULL AND stat_type = 'OPEN' AND fiscal_year = ? ORDER BY "
                    "selpa_districtregion",
                    {D, Y});
    else if (g == 5)
        addLeaGroup("SELPA(s)", "SELECT * FROM qor_leas WHERE lea_type IN (2, 3, 5) AND selpa_au_region = ?" + T,
                    {clsGlobalParam::global().AURegion, Y});
}

// Looks at the groups listed only for closed LEAs and notes those whose program group offers no
// form. Names are added and not cleared, so the constructor calls it once, between the two fills.
bool frmExport::dropFormlessGroups()
{
    // Searches the whole branch, since forms can sit one level deeper under a node such as "Tax".
    // Form keys start with the padded form number, as in "012:District:Name", and group keys with
    // a letter, so the first character tells them apart. The lambda is passed to itself because it
    // cannot call itself by name.
    auto hasForms = [this](int index, const auto& self) -> bool {
        for (const int child : m_program.node(index).children)
            if (m_program.node(child).key.at(0).isDigit() || self(child, self))
                return true;
        return false;
    };
    for (const QString& group : std::as_const(m_closedOnlyGroups)) {
        // The two group lists are matched by position: "District(s)" leads to "District". No
        // partner at all means no forms, as with Charter, whose node is not added without them.
        const int partner = m_program.find(kProgramGroups.value(kLeaGroups.indexOf(group)));
        if (partner < 0 || !hasForms(partner, hasForms))
            m_formlessGroups << group;
    }
    return !m_formlessGroups.isEmpty();
}

// Puts the forms of one query into the program tree. A query without rows adds nothing, so no
// empty "Tax" or "Attendance" node appears.
void frmExport::addPrograms(int parent, const QString& groupKey, const QString& kind, const QString& sql,
                            const QVariantList& params)
{
    clsDataAccess data;
    tv::Recordset rs = data.GetRecordset(sql, params);
    if (rs.recordCount() < 1)
        return;
    int under = parent;
    // An empty kind hangs the forms straight on the parent. Otherwise a node between them is made,
    // with a key such as "District-Attendance".
    if (!kind.isEmpty())
        under = m_program.add(parent, groupKey + QLatin1Char('-') + kind, kind);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString name = text(rs, "form_display_name");
        // Form number 12 gives the key "012:District:Name". The leading digit matters:
        // dropFormlessGroups knows a form by it.
        m_program.add(under,
                      QStringLiteral("%1:%2:%3").arg(rs.value(QStringLiteral("form_no")).toInt(), 3, 10, QLatin1Char('0')).arg(groupKey, name),
                      name);
    }
}

// Offers forms by the logon's user group and by the charter and SELPA groups the LEA tree turned
// out to have, so it must be run again whenever that tree is refilled.
void frmExport::PopulatePrograms()
{
    m_program = ExportTree();
    const int root = m_program.add(-1, QStringLiteral("root"), QStringLiteral("Program(s)"));
    const int g = clsGlobalParam::global().LogonUserGroup;
    // What the tree offers for each kind of LEA is what the logon reaches for it (the forms that
    // stay with the office are never offered).
    auto query = [&](int leaKind, const QString& category, QVariantList& params) {
        // The SQL condition and its parameters are made together from this description. params
        // comes in empty and must be bound to the very statement returned.
        tv::FormReach reach;
        reach.reader = tv::FormReader::ExportTree;
        reach.logonUserGroup = g;
        reach.leaKind = leaKind;
        reach.districtId = GParam.DistrictID;
        reach.periodText = GParam.PeriodText;
        reach.correctionP2 = p2CorrectionsMode();
        return QStringLiteral("SELECT * FROM ZAV_VELK_FORMS f WHERE ")
               + tv::formsReachedSql(reach, category, QStringLiteral("f"), params) + QStringLiteral(" ORDER BY form_name");
    };
    auto kindNode = [&](int parent, const QString& groupKey, const QString& kind, int leaKind, const QString& category) {
        QVariantList params;
        const QString sql = query(leaKind, category, params);
        addPrograms(parent, groupKey, kind, sql, params);
    };
    const QString coe = QStringLiteral("County Offices of Education");
    if (g == 2 || g == 7) {
        // Added before it is known whether a form follows, so this node may stand empty, and its
        // mere presence proves no forms.
        const int node = m_program.add(root, coe, coe);
        // User group 7 sees no more than the Tax forms under the county office.
        if (g == 2) {
            kindNode(node, coe, "Attendance", 2, "A");
            kindNode(node, coe, "Revenue Limits", 2, "R");
        }
        // The county office's taxes are those its County Auditor list reaches.
        kindNode(node, coe, "Tax", 7, "T");
    }
    if (g == 2 || g == 3) {
        const int node = m_program.add(root, "District", "District");
        kindNode(node, "District", "Attendance", 3, "A");
        kindNode(node, "District", "Revenue Limits", 3, "R");
    }
    // For groups whose forms are not divided by kind. The query is run once to see whether it has
    // rows, since the group node must exist before addPrograms can hang forms on it.
    auto directGroup = [&](const QString& key, int leaKind, const QString& category) {
        QVariantList params;
        const QString sql = query(leaKind, category, params);
        clsDataAccess data;
        if (data.GetRecordset(sql, params).recordCount() < 1)
            return;
        addPrograms(m_program.add(root, key, key), key, QString(), sql, params);
    };
    // No charter or SELPA forms are offered unless the LEA tree lists a group they could be
    // exported for.
    if (HasCharterGroup)
        directGroup("Charter", 4, "CA");
    if (HasSelpaGroup)
        directGroup("SELPA", 5, "S");
}

// Makes the items anew from the model. A parent must have a lower index than its children, because
// items[n.parent] is looked up as the loop goes; adding a node under an index already returned
// ensures that.
void frmExport::rebuild(QTreeWidget* tree)
{
    // Setting text, data and flags on an item in the tree emits itemChanged, which must not be
    // taken for a click.
    m_syncing = true;
    tree->clear();
    const ExportTree& t = model(tree);
    QVector<QTreeWidgetItem*> items;
    for (int i = 0; i < t.count(); ++i) {
        const auto& n = t.node(i);
        auto* item = n.parent < 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(items[n.parent]);
        item->setText(0, n.text);
        // This index is the link from item to model node that the click, key and sync code relies
        // on.
        item->setData(0, Qt::UserRole, i);
        // Automatic tristate is left off: Qt would pass ticks on to parents and children by
        // itself, while here the model decides them.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        items.append(item);
    }
    if (!items.isEmpty()) {
        items[0]->setExpanded(true);
        // Compared by text, so "District" opens in the program tree while "District(s)" in the LEA
        // tree stays closed.
        for (QTreeWidgetItem* item : items)
            if (item->text(0) == QLatin1String("County Offices of Education") || item->text(0) == QLatin1String("District"))
                item->setExpanded(true);
    }
    m_syncing = false;
    // Called after the flag is down, since sync raises and lowers it itself.
    sync(tree);
}

// Walks the whole tree for the item carrying this node index; nullptr when there is none.
QTreeWidgetItem* frmExport::itemOf(QTreeWidget* tree, int index) const
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == index)
            return *it;
    return nullptr;
}

// Copies the model's states to the boxes: "All" is checked, "Some" partly checked, anything else
// unchecked. The whole tree is gone through because one click can change parents, children and
// other groups.
void frmExport::sync(QTreeWidget* tree)
{
    m_syncing = true;
    const ExportTree& t = model(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString image = t.node((*it)->data(0, Qt::UserRole).toInt()).image;
        (*it)->setCheckState(0, image == QLatin1String("All")    ? Qt::Checked
                                : image == QLatin1String("Some") ? Qt::PartiallyChecked
                                                                 : Qt::Unchecked);
    }
    // Set to false, not back to its former value, so a caller that holds the flag itself would
    // lose it here.
    m_syncing = false;
}

void frmExport::clickNode(QTreeWidget* tree, int index, bool onCheckBox)
{
    if (tree == tvwLEA)
        m_lea.click(index, onCheckBox, QStringLiteral("SELPA(s)"), kLeaGroups, false);
    else
        m_program.click(index, onCheckBox, QStringLiteral("SELPA"), kProgramGroups, true);
    sync(tree);
}

// Answering true keeps the key from the tree. Space is kept from it even when no item is current.
bool frmExport::eventFilter(QObject* watched, QEvent* event)
{
    auto* tree = qobject_cast<QTreeWidget*>(watched);
    if (tree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            // Space toggles without the SELPA rule; no typed character moves the selection.
            if (QTreeWidgetItem* item = tree->currentItem()) {
                // Goes to the model directly instead of through clickNode. The sync that follows
                // is guarded, so m_toggled is not set and the next mouse click is not swallowed.
                model(tree).ChangeStatus(item->data(0, Qt::UserRole).toInt());
                sync(tree);
            }
            return true;
        }
        // Printable characters would start Qt's search by typed text. Arrow keys carry no text and
        // Enter's is not printable, so they still pass through.
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The checks run from the plainest to the costliest and each ends the click with its message, so
// the questions are asked only for a choice that can go on to a run.
void frmExport::cmdStart_Click()
{
    const QString title = QStringLiteral("Tallyvane");
    if (m_lea.node(0).image == QLatin1String("None")) {
        tv::showMessage(QStringLiteral("Select one or more LEA(s) and try again"), tv::PromptIcon::Information, title);
        return;
    }
    if (m_program.node(0).image == QLatin1String("None")) {
        tv::showMessage(QStringLiteral("Select one or more program(s) and try again"), tv::PromptIcon::Information, title);
        return;
    }
    // LEAs and programs have to match each other; all faults are shown together, one to a line.
    if (const QStringList faults = ExportSelection::UnbalancedSelections(m_lea, m_program); !faults.isEmpty()) {
        tv::showMessage(QStringLiteral("Make proper selections and try again.\r\n\r\n") + faults.join(QStringLiteral("\r\n")),
                        tv::PromptIcon::Information, title);
        return;
    }
    // The type sums up the ticked LEAs: 0 is nothing to export, 2 a SELPA export, 3 SELPA mixed
    // with other LEAs, which is refused.
    const int exportType = ExportSelection::GetExportType(m_lea);
    if (exportType == 0) {
        tv::showMessage(QStringLiteral("Select one or more LEA(s) and try again"), tv::PromptIcon::Information, title);
        return;
    }
    if (exportType == 3) {
        tv::showMessage(QStringLiteral("SELPA data cannot be exported along with other data. "),
                        tv::PromptIcon::Information, QStringLiteral("Export Certified"));
        return;
    }
    // The file is cut from a snapshot of the database in use; only the regular one may leave.
    if (clsGlobalParam::global().ReconciliationMode || clsGlobalParam::global().ForecastingMode) {
        tv::showMessage(QStringLiteral("Certified data can be exported only from the regular database, not in "
                                       "reconciliation or forecasting mode."),
                        tv::PromptIcon::Information, QStringLiteral("Export Certified"));
        return;
    }
    // A cancel is reported through this shared flag. It is cleared first, or an earlier cancel
    // would end this export as well.
    bQuestionsCancelled = false;
    frmQuestions questions(this);
    questions.setCtyId(GParam.CountyID);
    questions.setDistid(GParam.DistrictID);
    questions.setPeriodId(GParam.ReportPeriod);
    questions.setYearId(GParam.ReportYear);
    questions.setSchId(GParam.SchoolId);
    // User group 5 answers under its AU's name, the others under the district's. The school name
    // is filled for user group 4 alone.
    questions.setSchDistName(clsGlobalParam::global().LogonUserGroup == 5 ? GParam.AuName : GParam.DistrictName);
    questions.setSchName(clsGlobalParam::global().LogonUserGroup == 4 ? GParam.EditSchoolName : QString());
    questions.showQuestions();
    if (bQuestionsCancelled)
        return;

    const ExportRun::Request request = chosenExport();
    // The root's state cannot tell whether the ticks yield any form number; an empty list here
    // means they did not.
    if (request.programs.isEmpty()) {
        tv::showMessage(QStringLiteral("Select one or more program(s) and try again"), tv::PromptIcon::Information, title);
        return;
    }

    // Made at the first export and reused while the dialog lives. exportFolder is handed over
    // here, so a different folder has to be set before the first export.
    if (!m_runHolder) {
        m_runHolder = std::make_unique<ExportRun>(tv::sharedConnection(), runContext(), exportFolder, SecretStore::exchangePassword());
        m_runHolder->progress = [] { tv::letScreenAnswer(); };
    }
    // The progress callback lets the screen answer during the run; a disabled dialog takes no
    // second Export click and no change of ticks meanwhile.
    setEnabled(false);
    tv::ShowWaitMsg(QStringLiteral("Exporting Certified Data..."));
    ExportRun::Result result;
    try {
        result = m_runHolder->run(request);
    } catch (const ExportRun::Failure& e) {
        // The wait message goes and the dialog is enabled again before the message box, in the
        // same order as after a run that did not fail.
        tv::ShowWaitMsg(QString());
        setEnabled(true);
        tv::showMessage(QStringLiteral("Exporting certified data failed; nothing was exported. ") + QString::fromUtf8(e.what()),
                        tv::PromptIcon::Critical, QStringLiteral("Export Certified"));
        return;
    }
    tv::ShowWaitMsg(QString());
    setEnabled(true);
    // A refusal is an ordinary result, not an exception: its message is shown and the grid, notice
    // and log below are passed over.
    if (result.refused) {
        tv::showMessage(result.message, tv::PromptIcon::Information, title);
        return;
    }
    // lastFileName keeps its old value when no file was written. The main window link may be null,
    // and then there is no grid to refresh.
    if (result.exported) {
        lastFileName = result.fileName;
        if (auto* link = tv::MainWindowLink::current())
            link->refresh_dgForms();
    }
    // Tested apart from result.exported, so the notice can follow a run that wrote no file. The
    // log comes after it.
    if (result.selpaNotice)
        tv::showMessage(QStringLiteral("Since this LEA's SELPA reporting AU belongs to a different County,\r\nPlease "
                                       "select EXPORT - SELECTED to export SELPA data. "),
                        tv::PromptIcon::Information, QStringLiteral("Export Certified"));
    if (!result.log.isEmpty())
        tv::TransferStatus(result.log);
    tv::pumpEvents();
}

// Reads the trees as they stand and changes m_rows on the way. It makes no checks of its own; a
// choice without forms comes back with an empty programs list.
ExportRun::Request frmExport::chosenExport()
{
    const int exportType = ExportSelection::GetExportType(m_lea);
    const int programType = ExportSelection::GetProgramExportType(m_program);
    // Partial unless both roots are "All": a single form left unticked is enough.
    const bool partial = !(m_lea.node(0).image == QLatin1String("All") && m_program.node(0).image == QLatin1String("All"));
    // Carries the ticks from the tree over to m_rows, so it must come before GetSelectedALL, which
    // sees the rows and not the tree.
    ExportSelection::ArrangeSelectedLEAs(m_lea, m_rows);
    const QString formList = ExportSelection::GetSelectedFormNos(m_program);
    int leaCount = 0, programCount = 0;
    ExportRun::Request request;
    request.leas = ExportSelection::GetSelectedALL(m_rows, leaCount);
    if (!formList.isEmpty())
        request.programs = ExportSelection::GetSelectedProgramALL(formList, programCount);
    request.selpaExport = exportType == 2;
    request.partial = partial;
    // What the user ticked decides which LEAs the run covers: a group ticked whole covers the
    // LEAs of its kind that the list closes too. (Ticking the root leaves it "Some" wherever a
    // SELPA group is listed, since the SELPA rule clears that group.)
    static const QVector<QPair<QString, int>> kKinds{{QStringLiteral("County Offices of Education"), 2},
                                                      {QStringLiteral("District(s)"), 3},
                                                      {QStringLiteral("Charter School(s)"), 4}};
    // With District(s) "All" and Charter School(s) "Some", wholeKinds holds just 3.
    for (const auto& [group, kind] : kKinds)
        if (m_lea.image(group) == QLatin1String("All"))
            request.wholeKinds << kind;
    request.corrections = correctionsMode();
    request.programExportType = programType;
    // Holds the dialog's address and reads the program tree when called, not now. The request must
    // therefore not be used after the dialog is gone, and the tree should stay unchanged during
    // the run.
    request.invalidShared = [this](int form, int leaType) {
        return ExportSelection::InvalidLeaSharedProgram(m_program, form, leaType);
    };
    return request;
}

// Gathers two sources: the ids and names of the LEA worked on come from GParam, while logon, year,
// period and contact data come from the global parameters. The two school ids are kept apart
// because GParam need not be the global object. It is already called while the constructor fills
// the trees, so it may use nothing but these parameters.
ExportRun::Context frmExport::runContext() const
{
    ExportRun::Context ctx;
    ctx.countyId = GParam.CountyID;
    ctx.districtId = GParam.DistrictID;
    ctx.schoolId = GParam.SchoolId;
    ctx.globalSchoolId = clsGlobalParam::global().SchoolId;
    ctx.logonDistrictId = clsGlobalParam::global().LogonDistrictID;
    ctx.logonUserGroup = clsGlobalParam::global().LogonUserGroup;
    ctx.userGroup = clsGlobalParam::global().UserGroup;
    ctx.reportYear = clsGlobalParam::global().ReportYear;
    ctx.reportPeriod = clsGlobalParam::global().ReportPeriod;
    ctx.selpaAu = clsGlobalParam::global().bSelpaAu;
    ctx.differentSelpaLocation = clsGlobalParam::global().bDifferentSelpaLocation;
    ctx.username = clsGlobalParam::global().Username;
    ctx.userPhone = clsGlobalParam::global().UserPhone;
    ctx.userFax = clsGlobalParam::global().UserFax;
    ctx.userEmail = clsGlobalParam::global().UserEMail;
    ctx.districtName = GParam.DistrictName;
    ctx.schoolName = GParam.SchoolName;
    return ctx;
}
