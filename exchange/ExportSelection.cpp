/*
 * Keeps the check states of the export screen's two trees consistent and turns them into what an
 * export needs. A click changes one node, passes the state down to its children, recomputes its
 * ancestors and then clears whichever side, SELPA or the others, may not stay checked with it. The
 * functions over the trees read the resulting states by node key: group keys give balance and
 * export type, while keys starting with digits stand for single LEAs or forms. The chosen forms
 * travel as a text such as "(88,102)" from GetSelectedFormNos to GetSelectedProgramALL, and the
 * chosen LEAs as a mark in the tenth field of each LEA row.
 */
#include "ExportSelection.h"

#include "core/FormKinds.h"
#include "core/clsDataAccess.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

// States are compared as text, so these must stay equal to what nodes start with and what setImage
// is given.
const QString kNone = QStringLiteral("None");
const QString kSome = QStringLiteral("Some");
const QString kAll = QStringLiteral("All");

// A partly checked group ("Some") counts as selected too.
bool selected(const ExportTree::Node& n) { return n.image != kNone; }

bool startsWithDigits(const QString& key, int digits)
{
    if (key.size() < digits)
        return false;
    for (int i = 0; i < digits; ++i)
        if (!key.at(i).isDigit())
            return false;
    return true;
}

}  // namespace

int ExportTree::add(int parent, const QString& key, const QString& text)
{
    Node n;
    n.key = key;
    n.text = text;
    n.parent = parent;
    m_nodes.append(n);
    const int index = int(m_nodes.size()) - 1;
    // The parent must already be in the tree. It is reached by index after the append, since
    // growing the vector may move the nodes.
    if (parent >= 0)
        m_nodes[parent].children.append(index);
    return index;
}

int ExportTree::find(const QString& key) const
{
    // With duplicate keys the node added first wins.
    for (int i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].key == key)
            return i;
    return -1;
}

QString ExportTree::image(const QString& key) const
{
    const int i = find(key);
    return i < 0 ? QString() : m_nodes[i].image;
}

// Toggles a node. A partly checked root is cleared, while a partly checked node below it becomes
// fully checked.
void ExportTree::ChangeStatus(int index)
{
    Node& n = m_nodes[index];
    if (n.parent < 0 && n.image == kSome)
        n.image = kNone;
    else if (n.image == kAll)
        n.image = kNone;
    else
        n.image = kAll;
    // Children first, then ancestors: both start from the state just set on this node.
    CheckChildrenNode(index);
    CheckParentNode(index);
}

void ExportTree::CheckChildrenNode(int index)
{
    // Only "All" is handed down as a check; any other state clears the whole subtree.
    const QString state = m_nodes[index].image == kAll ? kAll : kNone;
    for (int child : m_nodes[index].children) {
        m_nodes[child].image = state;
        CheckChildrenNode(child);
    }
}

void ExportTree::CheckParentNode(int index)
{
    const int parent = m_nodes[index].parent;
    if (parent < 0)
        return;
    bool allAll = true, allNone = true;
    for (int sibling : m_nodes[parent].children) {
        allAll = allAll && m_nodes[sibling].image == kAll;
        allNone = allNone && m_nodes[sibling].image == kNone;
    }
    // One "Some" child makes both flags false, so the parent becomes "Some" as well. Children
    // "All" and "None" also give "Some".
    m_nodes[parent].image = allAll ? kAll : (allNone ? kNone : kSome);
    CheckParentNode(parent);
}

void ExportTree::clearGroup(const QString& key)
{
    const int i = find(key);
    if (i < 0 || m_nodes[i].image == kNone)
        return;
    // ChangeStatus would turn a "Some" group below the root into "All". Setting "All" first makes
    // the toggle end in "None" and updates children and ancestors on the way.
    m_nodes[i].image = kAll;
    ChangeStatus(i);
}

void ExportTree::click(int index, bool onCheckBox, const QString& selpaGroup, const QStringList& others,
                       bool programTree)
{
    if (index < 0 || index >= m_nodes.size())
        return;
    if (m_nodes[index].parent < 0) {
        // Checking the root checks every group but the SELPA one.
        if (onCheckBox)
            ChangeStatus(index);
        // Runs after the toggle, which checked the SELPA group along with the rest; clearing it
        // then leaves the root at "Some" if other groups stay checked.
        clearGroup(selpaGroup);
        return;
    }
    if (onCheckBox)
        ChangeStatus(index);
    const QString& key = m_nodes[index].key;
    // Form 88 sits under a SELPA-looking key but counts as an ordinary program.
    const bool isSelpa = key.contains(selpaGroup) && !(programTree && key.startsWith(QLatin1String("088")));
    // Looks at the state after the toggle: a SELPA node that is now checked clears the other
    // groups.
    if (isSelpa && m_nodes[index].image != kNone) {
        for (const QString& other : others)
            clearGroup(other);
        return;
    }
    // A SELPA node just unchecked leaves the other groups as they are.
    if (isSelpa)
        return;
    // Any click on an ordinary node clears the SELPA group, even one that unchecks the node or
    // falls on its text.
    clearGroup(selpaGroup);
}

