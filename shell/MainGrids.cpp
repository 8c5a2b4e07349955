/*
 * Keeps the main window's LEA grid and entry-screen grid in step with their recordsets and with
 * gGlobalParam. A new current LEA moves rsDist, puts its ids into the context and has the entry
 * screens reloaded, which reads those ids again. Grid rows count from 0 and recordset positions
 * from 1. Mouse and keyboard both end in dgLEA_Click() or dgForms_Click(), where column 0 is the
 * mark and column -1 the row selector. m_followingLea and mblnLEABathMode hold the reload back
 * while code moves through the LEAs itself.
 */
#include "shell/MainGrids.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/ErrorReport.h"
#include "core/FormListing.h"
#include "core/FormStatus.h"
#include "core/frmWait.h"
#include "core/LeaListing.h"
#include "core/PromptService.h"
#include "platform/Connection.h"
#include "shell/FormsGridModel.h"
#include "shell/frmCORRECTION_REASON.h"
#include "shell/frmMain.h"
#include "shell/GridView.h"
#include "shell/LeaGridModel.h"
#include "shell/MainMenus.h"
#include "shell/OpenEntryScreen.h"
#include "shell/PriorYear.h"
#include "shell/Selection.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("frmMain");

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// One listed kind: the user group and the checked menu item together choose the category. Groups 2
// and 3 occur twice, so the group alone would not tell attendance from revenue.
struct CategoryRule {
    int userGroup;
    const char* checkedItem;
    const char* category;
};
// The category the entry-screen grid lists after a correction reason was recorded.
const CategoryRule kCorrectionReload[] = {
    {2, "mnuLEA_COE_Attendance", "A"}, {2, "mnuLEA_COE_Revenue", "R"}, {7, "mnuTAX_SD", "T"},
    {3, "mnuLEA_SD_Attendance", "A"},  {3, "mnuLEA_SD_Revenue", "R"},  {4, "mnuLEA_Charter_Attendance", "CA"},
    {5, "mnuSELPA", "S"},
};

// The menus the row selector of an LEA makes usable.

} // namespace

// Each model is a child of its grid and is deleted with it. Making the grids first is therefore
// required, and the member order in the class has to keep it so.
MainGrids::MainGrids(frmMain& window)
    : m_window(window),
      m_leaGrid(new GridView),
      m_formsGrid(new GridView),
      m_leaModel(new LeaGridModel(m_leaGrid)),
      m_formsModel(new FormsGridModel(m_formsGrid)),
      m_selection(std::make_unique<Selection>(*this))
{
    m_leaGrid->setObjectName(QStringLiteral("dgLEA"));
    m_formsGrid->setObjectName(QStringLiteral("dgForms"));
    m_leaGrid->setAccessibleName(QStringLiteral("LEAs"));
    m_formsGrid->setAccessibleName(QStringLiteral("Entry screens"));
    // A view gets its selection model when its model is set, so the currentRowChanged connections
    // have to come after these two lines.
    m_leaGrid->setModel(m_leaModel);
    m_formsGrid->setModel(m_formsModel);
    QObject::connect(m_leaGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, m_leaGrid,
                     [this](const QModelIndex& current) { onLeaRowChanged(current.row()); });
    QObject::connect(m_formsGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, m_formsGrid,
                     [this](const QModelIndex& current) {
                         // Grid row 0 is recordset position 1. An invalid index, which comes when
                         // the current row is cleared, leaves the recordset where it is.
                         if (current.isValid() && m_formsModel->hasRecordset())
                             rsForm().setAbsolutePosition(current.row() + 1);
                     });
    m_leaGrid->setClickHandler([this](int row, int column) {
        tv::runAction(kModule, QStringLiteral("dgLEA_Click"), [&] { dgLEA_Click(row, column); });
    });
    m_formsGrid->setClickHandler([this](int row, int column) {
        tv::runAction(kModule, QStringLiteral("dgForms_Click"), [&] { dgForms_Click(row, column); });
    });
    // Besides the row selectors: Enter on a row, a double-click on a screen's name and a click in
    // an LEA's cells take the row selector's path.
    // Enter on an LEA chooses it and goes on to its entry screens, where the next Enter opens one.
    m_leaGrid->setEnterHandler([this](int row) {
        // Column -1 makes the key act as the row selector, not as a click on the mark in column 0.
        tv::runAction(kModule, QStringLiteral("dgLEA_Click"), [&] { dgLEA_Click(row, -1); });
        // dgLEA_Click() can return before it enables the entry-screen grid, so the focus moves
        // only if that grid is enabled and has rows.
        if (m_formsGrid->isEnabled() && formCount() > 0)
            m_formsGrid->setFocus(Qt::OtherFocusReason);
    });
    m_formsGrid->setEnterHandler([this](int row) {
        tv::runAction(kModule, QStringLiteral("dgForms_Click"), [&] { dgForms_Click(row, -1); });
    });
    // The Space bar on a row toggles its mark, as a click in its first column does.
    m_leaGrid->setSpaceHandler([this](int row) {
        tv::runAction(kModule, QStringLiteral("dgLEA_Click"), [&] { dgLEA_Click(row, 0); });
    });
    m_formsGrid->setSpaceHandler([this](int row) {
        tv::runAction(kModule, QStringLiteral("dgForms_Click"), [&] { dgForms_Click(row, 0); });
    });
    m_formsGrid->setDoubleClickHandler([this](int row, int column) {
        if (column == FormsGridModel::FORM_DISPLAY_NAME)
            tv::runAction(kModule, QStringLiteral("dgForms_Click"), [&] { dgForms_Click(row, -1); });
    });
    tv::MainWindowLink::set(this);
}

