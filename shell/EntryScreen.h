#pragma once

#include "core/EditCheck.h"
#include "core/PromptService.h"
#include "core/modCOE.h"
#include "platform/Recordset.h"
#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"
#include "shell/LaunchTargets.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class ctlTabCombo;

// The entry-screen host: the window every entry screen is, built once from a declaration.
//
// It implements what the screens share: the window and its title, the tab strip and the pages,
// the button bar and the menus with their keys, load, the busy state, the save (write the rows,
// reset the dependent forms' checks, run the calculation, certification keys and certificate
// number, edit check, status row) as one transaction that puts everything back when any step
// fails and offers Retry, delete with the form's notes and the dependent forms' checks, cancel,
// the closing check with the save question and the correction reason, print through
// mPrintForm, printer set-up, notes and help by page. A multi-row screen (one row per school,
// program or residence) adds rows through frmNewRec, picks the current one in a list above the
// tab strip and saves every row it holds in one transaction; or it steps through its rows with
// the bar's move buttons and Find, one row edited and saved at a time, optionally after
// choosing a kind of rows in a list above the tab strip.
//
// Adding a screen:
//  1. Declaration (shell/EntryScreenDeclaration.h), a static one per screen: module, table and
//     key, calculation and edit-check names, print table, dependent forms, the pages with their
//     instance names, tab captions and help topics, and the buttons and menus where they differ
//     from the standard ones; for a multi-row screen the frmNewRec request and the key columns
//     chosen there, or the move buttons and the kind list; for a forecasting parameter screen
//     the table of its frozen originals (paired by key), and that it is no certified form (no
//     keys, status row or correction reason).
//     screens/district/frmATT_SD.cpp is the model; parameters/frmParam.cpp the parameter one.
//  2. The host class derives from EntryScreen, passes the declaration, keeps typed pointers to
//     its pages (page(i)) and ends its constructor with load().
//  3. Hooks, only for what is truly the screen's own: pageEnterable (a page the focus enters only
//     under a condition), pageEnabled, beforeSave (an extra rule), fetchRows, writeRows,
//     calculate, resetDependentForms and deleteRows (other row sets or more tables), caption,
//     deleteQuestion, rowCaption, rowShown and extraCommand (buttons and menu items beyond the
//     standard ones); kinds, searchKind, searchColumn and fetchFrozenRows for screens that
//     choose a kind of rows and find a row by its code; chooseNewRow (with the declaration's
//     ownNewRow) for rows named by a dialog of the screen's own, editCheckRows for a check that
//     reads more rows than the screen shows (screens/selpa/PlacementTypeList.h uses both kinds).
//  4. Registering: a static registerScreen() that registers the host under its catalogue name
//     (registerEntryScreen with EntryScreen::opener<Host>()) and its report designer, called by
//     one line in registerAllScreens (screens/ScreenRegistry.cpp).
//  5. Report: a class deriving from tv::report::EntryFormReport whose body lines are declared
//     as data (printing/EntryReportLayout.h).
//  6. Tests, in tests/screens/<family>: opening, the pages' rules, a save with the totals the
//     calculation stores, the screen's own hooks, and the report against its golden file. What
//     the host does for every screen is tested once, in tests/shell and with form 21.
namespace tv {

class EntryPage;

class EntryScreen : public QDialog {
    Q_OBJECT

public:
    // The screen works on its own copy of the context the main window prepared.
    EntryScreen(const EntryScreenDeclaration& declaration, const clsGlobalParam& context, QWidget* parent = nullptr);
    ~EntryScreen() override;

    // The opener registered under a catalogue name: the host shown modally.
    template <class Screen> static std::function<void(clsGlobalParam&, QWidget*)> opener()
    {
        const auto open = [](clsGlobalParam& context, QWidget* parent) {
            Screen screen(context, parent);
            PromptService::instance().execDialog(screen);
        };
        if constexpr (requires { Screen::formDeclaration(); })
            return DeclaredScreenOpener{+open, &Screen::formDeclaration};
        else
            return open;
    }

    // The same as a launch target: a tool screen opened from a menu with the main window's context.
    template <class Screen> static LaunchTarget launchTarget()
    {
        return [](const LaunchContext& launch) {
            Screen screen(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.parent);
            PromptService::instance().execDialog(screen);
        };
    }

    const EntryScreenDeclaration& declaration() const { return m_declaration; }

    clsGlobalParam GParam;
    bool bChanged = false;

    // Commands, as the buttons and menu items run them.
    void cmdRecalculate_Click();
    void cmdEditCheck_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void cmdAddNew_Click();
    void cmdFIND_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void mnuFile_Print_Click();
    void mnuPrinterSetup_Click();
    void mnuNote_Add_Click();
    void mnuHelp_Help_Click();

