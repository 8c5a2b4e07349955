#pragma once

#include "core/clsGlobalParam.h"
#include "shell/EntryPage.h"
#include "shell/frmNewRec.h"

#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

// What an entry screen declares of itself for the entry-screen host (shell/EntryScreen.h):
// its table and key, its components, its pages, its buttons and menus.
namespace tv {

// How a page is made, and its declared layout, which can be read without making the page (the
// limits of the form's boxes are read so, on any thread). The page's constructor keeps its
// fields as the layout declares them.
struct EntryPageFactory {
    std::function<EntryPage*(QWidget* parent)> create;
    std::function<PageLayout()> layout;
};

// The factory of a page class made from its parent alone, with a static layout().
template <class Page> EntryPageFactory declaredPage()
{
    return {[](QWidget* parent) -> EntryPage* { return new Page(parent); }, [] { return Page::layout(); }};
}

// One page: its instance name (the object name the tab strip finds it by), its tab caption, its
// help topic in help file 1 (0: F1 opens the screen's topic, keyword <module>) and how it is made.
struct EntryPageEntry {
    QString instanceName;
    QString tabCaption;
    int helpContext = 0;
    EntryPageFactory page;
    // The shared record binding fills and stores the page by its boxes' names; false: the
    // screen fills and stores it itself (rowShown, writeRows), as for a page whose boxes show
    // one of several sets of columns.
    bool bound = true;
    // False: the host never runs the page's SetLEAType, so its boxes keep their designed state.
    bool setsLeaType = true;
};

// A button of the bar, in twips inside the bar's panel (widened where its caption needs more, the
// controls right of it on its row moved along: shell/BarButton.h). The standard names run the standard
// commands: cmdRecalculate (save), cmdEditCheck (check and save), cmdDelete, cmdCancel,
// cmdClose and cmdAddNew (multi-row screens); any other name runs extraCommand.
// When a button of the bar may be pressed. Standard: as the host decides for the standard
// commands, always for others. The other states are kept by the host after every fill and edit.
enum class EntryButtonState {
    Standard,
    Never,             // shown, never enabled
    WithRow,           // while a row is shown
    WithRowUnchanged,  // while a row is shown and holds no unsaved entries
    Unchanged,         // while the rows hold no unsaved entries, with or without a row
};
// Besides its state, a button or menu item kept by the host is pressable only while the
// screen's commandAllowed(name) answers true (a kind chosen, the period the command serves).

struct EntryButton {
    QString name;
    QString caption;
    QRect twips;
    QString toolTip;
    EntryButtonState state = EntryButtonState::Standard;
};

// A menu item; the caption "-" makes a separator. The standard names run the standard commands
// (mnuFile_Save, mnuFile_SaveAndCheck, mnuFile_Print, mnuPrinterSetup, mnuFile_Close,
// mnuNote_Add, mnuHelp_Help); any other shown item runs extraCommand. A hidden item does
// nothing, and neither does its key.
struct EntryMenuItem {
    QString name;
    QString caption;
    QKeySequence key;
    bool shown = true;
    // When an item that runs extraCommand may be chosen (the states of the bar's buttons).
    EntryButtonState state = EntryButtonState::Standard;
};

struct EntryMenu {
    QString name;
    QString caption;
    QVector<EntryMenuItem> items;
};

// Builders of the pieces many screens share; a screen whose pieces differ spells them out.

// A button of the bar.
EntryButton barButton(const QString& name, const QString& caption, const QRect& twips, const QString& toolTip = {},
                      EntryButtonState state = EntryButtonState::Standard);
// The record buttons of a MoveButtons screen, "|<", "<", ">", ">|", "Add New" (while the rows hold no
// unsaved entries) and "Delete" (besides, while a row is shown), the first at (left, top) in the
// bar's panel and the others where every such screen places them beside it.
QVector<EntryButton> recordMoveButtons(int left = 0, int top = 117);
// File menu: "&Save" (Ctrl+S) and "Chec&k/Save" (Ctrl+K).
EntryMenuItem fileSaveItem(EntryButtonState state = EntryButtonState::Standard);
EntryMenuItem fileCheckSaveItem(bool shown = true, EntryButtonState state = EntryButtonState::Standard);
// File menu's end: a separator, "&Print" (Ctrl+P), "Printer Set&up" (Ctrl+U), a separator, "Clos&e" (Ctrl+E).
QVector<EntryMenuItem> printCloseItems(const QString& firstSeparator = QStringLiteral("mnuSep1"));
EntryMenu fileMenu(const QVector<EntryMenuItem>& items);
// "&Note" with "Add &Note" (Ctrl+N).
EntryMenu noteMenu();
// "&Help" with "&Help" (F1).
EntryMenu helpMenu();

// A key column of the screen's rows and its value in the screen's context: the fetch selects
// by it and a new row gets it.
struct EntryKeyColumn {
    QString column;
    std::function<QVariant(const clsGlobalParam&)> value;
};

// A key column of a multi-row screen that the user chooses in frmNewRec.
struct EntryChosenKey {
    QString column;
    int NewRecKeys::*key;
};

// How the user moves among the rows of a multi-row screen.
enum class EntryRowPicker {
    // A list of the rows above the tab strip; entries of every row are kept until the save
    // writes them all.
    List,
    // The bar's move buttons (cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast) beside
    // the position text "3 of 12", and Find (cmdFIND). One row is edited at a time: while it
    // holds unsaved entries the moves, the kind list and the buttons kept WithRowUnchanged are
    // locked until Save or Cancel.
    MoveButtons,
};

// A list above the tab strip that chooses which kind of rows the screen works on: the
// screen's kinds() are its items, the first one chosen at opening, and choosing one loads
// the rows of that kind (fetchRows reads it). Locked while the rows hold unsaved entries.
struct EntryKindList {
    QString name;           // the list's object name; empty: the screen has none
    QString captionName;    // the label left of it
    QString caption;
    QString noRowsMessage;  // told when a chosen kind has no rows; empty: nothing is told
    // False: no kind is chosen at opening, and nothing is read until the user chooses one
    // (fetchRows then sees an empty currentKind()).
    bool chosenAtOpening = true;
};

struct EntryScreenDeclaration {
    QString module;  // "frmATT_SD": the window's object name and the module of its error reports
    QString table;   // the table of the screen's rows
    QVector<EntryKeyColumn> key = leaRecordKey();
    QString calculation;          // name handed to the calculation component; empty: the screen has none
    QString editCheck;            // form name handed to the edit check; empty: the screen has none
    QString printTable;           // table name handed to mPrintForm
    QString noteForm;             // form name of its notes, deleted with its rows; empty: the table
    QList<int> dependentForms;    // forms computed from this one: a save or delete clears their check
    bool keepsFormStatus = true;  // writes its status row in LEA_FORMS_STATUS
    // An LEA's certified form: a save keys its rows (CERT_KEY) and gives the certificate number,
    // and in a correction period asks for the correction reason. Parameter screens are not.
    bool certified = true;
    // The pages' SetLEAType runs at every layout (enabling by the LEA, year tokens in captions).
    bool setsLeaType = true;
    // Forecasting screens: the table of the frozen originals, read by the same key and shown
    // read-only beside the screen's own values (the pair binding of core/RecordBinding.h:
    // boxes "txt" + column + "Actual"). Never written by the host. Empty: none.
    QString frozenTable;
    // A form without an edit check of its own: every save records it checked at the moment of
    // the save, with 0 errors and 0 warnings, as the form has always done.
    bool saveStampsCheck = false;
    // The status row records an error count of 1 when the check found errors, whatever their number.
    bool errorsCountAsOne = false;
    // A save without the check records 0 errors and 0 warnings, its check date kept as it was;
    // false: the last check's counts stay.
    bool plainSaveClearsCounts = false;
    // The form's notes are kept per school (charter school forms): a delete removes those of the
    // context's school; otherwise those of school 0.
    bool notesBySchool = false;
    // First sentence of the message of a failed save; empty: "Saving form <number> failed."
    QString saveFailure;
    // Print is the stored form's even while the pages hold unsaved entries; false: unsaved
    // entries refuse the print.
    bool printsStoredRow = false;
    QVector<EntryPageEntry> pages;
    QSize barTwips{8775, 495};
    QSize panelTwips{8700, 432};
    QVector<EntryButton> buttons = standardButtons();
    QVector<EntryMenu> menus = standardMenus();