MainGrids::~MainGrids()
{
    // The link is cleared only while it still points here, so another object that has since taken
    // its place stays linked.
    if (tv::MainWindowLink::current() == this)
        tv::MainWindowLink::set(nullptr);
}

MainGrids* MainGrids::of(frmMain& window)
{
    // Answers null when the window's lists are of another class, so callers have to test the
    // result.
    return dynamic_cast<MainGrids*>(&window.lists());
}

QWidget* MainGrids::dgLEA()
{
    return m_leaGrid;
}

QWidget* MainGrids::dgForms()
{
    return m_formsGrid;
}

tv::Recordset& MainGrids::rsDist() const
{
    // This is the model's own recordset, not a copy: moving or writing through it acts on the rows
    // the grid shows.
    return m_leaModel->recordset();
}

tv::Recordset& MainGrids::rsForm() const
{
    return m_formsModel->recordset();
}

bool MainGrids::correctionMode() const
{
    return m_window.correctionsMode();
}

int MainGrids::dgLEARowValue() const
{
    return m_leaGrid->pressedRow();
}

int MainGrids::dgLEAColValue() const
{
    return m_leaGrid->pressedColumn();
}

int MainGrids::dgFormsColValue() const
{
    return m_formsGrid->pressedColumn();
}

// ---- LEA grid --------------------------------------------------------------------------------

void MainGrids::connectButtons()
{
    // The main window makes its buttons after its lists; they exist by the first listing.
    if (m_buttonsConnected)
        return;
    for (int index = 0; index < 4; ++index) {
        QPushButton* button = m_window.cmdSelection(index);
        if (!button)
            return;
        QObject::connect(button, &QPushButton::clicked, m_leaGrid, [this, index] { cmdSelection_Click(index); });
    }
    // Set once all four buttons are connected. Connecting them again at the next listing would run
    // cmdSelection_Click() twice for one click.
    m_buttonsConnected = true;
}

// Replaces the LEA listing, makes its first row current, loads that LEA's entry screens and sets
// the widths and the LEA mark buttons.
void MainGrids::refresh_LEA()
{
    connectButtons();
    // The new listing is opened before anything is changed, so if opening it throws, the old rows
    // and m_followingLea stay as they are.
    tv::Recordset listing =
        tv::openLeaListing(tv::sharedConnection(), tv::LeaListingScope::from(gGlobalParam, m_window.GParam));
    // Setting the recordset and the current row can signal a row change. With the flag off,
    // onLeaRowChanged() only moves the recordset, and the entry screens are loaded once, by the
    // direct call below.
    m_followingLea = false;
    m_leaModel->setRecordset(std::move(listing));
    if (m_leaModel->rowCount() > 0)
        m_leaGrid->setCurrentRow(0);
    m_followingLea = true;
    // Opening a listing makes its first row the current LEA.
    if (m_leaModel->rowCount() > 0) {
        rsDist().moveFirst();
        rsDist_MoveComplete();
    }
    applyLeaLayout();

    const int rows = m_leaModel->rowCount();
    // Buttons 2 and 3 mark and unmark all LEAs. With no rows they are disabled and hidden, with
    // one row enabled but hidden, and from two rows on they can be used.
    for (int index : {2, 3}) {
        QPushButton* button = m_window.cmdSelection(index);
        if (!button)
            continue;
        button->setEnabled(rows > 0);
        button->setVisible(rows > 1);
    }
}

