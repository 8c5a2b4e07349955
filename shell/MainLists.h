#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class frmMain;

// The saved row positions of the LEA list and the entry-screen list, kept while both reload.
extern int SavedLeaPosition;
extern int SavedFormPosition;

namespace tv {

// The main window's two lists, the LEA list (dgLEA over rsDist) and the entry-screen list
// (dgForms over rsForm). The main window's frame places the two grids, reloads the lists through
// these calls and asks them about their rows; the lists themselves are built separately.
class MainLists {
public:
    virtual ~MainLists() = default;

    // The grids; the main window takes them as its children and places them.
    virtual QWidget* dgLEA() = 0;
    virtual QWidget* dgForms() = 0;

    // Refills the LEA list with the LEAs of gGlobalParam.UserGroup.
    virtual void refresh_LEA() = 0;
    // Rebuilds the entry-screen list of the current LEA for a category ("A", "R", "CA", "T", "S").
    virtual void refreshForms(const QString& category) = 0;
    // Binds the entry-screen grid to its rows again and lays out its columns.
    virtual void refresh_dgForms() = 0;
    // Brings the LEA table's correction flags in step with the status rows, before both reload.
    virtual void syncLeaCorrections() = 0;

    virtual int leaCount() const = 0;
    // 1-based position of the current LEA row; 0 when there is none.
    virtual int leaPosition() const = 0;
    // Moves to the position when it lies within the list.
    virtual void moveLeaTo(int position) = 0;
    // Makes the visible row (0 = first) the grid's current row.
    virtual void setLeaRow(int row) = 0;
    virtual int formCount() const = 0;
    virtual void moveFormsToFirst() = 0;
    virtual void setFormsGridEnabled(bool enabled) = 0;
    // Cells of the current LEA row by name (county_id, district_id, school_id, county_name, ...);
    // nothing when no row is current.
    virtual std::optional<QVariantMap> currentLea() const = 0;
    // Lets go of the rows before the connection closes.
    virtual void detach() = 0;
};

// Makes the lists of a new main window: the installed factory's, else the LEA and entry-screen
// grids (MainGrids).
using MainListsFactory = std::function<std::unique_ptr<MainLists>(frmMain& window)>;
std::unique_ptr<MainLists> createMainLists(frmMain& window);
// Installs another factory (a test's); answers the previous one. Empty restores the grids, as
// does a factory that answers null.
MainListsFactory setMainListsFactory(MainListsFactory factory);

} // namespace tv