namespace ExportSelection {

namespace {
// Each kind's group key in the LEA tree, with the key of its group in the program tree.
const QVector<QPair<QString, QString>> kKindPairs{
    {QStringLiteral("County Offices of Education"), QStringLiteral("County Offices of Education")},
    {QStringLiteral("District(s)"), QStringLiteral("District")},
    {QStringLiteral("Charter School(s)"), QStringLiteral("Charter")},
    {QStringLiteral("SELPA(s)"), QStringLiteral("SELPA")},
};
}  // namespace

QStringList UnbalancedSelections(const ExportTree& lea, const ExportTree& program)
{
    QStringList faults;
    for (const ExportTree::Node& n : lea.nodes()) {
        for (const auto& pair : kKindPairs) {
            if (n.key != pair.first)
                continue;
            // A kind the program tree has no group for is not held against the selection.
            const int partner = program.find(pair.second);
            if (partner < 0)
                continue;
            const bool partnerSelected = selected(program.node(partner));
            if (selected(n) && !partnerSelected)
                faults << QStringLiteral("%1 are checked under LEA(s), but no form under %2 in Program(s): check one, "
                                         "or clear the %1.")
                              .arg(pair.first, pair.second);
            else if (!selected(n) && partnerSelected)
                faults << QStringLiteral("Forms under %2 are checked in Program(s), but none of the %1 under LEA(s): "
                                         "check one, or clear the %2 forms.")
                              .arg(pair.first, pair.second);
        }
    }
    return faults;
}

bool TreesAreBalanced(const ExportTree& lea, const ExportTree& program)
{
    return UnbalancedSelections(lea, program).isEmpty();
}

// Answers 1 for ordinary LEAs, 2 for SELPAs, 3 for both and 0 for none. Only the group nodes are
// looked at, which suffices because a checked child leaves its group at "Some" or "All".
int GetExportType(const ExportTree& lea)
{
    bool ordinary = false, selpa = false;
    for (const ExportTree::Node& n : lea.nodes()) {
        if (!selected(n))
            continue;
        if (n.key == QLatin1String("County Offices of Education") || n.key == QLatin1String("District(s)")
            || n.key == QLatin1String("Charter School(s)"))
            ordinary = true;
        else if (n.key == QLatin1String("SELPA(s)"))
            selpa = true;
    }
    if (ordinary && selpa)
        return 3;
    return ordinary ? 1 : (selpa ? 2 : 0);
}

int GetProgramExportType(const ExportTree& program)
{
    bool attendance = false, revenue = false, tax = false;
    for (const ExportTree::Node& n : program.nodes()) {
        if (!selected(n))
            continue;
        const QString& k = n.key;
        if (k == QLatin1String("County Offices of Education-Tax"))
            tax = true;
        else if (k == QLatin1String("SELPA") || k == QLatin1String("Charter")
                 || k == QLatin1String("County Offices of Education-Attendance")
                 || k == QLatin1String("District-Attendance"))
            attendance = true;
        else if (k == QLatin1String("County Offices of Education-Revenue Limits")
                 || k == QLatin1String("District-Revenue Limits"))
            revenue = true;
    }
    // Attendance is decided first and hides revenue: Charter with District-Revenue Limits gives 3.
    // Together with tax it gives 0.
    if (attendance)
        return tax ? 0 : 3;
    // Revenue limits give 4 whether or not tax is checked.
    if (revenue)
        return 4;
    return tax ? 2 : 0;
}

// A selection of SELPAs alone answers false.
bool TopNodesSelected(const ExportTree& lea)
{
    for (const ExportTree::Node& n : lea.nodes())
        if (selected(n)
            && (n.key == QLatin1String("Charter School(s)") || n.key == QLatin1String("District(s)")
                || n.key == QLatin1String("County Offices of Education")))
            return true;
    return false;
}

QVector<LeaRow> GetSelectedALL(const QVector<LeaRow>& leaTreeRows, int& selectedLeaCount)
{
    selectedLeaCount = 0;
    QVector<LeaRow> result;
    for (const LeaRow& row : leaTreeRows) {
        // Field 9 is the mark ArrangeSelectedLEAs writes, so that has to run first; shorter rows
        // count as unselected.
        if (row.size() > 9 && row.at(9).toInt() == 1) {
            result.append(row);
            ++selectedLeaCount;
        }
    }
    return result;
}

QVector<int> parseFormList(const QString& formList, bool* ok)
{
    static const QRegularExpression shape(QStringLiteral("^\\(\\s*\\d+(\\s*,\\s*\\d+)*\\s*\\)$"));
    QVector<int> numbers;
    const bool good = shape.match(formList).hasMatch();
    // Set on success and failure alike, so the caller can tell a refused list.
    if (ok)
        *ok = good;
    if (!good)
        return numbers;
    // The shape is already checked, so dropping the first and last character removes just the
    // brackets: "(88, 102)" gives 88 and 102.
    const QString inner = formList.mid(1, formList.size() - 2);
    for (const QString& part : inner.split(QLatin1Char(',')))
        numbers.append(part.trimmed().toInt());
    return numbers;
}

QVector<SelectedProgram> GetSelectedProgramALL(const QString& formList, int& selectedProgramCount)
{
    bool ok = false;
    const QVector<int> numbers = parseFormList(formList, &ok);
    // Refused before the database is opened. This also covers the empty text GetSelectedFormNos
    // gives when no form is checked.
    if (!ok)
        throw std::invalid_argument("The form list is not a list of form numbers");
    QString marks;
    QVariantList params;
    for (int n : numbers) {
        // One mark for each number, so three forms give "?,?,?". An accepted list holds at least
        // one number, so the IN list is never empty.
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << n;
    }
    clsDataAccess data;
    tv::Recordset rs = data.GetRecordset(
        QStringLiteral("Select * from ZAV_VELK_FORMS where form_no in (%1) order by program_type").arg(marks), params);
    QVector<SelectedProgram> result;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        result.append({rs.value(QStringLiteral("form_display_name")).toString(),
                       rs.value(QStringLiteral("form_no")).toString(), rs.value(QStringLiteral("form_name")).toString(),
                       rs.value(QStringLiteral("Program_Type")).toString()});
        // Added to the caller's count without a reset, unlike GetSelectedALL.
        ++selectedProgramCount;
    }
    return result;
}