void MainGrids::applyLeaLayout()
{
    m_leaModel->applyLayout(*m_leaGrid, gGlobalParam.UserGroup, correctionMode());
}

void MainGrids::onLeaRowChanged(int row)
{
    // The row is -1 when the grid has no current row; the recordset then stays where it is.
    if (!m_leaModel->hasRecordset() || row < 0)
        return;
    // The position follows the grid even while m_followingLea is off, so the two agree when the
    // reload is held back.
    rsDist().setAbsolutePosition(row + 1);
    if (m_followingLea)
        rsDist_MoveComplete();
}

// Makes the LEA at the recordset's position the current one: its ids and type go into gGlobalParam
// and the window reloads the entry screens for it.
void MainGrids::rsDist_MoveComplete()
{
    // While all LEAs are being marked, the recordset passes through every row; without this test
    // the entry screens could be reloaded for each of them.
    if (m_window.mblnLEABathMode)
        return;
    tv::Recordset& rs = rsDist();
    if (rs.eof() || rs.recordCount() < 1)
        return;
    clsGlobalParam& g = gGlobalParam;
    tv::runAction(kModule, QStringLiteral("rsDist_MoveComplete"), [&] {
        // The ids are taken over for the five listed kinds; with another user group the context
        // keeps its earlier values.
        const int kind = g.UserGroup;
        if (kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 7) {
            g.CountyID = rs.value(QStringLiteral("COUNTY_ID")).toInt();
            g.DistrictID = rs.value(QStringLiteral("DISTRICT_ID")).toInt();
            g.SchoolId = rs.value(QStringLiteral("SCHOOL_ID")).toInt();
            const QVariant type = rs.value(QStringLiteral("DISTRICT_TYPE"));
            const QString text = isNullValue(type) ? QString() : type.toString();
            // District rows carry the short form ("UNIF", "ELEM"), the other kinds the whole text.
            g.DistrictType = kind == 3 ? text.left(4) : text;
        }
    });
    // The reload follows the ids because refreshFormsFor() reads the district and its scope from
    // gGlobalParam.
    m_window.Refresh_Forms_By_Category();
    const QVariant name = rs.value(QStringLiteral("DISTRICT_NAME"));
    if (!isNullValue(name))
        g.DistrictName = name.toString();
}

int MainGrids::leaCount() const
{
    return m_leaModel->rowCount();
}

int MainGrids::leaPosition() const
{
    // 0 stands for no position, since recordset positions start at 1.
    return m_leaModel->hasRecordset() ? rsDist().absolutePosition() : 0;
}

void MainGrids::moveLeaTo(int position)
{
    if (position < 1 || position > leaCount())
        return;
    // Qt signals a row change only when the row really changes, so for the row that is already
    // current the work of onLeaRowChanged() is done here by hand.
    if (m_leaGrid->currentRow() == position - 1) {
        // The row is current already; moving onto it still makes it the current LEA again.
        rsDist().setAbsolutePosition(position);
        rsDist_MoveComplete();
        return;
    }
    // The row change signal moves the recordset and loads the entry screens through
    // onLeaRowChanged().
    m_leaGrid->setCurrentRow(position - 1);
}

void MainGrids::setLeaRow(int row)
{
    // The row counts from the topmost visible row, not from the start of the list. With grid row
    // 12 at the top, setLeaRow(0) asks for position 13, which is grid row 12. An empty grid gives
    // -1 from rowAt(), raised to 0, and moveLeaTo() then refuses position 1.
    const int top = qMax(0, m_leaGrid->rowAt(0));
    moveLeaTo(top + row + 1);
}

