#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A check tree of the export screen held without widgets: nodes in insertion order (index 0
// is the root), each with its key, text and state "None", "Some" or "All". The screen shows it
// in a tree widget; the rules live here so they can be tested as tables.
class ExportTree {
public:
    struct Node {
        QString key;
        QString text;
        QString image = QStringLiteral("None");
        int parent = -1;
        QVector<int> children;
    };

    // Adds a node below the given parent (-1 for the root); answers its index.
    int add(int parent, const QString& key, const QString& text);
    int find(const QString& key) const;  // -1 when absent
    int count() const { return int(m_nodes.size()); }
    const Node& node(int index) const { return m_nodes[index]; }
    const QVector<Node>& nodes() const { return m_nodes; }
    QString image(const QString& key) const;  // empty when absent
    void setImage(int index, const QString& image) { m_nodes[index].image = image; }

    void ChangeStatus(int index);
    void CheckChildrenNode(int index);
    void CheckParentNode(int index);

    // A click on a node's check box (or, with onCheckBox false, on its text): the toggle and
    // the rule that keeps SELPA LEAs or programs apart from the others. selpaGroup is "SELPA(s)"
    // for the LEA tree and "SELPA" for the program tree; others are the other group keys.
    void click(int index, bool onCheckBox, const QString& selpaGroup, const QStringList& others,
               bool programTree);

private:
    void clearGroup(const QString& key);
    QVector<Node> m_nodes;
};

// The selection operations of the export screen over its two trees and its LEA table.
namespace ExportSelection {

// Ten text fields per LEA-tree node (see LeaTreeRows): district id, school id (7 digits),
// district name, school name, county id, corrected flag, LEA type, SELPA district region,
// AU county, selected mark.
using LeaRow = QStringList;

// One selected form: display name, form number, form name, program type.
struct SelectedProgram {
    QString displayName;
    QString formNo;
    QString formName;
    QString programType;
};

bool TreesAreBalanced(const ExportTree& lea, const ExportTree& program);
// What makes the trees unbalanced, a sentence for each kind of LEA checked without its forms or
// forms checked without their kind of LEA, naming both and the way on; empty when balanced.
QStringList UnbalancedSelections(const ExportTree& lea, const ExportTree& program);
int GetExportType(const ExportTree& lea);
int GetProgramExportType(const ExportTree& program);
bool TopNodesSelected(const ExportTree& lea);
QVector<LeaRow> GetSelectedALL(const QVector<LeaRow>& leaTreeRows, int& selectedLeaCount);
// The form list as GetSelectedFormNos gives it; every number is bound, and a list that is not
// "(n,n,...)" is refused with an exception. Adds the rows found to selectedProgramCount.
QVector<SelectedProgram> GetSelectedProgramALL(const QString& formList, int& selectedProgramCount);
bool bInArray(const QStringList& list, const QString& text);
QString GetSelectedFormNos(const ExportTree& program);
QString ArrangeSelectedLEAs(const ExportTree& lea, QVector<LeaRow>& leaTreeRows);
bool InvalidLeaSharedProgram(const ExportTree& program, int formNo, int leaType);
// The form numbers of a form list, or nothing when it is not of the form "(n,n,...)".
QVector<int> parseFormList(const QString& formList, bool* ok = nullptr);

}  // namespace ExportSelection
