#pragma once

#include "core/MainWindowLink.h"
#include "shell/MainLists.h"

#include <QString>
#include <memory>
#include <optional>

class FormsGridModel;
class GridView;
class LeaGridModel;
class Selection;
class frmMain;

namespace tv {
class Recordset;
}

// The main window's two grids: the LEA grid (dgLEA over rsDist) and the entry-screen grid
// (dgForms over rsForm). It keeps the current LEA of the global context in step with the LEA
// grid's current row, reloads the entry-screen grid for it, writes the selection marks and
// answers the grids' clicks. While the main window lives it is the services' link to it.
class MainGrids : public tv::MainLists, public tv::MainWindowLink {
public:
    explicit MainGrids(frmMain& window);
    ~MainGrids() override;

    // The grids of a main window built with them; null for other lists.
    static MainGrids* of(frmMain& window);

    // tv::MainLists
    QWidget* dgLEA() override;
    QWidget* dgForms() override;
    void refresh_LEA() override;
    void refreshForms(const QString& category) override;
    void refresh_dgForms() override;
    void syncLeaCorrections() override;
    int leaCount() const override;
    int leaPosition() const override;
    void moveLeaTo(int position) override;
    void setLeaRow(int row) override;
    int formCount() const override;
    void moveFormsToFirst() override;
    void setFormsGridEnabled(bool enabled) override;
    std::optional<QVariantMap> currentLea() const override;
    void detach() override;

    // "Select All" (0, 2) and "Deselect All" (1, 3) of the entry-screen grid (0, 1) and the LEA
    // grid (2, 3).
    void cmdSelection_Click(int index);

    // tv::MainWindowLink
    void refreshForms(const QList<int>& formNumbers, const QString& category) override;
    void RefreshLEAs() override;
    void setMainEnabled(bool enabled) override;
    void restoreLeaRow() override;
    bool coeAttendanceChecked() const override;
    bool charterAttendanceChecked() const override;

    // The entry-screen grid for the current LEA: that form alone when a number is given, else
    // the forms of the category (every applicable form when the category is empty).
    void refreshFormsFor(std::optional<int> formNo, const QString& category);

    // The grids' clicks, with the pressed row and column (-1: the row selector).
    void dgLEA_Click(int row, int column);
    void dgForms_Click(int row, int column);

    GridView& leaGrid() const { return *m_leaGrid; }
    GridView& formsGrid() const { return *m_formsGrid; }
    LeaGridModel& leaModel() const { return *m_leaModel; }
    FormsGridModel& formsModel() const { return *m_formsModel; }
    tv::Recordset& rsDist() const;
    tv::Recordset& rsForm() const;
    // 1-based position of the entry-screen grid's current row; 0 when it has none.
    int formPosition() const;
    void moveFormsTo(int position);
    Selection& selection() const { return *m_selection; }
    frmMain& window() const { return m_window; }

    // Where the mouse last went down in the grids.
    int dgLEARowValue() const;
    int dgLEAColValue() const;
    int dgFormsColValue() const;

private:
    void rsDist_MoveComplete();
    void connectButtons();
    void onLeaRowChanged(int row);
    void applyLeaLayout();
    void toggleLeaMark();
    void toggleFormMark();
    void correctionReason();
    void setAllMarks(tv::Recordset& rows, const QString& mark);
    QString categoryOfListedKind() const;
    bool correctionMode() const;

    frmMain& m_window;
    GridView* m_leaGrid;
    GridView* m_formsGrid;
    LeaGridModel* m_leaModel;
    FormsGridModel* m_formsModel;
    std::unique_ptr<Selection> m_selection;
    bool m_buttonsConnected = false;
    bool m_followingLea = true;  // row changes of the LEA grid make the row the current LEA
    std::optional<int> m_lastFormNo;
    QString m_lastCategory;
};