std::optional<QVariantMap> MainGrids::currentLea() const
{
    if (!m_leaModel->hasRecordset() || rsDist().eof() || rsDist().bof())
        return std::nullopt;
    QVariantMap row;
    const tv::Recordset& rs = rsDist();
    // The keys are in lower case whatever the query's spelling, so callers must ask for
    // "school_id", not "SCHOOL_ID".
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.insert(rs.field(i).name.toLower(), rs.value(i));
    return row;
}

void MainGrids::detach()
{
    if (m_leaModel->hasRecordset())
        rsDist().disconnect();
    if (m_formsModel->hasRecordset())
        rsForm().disconnect();
}

void MainGrids::syncLeaCorrections()
{
    // Each LEA of the logon's scope carries its own mark: "Yes" exactly when one of its forms is
    // corrected in the report year and period.
    const clsGlobalParam& g = gGlobalParam;
    // The scope is an SQL condition added to the county's, and params must hold its values in the
    // order of its question marks. Group 4 is limited to its school and district, groups 2 and 7
    // cover the whole county, and the others are limited to their district.
    QString scope;
    QVariantList params;
    switch (g.LogonUserGroup) {
    case 4:
        scope = QStringLiteral(" AND SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ?");
        params << g.SchoolId << g.DistrictID;
        break;
    case 2:
    case 7:
        break;
    default:
        scope = QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << g.DistrictID;
        break;
    }
    tv::RecountLeaCorrections(g.ReportYear, g.ReportPeriod, g.CountyID, scope, params);
}

// ---- Entry-screen grid -----------------------------------------------------------------------

void MainGrids::refreshForms(const QString& category)
{
    refreshFormsFor(std::nullopt, category);
}

void MainGrids::refreshForms(const QList<int>& formNumbers, const QString& category)
{
    // Only the first number of the list is used; an empty list means no limit to one form.
    if (formNumbers.isEmpty())
        refreshFormsFor(std::nullopt, category);
    else
        refreshFormsFor(formNumbers.first(), category);
}

// Reloads the entry screens for the current LEA, for one form number or, without one, for all, and
// then brings the grid and the recordset to the same row. The whole reload is one action, so an
// error in it is reported once as refreshForms.
void MainGrids::refreshFormsFor(std::optional<int> formNo, const QString& category)
{
    tv::runAction(kModule, QStringLiteral("refreshForms"), [&] {
        const clsGlobalParam& g = gGlobalParam;
        const tv::Applicability applicability = tv::applicabilityFor(g.UserGroup, g.LogonUserGroup, g.DistrictID);
        if (QLabel* label = m_window.lblLeaList())
            label->setText(applicability.leaListCaption);
        // Kept so that cmdSelection_Click() can open the same listing again when marking fails.
        m_lastFormNo = formNo;
        m_lastCategory = category;
        // Without a current LEA there is nothing to list, so the grid is emptied rather than left
        // with the screens of an earlier LEA.
        if (!m_leaModel->hasRecordset() || rsDist().eof() || rsDist().recordCount() < 1) {
            m_formsModel->clear();
            return;
        }
        tv::Connection& c = tv::sharedConnection();
        tv::FormListingScope scope = tv::FormListingScope::from(g);
        scope.correctionP2 = m_window.menus().isChecked(QStringLiteral("mnu_PY_P2"));
        scope.charterAttendanceListed = charterAttendanceChecked();
        // Initialize_Forms_status() has to run before the listing is opened, so that the listing
        // shows its result. It is skipped when no form applies to the LEA.
        if (tv::countApplicableForms(c, scope, formNo) > 0)
            tv::Initialize_Forms_status(c, scope);
        m_formsModel->setRecordset(tv::openFormListing(c, scope, formNo, category));
        refresh_dgForms();

        // The screen opened last stays the current row; when it is not listed, none is.
        const QString opened = g.formname.trimmed();
        tv::Recordset& forms = rsForm();
        // Three cases: no screen opened yet keeps row 0, an opened screen that is listed gives its
        // row, and one that is not listed leaves -1, which ends in no current row.
        int row = 0;
        if (!opened.isEmpty()) {
            row = -1;
            for (int r = 0; r < m_formsModel->rowCount(); ++r) {
                if (forms.storedValue(r, FormsGridModel::FORM_NAME).toString() == g.formname) {
                    row = r;
                    break;
                }
            }
        }
        if (row >= 0 && row < m_formsModel->rowCount()) {
            m_formsGrid->setCurrentRow(row);
            // The position is set here as well, because the grid sends no signal when the row was
            // already current.
            forms.setAbsolutePosition(row + 1);
        } else {
            // With no current row in the grid, the recordset is moved past its last row, so that
            // neither of them points to a screen.
            m_formsGrid->selectionModel()->clearCurrentIndex();
            forms.moveLast();
            forms.moveNext();
        }
    });
}