    // The columns that pair a row with its frozen original; empty: the key columns and the
    // chosen keys. A row without a twin shows 0 as its originals.
    QStringList frozenKey;
    // A bold title line above the tab strip, named so (empty: none); the screen writes its text.
    QString titleLine;
    // The window keeps its opening size.
    bool fixedSize = false;
    // The window's caption ends with the school's name (a charter school's screens).
    bool captionNamesSchool = false;

    // Multi-row screens.
    bool multiRow = false;
    NewRecRequest newRecord;             // what frmNewRec is told
    QVector<EntryChosenKey> chosenKeys;  // the key columns chosen there, in the list's order
    EntryRowPicker rowPicker = EntryRowPicker::List;
    QRect positionTwips;                 // MoveButtons: the position text, in the bar's panel
    QString notFoundMessage;             // Find: told when no row holds the code
    EntryKindList kindList;
    // Rows keyed by a district of residence (chosen keys RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID):
    // a row added takes the residence's names of the report year; every row shown puts its
    // residence into the context, on the pages' residence lines and into the grade span (the
    // residence district's for a unified LEA, else the LEA's own) before the pages' SetLEAType;
    // Add New cancelled on an empty screen tells how to begin.
    bool residenceKeyed = false;
    // Add New asks the screen's chooseNewRow instead of frmNewRec.
    bool ownNewRow = false;
    // Without residence keys, still say "Click Add New to add a new record" on an empty opening
    // and after Add New cancelled on an empty screen. Once per opening: never again when the
    // screen gets the focus back from another window. (Every multi-row screen says it after a
    // Delete or Cancel that leaves it without a row.)
    bool remindAddNew = false;
    // A Cancel that shows a row again ends with this many Tab presses: the focus moves on by that
    // many controls from the one that had it.
    int tabsAfterCancel = 0;
    // The columns that take the residence's county and district names.
    QString residenceCountyName = QStringLiteral("RES_COUNTY_NAME");
    QString residenceDistrictName = QStringLiteral("RES_SCHOOL_DISTRICT_NAME");
    // Told once per opening, before anything else the screen says on opening; empty: nothing.
    QString openingMessage;
    // A certified form that never asks for the correction reason, even in a correction period.
    bool asksCorrectionReason = true;
    // Deleting the last row keeps the form's notes.
    bool keepsNotesWithoutRows = false;