    QList<EntryPage*> pages() const { return m_pages; }
    // A body of its own, without entry pages: each of its boxes that shows a stored column of the
    // screen's table, and that column, as the screen's own load and save read and write it.
    struct BodyBox {
        QWidget* box;
        QString column;
    };
    virtual QList<BodyBox> bodyBoxes() const { return {}; }
    EntryPage* page(int index) const { return m_pages.value(index); }
    ctlTabCombo* tabStrip() const { return ctlTabCombo1; }
    QPushButton* button(const QString& name) const;
    QAction* menuItem(const QString& name) const;

    // The screen's rows: none or one on a one-row screen, the rows of the LEA on a multi-row
    // screen, with the shown row current. Unsaved entries of rows not shown are held here.
    Recordset& rows() { return m_rows; }
    const Recordset& rows() const { return m_rows; }
    // The frozen originals of a screen that declares a frozen table: its rows by the same key.
    const Recordset& frozenRows() const { return m_frozen; }

    // Multi-row screens: the row list and its position text ("2 of 3"), and showing a row
    // (1-based) after keeping the entries of the row shown.
    QComboBox* rowList() const { return cboRows; }
    QLabel* rowPosition() const { return lblPosition; }
    void showRow(int position);
    // The kind list and the kind chosen in it (its text; empty when there is none).
    QComboBox* kindList() const { return cboKind; }
    QString currentKind() const;
    // Marks the rows as holding unsaved entries, or not, and sets the commands that follow it.
    void setChanged(bool changed);

    ctlTabCombo* ctlTabCombo1 = nullptr;
    QWidget* picFormheader = nullptr;
    QWidget* picControl = nullptr;
    QPushButton* cmdRecalculate = nullptr;
    QPushButton* cmdEditCheck = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdAddNew = nullptr;
    QPushButton* cmdFIND = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    QComboBox* cboRows = nullptr;
    QLabel* lblPosition = nullptr;
    QLabel* lblKind = nullptr;
    QLabel* lblTitle = nullptr;  // the declared title line, when there is one
    QComboBox* cboKind = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction* mnuFile_Save = nullptr;
    QAction* mnuFile_SaveAndCheck = nullptr;
    QAction* mnuFile_ImportAscii = nullptr;
    QAction* mnuFile_ExportAscii = nullptr;
    QAction* mnuFile_Print = nullptr;
    QAction* mnuPrinterSetup = nullptr;
    QAction* mnuFile_Close = nullptr;
    QAction* mnuNote_Add = nullptr;
    QAction* mnuHelp_Help = nullptr;

public slots:
    // Closing by any way goes through the closing check.
    void reject() override;

protected:
    // Loads the screen: the host's constructor ends with it, once its own members are set.
    void load();