void MainGrids::refresh_dgForms()
{
    // An empty listing is cleared from the model, so formCount() is 0 and the moves below do
    // nothing.
    if (!m_formsModel->hasRecordset() || rsForm().recordCount() < 1) {
        m_formsModel->clear();
        return;
    }
    m_formsModel->applyLayout(*m_formsGrid, correctionMode());
}

int MainGrids::formCount() const
{
    return m_formsModel->rowCount();
}

int MainGrids::formPosition() const
{
    return m_formsModel->hasRecordset() ? rsForm().absolutePosition() : 0;
}

void MainGrids::moveFormsTo(int position)
{
    if (position < 1 || position > formCount())
        return;
    // The recordset is moved directly and not left to the grid's signal, which does not come when
    // the row is already current, for example after setAllMarks() has run the recordset to its
    // end.
    rsForm().setAbsolutePosition(position);
    m_formsGrid->setCurrentRow(position - 1);
}

void MainGrids::moveFormsToFirst()
{
    moveFormsTo(1);
}

void MainGrids::setFormsGridEnabled(bool enabled)
{
    // The grid and the caption change together here, so callers should not enable the grid
    // directly.
    m_formsGrid->setEnabled(enabled);
    // The line asking for an LEA stands only while the entry screens wait for one.
    if (QLabel* ask = m_window.lblBottomCaption())
        ask->setVisible(!enabled);
}

// ---- Selection marks and clicks --------------------------------------------------------------

void MainGrids::dgLEA_Click(int row, int column)
{
    // The recordset's position, not the row passed in, decides which LEA is meant; the grid has
    // made the row current by then. These tests end the click when there is no row to act on.
    if (row < 0 || m_leaGrid->currentRow() < 0)
        return;
    if (!m_leaModel->hasRecordset() || rsDist().recordCount() < 1)
        return;
    if (rsDist().absolutePosition() < 1)
        return;
    // Only the mark column toggles; any other cell chooses the LEA as its row selector does.
    if (column != 0) {
        // The row selector chooses the LEA to work on: its entry screens become usable.
        setFormsGridEnabled(true);
        // Buttons 0 and 1 mark and unmark all entry screens, and become usable together with their
        // grid.
        m_window.cmdSelection(0)->setEnabled(true);
        m_window.cmdSelection(1)->setEnabled(true);
        SavedLeaPosition = rsDist().absolutePosition();
        if (formCount() > 0)
            moveFormsToFirst();
        tv::ShowWaitMsg(QStringLiteral("Please wait..."));
        clsGlobalParam& g = gGlobalParam;
        g.SchoolId = rsDist().value(QStringLiteral("SCHOOL_ID")).toInt();
        const QVariant name = rsDist().value(QStringLiteral("SCHOOL_NAME"));
        // School id 0 is a row without a school, so SchoolName is emptied. For the charter kind,
        // dgForms_Click() refuses to work until a click here has filled it.
        g.SchoolName = g.SchoolId == 0 || isNullValue(name) ? QString() : name.toString();
    } else {
        tv::ShowWaitMsg(QStringLiteral("Please wait..."));
        toggleLeaMark();
    }
    tv::ShowWaitMsg(QString());
    m_window.activateWindow();
    m_window.RefreshTitle();
}

// Turns the current LEA's mark over and saves it at once. Any value other than "Yes", null
// included, becomes "Yes".
void MainGrids::toggleLeaMark()
{
    tv::Recordset& rs = rsDist();
    const int row = rs.absolutePosition() - 1;
    const QString mark = rs.value(QStringLiteral("SELECTED")).toString() == QLatin1String("Yes") ? QStringLiteral("No")
                                                                                                 : QStringLiteral("Yes");
    rs.setValue(QStringLiteral("SELECTED"), mark);
    try {
        rs.update();
    } catch (...) {
        // The unsaved mark is dropped so the recordset matches the database again; the error goes
        // on to the runAction call around the click.
        rs.cancelUpdate();
        throw;
    }
    m_leaModel->rowChanged(row);
    applyLeaLayout();
}