// Matches whole elements without regard to case.
bool bInArray(const QStringList& list, const QString& text)
{
    const QString upper = text.toUpper();
    for (const QString& element : list)
        if (element.toUpper() == upper)
            return true;
    return false;
}

QString GetSelectedFormNos(const ExportTree& program)
{
    QStringList numbers;
    // Form nodes are those whose key starts with three digits; group nodes fall out here. "088" is
    // listed as 88, without its leading zero.
    for (const ExportTree::Node& n : program.nodes())
        if (startsWithDigits(n.key, 3) && n.image == kAll)
            numbers << QString::number(n.key.left(3).toInt());
    return numbers.isEmpty() ? QString() : QStringLiteral("(%1)").arg(numbers.join(QLatin1Char(',')));
}

QString ArrangeSelectedLEAs(const ExportTree& lea, QVector<LeaRow>& leaTreeRows)
{
    // Row r belongs to the node added r-th, the root included.
    for (int i = 0; i < lea.count() && i < leaTreeRows.size(); ++i) {
        const ExportTree::Node& n = lea.node(i);
        LeaRow& row = leaTreeRows[i];
        // Short rows are filled up so that field 9 exists.
        while (row.size() < 10)
            row.append(QString());
        // Written for each row in reach, so marks from an earlier selection are overwritten; group
        // nodes get "0".
        row[9] = (startsWithDigits(n.key, 1) && n.image == kAll) ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

// Tells whether a form shared by county offices and districts is left unchecked in the group that
// fits the LEA type. Other forms and other LEA types answer false.
bool InvalidLeaSharedProgram(const ExportTree& program, int formNo, int leaType)
{
    if (!tv::countyOfficeDistrictForms().contains(formNo))
        return false;
    QString group;
    if (leaType == 3)
        group = QStringLiteral("Distr");
    else if (leaType == 2)
        group = QStringLiteral("Count");
    else
        return false;
    // The key holds the form number in its first three characters, one separator, then the group,
    // of which five letters are compared: "Distr" for type 3, "Count" for type 2.
    for (const ExportTree::Node& n : program.nodes())
        if (startsWithDigits(n.key, 3) && n.key.left(3).toInt() == formNo && n.key.mid(4, 5) == group
            && n.image == kNone)
            return true;
    return false;
}

}  // namespace ExportSelection