    // Hooks. Each has the behaviour that most screens want; a screen replaces only its own.
    // The window title; by default the form, year, period, county and district.
    virtual QString caption() const;
    // Whether the focus moves on into the page when it enters it (index from 0).
    virtual bool pageEnterable(int) const { return true; }
    // Whether the page takes input at all; asked whenever the pages are filled.
    virtual bool pageEnabled(int) const { return true; }
    // A rule of the screen's own checked before a save; false stops the save (the hook says why).
    virtual bool beforeSave(bool /*editCheck*/) { return true; }
    // The screen's rows by its key.
    virtual Recordset fetchRows();
    // The frozen originals of those rows: the frozen table by the same key.
    virtual Recordset fetchFrozenRows();
    // The items of the kind list.
    virtual QStringList kinds() const { return {}; }
    // Find: the kind of code frmSearch asks for and the column of the rows it is looked up in;
    // 0 or no column: Find does nothing.
    virtual int searchKind() const { return 0; }
    virtual QString searchColumn() const { return {}; }
    // Copies the pages into the shown row (adding it on a one-row screen that has none) and
    // writes the rows.
    virtual void writeRows();
    // Clears the edit-check result of the dependent forms.
    virtual void resetDependentForms();
    // The calculation, when the screen has one; certification keys, the rows written again, the
    // certificate number, the change moment and the row count.
    virtual void calculate();
    // Called by calculate once the rows are written, and by recordDeletion when rows are left:
    // the status row's count and certificate number (GParam.NumRecord and CertKey) from the rows
    // the table now holds by the screen's key (storedGroup), never from the screen's copy. A form
    // whose status covers more rows or tables reads them as stored here too.
    virtual void setCertificate();
    // Deletes the shown row (a one-row screen: its only row) with its status and notes.
    virtual void deleteRows();
    // After the delete has written: the status row, the dependent forms' checks and, with no
    // rows left, the notes. `rowsLeft`: the table still holds rows by the screen's key.
    virtual void recordDeletion(bool rowsLeft);
    // The question asked before a delete.
    virtual QString deleteQuestion() const;
    // The text of the current row in the row list.
    virtual QString rowCaption() const;
    // After the pages have been filled for the current row, or cleared.
    virtual void rowShown() {}
    // After a save has committed and the pages show the saved rows; never after a failed save.
    virtual void saved() {}
    // A button or menu item that is not a standard one.
    virtual void extraCommand(const QString&) {}
    // Whether a button or menu item whose declared state is not Standard may be pressed now,
    // besides what its state says.
    virtual bool commandAllowed(const QString&) const { return true; }
    // Add New: the keys of the row to add, or nothing when the user chose none. By default frmNewRec.
    virtual std::optional<NewRecKeys> chooseNewKeys();
    // Add New through a dialog of the screen's own (the declaration's ownNewRow) instead of
    // frmNewRec: the new row's columns besides the key, the columns by which the rows shown
    // already hold that choice, and what is told then (empty: nothing); nothing when none was chosen.
    struct NewRowChoice {
        QVariantMap values;
        QStringList sameColumns;
        QString listedMessage;
    };
    virtual std::optional<NewRowChoice> chooseNewRow() { return std::nullopt; }
    // The rows Check/Save hands to the edit check: by default those the table holds by the
    // screen's key once the save has written, so that the counts describe what is stored.
    virtual Recordset editCheckRows() { return selectByKey(m_declaration.table); }
    // The tab (from 1) brought to the front for a row just added.
    virtual int newRowPage() const { return 1; }
    // Check/Save: a condition of the screen's own, asked after its rows are written; a text
    // answered is told, and the status row then records the save without an edit check.
    virtual QString editCheckRefusal() { return {}; }
    // Extra parameters handed to the edit check with the rows; empty: none.
    virtual ComponentExtras editCheckExtras() const { return {}; }
    // Print of a saved form; by default mPrintForm with the declared print table.
    virtual void printForm();
    // F1 on a page (index from 0): its help topic in help file 1; 0 opens the screen's topic. By default
    // the declared one.
    virtual int helpTopic(int page) const;
    // A screen that brings its own body instead of the host's pages (no pages declared):
    // a standard command it runs its own way (true when it ran it), the layout of its body in
    // the client area, the save that Yes to the closing question runs (false keeps the screen
    // open), and its last writes once the closing check has let it close.
    virtual bool ownCommand(const QString&) { return false; }
    virtual void layoutBody(const QRect&) {}
    virtual bool saveAtClose() { return store(false, true); }
    // The save of "&Save" (or "Chec&k/Save") for a command of the screen's own that ends in one;
    // false when nothing was saved.
    bool saveRows(bool editCheck = false) { return store(editCheck); }
    // The refused-figure guard (shell/RefusedFigure.h) over the whole screen, the box shown on its
    // page: every save of the host passes it, and a screen's own save (a second bar, a body of
    // its own) calls it first.
    bool figuresTaken();
    virtual void closed() {}
    QWidget* clientArea() const { return m_client; }
    // Lays out a bar of buttons as the host lays out its own: each control at its place (pixels in
    // the panel), then moved apart and kept inside the panel, which is as declared, `widened` by
    // what its controls gained, but no wider than the client area; the bar around the panel
    // centred on the client's bottom edge, taller where its controls took rows. A screen with a
    // second bar lays it out by the same rule.
    void layoutBar(QWidget& bar, QWidget& panel, const QList<std::pair<QWidget*, QRect>>& places, int widened = 0);
    // A body of the screen's own puts its pages (caption, control name) on the strip, which
    // then shows one of them at a time above the rest of the client area.
    void registerBodyPages(const QList<QPair<QString, QString>>& captionsAndNames);
    // The keys of the multi-row bar that its declared captions do not carry: an access key on
    // Add New and Delete, Alt with an arrow, Home or End on the row buttons.
    static void giveStandardKey(QPushButton& button);