    // The record key of an LEA's form: COUNTY_ID, SCHOOL_DISTRICT_ID, FISCAL_YEAR, PERIOD_ID,
    // SCHOOL_ID from the context's CountyID, DistrictID, ReportYear, ReportPeriod, SchoolId.
    static QVector<EntryKeyColumn> leaRecordKey();
    // The first four of those: the LEA's rows of the year and period, whatever their school.
    static QVector<EntryKeyColumn> leaPeriodKey();
    // The record key with SCHOOL_ID 0: the LEA's own rows, never a school's.
    static QVector<EntryKeyColumn> leaOwnKey();
    // The district of residence chosen in frmNewRec: RES_COUNTY_ID and RES_SCHOOL_DISTRICT_ID.
    static QVector<EntryChosenKey> residenceChosenKeys();
    // "&Save", "Chec&k/Save", "&Delete", "&Cancel", "Clos&e" as form 21 places them.
    static QVector<EntryButton> standardButtons();
    // File (Save, Check/Save, ASCII import and export, Print, Printer Setup, Close), Note, Help.
    static QVector<EntryMenu> standardMenus(bool asciiShown = false);
    // File (Save, Close) and Help: screens that neither check, print nor take notes.
    static QVector<EntryMenu> saveCloseMenus();
    // The item of `menus` named so, to change as a screen declares it; null when none is.
    EntryMenuItem* menuItem(const QString& name);
};

} // namespace tv
