#pragma once

#include "core/clsGlobalParam.h"
#include "exchange/ExportCertified.h"
#include "exchange/ExportSelection.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Export Certified": the LEAs and forms the logon user may export, in two check trees, the
// refusals of a bad choice, the certification questions and the export run, whose log ends in
// the operation log window.
class frmExport : public QDialog {
    Q_OBJECT

public:
    explicit frmExport(clsGlobalParam& globeParam, QWidget* parent = nullptr);
    static void registerScreen();

    void PopulateLEAs();
    void PopulatePrograms();
    void cmdStart_Click();
    // The export the trees choose now, and the context it runs in (the button's, after its checks
    // and the questions).
    ExportRun::Request chosenExport();
    ExportRun::Context runContext() const;

    // Corrections mode of the main window ("&P-2" or "&Annual" corrections checked).
    static bool correctionsMode();
    static bool p2CorrectionsMode();

    ExportTree& leaTree() { return m_lea; }
    ExportTree& programTree() { return m_program; }
    QVector<ExportSelection::LeaRow>& LeaTreeRows() { return m_rows; }
    // Applies a click on a node's check box (or on its text) as the mouse would.
    void clickNode(QTreeWidget* tree, int index, bool onCheckBox);
    QTreeWidgetItem* itemOf(QTreeWidget* tree, int index) const;

    QTreeWidget* tvwLEA = nullptr;
    QTreeWidget* tvwProgram = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* Cancel = nullptr;
    QString exportFolder;   // tests point it elsewhere
    QString lastFileName;   // of the last run that wrote a file

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addLeaGroup(const QString& caption, const QString& sql, const QVariantList& params);
    void addPrograms(int parent, const QString& groupKey, const QString& kind, const QString& sql,
                     const QVariantList& params);
    // Marks the groups of kinds whose every LEA is closed that have no forms to tick, for the
    // trees to be filled again without them; answers whether there was one.
    bool dropFormlessGroups();
    void rebuild(QTreeWidget* tree);
    void sync(QTreeWidget* tree);
    ExportTree& model(QTreeWidget* tree) { return tree == tvwLEA ? m_lea : m_program; }

    clsGlobalParam& GParam;
    ExportTree m_lea, m_program;
    QVector<ExportSelection::LeaRow> m_rows;
    bool HasCharterGroup = false, HasSelpaGroup = false;
    // The kinds (lea_type) of which the list closes an LEA of the logon's scope, the groups listed
    // only for such LEAs, and those of them left out for want of forms.
    QList<int> m_closedKinds;
    QStringList m_closedOnlyGroups, m_formlessGroups;
    bool m_syncing = false;
    bool m_toggled = false;
    ExportRun* m_run = nullptr;
    std::unique_ptr<ExportRun> m_runHolder;
};