void MainGrids::dgForms_Click(int row, int column)
{
    if (row < 0 || m_formsGrid->currentRow() < 0)
        return;
    const clsGlobalParam& g = gGlobalParam;
    // A charter school has to be chosen by its row selector first. Moving through the LEA list
    // sets SchoolId but not SchoolName, so a blank name shows that the choice is missing.
    if (g.UserGroup == 4 && g.SchoolName.trimmed().isEmpty()) {
        tv::showMessage(QStringLiteral("Please re-select the LEA."));
        tv::ShowWaitMsg(QString());
        m_window.activateWindow();
        return;
    }
    // Column 0 toggles the mark, CORRECTED asks for the reason in correction mode, and -1 opens
    // the screen. A click in another cell does nothing more.
    if (column == 0)
        toggleFormMark();
    else if (column == FormsGridModel::CORRECTED && correctionMode())
        correctionReason();
    else if (column == -1)
        OpenEntryScreen(*this);
}

void MainGrids::toggleFormMark()
{
    if (!m_formsModel->hasRecordset() || rsForm().absolutePosition() < 1)
        return;
    tv::Recordset& rs = rsForm();
    const QString mark = rs.value(QStringLiteral("SELECTED")).toString();
    // A mark that is neither "Yes" nor "No" is left as it is.
    if (mark == QLatin1String("Yes") || mark == QLatin1String("No")) {
        rs.setValue(QStringLiteral("SELECTED"), mark == QLatin1String("Yes") ? QStringLiteral("No") : QStringLiteral("Yes"));
        try {
            rs.update();
        } catch (...) {
            rs.cancelUpdate();
            throw;
        }
        m_formsModel->rowChanged(rs.absolutePosition() - 1);
    }
    // The position is kept across the new layout and then set again, so the same screen stays
    // current in both the grid and the recordset.
    SavedFormPosition = rs.absolutePosition();
    refresh_dgForms();
    moveFormsTo(SavedFormPosition);
}

// Shows the correction reason of the current screen, then recounts the LEA's correction mark and
// reloads both lists, since the dialog may have changed what they show.
void MainGrids::correctionReason()
{
    tv::Recordset& rs = rsForm();
    if (!m_formsModel->hasRecordset() || rs.absolutePosition() < 1)
        return;
    const QVariant records = rs.value(QStringLiteral("NUM_RECORD"));
    // A screen without records has nothing to correct, so no reason is asked for.
    if (isNullValue(records) || records.toInt() == 0)
        return;
    // For a screen already corrected, the globals take its recorded note and reason code before
    // the dialog opens.
    if (tv::isCorrection(rs.value(QStringLiteral("CORRECTED")))) {
        const QVariant note = rs.value(QStringLiteral("PY_CORRECTION_NOTE"));
        gPyCorrectionNote = isNullValue(note) ? QString() : note.toString();
        gPyReasonCode = qint16(rs.value(QStringLiteral("PY_REASON_CODE")).toInt());
    }
    // Saved now, because the reloads below replace this listing and its position.
    SavedFormPosition = rs.absolutePosition();
    const int formNo = rs.value(QStringLiteral("FORM_NO")).toInt();
    gPyFormNo = qint16(formNo);
    frmCORRECTION_REASON::showFor(formNo, /*required=*/false, &m_window);

    tv::ShowWaitMsg(QStringLiteral("Please wait..."));
    const clsGlobalParam& g = gGlobalParam;
    const std::optional<QVariantMap> lea = currentLea();
    // The school comes from the LEA row itself; the context's SchoolId is used when no row is
    // current.
    const int school = lea ? lea->value(QStringLiteral("school_id")).toInt() : g.SchoolId;
    tv::RecountLeaCorrection(g.ReportYear, g.ReportPeriod, g.CountyID, g.DistrictID, school);
    // The LEAs are read again after the recount, so that the new mark shows in their CORRECTED
    // column.
    m_window.RefreshLEAs();
    const QString category = categoryOfListedKind();
    // An empty category means that no rule fits the listed kind; the entry screens are then not
    // reloaded at this point.
    if (!category.isEmpty())
        refreshFormsFor(std::nullopt, category);
    refresh_dgForms();
    m_window.RefreshTopandBottomGrid(false);
    // The saved positions are applied last, because each reload before this moves the lists to a
    // row of its own.
    m_selection->SyncRS2SavedValues();
    tv::ShowWaitMsg(QString());
}