    // Writes the pages into the current row.
    void storePages();
    // Fills the pages from the current row, or clears them (clear, or no row).
    void fillPages(bool clear);
    // True while the pages are filled again for the rows as a save stored them, as Cancel put
    // them back or as a delete left them; false for a row shown afresh (the opening, a move,
    // Add New, a kind chosen, a reload). A choice the user made on a page may stay then.
    bool showingAgain() const { return m_showingAgain; }
    bool hasRow() const;
    bool hasFrozenRow() const;
    // The rows as they are now become what Cancel goes back to (after a write of the screen's own).
    void keepRows() { m_stored = m_rows; }
    // Reads the rows and their originals again and shows the first row (after a write of the
    // screen's own that replaced rows); unsaved entries are dropped.
    void reload();
    // The rows of a table by the screen's key, in the order of the chosen keys.
    Recordset selectByKey(const QString& table) const;
    // The count and certificate number of a table's rows by the screen's key, as stored now.
    StoredGroupKey storedGroup(const QString& table) const;
    // The number of a table's rows by the screen's key, as stored now.
    int storedRowCount(const QString& table) const;

    // Runs work with the screen busy: no input, the hourglass; the focus returns afterwards.
    void runBusy(const std::function<void()>& work);
    // Runs one writing action inside a transaction. On failure it is rolled back, the screen's
    // rows and context are put back as they were and the user is told; Retry runs it again.
    bool runWrite(const QString& procedure, const QString& failureLead, const std::function<void()>& work);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The focus passed on from a page that takes none now (as the screen opens, or off a page's
    // end): to the first page from `from` on (1-based, going round) that the screen enters, where
    // a Tab from its start reaches a control; else to the first control the focus can reach on a page; else to
    // the page's tab. It goes on until a page takes it, never onto a page's hidden stop.
    void passFocusOn(int from);
    void buildWindow();
    // Sizes and centres the screen on opening, its outer size counted with the frame it has now.
    void sizeWithFrame();
    // Sizes the screen again once the window manager has framed it, if it was sized without.
    void takeWindowManagersFrame();
    // The screen says "Click Add New to add a new record" when it opens empty and when Add New
    // was cancelled on it.
    bool remindsOfAddNew() const
    {
        return m_declaration.residenceKeyed || m_declaration.remindAddNew;
    }
    // A multi-row screen that a Delete or Cancel left without a row says how to begin.
    void remindWhenEmptied(bool hadRow);
    // Where a command left the focus on nothing of the window (the control that had it greyed or
    // gone): on the page shown, its first box that takes input, else what the strip names.
    void keepAFocus();
    void buildMenus();
    void runCommand(const QString& name);
    // The bar's buttons (and the position text between the moves) placed as declared, then moved
    // apart and into the bar; those a screen hides take no room.
    void fitBar();
    void Resize();
    void UseCtl();
    void setBusy(bool busy);
    void updateRowList();
    void applyPageStates();
    void updateCommandStates();
    void fetchAll();
    bool moveFrozenToTwin();
    void chooseKind(int index);
    // Puts back the rows as last loaded or saved and shows the row shown (Cancel).
    void revertRows();
    // "SELECT what FROM table WHERE COL = ? AND ..." over the screen's key columns; their values
    // are appended to `values`.
    QString selectByKeySql(const QString& what, const QString& table, QVariantList& values) const;
    // Residence-keyed rows: the names of the added row's residence, and the row's residence
    // on the pages, in the context and in the grade span.
    void nameResidence();
    void showResidence();

    // A save: the rows, the dependent-form reset, the calculation, keys and certificate number,
    // the edit check when asked, the status row, all in one transaction. At close a save in a
    // correction period also asks for the correction reason. False when nothing was saved.
    bool store(bool editCheck, bool atClose = false);
    EditCheckResult runEditCheck();
    void refetch();

    EntryScreenDeclaration m_declaration;
    QList<EntryPage*> m_pages;
    QList<QPushButton*> m_buttons;
    QList<QAction*> m_menuItems;
    Recordset m_rows;
    Recordset m_stored;           // the rows as last loaded or saved: what cancel goes back to
    Recordset m_frozen;           // the frozen originals, when the screen shows them
    // Rows not edited or read since this mark carry the keys of their values: as the screen read
    // them, or as the last save keyed them. A save keys only the rows edited or read after it
    // (rows it wrote by statements of its own and read again come in unkeyed).
    quint64 m_keyedMark = 0;
    quint64 m_saveKeyedMark = 0;  // the mark once the save under way has keyed its rows, 0 before
    QWidget* m_client = nullptr;  // the area below the menu bar
    bool m_rowUnreadable = false; // the shown row holds a value its box cannot show: no entries, no save
    int m_kindShown = -1;         // the kind whose rows are loaded
    int m_shownBeforeAdd = 0;     // the row shown when Add New added one: what Cancel goes back to
    bool m_shown = false;
    bool m_awaitingFrame = false;  // shown before the window manager framed it
    QSize m_sizedWithFrame;        // the frame the opening size was counted with
    bool m_closing = false;
    bool m_showingAgain = false;
};

} // namespace tv