// Both the user group and the checked item must fit: group 3 with mnuLEA_SD_Revenue checked gives
// "R". Without a match the answer is empty.
QString MainGrids::categoryOfListedKind() const
{
    for (const CategoryRule& r : kCorrectionReload)
        if (r.userGroup == gGlobalParam.UserGroup && m_window.menus().isChecked(QLatin1String(r.checkedItem)))
            return QLatin1String(r.category);
    return {};
}

void MainGrids::setAllMarks(tv::Recordset& rows, const QString& mark)
{
    tv::Connection& c = tv::sharedConnection();
    // All marks are saved in one transaction. An error on one row leaves before the commit, so no
    // row keeps a new mark in the database.
    tv::Transaction transaction(c);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Only rows whose mark differs are written. Case does not count, so "YES" is left alone
        // when the mark is "Yes". The loop ends past the last row, and the caller has to set a
        // position again.
        if (rows.value(QStringLiteral("SELECTED")).toString().toUpper() != mark.toUpper()) {
            rows.setValue(QStringLiteral("SELECTED"), mark);
            rows.update();
        }
    }
    transaction.commit();
}

void MainGrids::cmdSelection_Click(int index)
{
    // Even buttons mark and odd ones unmark: 0 and 1 act on the entry screens, 2 and 3 on the
    // LEAs.
    const QString mark = index % 2 == 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    // The window takes no input while the marks are written, so no click can move the recordset in
    // the middle of the loop.
    m_window.setEnabled(false);
    tv::ShowWaitMsg(QStringLiteral("Please wait..."));
    const bool done = tv::runAction(kModule, QStringLiteral("cmdSelection_Click"), [&] {
        if ((index == 0 || index == 1) && m_formsModel->hasRecordset()) {
            try {
                setAllMarks(rsForm(), mark);
            } catch (...) {
                // The marks went back with the transaction; show what the catalogue holds.
                refreshFormsFor(m_lastFormNo, m_lastCategory);
                throw;
            }
            m_formsModel->allRowsChanged();
            refresh_dgForms();
            moveFormsToFirst();
        } else if ((index == 2 || index == 3) && m_leaModel->hasRecordset()) {
            // Taken before the loop, which leaves the recordset at its end; the LEA that was
            // current is set again afterwards.
            const int position = rsDist().absolutePosition();
            // Keeps rsDist_MoveComplete() from acting during the loop. Both ways out must clear
            // it, or later moves in the LEA list would no longer load entry screens.
            m_window.mblnLEABathMode = true;
            try {
                setAllMarks(rsDist(), mark);
            } catch (...) {
                // Cleared before RefreshLEAs(), because the fresh listing has to make its first
                // LEA current.
                m_window.mblnLEABathMode = false;
                m_window.RefreshLEAs();
                throw;
            }
            // A position below 1 means there was no current row, and the first one is taken. The
            // flag is still on here, so the return to the row loads nothing.
            rsDist().setAbsolutePosition(qMax(position, 1));
            m_window.mblnLEABathMode = false;
            m_leaModel->allRowsChanged();
            applyLeaLayout();
        }
    });
    (void)done;
    m_window.setEnabled(true);
    tv::ShowWaitMsg(QString());
}

// ---- The services' link ----------------------------------------------------------------------

void MainGrids::RefreshLEAs()
{
    m_window.RefreshLEAs();
}

void MainGrids::setMainEnabled(bool enabled)
{
    m_window.setEnabled(enabled);
}

void MainGrids::restoreLeaRow()
{
    // Goes back to the row last pressed in the LEA grid, turned into a position. A pressed row of
    // -1 would give position 0, which moveLeaTo() ignores.
    moveLeaTo(dgLEARowValue() + 1);
}

bool MainGrids::coeAttendanceChecked() const
{
    return m_window.menus().isChecked(QStringLiteral("mnuLEA_COE_Attendance"));
}

bool MainGrids::charterAttendanceChecked() const
{
    return m_window.menus().isChecked(QStringLiteral("mnuLEA_Charter_Attendance"));
}
